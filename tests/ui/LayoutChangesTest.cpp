/*
 * Checks that a layout limited to what changed gives the same result as a full pass, at the
 * expected cost. The fixture builds and lays out one UI tree; the parameterized test applies one
 * entry of the change table to it, compares snapshots and reads the UiSystem's work counters. The
 * plain tests cover steady frames, a moving node, objects outside the UI, text edits and a
 * destroyed node. The counters are running totals, so tests that count copy them first and compare
 * differences.
 */
#include <functional>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LayoutSnapshot.h"

using namespace engine;
using testing_support::LayoutSnapshot;

namespace {

// The layout redoes only what changed; whatever changed, what a reader finds next must be what a
// pass over everything gives, and the change must show.
class LayoutChangesTest : public UiFixture {
public:
    using UiFixture::MakeCanvas;
    using UiFixture::MakeImage;
    using UiFixture::ui;

    // Gives the changes something of each kind to act on: nested rects under a group and a mask, a
    // plain object between two rects, an inactive node and a second canvas. Cover and Side are
    // both centred on (0, -500) in different canvases, so they overlap. The final Layout() leaves
    // nothing pending, so work counted later comes from the test's own change.
    LayoutChangesTest() {
        canvas = MakeCanvas("Canvas");
        top = MakeCanvas("Top", 1);
        panel = MakeNode("Panel", canvas, {0, 100}, {500, 600});
        group = panel->AddComponent<CanvasGroup>();
        mask = panel->AddComponent<Mask>();
        panelImage = panel->AddComponent<Image>();
        row = MakeNode("Row", panel, {0, 200}, {400, 120});
        rowImage = row->AddComponent<Image>();
        label = MakeNode("Label", row, {0, 0}, {300, 60});
        label->AddComponent<Text>()->SetText("12.5K");
        model = GameObject::Create("Model", panel);  // a plain object among the UI
        model->transform().SetLocalPosition({-100, -150, 0});
        badge = MakeImage("Badge", model, {0, 0}, {80, 80})->gameObject();
        hidden = MakeImage("Hidden", panel, {150, -200}, {90, 90})->gameObject();
        hidden->SetActive(false);
        side = MakeImage("Side", canvas, {0, -500}, {700, 100})->gameObject();
        cover = MakeImage("Cover", top, {0, -500}, {200, 100})->gameObject();
        ui.Layout();
    }
    RectTransform* Rect(GameObject* go) { return go->GetComponent<RectTransform>(); }

