/*
 * Works out what the game would do with an ad configuration text: problems found, the block one
 * player would get, and a timeline of the ads that block asks for. CheckAdConfig drives it in a
 * fixed order: it reads the text (or puts a built-in or empty document in its place), checks the
 * top-level keys and each block, works out which blocks can be chosen, then hands the chosen one
 * to Timeline. Findings go through a Checker, which appends to the report it was built on.
 * Timeline builds a second Checker on a throwaway report, so it can read the same lists again
 * without repeating their findings.
 */
#include "adplatform/AdConfigCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "adplatform/AdDocument.h"
#include "adplatform/PlatformManager.h"
#include "adplatform/RemoteConfig.h"

namespace Kestrel {

namespace {

// IsStep matches these exactly, case included; LooksLikeMisspeltStep compares them in lower case.
constexpr std::array<const char*, 4> kSteps = {"rewardedAd", "customAd", "interstitialAd", "box"};
// Exempt from the "named like a step" warning in Block. "interstitial" needs this: it is only two
// letters short of "interstitialAd", so it would count as a misspelling.
constexpr std::array<const char*, 4> kGameScenes = {"home", "interstitial", "func_open", "func_close"};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of UTF-8 text can be where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Edit distance (insert, delete, replace) kept in a single row instead of a full table. It counts
// bytes, so one Chinese character in UTF-8 weighs three edits.
size_t Distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The value up and to the left, which row[j - 1] no longer holds once it has been
        // overwritten for this pass.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

bool IsStep(const std::string& word) {
    return std::any_of(kSteps.begin(), kSteps.end(), [&](const char* s) { return word == s; });
}

// Minutes are not folded into hours: 3725 s gives "62:05". The small addition keeps a sum of
// fractions that lands just under a whole second, such as 59.9999999999, from printing as 0:59.
std::string Clock(double seconds) {
    const auto total = int64_t(std::floor(seconds + 1e-9));
    return fmt::format("{}:{:02}", total / 60, total % 60);
}

// The recognised steps of a strategy, joined; descriptions dropped.
std::string StepsOf(const std::string& strategy) {
    std::string out;
    for (const std::string& raw : PlatformManager::SplitStrategy(strategy)) {
        const std::string step = Trim(raw);
        if (IsStep(step)) out += (out.empty() ? "" : ",") + step;
    }
    // Timeline compares with this exact text to leave such events out of the spacing check, so the
    // two must change together.
    return out.empty() ? "(no ad)" : out;
}

// Holds a reference to the report, so the report must outlive it.
class Checker {
public:
    Checker(AdConfigReport& report) : r(report) {}

    void Error(const std::string& text) { r.findings.push_back({true, text}); }
    void Warn(const std::string& text) { r.findings.push_back({false, text}); }

    // A piece that is neither a step nor close to one passes silently as a description; only near
    // misses are errors.
    void Strategy(const std::string& where, const Json::Value& value) {
        std::string text;
        if (!value.isString()) {
            Error(where + " is not a text; the scene runs no ads");
            return;
        }
        text = value.asString();
        bool afterBox = false, boxWarned = false;
        for (const std::string& raw : PlatformManager::SplitStrategy(text)) {
            const std::string step = Trim(raw);
            if (IsStep(step)) {
                // Tested before afterBox is updated, so a box in last place is fine:
                // "customAd,box" gives nothing, while "box,customAd,rewardedAd" warns once, at
                // customAd.
                if (afterBox && !boxWarned) {
                    Warn(where + ": a box step holds the steps after it until the player taps the box full");
                    boxWarned = true;
                }
                afterBox = afterBox || step == "box";
                continue;
            }
            if (LooksLikeMisspeltStep(step))
                Error(fmt::format("{}: \"{}\" looks like a misspelt step name; the game skips it", where,
                                  step));
        }
    }

    // Interval or Click: the pairs the game keeps.
    std::map<int32_t, std::string> Pairs(const std::string& where, const Json::Value& list) {
        std::map<int32_t, std::string> kept;
        if (!list.isArray()) {
            Error(where + " is not a list; the game uses none");
            return kept;
        }
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const Json::Value& entry = list[i];
            int32_t key = 0;
            // The size is tested before the elements are read. Elements after the second are
            // ignored.
            if (!entry.isArray() || entry.size() < 2 || !ReadConfigInt(entry[0], key) ||
                !entry[1].isString()) {
                Error(fmt::format("{} entry {} is not a pair of a number and a text; the game skips it",
                                  where, i));
                continue;
            }
            // Timeline relies on this: it steps time by an Interval key and takes a remainder by a
            // Click key, so a zero would loop forever or divide by zero.
            if (key <= 0) {
                Error(fmt::format("{} entry {} has {}, which never fires; the game skips it", where, i, key));
                continue;
            }
            Strategy(fmt::format("{} entry {}", where, i), entry[1]);
            // emplace leaves an existing entry alone, which is how the first one wins. The
            // strategy of a repeat has still been checked above.
            if (!kept.emplace(key, entry[1].asString()).second)
                Error(fmt::format("{} entry {} repeats {}; the game keeps the first", where, i, key));
        }
        return kept;
    }

