/*
 * Runs the object pool against two small prefab files in a temporary resource folder. Get loads a
 * template once, hands out an idle copy if there is one and otherwise instantiates a new one;
 * Recycle deactivates a copy and lists it as idle. Templates are kept in GODic under the bare file
 * name and idle copies in poolDic under the object's name, such as "Ball(Clone)". The pool and the
 * resource root are shared by the whole process, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "framework/pool/ObjectPool.h"
#include "support/TempDir.h"

using namespace Kestrel;
using engine::GameObject;

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // An ofstream does not create missing folders. The temporary stream on the next line closes at
    // the end of its statement, so the file is complete when it is loaded.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        mSavedRoot = engine::Resources::Root();
        // Both files have the bare name Ball; the child, Body or Other, shows which template a
        // copy was made from.
        WriteFile(mDir.Path() / "Kestrel/Hero/Ball.json",
                  R"({"name": "BallRoot", "transform": {"scale": 2}, "children": [{"name": "Body"}]})");
        WriteFile(mDir.Path() / "Other/Ball.json",
                  R"({"name": "OtherBall", "children": [{"name": "Other"}]})");
        engine::Resources::SetRoot(mDir.Path());
        // Drops the pool left by an earlier test, along with its templates and idle copies, so
        // that each test loads from the new root.
        ObjectPool::DestroyInstance();
        ObjectPool::Instance()->Init();
    }
    void TearDown() override {
        engine::Resources::SetRoot(mSavedRoot);
        // The pool is forgotten before the scene is cleared, so a later Instance() cannot hand out
        // objects from the old scene.
        ObjectPool::DestroyInstance();
        engine::Scene::Active().Clear();
    }
    ObjectPool& pool() { return *ObjectPool::Instance(); }

    testing_support::TempDir mDir;
    std::filesystem::path mSavedRoot;
    engine::App app;
};

TEST_F(PoolTest, CopiesAreNamedByTheirKeyAndReused) {
    GameObject* parent = GameObject::Create("Board");
    GameObject* a = pool().Get("Kestrel/Hero/Ball", parent);
    // Folder and name given apart mean the same key as the joined path above.
    GameObject* b = pool().Get("Kestrel/Hero", "Ball", parent);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);  // no idle copy: two instantiations
    EXPECT_EQ(a->Name(), "Ball(Clone)");
    EXPECT_EQ(b->Name(), "Ball(Clone)");
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_TRUE(a->Find("Body"));

    pool().Recycle(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), parent);  // stays where it was without isResetParent
    GameObject* other = GameObject::Create("Shelf");
    GameObject* again = pool().Get("Kestrel/Hero/Ball", other);
    // The idle copy comes back as the same object, moved under the new parent and made active
    // again.
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->Parent(), other);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->Name(), "Ball(Clone)");
}

TEST_F(PoolTest, RecyclingTwiceKeepsOneEntry) {
    GameObject* a = pool().Get("Kestrel/Hero/Ball");
    pool().Recycle(a, true);
    pool().Recycle(a, true);
    // Two entries for one object would let the next two Get calls give it to two owners at once.
    EXPECT_EQ(pool().poolDic["Ball(Clone)"].size(), 1u);
    EXPECT_EQ(a->Parent(), pool().PoolTrans());
    EXPECT_EQ(pool().Get("Kestrel/Hero/Ball"), a);
    // The Get above emptied the idle list, so this one has to instantiate.
    GameObject* fresh = pool().Get("Kestrel/Hero/Ball");
    EXPECT_NE(fresh, a);
    EXPECT_EQ(pool().Recycle(nullptr), nullptr);
}

TEST_F(PoolTest, ResetPositionLeavesScale) {
    GameObject* a = pool().Get("Kestrel/Hero/Ball");
    a->transform().SetLocalPosition({1, 2, 3});
    a->transform().SetLocalEulerAngles({10, 20, 30});
    a->transform().SetLocalScale(glm::vec3(5));
    pool().Recycle(a);
    // The last argument asks for a position reset. Without it the copy returns where it was left;
    // with it, position and rotation go back to zero and identity. The scale stays at the 5 set
    // here, not the 2 from the prefab.
    GameObject* kept = pool().Get("Kestrel/Hero/Ball", nullptr, false);
    EXPECT_EQ(kept->transform().LocalPosition(), glm::vec3(1, 2, 3));
    pool().Recycle(kept);
    GameObject* reset = pool().Get("Kestrel/Hero/Ball", nullptr, true);
    EXPECT_EQ(reset->transform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(reset->transform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(reset->transform().LocalScale(), glm::vec3(5));
}

TEST_F(PoolTest, SameNameInAnotherFolderSharesTheFirstTemplate) {
    GameObject* first = pool().Get("Kestrel/Hero/Ball");
    GameObject* second = pool().Get("Other/Ball");
    EXPECT_TRUE(second->Find("Body"));  // the first loaded template serves both
    EXPECT_FALSE(second->Find("Other"));
    // Both paths end in Ball, so they share one template entry and also one idle list: the copy
    // taken through Other/Ball is reused for the Kestrel path.
    EXPECT_EQ(pool().GODic.size(), 1u);
    pool().Recycle(second);
    EXPECT_EQ(pool().Get("Kestrel/Hero/Ball"), second);
    (void)first;
}

TEST_F(PoolTest, MissingTemplateReturnsNullAndSaysSoOnce) {
    engine::LogCapture log;
    EXPECT_EQ(pool().Get("Kestrel/Hero/Nothing"), nullptr);
    EXPECT_EQ(pool().Get("Kestrel/Hero", "Nothing"), nullptr);
    // The failed load is remembered as a null entry under "Nothing", so the second Get returns
    // null without another message.
    EXPECT_EQ(log.Count("Failed Load Prefab from Kestrel/Hero/Nothing"), 1u);
    EXPECT_TRUE(pool().GODic.count("Nothing"));
    EXPECT_FALSE(pool().GODic["Nothing"]);
}

TEST_F(PoolTest, ClearForgetsIdleCopies) {
    GameObject* a = pool().Get("Kestrel/Hero/Ball");
    pool().Recycle(a);
    pool().Clear();
    EXPECT_NE(pool().Get("Kestrel/Hero/Ball"), a);
    EXPECT_EQ(pool().PoolTrans()->Name(), "Pool");
}

}  // namespace

namespace {

// Forgetting a plain singleton leaves the old object alive for whoever still holds it.
TEST_F(PoolTest, DestroyInstanceForgetsThePoolWithoutFreeingIt) {
    ObjectPool* old = ObjectPool::Instance();
    engine::GameObject* ball = old->Get("Kestrel/Hero/Ball", nullptr, true);
    ObjectPool::DestroyInstance();
    ASSERT_NE(ObjectPool::Instance(), old);
    old->Recycle(ball, true);  // still a working pool
    EXPECT_EQ(old->Get("Kestrel/Hero/Ball", nullptr, true), ball);
    // Each pool has its own idle list: the ball recycled into the old pool comes back from it and
    // never from the new one.
    EXPECT_NE(ObjectPool::Instance()->Get("Kestrel/Hero/Ball", nullptr, true), ball);
}

}  // namespace
