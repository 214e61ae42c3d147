#include <gtest/gtest.h>

#include "WindowsGame.h"
#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "support/LayoutSnapshot.h"

using namespace windows_test;
using testing_support::LayoutSnapshot;

namespace {

using PlayedGame = WindowsGame;

// The real windows under the built-in player: buttons change, windows open and close, the flying
// bonus crosses the screen. After every frame the layout that redid only what changed must read
// exactly as a pass over everything.
TEST_F(PlayedGame, TheLayoutAfterEachFrameIsWhatAPassOverEverythingGives) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<kestrel::AutoPlayer>();
    const engine::UiSystem::LayoutWork start = ui.Work();
    const int frames = 60 * 240;
    for (int frame = 0; frame < frames; ++frame) {
        app.Step(kFrame);
        const LayoutSnapshot tracked = LayoutSnapshot::Take(ui);
        ui.LayoutEverything();
        const LayoutSnapshot full = LayoutSnapshot::Take(ui);
        ASSERT_EQ(tracked, full) << "frame " << frame << ": " << tracked.FirstDifference(full);
    }
    EXPECT_GT(player->Count(kestrel::MainAction::Summon).paid, 0);
    // Passes over everything, less the ones made here, came only with changes of the tree.
    const uint64_t ownPasses = uint64_t(frames);
    EXPECT_LT(ui.Work().fullPasses - start.fullPasses - ownPasses, uint64_t(frames) / 4);
}

}  // namespace
