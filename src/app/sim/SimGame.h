#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/sim/BoardCalibration.h"

namespace engine {
class App;
}

namespace kestrel {

// Frames per second of a fast run: the model board needs no physics steps, and the managers' timers
// and the player's half-second taps keep their story at this step.
inline constexpr int kFastFps = 10;

// One game started in this process for a simulation or a calibration: the real managers, windows,
// ad layer and simulated ad SDK on a data folder of its own; the board on physics (exact) or the
// model board (fast, when a calibration is given); the built-in player when a profile is given.
// The clock the game reads (GameClock) is the simulation's: it starts at the given moment, moves
// with the frames played and jumps over the absences the driver makes.
class SimGame {
public:
    struct Options {
        std::filesystem::path dataDir;
        std::optional<PlayerProfile> player;
        std::optional<BoardCalibration> model;  // the fast board; none: the board on physics
        std::string configUrl;                  // the ad configuration server's root
        engine::SdkSimOptions adSim;
        unsigned seed = 1;
        double startClock = 0.0;  // seconds since the epoch at the first frame
        bool noVideos = false;
    };

    explicit SimGame(const Options& options);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // Steps frames of `dt` until start-up is done (at most `limitSecs`); false if it never ends.
    bool WaitStartUp(float dt, double limitSecs);
    void Step(float dt);
    // The player leaves the game for `seconds` (it goes to the background, as a phone app does) and
    // comes back.
    void Absence(double seconds);
    // The quit path (it saves), then the store's last save; false when that save failed.
    bool Quit();

    engine::App& App();
    double ClockSinceStart() const;

private:
    struct Services;
    std::unique_ptr<Services> mServices;
    double mStart;
};

}  // namespace kestrel
