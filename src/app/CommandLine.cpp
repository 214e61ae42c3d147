/*
 * Turns the process arguments into a CommandLine and decides whether the program goes on. Options
 * are bound to fields of the result, or to local strings where the text needs a second step, such
 * as a window size, a clock time or a profile file. CLI11 applies the validators during the parse;
 * the code after it converts those strings and checks rules that span several options, stopping at
 * the first mistake. An empty return value means carry on; otherwise it is the exit code to end
 * with, and the result may be only partly filled.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/ExitCodes.h"
#include "engine/core/GameClock.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Window.h"
#include "kestrel/Version.h"

namespace kestrel {
namespace {

// A count of seconds: a finite number above 0 (NaN, infinities and 0 mean nothing here), at most
// ten years of game time, so a run always ends.
constexpr double kMaxRunSeconds = 10 * 365.25 * 86400;
// CLI11 takes an empty string from a validator as acceptance and any other text as the error. The
// upper limit is 10 × 365.25 × 86400 = 315576000 seconds, so the figure in the message has to
// change with the constant.
const CLI::Validator kPositiveSeconds(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it cannot use, so end must have moved and must stand
        // on the terminator: "12" passes, "12s" and an empty text do not. The isfinite test is
        // needed because strtod also accepts "nan" and "inf".
        if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0)
            return "must be a number of seconds above 0, not \"" + text + "\"";
        if (value > kMaxRunSeconds)
            return "must be at most ten years of game time (315576000 seconds), not \"" + text + "\"";
        return {};
    },
    "SECONDS>0");

// The ad configuration server's root: https, or plain http to a loopback address (tests).
const CLI::Validator kConfigUrl(
    [](std::string& text) -> std::string {
        std::string why;
        if (!engine::HttpClient::IsAllowedUrl(text, &why)) return "\"" + text + "\" is refused: " + why;
        // CLI11 hands a validator the stored text itself, so the added slash ends up in configUrl.
        if (text.back() != '/') text += '/';  // a root: the file paths are appended to it
        return {};
    },
    "URL");
// "upgrade,tip" into the switched-on names, each once and in the order of ModuleNames(); false, with
// the reason on the console, for a name the game does not have.
bool ParseModules(const std::string& text, std::vector<std::string>& out) {
    std::vector<std::string> named;
    size_t from = 0;
    // Walks the names between commas. For "upgrade, tip" the first comma is at 7; the missing
    // second one is clamped to the length 12, so from becomes 13 and the loop ends. Because from
    // may equal the length, a trailing comma yields one more, empty name, which is refused as
    // unknown. An empty text is skipped whole and switches nothing on.
    while (from <= text.size() && !text.empty()) {
        const size_t comma = std::min(text.find(',', from), text.size());
        std::string name = text.substr(from, comma - from);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        const auto& known = ModuleNames();
        if (name == "all") {
            // Repeats, as from "all,tip", do no harm here, since the final pass tests each known
            // name once.
            named.insert(named.end(), known.begin(), known.end());
        } else if (std::find(known.begin(), known.end(), name) != known.end()) {
            named.push_back(name);
        } else {
            std::fprintf(
                stderr,
                "--modules: unknown module \"%s\" (upgrade, mission, achievement, spin, shop, tip or all)\n",
                name.c_str());
            // Nothing has been added to out yet, so a bad name anywhere in the text leaves it as
            // it was.
            return false;
        }
        from = comma + 1;
    }
    // Going through the known names rather than the given ones sorts and drops repeats in one
    // pass: "spin,upgrade,spin" gives upgrade, spin.
    for (const auto& name : ModuleNames())
        if (std::find(named.begin(), named.end(), name) != named.end()) out.push_back(name);
    return true;
}

}  // namespace

const std::vector<std::string>& ModuleNames() {
    // Built once, on first use, and shared by reference. ParseModules writes its result in this
    // order, so moving a name here reorders what it hands on.
    static const std::vector<std::string> names{"upgrade", "tip", "mission", "achievement", "shop", "spin"};
    return names;
}

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App cli{"Kestrel Factory: summon balls, merge them, grow the board, earn."};
    cli.set_version_flag("--version", std::string(kAppVersion));
    std::string level = "info";
    // A value given twice counts as the last one, so a wrapper can put defaults before the player's.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.add_flag("--headless", out.headless, "No window: simulated frames, then a summary");
    // The check sees only text that was given, and it refuses 0, so a value still at 0 after the
    // parse means that no length was asked for.
    cli.add_option("--seconds", out.seconds, "Seconds of game time to run (at most ten years), then quit")
        ->check(kPositiveSeconds);
    // The pointer is kept so that count() can later tell an explicit --fps 60 from the default 60.
    auto* fps =
        cli.add_option("--fps", out.fps,
                       "Frames per second: headless the simulated rate; in a window a fixed step per frame")
            ->check(CLI::Range(1, 1000));
    // CLI11 holds a reference to this local and writes to it during the parse, so it and the
    // similar strings below must live until then.
    std::string windowSize;
    cli.add_option("--window", windowSize, "Window size in pixels, WxH (default 720x1280)");
    std::string glApi;
    cli.add_option("--gl", glApi,
                   "OpenGL flavour of the window: core (3.3, the default) or es3 (ES 3.0, as on a phone); "
                   "also KESTREL_GL");
    cli.add_option("--screenshot", out.screenshot, "Write the window as PNG after --seconds, then quit");
    auto* dataDir = cli.add_option("--data-dir", out.dataDir,
                                   "Folder of the stored settings (default: the user's data folder)");
    cli.add_option("--assets", out.assets, "Asset folder (default: the build's assets)");
    cli.add_flag("--accept-privacy", out.acceptPrivacy, "Agree to the privacy prompt as a player would");
    cli.add_flag(
        "--autoplay", out.autoplay,
        "A built-in patient player: merges when it can, buys what pays itself back soonest or saves up "
        "for better, one video every three minutes at most, unlocks the next factory when that pays");
    cli.add_flag("--debug", out.debug, "Debug commands, keys and reports");
    auto* logLevel = cli.add_option(
        "--log-level", level, "trace, debug, info, warn, error or off (default info; warn with --simulate)");
    cli.add_option("--config-url", out.configUrl,
                   "Root of the ad configuration server (https; http only for loopback addresses)")
        ->check(kConfigUrl);
    cli.add_option("--launch-options", out.launchOptions,
                   "Launch parameters as a JSON object text, as a phone would pass them");
    std::string adSim;
    cli.add_option(
        "--ad-sim", adSim,
        "The desktop ad SDK simulator, e.g. fill=0.5,load_ms=800,video_s=15,close_early=0.2,init=never");
    // The ignore_case filter also rewrites the text to the listed spelling, so "english" is stored
    // as "English".
    cli.add_option("--language", out.language,
                   "Start in this language, kept as a player's pick: Chinese or English")
        ->check(CLI::IsMember({"Chinese", "English"}, CLI::ignore_case));
    cli.add_flag("--print-store", out.printStore, "Print every stored setting of --data-dir and exit");
    cli.add_option("--script", out.script, "Play a script of timed taps, prints and screenshots");
    cli.add_flag("--no-videos", out.noVideos,
                 "No rewarded video is ever ready, and nothing offers one (buttons, ball list, flying bonus, "
                 "offline income)");
    cli.add_flag("--tips", out.tips,
                 "Switch on the tips the game keeps off: timed gift, guide and news offers (--modules tip)");
    std::string modules;
    cli.add_option("--modules", modules,
                   "Switch on modules the game keeps off, comma-separated: upgrade, mission, achievement, "
                   "spin, shop, tip, or all");
    std::string clock;
    cli.add_option("--clock", clock,
                   "UTC-TIME (ISO 8601, e.g. 2027-01-01T00:00:00Z): where the clock of a run that is not "
                   "real time starts (default: so that the run ends at about the real time)");
    std::string profileFile;
    cli.add_option("--profile", profileFile,
                   "With --autoplay: the player's habits from a profile file (assets/Profiles/*.json)");
    cli.add_option("--simulate", out.simulateFile,
                   "Play --days of a profile through the game's code at simulation speed, then --report");
    cli.add_option("--days", out.days, "Days of play to simulate (default 1)")->check(CLI::Range(1, 3650));
    cli.add_option("--report", out.report, "Folder for the simulation's report.json and report.html");
    cli.add_option("--against", out.against,
                   "Also simulate on this asset folder (a designer's copy) and compare both runs");
    cli.add_option("--speed", out.speed, "Simulation speed: fast (a model board, default) or exact (physics)")
        ->check(CLI::IsMember({"fast", "exact"}));
    cli.add_option("--ad-document", out.adDocument,
                   "A local ad configuration document, read as the game reads a served one");
    cli.add_flag("--calibrate", out.calibrate,
                 "Measure the board's earning on physics and rewrite the model board's calibration");
    // The empty group name keeps the option out of the help text.
    cli.add_option("--sim-run-json", out.runJson, "Internal: write one simulated run's record to this file")
        ->group("");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Requests for help and the version arrive here as ParseErrors too. For them exit() prints
        // the text and gives 0, which is returned as a value and so still ends the program;
        // CLI11's own error codes all become kExitUsage.
        const int code = cli.exit(e);
        return code == 0 ? 0 : kExitUsage;
    }
    out.fpsGiven = fps->count() > 0;
    // An empty name must not quietly mean the player's real folder.
    if (dataDir->count() > 0 && out.dataDir.empty()) {
        std::fprintf(stderr, "--data-dir: expected a folder, got an empty name\n");
        return kExitUsage;
    }
    if (!windowSize.empty() && !engine::ParseWindowSize(windowSize, out.windowWidth, out.windowHeight)) {
        std::fprintf(stderr, "--window: expected WIDTHxHEIGHT between 64 and 8192, got \"%s\"\n",
                     windowSize.c_str());
        return kExitUsage;
    }
    // The environment counts only when --gl is absent or empty, so --gl core wins over
    // KESTREL_GL=es3. Its value then goes through the same check, and a bad one ends the start
    // just as a bad option would.
    if (glApi.empty())
        if (const char* env = std::getenv("KESTREL_GL"); env && *env) glApi = env;
    if (!glApi.empty() && !engine::ParseGlApi(glApi, out.glApi)) {
        std::fprintf(stderr, "--gl (or KESTREL_GL): expected core or es3, got \"%s\"\n", glApi.c_str());
        return kExitUsage;
    }
    // A simulation's story is its report: the game's own log of a month of play would bury its
    // warnings among tens of thousands of lines.
    if (!out.simulateFile.empty() && logLevel->count() == 0) level = "warn";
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
    auto readProfile = [](const std::string& option, const std::string& file,
                          std::optional<PlayerProfile>& into) -> bool {
        // Read into a local first, so the optional is set only after a successful read. This
        // matters for --simulate, as GameMain starts a simulation whenever cmd.simulate holds a
        // value.
        PlayerProfile profile;
        std::string error;
        if (!ReadPlayerProfile(file, profile, error)) {
            std::fprintf(stderr, "%s %s: %s\n", option.c_str(), file.c_str(), error.c_str());
            return false;
        }
        into = profile;
        return true;
    };
    if (!profileFile.empty() && !readProfile("--profile", profileFile, out.profile)) return kExitUsage;
    if (!out.simulateFile.empty()) {
        if (!readProfile("--simulate", out.simulateFile, out.simulate)) return kExitUsage;
        // One output is enough: the report folder or the file for a single run's record.
        if (out.report.empty() && out.runJson.empty()) {
            std::fprintf(stderr, "--simulate: needs --report DIR, the folder the report is written to\n");
            return kExitUsage;
        }
    } else if (!out.report.empty() || !out.against.empty()) {
        std::fprintf(stderr, "--report and --against: only with --simulate PROFILE\n");
        return kExitUsage;
    }
    std::vector<std::string> adSimErrors;
    out.adSim = engine::SdkSimOptions::Parse(adSim, adSimErrors);
    if (!adSimErrors.empty()) {
        std::fprintf(stderr, "--ad-sim: %s\n", adSimErrors.front().c_str());
        return kExitUsage;
    }
    if (!ParseModules(modules, out.modules)) return kExitUsage;
    if (out.tips && std::find(out.modules.begin(), out.modules.end(), "tip") == out.modules.end())
        out.modules.push_back("tip");
    // From here the flag and the list agree: --tips has put tip into the list, and --modules tip
    // or all sets the flag, so later code can look at either.
    out.tips = std::find(out.modules.begin(), out.modules.end(), "tip") != out.modules.end();
    return std::nullopt;
}

}  // namespace kestrel
