#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreBackups.h"
#include "store/ReadOnlyMount.h"
#include "store/StoreTestSupport.h"
#include "support/TempDir.h"

using engine::SettingsStore;
using namespace store_test;

namespace {

constexpr int kKeys = 1500;

std::string Key(int i) {
    return "Fac_" + std::to_string(i) + "_Coin";
}

// One game session on `dir` that leaves `cash` stored; its launch backs up what it found, as the game
// does once its values are checked.
void SessionOn(const std::filesystem::path& dir, const std::string& cash) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir));
    store.TakeBackup(SettingsStore::BackupKind::Launch);
    store.SetString("Global_Coin", cash);
    for (int i = 0; i < 50; ++i)
        store.SetInt(Key(i), i);
    ASSERT_TRUE(store.Close());
}

std::string Integrity(const std::filesystem::path& file) {
    RawDb db(file);
    return db.Scalar("PRAGMA integrity_check");
}

class StoreRecoveryTest : public ::testing::Test {
protected:
    testing_support::TempDir mDir;
    std::filesystem::path File() const { return mDir.Path() / "settings.db"; }
    void Session(const std::string& cash) { SessionOn(mDir.Path(), cash); }
};

// Pages damaged under an open store: the next commit finds them, the file is moved aside as it is and
// a new one gets every value from memory, old and new.
TEST_F(StoreRecoveryTest, DamageFoundByACommitIsRepairedFromMemoryWithNothingLost) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(mDir.Path()));
        for (int i = 0; i < kKeys; ++i)
            store.SetString(Key(i), std::string(60, 'a'));
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(mDir.Path()));
    // Wreck every page after the schema and the table's root, then let another connection commit,
    // which makes the store read its pages from the file again.
    std::string bytes = ReadBytes(File());
    ASSERT_GT(bytes.size(), 40000u);
    for (size_t i = 2 * 4096; i < bytes.size(); i += 3)
        bytes[i] = char(0xA5 ^ i);
    WriteBytes(File(), bytes);
    {
        RawDb other(File());
        ASSERT_EQ(other.Exec("PRAGMA user_version = 7"), SQLITE_OK);
    }
    for (int i = 0; i < kKeys; i += 2)
        store.SetString(Key(i), "new " + std::to_string(i));

    engine::LogCapture log;
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(log.Count("is damaged"), 1u);
    EXPECT_EQ(FilesStartingWith(mDir.Path(), "settings.db.unreadable-").size(), 1u);
    store.SetInt("after", 1);
    EXPECT_TRUE(store.Close());

    EXPECT_EQ(Integrity(File()), "ok");
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(mDir.Path()));
    for (int i = 0; i < kKeys; ++i)
        ASSERT_EQ(reopened.GetString(Key(i), "lost"),
                  i % 2 ? std::string(60, 'a') : "new " + std::to_string(i))
            << i;
    EXPECT_EQ(reopened.GetInt("after", 0), 1);
}

// A store that fails the check when it opens is moved aside byte for byte and the newest good backup
// is used whole; its cash is the cash of the session that backup was taken at.
TEST_F(StoreRecoveryTest, GarbageStoreIsRestoredFromTheNewestBackup) {
    Session("500");
    Session("700");  // opening it backed up "500"
    const std::string garbage(9000, '\x5a');
    WriteBytes(File(), garbage);

    engine::LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(mDir.Path()));
    EXPECT_EQ(store.GetString("Global_Coin", "defaults"), "500");
    EXPECT_EQ(store.GetInt(Key(49), -1), 49);
    EXPECT_EQ(store.RestoredFrom().rfind("settings.db.backup-", 0), 0u) << store.RestoredFrom();
    EXPECT_TRUE(log.Contains("restored the backup " + store.RestoredFrom()));
    const auto aside = FilesStartingWith(mDir.Path(), "settings.db.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), garbage);

    store.SetString("Global_Coin", "510");
    ASSERT_TRUE(store.Close());
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(mDir.Path()));
    EXPECT_EQ(reopened.GetString("Global_Coin", ""), "510");
    EXPECT_TRUE(reopened.RestoredFrom().empty());
}

