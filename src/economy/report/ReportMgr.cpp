#include "economy/report/ReportMgr.h"

namespace Kestrel {

void ReportMgr::Init() {}
}  // namespace Kestrel
