// Figures of the data layer: table_load_ratio, sheet_decode_us, translate_ns.
#include <filesystem>
#include <string>
#include <vector>

#include "Bench.h"
#include "engine/resources/Resources.h"
#include "localization/I18N.h"
#include "refdata/D2TableMgr.h"
#include "refdata/sheets/SheetManager.h"
#include "refdata/tables/RefHero.h"

namespace {

// A hero table of `rows` rows in the shipped table's shape, with a CR LF ending as editors leave it.
std::string HeroTableText(int rows) {
    // A title line and a line of column names come first, so the hero rows begin on the third
    // line.
    std::string text =
        "弹珠表 generated for the benchmark\r\nHeroID\tFactoryID\tLevel\tPrefabName\tShowPrefab\r\n";
    for (int i = 1; i <= rows; ++i) {
        // Eight levels make up a factory: row 8 is factory 1 level 8, and row 9 is factory 2 level
        // 1.
        int factory = (i - 1) / 8 + 1, level = (i - 1) % 8 + 1;
        text += std::to_string(i) + "\t" + std::to_string(factory) + "\t" + std::to_string(level) +
                "\tBall_Lv" + std::to_string(level) + "\tBallShow_Lv" + std::to_string(level) + "\r\n";
    }
    return text;
}

// The reference: the same text cut into lines and trimmed cells, nothing converted.
std::vector<std::vector<std::string>> SplitCells(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t lf = text.find('\n', pos);
        // A last line without a line feed runs to the end of the text. A final line feed adds no
        // empty line, because the loop stops once pos reaches the end.
        if (lf == std::string_view::npos) lf = text.size();
        std::string_view line = text.substr(pos, lf - pos);
        pos = lf + 1;
        std::vector<std::string> cells;
        size_t start = 0;
        for (;;) {
            // Tabs separate cells, so two in a row give an empty cell between them and an empty
            // line gives one empty cell. After the last tab, a count of npos takes the rest of the
            // line.
            size_t tab = line.find('\t', start);
            std::string_view cell =
                Kestrel::CellText::Trim(line.substr(start, tab == line.npos ? tab : tab - start));
            cells.emplace_back(cell);
            if (tab == line.npos) break;
            start = tab + 1;
        }
        lines.push_back(std::move(cells));
    }
    return lines;
}

// Derives the asset root from the executable's place, so the figures do not depend on the working
// directory.
void UseBuildAssets() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    engine::Resources::SetRoot(engine::Resources::DefaultRoot(exe.parent_path().parent_path()));
}

}  // namespace

BENCH_FIGURE(
    "table_load_ratio",
    "parse and convert a 10,000-row hero table into its cache, against splitting it into string cells") {
    // The text is built once outside both timed bodies, so generating it does not count.
    const std::string text = HeroTableText(10000);
    return bench::MedianRatio(
        21,
        [&] {
            // A new cache each round means every timing fills an empty one.
            Kestrel::RefCache<int32_t, Kestrel::RefHero> cache;
            Kestrel::D2TableMgr::LoadByTable(cache, Kestrel::D2TableMgr::LoadTableByText("hero", text, 2, 3));
            bench::DoNotOptimize(cache.Count());
        },
        [&] {
            auto cells = SplitCells(text);
            bench::DoNotOptimize(cells.size());
        });
}

BENCH_FIGURE("sheet_decode_us", "decode the Language sheet and build its key index, in microseconds") {
    UseBuildAssets();
    // Loading happens before timing, so file access stays out of the figure. Missing bytes give
    // -1.0 instead of a time.
    auto bytes = engine::Resources::LoadBytes("Sheets/Language");
    if (!bytes) return -1.0;
    const int batch = 200;
    // Each of the 15 timings covers 200 decodes, long enough for the clock to measure well. A
    // median of 0.01 seconds gives 0.01 / 200 * 1e6 = 50 microseconds.
    double seconds = bench::MedianSeconds(15, [&] {
        for (int i = 0; i < batch; ++i) {
            // A fresh manager per decode makes each pass build its index anew; creating and
            // destroying it is part of the time.
            Kestrel::SheetManager sheets;
            sheets.InitLanguageFromBytes(*bytes);
            bench::DoNotOptimize(sheets.mLanguageList.size());
        }
    });
    return seconds / batch * 1e6;
}

BENCH_FIGURE("translate_ns", "one I18N look-up of a sheet key without parameters, in nanoseconds") {
    UseBuildAssets();
    Kestrel::I18N i18n;
    // The language is set before timing starts, so the switch is not part of the figure.
    i18n.setLanguage(Kestrel::LanguageCode::EN);
    const char* keys[] = {"Tip_ProfitX2", "Settings_Sound", "NewLevel_Title", "Boost_TimeLeft"};
    const int batch = 200000;
    double seconds = bench::MedianSeconds(9, [&] {
        size_t total = 0;
        for (int i = 0; i < batch; ++i)
            total += i18n.getValue(keys[i & 3]).size();
        bench::DoNotOptimize(total);
    });
    // A median of 0.02 seconds for 200000 look-ups gives 100 nanoseconds each.
    return seconds / batch * 1e9;
}
