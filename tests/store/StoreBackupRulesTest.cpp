#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreBackups.h"
#include "store/StoreTestSupport.h"
#include "store/TmpfsMount.h"
#include "support/TempDir.h"

using engine::SettingsStore;
using engine::StoreBackups;
using namespace store_test;

namespace {

constexpr const char* kTotal = "Global_Coin_Total";

class StoreBackupRulesTest : public ::testing::Test {
protected:
    testing_support::TempDir mDir;
    std::filesystem::path File() const { return mDir.Path() / "settings.db"; }

    // A launch as the game runs it: open, back up what was found, play, close.
    void Session(const std::string& cash, const std::string& total) {
        SettingsStore store;
        store.SetProgressKey(kTotal);
        ASSERT_TRUE(store.Open(mDir.Path()));
        store.TakeBackup(SettingsStore::BackupKind::Launch);
        store.SetString("Coin", cash);
        store.SetString(kTotal, total);
        ASSERT_TRUE(store.Close());
    }
    std::vector<std::string> TotalsInBackups() {
        std::vector<std::string> out;
        for (const auto& b : StoreBackups(File()).List()) {
            std::vector<engine::StoredEntry> rows;
            std::string error;
            if (!StoreBackups::ReadGood(b, rows, error)) continue;
            for (const auto& row : rows)
                if (row.key == kTotal) out.push_back(row.text);
        }
        return out;
    }
};

// A crash between moving a damaged store aside and copying its backup in leaves no store at all:
// the next launch must restore the backup, not start a fresh game whose copies rotate it away.
TEST_F(StoreBackupRulesTest, AMissingStoreIsRestoredFromTheNewestBackupAndStaysRestored) {
    Session("201919", "201919");
    Session("201919", "201919");
    std::filesystem::remove(File());
    // Leftovers of the lost file that must not be replayed into the restored one.
    WriteBytes(mDir.Path() / "settings.db-wal", std::string(5000, '\x11'));

    engine::LogCapture log;
    for (int launch = 0; launch < 6; ++launch) {
        SettingsStore store;
        store.SetProgressKey(kTotal);
        ASSERT_TRUE(store.Open(mDir.Path()));
        EXPECT_EQ(store.GetString("Coin", "fresh game"), "201919") << "launch " << launch;
        if (launch == 0) {
            EXPECT_FALSE(store.RestoredFrom().empty());
            EXPECT_TRUE(log.Contains("is missing and restored the backup " + store.RestoredFrom()));
        }
        store.TakeBackup(SettingsStore::BackupKind::Launch);
        ASSERT_TRUE(store.Close());
    }
    EXPECT_EQ(FilesStartingWith(mDir.Path(), "settings.db.unreadable-").size(), 1u) << "the old log kept";
}

// Sessions that lost progress (a wiped save played on) cannot rotate the best save of the month away.
TEST_F(StoreBackupRulesTest, TheRotationKeepsTheBackupWithTheLargestTotalOfTheLast30Days) {
    Session("201919", "201919");
    Session("507", "507");  // its launch backs up 201919
    for (int i = 0; i < 8; ++i)
        Session("507", "507");
    auto totals = TotalsInBackups();
    EXPECT_NE(std::find(totals.begin(), totals.end(), "201919"), totals.end());
    EXPECT_LE(totals.size(), size_t(3 + 3 + 1));

    // Older than 30 days by its file time, the best copy goes with the rotation like any other.
    for (const auto& b : StoreBackups(File()).List())
        std::filesystem::last_write_time(
            b.path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 40));
    Session("507", "507");
    totals = TotalsInBackups();
    EXPECT_EQ(std::find(totals.begin(), totals.end(), "201919"), totals.end());
}

TEST_F(StoreBackupRulesTest, PlayBackupsRollOverOnTheirOwnAndAreReadNewestFirst) {
    Session("1", "1");
    SettingsStore store;
    ASSERT_TRUE(store.Open(mDir.Path()));
    for (int i = 2; i <= 6; ++i) {
        store.SetString("Coin", std::to_string(i));
        ASSERT_TRUE(store.TakeBackup(SettingsStore::BackupKind::Play));
    }
    int plays = 0;
    int launches = 0;
    for (const auto& b : StoreBackups(File()).List()) {
        plays += b.kind == StoreBackups::Kind::Play;
        launches += b.kind == StoreBackups::Kind::Launch;
    }
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(launches, 1);
    const auto values = store.BackupValuesOf("Coin");
    ASSERT_EQ(values.size(), 3u) << "the launch copy was taken before any cash";
    EXPECT_EQ(values[0].entry.text, "6");
    EXPECT_EQ(values[1].entry.text, "5");
    EXPECT_EQ(values[2].entry.text, "4");
    EXPECT_NE(values[0].source.find("-play"), std::string::npos);
    EXPECT_TRUE(store.BackupValuesOf("absent").empty());
}

// Each flush folds the write-ahead log into the file, so it cannot grow towards a full disk.
TEST_F(StoreBackupRulesTest, TheWriteAheadLogIsEmptyAfterEachFlush) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(mDir.Path()));
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 2000; ++i)
            store.SetString("Key_" + std::to_string(i), std::string(40, char('a' + round)));
        ASSERT_TRUE(store.Flush());
        std::error_code ec;
        EXPECT_EQ(std::filesystem::file_size(mDir.Path() / "settings.db-wal", ec), 0u) << round;
    }
}

// A disk with no room left: the failure says so with the free space, and the next flush that finds
// room writes everything.
TEST_F(StoreBackupRulesTest, AFullDiskIsReportedAsSuchAndSavingResumesWhenThereIsRoom) {
    TmpfsMount disk(mDir.Path() / "disk", "256k");
    if (!disk.Ok()) GTEST_SKIP() << "tmpfs mounts are not permitted here (" << disk.Error() << ")";
    const auto dir = mDir.Path() / "disk" / "save";
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir));
    store.SetString("Coin", "100");
    ASSERT_TRUE(store.Flush());
    // Fill the disk to the last byte.
    const auto filler = mDir.Path() / "disk" / "filler";
    {
        std::FILE* f = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    for (int i = 0; i < 400; ++i)
        store.SetString("Big_" + std::to_string(i), std::string(200, 'b'));
    engine::LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_NE(store.SaveProblem().find("the disk is full"), std::string::npos) << store.SaveProblem();
    EXPECT_NE(store.SaveProblem().find("KB free"), std::string::npos) << store.SaveProblem();
    std::filesystem::remove(filler);
    EXPECT_TRUE(store.Flush());
    ASSERT_TRUE(store.Close());
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(dir));
    EXPECT_EQ(reopened.GetString("Big_399", ""), std::string(200, 'b'));
}

}  // namespace
