#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// A figure is a named number a benchmark produces; ratios are named "..._ratio" and compare the
// code under test against a reference measured in the same run.
using FigureFn = std::function<double()>;

struct Figure {
    std::string name;
    std::string description;
    FigureFn run;
};

std::vector<Figure>& Registry();

struct Registrar {
    Registrar(std::string name, std::string description, FigureFn fn) {
        Registry().push_back({std::move(name), std::move(description), std::move(fn)});
    }
};

#define KESTREL_BENCH_CONCAT2(a, b) a##b
#define KESTREL_BENCH_CONCAT(a, b) KESTREL_BENCH_CONCAT2(a, b)
#define BENCH_FIGURE(name, description)                                   \
    static double KESTREL_BENCH_CONCAT(bench_fn_, __LINE__)();            \
    static ::bench::Registrar KESTREL_BENCH_CONCAT(bench_reg_, __LINE__)( \
        name, description, &KESTREL_BENCH_CONCAT(bench_fn_, __LINE__));   \
    static double KESTREL_BENCH_CONCAT(bench_fn_, __LINE__)()

// Keeps the optimiser from dropping a computed value.
template <class T>
inline void DoNotOptimize(T const& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

inline double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Median seconds of `rounds` timings of `body` (each timing runs it once).
template <class F>
double MedianSeconds(int rounds, F&& body) {
    std::vector<double> times;
    times.reserve(size_t(rounds));
    for (int r = 0; r < rounds; ++r) {
        double start = NowSeconds();
        body();
        times.push_back(NowSeconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs `subject` and `reference` alternately and returns the ratio of their median times, so
// both see the same machine state.
template <class S, class R>
double MedianRatio(int rounds, S&& subject, R&& reference) {
    std::vector<double> s, r;
    for (int i = 0; i < rounds; ++i) {
        double t0 = NowSeconds();
        subject();
        double t1 = NowSeconds();
        reference();
        double t2 = NowSeconds();
        s.push_back(t1 - t0);
        r.push_back(t2 - t1);
    }
    std::sort(s.begin(), s.end());
    std::sort(r.begin(), r.end());
    return s[s.size() / 2] / r[r.size() / 2];
}

// The median of `runs` runs of a whole measurement (each a ratio measured with the subject and its
// reference alternating), so a figure does not hang on the one state a single run happens to be in
// (its heap layout, a board's heap of balls, the machine's load at that moment).
template <class F>
double MedianOfRuns(int runs, F&& measure) {
    std::vector<double> values;
    values.reserve(size_t(runs));
    for (int r = 0; r < runs; ++r)
        values.push_back(measure());
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs of a ratio figure: at least five, an odd number so the median is one of them.
inline constexpr int kRatioRuns = 5;

}  // namespace bench
