/*
 * Forks a process that rewrites all keys with one round number per flush, kills it after a random
 * delay, and then opens the same folder to look at what is left. Because all keys carry the same
 * number within a flush, a mix of two numbers would expose a half-written one. The folder is kept
 * through all attempts, so each writer carries on from the last stored round.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/DoubleText.h"
#include "engine/store/SettingsStore.h"
#include "store/StoreTestSupport.h"
#include "support/TempDir.h"

using engine::SettingsStore;

namespace {

constexpr int kKeys = 200;

std::string Key(int k) {
    return "Fac_" + std::to_string(k) + "_Level";
}

// The writer: every flush moves all keys to the next round number.
[[noreturn]] void WriteRoundsForever(const std::filesystem::path& dir) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    SettingsStore store;
    // _exit leaves the forked child without running the test program's exit handlers; codes 3 and
    // 4 tell a failed open from a failed flush.
    if (!store.Open(dir)) _exit(3);
    for (int round = store.GetInt(Key(0), 0) + 1;; ++round) {
        for (int k = 0; k < kKeys; ++k)
            store.SetInt(Key(k), round);
        store.SetDouble("Global_Cash", round * 0.1);
        if (!store.Flush()) _exit(4);
    }
}

// A store killed at any moment of a flush opens again, with every key from one and the same flush.
TEST(KillDuringFlushTest, KilledWriterNeverLeavesAHalfWrittenStore) {
    testing_support::TempDir dir;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> waitMs(5, 60);
    int lastRound = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must never return from here, or it would go on running the tests as a second
        // copy.
        if (child == 0) WriteRoundsForever(dir.Path());
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << WEXITSTATUS(status);

        engine::LogCapture log;
        // Destroyed at the end of each attempt, so no SQLite connection is carried across the next
        // fork.
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        EXPECT_FALSE(log.Contains("unreadable"));
        const int round = store.GetInt(Key(0), 0);
        // Equal is allowed, since the kill may come before the new writer has finished a flush.
        EXPECT_GE(round, lastRound);
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(store.GetInt(Key(k), 0), round) << "key " << k;
        // Round 0 means no flush has landed yet, so there is no cash entry either. For round 3 the
        // cash is 0.30000000000000004, stored as "0.3".
        if (round > 0) {
            EXPECT_EQ(store.GetString("Global_Cash", ""), engine::FormatDouble(round * 0.1));
        }
        lastRound = round;
    }
    EXPECT_GT(lastRound, 0) << "no flush finished before the kills";
    EXPECT_TRUE(store_test::FilesStartingWith(dir.Path(), "settings.db.unreadable").empty());
}

}  // namespace
