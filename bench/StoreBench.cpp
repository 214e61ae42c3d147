/*
 * Compares the settings code with plain equivalents and reports ratios of their times. AssignRatio
 * assigns changing values to one config key and to one map entry. The flush figure writes the same
 * 1,000 keys through SettingsStore and through a hand-driven SQLite connection, each with its own
 * storage in one scratch folder. The round counter that varies the values is raised on the store's
 * side alone, and the bare side reads it as it stands.
 */
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "Bench.h"
#include "engine/store/DoubleText.h"
#include "engine/store/SettingsSchema.h"
#include "engine/store/SettingsStore.h"
#include "framework/save/ValueCfgKeys.h"

namespace {

using Variant = std::variant<int, float, std::string, double>;
constexpr int kAssignments = 100000;
constexpr int kRounds = 31;

template <class Key, class T>
double AssignRatio(const std::string& key, T start) {
    Key value(key, start);
    std::unordered_map<std::string, Variant> map;
    // Both sides advance the same counter, so each assignment brings a new value. A call adds
    // 100,000, so 31 calls of each side would reach 6.2 million, well within int32_t.
    T n = start;
    return bench::MedianRatio(
        kRounds,
        [&] {
            for (int i = 0; i < kAssignments; ++i)
                value.SetVal(n += T(1));
            bench::DoNotOptimize(value.Val());
        },
        [&] {
            for (int i = 0; i < kAssignments; ++i)
                map.insert_or_assign(key, n += T(1));
            bench::DoNotOptimize(map);
        });
}

// A scratch folder for the benchmark's databases, removed afterwards.
struct ScratchDir {
    // The process id in the name keeps benchmarks that run at the same time out of each other's
    // folder.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / fmt::format("kestrel-bench-store-{}", getpid());
    ScratchDir() { std::filesystem::create_directories(path); }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The same table, pragmas and statements as the store, driven by hand.
class BareSettingsDb {
public:
    explicit BareSettingsDb(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &mDb);
        // The table has to exist before the upsert is prepared below, because SQLite looks up
        // table names when it prepares a statement.
        for (const char* sql : {engine::settings_sql::kJournalMode, engine::settings_sql::kSynchronous,
                                engine::settings_sql::kCreateTable})
            sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(mDb, engine::settings_sql::kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &mUpsert,
                           nullptr);
        sqlite3_prepare_v3(mDb, engine::settings_sql::kBegin, -1, SQLITE_PREPARE_PERSISTENT, &mBegin,
                           nullptr);
        sqlite3_prepare_v3(mDb, engine::settings_sql::kCommit, -1, SQLITE_PREPARE_PERSISTENT, &mCommit,
                           nullptr);
    }
    ~BareSettingsDb() {
        // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while any of
        // them is still unfinalized.
        sqlite3_finalize(mUpsert);
        sqlite3_finalize(mBegin);
        sqlite3_finalize(mCommit);
        sqlite3_close(mDb);
    }
    void Step(sqlite3_stmt* s) {
        sqlite3_step(s);
        // A statement must be reset before new values can be bound to it. The reset keeps the old
        // bindings, so each row binds all three parameters again.
        sqlite3_reset(s);
    }
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mBegin = nullptr;
    sqlite3_stmt* mCommit = nullptr;
};

}  // namespace

BENCH_FIGURE(
    "cfgkey_int_assign_ratio",
    "IntCfgKey assignment with write-through, against unordered_map insert_or_assign of the same key") {
    return AssignRatio<Kestrel::IntCfgKey>("Fac_1_HeroLevel", int32_t(0));
}

BENCH_FIGURE(
    "cfgkey_double_assign_ratio",
    "DoubleCfgKey assignment with write-through, against unordered_map insert_or_assign of the same key") {
    return AssignRatio<Kestrel::DoubleCfgKey>("Global_Cash", 0.0);
}

BENCH_FIGURE("store_flush_ratio",
             "changing and flushing 1,000 settings, against a bare SQLite upsert of the same rows in one "
             "transaction") {
    constexpr int kKeys = 1000;
    // Declared first, so it is destroyed last: the folder goes only after the bare database has
    // been closed.
    ScratchDir scratch;
    std::filesystem::create_directories(scratch.path / "store");
    engine::SettingsStore store;
    store.Open(scratch.path / "store");
    BareSettingsDb bare(scratch.path / "bare.db");

    // A quarter each of ints, floats, texts and doubles (kept as text), as a save holds them.
    std::vector<std::string> keys;
    // The index makes each key unique, and i / 50 spreads them over 20 prefixes, from
    // Fac_0_Setting_0 to Fac_19_Setting_999.
    for (int i = 0; i < kKeys; ++i)
        keys.push_back(fmt::format("Fac_{}_Setting_{}", i / 50, i));
    const std::string listText = "1001,1002,1003,1004,1005";
    std::string doubleText;
    int round = 0;

    const double ratio = bench::MedianRatio(
        kRounds,
        [&] {
            // A new round changes the ints, floats and doubles, while the text stays the same. In
            // round 2, key 4 gets the int 6, key 1 the float 1.0 and key 3 the double 2472.1356.
            ++round;
            for (int i = 0; i < kKeys; ++i) {
                switch (i % 4) {
                    case 0:
                        store.SetInt(keys[size_t(i)], round + i);
                        break;
                    case 1:
                        store.SetFloat(keys[size_t(i)], float(round) * 0.5f);
                        break;
                    case 2:
                        store.SetString(keys[size_t(i)], listText);
                        break;
                    case 3:
                        store.SetDouble(keys[size_t(i)], round * 1234.5678 + i);
                        break;
                }
            }
            // Flushing is part of the timed work, as the commit is on the bare side.
            store.Flush();
        },
        [&] {
            // Without the explicit transaction each upsert would commit on its own, and the
            // commits would dominate the time.
            bare.Step(bare.mBegin);
            for (int i = 0; i < kKeys; ++i) {
                const std::string& key = keys[size_t(i)];
                // SQLITE_STATIC makes SQLite use the caller's bytes without copying, so they must
                // stay unchanged until the row has been stepped.
                sqlite3_bind_text(bare.mUpsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
                // The second column tells the kinds apart: 0 for ints, 1 for floats, 2 for texts
                // and for doubles, which are written as text.
                sqlite3_bind_int(bare.mUpsert, 2, i % 4 == 0 ? 0 : i % 4 == 1 ? 1 : 2);
                switch (i % 4) {
                    case 0:
                        sqlite3_bind_int(bare.mUpsert, 3, round + i);
                        break;
                    case 1:
                        sqlite3_bind_double(bare.mUpsert, 3, double(float(round) * 0.5f));
                        break;
                    case 2:
                        sqlite3_bind_text(bare.mUpsert, 3, listText.data(), int(listText.size()),
                                          SQLITE_STATIC);
                        break;
                    case 3:
                        // One buffer serves all the double rows. It may be overwritten here
                        // because the step of the last row that used it has finished.
                        doubleText.clear();
                        engine::AppendDouble(doubleText, round * 1234.5678 + i);
                        sqlite3_bind_text(bare.mUpsert, 3, doubleText.data(), int(doubleText.size()),
                                          SQLITE_STATIC);
                        break;
                }
                bare.Step(bare.mUpsert);
            }
            bare.Step(bare.mCommit);
        });
    store.Close();
    return ratio;
}
