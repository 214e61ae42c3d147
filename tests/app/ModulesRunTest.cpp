/*
 * Runs the game headless with different --modules lists and checks what its output and its store
 * say about them. A playing test gives the run a temporary data folder, sometimes with a script
 * that prints named values at set times. The values are read from the output by Printed, and the
 * stored keys come from a second run with --print-store on the same folder. That second run has to
 * come after the playing run has returned, since it reads what was left on disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "support/PrintedValues.h"
#include "support/TempDir.h"

using testing_support::Printed;
using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::WriteScript;

namespace {

// Reads the "data" subfolder, the same one the tests pass to --data-dir, so the two paths must
// change together. A failed print is recorded with EXPECT, and the output is still returned to the
// caller.
std::string StoreOf(const TempDir& dir) {
    auto run = RunGame("--print-store --data-dir '" + (dir.Path() / "data").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

// rfind with position 0 can match only at the very start of the line, so this is a prefix test
// that doesn't scan the rest.
size_t CountLinesStartingWith(const std::string& text, const std::string& prefix) {
    size_t count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

}  // namespace

// The list mixes a module the game knows with one it doesn't, and the message must name the
// rejected one. No data folder is needed because the run must stop at the command line with exit
// code 2.
TEST(ModulesRun, AnUnknownModuleIsACommandLineError) {
    auto run = RunGame("--headless --accept-privacy --seconds 1 --modules upgrade,shops");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("unknown module \"shops\""), std::string::npos) << run.output;
}

TEST(ModulesRun, PrintsTellTheSwitchedOnModulesAndTheDebugCommandsReachThem) {
    TempDir dir;
    const auto script = WriteScript(dir, "play.txt",
                                    "at 0 print modules\n"
                                    "at 1 print upgrades missions\n"
                                    "at 1 debug 钻石-W\n"
                                    "at 1 debug Gift\n"
                                    "at 1 debug Dynamic\n"
                                    "at 2 print diamonds\n"
                                    "at 3 quit\n");
    auto run =
        RunGame("--headless --accept-privacy --debug --seconds 5 --modules upgrade,mission,tip --script '" +
                script.string() + "' --data-dir '" + (dir.Path() / "data").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto values = Printed(run.output);
    // The modules were given as upgrade,mission,tip, so the printed order doesn't follow the
    // command line.
    EXPECT_EQ(values.at("modules"), "upgrade,tip,mission");
    // Only the first three entries are pinned, as a prefix, so more upgrades may follow without
    // breaking the test.
    EXPECT_EQ(values.at("upgrades").rfind("1:0,2:0,3:0,", 0), 0u) << values.at("upgrades");
    // The board's first ball already counts for the summon mission.
    EXPECT_EQ(values.at("missions"), "1:1/10:Doing,2:0/5:Doing,3:0/10000:Doing");
    EXPECT_EQ(values.at("diamonds"), "1e+30");
    // Any one of the three debug commands failing to resolve would put this text in the output.
    EXPECT_EQ(run.output.find("there is no debug command"), std::string::npos) << run.output;
}

TEST(ModulesRun, WithoutModulesNothingOfThemIsStoredOrPrinted) {
    TempDir dir;
    // The script has no quit, so this run ends by its 120 seconds.
    const auto script = WriteScript(dir, "play.txt", "at 1 print modules upgrades missions\n");
    auto run = RunGame("--headless --accept-privacy --autoplay --seconds 120 --script '" + script.string() +
                       "' --data-dir '" + (dir.Path() / "data").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto values = Printed(run.output);
    EXPECT_EQ(values.at("modules"), "");
    EXPECT_EQ(values.at("upgrades"), "");
    EXPECT_EQ(values.at("missions"), "");
    const std::string store = StoreOf(dir);
    EXPECT_EQ(CountLinesStartingWith(store, "Upgrade_"), 0u) << store;
    EXPECT_EQ(CountLinesStartingWith(store, "Mission"), 0u) << store;
}

// The built-in player follows the guide notes into the lists: it claims missions and buys research.
TEST(ModulesRun, TheBuiltInPlayerClaimsMissionsAndBuysResearch) {
    TempDir dir;
    auto run = RunGame("--headless --accept-privacy --autoplay --modules all --seconds 1800 --data-dir '" +
                       (dir.Path() / "data").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("missions claimed"), std::string::npos) << run.output;
    // With the wheel in front of it and its video due, the player spins.
    const size_t spins = run.output.find(" wheel spins");
    ASSERT_NE(spins, std::string::npos) << run.output;
    // Walks back from the label to the number in front of it. In "ab 12 wheel spins" the label
    // starts at 5, the space before the number is at 2, so from is 3 and two characters, "12", are
    // cut out.
    const size_t from = run.output.rfind(' ', spins - 1) + 1;
    EXPECT_GE(std::stoi(run.output.substr(from, spins - from)), 1) << run.output;
    const std::string store = StoreOf(dir);
    EXPECT_GE(CountLinesStartingWith(store, "MissionInfo_0_"), 7u) << store;
    EXPECT_GE(CountLinesStartingWith(store, "Upgrade_"), 1u) << store;
    EXPECT_NE(store.find("MissionData_1_State (text) = Complete"), std::string::npos) << store;
}
