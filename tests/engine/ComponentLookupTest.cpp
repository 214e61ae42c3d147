#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
// Not a component: found through a cross-cast from the component that also is one.
struct Tappable {
    virtual ~Tappable() = default;
};
struct TappableThing : Component, Tappable {};

class ComponentLookup : public ::testing::Test {
protected:
    void TearDown() override { Scene::Active().Clear(); }
    App app;
};

// An object remembers what a lookup found, also that it found nothing; a component added later
// must still be found, as must a component found through a base class.
TEST_F(ComponentLookup, AComponentAddedAfterAMissIsFound) {
    GameObject* object = GameObject::Create("object");
    EXPECT_EQ(object->GetComponent<Other>(), nullptr);
    EXPECT_EQ(object->GetComponent<Base>(), nullptr);
    auto* derived = object->AddComponent<Derived>();
    EXPECT_EQ(object->GetComponent<Base>(), derived);
    EXPECT_EQ(object->GetComponent<Derived>(), derived);
    EXPECT_EQ(object->GetComponent<Other>(), nullptr);
    auto* other = object->AddComponent<Other>();
    EXPECT_EQ(object->GetComponent<Other>(), other);
    EXPECT_EQ(object->GetComponent<Base>(), derived);  // the first that matches, as before
}

TEST_F(ComponentLookup, EachObjectAnswersForItself) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* thing = a->AddComponent<TappableThing>();
    EXPECT_EQ(a->GetComponent<Tappable>(), static_cast<Tappable*>(thing));
    EXPECT_EQ(b->GetComponent<Tappable>(), nullptr);
    auto* other = b->AddComponent<TappableThing>();
    EXPECT_EQ(b->GetComponent<Tappable>(), static_cast<Tappable*>(other));
    EXPECT_EQ(a->GetComponent<Tappable>(), static_cast<Tappable*>(thing));
}

// A tag compared by its interned id agrees with the tag's text, before and after a re-tag.
TEST_F(ComponentLookup, TagsComparedByIdFollowTheirText) {
    const TagId ladder = TagId::Of("Ladder");
    const TagId ground = TagId::Of("Ground");
    EXPECT_EQ(TagId::Of("Ladder"), ladder);
    EXPECT_FALSE(ladder == ground);
    GameObject* object = GameObject::Create("object");
    EXPECT_TRUE(object->CompareTag(TagId::Of("Untagged")));
    EXPECT_FALSE(object->CompareTag(ladder));
    object->SetTag("Ladder");
    EXPECT_TRUE(object->CompareTag(ladder));
    object->SetTag("Ground");
    EXPECT_FALSE(object->CompareTag(ladder));
    EXPECT_TRUE(object->CompareTag(ground));
    EXPECT_TRUE(object->CompareTag("Ground"));
}

}  // namespace
