#include "app/StartupWatch.h"

#include "app/GameReadout.h"
#include "app/launch/GameLaunch.h"

namespace kestrel {

void StartupWatch::Update() {
    if (Kestrel::GameLaunch::IsEnabled() && Kestrel::GameLaunch::Instance()->inited)
        GameReadout::NoteStartupDone();
}

}  // namespace kestrel
