/*
 * Measures the speed of ShortStr relative to fmt and the heap allocations of a warmed-up
 * ObjectPool. The first figure gives both sides the same amounts and sums the string lengths so
 * the work has a use. The second writes a small template into a temporary folder, points Resources
 * at it, fills the pool, and only then counts allocations over get/recycle pairs.
 */
#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "Bench.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistry.h"
#include "framework/numbers/Util.h"
#include "framework/pool/ObjectPool.h"

namespace {

// 10,000 amounts spread log-uniformly over 1 to 1e300; one in ten negative. About 1% fall below
// 1000, where the short form takes its other branch.
std::vector<double> CashAmounts() {
    // The fixed seed gives the same amounts on each run with the same standard library, so results
    // can be compared.
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> exponent(0.0, 300.0);
    std::vector<double> values(10000);
    for (size_t i = 0; i < values.size(); ++i) {
        double v = std::pow(10.0, exponent(rng));
        values[i] = i % 10 == 3 ? -v : v;
    }
    return values;
}

}  // namespace

BENCH_FIGURE("shortstr_ratio", "ShortStr over 10,000 amounts against fmt {:.3g} of the same amounts") {
    const std::vector<double> values = CashAmounts();
    size_t sink = 0;
    double ratio = bench::MedianRatio(
        41,
        [&] {
            for (double v : values)
                sink += Kestrel::Util::ShortStr(v, false).size();
        },
        [&] {
            for (double v : values)
                sink += fmt::format("{:.3g}", v).size();
        });
    bench::DoNotOptimize(sink);
    return ratio;
}

namespace {

// A small pooled object with behaviour, as a score point or an effect would be.
struct Spinner : engine::Component {
    static const engine::FieldList& Fields() {
        static const engine::FieldList fields{{"mSpeed", &Spinner::mSpeed}};
        return fields;
    }
    void OnEnable() override { ++enables; }
    float mSpeed = 0;
    int enables = 0;
};

}  // namespace

BENCH_FIGURE("pool_steady_allocs",
             "heap allocations per get/recycle pair of a small template in steady play") {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / fmt::format("kestrel-bench-pool-{}", ::getpid());
    fs::create_directories(dir / "Kestrel/Effect");
    std::ofstream(dir / "Kestrel/Effect/Spark.json")
        << R"({"name": "Spark", "components": [{"type": "BenchSpinner", "fields": {"mSpeed": 2}}],
              "children": [{"name": "Glow"}, {"name": "Trail", "children": [{"name": "Tip"}]}]})";
    // The resource root is shared state, so it is kept here and put back once the counting is
    // done.
    fs::path savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(dir);
    // The name must equal the "type" in the JSON above, and it is registered before the pool is
    // first asked for the template.
    engine::ComponentRegistry::Register<Spinner>("BenchSpinner");

    engine::App app;
    Kestrel::ObjectPool& pool = *Kestrel::ObjectPool::Instance();
    pool.Init();
    engine::GameObject* board = engine::GameObject::Create("Board");
    engine::GameObject* effects = engine::GameObject::Create("Effects");

    // Warm up: a working set of copies made, handed out and returned, as after a minute of play.
    constexpr int kLive = 64;
    std::vector<engine::GameObject*> live;
    live.reserve(kLive);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kLive; ++i)
            live.push_back(pool.Get("Kestrel/Effect", "Spark", i % 2 ? board : effects, true));
        // The last round passes true and the first two false, so both forms of Recycle have run
        // before counting starts.
        for (engine::GameObject* o : live)
            pool.Recycle(o, round == 2);
        live.clear();
    }

    constexpr int kPairs = 100000;
    bench::AllocScope allocations;
    // Each pass holds two copies at once, one asked for by full path and one by folder and name,
    // under different parents. The first goes back with true on every third pass.
    for (int i = 0; i < kPairs; ++i) {
        engine::GameObject* a = pool.Get("Kestrel/Effect/Spark", board, true);
        engine::GameObject* b = pool.Get("Kestrel/Effect", "Spark", effects, false);
        pool.Recycle(a, i % 3 == 0);
        pool.Recycle(b, false);
    }
    // Two pairs a pass make 200,000 pairs, so 100 allocations in all would read as 0.0005.
    double perPair = double(allocations.Count()) / (2.0 * kPairs);

    engine::Resources::SetRoot(savedRoot);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return perPair;
}
