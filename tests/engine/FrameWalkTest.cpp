#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

// Components with only some of the per-frame hooks: the frame leaves out those with none, and
// must still run the others, in the order they were added.
struct StartOnly : Component {
    void Start() override { gCalls.push_back("start"); }
};
struct UpdateOnly : Component {
    void Update() override { gCalls.push_back("update"); }
};
struct LateOnly : Component {
    void LateUpdate() override { gCalls.push_back("late"); }
};
struct Nothing : Component {};

class FrameWalk : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    void TearDown() override { Scene::Active().Clear(); }
    App app;
};

TEST_F(FrameWalk, HooksRunInOrderAndComponentsWithoutThemDropOut) {
    GameObject* object = GameObject::Create("object");
    object->AddComponent<Nothing>();
    object->AddComponent<StartOnly>();
    object->AddComponent<LateOnly>();
    object->AddComponent<UpdateOnly>();
    for (int i = 0; i < 3; ++i)
        app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"start", "update", "late", "update", "late", "update", "late"}));
}

// A component disabled before its first frame still gets its Start, and its hooks, once enabled.
TEST_F(FrameWalk, AComponentEnabledLaterStartsAndTicks) {
    GameObject* object = GameObject::Create("object");
    auto* starts = object->AddComponent<StartOnly>();
    auto* updates = object->AddComponent<UpdateOnly>();
    starts->SetEnabled(false);
    updates->SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        app.Step(1.0f / 60.0f);
    EXPECT_TRUE(gCalls.empty());
    starts->SetEnabled(true);
    updates->SetEnabled(true);
    app.Step(1.0f / 60.0f);
    updates->SetEnabled(false);
    app.Step(1.0f / 60.0f);
    updates->SetEnabled(true);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"start", "update", "update"}));
}

}  // namespace
