/*
 * The achievement module does nothing: Init is empty and leaves IsEnabled false.
 */
#include "economy/modules/AchievementMgr.h"

namespace Kestrel {

void AchievementMgr::Init() {}
}  // namespace Kestrel
