#include "Targets.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace bench {
namespace {

Target AtMost(double high) {
    return {Target::Kind::AtMost, 0.0, high, {}, 0.0};
}
Target AtLeast(double low) {
    return {Target::Kind::AtLeast, low, 0.0, {}, 0.0};
}
Target Below(double high) {
    return {Target::Kind::Below, 0.0, high, {}, 0.0};
}
Target Between(double low, double high) {
    return {Target::Kind::Between, low, high, {}, 0.0};
}
Target Near(std::string other, double distance) {
    return {Target::Kind::Near, 0.0, 0.0, std::move(other), distance};
}

struct Row {
    std::string figure;  // a name, or a prefix ending in '*' for a family (income_truth_L1 … L8)
    Target target;
};

// THE table of targets. A figure with a target adds its row here; a figure without a row is
// reported with no target. Keep each row beside the figure's family.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows{
        // the board's legibility at 720x1280
        {"board_ball_px_L*", AtLeast(18.0)},
        {"board_width_share_L*", AtLeast(0.75)},
        {"earn_text_overlap_L8", AtMost(0.1)},
        // the board's earning against the income it shows
        {"income_truth_L*", Between(0.95, 1.05)},
        {"income_truth_first_minute_L8", AtLeast(0.65)},
        // the board as a player reads it on a 720x1280 screen (board_length_in_view_L8 is reported only)
        {"board_ball_px_L*", AtLeast(18.0)},
        {"board_width_share_L*", AtLeast(0.75)},
        {"earn_text_overlap_L8", AtMost(0.1)},
        // economy
        {"income_recompute_ratio", AtMost(2.0)},
        // whole frames against a bare Bullet world with the same bodies
        {"frame_vs_bullet_ratio_12", AtMost(1.10)},
        {"frame_vs_bullet_ratio_21", AtMost(1.10)},
        {"frame_vs_bullet_ratio_33", AtMost(1.15)},
        {"frame_vs_bullet_ratio_300", AtMost(1.15)},
        {"full_board_sim_speedup", AtLeast(600.0)},
        // the simulation: a month of a profile in seconds, telling the exact game's story
        {"sim_fast_days_per_s", AtLeast(1.0)},
        {"sim_fast_vs_exact_error", AtMost(1.0)},
        // allocations in steady play
        {"world_steady_allocs", Below(0.001)},
        {"render_steady_allocs", Below(0.001)},
        {"ui_steady_allocs", AtMost(0.0)},
        // a headless frame lays out no UI that did not change
        {"ui_steady_layout_nodes", AtMost(0.0)},
        // rendering
        {"render_draw_calls_100", AtMost(40.0)},
        {"render_draw_calls_33", Near("render_draw_calls_100", 2.0)},
    };
    return rows;
}

bool Matches(const std::string& pattern, const std::string& figure) {
    if (!pattern.empty() && pattern.back() == '*')
        return figure.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == figure;
}

}  // namespace

std::optional<Target> TargetOf(const std::string& figure) {
    for (const Row& row : Rows())
        if (Matches(row.figure, figure)) return row.target;
    return std::nullopt;
}

std::string Describe(const Target& target) {
    switch (target.kind) {
        case Target::Kind::AtMost:
            return fmt::format("at most {:g}", target.high);
        case Target::Kind::AtLeast:
            return fmt::format("at least {:g}", target.low);
        case Target::Kind::Below:
            return fmt::format("below {:g}", target.high);
        case Target::Kind::Between:
            return fmt::format("{:g} to {:g}", target.low, target.high);
        case Target::Kind::Near:
            return fmt::format("within {:g} of {}", target.distance, target.other);
    }
    return "?";
}

std::optional<bool> Meets(const Target& target, double value, const std::map<std::string, double>& results) {
    if (!std::isfinite(value)) return false;
    switch (target.kind) {
        case Target::Kind::AtMost:
            return value <= target.high;
        case Target::Kind::AtLeast:
            return value >= target.low;
        case Target::Kind::Below:
            return value < target.high;
        case Target::Kind::Between:
            return value >= target.low && value <= target.high;
        case Target::Kind::Near: {
            const auto other = results.find(target.other);
            if (other == results.end()) return std::nullopt;
            return std::fabs(value - other->second) <= target.distance;
        }
    }
    return std::nullopt;
}

}  // namespace bench
