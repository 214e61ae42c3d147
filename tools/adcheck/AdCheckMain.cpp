// kestrel-adcheck: reads an ad configuration document as the game does and says what it will do.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "adplatform/AdConfigCheck.h"
#include "adplatform/AdDocument.h"
#include "adplatform/RemoteConfig.h"
#include "engine/core/Log.h"
#include "kestrel/Version.h"

// Turns the command line into options, loads one document text from a file or from the game, and
// passes both to CheckAdConfig, whose report supplies the findings, block and timeline printed
// here. The report goes to standard output, while complaints about the input go to standard error.
// Exit status is 0 for a usable document without errors, 1 for one that fails the check, and 2
// when the input can't be read or is missing; command-line mistakes return CLI11's own code.
int main(int argc, char** argv) {
    CLI::App cli{
        "Checks an ad configuration document the way the game reads it, and shows the ads it gives."};
    std::string file;
    bool builtIn = false;
    std::string queryText;
    Kestrel::AdConfigCheckOptions options;
    // Set before parsing, because CLI11 writes a bound variable only when its option is given;
    // without --version this value stays.
    options.version = kestrel::kAppVersion;
    cli.add_option("FILE", file, "The configuration document");
    cli.add_flag("--built-in", builtIn, "Check the game's built-in document instead of a file");
    cli.add_option("--version", options.version, "The player's game version (default: this build's)");
    cli.add_option("--query", queryText, "The launch query object, as JSON (e.g. '{\"mailiang\":1}')");
    // Range includes both ends: 0 and 1440 pass, while 1441 makes parse throw, so CheckAdConfig
    // never gets it.
    cli.add_option("--minutes", options.minutes, "Minutes of play for the timeline")
        ->check(CLI::Range(0.0, 1440.0));
    cli.add_option("--clicks-per-minute", options.clicksPerMinute, "Presses of the main actions per minute")
        ->check(CLI::Range(0.0, 600.0));
    cli.add_option("--windows-per-minute", options.windowsPerMinute,
                   "Windows opened per minute (func_open, and func_close 5 s later)")
        ->check(CLI::Range(0.0, 60.0));
    cli.add_option("--trigger-seconds", options.triggerSeconds,
                   "Play without an ad before the game's own interstitial offer (default 120; 0: off)")
        ->check(CLI::Range(0.0, 86400.0));
    cli.add_option("--trigger-clicks", options.triggerClicks,
                   "Presses before the game's own interstitial (default 20; 0: off)")
        ->check(CLI::Range(0, 100000));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for --help also arrives here as an exception; exit prints the matching text and
        // returns 0 for help, nonzero for a real mistake.
        return cli.exit(e);
    }
    engine::Log::SetLevel(engine::LogLevel::Off);  // the game's own log lines would repeat the findings

    std::string text;
    // Tested first, so --built-in wins when a FILE is given too; file then only serves as the
    // label printed in the report.
    if (builtIn) {
        text = Kestrel::RemoteConfig::BuiltInDocumentText();
        file = "(built-in document)";
    } else if (file.empty()) {
        std::fprintf(stderr, "kestrel-adcheck: give a FILE or --built-in\n");
        return 2;
    } else {
        std::string error;
        if (!Kestrel::ReadAdDocumentBytes(file, text, error)) {
            std::fprintf(stderr, "kestrel-adcheck: %s\n", error.c_str());
            return 2;
        }
    }
    if (!queryText.empty()) {
        Json::Value query;
        std::string error;
        if (Kestrel::RemoteConfig::ParseDocument(queryText, query, error) !=
            Kestrel::RemoteConfig::DocumentKind::Object) {
            std::fprintf(stderr, "kestrel-adcheck: --query is not a JSON object\n");
            return 2;
        }
        // Assigned only when --query was given, since the block line below tests it to mention the
        // query.
        options.query = query;
    }

    const Kestrel::AdConfigReport report = Kestrel::CheckAdConfig(text, options);
    std::cout << "document  " << file << "\n";
    const int errors = report.errors();
    // Errors are a subset of the findings: 5 findings with 2 errors print as 2 and 3.
    std::cout << "problems  " << errors << " that change what the game does, "
              << report.findings.size() - errors << " to look at\n";
    for (const auto& f : report.findings)
        std::cout << (f.error ? "error: " : "warning: ") << f.text << "\n";
    std::cout << "block     " << (report.block.empty() ? std::string("none") : report.block) << " ("
              << report.blockReason << ") for version " << options.version
              << (options.query ? " with the given query" : "") << "\n";
    std::cout << "timeline  " << options.minutes << " minutes from the end of the ad start-up";
    if (options.clicksPerMinute > 0) std::cout << ", " << options.clicksPerMinute << " clicks a minute";
    if (options.windowsPerMinute > 0) std::cout << ", " << options.windowsPerMinute << " windows a minute";
    std::cout << "\n";
    if (report.timeline.empty()) std::cout << "  no ads\n";
    for (const std::string& line : report.timeline)
        std::cout << line << "\n";
    // Warnings alone still give 0, but an unusable document gives 1 even with no error counted.
    return errors > 0 || !report.usable ? 1 : 0;
}
