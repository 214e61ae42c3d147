#pragma once

#include <map>
#include <optional>
#include <string>

namespace bench {

// What a figure should be: at most / at least / between values, or within a distance of another
// figure of the same run. The rows live in Targets.cpp, the one table of every target.
struct Target {
    enum class Kind { AtMost, AtLeast, Below, Between, Near };
    Kind kind = Kind::AtMost;
    double low = 0.0;   // AtLeast, Between: the lowest value that meets it
    double high = 0.0;  // AtMost, Below, Between: the highest (Below: the bound itself misses)
    std::string other;  // Near: the figure it must stay close to
    double distance = 0.0;
};

// The target of a figure, if it has one.
std::optional<Target> TargetOf(const std::string& figure);
// "at most 1.15", "0.95 to 1.05", "within 2 of render_draw_calls_100".
std::string Describe(const Target& target);
// Whether `value` meets the target; empty when it cannot be told (the other figure did not run).
std::optional<bool> Meets(const Target& target, double value, const std::map<std::string, double>& results);

}  // namespace bench
