#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// World placements are kept between reads; each read must still equal a walk up the chain made
// now, whatever changed above since the last read.
class WorldPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("root");
        middle = GameObject::Create("middle", root);
        leaf = GameObject::Create("leaf", middle);
        other = GameObject::Create("other");
        root->transform().SetLocalPosition({1, 2, 3});
        middle->transform().SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
        middle->transform().SetLocalScale({2, 2, 2});
        leaf->transform().SetLocalPosition({0, 0, 1});
        other->transform().SetLocalPosition({10, 0, 0});
        other->transform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1)));
    }
    void TearDown() override { Scene::Active().Clear(); }

    // The chain walked afresh: TransformPoint's recursion, and the product of local rotations.
    static glm::vec3 FreshPosition(const GameObject* o) {
        const Transform* parent = o->transform().Parent();
        return parent ? parent->TransformPoint(o->transform().LocalPosition())
                      : o->transform().LocalPosition();
    }
    static glm::quat FreshRotation(const GameObject* o) {
        glm::quat r = o->transform().LocalRotation();
        for (const GameObject* p = o->Parent(); p; p = p->Parent())
            r = p->transform().LocalRotation() * r;
        return r;
    }
    static uint64_t FreshStamp(const GameObject* o) {
        uint64_t stamp = 0;
        for (; o; o = o->Parent())
            stamp = std::max(stamp, o->transform().ChangeStamp());
        return stamp;
    }
    // Bit for bit: a kept or shortened walk must not even flip the sign of a zero.
    static bool SameBits(const glm::vec3& a, const glm::vec3& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    void ExpectFresh() {
        for (const GameObject* o : {root, middle, leaf, other}) {
            EXPECT_TRUE(SameBits(o->transform().Position(), FreshPosition(o))) << o->Name();
            EXPECT_EQ(o->transform().Rotation(), FreshRotation(o)) << o->Name();
            EXPECT_EQ(o->transform().HierarchyStamp(), FreshStamp(o)) << o->Name();
        }
    }

    GameObject* root = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
    GameObject* other = nullptr;
};

TEST_F(WorldPlacement, FollowsEveryChangeAboveAReadObject) {
    struct Case {
        const char* change;
        void (*apply)(GameObject* root, GameObject* middle, GameObject* leaf, GameObject* other);
    };
    const Case cases[] = {
        {"root moves",
         [](GameObject* r, GameObject*, GameObject*, GameObject*) {
             r->transform().SetLocalPosition({-4, 0, 2});
         }},
        {"middle turns",
         [](GameObject*, GameObject* m, GameObject*, GameObject*) {
             m->transform().SetLocalRotation(glm::angleAxis(-1.2f, glm::vec3(1, 0, 0)));
         }},
        {"middle grows",
         [](GameObject*, GameObject* m, GameObject*, GameObject*) {
             m->transform().SetLocalScale({3, 1, 0.5f});
         }},
        {"leaf placed in the world",
         [](GameObject*, GameObject*, GameObject* l, GameObject*) {
             l->transform().SetPosition({5, 5, 5});
         }},
        {"middle moves under other, placement kept",
         [](GameObject*, GameObject* m, GameObject*, GameObject* o) { m->SetParent(o, true); }},
        {"middle moves under root again, local kept",
         [](GameObject* r, GameObject* m, GameObject*, GameObject*) { m->SetParent(r, false); }},
        {"other turns while middle hangs under root",
         [](GameObject*, GameObject*, GameObject*, GameObject* o) {
             o->transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"leaf becomes a root",
         [](GameObject*, GameObject*, GameObject* l, GameObject*) { l->SetParent(nullptr, true); }},
    };
    ExpectFresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(root, middle, leaf, other);
        ExpectFresh();
        ExpectFresh();  // read twice: the kept answers are the fresh ones
    }
}

// Reading a child only, then moving the parent twice without a read in between, must not leave
// the child's kept answer behind.
TEST_F(WorldPlacement, RepeatedChangesWithoutReadsAreAllSeen) {
    EXPECT_EQ(leaf->transform().Position(), FreshPosition(leaf));
    root->transform().SetLocalPosition({0, 1, 0});
    root->transform().SetLocalPosition({0, 7, 0});
    middle->transform().SetLocalRotation(glm::angleAxis(2.0f, glm::vec3(0, 0, 1)));
    EXPECT_EQ(leaf->transform().Position(), FreshPosition(leaf));
    EXPECT_EQ(leaf->transform().Forward(), FreshRotation(leaf) * glm::vec3(0, 0, 1));
    GameObject* added = GameObject::Create("added", leaf);
    added->transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(added->transform().Position(), FreshPosition(added));
    root->transform().SetLocalPosition({3, 3, 3});
    EXPECT_EQ(added->transform().Position(), FreshPosition(added));
    EXPECT_EQ(added->transform().HierarchyStamp(), FreshStamp(added));
}

// Under holders at rest at the origin a point keeps its value, a negative zero turns positive, and
// a point that is not finite goes through the whole arithmetic, as a fresh walk does.
TEST_F(WorldPlacement, HoldersAtRestGiveTheWholeArithmeticsBits) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* inner = GameObject::Create("inner", holder);
    GameObject* point = GameObject::Create("point", inner);
    const float inf = std::numeric_limits<float>::infinity();
    const glm::vec3 places[] = {
        {-0.0f, 1.5f, -0.0f}, {0.0f, -0.0f, 3.0f}, {inf, 0.0f, 1.0f}, {-inf, -0.0f, 2.0f}};
    for (const glm::vec3& place : places) {
        point->transform().SetLocalPosition(place);
        EXPECT_TRUE(SameBits(point->transform().Position(), FreshPosition(point)))
            << place.x << " " << place.y << " " << place.z;
    }
    holder->transform().SetLocalPosition({-0.0f, 0.0f, 0.0f});  // a negative zero offset: not at rest
    point->transform().SetLocalPosition({-0.0f, 1.0f, -0.0f});
    EXPECT_TRUE(SameBits(point->transform().Position(), FreshPosition(point)));
}

}  // namespace
