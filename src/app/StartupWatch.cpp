#include "app/StartupWatch.h"

#include "app/GameReadout.h"
#include "app/launch/GameLaunch.h"

namespace kestrel {

void StartupWatch::Update() {
    if (!Kestrel::GameLaunch::IsEnabled() || !Kestrel::GameLaunch::Instance()->inited) return;
    GameReadout::NoteStartupDone();
    SleepFrames();  // start-up ends once: the note stands for the rest of the game
}

}  // namespace kestrel
