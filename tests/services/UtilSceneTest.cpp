/*
 * Checks the scene helpers: finding and adding components, setting layers, curve and rotation
 * maths, and look rotations. The tests build objects in the active scene, which the fixture clears
 * after each test, so pointers to them are good only within one test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/scene/UtilScene.h"

using namespace Kestrel;
using engine::GameObject;

namespace {

// Adds nothing to the base; its type name is the "Gauge" expected below as an object name and in
// the log text.
struct Gauge : engine::Component {};

class UtilSceneTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Scene::Active().Clear(); }
    engine::App app;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(UtilSceneTest, ComponentHelpers) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    GameObject::Create("leaf", child);
    Util::SetLayerRecursively(root, 5);
    EXPECT_EQ(root->Find("child/leaf")->Layer(), 5);

    Gauge* g = Util::AddMissingComponent<Gauge>(child);
    // The component is already there, so it is returned and no second one is added. The overload
    // taking a component works on that component's object.
    EXPECT_EQ(Util::AddMissingComponent<Gauge>(child), g);
    EXPECT_EQ(Util::AddMissingComponent<Gauge>(static_cast<engine::Component*>(g)), g);
    EXPECT_EQ(Util::GetChildControl<Gauge>(root, "child"), g);
    // An object without the component and a path without an object both give null.
    EXPECT_EQ(Util::GetChildControl<Gauge>(root, "child/leaf"), nullptr);
    EXPECT_EQ(Util::GetChildControl<Gauge>(root, "nowhere"), nullptr);

    Gauge* made = Util::NewComWithGO<Gauge>();
    EXPECT_EQ(made->gameObject()->Name(), "Gauge");

    struct Row {
        int id;
        std::string name;
    } row{3, "three"};
    auto copy = Util::MemberwiseCopy(row);
    copy->id = 4;
    EXPECT_EQ(row.id, 3);
    EXPECT_EQ(copy->name, "three");

    engine::LogCapture log;
    Util::LogWarning(g, "too fast");
    EXPECT_TRUE(log.Contains("<b>Gauge</b> too fast"));
}

TEST_F(UtilSceneTest, Geometry) {
    glm::vec3 a(0, 0, 0), b(2, 0, 0), c(1, 2, 0);
    // `a` is the start, `b` the end and `c` the control point. At 0.5 the weights are 0.25, 0.25
    // and 0.5, giving (1, 1, 0). At 2 they are 1, 4 and -4, giving (4, -8, 0).
    ExpectNear(Util::GetBezierPoint(a, b, c, 0), a);
    ExpectNear(Util::GetBezierPoint(a, b, c, 1), b);
    ExpectNear(Util::GetBezierPoint(a, b, c, 0.5f), glm::vec3(1, 1, 0));
    ExpectNear(Util::GetBezierPoint(a, b, c, 2), glm::vec3(4, -8, 0));  // not clamped

    // With true the point turns about the y axis: its offset of 1 along x becomes 1 along z, and y
    // is taken from the centre. With false it turns in the xy plane, so an offset of 2 along x
    // becomes 2 along y.
    ExpectNear(Util::GetRotPos({2, 7, 0}, {1, 5, 0}, 90, true), glm::vec3(1, 5, 1));
    ExpectNear(Util::GetRotPos({2, 0, 9}, {0, 0, 9}, 90, false), glm::vec3(0, 2, 9));
}

TEST_F(UtilSceneTest, LookRotationKeepsTheExactAxis) {
    GameObject* o = GameObject::Create("looker");
    glm::vec3 up(0, 1, 0.5f), forward(0, 0, 1);
    // `up` and `forward` are not at right angles, so only one can be kept exactly. True keeps
    // forward and tilts up to fit; false keeps up and tilts forward.
    Util::UpLookRotationByDir(&o->transform(), up, forward, true);
    ExpectNear(o->transform().Forward(), forward);
    EXPECT_NEAR(glm::dot(o->transform().Up(), forward), 0, 1e-4f);
    Util::UpLookRotationByDir(&o->transform(), up, forward, false);
    ExpectNear(o->transform().Up(), glm::normalize(up));
    EXPECT_NEAR(glm::dot(o->transform().Forward(), glm::normalize(up)), 0, 1e-4f);
    glm::quat before = o->transform().Rotation();
    Util::UpLookRotationByDir(&o->transform(), forward, forward, true);  // parallel: unchanged
    EXPECT_EQ(o->transform().Rotation(), before);
    o->transform().SetPosition({0, 0, 0});
    Util::UpLookRotation(&o->transform(), {0, 5, 0}, {3, 0, 0}, true);
    ExpectNear(o->transform().Forward(), glm::vec3(1, 0, 0));
}

}  // namespace
