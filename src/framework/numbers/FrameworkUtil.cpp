#include "framework/numbers/FrameworkUtil.h"

#include "framework/data/BaseDataMgr.h"
#include "framework/numbers/Util.h"

namespace Kestrel {

std::string FrameworkUtil::ShortStr(double num) {
    // Reading the switch must not create a data manager: before the scene has one, it is off.
    const BaseDataMgrBase* data = BaseDataMgrBase::Active();
    return Util::ShortStr(num, data && data->ShowDecimal());
}

}  // namespace Kestrel
