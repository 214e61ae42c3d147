/*
 * Checks the cases where the game must refuse to start, or must say that it could not save, and
 * that each has its own exit code and message. The cases are a locked folder, a read-only folder,
 * missing core tables and bad command-line values; the last test damages the store between
 * sessions and expects the backup to come back. Each test sets up the folder first, runs the game
 * as a separate process, and then compares its output and the files left behind. Stored values are
 * read with a --print-store run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/DataDirLock.h"
#include "store/ReadOnlyMount.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

// Takes a path rather than a TempDir, so callers can also name a subfolder that doesn't exist yet
// or a mount point.
std::string Headless(const std::filesystem::path& dir, double seconds) {
    return "--headless --accept-privacy --seconds " + std::to_string(seconds) + " --data-dir '" +
           dir.string() + "'";
}

// The number after `label` on the summary line that starts with `line`.
double Figure(const std::string& output, const std::string& line, const std::string& label) {
    // Callers start the line text with "\n" to tie it to the beginning of a line.
    const size_t at = output.find(line);
    if (at == std::string::npos) return -1;
    // The search starts at at + 1 to step over that leading line break. From at itself it would
    // find the same one and leave an empty line to search.
    const size_t end = output.find('\n', at + 1);
    const size_t pos = output.substr(at, end - at).find(label);
    if (pos == std::string::npos) return -1;
    // atof skips leading spaces and stops at the first character that isn't part of the number, so
    // the rest of the line does no harm. A missing line or label gives -1 instead.
    return std::atof(output.c_str() + at + pos + label.size());
}

TEST(SafeExit, ASecondGameOnTheFolderIsRefusedAndTouchesNothing) {
    TempDir dir;
    // An ordinary run first, so that the folder holds a real save whose listing can be compared
    // later.
    ASSERT_EQ(RunGame(Headless(dir.Path(), 5)).exitCode, 0);
    engine::DataDirLock held;
    // The test process itself plays the part of the first game by holding the lock.
    ASSERT_EQ(held.Acquire(dir.Path()), engine::DataDirLock::Result::Locked);
    const std::string before = store_test::Listing(dir.Path());

    const auto second = RunGame(Headless(dir.Path(), 5));
    EXPECT_EQ(second.exitCode, 4) << second.output;
    EXPECT_NE(second.output.find("another game is running on"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Launch Awake"), std::string::npos) << "it must not start";
    // The refused start must leave the folder's listing exactly as it was.
    EXPECT_EQ(store_test::Listing(dir.Path()), before);

    // Reading a save takes no lock.
    const auto print = RunGame("--print-store --data-dir '" + dir.Str() + "'");
    EXPECT_EQ(print.exitCode, 0) << print.output;
    EXPECT_NE(print.output.find("Game_Version (text)"), std::string::npos);

    // The lock has to go before the last run, which shows that the folder can be played again once
    // nobody holds it.
    held.Release();
    EXPECT_EQ(RunGame(Headless(dir.Path(), 5)).exitCode, 0);
}

TEST(SafeExit, AReadOnlyFolderShowsTheSavedGameAndTheLostSaveIsReported) {
    TempDir dir;
    const auto first = RunGame(Headless(dir.Path(), 60) + " --autoplay");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const double summons = Figure(first.output, "\nas saved ", "summons ");
    // Requires real progress in the first session, so that the later comparison isn't made between
    // two empty games or two values of -1.
    ASSERT_GT(summons, 1) << first.output;

    TempDir mountPoint;
    // Declared after both temporary folders, so it is destroyed before them.
    store_test::ReadOnlyMount mount(dir.Path(), mountPoint.Path() / "ro");
    if (!mount.Ok()) GTEST_SKIP() << "read-only bind mounts are not permitted here (" << mount.Error() << ")";
    const auto second = RunGame(Headless(mountPoint.Path() / "ro", 5));
    EXPECT_EQ(second.exitCode, 3) << second.output;
    // Both runs print the figures of the save, so equal numbers show that the second one loaded
    // the game although it could not write.
    EXPECT_EQ(Figure(second.output, "\nas saved ", "summons "), summons) << second.output;
    // The label "(" picks the exact cash in brackets, not the short form. It may have grown during
    // the five seconds, hence at least and not equal.
    EXPECT_GE(Figure(second.output, "\ncash now", "("), Figure(first.output, "\ncash now", "("))
        << second.output;
    EXPECT_NE(second.output.find("progress is not being saved"), std::string::npos);
    EXPECT_NE(second.output.find("NOT SAVED"), std::string::npos);
    EXPECT_NE(second.output.find("the last save failed"), std::string::npos);
    // The launch's first save and the one at quit.
    EXPECT_NE(second.output.find("0 written, 2 failed"), std::string::npos) << second.output;
}

TEST(SafeExit, AnInstallWithoutItsCoreTablesStopsBeforeTouchingTheDataFolder) {
    TempDir assets;
    std::filesystem::copy(KESTREL_BUILD_ASSETS, assets.Path() / "a",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets.Path() / "a" / "refdata" / "layout.txt");
    std::filesystem::copy(KESTREL_BUILD_ASSETS, assets.Path() / "b",
                          std::filesystem::copy_options::recursive);
    // Opening with trunc and writing nothing leaves the file in place but empty, which is a
    // different case from the removed file in folder a.
    std::ofstream(assets.Path() / "b" / "refdata" / "hero.txt", std::ios::trunc);
    std::filesystem::copy(KESTREL_BUILD_ASSETS, assets.Path() / "c",
                          std::filesystem::copy_options::recursive);
    // Here the table has its name and column line but no rows, so a check that the file merely has
    // content would not catch it.
    std::ofstream(assets.Path() / "c" / "refdata" / "factory.txt", std::ios::trunc)
        << "factories\nFactoryID\tPrefabName\n\n";
    struct Case {
        const char* name;
        std::filesystem::path assets;
        const char* message;
    };
    const Case cases[] = {
        {"no asset folder", assets.Path() / "missing", "does not exist"},
        {"no layout table", assets.Path() / "a", "lacks the core tables refdata/layout"},
        {"an empty ball table", assets.Path() / "b", "the core tables refdata/hero of the asset folder"},
        {"a factory table with only its header", assets.Path() / "c", "refdata/factory of the asset folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        // The data folder is a subfolder nobody has created, so its existence after the run would
        // show that the game had touched it.
        const auto run = RunGame(Headless(data.Path() / "save", 5) + " --assets '" + c.assets.string() + "'");
        EXPECT_EQ(run.exitCode, 5) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(data.Path() / "save"));
    }
}

TEST(SafeExit, SecondsThatMeanNothingAreRefused) {
    // Covers values that aren't finite, aren't above zero or aren't numbers; 1e400 is too large
    // for a double.
    for (const char* value : {"nan", "inf", "-inf", "0", "-3", "1e400", "ten"}) {
        SCOPED_TRACE(value);
        const auto run = RunGame(std::string("--headless --seconds ") + value);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("must be a number of seconds above 0"), std::string::npos) << run.output;
        EXPECT_LT(run.output.size(), 200u) << "a short message";
    }
    // A run must end: more than ten years of game time is refused.
    for (const char* value : {"1e300", "315576001"}) {
        SCOPED_TRACE(value);
        const auto run = RunGame(std::string("--headless --seconds ") + value);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("at most ten years"), std::string::npos) << run.output;
    }
}

TEST(SafeExit, DataFoldersThatNameNothingAreRefused) {
    TempDir dir;
    // Gives one case a path that exists but is a file. It is also the folder's sole content, so
    // the last case finds a folder without a store.
    std::ofstream(dir.Path() / "file") << "x";
    const struct {
        std::string args;
        const char* reason;
    } cases[] = {
        {"--headless --seconds 1 --data-dir ''", "--data-dir: expected a folder"},
        {"--print-store --data-dir ''", "--data-dir: expected a folder"},
        {"--print-store --data-dir '" + (dir.Path() / "file").string() + "'", "is not a folder"},
        {"--print-store --data-dir '" + dir.Str() + "'", "holds no stored settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto run = RunGame(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

TEST(SafeExit, AConfigurationServerThatWouldNotBeFetchedIsRefusedOnTheCommandLine) {
    // One case for each reason: text that isn't a URL, a scheme that isn't fetched, and plain http
    // to a host that isn't loopback.
    const struct {
        const char* url;
        const char* reason;
    } cases[] = {{"notaurl", "not a usable URL"},
                 {"ftp://files.example/ad/", "the scheme ftp is not fetched"},
                 {"http://example.com/", "plain http is only used for a loopback address"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto run = RunGame(std::string("--headless --seconds 1 --config-url ") + c.url);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

}  // namespace

namespace {

std::string StoredText(const std::filesystem::path& dir, const std::string& key) {
    const auto print = RunGame("--print-store --data-dir '" + dir.string() + "'");
    // The leading line break and the " (" after the key make the whole name match, so a key that
    // is part of a longer one isn't mistaken for it.
    const std::string prefix = "\n" + key + " (";
    // The line break put in front lets the first line match too. It also shifts the text by one,
    // so the position of the break found here is the position of the key's first letter in
    // print.output.
    const size_t at = ("\n" + print.output).find(prefix);
    if (at == std::string::npos) return "";
    const size_t eq = print.output.find(" = ", at);
    // Cuts from behind " = ", which is three characters long, to the end of the line. "Key (int) =
    // 25" gives "25".
    return print.output.substr(eq + 3, print.output.find('\n', eq) - eq - 3);
}

// A save lost or damaged between two sessions comes back as the last session left it: the quit takes
// a backup, and a missing store is restored like a damaged one.
TEST(SafeExit, AStoreLostOrDamagedAfterASessionComesBackAsThatSessionLeftIt) {
    const struct {
        const char* name;
        // The lambdas below capture nothing, which is what lets them convert to a plain function
        // pointer.
        void (*harm)(const std::filesystem::path& store);
    } cases[] = {
        {"deleted", [](const std::filesystem::path& store) { std::filesystem::remove(store); }},
        {"overwritten",
         [](const std::filesystem::path& store) { std::ofstream(store) << std::string(5000, 'z'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(RunGame(Headless(dir.Path(), 30) + " --autoplay").exitCode, 0);
        // A second, longer session follows on the same folder, so the backup of the first one
        // would no longer be the right one to restore.
        ASSERT_EQ(RunGame(Headless(dir.Path(), 90) + " --autoplay").exitCode, 0);
        const std::string total = StoredText(dir.Path(), "Global_Coin_Total");
        ASSERT_FALSE(total.empty());
        c.harm(dir.Path() / "settings.db");
        const auto run = RunGame(Headless(dir.Path(), 1));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("restored the backup settings.db.backup-"), std::string::npos)
            << run.output;
        // At least and not equal, because the one-second run after the restore may add to the
        // total.
        EXPECT_GE(std::atof(StoredText(dir.Path(), "Global_Coin_Total").c_str()), std::atof(total.c_str()));
    }
}

}  // namespace
