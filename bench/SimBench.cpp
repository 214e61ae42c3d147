// The simulation's figures: how fast the fast speed plays a profile, and how far its story is from
// the exact speed's. Each runs the game binary beside this benchmark as a player of --simulate would.
#include <json/json.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Bench.h"

namespace {

std::filesystem::path ReleaseDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("kestrel-sim-bench-" + std::to_string(getpid()) + "-" + name);
}

// One run of the casual profile; its record, or null when the run failed.
Json::Value SimulateCasual(int days, const std::string& speed, double* wallSeconds = nullptr) {
    const std::filesystem::path out = Scratch(speed + ".json");
    const std::filesystem::path dir = ReleaseDir();
    const std::string command = "'" + (dir / "kestrel-factory").string() + "' --simulate '" +
                                (dir / "assets/Profiles/casual.json").string() + "' --days " +
                                std::to_string(days) + " --speed " + speed + " --sim-run-json '" +
                                out.string() + "' --log-level error >/dev/null 2>&1";
    const double t0 = bench::NowSeconds();
    const int status = std::system(command.c_str());
    if (wallSeconds) *wallSeconds = bench::NowSeconds() - t0;
    Json::Value run;
    std::ifstream in(out);
    Json::CharReaderBuilder builder;
    std::string error;
    if (status != 0 || !Json::parseFromStream(builder, in, &run, &error)) return Json::Value();
    std::filesystem::remove(out);
    return run;
}

}  // namespace

BENCH_FIGURE("sim_fast_days_per_s",
             "days of the casual profile simulated per wall second at the fast speed (a month, the whole "
             "process with its start-up); at least 1") {
    const int days = 30;
    double wall = 0.0;
    if (SimulateCasual(days, "fast", &wall).isNull()) return -1.0;
    return days / wall;
}

BENCH_FIGURE(
    "sim_fast_vs_exact_error",
    "over a day of the casual profile, the largest milestone difference between the fast and the exact "
    "speed, each divided by the larger of 10% of its time and 30 s; at most 1") {
    const Json::Value exact = SimulateCasual(1, "exact");
    const Json::Value fast = SimulateCasual(1, "fast");
    if (exact.isNull() || fast.isNull()) return -1.0;
    std::set<std::string> names;
    for (const Json::Value* run : {&exact, &fast})
        for (const std::string& name : (*run)["milestones"].getMemberNames())
            names.insert(name);
    // A milestone only one speed reached counts as reached by the other at the end of the day.
    const double end = exact["play_seconds"].asDouble();
    double worst = 0.0;
    for (const std::string& name : names) {
        const double e = exact["milestones"].get(name, end).asDouble();
        const double f = fast["milestones"].get(name, end).asDouble();
        const double error = std::fabs(f - e) / std::max(0.1 * e, 30.0);
        if (error > worst) std::fprintf(stderr, "  %s: exact %.0f s, fast %.0f s\n", name.c_str(), e, f);
        worst = std::max(worst, error);
    }
    return worst;
}
