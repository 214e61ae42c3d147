/*
 * Counts a button press when ad triggers are enabled and their manager exists.
 */
#include "ui/buttons/AdClicks.h"

#include "economy/adtrigger/AdTriggerMgr.h"

namespace Kestrel {

void CountAdTriggerClick() {
    if (AdTriggerMgr::IsEnabled && AdTriggerMgr::HasInstance()) AdTriggerMgr::Instance()->IncClickCount();
}

}  // namespace Kestrel
