/*
 * Checks the order in which a game is taken apart: the scene first, then the registered steps from
 * newest to oldest. Scene components and teardown steps write into the same list, so one
 * comparison covers the order between them. The last test leaves the steps aside and drives the
 * scene's destroy queue directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Teardown.h"

using engine::Teardown;
using engine::TeardownOnce;

namespace {

// Outlives a single test, so the tests that compare it clear it first.
std::vector<std::string> gOrder;

struct Marker : engine::Component {
    std::string name;
    void OnDestroy() override { gOrder.push_back("scene:" + name); }
};

}  // namespace

TEST(Teardown, TheSceneGoesFirstThenStepsLastAddedFirstIncludingThoseAddedMeanwhile) {
    gOrder.clear();
    engine::GameObject::Create("board")->AddComponent<Marker>()->name = "board";
    Teardown::Add("first made", [] { gOrder.push_back("first"); });
    Teardown::Add("second made", [] {
        gOrder.push_back("second");
        // Added while Run is under way, this step is newer than "first", so it runs before it.
        Teardown::Add("made while ending", [] { gOrder.push_back("late"); });
    });
    const uint64_t dropped = Teardown::Add("owner went first", [] { gOrder.push_back("dropped"); });
    Teardown::Remove(dropped);
    Teardown::Run();
    EXPECT_EQ(gOrder, (std::vector<std::string>{"scene:board", "second", "late", "first"}));
    EXPECT_EQ(Teardown::Pending(), 0u);
    EXPECT_EQ(engine::Scene::Active().ObjectCount(), 0u);
}

TEST(Teardown, AHolderResetsOncePerGameAndAgainInTheNextGame) {
    static TeardownOnce holder;
    int resets = 0;
    for (int game = 0; game < 2; ++game) {
        holder.Touch("holder", [&resets] { ++resets; });
        holder.Touch("holder", [&resets] { ++resets; });  // touched again in the same game: one step
        Teardown::Run();
        EXPECT_EQ(resets, game + 1);
    }
    {
        // The block ends before Run, so the holder's step must leave with it; a step left behind
        // would make resets 102 and write through a finished capture.
        TeardownOnce gone;
        gone.Touch("a holder that goes before the game ends", [&resets] { resets += 100; });
    }
    Teardown::Run();
    EXPECT_EQ(resets, 2) << "a holder that went takes its step with it";
}

TEST(Teardown, AChildDestroyedOnItsOwnAndThenWithItsParentGoesOnce) {
    engine::App app;
    gOrder.clear();
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* child = engine::GameObject::Create("child", parent);
    child->AddComponent<Marker>()->name = "child";
    engine::Scene::Active().Destroy(child);
    // The child is now due twice, by its own request and through its parent, yet OnDestroy must be
    // recorded once.
    engine::Scene::Active().Destroy(parent);
    engine::Scene::Active().FlushDestroyed();
    EXPECT_EQ(gOrder, (std::vector<std::string>{"scene:child"}));
    EXPECT_EQ(engine::Scene::Active().ObjectCount(), 0u);
}