    // A key that is not one of the known settings is taken as a scene name with a strategy as its
    // value. Keys starting with "!!" are skipped, as at the top level.
    void Block(const std::string& name, const Json::Value& block) {
        for (const std::string& key : block.getMemberNames()) {
            if (key.rfind("!!", 0) == 0) continue;
            const Json::Value& v = block[key];
            const std::string where = name + "." + key;
            int32_t number = 0;
            bool flag = false;
            if (key == "Interval" || key == "Click") {
                Pairs(where, v);
            } else if (key == "CustomAdInterval" || key == "TrackPlayerCount") {
                if (!ReadConfigInt(v, number))
                    Error(where + " is not a whole number; the game uses its default");
                else if (key == "TrackPlayerCount" && number == 0)
                    Warn(where + " is 0; attribution is reported only while the campaign count is 0");
            } else if (key == "OpenBanner") {
                if (!ReadConfigBool(v, flag)) Error(where + " is not true or false; banners stay closed");
            } else {
                Strategy(where, v);
                if (std::find(kGameScenes.begin(), kGameScenes.end(), key) == kGameScenes.end() &&
                    LooksLikeMisspeltStep(key))
                    Warn(where + ": a scene named like a step; no caller asks for it");
            }
        }
    }

    AdConfigReport& r;
};

}  // namespace

