/*
 * Works the manager's overlay views as a player would: the privacy dialog, log view, toast and
 * user agreement are opened through the manager and mostly answered by taps routed through the UI.
 * Opening takes effect within the call, while removal shows only after a further frame, so tests
 * step the app between a tap and the check that a view is gone. One test renders a real frame and
 * reads its pixels, and is skipped where no OpenGL is available. The last checks which addresses
 * may be handed to the browser.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "adplatform/PlatformManager.h"
#include "adplatform/PrivacyPolicy.h"
#include "adplatform/ScrollRectEx.h"
#include "adplatform/VersionLabels.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

using namespace Kestrel;

namespace {

// The privacy dialog as a player meets it: its template on the manager's overlay layer, answered by
// taps through the UI's routing.
class PrivacyDialog : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    engine::App app;
    engine::UiSystem ui{app};

    // An empty settings folder means that no earlier agreement is found, which the check after the
    // close button depends on.
    void SetUp() override { engine::SettingsStore::Instance().Open(dir.Path()); }
    engine::GameObject* Dialog() { return PlatformManager::Instance()->mPrivacyDialog; }
};

TEST_F(PrivacyDialog, ATapOnAgreeStoresTheAgreementAndClosesTheDialog) {
    PlatformManager::Instance()->showFirstStartTip();
    ASSERT_NE(Dialog(), nullptr);
    engine::GameObject* agree = Dialog()->Find("Panel/btnAgree");
    ASSERT_NE(agree, nullptr) << "the template has its agree button";
    // Gives the new dialog one frame before it is tapped.
    app.Step(1.0f / 60.0f);
    engine::UiTapResult tap = ui.Tap(agree);
    EXPECT_TRUE(tap.mTaken) << tap.mReason;
    // The agreement is stored during the tap itself; only the removal of the dialog waits for the
    // next frame.
    EXPECT_TRUE(PlatformManager::Instance()->HasAgreement());
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(PrivacyDialog, TheCloseButtonClosesWithoutAgreeing) {
    PlatformManager::Instance()->showFirstStartTip();
    ASSERT_NE(Dialog(), nullptr);
    app.Step(1.0f / 60.0f);
    // A tap counts as taken only if it reaches the button, so something lying over it would fail
    // here.
    EXPECT_TRUE(ui.Tap(Dialog()->Find("Panel/btnClose")).mTaken);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(PlatformManager::Instance()->HasAgreement());
}

TEST_F(PrivacyDialog, TheAutomaticAnswerTapsAgreeLikeAFinger) {
    PlatformManager::Instance()->showFirstStartTip();
    app.Step(1.0f / 60.0f);
    // Added after the dialog is up, so a single frame is enough to find and answer it, and the
    // count must be exactly one.
    auto* answer = engine::GameObject::Create("PrivacyAutoAgree")->AddComponent<PrivacyAutoAgree>();
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(answer->mAnswered, 1);
    EXPECT_TRUE(PlatformManager::Instance()->HasAgreement());
}

TEST_F(PrivacyDialog, TheLogViewListsTheCapturedLines) {
    // The level has to let Info lines through before the line below is written.
    engine::Log::SetLevel(engine::LogLevel::Info);
    PlatformManager* manager = PlatformManager::Instance();
    engine::Log::Info("first line for the log view");
    manager->openLogView();
    ASSERT_NE(manager->logScroll, nullptr) << "the Log template has its recycling list";
    // A few frames let the list create and fill its cells before they are collected.
    for (int i = 0; i < 3; ++i)
        app.Step(1.0f / 60.0f);
    std::vector<CustomScrollRectIndex*> cells;
    manager->logGo->GetComponentsInChildren(cells);
    const std::vector<std::string> lines = manager->LogSnapshot();
    bool found = false;
    for (CustomScrollRectIndex* cell : cells) {
        // Cells are reused for different rows, so a cell is matched by its index and not by its
        // place among the children. Index 0 has to show the first line of the snapshot.
        if (cell->Index() != 0) continue;
        found = true;
        EXPECT_EQ(cell->gameObject()->Find("Text")->GetComponent<engine::Text>()->GetText(), lines[0]);
    }
    EXPECT_TRUE(found) << "the oldest entry is on screen; cells " << cells.size() << " of " << lines.size();
    EXPECT_LT(cells.size(), 40u) << "only the visible rows exist";
    EXPECT_TRUE(ui.Tap(manager->logGo->Find("btnClose")).mTaken);
    // Closing hides the view and keeps the object, so opening it again makes the same one active.
    EXPECT_FALSE(manager->logGo->ActiveSelf());
    manager->openLogView();
    EXPECT_TRUE(manager->logGo->ActiveSelf());
}

TEST_F(PrivacyDialog, TheSeventhTapOnTheVersionLabelOpensTheLogView) {
    engine::GameObject* label = engine::GameObject::Create("Version");
    // The version component writes into the text on its own object, so the text is added first.
    label->AddComponent<engine::Text>();
    auto* version = label->AddComponent<Version>();
    app.Step(1.0f / 60.0f);
    const PlatformConfig& c = PlatformConfig::instance();
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(),
              "版本号:" + std::to_string(c.VersionCode) + ",版本名称:" + c.VersionName);
    // Six taps must not even create the view; the seventh does.
    for (int i = 0; i < 6; ++i)
        version->AddClickTimes();
    EXPECT_EQ(PlatformManager::Instance()->logGo, nullptr);
    version->AddClickTimes();
    ASSERT_NE(PlatformManager::Instance()->logGo, nullptr);
    EXPECT_TRUE(PlatformManager::Instance()->logGo->ActiveSelf());
}

TEST_F(PrivacyDialog, TheToastShowsItsMessageForThreeSeconds) {
    PlatformManager::Instance()->showTip("视频广告播放成功");
    engine::GameObject* tip = PlatformManager::Instance()->canvas->Find("ADTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Find("Text")->GetComponent<engine::Text>()->GetText(), "视频广告播放成功");
    // 170 frames are about 2.83 s and the toast must still be there; 20 more make about 3.17 s and
    // it must be gone. The margins on both sides of 3 s absorb rounding of the frame time.
    for (int i = 0; i < 170; ++i)
        app.Step(1.0f / 60.0f);
    EXPECT_NE(PlatformManager::Instance()->canvas->Find("ADTip"), nullptr);
    for (int i = 0; i < 20; ++i)
        app.Step(1.0f / 60.0f);
    EXPECT_EQ(PlatformManager::Instance()->canvas->Find("ADTip"), nullptr);
}

TEST_F(PrivacyDialog, IsDrawnAboveEverythingElse) {
    engine::Window window;
    engine::WindowOptions options;
    options.mWidth = 360;
    options.mHeight = 640;
    // A machine without a display or a usable driver skips the test instead of failing it.
    if (!window.Open(options)) GTEST_SKIP() << "no OpenGL context here";
    engine::GlRenderer renderer(app);
    if (!renderer.Init(window.DrawableWidth(), window.DrawableHeight())) GTEST_SKIP() << "no usable GL";
    PlatformManager::Instance()->showFirstStartTip();
    app.Step(1.0f / 60.0f);
    const int w = window.DrawableWidth(), h = window.DrawableHeight();
    // Four bytes per pixel with no padding between rows, which the pack alignment of 1 below
    // matches.
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The finished frame is read from the back buffer before Swap, because its contents are
    // undefined afterwards.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Setting this variable to a file path keeps a picture of the frame for a look by eye.
    if (const char* shot = std::getenv("KESTREL_UI_TEST_SHOT")) engine::WriteScreenshot(shot, w, h);
    // The panel's light paper colour at the middle of the screen, the dimmed backdrop at a corner.
    auto at = [&](int x, int y) { return &rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4]; };
    // OpenGL returns rows from the bottom up, so the lookup flips y: in a 640-pixel-high image, y
    // = 2 from the top is row 637. Index 0 is the red channel, bright on the panel and dark on the
    // backdrop.
    EXPECT_GT(at(w / 2, h * 52 / 100)[0], 200);
    EXPECT_LT(at(2, 2)[0], 80);
    window.Swap();
}

}  // namespace

namespace {

TEST_F(PrivacyDialog, TheUserAgreementShowsTheOperatorsDetailsAndCloses) {
    PlatformManager* manager = PlatformManager::Instance();
    manager->ShowUserAgreement();
    app.Step(1.0f / 60.0f);
    engine::GameObject* view = manager->canvas->Find("UserAgreement");
    ASSERT_NE(view, nullptr);
    engine::GameObject* text = view->Find("Scroll View/Viewport/Content/Content");
    ASSERT_NE(text, nullptr);
    const std::string shown = text->GetComponent<engine::Text>()->GetText();
    const PlatformConfig& c = manager->adapter->config();
    // A leftover opening brace with this name would mean that a placeholder in the template was
    // not replaced by its configured value.
    EXPECT_EQ(shown.find("{Operating"), std::string::npos) << shown;
    EXPECT_NE(shown.find(c.OperatingCompanyEmail), std::string::npos);
    EXPECT_NE(shown.find(c.OperatingCompanyAddr), std::string::npos);
    EXPECT_TRUE(ui.Tap(view->Find("Panel/btnClose")).mTaken);
    app.Step(1.0f / 60.0f);
    // Looked up again, since the earlier pointer may no longer be valid after the frame. An object
    // still listed but marked destroyed also counts as closed.
    engine::GameObject* after = manager->canvas->Find("UserAgreement");
    EXPECT_TRUE(after == nullptr || after->IsDestroyed()) << "the close button takes the agreement away";
}

// The first three are turned down for their form: plain http, a space in the path and a scheme
// other than https. The last is well formed and is refused only because no window is open, so a
// test run does not start a browser.
TEST(OpenUrl, OnlyPlainHttpsPagesAreHandedOverAndNoneWithoutAWindow) {
    EXPECT_FALSE(engine::OpenUrl("http://pkg.example/page"));
    EXPECT_FALSE(engine::OpenUrl("https://pkg.example/a page"));
    EXPECT_FALSE(engine::OpenUrl("javascript:alert(1)"));
    EXPECT_FALSE(engine::OpenUrl("https://pkg.example/api/vivo_yszc.html?projectId=K2107")) << "headless";
}

}  // namespace
