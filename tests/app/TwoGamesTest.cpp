/*
 * Plays two games one after the other in one process and checks that the first leaves nothing
 * behind that changes the second. A Session builds a game on a save folder and its destructor ends
 * it, so the blocks in the test decide when one game is over and the next may begin. Read takes a
 * snapshot of windows, listeners, saved keys and readouts for comparison. The yardstick for the
 * second game is a separate process started on a copy of the first one's save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/GameReadout.h"
#include "app/MainActions.h"
#include "app/launch/GameLaunch.h"
#include "economy/factory/FactoryDataMgr.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/sim/SdkSimulator.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Teardown.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/EventManager.h"
#include "framework/launch/Init.h"
#include "framework/save/CfgPublicData.h"
#include "support/PrintedValues.h"
#include "support/TempDir.h"
#include "ui/core/WindowMgr.h"

using namespace Kestrel;
using testing_support::TempDir;
using testing_support::WriteScript;

namespace {

// The values a player sees right after start-up, by the names of the script's `print`.
const std::vector<std::string> kReadouts = {"factory",      "layout",       "balls",        "ball_levels",
                                            "summon_price", "merge_price",  "layout_price", "income_price",
                                            "open_windows", "summon.state", "merge.state"};

// What a game has built once start-up is done: the parts that must not depend on what ran before.
struct Built {
    // Windows keep the order in which the game lists them, so a different opening order counts as
    // a difference.
    std::vector<std::string> openWindows;
    std::map<std::string, size_t> listeners;  // record class -> listeners
    std::vector<std::string> savedKeys;
    std::map<std::string, std::string> readouts;
};

// One game in this process, set up as the program's main sets up a headless run, on `dataDir`.
// Its end is the program's end: quit (which saves), close the store, tear the game down.
class Session {
public:
    // The order matters: the bridge and the store are in place before the game's own
    // initialisation and its first scene are run. Accepting the privacy terms keeps start-up from
    // waiting for an answer.
    explicit Session(const std::filesystem::path& dataDir) {
        mSdk.Attach(mApp);
        engine::JavaBridge::SetCurrent(&mSdk);
        engine::SettingsStore::Instance().Open(dataDir);
        Init::OnBeforeSceneLoadRuntimeMethod();
        kestrel::CommandLine cmd;
        cmd.acceptPrivacy = true;
        kestrel::BuildFirstScene(cmd);
    }
    // Quitting saves, so the store has to be open until it is done. The body runs before the
    // members are destroyed, so the teardown still finds the app, physics, tweens and UI alive.
    ~Session() {
        mApp.Quit();
        engine::SettingsStore::Instance().Close();
        engine::Teardown::Run();
    }
    // The bridge keeps the address of mSdk and other members refer to mApp, so a copy would point
    // into the wrong session.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Gives start-up at most 1200 frames, which is 20 seconds of game time, and returns false
    // rather than looping for ever. On a game that is already started it steps no frame.
    bool StartUp() {
        for (int i = 0; i < 1200 && !GameLaunch::Instance()->inited; ++i)
            Frames(1);
        return GameLaunch::Instance()->inited;
    }
    // Each frame is a fixed sixtieth of a second, so 60 frames are one second of game time however
    // fast the machine is.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            mApp.Step(1.0f / 60.0f);
    }
    Built Read() const {
        Built built;
        built.openWindows = WindowMgr::Instance()->mOpenWinNames;
        built.listeners = EventManager::ListenerCounts();
        built.savedKeys = CfgPublicData::mCfgKeys.Keys();
        // Sorted, so that only the set of keys is compared and not the order they come in.
        std::sort(built.savedKeys.begin(), built.savedKeys.end());
        for (const auto& name : kReadouts)
            built.readouts[name] = kestrel::GameReadout::Value(name).value_or("?");
        return built;
    }

private:
    // Declared first because the members below are built with a reference to it; it is therefore
    // also destroyed last.
    engine::App mApp;
    engine::PhysicsWorld mPhysics{mApp};
    engine::TweenDriver mTweens{mApp};
    engine::UiSystem mUi{mApp};
    engine::SdkSimulator mSdk;
};

// What a fresh process shows right after start-up on (a copy of) the folder, read through its script.
std::map<std::string, std::string> FreshProcessReadouts(const TempDir& dataDir, const TempDir& scratch) {
    // The line is left open here; the loop appends the names to this same line, and the line break
    // comes after the last one.
    const auto script = WriteScript(scratch, "print.txt", "at 0 print");
    for (const auto& name : kReadouts)
        std::ofstream(script, std::ios::app) << " " << name;
    std::ofstream(script, std::ios::app) << "\n";
    auto run = testing_support::RunGame("--headless --accept-privacy --seconds 5 --data-dir '" +
                                        dataDir.Str() + "' --script '" + script.string() + "'");
    std::map<std::string, std::string> values;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        // Other output may contain "=" too, so only the names that were asked for are kept.
        if (std::find(kReadouts.begin(), kReadouts.end(), name) != kReadouts.end())
            values[name] = line.substr(eq + 1);
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return values;
}

// Copies the files whose names start with "settings", which takes in the backups beside the
// database, and does not descend into subfolders.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(from))
        if (entry.is_regular_file() && entry.path().filename().string().rfind("settings", 0) == 0)
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

TEST(TwoGames, TheSecondGameInOneProcessStartsAsAFreshProcessWouldOnTheFirstsSave) {
    TempDir save, fresh, scratch;
    engine::Log::SetLevel(engine::LogLevel::Info);
    // Lives through both games, so the counts at the end cover the two of them.
    engine::LogCapture log;

    // Declared outside the block because these snapshots are needed after the first session has
    // been destroyed.
    Built first;
    Built firstAtQuit;
    int summoned = 0;
    {
        Session game(save.Path());
        ASSERT_TRUE(game.StartUp());
        first = game.Read();
        // The player summons balls while the cash lasts and lets the board earn a while.
        FactoryInfo* factory = FactoryDataMgr::Instance()->CurFactoryInfo();
        ASSERT_NE(factory, nullptr);
        for (int i = 0; i < 3; ++i) {
            // Running out of cash ends the loop without failing; the check after the block only
            // asks for at least one summon.
            if (kestrel::ViewAction(*factory, kestrel::MainAction::Summon).state !=
                kestrel::ButtonState::Cash)
                break;
            EXPECT_EQ(kestrel::PressAction(*factory, kestrel::MainAction::Summon), std::nullopt);
            ++summoned;
            game.Frames(30);
        }
        // Five seconds of game time.
        game.Frames(60 * 5);
        firstAtQuit = game.Read();
    }
    ASSERT_GT(summoned, 0);
    EXPECT_EQ(std::stoi(firstAtQuit.readouts["balls"]), std::stoi(first.readouts["balls"]) + summoned)
        << "the summoned balls beside those of the start";

    // Nothing of the first game is left.
    EXPECT_EQ(engine::Scene::Active().ObjectCount(), 0u);
    // The block above has ended, so the session's destructor has already quit, saved and torn down
    // the game.
    EXPECT_TRUE(EventManager::ListenerCounts().empty());
    EXPECT_TRUE(CfgPublicData::mCfgKeys.empty());
    EXPECT_EQ(engine::Teardown::Pending(), 0u);

    // The separate process works on a copy, since it saves as well and would otherwise change the
    // folder the second session is about to open.
    CopyFolder(save.Path(), fresh.Path());
    const auto freshReadouts = FreshProcessReadouts(fresh, scratch);

    {
        Session game(save.Path());
        ASSERT_TRUE(game.StartUp());
        const Built second = game.Read();
        EXPECT_EQ(second.readouts, freshReadouts) << "the same save seen as a fresh process sees it";
        EXPECT_EQ(second.readouts.at("balls"), firstAtQuit.readouts["balls"]);
        // Windows and listeners are compared with the first game's start, not its end, because
        // both snapshots are taken right after start-up.
        EXPECT_EQ(second.openWindows, first.openWindows);
        EXPECT_EQ(second.listeners, first.listeners)
            << "one listener per manager and window, as at the first start";
        // The keys are compared with those at the first game's quit, the state its save was
        // written from.
        EXPECT_EQ(second.savedKeys, firstAtQuit.savedKeys);
    }
    EXPECT_EQ(log.Count("CfgKey has existed"), 0u);
    EXPECT_EQ(log.Count("has not InitInstance"), 0u);
    EXPECT_EQ(log.Count("OrnSingletonMonoBehavior this:"), 0u);
}