namespace {

// One request for ads: seconds since the start of play, a label for what caused it, and the output
// of StepsOf.
struct TimedAd {
    double at;
    std::string scene;
    std::string steps;
};

// What the block asks for over the minutes of play, in time order, and the density warnings.
void Timeline(AdConfigReport& report, const Json::Value& block, const AdConfigCheckOptions& options,
              Checker& check) {
    // Filled source by source, out of time order, and sorted once all sources are in.
    std::vector<TimedAd> events;
    const double end = std::max(0.0, options.minutes) * 60.0;
    // A missing or non-text scene gives an empty strategy, which StepsOf turns into "(no ad)", so
    // the scene still shows in the timeline.
    auto strategyOf = [&](const char* key) {
        std::string s;
        if (block.isMember(key) && block[key].isString()) s = block[key].asString();
        return s;
    };
    if (end >= 3.0) events.push_back({3.0, "home", StepsOf(strategyOf("home"))});
    AdConfigReport scratch;
    Checker quiet(scratch);
    if (block.isMember("Interval"))
        for (const auto& [period, strategy] : quiet.Pairs("Interval", block["Interval"]))
            for (double t = period; t <= end + 1e-9; t += period)
                events.push_back({t, fmt::format("{}秒间隔广告", period), StepsOf(strategy)});

    // Presses of the action buttons: click ads, and the game's own interstitial after a number of
    // presses; with the one after a stretch of play without an ad (the ad hint window), each
    // restarting both counts.
    std::vector<double> presses;
    // Evenly spaced, the first after one full gap: 20 a minute gives presses at 3, 6, 9 s and so
    // on. The tolerance keeps a press that rounding pushes just past the end.
    if (options.clicksPerMinute > 0.0)
        for (double t = 60.0 / options.clicksPerMinute; t <= end + 1e-9; t += 60.0 / options.clicksPerMinute)
            presses.push_back(t);
    std::map<int32_t, std::string> clicks;
    if (block.isMember("Click")) clicks = quiet.Pairs("Click", block["Click"]);
    const std::string interstitial = StepsOf(strategyOf("interstitial"));
    // Shared by both interstitial triggers: when the last one fired, and the presses since then.
    double restarted = 0.0;
    int sinceRestart = 0;
    // Fires every window that has run out by t. With 60 s windows, restarted at 0 and t at 130, it
    // adds events at 60 and 120 and leaves restarted at 120. A window of zero would never advance,
    // hence the early return.
    auto timeTriggersUntil = [&](double t) {
        if (options.triggerSeconds <= 0.0) return;
        while (restarted + options.triggerSeconds <= t + 1e-9) {
            restarted += options.triggerSeconds;
            sinceRestart = 0;
            events.push_back({restarted, "interstitial (ad hint window)", interstitial});
        }
    };
    for (size_t i = 0; i < presses.size(); ++i) {
        const double t = presses[i];
        // Must come before this press is counted, because a window that ended earlier sets the
        // press count back to zero.
        timeTriggersUntil(t);
        const int64_t count = int64_t(i) + 1;
        // Click ads go by the total number of presses, which no interstitial resets: with keys 10
        // and 15, press 30 fires both.
        for (const auto& [divisor, strategy] : clicks)
            if (count % divisor == 0)
                events.push_back({t, fmt::format("{}次点击广告", divisor), StepsOf(strategy)});
        // Firing here also moves the time window: with a press every 3 s and a limit of 10, it
        // fires at 30 s, so a 60 s window next ends at 90 s instead of 60.
        if (options.triggerClicks > 0 && ++sinceRestart >= options.triggerClicks) {
            events.push_back(
                {t, fmt::format("interstitial ({} presses)", options.triggerClicks), interstitial});
            restarted = t;
            sinceRestart = 0;
        }
    }
    // Covers the stretch after the last press, or the whole time when there are no presses.
    timeTriggersUntil(end);

    if (options.windowsPerMinute > 0.0) {
        const double spacing = 60.0 / options.windowsPerMinute;
        for (double t = spacing; t <= end + 1e-9; t += spacing) {
            events.push_back({t, "func_open", StepsOf(strategyOf("func_open"))});
            // A window is taken to stay open for five seconds; a close that would fall after the
            // end is dropped.
            if (t + 5.0 <= end + 1e-9)
                events.push_back({t + 5.0, "func_close", StepsOf(strategyOf("func_close"))});
        }
    }
    // Stable, so events at the same moment keep the order they were added in: home, intervals,
    // presses, windows.
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedAd& x, const TimedAd& y) { return x.at < y.at; });
    for (const TimedAd& e : events)
        report.timeline.push_back(fmt::format("{:>6}  {}  {}", Clock(e.at), e.scene, e.steps));

    // Density: videos a minute, and ads closer together than the custom-ad cool-down.
    int64_t videos = 0;
    // Counts steps, not events, so a strategy naming the video twice adds two. Over 5 minutes, 5
    // videos pass and 6 warn.
    for (const TimedAd& e : events)
        for (const std::string& step : PlatformManager::SplitStrategy(e.steps))
            if (step == "rewardedAd") ++videos;
    if (end > 0.0 && double(videos) > end / 60.0)
        check.Warn(
            fmt::format("density: {} rewarded videos asked in {} minutes of play, more than one a minute",
                        videos, options.minutes));
    int32_t coolDown = 1;
    if (block.isMember("CustomAdInterval")) ReadConfigInt(block["CustomAdInterval"], coolDown);
    const TimedAd* previous = nullptr;
    int64_t close = 0;
    std::string first;
    for (const TimedAd& e : events) {
        // Events without ads are passed over, so the gap runs from one real ad to the next. With a
        // cool-down of 30 s, ads at 60, 80 and 100 count as two close pairs; a gap of exactly 30
        // does not count.
        if (e.steps == "(no ad)") continue;
        if (previous && e.at - previous->at < double(coolDown)) {
            if (close++ == 0) first = fmt::format("{} and {} at {}", previous->scene, e.scene, Clock(e.at));
        }
        previous = &e;
    }
    if (close > 0)
        check.Warn(
            fmt::format("density: {} times ads come closer together than the custom-ad cool-down of {} s "
                        "(first: {})",
                        close, coolDown, first));
}

}  // namespace

int AdConfigReport::errors() const {
    return int(std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.error; }));
}

// A step in the wrong case, such as "RewardedAd", is not an exact match but has distance 0, so it
// is reported.
bool LooksLikeMisspeltStep(const std::string& word) {
    if (word.empty() || IsStep(word)) return false;
    const std::string lower = Lower(word);
    for (const char* step : kSteps) {
        const std::string s = Lower(step);
        // A short name gets one edit, since two would catch unrelated words: "bad" is two edits
        // from "box". "rewardAd", two letters short of "rewardedAd", is still caught.
        const size_t limit = s.size() <= 3 ? 1 : 2;
        if (Distance(lower, s) <= limit) return true;
    }
    return false;
}

