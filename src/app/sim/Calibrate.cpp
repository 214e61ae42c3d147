// --calibrate: the model board's numbers, measured on the board on physics.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include "app/ExitCodes.h"
#include "app/sim/SimGame.h"
#include "app/sim/Simulation.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/HeroInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsDb.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "kestrel/Version.h"
#include "world/BallFactory.h"
#include "world/BallGameMgr.h"

namespace kestrel {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// In game seconds, like the other durations here.
constexpr double kWarmSecs = 40.0;             // the balls spread over the board before counting
constexpr double kBallSecondsWanted = 1500.0;  // per cell: a few hundred touches
// The floor for crowded boards: 12 balls need 1500 / 12 = 125 s, but 30 balls would need only 50 s
// and are measured for 120.
constexpr double kMinMeasureSecs = 120.0;

// How long after it was made a ball reached the board and first scored.
struct Watch {
    // Moments of game time; -1 means it has not happened yet.
    double madeAt = 0.0;
    double boardAt = -1.0;
    double touchAt = -1.0;
};

// Drives the game frame by frame and keeps a watch for each summoned and each merged ball. Run
// does all the stepping and fills the watches; the other methods change the board and call Run to
// let time pass. The medians are read at the end from whatever watches were completed.
class Calibrator {
public:
    explicit Calibrator(SimGame& game) : mGame(game) {
        Kestrel::EventManager::AddListener<Kestrel::LGEventMergeHero>(this, &Calibrator::OnMerge);
    }
    // The listener is registered with `this`, so it has to go before the object does.
    ~Calibrator() {
        Kestrel::EventManager::RemoveListener<Kestrel::LGEventMergeHero>(this, &Calibrator::OnMerge);
    }

    Kestrel::FactoryInfo& Factory() { return *Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo(); }

    void Run(double seconds) {
        // Rounded to whole frames: 0.5 s is 30 steps. Watches are checked after each step, so a
        // delay is exact to about one frame.
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            mGame.Step(kFrame);
            const double now = engine::Time::GameTime();
            for (auto& [id, watch] : mSummons) {
                auto hero = Factory().HeroOfID(id);
                // A ball cleared from the factory keeps its watch; there is just nothing left to
                // look at.
                if (!hero) continue;
                // Each moment is noted once, at the first frame the condition holds.
                if (watch.boardAt < 0 && hero->mCanMerge) watch.boardAt = now;
                if (watch.touchAt < 0 && hero->mTouches > 0) watch.touchAt = now;
            }
            for (auto& [id, watch] : mMerges) {
                auto hero = Factory().HeroOfID(id);
                if (hero && watch.touchAt < 0 && hero->mTouches > 0) watch.touchAt = now;
            }
        }
    }

    void SummonTo(int balls, int layout) {
        while (Factory().mHeroNum() < balls) {
            // Levels cycle with the number of balls present: at layout 3 the balls are of level 1,
            // 2, 3, 1 and so on. The max keeps the divisor above zero.
            const int level = 1 + Factory().mHeroNum() % std::max(1, layout);
            auto hero = Factory().OnSuccessUpSummon(level, false);
            // A refused summon ends the loop, which would otherwise never finish.
            if (!hero) break;
            mSummons[hero->mHeroID] = {engine::Time::GameTime(), -1, -1};
            Run(0.5);  // a player's taps are apart
        }
    }

    // An empty board, so that each cell counts exactly its own balls.
    void ClearBalls() {
        Kestrel::FactoryInfo& factory = Factory();
        while (!factory.mHeros.empty()) {
            // Held by its own pointer because its id is still needed after DeleteHero. The watches
            // stay in mSummons, so delays already noted still count in the medians.
            const std::shared_ptr<Kestrel::HeroInfo> hero = factory.mHeros.back();
            factory.DeleteHero(hero);
            Kestrel::EventManager::Broadcast(
                Kestrel::LGEventReloadHero(factory.RefFactoryID(), hero->mHeroID, false));
        }
        factory.mKeyHeroIDs->Save();
        Run(1.0);
    }

