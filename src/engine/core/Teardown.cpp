#include "engine/core/Teardown.h"

#include <vector>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/render/RenderQuality.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

struct NamedStep {
    uint64_t id = 0;
    std::string what;
    Teardown::Step step;
};

std::vector<NamedStep>& Steps() {
    static auto* steps = new std::vector<NamedStep>();  // added to from statics' first use
    return *steps;
}

bool gRunning = false;
uint64_t gLastId = 0;

// Objects made by OnDestroy hooks while the scene is cleared are cleared too, within reason.
void ClearScene() {
    for (int pass = 0; pass < 8 && Scene::Active().ObjectCount() > 0; ++pass)
        Scene::Active().Clear();
    if (Scene::Active().ObjectCount() > 0)
        Log::Error("teardown: {} scene objects are still made while the scene is cleared",
                   Scene::Active().ObjectCount());
}

void RunAddedSteps() {
    auto& steps = Steps();
    while (!steps.empty()) {
        NamedStep last = std::move(steps.back());
        steps.pop_back();
        Log::Trace("teardown: {}", last.what);
        last.step();
    }
}

}  // namespace

uint64_t Teardown::Add(std::string_view what, Step step) {
    Steps().push_back({++gLastId, std::string(what), std::move(step)});
    return gLastId;
}

void Teardown::Remove(uint64_t id) {
    auto& steps = Steps();
    for (size_t i = steps.size(); i-- > 0;)
        if (steps[i].id == id) {
            steps.erase(steps.begin() + std::ptrdiff_t(i));
            return;
        }
}

bool Teardown::Running() {
    return gRunning;
}

size_t Teardown::Pending() {
    return Steps().size();
}

void Teardown::Run() {
    if (gRunning) return;
    gRunning = true;
    ClearScene();
    // Routines without a host in the scene end here, before the objects their frames refer to.
    RoutineScheduler::Instance().StopEverything();
    RunAddedSteps();
    // A step may have left scene objects (a parked pool node); they belong to the ended game too.
    ClearScene();
    RunAddedSteps();
    RoutineScheduler::Instance().StopEverything();
    MainThreadQueue::Instance().Discard();
    Time::Reset();
    Random::Reset();
    Screen::Reset();
    RenderQuality::Reset();
    WallClock::ResetSource();
    JavaBridge::SetCurrent(nullptr);
    Input::Instance().Reset();
    SettingsStore::Instance().EndGame();
    Log::EndGame();
    gRunning = false;
}

}  // namespace engine
