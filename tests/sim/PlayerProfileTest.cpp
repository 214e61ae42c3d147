/*
 * Checks how a simulated player's profile is read from JSON, from the parser up to the game's
 * command line. A good document must fill the matching fields; a bad one must give an error that
 * leads with the field at fault and leave the caller's profile as it was. The table of bad
 * documents drives one parameterised test, so a new rule needs only a new row. The last tests read
 * the profiles in the build's assets and run the game itself on a bad one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/sim/PlayerProfile.h"
#include "support/TempDir.h"

using namespace kestrel;

namespace {

const char* const kValid = R"({"name": "t", "sessions_per_day": 3, "session_minutes": 10, "pause_minutes": 60,
  "first_session_hour": 9, "video_gap_minutes": 4, "taps_flying_bonus": false, "notice_videos": true,
  "choice": "merge-first", "seed": 7})";

TEST(PlayerProfile, AValidProfileReadsEveryField) {
    PlayerProfile profile;
    std::string error;
    ASSERT_TRUE(ParsePlayerProfile(kValid, profile, error)) << error;
    EXPECT_EQ(profile.name, "t");
    EXPECT_EQ(profile.sessionsPerDay, 3);
    EXPECT_DOUBLE_EQ(profile.sessionMinutes, 10.0);
    EXPECT_DOUBLE_EQ(profile.pauseMinutes, 60.0);
    EXPECT_DOUBLE_EQ(profile.firstSessionHour, 9.0);
    // Asserted, not expected, because the next line dereferences the optional.
    ASSERT_TRUE(profile.videoGapMinutes.has_value());
    EXPECT_DOUBLE_EQ(*profile.videoGapMinutes, 4.0);
    EXPECT_FALSE(profile.tapsFlyingBonus);
    EXPECT_TRUE(profile.takesNoticeVideos);
    EXPECT_EQ(profile.choice, ChoiceRule::MergeFirst);
    EXPECT_EQ(profile.seed, 7u);
}

// Null is the way to say "no videos"; a gap of 0 is refused below. The document gives only two
// fields, so the others may be left out, unlike the name.
TEST(PlayerProfile, ANullVideoGapIsAPlayerWhoNeverWatches) {
    PlayerProfile profile;
    std::string error;
    ASSERT_TRUE(ParsePlayerProfile(R"({"name": "n", "video_gap_minutes": null})", profile, error)) << error;
    EXPECT_FALSE(profile.videoGapMinutes.has_value());
}

struct BadField {
    const char* text;
    const char* named;  // the error starts with this
};

class PlayerProfileRefuses : public ::testing::TestWithParam<BadField> {};

// The profile is given a marker name first. Several bad documents carry a valid name "x", so a
// parser that wrote fields as it went would overwrite the marker before failing.
TEST_P(PlayerProfileRefuses, NamingTheField) {
    PlayerProfile profile;
    profile.name = "untouched";
    std::string error;
    EXPECT_FALSE(ParsePlayerProfile(GetParam().text, profile, error));
    // rfind with position 0 can match only at the start, so this is a prefix test: a field named
    // later in the message gives npos and fails.
    EXPECT_EQ(error.rfind(GetParam().named, 0), 0u) << error;
    EXPECT_EQ(profile.name, "untouched");  // nothing half-read
}

// A misspelt key is an error, not ignored. The row with three numbers has values that are fine
// alone but too long together: ten sessions of 60 minutes and nine pauses of 120 make 600 + 1080 =
// 1680 minutes, over the 1440 in a day. The last two rows fail before any field is looked at, so
// their errors name none.
INSTANTIATE_TEST_SUITE_P(
    Fields, PlayerProfileRefuses,
    ::testing::Values(BadField{R"({"name": "x", "sesions_per_day": 3})", "sesions_per_day: unknown field"},
                      BadField{R"({"name": "x", "sessions_per_day": 2.5})", "sessions_per_day:"},
                      BadField{R"({"name": "x", "sessions_per_day": 0})", "sessions_per_day:"},
                      BadField{R"({"name": "x", "session_minutes": "8"})", "session_minutes:"},
                      BadField{R"({"name": "x", "pause_minutes": -1})", "pause_minutes:"},
                      BadField{R"({"name": "x", "video_gap_minutes": 0})", "video_gap_minutes:"},
                      BadField{R"({"name": "x", "taps_flying_bonus": "yes"})", "taps_flying_bonus:"},
                      BadField{R"({"name": "x", "choice": "random"})", "choice:"},
                      BadField{R"({"name": "x", "seed": -3})", "seed:"}, BadField{R"({"name": ""})", "name:"},
                      BadField{R"({"seed": 1})", "name: missing"},
                      BadField{R"({"name": "x", "sessions_per_day": 10, "session_minutes": 60,
                                   "pause_minutes": 120})",
                               "sessions_per_day:"},
                      BadField{R"([1, 2])", "must be a JSON object"},
                      BadField{R"({"name": "x",)", "not a JSON document"}));

TEST(PlayerProfile, TheShippedProfilesRead) {
    for (const char* name : {"casual", "engaged", "no-videos"}) {
        PlayerProfile profile;
        std::string error;
        const std::string path = std::string(KESTREL_BUILD_ASSETS) + "/Profiles/" + name + ".json";
        EXPECT_TRUE(ReadPlayerProfile(path, profile, error)) << path << ": " << error;
        // The name inside each file must match its file name.
        EXPECT_EQ(profile.name, name);
    }
}

// The same bad file goes in through both options that take a profile, --simulate and --profile,
// and both must end with the same exit code and message.
TEST(PlayerProfile, TheGameRefusesAWrongProfileWithExitTwoNamingTheField) {
    testing_support::TempDir dir;
    const std::filesystem::path bad = dir.Path() / "bad.json";
    std::ofstream(bad) << R"({"name": "x", "choice": "greedy"})";
    for (const std::string& args :
         {"--simulate '" + bad.string() + "' --days 1 --report '" + dir.Str() + "/out'",
          "--headless --autoplay --seconds 1 --profile '" + bad.string() + "' --data-dir '" + dir.Str() +
              "'"}) {
        const auto run = testing_support::RunGame(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("choice: must be"), std::string::npos) << run.output;
    }
    // The profile is refused before the report folder is made, so a failed run leaves no empty
    // report behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
}

}  // namespace
