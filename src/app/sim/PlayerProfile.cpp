/*
 * Reads a player profile from JSON and refuses it with a message naming the field at fault. Each
 * key of the text is looked up in a table of readers, and the reader checks the value and stores
 * it in a local profile that starts from the defaults. Once all keys are read, the checks that
 * need the whole profile follow: the name must be present and the sessions must fit in a day. Only
 * then is the caller's profile replaced.
 */
#include "app/sim/PlayerProfile.h"

#include <json/json.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace kestrel {

const char* ChoiceRuleName(ChoiceRule rule) {
    switch (rule) {
        case ChoiceRule::Payback:
            return "payback";
        case ChoiceRule::Cheapest:
            return "cheapest";
        case ChoiceRule::MergeFirst:
            return "merge-first";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // about a rule left out.
    return "payback";
}

namespace {

using FieldReader = std::function<std::string(const Json::Value&, PlayerProfile&)>;

// Both bounds are allowed values, and `out` is untouched on failure. With bounds 0.5 and 1440, a
// session_minutes of 0.4 ends as "session_minutes: must be a number of minutes from 0.5 to 1440".
std::string Number(const Json::Value& v, double low, double high, double& out, const char* what) {
    // NaN compares false with both bounds and would pass them, hence the finite test.
    if (!v.isNumeric() || !std::isfinite(v.asDouble()) || v.asDouble() < low || v.asDouble() > high)
        return std::string("must be ") + what;
    out = v.asDouble();
    return {};
}

std::string Flag(const Json::Value& v, bool& out) {
    // Strictly a JSON boolean: 0, 1 and "true" are refused.
    if (!v.isBool()) return "must be true or false";
    out = v.asBool();
    return {};
}

// The one list of accepted keys, built on the first call and shared after that. A new profile
// field needs an entry here, or files that use it are refused as having an unknown field.
const std::map<std::string, FieldReader>& Fields() {
    static const std::map<std::string, FieldReader> fields = {
        {"name",
         [](const Json::Value& v, PlayerProfile& p) -> std::string {
             if (!v.isString() || v.asString().empty()) return "must be a non-empty text";
             p.name = v.asString();
             return {};
         }},
        {"sessions_per_day",
         [](const Json::Value& v, PlayerProfile& p) -> std::string {
             // The type is tested first because converting a text or an object would throw. A
             // value such as 4.0 counts as whole, 4.5 does not.
             if (!v.isIntegral() || v.asInt64() < 1 || v.asInt64() > 48)
                 return "must be a whole number from 1 to 48";
             p.sessionsPerDay = int(v.asInt64());
             return {};
         }},
        {"session_minutes",
         [](const Json::Value& v, PlayerProfile& p) {
             return Number(v, 0.5, 1440.0, p.sessionMinutes, "a number of minutes from 0.5 to 1440");
         }},
        {"pause_minutes",
         [](const Json::Value& v, PlayerProfile& p) {
             return Number(v, 0.0, 1440.0, p.pauseMinutes, "a number of minutes from 0 to 1440");
         }},
        {"first_session_hour",
         [](const Json::Value& v, PlayerProfile& p) {
             return Number(v, 0.0, 23.99, p.firstSessionHour, "an hour of the day from 0 to 23.99");
         }},
        {"video_gap_minutes",
         [](const Json::Value& v, PlayerProfile& p) -> std::string {
             // Null and absent differ: null means no videos at all, while a missing key keeps the
             // default gap.
             if (v.isNull()) {
                 p.videoGapMinutes.reset();
                 return {};
             }
             double gap = 0.0;
             if (!v.isNumeric() || !std::isfinite(v.asDouble()) || v.asDouble() <= 0.0)
                 return "must be a number of minutes above 0, or null for a player who never watches a video";
             gap = v.asDouble();
             p.videoGapMinutes = gap;
             return {};
         }},
        {"taps_flying_bonus",
         [](const Json::Value& v, PlayerProfile& p) { return Flag(v, p.tapsFlyingBonus); }},
        {"notice_videos",
         [](const Json::Value& v, PlayerProfile& p) { return Flag(v, p.takesNoticeVideos); }},
        {"choice",
         [](const Json::Value& v, PlayerProfile& p) -> std::string {
             // A value that is not text is refused with the same message as an unknown rule.
             const std::string rule = v.isString() ? v.asString() : "";
             if (rule == "payback")
                 p.choice = ChoiceRule::Payback;
             else if (rule == "cheapest")
                 p.choice = ChoiceRule::Cheapest;
             else if (rule == "merge-first")
                 p.choice = ChoiceRule::MergeFirst;
             else
                 return "must be \"payback\", \"cheapest\" or \"merge-first\"";
             return {};
         }},
        {"seed",
         [](const Json::Value& v, PlayerProfile& p) -> std::string {
             // The upper bound is the largest 32-bit unsigned value, so the cast below loses
             // nothing.
             if (!v.isIntegral() || v.asInt64() < 0 || v.asInt64() > 0xFFFFFFFFll)
                 return "must be a whole number from 0 to 4294967295";
             p.seed = unsigned(v.asInt64());
             return {};
         }},
    };
    return fields;
}

}  // namespace

bool ParsePlayerProfile(const std::string& text, PlayerProfile& out, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Refuses text after the closing brace.
    builder["failIfExtra"] = true;
    // A field given twice is an error instead of one value silently replacing the other.
    builder["rejectDupKeys"] = true;
    Json::Value root;
    std::string parseError;
    std::istringstream in(text);
    if (!Json::parseFromStream(builder, in, &root, &parseError)) {
        error = "not a JSON document: " + parseError;
        return false;
    }
    // Member names can be listed only for an object; an array or a number would throw below.
    if (!root.isObject()) {
        error = "must be a JSON object of fields";
        return false;
    }
    // Fields absent from the text keep the defaults set here.
    PlayerProfile profile;
    for (const std::string& key : root.getMemberNames()) {
        auto field = Fields().find(key);
        if (field == Fields().end()) {
            error = key + ": unknown field";
            return false;
        }
        if (std::string why = field->second(root[key], profile); !why.empty()) {
            error = key + ": " + why;
            return false;
        }
    }
    // The name has no default, so it is the one required field. The loop above visits only keys
    // that are present and cannot notice its absence.
    if (!root.isMember("name")) {
        error = "name: missing";
        return false;
    }
    // Checked after the loop because it combines four fields, some perhaps defaults. There is one
    // pause fewer than sessions: starting at hour 8, six sessions of 8 minutes with 180-minute
    // pauses take 480 + 48 + 900 = 1428 minutes and fit in 1440, while seven take 1616 and are
    // refused.
    const double dayMinutes = profile.firstSessionHour * 60.0 +
                              profile.sessionsPerDay * profile.sessionMinutes +
                              (profile.sessionsPerDay - 1) * profile.pauseMinutes;
    if (dayMinutes > 24.0 * 60.0) {
        error =
            "sessions_per_day: the sessions and their pauses, from first_session_hour on, do not fit in a "
            "day";
        return false;
    }
    out = profile;
    return true;
}

// The error does not contain the path, so a caller that wants it shown has to add it.
bool ReadPlayerProfile(const std::string& path, PlayerProfile& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParsePlayerProfile(text.str(), out, error);
}

}  // namespace kestrel
