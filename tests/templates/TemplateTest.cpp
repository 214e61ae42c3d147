/*
 * Exercises JSON templates from parsing to live objects, using probe components whose field lists
 * tie JSON names to members. The fixture registers those components under the type names the
 * documents use, and clears the shared scene after each test. Parse yields a template plus a list
 * of errors, or null when the document as a whole is unusable; Instantiate and InstantiatePart
 * then make copies whose path references point inside the copy. Probe also records what it saw in
 * Awake, which shows that fields are filled in first.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "framework/scene/ComponentFields.h"

using namespace engine;

namespace Probes {
// The values are neither zero-based nor consecutive, so a number in a document has to match an
// enumerator's value and not its position.
enum class Mode { Queue = 1, Physic = 2, Fly = 4 };
}
// Stands outside the namespace, between its two halves, and before the field lists below that use
// Mode.
KESTREL_ENUM_NAMES(Probes::Mode, {Probes::Mode::Queue, "Queue"}, {Probes::Mode::Physic, "Physic"},
                   {Probes::Mode::Fly, "Fly"});

namespace Probes {

struct Marker : Component {
    static const FieldList& Fields() {
        static const FieldList fields{{"mId", &Marker::mId}};
        return fields;
    }
    int mId = 0;
};

// Holds one member for each kind of value a template can fill here: numbers, text, vectors,
// colours, enums, lists, maps, and references to objects, transforms and components. A new kind
// needs a member, an entry in Fields and a value in kGood.
struct Probe : Component {
    static const FieldList& Fields() {
        // The string is the key looked up in the document's "fields" object; a key with no entry
        // here is reported as "no such field".
        static const FieldList fields{{"mCount", &Probe::mCount},
                                      {"mBig", &Probe::mBig},
                                      {"mSpeed", &Probe::mSpeed},
                                      {"mCash", &Probe::mCash},
                                      {"mOn", &Probe::mOn},
                                      {"mLabel", &Probe::mLabel},
                                      {"mOffset", &Probe::mOffset},
                                      {"mTurn", &Probe::mTurn},
                                      {"mTint", &Probe::mTint},
                                      {"mLevels", &Probe::mLevels},
                                      {"mNames", &Probe::mNames},
                                      {"mMode", &Probe::mMode},
                                      {"mModes", &Probe::mModes},
                                      {"mTarget", &Probe::mTarget},
                                      {"mTargetTransform", &Probe::mTargetTransform},
                                      {"mMarker", &Probe::mMarker},
                                      {"mPoints", &Probe::mPoints},
                                      {"mSelf", &Probe::mSelf},
                                      {"mLimits", &Probe::mLimits},
                                      {"mPrices", &Probe::mPrices}};
        return fields;
    }
    // Copies the state at the moment of the call, because looking at the members after Instantiate
    // could not tell whether they were set before or after Awake.
    void Awake() override {
        awakeSawTarget = mTarget != nullptr;
        awakeSawCount = mCount;
    }
    // -1 appears in no document, so finding it later proves the field was skipped and not set.
    int mCount = -1;
    int64_t mBig = 0;
    float mSpeed = 0;
    double mCash = 0;
    bool mOn = false;
    std::string mLabel = "default";
    glm::vec3 mOffset{0.0f};
    glm::quat mTurn{1, 0, 0, 0};
    glm::vec4 mTint{0.0f};
    std::vector<int> mLevels;
    std::vector<std::string> mNames;
    Mode mMode = Mode::Queue;
    std::vector<Mode> mModes;
    GameObject* mTarget = nullptr;
    Transform* mTargetTransform = nullptr;
    Marker* mMarker = nullptr;
    std::vector<GameObject*> mPoints;
    Probe* mSelf = nullptr;
    std::map<Mode, int> mLimits;
    std::map<int, double> mPrices;
    bool awakeSawTarget = false;
    // Stays 0 until Awake runs, which lets a test detect that Awake is still pending.
    int awakeSawCount = 0;
};

// A derived component keeps its base's fields.
struct LoudProbe : Marker {
    static const FieldList& Fields() {
        // Without the join, "mId" would be an unknown field on this type, since its own Fields
        // hides the one in Marker.
        static const FieldList fields = JoinFields(Marker::Fields(), {{"mVolume", &LoudProbe::mVolume}});
        return fields;
    }
    float mVolume = 0;
};

}  // namespace Probes

namespace {

using Probes::Marker;
using Probes::Probe;

class TemplateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Documents refer to this name, not to the C++ type name. The message about a missing
        // component uses the C++ name instead, as in "Probes::Marker".
        ComponentRegistry::Register<Probe>("TemplateProbe");
        ComponentRegistry::Register<Marker>("TemplateMarker");
        ComponentRegistry::Register<Probes::LoudProbe>("TemplateLoudProbe");
    }
    // The active scene is shared by the tests, so objects left behind would leak into the next
    // one. This runs before the fixture's app is destroyed.
    void TearDown() override { Scene::Active().Clear(); }
    App app;
};

// The probe sits on the root, and its references are paths from there: "." is the root itself and
// "Gate/Spawn" a grandchild. Maps come in two forms, an object keyed by name and a pair of
// parallel "keys" and "values" lists.
constexpr const char* kGood = R"({
  "name": "Board", "tag": "Board", "layer": 3,
  "transform": { "position": [1, 2, 3], "rotation": [0, 45, 0], "scale": 2 },
  "components": [ { "type": "TemplateProbe", "fields": {
      "mCount": 7, "mBig": 9000000000, "mSpeed": 2.5, "mCash": 1e20, "mOn": true, "mLabel": "hello",
      "mOffset": [0.5, 1, -1], "mTurn": [0, 0, 0, 1], "mTint": "#FF000080", "mLevels": [1, 2, 3],
      "mNames": ["a", "b"], "mMode": "physic", "mModes": ["Fly", 1], "mTarget": "Gate/Spawn",
      "mTargetTransform": "Gate", "mMarker": "Gate/Spawn", "mPoints": [".", "Gate", "Gate/Spawn"], "mSelf": ".",
      "mLimits": {"Fly": 3, "physic": 1}, "mPrices": {"keys": [1, 2], "values": [4.5, 14]} } } ],
  "children": [
    { "name": "Gate", "active": false, "transform": { "position": [0, 1, 0] },
      "children": [ { "name": "Spawn", "components": [ { "type": "TemplateMarker", "fields": { "mId": 42 } } ] } ] },
    { "name": "Loud", "components": [ { "type": "TemplateLoudProbe", "enabled": false, "fields": { "mId": 5, "mVolume": 0.25 } } ] }
  ]
})";

// Walks through kGood value by value, so each assertion pairs with one entry of that document.
TEST_F(TemplateTest, EveryFieldKindReachesItsMember) {
    auto t = Template::Parse(kGood, "test/Board");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->Errors().empty());
    GameObject* board = t->Instantiate();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->Name(), "Board");
    EXPECT_EQ(board->Tag(), "Board");
    EXPECT_EQ(board->Layer(), 3);
    EXPECT_EQ(board->transform().LocalPosition(), glm::vec3(1, 2, 3));
    // The angle is read back as Euler degrees after conversion, so it is compared with a
    // tolerance.
    EXPECT_NEAR(board->transform().LocalEulerAngles().y, 45, 1e-3);
    EXPECT_EQ(board->transform().LocalScale(), glm::vec3(2));

    auto* p = board->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mCount, 7);
    // Nine billion does not fit in 32 bits, so a narrowing step on the way would show here.
    EXPECT_EQ(p->mBig, 9000000000);
    EXPECT_EQ(p->mSpeed, 2.5f);
    EXPECT_EQ(p->mCash, 1e20);
    EXPECT_TRUE(p->mOn);
    EXPECT_EQ(p->mLabel, "hello");
    EXPECT_EQ(p->mOffset, glm::vec3(0.5f, 1, -1));
    // The document lists x, y, z, w with the 1 last, while the glm constructor takes w first; both
    // spell the identity rotation.
    EXPECT_EQ(p->mTurn, glm::quat(1, 0, 0, 0));
    // Colours are written as RRGGBBAA: in #FF000080 the alpha byte 0x80 is 128, giving 128/255,
    // about 0.502, and the red byte 0xFF gives 1.
    EXPECT_NEAR(p->mTint.a, 128.0f / 255, 1e-6);
    EXPECT_EQ(p->mTint.r, 1.0f);
    EXPECT_EQ(p->mLevels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->mNames, (std::vector<std::string>{"a", "b"}));
    // Written "physic" in the document, so names match whatever their case.
    EXPECT_EQ(p->mMode, Probes::Mode::Physic);
    // A list may mix names and numbers: "Fly" is looked up by name, and 1 is the value of Queue.
    EXPECT_EQ(p->mModes, (std::vector<Probes::Mode>{Probes::Mode::Fly, Probes::Mode::Queue}));

    GameObject* gate = board->Find("Gate");
    GameObject* spawn = board->Find("Gate/Spawn");
    ASSERT_TRUE(gate && spawn);
    EXPECT_FALSE(gate->ActiveSelf());
    // The member's type decides what a path yields: the object itself, its transform, or a
    // component found on it. Gate being inactive does not stop the lookup.
    EXPECT_EQ(p->mTarget, spawn);
    EXPECT_EQ(p->mTargetTransform, &gate->transform());
    EXPECT_EQ(p->mMarker, spawn->GetComponent<Marker>());
    EXPECT_EQ(p->mMarker->mId, 42);
    EXPECT_EQ(p->mPoints, (std::vector<GameObject*>{board, gate, spawn}));
    EXPECT_EQ(p->mSelf, p);
    EXPECT_EQ(p->mLimits, (std::map<Probes::Mode, int>{{Probes::Mode::Fly, 3}, {Probes::Mode::Physic, 1}}));
    // Keys and values pair up by index: 1 with 4.5 and 2 with 14.
    EXPECT_EQ(p->mPrices, (std::map<int, double>{{1, 4.5}, {2, 14}}));
    EXPECT_TRUE(p->awakeSawTarget);  // fields are in place before Awake
    EXPECT_EQ(p->awakeSawCount, 7);

    auto* loud = board->Find("Loud")->GetComponent<Probes::LoudProbe>();
    ASSERT_TRUE(loud);
    EXPECT_EQ(loud->mId, 5);
    EXPECT_EQ(loud->mVolume, 0.25f);
    // A disabled component still receives its fields, both inherited and its own.
    EXPECT_FALSE(loud->Enabled());
}

TEST_F(TemplateTest, CopiesAreIndependentAndUnderTheirParent) {
    auto t = Template::Parse(kGood, "test/Board");
    GameObject* holder = GameObject::Create("holder");
    GameObject* a = t->Instantiate(holder);
    GameObject* b = t->Instantiate(holder);
    EXPECT_EQ(a->Parent(), holder);
    EXPECT_EQ(holder->Children().size(), 2u);
    // Each copy resolves the path within itself; a pointer shared through the template would make
    // both probes target the same object.
    EXPECT_EQ(a->GetComponent<Probe>()->mTarget, a->Find("Gate/Spawn"));
    EXPECT_EQ(b->GetComponent<Probe>()->mTarget, b->Find("Gate/Spawn"));
}

// InstantiatePart copies one subtree of a template. Paths in the document start at the template
// root even for a probe deep inside, so "Grid/Row/Icon" has to be mapped to the Icon within the
// copied row.
TEST_F(TemplateTest, APartIsCopiedWithItsOwnReferencesAndNothingOutsideIt) {
    constexpr const char* kRows = R"({
      "name": "List",
      "children": [
        { "name": "Grid", "children": [
          { "name": "Row", "active": false, "transform": { "position": [4, 0, 0] },
            "components": [ { "type": "TemplateProbe", "fields": {
                "mCount": 3, "mTarget": "Grid/Row/Icon", "mMarker": "Grid/Row/Icon", "mSelf": "Grid/Row",
                "mTargetTransform": "Header" } } ],
            "children": [ { "name": "Icon", "components": [ { "type": "TemplateMarker", "fields": { "mId": 8 } } ] } ] },
          { "name": "After" } ] },
        { "name": "Header" }
      ]
    })";
    auto t = Template::Parse(kRows, "test/List");
    ASSERT_NE(t, nullptr);
    GameObject* list = t->Instantiate();
    GameObject* grid = list->Find("Grid");
    GameObject* copy = t->InstantiatePart("Grid/Row", grid);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), grid);
    EXPECT_EQ(copy->Name(), "Row");
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->transform().LocalPosition(), glm::vec3(4, 0, 0));
    ASSERT_EQ(copy->Children().size(), 1u);  // the row's sibling is not part of it
    auto* probe = copy->GetComponent<Probe>();
    EXPECT_EQ(probe->mCount, 3);
    EXPECT_EQ(probe->mTarget, copy->Find("Icon"));
    // The full instance made earlier has an Icon at the same path, and the copy must not latch on
    // to it.
    EXPECT_NE(probe->mTarget, list->Find("Grid/Row/Icon"));
    EXPECT_EQ(probe->mMarker->mId, 8);
    EXPECT_EQ(probe->mSelf, probe);
    // Header exists in the template and in the full instance, but the copy has no counterpart, so
    // the reference stays null.
    EXPECT_EQ(probe->mTargetTransform, nullptr);  // outside the part
    // Row and After from the full instance, plus the new copy.
    EXPECT_EQ(grid->Children().size(), 3u);

    LogCapture log;
    // An unknown part path returns null, logs the path and leaves the parent's children as they
    // were.
    EXPECT_EQ(t->InstantiatePart("Grid/Missing", grid), nullptr);
    EXPECT_TRUE(log.Contains("Grid/Missing"));
    EXPECT_EQ(grid->Children().size(), 3u);
}

// One document collects many mistakes at once, showing that a bad entry is reported and skipped
// while its neighbours still load.
TEST_F(TemplateTest, EveryKindOfErrorIsNamedAndTheRestLoads) {
    constexpr const char* kBad = R"({
      "name": "Broken", "layer": "high", "colour": 1,
      "transform": { "position": [1, 2], "scale": [1, 1, 1] },
      "components": [
        { "type": "NoSuchComponent" },
        { "type": "TemplateProbe", "fields": {
            "mCount": "seven", "mSpeed": 1.5, "mTarget": "Missing/Path", "mNope": 1, "mLevels": [1, "x"],
            "mMode": "Sideways", "mOn": 1, "mMarker": "Good", "mPrices": {"keys": [1], "values": []} } },
        "not an object"
      ],
      "children": [ 5, { "name": "Good", "active": "yes" } ]
    })";
    // Must exist before Parse, because the errors are logged during parsing and compared with the
    // captured text further down.
    LogCapture log;
    auto t = Template::Parse(kBad, "Kestrel/Broken");
    ASSERT_TRUE(t);
    // True when a single error contains all the given parts; parts spread over different errors do
    // not count.
    auto has = [&](std::initializer_list<const char*> parts) {
        for (const std::string& e : t->Errors()) {
            bool all = true;
            for (const char* part : parts)
                all = all && e.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(has({"Template \"Kestrel/Broken\"", "object \"Broken\"", "\"layer\""}));
    EXPECT_TRUE(has({"object \"Broken\"", "unknown key \"colour\""}));
    EXPECT_TRUE(has({"object \"Broken\"", "transform \"position\"", "[x, y, z]"}));
    EXPECT_TRUE(has({"object \"Broken\"", "component \"NoSuchComponent\"", "unknown component type"}));
    EXPECT_TRUE(has({"component \"TemplateProbe\"", "field \"mCount\"", "whole number", "\"seven\""}));
    EXPECT_TRUE(has({"field \"mTarget\"", "no object at path \"Missing/Path\""}));
    EXPECT_TRUE(has({"field \"mNope\"", "no such field"}));
    EXPECT_TRUE(has({"field \"mLevels\"", "item"}) || has({"field \"mLevels\"", "whole number"}));
    EXPECT_TRUE(has({"field \"mMode\"", "Sideways"}));
    EXPECT_TRUE(has({"field \"mOn\"", "true or false"}));
    EXPECT_TRUE(has({"field \"mPrices\"", "one length"}));
    EXPECT_TRUE(has({"component 2", "expected an object"}));
    EXPECT_TRUE(has({"child 0", "expected an object"}));
    EXPECT_TRUE(has({"object \"Broken/Good\"", "\"active\""}));
    // The exact count catches duplicates and unexpected extras. The reference "mMarker": "Good" is
    // not among the 14: its path exists, and the lack of a Marker there shows only when a copy is
    // made.
    EXPECT_EQ(t->Errors().size(), 14u);
    for (const std::string& e : t->Errors())
        EXPECT_TRUE(log.Contains(e)) << e;

    GameObject* broken = t->Instantiate();
    // The rejected layer and position leave the object at layer 0 and at the origin.
    EXPECT_EQ(broken->Layer(), 0);
    EXPECT_EQ(broken->transform().LocalPosition(), glm::vec3(0));
    auto* p = broken->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mCount, -1);  // skipped fields keep their defaults
    EXPECT_EQ(p->mSpeed, 1.5f);
    EXPECT_EQ(p->mTarget, nullptr);
    // One bad item drops the whole list, including the valid 1 before it.
    EXPECT_TRUE(p->mLevels.empty());
    // Of the three component entries, the unknown type and the plain string add nothing.
    EXPECT_EQ(broken->Components().size(), 1u);
    // A bad "active" value costs the child that one setting, not its existence.
    ASSERT_TRUE(broken->Find("Good"));

    // A reference to a component the object lacks is found when a copy is made, and told once.
    EXPECT_EQ(p->mMarker, nullptr);
    EXPECT_EQ(log.Count("has no Probes::Marker component"), 1u);
    // The second copy meets the same missing component, but the count stays at one.
    t->Instantiate();
    EXPECT_EQ(log.Count("has no Probes::Marker component"), 1u);
}

// Each of these gives no template at all, unlike the field errors above: broken syntax, a list at
// the top level, a second value after the first, and a repeated key.
TEST_F(TemplateTest, DocumentsThatAreNotTemplates) {
    LogCapture log;
    EXPECT_FALSE(Template::Parse("{ \"name\": ", "bad/Syntax"));
    EXPECT_TRUE(log.Contains("Template \"bad/Syntax\": not valid JSON"));
    EXPECT_FALSE(Template::Parse("[1, 2]", "bad/List"));
    EXPECT_TRUE(log.Contains("Template \"bad/List\": the document must be one object"));
    EXPECT_FALSE(Template::Parse("{} {}", "bad/Extra"));
    EXPECT_FALSE(Template::Parse("{\"name\": \"a\", \"name\": \"b\"}", "bad/Duplicate"));
    EXPECT_FALSE(Template::Load("no/such/template"));
    // A name that climbs out of the resource root gives no template, just like one with no file.
    EXPECT_FALSE(Template::Load("../outside"));
}

TEST_F(TemplateTest, LoadsFromAFileWithSingleQuotesAndComments) {
    auto saved = Resources::Root();
    Resources::SetRoot(KESTREL_TEST_FIXTURES);
    auto t = Template::Load("templates/Probe");
    // The root is global, so it goes back straight after the load and before the assertion, which
    // would leave the test early on failure.
    Resources::SetRoot(saved);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->Errors().empty());
    EXPECT_EQ(t->RootName(), "Probe");
    EXPECT_EQ(t->NodeCount(), 2u);
    GameObject* o = t->Instantiate();
    EXPECT_EQ(o->GetComponent<Probe>()->mLabel, "from a file");
}

// Fields and references are filled in when the copy is made, but Awake is held back until the
// object becomes active.
TEST_F(TemplateTest, InactiveRootWaitsForActivationBeforeAwake) {
    auto t = Template::Parse(R"({"name": "Sleeper", "active": false,
        "components": [{"type": "TemplateProbe", "fields": {"mCount": 4, "mTarget": "."}}]})",
                             "test/Sleeper");
    GameObject* o = t->Instantiate();
    auto* p = o->GetComponent<Probe>();
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(p->awakeSawCount, 0);
    o->SetActive(true);
    // Awake now sees the 4 and the resolved "." reference, so the delay lost nothing.
    EXPECT_EQ(p->awakeSawCount, 4);
    EXPECT_TRUE(p->awakeSawTarget);
}

}  // namespace
