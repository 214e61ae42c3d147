#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kestrel {

// What the model board knows about the board on physics, measured by --calibrate and kept in
// assets/Simulation/BoardModel.json: score touches per ball-second by layout level and ball count,
// how long a summoned ball takes to reach the board and to its first touch, how long a merge takes
// until the merged ball's first touch, and the spawn step.
struct BoardCalibration {
    static constexpr const char* kAssetPath = "Simulation/BoardModel";  // .json

    std::string measured;  // which build measured it, when, how long
    double summonToBoardSecs = 0.0;
    double summonToFirstTouchSecs = 0.0;
    double mergeToFirstTouchSecs = 0.0;
    double spawnIntervalSecs = 0.0;
    // Per layout level: (ball count, touches per ball-second), by ball count.
    std::map<int, std::vector<std::pair<int, double>>> touchRates;

    // Touches per ball-second at `layoutLevel` with `balls` balls: interpolated between the
    // measured counts, the nearest measured level when the level itself was not measured.
    double TouchRate(int layoutLevel, int balls) const;
    bool Empty() const { return touchRates.empty(); }

    std::string ToJson() const;
    // False with `error` when the text is not a calibration (a field missing or of a wrong type).
    static bool FromJson(const std::string& text, BoardCalibration& out, std::string& error);
    // From the asset folder in use.
    static bool Load(BoardCalibration& out, std::string& error);
};

}  // namespace kestrel
