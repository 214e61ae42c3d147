/*
 * Turns measured board numbers into JSON and back, and answers rate lookups from the table they
 * hold. Text loaded from the asset folder goes through FromJson, which checks it and fills a local
 * calibration that replaces the caller's only when the whole text is good. The parser leaves each
 * level's cells sorted by ball count, and TouchRate relies on that order when it picks a level and
 * interpolates within its row.
 */
#include "app/sim/BoardCalibration.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/resources/Resources.h"

namespace kestrel {

// Picks one row by layout level, then reads the rate for the ball count from it. Levels are never
// blended, only counts within a row; an empty table or row gives 0.
double BoardCalibration::TouchRate(int layoutLevel, int balls) const {
    if (touchRates.empty()) return 0.0;
    // The first measured level not below the one asked for. Past the end the highest level serves.
    // Otherwise the nearer neighbour wins and a tie goes to the lower: with levels 2 and 4
    // measured, level 3 reads level 2.
    auto level = touchRates.lower_bound(layoutLevel);
    if (level == touchRates.end())
        level = std::prev(touchRates.end());
    else if (level->first != layoutLevel && level != touchRates.begin()) {
        auto below = std::prev(level);
        if (std::abs(below->first - layoutLevel) <= std::abs(level->first - layoutLevel)) level = below;
    }
    const auto& rates = level->second;
    if (rates.empty()) return 0.0;
    // Counts outside the measured range take the rate at its edge, with no extrapolation.
    if (balls <= rates.front().first) return rates.front().second;
    if (balls >= rates.back().first) return rates.back().second;
    for (size_t i = 1; i < rates.size(); ++i)
        if (balls <= rates[i].first) {
            const auto& [n0, r0] = rates[i - 1];
            const auto& [n1, r1] = rates[i];
            // Here n0 < balls <= n1, so the divisor is above zero even when a count occurs twice.
            // With cells (3, 0.2) and (6, 0.5), 4 balls give t = 1/3 and a rate of 0.3.
            const double t = double(balls - n0) / double(n1 - n0);
            return r0 + (r1 - r0) * t;
        }
    return rates.back().second;
}

std::string BoardCalibration::ToJson() const {
    Json::Value root(Json::objectValue);
    root["measured"] = measured;
    root["summon_to_board_s"] = summonToBoardSecs;
    root["summon_to_first_touch_s"] = summonToFirstTouchSecs;
    root["merge_to_first_touch_s"] = mergeToFirstTouchSecs;
    root["spawn_interval_s"] = spawnIntervalSecs;
    Json::Value rates(Json::objectValue);
    for (const auto& [level, row] : touchRates) {
        Json::Value cells(Json::arrayValue);
        for (const auto& [balls, rate] : row) {
            Json::Value cell(Json::arrayValue);
            cell.append(balls);
            // Five decimals keep the file short: 0.123456 is written as 0.12346. The seconds above
            // are written unrounded.
            cell.append(std::round(rate * 1e5) / 1e5);
            cells.append(cell);
        }
        rates[std::to_string(level)] = cells;
    }
    root["touches_per_ball_second"] = rates;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    return Json::writeString(writer, root) + "\n";
}

// On failure `out` keeps its old value and `error` holds the parser's message or names the field.
bool BoardCalibration::FromJson(const std::string& text, BoardCalibration& out, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    Json::Value root;
    std::istringstream in(text);
    if (!Json::parseFromStream(builder, in, &root, &error)) return false;
    BoardCalibration calibration;
    auto number = [&](const char* key, double& into) {
        // The object test comes first because indexing an array or a plain value by key throws. A
        // missing key reads as null, which is not numeric, so it is refused here too.
        if (!root.isObject() || !root[key].isNumeric() || root[key].asDouble() < 0.0) {
            error = std::string(key) + ": must be a number of seconds, 0 or more";
            return false;
        }
        into = root[key].asDouble();
        return true;
    };
    if (!number("summon_to_board_s", calibration.summonToBoardSecs) ||
        !number("summon_to_first_touch_s", calibration.summonToFirstTouchSecs) ||
        !number("merge_to_first_touch_s", calibration.mergeToFirstTouchSecs) ||
        !number("spawn_interval_s", calibration.spawnIntervalSecs))
        return false;
    // Optional, unlike the numbers: a missing or non-text value becomes empty.
    calibration.measured = root["measured"].isString() ? root["measured"].asString() : "";
    const Json::Value& rates = root["touches_per_ball_second"];
    if (!rates.isObject() || rates.empty()) {
        error = "touches_per_ball_second: must be an object of layout levels";
        return false;
    }
    for (const std::string& key : rates.getMemberNames()) {
        char* end = nullptr;
        const long level = std::strtol(key.c_str(), &end, 10);
        const Json::Value& row = rates[key];
        // The whole key must be digits of a level: "3x" stops at the x, and an empty key parses as
        // 0 and fails the lower bound.
        if (*end != '\0' || level < 1 || !row.isArray() || row.empty()) {
            error = "touches_per_ball_second." + key + ": must be a layout level with [balls, rate] pairs";
            return false;
        }
        auto& cells = calibration.touchRates[int(level)];
        for (const Json::Value& cell : row) {
            if (!cell.isArray() || cell.size() != 2 || !cell[0].isIntegral() || !cell[1].isNumeric() ||
                cell[0].asInt() < 1 || cell[1].asDouble() < 0.0) {
                error = "touches_per_ball_second." + key +
                        ": each entry must be [balls, touches per ball-second]";
                return false;
            }
            cells.emplace_back(cell[0].asInt(), cell[1].asDouble());
        }
        // TouchRate needs ascending counts, while the text may list them in any order.
        std::sort(cells.begin(), cells.end());
    }
    out = calibration;
    return true;
}

bool BoardCalibration::Load(BoardCalibration& out, std::string& error) {
    const std::optional<std::string> text = engine::Resources::LoadFile(kAssetPath, ".json");
    if (!text) {
        error = std::string(kAssetPath) + ".json is missing from the asset folder";
        return false;
    }
    if (!FromJson(*text, out, error)) {
        error = std::string(kAssetPath) + ": " + error;
        return false;
    }
    return true;
}

}  // namespace kestrel
