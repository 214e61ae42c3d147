/*
 * Boots the game headless inside the test process and checks the stretch from launch to the first
 * ads: the privacy question, the fetch of the ad configuration, timed ads, log contents and
 * vibration. A test puts stored settings, the server URL or launch options in place, builds the
 * first scene, steps frames, and then reads the manager, the launch object and the captured log.
 * Those start-up inputs have to be set before the scene is built, and they live in static or
 * singleton state that outlasts a single call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "ScriptedAdapter.h"
#include "adplatform/PlatformManager.h"
#include "adplatform/PrivacyPolicy.h"
#include "adplatform/RemoteConfig.h"
#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "economy/data/DataMgr.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "framework/launch/Init.h"
#include "support/TempDir.h"

using namespace Kestrel;

namespace {

// The real game, started headless in this process, frame by frame.
class AdStartup : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    engine::LogCapture log;
    engine::App app;

    // The store is pointed at a temporary folder before the game's own start hook runs, so the
    // tests work on their own settings. The Info level is set first because the tests search the
    // captured log for lines that a stricter level could drop.
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::SettingsStore::Instance().Open(dir.Path());
        Init::OnBeforeSceneLoadRuntimeMethod();
    }
    void Start(bool acceptPrivacy) {
        kestrel::CommandLine cmd;
        cmd.headless = true;
        cmd.acceptPrivacy = acceptPrivacy;
        kestrel::BuildFirstScene(cmd);
    }
    // Game time passes in fixed steps of 1/60 s, and adding 0.5 rounds to the nearest frame: 0.1 s
    // gives int(6.5), so 6 frames, and 10 s gives 600.
    void Frames(double seconds) {
        for (int i = 0, n = int(seconds * 60.0 + 0.5); i < n; ++i)
            app.Step(1.0f / 60.0f);
    }
    // Looks the dialog up afresh on each call, because closing it can put another object in its
    // place. One that is already marked destroyed but still referenced by the manager counts as no
    // dialog.
    PrivacyPolicy* Dialog() {
        engine::GameObject* dialog = PlatformManager::Instance()->mPrivacyDialog;
        if (!dialog || dialog->IsDestroyed()) return nullptr;
        return dialog->GetComponentInChildren<PrivacyPolicy>(true);
    }
};

TEST_F(AdStartup, WithoutAnAnswerThePrivacyDialogWaitsAsOnAPhone) {
    Start(false);
    Frames(10);
    EXPECT_FALSE(GameLaunch::Instance()->inited);
    EXPECT_TRUE(log.Contains("显示隐私协议"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(engine::App::RealTimeHeld());  // the privacy wait is not held to the wall clock
}

TEST_F(AdStartup, ClosingOrDecliningBringsTheDialogBack) {
    Start(false);
    Frames(1);
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->OnClickClose();
    Frames(0.1);
    ASSERT_NE(Dialog(), nullptr) << "the loading screen is never left empty";
    Dialog()->OnClickDisagree();  // the editor platform does not quit
    Frames(0.1);
    ASSERT_NE(Dialog(), nullptr);
    // One line for the close and one for the refusal; the first showing is not counted.
    EXPECT_EQ(log.Count("再次显示"), 2u);
    EXPECT_FALSE(GameLaunch::Instance()->inited);

    Dialog()->OnClickAgree();
    Frames(2);
    EXPECT_TRUE(GameLaunch::Instance()->inited);
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt("agreeUserAgreement", 0), 1);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(AdStartup, AReturningPlayerIsNotAskedAgain) {
    // The stored value alone stands in for the answer, since the start below still passes false.
    // The key has to be the one that is written when a player agrees.
    engine::SettingsStore::Instance().SetInt("agreeUserAgreement", 1);
    Start(false);
    Frames(2);
    EXPECT_TRUE(log.Contains("已经同意隐私协议"));
    EXPECT_FALSE(log.Contains("显示隐私协议"));
    EXPECT_TRUE(GameLaunch::Instance()->inited);
}

// Against a server with the demo block: home 3 s after the ad start-up, timed ads at 30 and 60 s.
TEST_F(AdStartup, TheDemoBlockRunsHomeAndTimedAds) {
    ad_test::LoopbackServer server;
    const PlatformConfig& c = PlatformConfig::instance();
    // The path repeats the adapter's rule for its configuration URL: server root, Latin project
    // name, package name and .json. If that rule changes, this path has to follow, or the fetch
    // misses the handler and the demo block is not chosen.
    server.server.Get("/" + c.ProjectNameEn + "/" + c.PackageName + ".json",
                      [](const httplib::Request&, httplib::Response& res) {
                          res.set_content(RemoteConfig::BuiltInDocumentText(), "text/plain");
                      });
    server.Start();
    // The port is known only once the server has started, and the URL has to be in place before
    // the scene is built and the fetch begins.
    RemoteConfig::ConfigUrl = server.Root();
    Start(true);
    Frames(2);
    PlatformManager* ads = PlatformManager::Instance();
    ASSERT_GE(ads->mStartupEndedAt, 0.0);
    EXPECT_TRUE(log.Contains("ad-mode block: ADMode_Demo (ADMode)"));
    Frames(2);
    EXPECT_EQ(ads->mScenesPlayed["home"], 1);
    // This brings the total to about 64 s, so the 30 s timer has fired twice and the 60 s timer
    // once. The next firing would be near 90 s, well past the end.
    Frames(60);
    EXPECT_EQ(ads->mScenesPlayed["30秒间隔广告"], 2);
    EXPECT_EQ(ads->mScenesPlayed["60秒间隔广告"], 1);
    EXPECT_GE(ads->mAds.Of(AdKind::Custom).requested, 4);   // home, 30 s, 60 s twice
    EXPECT_EQ(ads->mAds.Of(AdKind::Rewarded).rewarded, 1);  // home's rewarded video
    EXPECT_EQ(ads->mAds.Total().pending, 0);
    server.Stop();
}

TEST_F(AdStartup, ADeadServerStartsWithinTheTimeoutWithNoAds) {
    RemoteConfig::ConfigUrl = testing_support::kClosedLoopbackUrl;
    Start(true);
    Frames(5);
    EXPECT_TRUE(GameLaunch::Instance()->inited);
    EXPECT_TRUE(log.Contains("ad-mode block: ADMode_Normal (fetch failed)"));
    // Sixty further seconds would cover both demo timers, so a request count of zero shows that no
    // timed ads were started.
    Frames(60);
    EXPECT_EQ(PlatformManager::Instance()->mAds.Total().requested, 0);
}

TEST_F(AdStartup, LaunchParametersStayOutOfTheLogUnlessDebugging) {
    AdapterBase::LaunchOptions = "{'query': {'uctrackid': 'secret-click-id', 'mailiang': 1}}";
    RemoteConfig::ConfigUrl = testing_support::kClosedLoopbackUrl;
    Start(true);
    Frames(2);
    // The options are static, so they are cleared as soon as the start has read them and do not
    // reach a later test.
    AdapterBase::LaunchOptions.clear();
    EXPECT_FALSE(log.Contains("secret-click-id"));
    // An empty snapshot would pass the search for the click id without proving anything. This flag
    // demands that the launch options line was captured, only without its content.
    bool captured = false;
    for (const std::string& line : PlatformManager::Instance()->LogSnapshot()) {
        EXPECT_EQ(line.find("secret-click-id"), std::string::npos) << line;
        captured = captured || line.find("LaunchOptions string:<") != std::string::npos;
    }
    EXPECT_TRUE(captured) << "the in-game log view shows the same line as the log file";
}

TEST_F(AdStartup, TheGamesVibrationGoesThroughTheThrottle) {
    Start(true);
    Frames(2);
    auto owned = std::make_unique<ad_test::ScriptedAdapter>();
    // The manager takes ownership of the adapter, so this plain pointer is kept to read the
    // recorded vibrations afterwards.
    ad_test::ScriptedAdapter* adapter = owned.get();
    PlatformManager::Instance()->adapter = std::move(owned);
    // The throttle is measured on a hand-driven clock. The calls come at 0, 0.05 and 0.25 s; the
    // second follows too closely and is dropped, so two reach the adapter.
    engine::WallClock::Manual clock(1'700'000'000.0);
    clock.Use();
    DataMgr::Instance()->PlayVibrate();
    clock.Advance(0.05);
    DataMgr::Instance()->PlayVibrate();
    clock.Advance(0.2);
    DataMgr::Instance()->PlayVibrate();
    // The manual clock is a local object, so the source is reset before it goes out of scope.
    engine::WallClock::ResetSource();
    EXPECT_EQ(adapter->vibrations.size(), 2u);
}

}  // namespace
