#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Bench.h"
#include "Targets.h"
#include "engine/core/Log.h"
#include "engine/core/Teardown.h"

namespace bench {
std::vector<Figure>& Registry() {
    // A function-local static is built on first call, so registrars in other source files can add
    // to it during static initialisation, whatever their order.
    static std::vector<Figure> figures;
    return figures;
}
}  // namespace bench

namespace {

// The closing table: every figure run, its target (Targets.cpp) and whether it meets it.
void PrintTargetTable(const std::vector<std::pair<std::string, double>>& results) {
    const std::map<std::string, double> byName(results.begin(), results.end());
    size_t nameWidth = 6;
    for (const auto& [name, value] : results)
        nameWidth = std::max(nameWidth, name.size());
    int meets = 0, misses = 0, untargeted = 0;
    fmt::print("\n{:<{}}  {:>12}  {:<40}  {}\n", "figure", nameWidth, "value", "target", "verdict");
    for (const auto& [name, value] : results) {
        const auto target = bench::TargetOf(name);
        std::string targetText = "none set", verdict = "no target";
        if (target) {
            targetText = bench::Describe(*target);
            const auto met = bench::Meets(*target, value, byName);
            verdict = !met ? "unknown (" + target->other + " not run)" : *met ? "meets" : "misses";
            if (met) ++(*met ? meets : misses);
        } else {
            ++untargeted;
        }
        fmt::print("{:<{}}  {:>12.6g}  {:<40}  {}\n", name, nameWidth, value, targetText, verdict);
    }
    fmt::print("{} meet their targets, {} miss, {} have no target\n", meets, misses, untargeted);
}

}  // namespace

// kestrel-bench [FIGURE...]: runs the named figures (all when none is named), prints one line per
// figure, "name: value", then a table of each figure, its target and "meets" or "misses". It exits
// 0 whatever the figures say; 2 when a named figure does not exist.
int main(int argc, char** argv) {
    engine::Log::Init(engine::LogLevel::Error);
    std::set<std::string> wanted(argv + 1, argv + argc);
    std::vector<std::pair<std::string, double>> results;
    std::set<std::string> known;
    for (const auto& figure : bench::Registry()) {
        known.insert(figure.name);
        if (!wanted.empty() && !wanted.count(figure.name)) continue;
        std::fprintf(stderr, "running %s: %s\n", figure.name.c_str(), figure.description.c_str());
        results.emplace_back(figure.name, figure.run());
        // Each figure starts from nothing, as each game does: what one left in the scene and its
        // singletons (a pool's parking node, a window manager) must not reach the next.
        engine::Teardown::Run();
    }
    int status = 0;
    for (const auto& name : wanted)
        if (!known.count(name)) {
            std::fprintf(stderr, "unknown figure: %s\n", name.c_str());
            status = 2;
        }
    for (const auto& [name, value] : results)
        fmt::print("{}: {:.6g}\n", name, value);
    PrintTargetTable(results);
    return status;
}
