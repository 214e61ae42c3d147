/*
 * Checks the ad configuration report: which block is chosen and why, which findings are raised,
 * and which ad events the simulated timeline lists. Each test passes a document and options to
 * CheckAdConfig and compares the returned report. Broken or suspicious documents run through one
 * parameterised test, while timelines are compared as exact text, including the two leading
 * spaces. The small documents use single quotes to avoid escaping, so they rely on the checker
 * accepting them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "adplatform/AdConfigCheck.h"
#include "adplatform/RemoteConfig.h"

using namespace Kestrel;

namespace {

// Matches any part of a finding's text, but the severity must agree as well: an error with the
// right words does not satisfy a search for a warning. A negative check therefore rules out only
// the severity it asks for.
bool HasFinding(const AdConfigReport& report, const std::string& text, bool error) {
    for (const auto& f : report.findings)
        if (f.error == error && f.text.find(text) != std::string::npos) return true;
    return false;
}

TEST(AdConfigCheck, TheBuiltInDocumentIsUsableAndItsTimelineFollowsTheDemoBlock) {
    AdConfigCheckOptions options;
    options.version = "1.0.0";
    // The simulated minute includes its last instant, so events falling exactly on 1:00 are
    // expected in the timeline.
    options.minutes = 1.0;
    options.clicksPerMinute = 12;  // a press every 5 s
    AdConfigReport report = CheckAdConfig(RemoteConfig::BuiltInDocumentText(), options);
    // Only errors have to be absent; the built-in document still yields the non-error finding
    // checked below.
    EXPECT_EQ(report.errors(), 0);
    EXPECT_TRUE(report.usable);
    EXPECT_EQ(report.block, "ADMode_Demo");
    EXPECT_EQ(report.blockReason, "ADMode");
    // ADMode_Normal only matters in the built-in document, after a failed fetch.
    EXPECT_TRUE(HasFinding(report, "ADMode_Normal is never chosen", false));
    // With a press every 5 s, the five-press ad falls on presses 5 and 10 (0:25 and 0:50) and the
    // six-press ad on presses 6 and 12 (0:30 and 1:00). The 30-second interval also lands on 0:30
    // and 1:00, and the 60-second one on 1:00. Lines sharing a time have a fixed order: intervals
    // first, the shorter before the longer, then presses.
    const std::vector<std::string> expected = {
        "  0:03  home  customAd,rewardedAd", "  0:25  5次点击广告  customAd",
        "  0:30  30秒间隔广告  customAd",    "  0:30  6次点击广告  customAd",
        "  0:50  5次点击广告  customAd",     "  1:00  30秒间隔广告  customAd",
        "  1:00  60秒间隔广告  customAd",    "  1:00  6次点击广告  customAd"};
    EXPECT_EQ(report.timeline, expected);
}

// One document with one finding it must raise. The error and usable flags are independent: a
// misspelt step is an error, yet the rest of the document can still be used. The name becomes part
// of the test's name, so it must be unique and hold only characters that GoogleTest accepts there.
struct ProblemCase {
    const char* name;
    std::string document;
    std::string finding;
    bool error;
    bool usable;
};

class AdConfigProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(AdConfigProblems, AreReportedAsTheGameWouldMeetThem) {
    const ProblemCase& c = GetParam();
    // Default options are used, so these cases supply no launch query or version of their own.
    AdConfigReport report = CheckAdConfig(c.document, AdConfigCheckOptions{});
    EXPECT_TRUE(HasFinding(report, c.finding, c.error)) << c.finding;
    EXPECT_EQ(report.usable, c.usable);
}

// Only the unparsable, non-object and oversized documents are expected to be unusable. Positions
// in the findings count from 0: entry 1 is the second interval pair, and byte 36 is the \xff
// straight after "customAd,". The oversized case pads with 9u << 20, or 9,437,184 characters, to
// pass the 8 MB limit. In TestShadowedByCheck the versions 1.2 and 1.2.0 are meant to count as
// equal, so the check block hides the test block.
INSTANTIATE_TEST_SUITE_P(
    Documents, AdConfigProblems,
    ::testing::Values(ProblemCase{"Unparsable", "<html>", "unparsable", true, false},
                      ProblemCase{"NotAnObject", "[1,2]", "not a JSON object", true, false},
                      ProblemCase{"MisspeltStep", "{'ADMode':'A','A':{'home':'rewardAd,启动广告'}}",
                                  "\"rewardAd\" looks like a misspelt", true, true},
                      ProblemCase{"WrongTypeNumber", "{'ADMode':'A','A':{'CustomAdInterval':'ten'}}",
                                  "A.CustomAdInterval is not a whole", true, true},
                      ProblemCase{"SkippedIntervalEntry",
                                  "{'ADMode':'A','A':{'Interval':[[30,'customAd'],['x','customAd']]}}",
                                  "A.Interval entry 1 is not a pair", true, true},
                      ProblemCase{"ZeroDivisor", "{'ADMode':'A','A':{'Click':[[0,'customAd']]}}",
                                  "never fires", true, true},
                      ProblemCase{"NamesNoBlock", "{'ADMode':'ADMode_Live'}",
                                  "ADMode names \"ADMode_Live\", which is no block", false, true},
                      ProblemCase{"CheckVersionWithoutItsBlock",
                                  "{'Check_version':'1.0','ADMode':'A','A':{}}",
                                  "a version for ADMode_Check, which is no block", false, true},
                      ProblemCase{"BoxHoldsTheStepsAfterIt", "{'ADMode':'A','A':{'home':'box,rewardedAd'}}",
                                  "A.home: a box step holds the steps after it", false, true},
                      ProblemCase{"InvalidUtf8", "{'ADMode':'A','A':{'home':'customAd,\xff\xfe'}}",
                                  "invalid UTF-8: 2 bytes, the first at byte 36", false, true},
                      ProblemCase{"TooLarge",
                                  "{'ADMode':'A','A':{},'pad':'" + std::string(9u << 20, 'x') + "'}",
                                  "larger than 8 MB", true, false},
                      ProblemCase{"ZeroPlayerCount", "{'ADMode':'A','A':{'TrackPlayerCount':0}}",
                                  "attribution is reported only while the campaign count is 0", false, true},
                      ProblemCase{"UnreachableBlock", "{'ADMode':'A','A':{},'B':{}}",
                                  "block B is never chosen", false, true},
                      ProblemCase{"TestShadowedByCheck",
                                  "{'Check_version':'1.2','Test_version':'1.2.0','ADMode_Check':{},'ADMode_"
                                  "Test':{},'ADMode':'ADMode_Check'}",
                                  "block ADMode_Test is never chosen", false, true},
                      ProblemCase{"BadVersion", "{'Check_version':'1.x','ADMode':'A','A':{}}",
                                  "is not a version", true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// A near miss of a step name is flagged, whether it differs by letter case (CustomAD) or by one
// letter (bax for box). Free descriptions, in Chinese or in English words, and correctly spelt
// steps must pass, or ordinary labels in a document would raise false errors.
TEST(AdConfigCheck, DescriptionsAreNotMistakenForSteps) {
    EXPECT_TRUE(LooksLikeMisspeltStep("rewardAd"));
    EXPECT_TRUE(LooksLikeMisspeltStep("CustomAD"));
    EXPECT_TRUE(LooksLikeMisspeltStep("bax"));
    EXPECT_FALSE(LooksLikeMisspeltStep("启动进入游戏广告"));
    EXPECT_FALSE(LooksLikeMisspeltStep("interface close ad"));
    EXPECT_FALSE(LooksLikeMisspeltStep("customAd"));
}

TEST(AdConfigCheck, TheLaunchQueryChoosesTheMaiLiangBlock) {
    AdConfigCheckOptions options;
    Json::Value query(Json::objectValue);
    query["mailiang"] = 1;
    options.query = query;
    // A tenth of a minute is 6 s, enough for the home event at 0:03 and little else, so the whole
    // timeline can be compared.
    options.minutes = 0.1;
    AdConfigReport report =
        CheckAdConfig("{'ADMode':'A','ADModeMaiLiang':'B','A':{},'B':{'home':'box'}}", options);
    // Both ADMode and ADModeMaiLiang name existing blocks, so getting B shows that the query value
    // took precedence over the ordinary choice.
    EXPECT_EQ(report.block, "B");
    EXPECT_EQ(report.blockReason, "mailiang");
    EXPECT_EQ(report.timeline, std::vector<std::string>{"  0:03  home  box"});
}

TEST(AdConfigCheck, DensityIsWarnedOfAndTheTimelineShowsWindowsAndTheGamesOwnInterstitial) {
    AdConfigCheckOptions options;
    options.minutes = 2.0;
    options.windowsPerMinute = 1.0;
    options.clicksPerMinute = 12;  // the 20th press at 1:40
    AdConfigReport report = CheckAdConfig(
        "{'ADMode':'A','A':{'CustomAdInterval':10,'func_open':'customAd','interstitial':'interstitialAd',"
        "'Interval':[[10,'rewardedAd']]}}",
        options);
    // An interval of 10 s fits twelve times into the 2 minutes, which gives the 12 requests.
    EXPECT_TRUE(HasFinding(report, "density: 12 rewarded videos asked in 2 minutes", false));
    EXPECT_TRUE(HasFinding(report, "closer together than the custom-ad cool-down of 10 s", false));
    auto has = [&](const std::string& line) {
        return std::find(report.timeline.begin(), report.timeline.end(), line) != report.timeline.end();
    };
    EXPECT_TRUE(has("  1:00  func_open  customAd"));
    // The window opened at 1:00 closes 5 s later; the document has no func_close entry, so the
    // event is still listed, but without an ad.
    EXPECT_TRUE(has("  1:05  func_close  (no ad)"));
    EXPECT_TRUE(has("  1:40  interstitial (20 presses)  interstitialAd"));

    // The other options carry over, so windows still open at 1:00 and 2:00. The second one's close
    // would fall at 2:05, past the end, and is not listed; at 2:00 the interstitial comes before
    // the window.
    options.clicksPerMinute = 0;  // an idle player meets the ad hint window after two minutes
    report = CheckAdConfig("{'ADMode':'A','A':{'interstitial':'interstitialAd'}}", options);
    EXPECT_EQ(report.timeline,
              (std::vector<std::string>{
                  "  0:03  home  (no ad)", "  1:00  func_open  (no ad)", "  1:05  func_close  (no ad)",
                  "  2:00  interstitial (ad hint window)  interstitialAd", "  2:00  func_open  (no ad)"}));
    EXPECT_FALSE(HasFinding(report, "density", false));
}

}  // namespace
