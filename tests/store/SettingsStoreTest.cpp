/*
 * Exercises SettingsStore from plain memory use up to files it cannot read or cannot lock. Setters
 * change memory and mark entries as pending, Flush or closing writes the pending ones, and Open
 * merges the file into what memory already holds. Most tests therefore write through one store,
 * let it close, and check through a second store or a raw SQLite connection, so that the result
 * comes from the file and not from memory. The last tests separate a broken file, which is moved
 * aside and replaced, from a locked one, which must stay put.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "store/StoreTestSupport.h"
#include "support/TempDir.h"

using engine::EntryType;
using engine::SettingsStore;
using namespace store_test;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts in its own empty folder with
// no settings.db.
class SettingsStoreTest : public ::testing::Test {
protected:
    testing_support::TempDir mDir;
    std::filesystem::path File() const { return mDir.Path() / "settings.db"; }
};

TEST_F(SettingsStoreTest, TypedEntriesInMemory) {
    SettingsStore store;
    // Without Open the store works from memory alone, and a missing key gives the caller's
    // default.
    EXPECT_EQ(store.GetInt("i", 7), 7);
    EXPECT_EQ(store.GetFloat("f", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("s", "def"), "def");

    store.SetInt("i", -3);
    store.SetFloat("f", 0.25f);
    store.SetString("s", "text");
    // Doubles have no type of their own: they are stored as their 15-digit text, so this one is an
    // entry of type Text that holds "0.3".
    store.SetDouble("d", 0.1 + 0.2);
    EXPECT_EQ(store.GetInt("i", 7), -3);
    EXPECT_EQ(store.GetFloat("f", 1.5f), 0.25f);
    EXPECT_EQ(store.GetString("s", "def"), "text");
    EXPECT_EQ(store.GetString("d", ""), "0.3");
    EXPECT_EQ(store.TypeOf("d"), EntryType::Text);

    // A later write of another type replaces the entry.
    store.SetString("i", "now text");
    EXPECT_EQ(store.TypeOf("i"), EntryType::Text);
    EXPECT_FALSE(store.Flush()) << "no file to write to";
}

TEST_F(SettingsStoreTest, KeyOfAnotherTypeGivesTheDefaultAndALogLine) {
    SettingsStore store;
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("text", "abc");
    store.SetDouble("double", 3);
    struct Case {
        const char* key;
        EntryType read;
    };
    // Nothing is converted between types: the int 5 read as a float gives the default 4.5, not
    // 5.0. "double" is not paired with Text, because that is the type it is stored as and the read
    // would succeed.
    const Case cases[] = {{"int", EntryType::Float},  {"int", EntryType::Text}, {"float", EntryType::Int},
                          {"float", EntryType::Text}, {"text", EntryType::Int}, {"text", EntryType::Float},
                          {"double", EntryType::Int}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " read as " + std::string(engine::EntryTypeName(c.read)));
        // A capture per case, so the line checked below belongs to this read and not to an earlier
        // one.
        engine::LogCapture log;
        switch (c.read) {
            case EntryType::Int:
                EXPECT_EQ(store.GetInt(c.key, 42), 42);
                break;
            case EntryType::Float:
                EXPECT_EQ(store.GetFloat(c.key, 4.5f), 4.5f);
                break;
            case EntryType::Text:
                EXPECT_EQ(store.GetString(c.key, "dflt"), "dflt");
                break;
        }
        EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\" holds a"));
    }
    EXPECT_EQ(store.GetInt("int", 0), 5) << "the entry itself is untouched";
}

TEST_F(SettingsStoreTest, HasDeleteAndDeleteAllSurviveReopening) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(mDir.Path()));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Flush());
        // Comes after the flush, so the deletion is still pending when the block ends and only
        // closing can write it.
        store.DeleteKey("b");
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("b", -1), -1);
    }
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(mDir.Path()));
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b")) << "the deletion was written on close";
        EXPECT_TRUE(store.HasKey("c"));
        // The deletion of all keys and the new "d" go out in the same flush. The order must hold
        // in the file as well: "a" and "c" go, "d" stays.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("d", 4);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(mDir.Path()));
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.GetInt("d", 0), 4);
}

TEST_F(SettingsStoreTest, EveryKindOfValueSurvivesCloseAndReopen) {
    // The zero is added as a char because a literal converted to std::string ends at its first
    // zero. Text that is bound or read back as a C string would lose " after nul".
    const std::string oddText = std::string("line one\nline two, \"quoted\" 中文 ") + '\0' + " after nul";
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(mDir.Path()));
        store.SetInt("int_min", std::numeric_limits<int32_t>::min());
        store.SetInt("int_max", std::numeric_limits<int32_t>::max());
        store.SetFloat("float", 0.1f);
        store.SetFloat("float_inf", -std::numeric_limits<float>::infinity());
        // SQLite turns a NaN bound as a floating-point value into NULL, so this entry shows that
        // NaN survives the file as well.
        store.SetFloat("float_nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("float_denorm", std::numeric_limits<float>::denorm_min());
        store.SetString("text", oddText);
        store.SetString("empty", "");
        // More than 15 digits, so the value comes back rounded, as 1.23456789012346E+17.
        store.SetDouble("double", 123456789012345678.0);
        store.Close();
        EXPECT_FALSE(store.IsOpen());
        // Close ends the link to the file but keeps the entries.
        EXPECT_EQ(store.GetInt("int_max", 0), std::numeric_limits<int32_t>::max()) << "memory stays readable";
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(mDir.Path()));
    EXPECT_EQ(store.GetInt("int_min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("int_max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetFloat("float", 0), 0.1f);
    EXPECT_EQ(store.GetFloat("float_inf", 0), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store.GetFloat("float_nan", 0)));
    EXPECT_EQ(store.GetFloat("float_denorm", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetString("text", ""), oddText);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetString("double", ""), "1.23456789012346E+17");
    // One entry for each of the nine writes above; a value that was dropped or stored twice would
    // change the count.
    EXPECT_EQ(store.Entries().size(), 9u);
}

TEST_F(SettingsStoreTest, FlushWritesOnlyTheChangedEntries) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(mDir.Path()));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "three");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingCount(), 0u);

    // Another writer changes "b" behind the store's back; only what the store changed may be written.
    RawDb other(File());
    // The store still has 2 for "b" in memory. If a later flush wrote all entries instead of the
    // changed ones, it would put 2 back over this 99.
    ASSERT_EQ(other.Exec("UPDATE settings SET value = 99 WHERE key = 'b'"), SQLITE_OK);
    // A flush with nothing pending succeeds; false is kept for writes that did not reach the file.
    ASSERT_TRUE(store.Flush()) << "nothing to write";
    store.SetInt("a", 10);
    store.SetInt("a", 11);
    // Pending entries are counted by key, not by write: two writes to "a" make one, and the later
    // value, 11, is what reaches the file.
    EXPECT_EQ(store.PendingCount(), 1u);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(other.Scalar("SELECT value FROM settings WHERE key = 'a'"), "11");
    EXPECT_EQ(other.Scalar("SELECT value FROM settings WHERE key = 'b'"), "99");
    EXPECT_EQ(other.Scalar("SELECT value FROM settings WHERE key = 'c'"), "three");
}

TEST_F(SettingsStoreTest, FileIsInWalModeWithTheSettingsTable) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(mDir.Path()));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    RawDb other(File());
    // WAL mode is recorded in the database file, so a separate connection sees it too.
    EXPECT_EQ(other.Scalar("PRAGMA journal_mode"), "wal");
    // The type numbers are part of the file format: ints are stored as 0, and existing files
    // depend on it.
    EXPECT_EQ(other.Scalar("SELECT type FROM settings WHERE key = 'a'"), "0");
}

TEST_F(SettingsStoreTest, WritesBeforeOpeningAreKeptOverTheFile) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(mDir.Path()));
        store.SetInt("shared", 1);
        store.SetInt("file_only", 2);
    }
    SettingsStore store;
    // Written before Open, so when the file is read its 1 must not replace this 5, while
    // "file_only", unknown to memory, is taken over.
    store.SetInt("shared", 5);
    ASSERT_TRUE(store.Open(mDir.Path()));
    EXPECT_EQ(store.GetInt("shared", 0), 5);
    EXPECT_EQ(store.GetInt("file_only", 0), 2);
    // The early write counts as an unsaved change, so closing puts 5 into the file without another
    // set.
    store.Close();
    SettingsStore again;
    ASSERT_TRUE(again.Open(mDir.Path()));
    EXPECT_EQ(again.GetInt("shared", 0), 5);
}

TEST_F(SettingsStoreTest, MalformedRowsAreSkippedAndLeftInTheFile) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(mDir.Path()));
        store.SetInt("good", 1);
    }
    {
        RawDb other(File());
        // Three ways to be malformed: a number beyond the int32 maximum of 2147483647, a type
        // number the store does not know, and text in a row marked as an int.
        ASSERT_EQ(other.Exec("INSERT INTO settings VALUES ('huge', 0, 99999999999), ('odd', 7, 'x'), "
                             "('wrong', 0, 'text')"),
                  SQLITE_OK);
    }
    engine::LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(mDir.Path()));
    EXPECT_EQ(store.GetInt("good", 0), 1);
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_EQ(log.Count("ignoring the stored entry"), 3u);
    store.SetInt("good", 2);
    store.Close();
    RawDb other(File());
    // The good row plus the three skipped ones: a row that cannot be read is still kept, so
    // writing "good" must not clear out the rest.
    EXPECT_EQ(other.Scalar("SELECT count(*) FROM settings"), "4");
}

// A file that is not a settings store is renamed aside byte for byte, and a working store replaces it.
TEST_F(SettingsStoreTest, UnreadableStoreIsMovedAsideAndNeverDeleted) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: a directory
    };
    // The length is given because the bytes contain zeros, at which the string would otherwise
    // end.
    std::string pngHeader("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    pngHeader.append(3000, '\x7f');
    const Case cases[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"text file", "this is not a database\n"},
        {"other file", pngHeader},
        {"directory", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case; in a shared one the files moved aside by earlier cases would
        // break the count of one below.
        testing_support::TempDir dir;
        const auto file = dir.Path() / "settings.db";
        if (c.bytes.empty()) {
            std::filesystem::create_directory(file);
            WriteBytes(file / "inside.txt", "kept");
        } else {
            WriteBytes(file, c.bytes);
        }
        engine::LogCapture log;
        SettingsStore store;
        // Open still succeeds, because a new store has taken the place of the unreadable one.
        EXPECT_TRUE(store.Open(dir.Path()));
        EXPECT_TRUE(log.Contains("is unreadable"));
        const auto aside = FilesStartingWith(dir.Path(), "settings.db.unreadable-");
        // Has to stop the test on failure, since aside[0] is used right after.
        ASSERT_EQ(aside.size(), 1u);
        if (c.bytes.empty())
            EXPECT_EQ(ReadBytes(aside[0] / "inside.txt"), "kept");
        else
            EXPECT_EQ(ReadBytes(aside[0]), c.bytes);

        EXPECT_TRUE(store.Entries().empty()) << "starts on defaults";
        store.SetInt("after", 1);
        ASSERT_TRUE(store.Flush());
        store.Close();
        // Opening once more shows that the replacement is a real file and not just entries in
        // memory.
        SettingsStore reopened;
        ASSERT_TRUE(reopened.Open(dir.Path()));
        EXPECT_EQ(reopened.GetInt("after", 0), 1);
    }
}

TEST_F(SettingsStoreTest, DamagedDatabaseIsMovedAside) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(mDir.Path()));
        // About 200,000 bytes of values, so the table spreads over many pages behind the first.
        for (int i = 0; i < 2000; ++i)
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    // Keep the header page, wreck the pages of the table.
    std::string bytes = ReadBytes(File());
    // Makes sure that closing brought the rows into the main file; with them still in the -wal,
    // the loop below would have little to damage.
    ASSERT_GT(bytes.size(), 20000u);
    // The first 4096 bytes stay intact, so the file still looks like a database and the damage
    // shows only when the pages behind them are read.
    for (size_t i = 4096; i < bytes.size(); i += 7)
        bytes[i] = char(i * 31);
    WriteBytes(File(), bytes);

    engine::LogCapture log;
    SettingsStore store;
    EXPECT_TRUE(store.Open(mDir.Path()));
    EXPECT_TRUE(log.Contains("is unreadable"));
    const auto aside = FilesStartingWith(mDir.Path(), "settings.db.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    // The only earlier session found no store it could have backed up, so there is nothing to
    // restore and the store starts empty.
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(SettingsStoreTest, SecondUnreadableStoreInTheSameSecondGetsItsOwnName) {
    // The clock stands still at 2023-11-14 22:13:20 UTC, so both files moved aside get the same
    // time stamp.
    engine::WallClock::Manual clock(1700000000);
    clock.Use();
    for (int i = 0; i < 2; ++i) {
        // The second pass writes its junk over the working store that the first pass left behind.
        WriteBytes(File(), "junk " + std::to_string(i));
        SettingsStore store;
        EXPECT_TRUE(store.Open(mDir.Path()));
    }
    // The time source outlives this test, while the manual clock does not; it has to be reset
    // before `clock` goes out of scope.
    engine::WallClock::ResetSource();
    EXPECT_EQ(ReadBytes(mDir.Path() / "settings.db.unreadable-20231114T221320Z"), "junk 0");
    // The second file gets "-2" after the stamp; without it the rename would replace the first
    // file and lose its bytes.
    EXPECT_EQ(ReadBytes(mDir.Path() / "settings.db.unreadable-20231114T221320Z-2"), "junk 1");
}

// A sound store that another process holds locked is not unreadable: it stays where it is, untouched.
TEST_F(SettingsStoreTest, LockedStoreIsLeftAloneAndTheGamePlaysOnInMemory) {
    {
        // Created with plain SQL and not through the store, which would have put it into WAL mode,
        // where an exclusive transaction alone does not keep readers out.
        RawDb setup(File());
        ASSERT_EQ(setup.Exec("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                             "value NOT NULL) WITHOUT ROWID; INSERT INTO settings VALUES ('kept', 0, 5)"),
                  SQLITE_OK);
    }
    const std::string before = ReadBytes(File());
    RawDb holder(File());
    ASSERT_EQ(holder.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);

    engine::LogCapture log;
    SettingsStore store;
    // Set before Open, since that is where the store waits for the lock; a short wait keeps the
    // test quick.
    store.SetBusyTimeout(50);
    EXPECT_FALSE(store.Open(mDir.Path()));
    EXPECT_TRUE(log.Contains("cannot use"));
    EXPECT_TRUE(FilesStartingWith(mDir.Path(), "settings.db.unreadable").empty());
    // The entry changes in memory only: Flush has to report failure, and the file must keep its 5,
    // as the comparison at the end shows.
    store.SetInt("kept", 6);
    EXPECT_FALSE(store.Flush());
    holder.Exec("COMMIT");
    EXPECT_EQ(ReadBytes(File()), before);
}

}  // namespace
