/*
 * Tests the window manager without the game, using templates built in memory and small window
 * classes whose hooks append their names to one global list. The fixture registers the classes,
 * then the templates that refer to them, and listens to the open and close events, so a test can
 * compare hooks, events, log lines and the manager's list of open windows for the same action.
 * Time moves only when a test calls Run or updates the manager itself. The hook list, event
 * listeners and time scale are global and have to be reset between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/tween/TweenDriver.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "ui/core/BaseWindowWrapper.h"
#include "ui/core/UIRootTwoD.h"
#include "ui/core/UiCoreComponents.h"
#include "ui/core/WindowMgr.h"

using namespace Kestrel;

namespace {

// Records the hooks it hears, in order.
std::vector<std::string> gHooks;

// Prefixes each entry with the window's own name, so one list can hold the hooks of several
// windows and still show their order.
template <class T>
class HookWindow : public BaseWindowWrapper<T> {
public:
    void InitCtrl() override { gHooks.push_back(this->WindowName() + ".InitCtrl"); }
    void OnPreOpen() override { gHooks.push_back(this->WindowName() + ".OnPreOpen"); }
    void InitMsg() override { gHooks.push_back(this->WindowName() + ".InitMsg"); }
    void OnOpen() override { gHooks.push_back(this->WindowName() + ".OnOpen"); }
    void ClearMsg() override { gHooks.push_back(this->WindowName() + ".ClearMsg"); }
    void OnPreClose() override { gHooks.push_back(this->WindowName() + ".OnPreClose"); }
    void OnClose() override {
        gHooks.push_back(this->WindowName() + ".OnClose");
        // The only hook here that also runs the base class version.
        BaseWindow::OnClose();
    }
    // Counted instead of recorded in gHooks, so updates do not mix with the order of opening and
    // closing.
    void LogicUpdate() override { ++updates; }
    int updates = 0;
};
// Each class hands itself to the wrapper as the type argument, which gives it its own Instance and
// OpenWindow.
class PlainWindow : public HookWindow<PlainWindow> {};
class GroupAWindow : public HookWindow<GroupAWindow> {};
class GroupBWindow : public HookWindow<GroupBWindow> {};
class ScaleWindow : public HookWindow<ScaleWindow> {};
class HudWindow : public HookWindow<HudWindow> {};

// A listener that is not a window, used to see where attached parts come in relation to the
// window's own hooks.
struct SubView : IUILifecyle {
    void OnPreOpen() override { gHooks.push_back("sub.OnPreOpen"); }
    void InitMsg() override { gHooks.push_back("sub.InitMsg"); }
    void ClearMsg() override { gHooks.push_back("sub.ClearMsg"); }
    void OnPreClose() override { gHooks.push_back("sub.OnPreClose"); }
};

// Builds an object with two components: the window class named by type, and a WindowInfo whose
// fields are info. The info text is pasted in unchanged, so it must be a complete JSON object,
// such as {"group": 3}.
std::shared_ptr<const engine::Template> WindowTemplate(const std::string& type, const std::string& info) {
    const std::string json = R"({"name": "Win", "components": [{"type": ")" + type +
                             R"("}, {"type": "WindowInfo", "fields": )" + info + "}]}";
    return engine::Template::Parse(json, type);
}

class WindowMgrTest : public ::testing::Test {
protected:
    // Declared before the tween driver, which takes a reference to it: members are built in this
    // order and destroyed in reverse.
    engine::App app;
    engine::TweenDriver tweens{app};
    engine::LogCapture log;
    std::vector<std::string> opened, closed;

    void SetUp() override {
        // The list is global and would otherwise still hold the hooks of the previous test.
        gHooks.clear();
        engine::Log::SetLevel(engine::LogLevel::Info);  // the ad scenes show in info lines
        RegisterUiCoreComponents();
        // The registered name has to match the "type" written into the templates below, as that
        // text is what links a template to its class.
        engine::ComponentRegistry::Register<PlainWindow>("PlainWindow");
        engine::ComponentRegistry::Register<GroupAWindow>("GroupAWindow");
        engine::ComponentRegistry::Register<GroupBWindow>("GroupBWindow");
        engine::ComponentRegistry::Register<ScaleWindow>("ScaleWindow");
        engine::ComponentRegistry::Register<HudWindow>("HudWindow");
        auto* mgr = WindowMgr::Instance();
        mgr->RegPrefab("PlainWindow", WindowTemplate("PlainWindow", R"({"windowType": "Modal"})"));
        // GroupAWindow and GroupBWindow share group 3, which makes them rivals; the other
        // templates name no group.
        mgr->RegPrefab("GroupAWindow", WindowTemplate("GroupAWindow", R"({"group": 3})"));
        mgr->RegPrefab("GroupBWindow", WindowTemplate("GroupBWindow", R"({"group": 3})"));
        mgr->RegPrefab("ScaleWindow", WindowTemplate("ScaleWindow",
                                                     R"({"openAnimType": "Scale", "closeAnimType": "Scale",
                                                         "animTime": 0.3})"));
        mgr->RegPrefab("HudWindow", WindowTemplate("HudWindow", R"({"mBlockCtrl": false})"));
        // The loading window and the notice, played by a plain window class under their names.
        mgr->RegPrefab("LoadingWindow", WindowTemplate("PlainWindow", "{}"));
        mgr->RegPrefab("MsgTipWindow", WindowTemplate("PlainWindow", "{}"));
        EventManager::AddListener<LGEventOpenWindow>(this, &WindowMgrTest::OnOpened);
        EventManager::AddListener<LGEventCloseWindow>(this, &WindowMgrTest::OnClosed);
    }
    // The listeners hold a pointer to this fixture, so they must be gone before it is destroyed.
    void TearDown() override {
        EventManager::RemoveListener<LGEventOpenWindow>(this, &WindowMgrTest::OnOpened);
        EventManager::RemoveListener<LGEventCloseWindow>(this, &WindowMgrTest::OnClosed);
    }
    void OnOpened(const LGEventOpenWindow& e) { opened.push_back(e.mName); }
    void OnClosed(const LGEventCloseWindow& e) { closed.push_back(e.mName); }
    // Plays whole frames of 1/60 second and rounds up: 0.02 seconds takes two frames.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f)
            app.Step(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(WindowMgrTest, OpenRunsTheHooksInOrderAndASecondOpenOnlyLogs) {
    auto* window = PlainWindow::Instance();
    ASSERT_NE(window, nullptr);
    SubView sub;
    // The window is given a plain pointer to a local, so the sub view has to live until the window
    // has closed.
    window->RegLifecyle(&sub);
    EXPECT_FALSE(window->gameObject()->ActiveSelf());  // made hidden

    PlainWindow::OpenWindow();
    // For each shared hook the window comes first and the sub view right after it, before the next
    // hook starts.
    EXPECT_EQ(gHooks,
              (std::vector<std::string>{"PlainWindow.InitCtrl", "PlainWindow.OnPreOpen", "sub.OnPreOpen",
                                        "PlainWindow.InitMsg", "sub.InitMsg", "PlainWindow.OnOpen"}));
    EXPECT_TRUE(window->gameObject()->ActiveSelf());
    // The "Modal" window type in the template decides the canvas.
    EXPECT_EQ(window->gameObject()->Parent(), UIRootTwoD::Instance()->modalCanvas);

    PlainWindow::OpenWindow();
    EXPECT_EQ(log.Count("open window is open PlainWindow"), 1u);
    // Counted after both calls, so the second open did not reach the ad layer; nor did it add a
    // name or send an event, as the next checks show.
    EXPECT_EQ(log.Count("ad scene func_open"), 1u);
    EXPECT_EQ(WindowMgr::Instance()->mOpenWinNames, (std::vector<std::string>{"PlainWindow"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"PlainWindow"}));

    gHooks.clear();
    window->CloseWindow();
    // On closing, messages are cleared before OnPreClose, again with the window ahead of its sub
    // view.
    EXPECT_EQ(gHooks,
              (std::vector<std::string>{"PlainWindow.ClearMsg", "sub.ClearMsg", "PlainWindow.OnPreClose",
                                        "sub.OnPreClose", "PlainWindow.OnClose"}));
    EXPECT_FALSE(window->gameObject()->ActiveSelf());
    EXPECT_EQ(closed, (std::vector<std::string>{"PlainWindow"}));
    EXPECT_EQ(log.Count("ad scene func_close"), 1u);
    EXPECT_TRUE(WindowMgr::Instance()->mOpenWinNames.empty());
}

TEST_F(WindowMgrTest, ClosingAWindowNeverOpenedMakesItHiddenAndLogs) {
    WindowMgr::Instance()->CloseWindow<PlainWindow>();
    EXPECT_EQ(log.Count("close win while not open: PlainWindow"), 1u);
    ASSERT_NE(WindowMgr::Instance()->GetWindow("PlainWindow"), nullptr);
    EXPECT_FALSE(WindowMgr::Instance()->GetWindow("PlainWindow")->gameObject()->ActiveSelf());
    // Nothing was open, so no close event may be sent, although the window now exists.
    EXPECT_TRUE(closed.empty());
}

TEST_F(WindowMgrTest, AWindowOfAGroupReplacesTheOpenMemberOfThatGroup) {
    HudWindow::OpenWindow();
    GroupAWindow::OpenWindow();
    GroupBWindow::OpenWindow();
    // The HUD belongs to no group and stays open; only GroupAWindow gives way, and the newcomer
    // stands at the end of the list.
    EXPECT_EQ(WindowMgr::Instance()->mOpenWinNames, (std::vector<std::string>{"HudWindow", "GroupBWindow"}));
    EXPECT_EQ(closed, (std::vector<std::string>{"GroupAWindow"}));
    EXPECT_FALSE(GroupAWindow::Instance()->gameObject()->ActiveSelf());
    EXPECT_EQ(log.Count("ad scene func_close"), 1u);
}

TEST_F(WindowMgrTest, TheLoadingWindowAndTheNoticeNeverAskTheAdLayer) {
    // Both names are played by the class PlainWindow, which does reach the ad layer under its own
    // name; the exception therefore hangs on the window name and not on the class.
    for (const char* name : {"LoadingWindow", "MsgTipWindow"}) {
        WindowMgr::Instance()->OpenWindow(name);
        EXPECT_TRUE(WindowMgr::Instance()->IsOpen(name));
        WindowMgr::Instance()->CloseWindow(name);
        EXPECT_FALSE(WindowMgr::Instance()->IsOpen(name));
    }
    EXPECT_EQ(log.Count("ad scene func_open"), 0u);
    EXPECT_EQ(log.Count("ad scene func_close"), 0u);
}

TEST_F(WindowMgrTest, AScaleAnimationRunsOnUnscaledTimeAndEndsInOnOpen) {
    // With a time scale of zero, an animation on scaled time would never move.
    engine::Time::SetTimeScale(0.0f);
    ScaleWindow::OpenWindow();
    auto* window = ScaleWindow::Instance();
    EXPECT_EQ(window->gameObject()->transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "ScaleWindow.OnOpen"), 0);
    // Half of the 0.3 second animation: the window has begun to grow, but OnOpen must still wait.
    Run(0.15f);
    EXPECT_GT(window->gameObject()->transform().LocalScale().x, 0.0f);
    EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "ScaleWindow.OnOpen"), 0);
    // 0.15 + 0.25 = 0.4 seconds, past the end of the animation.
    Run(0.25f);
    EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "ScaleWindow.OnOpen"), 1);
    EXPECT_EQ(window->gameObject()->transform().LocalScale(), glm::vec3(1.0f));

    // Closed halfway through a new open: the open never completes, the close does.
    window->CloseWindow();
    ScaleWindow::OpenWindow();
    Run(0.1f);
    window->CloseWindow();
    Run(0.5f);
    EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "ScaleWindow.OnOpen"), 1);
    // Two closes were asked for after the first open, but the first was overtaken by the
    // reopening, so OnClose has run once.
    EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "ScaleWindow.OnClose"), 1);
    EXPECT_FALSE(window->gameObject()->ActiveSelf());
    // The time scale is global; left at zero it would stop scaled time in later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(WindowMgrTest, OnlyOpenWindowsThatBlockControlStopTheCamera) {
    HudWindow::OpenWindow();
    EXPECT_FALSE(WindowMgr::Instance()->IsBlockCtrl());
    PlainWindow::OpenWindow();
    // PlainWindow's template says nothing about mBlockCtrl, so blocking is the default and the HUD
    // has to opt out.
    EXPECT_TRUE(WindowMgr::Instance()->IsBlockCtrl());
    PlainWindow::Instance()->CloseWindow();
    EXPECT_FALSE(WindowMgr::Instance()->IsBlockCtrl());
}

TEST_F(WindowMgrTest, OpenWindowsAreUpdatedEachFrameAndClosedOnesAreNot) {
    PlainWindow::OpenWindow();
    HudWindow::OpenWindow();
    HudWindow::Instance()->CloseWindow();
    // Calls the manager directly instead of stepping the app, so the number of updates is exactly
    // three.
    for (int i = 0; i < 3; ++i)
        WindowMgr::Instance()->LogicUpdate();
    EXPECT_EQ(PlainWindow::Instance()->updates, 3);
    EXPECT_EQ(HudWindow::Instance()->updates, 0);
}

TEST_F(WindowMgrTest, AMissingTemplateIsLoggedOnceAndRemembered) {
    WindowMgr::Instance()->OpenWindow("NoSuchWindow");
    WindowMgr::Instance()->OpenWindow("NoSuchWindow");
    // The load failure is logged once over two attempts while the failed open is logged each time,
    // so the second attempt did not report the missing template again.
    EXPECT_EQ(log.Count("无法获得窗口NoSuchWindow资源！"), 1u);
    EXPECT_EQ(log.Count("open window fail window is null NoSuchWindow"), 2u);
    EXPECT_FALSE(WindowMgr::Instance()->IsOpen("NoSuchWindow"));
}

TEST_F(WindowMgrTest, ALaterWindowOfALayerDrawsAboveTheEarlierOnes) {
    HudWindow::OpenWindow();
    GroupAWindow::OpenWindow();
    engine::GameObject* canvas = UIRootTwoD::Instance()->normalCanvas;
    ASSERT_EQ(canvas->Children().size(), 2u);
    // Later children are drawn on top, so the last child is the front window.
    EXPECT_EQ(canvas->Children().back(), GroupAWindow::Instance()->gameObject());
    GroupAWindow::Instance()->CloseWindow();
    HudWindow::Instance()->CloseWindow();
    // Reopens the two in the opposite order; the windows already exist, so opening has to move
    // them to the end of the canvas and not rely on the order of creation.
    GroupAWindow::OpenWindow();
    HudWindow::OpenWindow();
    EXPECT_EQ(canvas->Children().back(), HudWindow::Instance()->gameObject());
}
