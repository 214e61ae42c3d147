#include "economy/data/GameSounds.h"

#include "framework/data/BaseDataMgr.h"

namespace Kestrel::GameSounds {

void Play(std::string_view name) {
    BaseDataMgrBase* data = BaseDataMgrBase::Active();
    // Before Init the resource folder is unknown, and the data manager keeps each name's path.
    if (!data || data->mProjectShortName.empty()) return;
    data->PlaySound(name);
}

}  // namespace Kestrel::GameSounds
