#pragma once

#include <string>
#include <vector>

#include "app/sim/RunRecord.h"

namespace kestrel {

// Writes DIR/report.json (the build and every run's record) and DIR/report.html: one page with
// the milestones side by side, tables and plots drawn by gnuplot as SVG, embedded inline. Without
// gnuplot the page says so in place of each plot. False with `error` when a file cannot be written.
bool WriteSimReport(const std::string& dir, const std::vector<RunRecord>& runs, std::string& error);

// The milestone names in the order the report lists them.
std::vector<std::string> MilestoneOrder();
// "1:02:03" for hours of play, "3 d 04:05" past a day.
std::string DurationText(double seconds);

}  // namespace kestrel
