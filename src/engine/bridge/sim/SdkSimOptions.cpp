/*
 * Turns a line of comma-separated key=value items into simulator options and back. Parse starts
 * from the defaults and walks the line from left to right, so a later item overrides an earlier
 * one with the same key. A bad item adds a message to the caller's error list and leaves its field
 * untouched, and parsing goes on with the next item. Describe writes all the options under the
 * keys that Parse reads.
 */
#include "engine/bridge/sim/SdkSimOptions.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Accepts the text only if all of it is one finite number: "15" passes, while "15s", "inf" and an
// empty text fail. On failure `out` keeps its value.
bool ParseNumber(std::string_view text, double& out) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// "ready" is a second spelling of "ok", which Describe writes back as "ok". An unknown word leaves
// `out` alone.
bool ParseAnswer(std::string_view text, SdkSimOptions::Answer& out) {
    if (text == "ok" || text == "ready")
        out = SdkSimOptions::Answer::Ok;
    else if (text == "fail")
        out = SdkSimOptions::Answer::Fail;
    else if (text == "never")
        out = SdkSimOptions::Answer::Never;
    else
        return false;
    return true;
}

const char* AnswerName(SdkSimOptions::Answer a) {
    switch (a) {
        case SdkSimOptions::Answer::Ok:
            return "ok";
        case SdkSimOptions::Answer::Fail:
            return "fail";
        case SdkSimOptions::Answer::Never:
            return "never";
    }
    // Reached only by a value outside the enumerators; without it the function would end with no
    // return value.
    return "ok";
}

}  // namespace

SdkSimOptions SdkSimOptions::Parse(std::string_view text, std::vector<std::string>& errors) {
    SdkSimOptions o;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = Trim(text.substr(0, comma));
        // The rest must be cleared by hand after the last item: npos + 1 wraps to 0, and substr(0)
        // would give the same text again and loop forever.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // Empty items are no error, so "fill=1,,seed=2," and a trailing comma are accepted.
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos) {
            errors.push_back(fmt::format("'{}' is not key=value", item));
            continue;
        }
        const std::string_view key = Trim(item.substr(0, eq));
        const std::string_view value = Trim(item.substr(eq + 1));
        double number = 0.0;
        // Parsed before the key is known; keys that take words ignore the result, so "init=never"
        // raises no complaint here.
        const bool isNumber = ParseNumber(value, number);
        auto fraction = [&](double& field) {
            if (isNumber && number >= 0.0 && number <= 1.0)
                field = number;
            else
                errors.push_back(fmt::format("{} wants a number from 0 to 1, not '{}'", key, value));
        };
        auto duration = [&](double& field) {
            // The upper bound of 3,600,000 is applied in the field's own unit, whether that is
            // milliseconds (load_ms) or seconds (video_s).
            if (isNumber && number >= 0.0 && number <= 3600.0 * 1000.0)
                field = number;
            else
                errors.push_back(fmt::format("{} wants a time of 0 or more, not '{}'", key, value));
        };
        if (key == "fill")
            fraction(o.fill);
        else if (key == "close_early")
            fraction(o.close_early);
        else if (key == "load_ms")
            duration(o.load_ms);
        else if (key == "init_ms")
            duration(o.init_ms);
        else if (key == "video_s")
            duration(o.video_s);
        else if (key == "interstitial_s")
            duration(o.interstitial_s);
        else if (key == "native_s")
            duration(o.native_s);
        else if (key == "seed") {
            // The range check must come before the cast: converting a double that does not fit in
            // uint32_t is undefined behaviour.
            if (isNumber && number >= 0.0 && number <= 4294967295.0)
                o.seed = static_cast<uint32_t>(number);
            else
                errors.push_back(fmt::format("seed wants a whole number, not '{}'", value));
        } else if (key == "init" || key == "load") {
            Answer& field = key == "init" ? o.init : o.load;
            if (!ParseAnswer(value, field))
                errors.push_back(fmt::format("{} wants ok, fail or never, not '{}'", key, value));
        } else if (key == "exit") {
            if (value == "confirm")
                o.exit = ExitChoice::Confirm;
            else if (value == "cancel")
                o.exit = ExitChoice::Cancel;
            else
                errors.push_back(fmt::format("exit wants confirm or cancel, not '{}'", value));
        } else {
            errors.push_back(fmt::format("unknown option '{}'", key));
        }
    }
    return o;
}

std::string SdkSimOptions::Describe() const {
    return fmt::format(
        "fill={},load_ms={},load={},video_s={},close_early={},interstitial_s={},native_s={},init={},init_ms={"
        "},exit={},seed={}",
        fill, load_ms, AnswerName(load), video_s, close_early, interstitial_s, native_s, AnswerName(init),
        init_ms, exit == ExitChoice::Confirm ? "confirm" : "cancel", seed);
}

}  // namespace engine