    GameObject *canvas, *top, *panel, *row, *label, *model, *badge, *hidden, *side, *cover;
    CanvasGroup* group;
    Mask* mask;
    Image *panelImage, *rowImage;
};

// One row of the table: a label that also names the test, the edit, and the kind of pass it must
// cost. The edit runs outside the class, so it reaches only the fixture's public members.
struct ChangeCase {
    const char* what;
    std::function<void(LayoutChangesTest&)> change;
    bool everything;  // needs a pass over everything (else only the changed subtree's)
};

class EachChange : public LayoutChangesTest, public ::testing::WithParamInterface<ChangeCase> {};

// Exactly one full pass must run when everything is set, and none otherwise. The node count must
// rise in both cases, so a change the layout failed to notice is caught here as well.
TEST_P(EachChange, IsSeenByTheNextReadAsAPassOverEverythingWouldLeaveIt) {
    const ChangeCase& c = GetParam();
    const LayoutSnapshot before = LayoutSnapshot::Take(ui);
    const UiSystem::LayoutWork work = ui.Work();
    c.change(*this);
    ui.Layout();
    const LayoutSnapshot tracked = LayoutSnapshot::Take(ui);
    EXPECT_NE(tracked, before) << c.what << ": the change does not show";
    EXPECT_EQ(ui.Work().fullPasses - work.fullPasses, c.everything ? 1u : 0u) << c.what;
    EXPECT_GT(ui.Work().nodes, work.nodes) << c.what;
    // The forced pass comes after the tracked snapshot, because it would repair whatever the
    // tracked layout had left stale.
    ui.LayoutEverything();
    const LayoutSnapshot full = LayoutSnapshot::Take(ui);
    EXPECT_EQ(tracked, full) << c.what << ": differs at " << tracked.FirstDifference(full);
}

// Edits to a rect, a transform, or a group's alpha or interactable flag redo just a subtree. Edits
// to which objects exist, their order, what clips them or what can be hit need the full pass, as
// does a new window size.
const ChangeCase kChanges[] = {

    ChangeCase{"anchored position",
               [](LayoutChangesTest& t) {
                   t.Rect(t.row)->SetAnchoredPosition({30, 180});
               },
               false},
    ChangeCase{"size delta",
               [](LayoutChangesTest& t) {
                   t.Rect(t.panel)->SetSizeDelta({520, 500});
               },
               false},
    ChangeCase{"anchors",
               [](LayoutChangesTest& t) {
                   t.Rect(t.row)->SetAnchors({0, 0}, {1, 0.5f});
               },
               false},
    ChangeCase{"pivot",
               [](LayoutChangesTest& t) {
                   t.Rect(t.label)->SetPivot({0, 1});
               },
               false},
    ChangeCase{"stretch",
               [](LayoutChangesTest& t) {
                   t.Rect(t.label)->Stretch({10, 10}, {20, 5});
               },
               false},
    ChangeCase{"Transform moved from outside",
               [](LayoutChangesTest& t) {
                   t.row->transform().SetLocalPosition({40, 220, 0});
               },
               false},
    ChangeCase{"Transform scaled",
               [](LayoutChangesTest& t) {
                   t.panel->transform().SetLocalScale({1.2f, 0.8f, 1});
               },
               false},
    ChangeCase{"plain object moved",
               [](LayoutChangesTest& t) {
                   // Model has no RectTransform, but Badge below it has one and must move along,
                   // by (160, 60) from (-100, -150) to (60, -90).
                   t.model->transform().SetLocalPosition({60, -90, 0});
               },
               false},
    ChangeCase{"group alpha", [](LayoutChangesTest& t) { t.group->SetAlpha(0.4f); }, false},
    ChangeCase{"group interactable", [](LayoutChangesTest& t) { t.group->SetInteractable(false); }, false},
    ChangeCase{"group lets taps through", [](LayoutChangesTest& t) { t.group->SetBlocksRaycasts(false); },
               true},
    ChangeCase{"group ignores its parents",
               [](LayoutChangesTest& t) {
                   // Alpha alone costs no full pass, as its own entry shows, so the one expected
                   // here belongs to the added group. Laying out in between settles the 0.5 first,
                   // so the new group has a finished result to change.
                   t.group->SetAlpha(0.5f);
                   t.ui.Layout();
                   t.row->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
               },
               true},
    ChangeCase{"mask padding",
               [](LayoutChangesTest& t) {
                   t.mask->SetPadding({0, 0, 0, 550});
               },
               true},
    ChangeCase{"raycast target", [](LayoutChangesTest& t) { t.rowImage->SetRaycastTarget(false); }, true},
    ChangeCase{"graphic disabled", [](LayoutChangesTest& t) { t.rowImage->SetEnabled(false); }, true},
    ChangeCase{"object switched off", [](LayoutChangesTest& t) { t.row->SetActive(false); }, true},
    ChangeCase{"object switched on", [](LayoutChangesTest& t) { t.hidden->SetActive(true); }, true},
    ChangeCase{"new object",
               [](LayoutChangesTest& t) {
                   t.MakeImage("New", t.row, {0, 0}, {50, 50});
               },
               true},
    ChangeCase{"component added",
               [](LayoutChangesTest& t) { t.row->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }, true},
    ChangeCase{"object destroyed", [](LayoutChangesTest& t) { Scene::Active().Destroy(t.row); }, true},
    ChangeCase{"canvas made",
               [](LayoutChangesTest& t) {
                   t.MakeImage("Dot", t.MakeCanvas("Third", 2), {0, 0}, {10, 10});
               },
               true},
    ChangeCase{"parent", [](LayoutChangesTest& t) { t.row->SetParent(t.side, false); }, true},
    ChangeCase{"sibling order", [](LayoutChangesTest& t) { t.side->SetAsFirstSibling(); }, true},
    ChangeCase{"canvas order", [](LayoutChangesTest& t) { t.top->GetComponent<Canvas>()->SetSortOrder(-1); },
               true},
    ChangeCase{"canvas switched off", [](LayoutChangesTest& t) { t.top->SetActive(false); }, true},
    ChangeCase{"window size", [](LayoutChangesTest&) { Screen::SetSize(900, 1334); }, true}};

// GoogleTest accepts only letters, digits and underscores in these names, so "group alpha" becomes
// groupalpha. Names within a suite must be unique, so two labels have to differ in more than
// spaces or punctuation.
std::string CaseName(const ::testing::TestParamInfo<ChangeCase>& param) {
    std::string name;
    for (const char* p = param.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layout, EachChange, ::testing::ValuesIn(kChanges), CaseName);

// Measures three stretches: idle frames and a raycast that cost nothing, one redundant set that
// costs a single partial pass, and idle frames again to show that the set does not linger in the
// queue.
TEST_F(LayoutChangesTest, SteadyFramesDoNoLayoutWork) {
    Frames(2);
    const UiSystem::LayoutWork work = ui.Work();
    Frames(30);
    ui.Raycast(Window({375, 667}));  // reads on demand lay out nothing either
    Rect(row)->SetAnchoredPosition(Rect(row)->AnchoredPosition() + glm::vec2(0.0f));
    ui.Layout();  // the same position set again: its subtree only
    const uint64_t afterSet = ui.Work().nodes;
    Frames(30);
    EXPECT_EQ(ui.Work().fullPasses, work.fullPasses);
    EXPECT_EQ(ui.Work().partialPasses, work.partialPasses + 1);
    EXPECT_EQ(afterSet - work.nodes, 2u);  // Row and Label
    EXPECT_EQ(ui.Work().nodes, afterSet);
}

// Twenty frames at two nodes, Row and Label, make 40. The label is centred in the row, so its
// centre ends at the canvas centre 375 plus the last step's 20, which is 395.
TEST_F(LayoutChangesTest, ANodeMovedEveryFrameLaysOutItsSubtreeAlone) {
    Frames(2);
    const UiSystem::LayoutWork work = ui.Work();
    for (int i = 1; i <= 20; ++i) {
        row->transform().SetLocalPosition({float(i), 200, 0});  // a move tween
        Frames(1);
    }
    EXPECT_EQ(ui.Work().fullPasses, work.fullPasses);
    EXPECT_EQ(ui.Work().nodes - work.nodes, 20u * 2u);
    EXPECT_NEAR(Rect(label)->CanvasRect().Center().x, 375.0f + 20.0f, 1e-3f);
}

// Trail holds an Image but has no canvas above it, so creating and destroying it must cost
// nothing. Ball goes under Board on odd rounds and back to the root on even ones, which covers
// reparenting both ways.
TEST_F(LayoutChangesTest, ChangesToObjectsOutsideTheUiLeaveItAlone) {
    GameObject* ball = GameObject::Create("Ball");
    GameObject* spark = GameObject::Create("Spark", ball);
    GameObject* board = GameObject::Create("Board");
    Frames(2);
    const UiSystem::LayoutWork work = ui.Work();
    for (int i = 0; i < 10; ++i) {
        ball->transform().SetLocalPosition({float(i), 0, 0});
        spark->SetActive(i % 2 == 0);
        ball->SetLayer(i % 3);
        GameObject* trail = GameObject::Create("Trail", ball);
        trail->AddComponent<Image>()->SetEnabled(false);
        ball->SetParent(i % 2 ? board : nullptr);
        Scene::Active().Destroy(trail);
        Frames(1);
    }
    EXPECT_EQ(ui.Work().nodes, work.nodes);
}

TEST_F(LayoutChangesTest, TextsAreNotLayoutButTheNextDrawListShowsThem) {
    Text* text = label->GetComponent<Text>();
    const size_t quads = ui.BuildDrawList().mCanvases[0].mQuads.size();
    // Read after the first draw list, so any layout done for that one is not charged to the text
    // change.
    const uint64_t nodes = ui.Work().nodes;
    text->SetText("12.5K and more");
    EXPECT_GT(ui.BuildDrawList().mCanvases[0].mQuads.size(), quads);
    EXPECT_EQ(ui.Work().nodes, nodes);
}

// The new position leaves the badge waiting for a layout, and the destroy comes before that layout
// runs, so the frame has to cope with a queued rect that is gone.
TEST_F(LayoutChangesTest, ARectDestroyedWhileQueuedIsForgotten) {
    Rect(badge)->SetAnchoredPosition({5, 5});
    Scene::Active().Destroy(badge);
    Frames(1);
    EXPECT_EQ(LayoutSnapshot::Take(ui), (ui.LayoutEverything(), LayoutSnapshot::Take(ui)));
}

}  // namespace
