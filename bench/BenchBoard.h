#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/App.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenDriver.h"

namespace Kestrel {
class BallFactory;
class FactoryInfo;
}  // namespace Kestrel

namespace bench {

// A started game with physics and tweens, as the game binary makes it, showing factory 1. Its data
// folder is `dataDir` (kept), or a fresh temporary one (removed at the end).
class BenchBoard {
public:
    explicit BenchBoard(const std::filesystem::path& dataDir = {});
    ~BenchBoard();
    BenchBoard(const BenchBoard&) = delete;
    BenchBoard& operator=(const BenchBoard&) = delete;

    // Enlarges the board to `layoutLevel` and summons up to `balls` balls, a little apart as a
    // player does, of the levels `levelOf(i)` gives. Beyond the board's own room the balls are
    // added to the data directly (not saved) and the spawn step quickened so they are all in play
    // at once (the benchmarks' capacity override).
    void Fill(int layoutLevel, int balls, const std::function<int(int)>& levelOf);
    // Steps `seconds` of frames; returns the fixed physics steps they made.
    int Run(double seconds);
    Kestrel::BallFactory* Board();
    Kestrel::FactoryInfo* Factory();
    double Cash();

    engine::App app;
    engine::PhysicsWorld physics{app};
    engine::TweenDriver tweens{app};

private:
    std::filesystem::path mDir;
    bool mOwnDir = false;
};

// Each world figure runs in a fresh child process of this executable, so it starts its own game on
// its own data folder and leaves nothing behind for the other figures (they share one scene and
// its singletons). `environment` is put in front of the child's command ("NAME=value ...").
double InChild(const std::string& figure, const std::string& environment = {});
bool IsChild();

}  // namespace bench
