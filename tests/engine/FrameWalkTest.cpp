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
struct StartAndLate : Component {
    void Start() override { gCalls.push_back("start"); }
    void LateUpdate() override { gCalls.push_back("late"); }
};
// Sends its Update to sleep after each call; its LateUpdate runs every frame.
struct NapsBetweenUpdates : Component {
    void Update() override {
        gCalls.push_back("update");
        SleepUpdate();
    }
    void LateUpdate() override { gCalls.push_back("late"); }
    void Nudge() { WakeUpdate(); }
};
// Switches `other` on from its Update, once.
struct Enabler : Component {
    Component* other = nullptr;
    void Update() override {
        if (other && !other->Enabled()) other->SetEnabled(true);
    }
};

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

namespace {

// Switches another component on or off from inside its own Update.
struct Switcher : Component {
    Component* target = nullptr;
    bool enable = true;
    void Update() override {
        gCalls.push_back("switch");
        if (target) target->SetEnabled(enable);
        target = nullptr;
    }
};
struct Named : Component {
    std::string name;
    void Update() override { gCalls.push_back(name); }
};

// Enabled during the walk: visited in the same frame when its place is still ahead, in the next
// frame when the walk has passed it; disabled during the walk: left out at once.
TEST_F(FrameWalk, ComponentsSwitchedDuringTheWalkKeepTheirPlace) {
    GameObject* object = GameObject::Create("object");
    auto* before = object->AddComponent<Named>();
    before->name = "before";
    auto* switcher = object->AddComponent<Switcher>();
    auto* after = object->AddComponent<Named>();
    after->name = "after";
    before->SetEnabled(false);
    after->SetEnabled(false);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"switch"}));

    gCalls.clear();
    switcher->target = after;
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"switch", "after"}));

    gCalls.clear();
    switcher->target = before;
    app.Step(1.0f / 60.0f);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"switch", "after", "before", "switch", "after"}));

    gCalls.clear();
    switcher->target = after;
    switcher->enable = false;
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"before", "switch"}));
}

// An object switched off and on keeps its components' places among the others.
TEST_F(FrameWalk, AnObjectSwitchedBackOnKeepsItsPlace) {
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c"}) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Named>()->name = name;
        objects.push_back(object);
    }
    objects[1]->SetActive(false);
    app.Step(1.0f / 60.0f);
    objects[0]->SetActive(false);
    objects[1]->SetActive(true);
    app.Step(1.0f / 60.0f);
    objects[0]->SetActive(true);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "c", "b", "c", "a", "b", "c"}));
}

}  // namespace

// Each walk passes over the components it has nothing for: one without an Update still starts in
// the update walk before its first late update, also when it is switched on by another one's Update
// from behind that one's place.
TEST_F(FrameWalk, AComponentWithOnlyALateUpdateStartsFirst) {
    GameObject* object = GameObject::Create("object");
    auto* late = object->AddComponent<StartAndLate>();
    auto* enabler = object->AddComponent<Enabler>();
    late->SetEnabled(false);
    enabler->other = late;
    app.Step(1.0f / 60.0f);  // switched on behind the walk's place: it starts in the next frame
    EXPECT_TRUE(gCalls.empty());
    app.Step(1.0f / 60.0f);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"start", "late", "late"}));
}

// A component whose Update sleeps keeps its LateUpdate, and its Update comes back when woken, also
// while it was switched off meanwhile.
TEST_F(FrameWalk, AnUpdateAsleepLeavesTheLateUpdateAndComesBackWhenWoken) {
    GameObject* object = GameObject::Create("object");
    auto* napper = object->AddComponent<NapsBetweenUpdates>();
    for (int i = 0; i < 3; ++i)
        app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"update", "late", "late", "late"}));
    gCalls.clear();
    napper->Nudge();
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"update", "late"}));
    gCalls.clear();
    napper->SetEnabled(false);
    napper->Nudge();
    napper->SetEnabled(true);
    app.Step(1.0f / 60.0f);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"update", "late", "late"}));
}
