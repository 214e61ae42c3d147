/*
 * Holds the list of figures and runs those named on the command line, in registration order.
 * Progress goes to stderr and results to stdout after all runs, which lets InChild pick out a
 * value.
 */
#include <fmt/format.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Bench.h"
#include "engine/core/Log.h"

namespace bench {
std::vector<Figure>& Registry() {
    // A function-local static is built on first call, so registrars in other source files can add
    // to it during static initialisation, whatever their order.
    static std::vector<Figure> figures;
    return figures;
}
}  // namespace bench

// kestrel-bench [FIGURE...]: runs the named figures (all when none is named) and ends with one
// line per figure, "name: value".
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
    }
    int status = 0;
    for (const auto& name : wanted)
        if (!known.count(name)) {
            std::fprintf(stderr, "unknown figure: %s\n", name.c_str());
            // An unknown name sets exit status 2, but the known figures still run and print.
            status = 2;
        }
    for (const auto& [name, value] : results)
        fmt::print("{}: {:.6g}\n", name, value);
    return status;
}
