#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

const std::string kCasual = std::string(KESTREL_BUILD_ASSETS) + "/Profiles/casual.json";

Json::Value ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string error;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &error)) << path << ": " << error;
    return value;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json::Value OneRun(const TempDir& dir, const std::string& speed) {
    const std::filesystem::path out = dir.Path() / (speed + ".json");
    const auto run = RunGame("--simulate '" + kCasual + "' --days 1 --speed " + speed + " --sim-run-json '" +
                             out.string() + "' --log-level warn");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ReadJson(out);
}

// The fast speed replaces only the board, by measured rates; a day of the casual player must tell
// the same story as the board on physics: each milestone within the larger of 10% of its time and
// 30 s, and the cash earned within 10%. A failure after a change of the boards means the model
// board's calibration is out of date: run `kestrel-factory --calibrate --assets assets`.
TEST(Simulation, TheFastSpeedAgreesWithTheExactOneOverADayOfTheCasualPlayer) {
    TempDir dir;
    const Json::Value exact = OneRun(dir, "exact");
    const Json::Value fast = OneRun(dir, "fast");
    ASSERT_EQ(exact["speed"].asString(), "exact");
    ASSERT_EQ(fast["speed"].asString(), "fast");
    ASSERT_FALSE(exact["milestones"].empty());
    std::set<std::string> names;
    for (const Json::Value* run : {&exact, &fast})
        for (const std::string& name : (*run)["milestones"].getMemberNames())
            names.insert(name);
    for (const std::string& name : names) {
        ASSERT_TRUE(exact["milestones"].isMember(name)) << name << " reached only at the fast speed";
        ASSERT_TRUE(fast["milestones"].isMember(name)) << name << " reached only at the exact speed";
        const double e = exact["milestones"][name].asDouble(), f = fast["milestones"][name].asDouble();
        EXPECT_LE(std::fabs(f - e), std::max(0.1 * e, 30.0))
            << name << ": exact " << e << " s, fast " << f << " s";
    }
    const double earnedExact = exact["total_earned"].asDouble(), earnedFast = fast["total_earned"].asDouble();
    ASSERT_GT(earnedExact, 0.0);
    EXPECT_NEAR(earnedFast / earnedExact, 1.0, 0.10) << "exact " << earnedExact << ", fast " << earnedFast;
}