// The damage cases the backups exist for: each must start from the newest good backup, never from
// defaults while one exists.
TEST_F(StoreRecoveryTest, DamagedStoresStartFromTheNewestGoodBackup) {
    struct Case {
        const char* name;
        void (*damage)(std::string& bytes);
    };
    const Case cases[] = {
        {"emptied", [](std::string& b) { b.clear(); }},
        {"cut after the header", [](std::string& b) { b.resize(100); }},
        {"cut in the middle", [](std::string& b) { b.resize(b.size() / 2 + 17); }},
        {"table pages zeroed", [](std::string& b) { std::fill(b.begin() + 4096, b.end(), '\0'); }},
        {"header flipped",
         [](std::string& b) {
             b[20] = char(b[20] ^ 0x40);
             b[3] = 'X';
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const auto file = dir.Path() / "settings.db";
        SessionOn(dir.Path(), "41");
        SessionOn(dir.Path(), "42");
        {
            SettingsStore store;
            ASSERT_TRUE(store.Open(dir.Path()));
            ASSERT_TRUE(store.TakeBackup(SettingsStore::BackupKind::Launch));  // backs up "42"
            for (int i = 0; i < kKeys; ++i)
                store.SetString(Key(i), std::string(40, 'z'));
        }
        std::string bytes = ReadBytes(file);
        c.damage(bytes);
        WriteBytes(file, bytes);

        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        EXPECT_EQ(store.GetString("Global_Coin", "defaults"), "42");
        EXPECT_FALSE(store.RestoredFrom().empty());
        ASSERT_TRUE(store.Close());
        EXPECT_EQ(Integrity(file), "ok");
    }
}

TEST_F(StoreRecoveryTest, ADamagedBackupIsPassedOverForTheNextOlderOne) {
    Session("1");
    Session("2");  // backs up "1"
    Session("3");  // backs up "2"
    const auto backups = engine::StoreBackups(File()).List();
    ASSERT_FALSE(backups.empty());
    WriteBytes(backups.front().path, "not a store");  // the newest one: "2"
    WriteBytes(File(), "not a store either");

    engine::LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(mDir.Path()));
    EXPECT_TRUE(log.Contains("cannot be used"));
    // The older copies hold "2" (the day copy of the second session) or "1".
    const std::string cash = store.GetString("Global_Coin", "defaults");
    EXPECT_TRUE(cash == "2" || cash == "1") << cash;
    EXPECT_NE(store.RestoredFrom(), backups.front().path.filename().string());
}

// One launch copy per launch and one day copy per day, the last three of each.
TEST_F(StoreRecoveryTest, BackupsRollOverKeepingThreeOfEachKind) {
    engine::WallClock::Manual clock(1700000000);
    clock.Use();
    Session("0");
    for (int day = 1; day <= 6; ++day) {
        Session(std::to_string(day));
        Session(std::to_string(day) + "b");  // a second launch on the same day takes no day copy
        clock.Advance(86400);
    }
    engine::WallClock::ResetSource();
    int launches = 0;
    int days = 0;
    std::string newestLaunch;
    for (const auto& b : engine::StoreBackups(File()).List()) {
        const bool daily = b.kind == engine::StoreBackups::Kind::Day;
        (daily ? days : launches) += 1;
        if (!daily && newestLaunch.empty()) newestLaunch = b.path.string();
    }
    EXPECT_EQ(launches, 3);
    EXPECT_EQ(days, 3);
    // The newest launch copy holds what the last launch found: the session before it.
    std::filesystem::copy_file(newestLaunch, mDir.Path() / "probe.db");
    RawDb probe(mDir.Path() / "probe.db");
    EXPECT_EQ(probe.Scalar("SELECT value FROM settings WHERE key = 'Global_Coin'"), "6");
}

// As root file permissions do not stop writes: the folder is a read-only bind mount.
TEST_F(StoreRecoveryTest, ReadOnlyFolderShowsTheSavedGameAndWritesItAllWhenItCanAgain) {
    Session("900");
    // A second copy that a crash left with its commits still in the -wal.
    testing_support::TempDir crashed;
    {
        testing_support::TempDir running;
        SessionOn(running.Path(), "900");
        SettingsStore store;
        ASSERT_TRUE(store.Open(running.Path()));
        store.SetString("Global_Coin", "950");
        ASSERT_TRUE(store.Flush());
        for (const char* name : {"settings.db", "settings.db-wal"})
            std::filesystem::copy_file(running.Path() / name, crashed.Path() / name);
    }
    struct Case {
        const char* name;
        std::filesystem::path source;
        std::string cash;
    };
    const Case cases[] = {{"closed store", mDir.Path(), "900"}, {"store with a -wal", crashed.Path(), "950"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir mountPoint;
        ReadOnlyMount mount(c.source, mountPoint.Path() / "ro");
        if (!mount.Ok())
            GTEST_SKIP() << "read-only bind mounts are not permitted here (" << mount.Error() << ")";
        const std::string before = Listing(c.source);

        engine::LogCapture log;
        SettingsStore store;
        EXPECT_FALSE(store.Open(mountPoint.Path() / "ro"));
        EXPECT_EQ(store.State(), SettingsStore::SaveState::ReadOnly);
        EXPECT_EQ(store.GetString("Global_Coin", "fresh game"), c.cash);
        EXPECT_EQ(store.GetInt(Key(49), -1), 49);
        store.SetString("Global_Coin", "1000");
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.Count("progress is not being saved"), 1u);
        EXPECT_FALSE(store.SaveProblem().empty());
        EXPECT_EQ(Listing(c.source), before) << "nothing in the folder changed";

        ASSERT_TRUE(mount.MakeWritable());
        EXPECT_TRUE(store.Flush());
        EXPECT_TRUE(store.SaveProblem().empty());
        ASSERT_TRUE(store.Close());
        SettingsStore reopened;
        ASSERT_TRUE(reopened.Open(c.source));
        EXPECT_EQ(reopened.GetString("Global_Coin", ""), "1000");
        EXPECT_EQ(reopened.GetInt(Key(49), -1), 49);
    }
}

}  // namespace