    // Touches per ball and second over the measured span, after the warm-up. `balls` must be above
    // zero and match what is on the board: 300 touches by 12 balls in 125 s give 300 / 1500 = 0.2.
    double MeasureRate(int balls) {
        Run(kWarmSecs);
        const double seconds = std::max(kMinMeasureSecs, kBallSecondsWanted / balls);
        const int64_t before = Touches();
        Run(seconds);
        // Touches adds up the running totals of the balls present, so the difference holds only
        // while the same balls stay. Nothing may be summoned, merged or cleared between the two
        // readings.
        return double(Touches() - before) / (seconds * balls);
    }

    // A free merge of the lowest level with three resting balls; the merged ball is watched.
    bool Merge() {
        if (Factory().CheckMergeHeroNum() <= 0) return false;
        // Stamped before the merge because OnMerge copies this time into the new ball's watch.
        mMergeAt = engine::Time::GameTime();
        Factory().OnSuccessMergeHero();
        return true;
    }

    // Works on its own copy, so sorting disturbs no caller. An even count gives the upper of the
    // two middle values: 1, 2, 3, 4 gives 3. No values give 0.
    static double Median(std::vector<double> values) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    // Balls that never reached the board are left out rather than counted as zero; the two delays
    // below treat missing touches the same way.
    double BoardDelay() const {
        std::vector<double> v;
        for (const auto& [id, w] : mSummons)
            if (w.boardAt >= 0) v.push_back(w.boardAt - w.madeAt);
        return Median(v);
    }
    double FirstTouchDelay() const {
        std::vector<double> v;
        for (const auto& [id, w] : mSummons)
            if (w.touchAt >= 0) v.push_back(w.touchAt - w.madeAt);
        return Median(v);
    }
    double MergeDelay() const {
        std::vector<double> v;
        for (const auto& [id, w] : mMerges)
            if (w.touchAt >= 0) v.push_back(w.touchAt - w.madeAt);
        return Median(v);
    }
    // Watches still held, with or without a touch; balls used up by merges are no longer among
    // them.
    size_t Summons() const { return mSummons.size(); }
    size_t MergesTimed() const {
        size_t n = 0;
        for (const auto& [id, w] : mMerges)
            n += w.touchAt >= 0;
        return n;
    }

private:
    int64_t Touches() {
        int64_t sum = 0;
        for (const auto& hero : Factory().mHeros)
            sum += hero->mTouches;
        return sum;
    }
    // Starts the merged ball's watch and drops those of the balls it consumed, so their delays
    // leave the summon medians. boardAt stays -1, as Run times only the first touch of a merged
    // ball.
    void OnMerge(const Kestrel::LGEventMergeHero& e) {
        mMerges[e.mNewHeroID] = {mMergeAt, -1, -1};
        for (int32_t id : e.mDelHeroIds)
            mSummons.erase(id);
    }

    SimGame& mGame;
    std::map<int32_t, Watch> mSummons;
    std::map<int32_t, Watch> mMerges;
    double mMergeAt = 0.0;
};

// Ascending counts ending with the full board. The strict comparison keeps the maximum from
// appearing twice: 10 gives 1, 3, 6, 9, 10, and 9 gives 1, 3, 6, 9.
std::vector<int> CountsToMeasure(int maxBalls) {
    std::vector<int> counts;
    for (int n : {1, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33})
        if (n < maxBalls) counts.push_back(n);
    counts.push_back(maxBalls);
    return counts;
}

}  // namespace

