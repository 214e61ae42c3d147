#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>

#include "app/ExitCodes.h"
#include "engine/core/GameClock.h"
#include "engine/platform/Window.h"
#include "kestrel/Version.h"

namespace kestrel {
namespace {

// A count of seconds: a finite number above 0 (NaN, infinities and 0 mean nothing here).
const CLI::Validator kPositiveSeconds(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0)
            return "must be a number of seconds above 0, not \"" + text + "\"";
        return {};
    },
    "SECONDS>0");

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App cli{"Kestrel Factory: summon balls, merge them, grow the board, earn."};
    cli.set_version_flag("--version", std::string(kAppVersion));
    std::string level = "info";
    // A value given twice counts as the last one, so a wrapper can put defaults before the player's.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.add_flag("--headless", out.headless, "No window: simulated frames, then a summary");
    cli.add_option("--seconds", out.seconds, "Seconds of game time to run, then quit")
        ->check(kPositiveSeconds);
    auto* fps =
        cli.add_option("--fps", out.fps,
                       "Frames per second: headless the simulated rate; in a window a fixed step per frame")
            ->check(CLI::Range(1, 1000));
    std::string windowSize;
    cli.add_option("--window", windowSize, "Window size in pixels, WxH (default 720x1280)");
    cli.add_option("--screenshot", out.screenshot, "Write the window as PNG after --seconds, then quit");
    cli.add_option("--data-dir", out.dataDir,
                   "Folder of the stored settings (default: the user's data folder)");
    cli.add_option("--assets", out.assets, "Asset folder (default: the build's assets)");
    cli.add_flag("--accept-privacy", out.acceptPrivacy, "Agree to the privacy prompt as a player would");
    cli.add_flag("--autoplay", out.autoplay,
                 "A built-in player taps the main actions when they are affordable");
    cli.add_flag("--debug", out.debug, "Debug commands, keys and reports");
    cli.add_option("--log-level", level, "trace, debug, info, warn, error or off");
    cli.add_option("--config-url", out.configUrl,
                   "Root of the ad configuration server (https; http only for loopback addresses)");
    cli.add_option("--launch-options", out.launchOptions,
                   "Launch parameters as a JSON object text, as a phone would pass them");
    std::string adSim;
    cli.add_option(
        "--ad-sim", adSim,
        "The desktop ad SDK simulator, e.g. fill=0.5,load_ms=800,video_s=15,close_early=0.2,init=never");
    cli.add_option("--language", out.language,
                   "Start in this language, kept as a player's pick: Chinese or English")
        ->check(CLI::IsMember({"Chinese", "English"}, CLI::ignore_case));
    cli.add_flag("--print-store", out.printStore, "Print every stored setting of --data-dir and exit");
    cli.add_option("--script", out.script, "Play a script of timed taps, prints and screenshots");
    cli.add_flag("--no-videos", out.noVideos, "Rewarded videos are never available");
    cli.add_flag("--tips", out.tips,
                 "Switch on the tips the game keeps off: timed gift, guide and news offers");
    std::string clock;
    cli.add_option("--clock", clock,
                   "UTC-TIME (ISO 8601, e.g. 2027-01-01T00:00:00Z): where the clock of a run that is not "
                   "real time starts (default: so that the run ends at about the real time)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? 0 : kExitUsage;
    }
    out.fpsGiven = fps->count() > 0;
    if (!windowSize.empty() && !engine::ParseWindowSize(windowSize, out.windowWidth, out.windowHeight)) {
        std::fprintf(stderr, "--window: expected WIDTHxHEIGHT between 64 and 8192, got \"%s\"\n",
                     windowSize.c_str());
        return kExitUsage;
    }
    if (!engine::Log::ParseLevel(level, out.logLevel)) {
        std::fprintf(stderr, "--log-level: unknown level \"%s\"\n", level.c_str());
        return kExitUsage;
    }
    if (!clock.empty()) {
        out.clock = engine::GameClock::ParseIsoTime(clock);
        if (!out.clock) {
            std::fprintf(stderr,
                         "--clock: expected an ISO 8601 time such as 2027-01-01T00:00:00Z, got \"%s\"\n",
                         clock.c_str());
            return kExitUsage;
        }
    }
    std::vector<std::string> adSimErrors;
    out.adSim = engine::SdkSimOptions::Parse(adSim, adSimErrors);
    if (!adSimErrors.empty()) {
        std::fprintf(stderr, "--ad-sim: %s\n", adSimErrors.front().c_str());
        return kExitUsage;
    }
    return std::nullopt;
}

}  // namespace kestrel
