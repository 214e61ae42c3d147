/*
 * Checks a debug manager's menu entries, key presses, mesh count labels, frame rate readout and
 * on-screen panel. The tests fetch the manager through DebugMgr::Instance() and either call it
 * directly or advance the engine with app.Step before reading the panel or the fps value. The
 * static IsDebug switch gates keys and panel, so tests that need them turn it on and the fixture
 * turns it off again. The label cases run one body over a table of counts.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/DebugPanel.h"
#include "engine/render/TextMesh.h"
#include "framework/debug/DebugMgr.h"

using namespace Kestrel;

namespace {

class DebugMgrTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Neither the switch nor the target frame rate is held in the fixture, so both would carry
        // over into the next test.
        DebugMgr::IsDebug = false;
        engine::Screen::SetTargetFrameRate(60);
    }
    engine::App app;
};

TEST_F(DebugMgrTest, TheFrameRateEntryIsThereFromTheStart) {
    DebugMgr* debug = DebugMgr::Instance();
    ASSERT_FALSE(debug->Menus().empty());
    EXPECT_EQ(debug->Menus().front().name, "60FPS");
    engine::Screen::SetTargetFrameRate(30);
    EXPECT_TRUE(debug->RunMenu("60FPS"));
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);
    EXPECT_FALSE(debug->RunMenu("no such entry"));
}

TEST_F(DebugMgrTest, KeysActOnlyInADebugRun) {
    DebugMgr* debug = DebugMgr::Instance();
    int runs = 0;
    debug->AddDebugMenu("召唤-X", KeyCode::X, [&runs] { ++runs; });
    EXPECT_FALSE(debug->OnKey(KeyCode::X));
    DebugMgr::IsDebug = true;
    EXPECT_TRUE(debug->OnKey(KeyCode::X));
    EXPECT_FALSE(debug->OnKey(KeyCode::None));
    EXPECT_EQ(runs, 1);
}

struct LabelCase {
    int triangles, vertices;
    bool showVertex;
    const char* text;
    int fontSize;
    bool warning;
};

// GoogleTest finds this overload by argument-dependent lookup, so it stays in the namespace of
// LabelCase; failures then print the triangle count instead of raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.triangles << " triangles";
}

class TriangleLabelTest : public DebugMgrTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(TriangleLabelTest, CountSizeAndColour) {
    const LabelCase c = GetParam();
    DebugMgr* debug = DebugMgr::Instance();
    debug->ClearTriangleLabels();
    debug->_IsShowVertex = c.showVertex;
    engine::GameObject* object = engine::GameObject::Create("Mesh");
    object->transform().SetPosition({1, 2, 3});
    debug->SetTriangleLabel(&object->transform(), c.triangles, c.vertices);
    ASSERT_EQ(debug->mLabels.size(), 1u);
    const TriangleLabel& label = debug->mLabels.begin()->second;
    EXPECT_EQ(label.mText, c.text);
    EXPECT_EQ(label.mFontSize, c.fontSize);
    EXPECT_EQ(label.mColor, c.warning ? debug->mBigThanColor : debug->mDefaultColor);
    EXPECT_EQ(label.mPosition, glm::vec3(1, 2, 3));
    EXPECT_TRUE(label.mShown);
    ASSERT_NE(label.mObject, nullptr) << "drawn as a scene text";
    const auto* text = label.mObject->GetComponent<engine::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->mText, c.text);
    EXPECT_EQ(label.mObject->transform().Position(), glm::vec3(1, 2, 3));
}

// The font starts at 30 and grows by one per whole thousand triangles: 1999 gives 31, 12500 gives
// 42. It follows the triangles even when the text shows vertices, as 6400 would give 36. The text
// is rounded to one decimal, so 1999 already reads 2K without the warning colour that 2000 gets.
INSTANTIATE_TEST_SUITE_P(Counts, TriangleLabelTest,
                         ::testing::Values(LabelCase{960, 500, false, "960", 30, false},
                                           LabelCase{1999, 1100, false, "2K", 31, false},
                                           LabelCase{2000, 1100, false, "2K", 32, true},
                                           LabelCase{12500, 6400, true, "6.4K", 42, true}));

TEST_F(DebugMgrTest, ALabelIsMadeOnceAndFollowsItsObject) {
    DebugMgr* debug = DebugMgr::Instance();
    engine::GameObject* object = engine::GameObject::Create("Mesh");
    debug->SetTriangleLabel(&object->transform(), 100, 60);
    object->transform().SetPosition({4, 0, 0});
    // The second call brings new counts and a new position; the existing label takes over the
    // position but keeps its text.
    debug->SetTriangleLabel(&object->transform(), 5000, 3000);
    ASSERT_EQ(debug->mLabels.size(), 1u);
    const TriangleLabel& label = debug->mLabels.begin()->second;
    EXPECT_EQ(label.mText, "100") << "the text is set when the label is made";
    EXPECT_EQ(label.mPosition, glm::vec3(4, 0, 0));
    debug->ClearTriangleLabels();
    EXPECT_TRUE(debug->mLabels.empty());
}

TEST_F(DebugMgrTest, FrameRateReadoutEveryHalfSecond) {
    DebugMgr::IsDebug = true;
    DebugMgr* debug = DebugMgr::Instance();
    // 40 steps of 1/60 s make about 0.67 s, enough to pass one half-second readout but not a
    // second one.
    for (int i = 0; i < 40; ++i)
        app.Step(1.0f / 60.0f);
    EXPECT_NEAR(debug->fps, 60.0f, 1.0f);
}

TEST_F(DebugMgrTest, ThePanelShowsTheEntriesAsButtonsAndHides) {
    DebugMgr::IsDebug = true;
    DebugMgr* debug = DebugMgr::Instance();
    int runs = 0;
    debug->AddDebugMenu("合成-C", KeyCode::C, [&runs] { ++runs; });
    debug->DebugForever([] { return std::string("line"); });
    app.Step(1.0f / 60.0f);
    engine::DebugPanel& panel = engine::DebugPanel::Instance();
    std::vector<std::string> labels;
    for (const auto& button : panel.Buttons())
        labels.push_back(button.mLabel);
    // The whole list is compared, order included: the hide button, the built-in entry, then the
    // one added here.
    EXPECT_EQ(labels, (std::vector<std::string>{"隐藏", "60FPS", "合成-C"}));
    EXPECT_TRUE(panel.Click("合成-C"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(panel.InfoLines().front(), "line");

    EXPECT_TRUE(panel.Click("隐藏"));
    // A frame is run after the click so the panel is redrawn folded, with a single button that
    // opens it again.
    app.Step(1.0f / 60.0f);
    ASSERT_EQ(panel.Buttons().size(), 1u);
    EXPECT_EQ(panel.Buttons()[0].mLabel, "∨");
    EXPECT_TRUE(panel.InfoLines().empty());
    EXPECT_TRUE(panel.Click("∨"));
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(panel.Buttons().size(), 3u);
}

TEST_F(DebugMgrTest, WithoutTheDebugSwitchThePanelStaysEmpty) {
    DebugMgr::Instance()->AddDebugMenu("召唤-X", [] {});
    app.Step(1.0f / 60.0f);
    EXPECT_TRUE(engine::DebugPanel::Instance().Buttons().empty());
}

TEST_F(DebugMgrTest, InformationLinesAskTheirProviders) {
    DebugMgr* debug = DebugMgr::Instance();
    int value = 1;
    // The lambda holds value by reference and runs when DebugInfo is called, so the 7 set after
    // registering shows up; text fixed at registration would read ids:1.
    debug->DebugForever([&value] { return "ids:" + std::to_string(value); });
    value = 7;
    const std::vector<std::string> lines = debug->DebugInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ids:7");
}

}  // namespace
