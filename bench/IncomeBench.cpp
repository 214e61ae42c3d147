// What a full board really earns against the income per second the main window shows: for each
// layout level, minutes 2 to 10 of a full board for two mixes (every ball at the highest level the
// layout allows, and every ball at level 1), reported as the mix farther from 1; and the first
// minute of a full level-8 board loaded from a save, whose balls all come back through the gate.
// Each run is a child process of its own (see BenchBoard). The children also print, on standard
// error, the longest wait of a ball off the board and how many balls were cleared as stuck.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Bench.h"
#include "BenchBoard.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/HeroInfo.h"
#include "engine/core/Time.h"
#include "world/BallFactory.h"
#include "world/BallHero.h"

namespace {

using bench::BenchBoard;

constexpr const char* kLevelVariable = "KESTREL_INCOME_BALL_LEVEL";
constexpr const char* kStageVariable = "KESTREL_INCOME_STAGE";
constexpr const char* kDirVariable = "KESTREL_INCOME_DIR";

// The longest time any ball of the data spent off the board (cleared, not yet queued again), and
// the trips: how many balls entered the born line.
class WaitWatch {
public:
    void Sample(BenchBoard& board) {
        const double now = engine::Time::GameTime();
        for (const auto& hero : board.Factory()->mHeros) {
            const int32_t id = hero->mHeroID;
            Kestrel::BallHero* ball = board.Board()->GetHeroViewWithID(id);
            if (!ball) {
                mOffSince.try_emplace(id, now);
                continue;
            }
            if (auto it = mOffSince.find(id); it != mOffSince.end()) {
                mLongest = std::max(mLongest, now - it->second);
                mOffSince.erase(it);
                ++mEntries;
            }
        }
    }
    double Longest() const { return mLongest; }
    int Entries() const { return mEntries; }

private:
    std::map<int32_t, double> mOffSince;
    double mLongest = 0.0;
    int mEntries = 0;
};

double Env(const char* name, double fallback) {
    const char* value = std::getenv(name);
    return value ? std::atof(value) : fallback;
}

// Earned over `seconds` against the shown income × time, watching the waits off the board.
double TruthOver(BenchBoard& board, double seconds, WaitWatch& waits) {
    const double income = board.Factory()->IncomeBasePerSec();
    const double cash = board.Cash();
    for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) {
        board.Run(1.0 / 60.0);
        waits.Sample(board);
    }
    return (board.Cash() - cash) / (income * seconds);
}

double FullBoardTruth(int layoutLevel) {
    const int level = int(Env(kLevelVariable, layoutLevel));
    BenchBoard board;
    board.Fill(layoutLevel, 3 * layoutLevel + 9, [level](int) { return level; });
    WaitWatch waits;
    TruthOver(board, 60.0, waits);  // the first minute fills the board
    WaitWatch steady;
    const double price = board.Factory()->mHeros.front()->UnitPrice();
    const double cash = board.Cash();
    const double truth = TruthOver(board, 480.0, steady);
    const double credits = (board.Cash() - cash) / price;
    const double balls = double(board.Factory()->mHeros.size());
    std::fprintf(
        stderr,
        "layout %d, balls of level %d: truth %.3f, longest wait off the board %.1f s, %.1f s a trip, "
        "%.2f credits a trip\n",
        layoutLevel, level, truth, steady.Longest(), 480.0 * balls / std::max(1, steady.Entries()),
        credits / std::max(1, steady.Entries()));
    return truth;
}

// The farther from 1 of the two mixes (at layout level 1 they are the same).
double IncomeTruth(int layoutLevel) {
    const std::string figure = "income_truth_L" + std::to_string(layoutLevel);
    if (bench::IsChild()) return FullBoardTruth(layoutLevel);
    const double highest =
        bench::InChild(figure, std::string(kLevelVariable) + "=" + std::to_string(layoutLevel));
    if (layoutLevel == 1) return highest;
    const double lowest = bench::InChild(figure, std::string(kLevelVariable) + "=1");
    return std::abs(highest - 1.0) >= std::abs(lowest - 1.0) ? highest : lowest;
}

double FirstMinuteFromSave() {
    const std::string figure = "income_truth_first_minute_L8";
    if (!bench::IsChild()) {
        const auto dir =
            std::filesystem::temp_directory_path() / ("kestrel-income-save-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        const std::string where = std::string(kDirVariable) + "='" + dir.string() + "' ";
        bench::InChild(figure, where + kStageVariable + "=save");
        const double truth = bench::InChild(figure, where + kStageVariable + "=load");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        return truth;
    }
    const char* dir = std::getenv(kDirVariable);
    const char* stage = std::getenv(kStageVariable);
    if (!dir || !stage) return -1.0;
    BenchBoard board{std::filesystem::path(dir)};
    if (std::string(stage) == "save") {
        board.Fill(8, 33, [](int) { return 8; });
        board.Run(5.0);
        return 0.0;  // the store is closed (flushed) as the board goes
    }
    WaitWatch waits;
    const double truth = TruthOver(board, 60.0, waits);
    std::fprintf(stderr, "first minute from a save: %zu balls, truth %.3f\n", board.Factory()->mHeros.size(),
                 truth);
    return truth;
}

}  // namespace

#define KESTREL_INCOME_FIGURE(level)                                                                  \
    BENCH_FIGURE("income_truth_L" #level,                                                             \
                 "layout level " #level                                                               \
                 ": what a full board earns over minutes 2-10 against the shown "                     \
                 "income x time, the farther from 1 of two mixes (all balls at the layout's highest " \
                 "level, all at level 1); within 0.95-1.05") {                                        \
        return IncomeTruth(level);                                                                    \
    }

KESTREL_INCOME_FIGURE(1)
KESTREL_INCOME_FIGURE(2)
KESTREL_INCOME_FIGURE(3)
KESTREL_INCOME_FIGURE(4)
KESTREL_INCOME_FIGURE(5)
KESTREL_INCOME_FIGURE(6)
KESTREL_INCOME_FIGURE(7)
KESTREL_INCOME_FIGURE(8)

BENCH_FIGURE("income_truth_first_minute_L8",
             "the first minute of a full level-8 board (33 balls of level 8) loaded from a save, every ball "
             "re-made through the gate, against the shown income x 60 s; at least 0.65") {
    return FirstMinuteFromSave();
}
