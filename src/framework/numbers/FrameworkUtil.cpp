#include "framework/numbers/FrameworkUtil.h"

#include "economy/data/DataMgr.h"
#include "framework/numbers/Util.h"

namespace Kestrel {

std::string FrameworkUtil::ShortStr(double num) {
    // Reading the switch must not create a data manager: before the scene has one, it is off.
    const bool showDecimal = DataMgr::IsEnabled() && DataMgr::Instance()->mShowDecimal;
    return Util::ShortStr(num, showDecimal);
}

}  // namespace Kestrel
