#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/sim/PlayerProfile.h"
#include "engine/bridge/sim/SdkSimOptions.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace kestrel {

struct CommandLine {
    bool headless = false;
    double seconds = 0.0;  // not given: until the player quits (window) or 60 s (headless)
    int fps = 60;
    bool fpsGiven = false;  // --fps on the command line: in a window, every frame steps 1/fps
    int windowWidth = 720;
    int windowHeight = 1280;
    engine::GlApi glApi = engine::GlApi::Core;  // --gl, else KESTREL_GL: core or es3 (the phone's)
    std::string screenshot;                     // PNG of the window written after --seconds, then quit
    std::string dataDir;
    std::string assets;
    bool acceptPrivacy = false;
    bool autoplay = false;
    bool debug = false;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    bool printStore = false;
    std::string script;                // a play script to run once start-up is done
    bool noVideos = false;             // no rewarded video is ever ready
    bool tips = false;                 // offer the tips module the game keeps switched off
    std::vector<std::string> modules;  // modules the game keeps off, switched on by name (ModuleNames())
    std::string configUrl;             // the ad configuration server's root, in place of the build setting
    std::string launchOptions;         // launch parameters (a JSON object text) as a phone would pass them
    engine::SdkSimOptions adSim;       // how the desktop stand-in of the ad SDK behaves
    std::string language;              // "Chinese" or "English": start in it, stored as a player's pick
    std::optional<double> clock;       // --clock: Unix seconds at which a fast run's clock starts
    std::optional<PlayerProfile> profile;  // --profile: the built-in player's habits
    // --simulate PROFILE --days N --report DIR: days of a profile's play, then a report.
    std::optional<PlayerProfile> simulate;
    std::string simulateFile;
    int days = 1;
    std::string report;
    std::string against;         // a second asset folder to run the same profile on
    std::string speed = "fast";  // "fast" (the model board) or "exact" (the board on physics)
    std::string adDocument;      // a local ad configuration document, served as the server would
    bool calibrate = false;      // measure the board and rewrite the model board's calibration
    std::string runJson;         // (internal) write one run's record here instead of a report
};

// The names `--modules` takes, in the order the launcher loads their tables ("all" stands for every one).
const std::vector<std::string>& ModuleNames();

// Parses the arguments; on error or --help prints to the console and returns the exit code.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace kestrel
