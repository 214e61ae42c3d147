/*
 * Gives the game's time in Unix seconds, either straight from the wall clock or as a chosen start
 * moment plus the unscaled game time played since. StartAt records both ends of that sum and
 * FollowWallClock drops back to real time. ParseIsoTime is independent of this state: it walks the
 * text once with a shared cursor, then turns the fields into UTC seconds.
 */
#include "engine/core/GameClock.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {
// The two start values below count only while this is true; StartAt sets all three together.
bool gFollowsFrames = false;
double gStartSeconds = 0.0;
double gStartGameTime = 0.0;

// Reads exactly `count` digits at `at`.
bool ReadDigits(std::string_view text, size_t& at, size_t count, int& value) {
    // On failure the cursor stays where it was, though `value` may already hold some of the
    // digits.
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}
}  // namespace

double GameClock::NowSeconds() {
    if (!gFollowsFrames) return WallClock::NowSeconds();
    // After StartAt(1000) at game time 5, a call at game time 7.5 gives 1000 + (7.5 - 5) = 1002.5.
    return gStartSeconds + (Time::UnscaledTime() - gStartGameTime);
}

void GameClock::StartAt(double unixSeconds) {
    gFollowsFrames = true;
    gStartSeconds = unixSeconds;
    gStartGameTime = Time::UnscaledTime();
}

void GameClock::FollowWallClock() {
    gFollowsFrames = false;
}

bool GameClock::FollowsFrames() {
    return gFollowsFrames;
}

std::optional<double> GameClock::ParseIsoTime(std::string_view text) {
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, day))
        return std::nullopt;
    if (at >= text.size() || (text[at] != 'T' && text[at] != 't' && text[at] != ' ')) return std::nullopt;
    ++at;
    if (!ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute))
        return std::nullopt;
    double fraction = 0.0;
    // Seconds are optional, and a fraction is read only after them: "12:30" passes with second 0.
    if (at < text.size() && text[at] == ':') {
        ++at;
        if (!ReadDigits(text, at, 2, second)) return std::nullopt;
        if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
            ++at;
            double scale = 0.1;
            const size_t first = at;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                // Each digit weighs a tenth of the one before: ".25" adds 2 * 0.1 and 5 * 0.01.
                fraction += (text[at] - '0') * scale;
                scale /= 10.0;
                ++at;
            }
            // A point or comma with no digit after it is refused.
            if (at == first) return std::nullopt;
        }
    }
    int offsetSecs = 0;
    if (at < text.size()) {
        const char zone = text[at];
        if ((zone == 'Z' || zone == 'z') && at + 1 == text.size()) {
            ++at;
        } else if (zone == '+' || zone == '-') {
            ++at;
            int oh = 0, om = 0;
            if (!ReadDigits(text, at, 2, oh)) return std::nullopt;
            // The colon in the offset is optional, so "+0800" and "+08:00" read the same.
            if (at < text.size() && text[at] == ':') ++at;
            if (!ReadDigits(text, at, 2, om) || oh > 23 || om > 59) return std::nullopt;
            offsetSecs = (oh * 3600 + om * 60) * (zone == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    if (at != text.size()) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm takes the fields as UTC, where mktime would apply the machine's own time zone.
    const std::time_t seconds = timegm(&utc);
    // timegm rolls 31 April over into May; a date that does not exist is not a time.
    std::tm back{};
    if (!gmtime_r(&seconds, &back) || back.tm_mday != day || back.tm_mon != month - 1) return std::nullopt;
    // A zone ahead of UTC has a positive offset, so it is taken away: 08:00 at +08:00 is 28800 -
    // 28800, midnight UTC.
    return double(seconds) - offsetSecs + fraction;
}

}  // namespace engine