AdConfigReport CheckAdConfig(const std::string& documentText, const AdConfigCheckOptions& options) {
    AdConfigReport report;
    Checker check(report);
    AdDocumentReading reading = ReadAdDocument(documentText);
    Json::Value doc;
    // Set only for a text that is too large. It makes the choice of block below fixed and turns
    // off the checks of the blocks, since they are then the built-in ones.
    bool fetchFailed = false;
    switch (reading.outcome) {
        case AdDocumentReading::Outcome::TooLarge:
            check.Error(reading.error + "; the game takes it as a failed fetch and runs no ads");
            report.usable = false;
            fetchFailed = true;
            doc = RemoteConfig::BuiltInDocument();
            break;
        case AdDocumentReading::Outcome::Unparsable:
            check.Error("unparsable: " + Trim(reading.error) +
                        "; the game keeps its built-in document and its demo block");
            report.usable = false;
            doc = RemoteConfig::BuiltInDocument();
            break;
        case AdDocumentReading::Outcome::NotObject:
            check.Error("the document is not a JSON object; the game runs with no ads");
            report.usable = false;
            // An empty object keeps the member lookups below valid, which JsonCpp does not allow
            // on an array or a plain value.
            doc = Json::Value(Json::objectValue);
            break;
        case AdDocumentReading::Outcome::Object:
            doc = std::move(reading.document);
            break;
    }
    if (reading.invalidUtf8 > 0)
        check.Warn(fmt::format("invalid UTF-8: {} bytes, the first at byte {}; the game reads each as U+FFFD",
                               reading.invalidUtf8, reading.firstInvalid));

    // Top level.
    std::set<std::string> blocks;
    for (const std::string& key : doc.getMemberNames()) {
        if (key.rfind("!!", 0) == 0) continue;
        const Json::Value& v = doc[key];
        int32_t number = 0;
        // Tested first, so an object counts as a block whatever its key, even one named like a
        // setting. Other values under unknown keys pass without a finding.
        if (v.isObject()) {
            blocks.insert(key);
            if (!fetchFailed) check.Block(key, v);
        } else if (key == "TrackVideoCount" || key == "TrackPlayerCount") {
            if (!ReadConfigInt(v, number))
                check.Error(key + " is not a whole number; the game uses its default");
        } else if (key == "Check_version" || key == "Test_version" || key == "Max_version") {
            std::string text;
            // Only there to receive the parts of the version; what matters is whether it parses.
            // Empty text gets no finding.
            int32_t a, b, c;
            if (!ReadConfigString(v, text))
                check.Error(key + " is not a text; it never matches");
            else if (!text.empty() && !RemoteConfig::GetVersion(text, a, b, c))
                check.Error(key + " \"" + text + "\" is not a version; it never matches");
        } else if (key == "ADMode" || key == "ADModeMaiLiang") {
            std::string name;
            if (!ReadConfigString(v, name)) check.Error(key + " is not a text; its players get no ads");
        }
    }
    auto textOf = [&](const char* key) {
        std::string value;
        if (doc.isMember(key)) ReadConfigString(doc[key], value);
        return value;
    };

    // Which blocks can be chosen.
    std::set<std::string> reachable;
    int32_t a, b, c;
    const std::string checkVersion = textOf("Check_version"), testVersion = textOf("Test_version");
    const bool checkUsed = RemoteConfig::GetVersion(checkVersion, a, b, c);
    // When both versions are equal the check version wins, so the test block cannot be reached
    // through it. CompareVersion runs only after both have parsed.
    const bool testUsed = RemoteConfig::GetVersion(testVersion, a, b, c) &&
                          !(checkUsed && RemoteConfig::CompareVersion(checkVersion, testVersion) == 0);
    if (!fetchFailed) {
        for (const auto& [used, name] :
             {std::pair{checkUsed, "ADMode_Check"}, std::pair{testUsed, "ADMode_Test"}}) {
            if (!used) continue;
            if (blocks.count(name))
                reachable.insert(name);
            else
                check.Warn(fmt::format(
                    "the document has a version for {}, which is no block; its players get no ads", name));
        }
        for (const char* key : {"ADMode", "ADModeMaiLiang"}) {
            const std::string name = textOf(key);
            // A key that is absent is not reported; one that is present but names no block is.
            if (!doc.isMember(key)) continue;
            if (name.empty() || !blocks.count(name))
                check.Warn(
                    fmt::format("{} names \"{}\", which is no block; its players get no ads", key, name));
            else
                reachable.insert(name);
        }
    }
    // Skipped when the text could not be used, as the blocks at hand would not come from it.
    if (report.usable)
        for (const std::string& name : blocks)
            if (!reachable.count(name))
                check.Warn("block " + name + " is never chosen" +
                           (name == "ADMode_Normal" ? " (a failed fetch uses the game's built-in one)" : ""));

    // The block of this player, and what it does.
    const RemoteConfig::BlockChoice choice =
        fetchFailed ? RemoteConfig::BlockChoice{"ADMode_Normal", "fetch failed"}
                    : RemoteConfig::ChooseBlock(doc, options.version, options.query);
    report.block = choice.name;
    report.blockReason = choice.reason;
    report.blockValue = RemoteConfig::BlockOf(doc, choice.name);
    // blockValue belongs to the same report; Timeline adds only to its timeline and findings, so
    // the block stays unchanged while it is read.
    Timeline(report, report.blockValue, options, check);
    return report;
}

}  // namespace Kestrel
