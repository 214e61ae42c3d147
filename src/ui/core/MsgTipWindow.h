#pragma once

#include <string>
#include <string_view>

namespace Kestrel {

// The short self-closing notice every refusal shows.
class MsgTipWindow {
public:
    static void ShowTip(std::string_view text);
    static const std::string& LastTip() { return sLastTip; }
    static int TipCount() { return sTipCount; }

private:
    static inline std::string sLastTip;
    static inline int sTipCount = 0;
};

}  // namespace Kestrel