// A designer's copy of the tables with the board sizes at half price, run beside the shipped ones.
TEST(Simulation, AReportAgainstCheaperBoardSizesShowsBothRunsAndTheCheaperOneGrowsSooner) {
    TempDir dir;
    const std::filesystem::path copy = dir.Path() / "assets";
    std::filesystem::copy(KESTREL_BUILD_ASSETS, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path scene = copy / "Scenes" / "Main.json";
    std::string text = ReadText(scene);
    const std::string costs =
        "\"mBaseLayoutUnlockCosts\": [1000, 8000, 36000, 144000, 432000, 1000000, 4000000, 0]";
    const size_t at = text.find(costs);
    ASSERT_NE(at, std::string::npos) << "the board sizes' prices moved; update this test";
    text.replace(at, costs.size(),
                 "\"mBaseLayoutUnlockCosts\": [500, 4000, 18000, 72000, 216000, 500000, 2000000, 0]");
    std::ofstream(scene) << text;

    const std::filesystem::path report = dir.Path() / "report";
    const auto run = RunGame("--simulate '" + std::string(KESTREL_BUILD_ASSETS) +
                             "/Profiles/no-videos.json' --days 3 --report '" + report.string() +
                             "' --against '" + copy.string() + "' --log-level warn");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Json::Value json = ReadJson(report / "report.json");
    ASSERT_EQ(json["runs"].size(), 2u);
    const Json::Value& shipped = json["runs"][0];
    const Json::Value& cheaper = json["runs"][1];
    EXPECT_EQ(cheaper["assets"].asString(), copy.string());
    EXPECT_EQ(shipped["profile"].asString(), "no-videos");
    EXPECT_EQ(cheaper["seed"].asUInt(), shipped["seed"].asUInt());
    ASSERT_TRUE(cheaper["milestones"].isMember("board_size_2")) << cheaper["milestones"].toStyledString();
    if (shipped["milestones"].isMember("board_size_2")) {
        EXPECT_LT(cheaper["milestones"]["board_size_2"].asDouble(),
                  shipped["milestones"]["board_size_2"].asDouble());
    }
    // Every series holds one value per sample, and the earnings by source add up to the cash earned.
    for (const Json::Value& r : json["runs"]) {
        const Json::Value& series = r["series"];
        ASSERT_GT(series["play_s"].size(), 10u);
        for (const std::string& column : series.getMemberNames())
            EXPECT_EQ(series[column].size(), series["play_s"].size()) << column;
        double bySource = 0.0;
        for (const std::string& source : r["earned_by_source"].getMemberNames())
            bySource += r["earned_by_source"][source].asDouble();
        EXPECT_NEAR(bySource, r["total_earned"].asDouble(), 1e-6 * r["total_earned"].asDouble() + 1e-6);
        EXPECT_EQ(r["sessions"].size(), 12u);
    }
    const std::string html = ReadText(report / "report.html");
    EXPECT_NE(html.find("<h2>Milestones</h2>"), std::string::npos);
    EXPECT_NE(html.find(copy.string()), std::string::npos);  // the page says which tables made each run
    EXPECT_EQ(html.find("<script"), std::string::npos);      // readable without scripts
    EXPECT_EQ(html.find("plot not drawn"), std::string::npos) << "is gnuplot installed (scripts/setup)?";
    size_t plots = 0;
    for (size_t pos = 0; (pos = html.find("<svg", pos)) != std::string::npos; ++pos)
        ++plots;
    EXPECT_GE(plots, 6u);
}

int InterstitialsShown(const Json::Value& run) {
    int shown = 0;
    for (const Json::Value& session : run["sessions"])
        shown += session["ads_shown"]["interstitial"].asInt();
    return shown;
}

// An operator's document, given as a file, runs its strategy as a served one would: here an
// interstitial every minute of play.
TEST(Simulation, ALocalAdDocumentIsReadAsAServedOne) {
    TempDir dir;
    const std::filesystem::path document = dir.Path() / "ads.json";
    std::ofstream(document)
        << "{'ADMode': 'ADMode_Minute', 'ADMode_Minute': {'Interval': [[60, 'interstitialAd']]}}";
    const auto withDocument = [&](bool given) {
        const std::filesystem::path out = dir.Path() / (given ? "with.json" : "without.json");
        const auto run = RunGame(
            "--simulate '" + kCasual + "' --days 1 --sim-run-json '" + out.string() + "'" +
            (given ? " --ad-document '" + document.string() + "'" : std::string()) + " --log-level warn");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadJson(out);
    };
    const Json::Value with = withDocument(true);
    const Json::Value without = withDocument(false);
    EXPECT_NE(with["ad_document"].asString().find(document.string()), std::string::npos);
    // 32 minutes of play: about one a minute, less the cool-downs and the minutes spent watching.
    EXPECT_GE(InterstitialsShown(with), 10);
    EXPECT_EQ(InterstitialsShown(without), 0);
}

TEST(Simulation, TheFastSpeedRefusesToRunWithoutACalibration) {
    TempDir dir;
    const std::filesystem::path copy = dir.Path() / "assets";
    std::filesystem::copy(KESTREL_BUILD_ASSETS, copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "Simulation" / "BoardModel.json");
    const auto run = RunGame("--simulate '" + kCasual + "' --days 1 --assets '" + copy.string() +
                             "' --report '" + dir.Str() + "/out'");
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_NE(run.output.find("--calibrate"), std::string::npos) << run.output;
}

}  // namespace
