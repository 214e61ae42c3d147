#pragma once

#include "app/CommandLine.h"

namespace kestrel {

// --simulate PROFILE --days N --report DIR [--against ASSETS]: plays the days of the profile
// through the game's own code on a fresh store (or --data-dir), at the fast speed (the model board)
// or exact (the board on physics), and writes DIR/report.json and DIR/report.html. With --against
// the same profile also runs on a second asset folder (a run of its own, in a child process of this
// program) and the report puts both side by side. Returns the exit code.
int RunSimulation(const CommandLine& cmd, const char* argv0);

// --calibrate: measures the board on physics and rewrites the model board's calibration in the
// asset folder's source (or --report DIR, when given).
int RunCalibration(const CommandLine& cmd, const char* argv0);

}  // namespace kestrel
