#include <gtest/gtest.h>

#include <SDL.h>

#include "adplatform/PlatformManager.h"
#include "adplatform/ScriptedAdapter.h"
#include "app/DesktopFront.h"
#include "engine/core/App.h"
#include "engine/platform/Window.h"
#include "engine/store/SettingsStore.h"
#include "support/TempDir.h"

namespace {

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

// Escape as the window's event loop sees it reaches the ad platform's exit, through the desktop
// front end and the ad manager's frame, and only once the ad layer runs.
TEST(BackKey, EscapeInTheWindowAsksThePlatformToQuitOnlyWhileTheAdLayerRuns) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    testing_support::TempDir dir;
    engine::SettingsStore::Instance().Open(dir.Path());
    engine::App app;
    kestrel::DesktopFront front(app);  // not opened: its key wiring is there from the start
    engine::Window window;
    auto owned = std::make_unique<ad_test::ScriptedAdapter>();
    ad_test::ScriptedAdapter* adapter = owned.get();
    Kestrel::PlatformManager::Instance()->adapter = std::move(owned);
    auto frame = [&] {
        window.PumpEvents(app);
        app.Step(1.0f / 60.0f);
    };

    PushKey(SDLK_ESCAPE);
    frame();
    frame();
    EXPECT_EQ(adapter->exits, 0) << "before the start-up ends the key is dropped";

    Kestrel::PlatformManager::Instance()->running = true;
    PushKey(SDLK_ESCAPE);
    frame();
    frame();
    EXPECT_EQ(adapter->exits, 1);
    PushKey(SDLK_q);
    frame();
    EXPECT_EQ(adapter->exits, 1) << "other keys are not the back key";
    SDL_Quit();
}

}  // namespace