// Plays a game in a temporary data folder, measures every cell of layout and ball count, then
// writes the result as JSON. The exit code tells a failed start from a folder or file that could
// not be written.
int RunCalibration(const CommandLine& cmd, const char* argv0) {
    (void)argv0;
    if (!cmd.assets.empty())
        engine::Resources::SetRoot(cmd.assets);
    else {
        // With an error code a failed link read yields an empty path instead of an exception.
        std::error_code ec;
        engine::Resources::SetRoot(engine::Resources::DefaultRoot(
            std::filesystem::read_symlink("/proc/self/exe", ec).parent_path()));
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrel-calibrate-XXXXXX").string();
    // Replaces the X's in place, so `pattern` is the real folder name from here on.
    if (!mkdtemp(pattern.data())) return kExitSaveFailed;
    const auto wallStart = std::chrono::steady_clock::now();
    engine::SettingsDb::sSyncToDisk = false;  // a throw-away store
    BoardCalibration calibration;
    {
        // The game lives only inside this block and is gone before its data folder is removed. The
        // calibrator is declared after it and so is destroyed first.
        SimGame::Options options;
        options.dataDir = pattern;
        options.configUrl = "http://127.0.0.1:9/";
        options.startClock = 1799020800.0;
        options.noVideos = true;
        SimGame game(options);
        if (!game.WaitStartUp(kFrame, 120.0)) {
            std::fprintf(stderr, "--calibrate: the game did not start\n");
            return kExitAssetsMissing;
        }
        Calibrator calibrator(game);
        Kestrel::FactoryInfo& factory = calibrator.Factory();
        // Without a board view the spawn interval stays 0.
        if (Kestrel::BallFactory* board = Kestrel::BallGameMgr::Instance()->mCurFacView)
            calibration.spawnIntervalSecs = board->mBornInterval;
        const int maxLayout = std::min(8, factory.MaxLayoutLevel());
        // Layouts are only ever raised, so they must be measured in ascending order.
        for (int layout = 1; layout <= maxLayout; ++layout) {
            while (factory.mLayoutLevel() < layout)
                factory.OnSuccessUpLayout();
            calibrator.Run(2.0);
            // The ball limit is read again for each layout, after the upgrade.
            for (int balls : CountsToMeasure(factory.mHeroMaxNum())) {
                calibrator.ClearBalls();
                calibrator.SummonTo(balls, layout);
                const double rate = calibrator.MeasureRate(balls);
                calibration.touchRates[layout].emplace_back(balls, rate);
                std::fprintf(stderr, "layout %d, %2d balls: %.4f touches per ball-second\n", layout, balls,
                             rate);
            }
            // Merges on a full board, each followed until the merged ball scores.
            if (layout >= 2 && layout <= 4)
                for (int i = 0; i < 4 && calibrator.Merge(); ++i) {
                    calibrator.Run(30.0);
                    // Refills the board so that the next merge also starts from a full one.
                    calibrator.SummonTo(factory.mHeroMaxNum(), layout);
                }
        }
        calibration.summonToBoardSecs = calibrator.BoardDelay();
        calibration.summonToFirstTouchSecs = calibrator.FirstTouchDelay();
        calibration.mergeToFirstTouchSecs = calibrator.MergeDelay();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        calibration.measured = fmt::format(
            "kestrel-factory {} --calibrate: {:.0f} s of the board on physics in {:.0f} s wall; {} summons, "
            "{} merges timed",
            kAppVersion, engine::Time::GameTime(), wall, calibrator.Summons(), calibrator.MergesTimed());
        game.Quit();
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    // A given report path is taken as a folder; otherwise the file goes where
    // BoardCalibration::Load looks for it.
    const std::filesystem::path out =
        cmd.report.empty() ? engine::Resources::Root() / (std::string(BoardCalibration::kAssetPath) + ".json")
                           : std::filesystem::path(cmd.report) / "BoardModel.json";
    // A failure here is not tested by itself, since opening the file then fails and is reported
    // below.
    std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary);
    file << calibration.ToJson();
    // A stream that failed to open stays failed through the write, so one test covers both.
    if (!file) {
        std::fprintf(stderr, "--calibrate: %s cannot be written\n", out.c_str());
        return kExitSaveFailed;
    }
    std::printf("calibration written to %s\n", out.c_str());
    return kExitOk;
}

}  // namespace kestrel
