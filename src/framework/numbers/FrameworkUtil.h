#pragma once

#include <string>

namespace Kestrel {

// The front door of the cash text: the short form with the global data manager's decimal switch
// (BaseDataMgrBase::ShowDecimal).
class FrameworkUtil {
public:
    static std::string ShortStr(double num);
    static std::string ShortStr(float num) { return ShortStr(double(num)); }
};

}  // namespace Kestrel
