/*
 * Checks what PrintStore writes to a stream and returns for a store folder that is closed, still
 * open, missing, unreadable or left by a crash. Most tests fill a folder through SettingsStore,
 * then call PrintStore on the same path and compare the whole output, so order, type names and
 * number format all count. Printing must also be free of side effects, which is checked by
 * comparing files before and after.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "store/ReadOnlyMount.h"
#include "store/StoreTestSupport.h"
#include "support/TempDir.h"

using engine::PrintStore;
using engine::SettingsStore;
using namespace store_test;

namespace {

TEST(PrintStoreTest, PrintsEveryEntrySortedByKey) {
    testing_support::TempDir dir;
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetString("Game_Version", "0.1.0");
        store.SetInt("Global_Diamond", -12);
        store.SetFloat("Volume", 0.1f);
        store.SetFloat("Big", 1e20f);
        // A double comes back as text, here 1E+15, while the float above keeps its own type and
        // prints as 1e+20.
        store.SetDouble("Cash", 1e15);
        store.SetString("Multi", "a b\tc");
    }
    std::ostringstream out;
    EXPECT_EQ(PrintStore(dir.Path(), out), 0);
    EXPECT_EQ(out.str(),
              "Big (float) = 1e+20\n"
              "Cash (text) = 1E+15\n"
              "Game_Version (text) = 0.1.0\n"
              "Global_Diamond (int) = -12\n"
              "Multi (text) = a b\tc\n"
              "Volume (float) = 0.1\n");
}

TEST(PrintStoreTest, ReadsAStoreThatIsStillOpen) {
    testing_support::TempDir dir;
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.SetInt("live", 3);
    ASSERT_TRUE(store.Flush());
    // Set after the flush and never flushed itself, so the printed store must not show it.
    store.SetInt("unflushed", 4);
    std::ostringstream out;
    EXPECT_EQ(PrintStore(dir.Path(), out), 0);
    EXPECT_EQ(out.str(), "live (int) = 3\n");
}

TEST(PrintStoreTest, MissingStorePrintsNothing) {
    testing_support::TempDir dir;
    std::ostringstream out;
    EXPECT_EQ(PrintStore(dir.Path(), out), engine::kPrintStoreNothing);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.db")) << "printing creates no store";
    WriteBytes(dir.Path() / "a file", "x");
    EXPECT_EQ(PrintStore(dir.Path() / "a file", out), engine::kPrintStoreNothing);
    EXPECT_EQ(PrintStore(dir.Path() / "no such folder", out), engine::kPrintStoreNothing);
}

TEST(PrintStoreTest, UnreadableStoreIsReportedAndLeftWhereItIs) {
    testing_support::TempDir dir;
    const auto file = dir.Path() / "settings.db";
    // 3000 bytes of 'x' lack the SQLite header, so the file exists but cannot be read as a
    // database.
    WriteBytes(file, std::string(3000, 'x'));
    engine::LogCapture log;
    std::ostringstream out;
    EXPECT_NE(PrintStore(dir.Path(), out), 0);
    EXPECT_TRUE(log.Contains("cannot read the stored settings"));
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(ReadBytes(file), std::string(3000, 'x'));
    // Opening a SettingsStore moves a damaged file aside under a longer name; printing must not.
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "settings.db.").empty());
}

TEST(PrintStoreTest, LeavesTheStoreFileAsItWas) {
    testing_support::TempDir dir;
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetInt("a", 1);
    }
    const auto file = dir.Path() / "settings.db";
    const std::string before = ReadBytes(file);
    // The time catches a rewrite with identical bytes, which comparing contents would miss.
    const auto modified = std::filesystem::last_write_time(file);
    std::ostringstream out;
    EXPECT_EQ(PrintStore(dir.Path(), out), 0);
    EXPECT_EQ(out.str(), "a (int) = 1\n");
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(std::filesystem::last_write_time(file), modified);
}

}  // namespace

namespace {

// A game that crashed leaves its commits in the -wal; printing reads them and leaves every file as
// it was (no -shm made, nothing replayed).
TEST(PrintStoreTest, LeavesTheFolderAsItFoundIt) {
    testing_support::TempDir running;
    testing_support::TempDir crashed;
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(running.Path()));
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Flush());
        // Copied while the store is open: SQLite deletes the -wal when the last connection closes,
        // and copy_file throws if its source is absent.
        for (const char* name : {"settings.db", "settings.db-wal"})
            std::filesystem::copy_file(running.Path() / name, crashed.Path() / name);
    }
    // By now the first folder has been closed normally; the second still has its copied -wal.
    for (const auto* dir : {&running, &crashed}) {
        const std::string before = store_test::Listing(dir->Path());
        std::ostringstream out;
        EXPECT_EQ(PrintStore(dir->Path(), out), 0);
        EXPECT_EQ(out.str(), "a (int) = 1\nb (int) = 2\n");
        EXPECT_EQ(store_test::Listing(dir->Path()), before);
    }
}

}  // namespace
