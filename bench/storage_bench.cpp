// Store files beside raw SQLite on one open connection, in one run: 1,000 encrypted saves (each one
// durable transaction) against one transaction per key, and 1,000 loads against prepared point
// selects. Each benchmark prints both times per call and their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/io/Paths.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageIdentifier.h"

namespace {

using Clock = std::chrono::steady_clock;
// Keys per pass; each iteration goes through all of them once on both sides.
constexpr int kKeys = 1000;

std::filesystem::path TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ulmarch-storage-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place and creates the folder, so pattern must be a writable
    // string and afterwards holds the real name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// A database in the store's settings (full sync, rollback journal), one table of tagged values.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& path) {
        sqlite3_open(path.c_str(), &db_);
        // The table has to exist before the statements below are prepared, because SQLite resolves
        // table and column names while preparing.
        sqlite3_exec(db_,
                     "PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS entries(tag BLOB PRIMARY "
                     "KEY, kind INTEGER, value BLOB) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        // A tag that is already there is replaced, so repeated passes keep the table at kKeys
        // rows.
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(tag, kind, value) VALUES(?, 3, ?)",
                           -1, &write_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT kind, value FROM entries WHERE tag = ?", -1, &read_,
                           nullptr);
        sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
    }
    ~RawDb() {
        // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while any is
        // left unfinalized.
        for (sqlite3_stmt* s : {write_, read_, begin_, commit_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    // One whole transaction per call, so each key pays for its own commit. SQLITE_STATIC makes
    // SQLite keep only the pointers; tag and value both outlive the step that reads them.
    void Write(const std::string& tag, std::int32_t value) {
        Step(begin_);
        sqlite3_bind_blob(write_, 1, tag.data(), static_cast<int>(tag.size()), SQLITE_STATIC);
        sqlite3_bind_blob(write_, 2, &value, sizeof value, SQLITE_STATIC);
        Step(write_);
        Step(commit_);
    }
    // Gives 0 when the tag has no row or its blob is not exactly four bytes.
    std::int32_t Read(const std::string& tag) {
        sqlite3_bind_blob(read_, 1, tag.data(), static_cast<int>(tag.size()), SQLITE_STATIC);
        std::int32_t value = 0;
        if (sqlite3_step(read_) == SQLITE_ROW && sqlite3_column_bytes(read_, 1) == sizeof value) {
            // Copied out before the reset below, which ends the life of the column pointer.
            std::memcpy(&value, sqlite3_column_blob(read_, 1), sizeof value);
        }
        // Without the reset the next bind on this statement would fail with SQLITE_MISUSE.
        sqlite3_reset(read_);
        return value;
    }

private:
    // Runs a statement that returns no rows and rewinds it, ready for new bindings and another
    // run.
    static void Step(sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

// tags[i] and ids[i] belong to the same key, so the raw database and the store work on matching
// entries. dir is declared first and is therefore ready when the constructor body uses it.
struct Fixture {
    std::filesystem::path dir = TempFolder();
    std::vector<std::string> tags;
    std::vector<platform::StorageIdentifier> ids;
    Fixture() {
        platform::Paths::SetPersistentDataPath(dir);
        for (int i = 0; i < kKeys; ++i) {
            tags.push_back("key" + std::to_string(i));
            ids.emplace_back("bench.db", "bench-password", tags.back());
        }
    }
    ~Fixture() {
        // The stores are closed before their folder is deleted.
        platform::Storage::CloseAll();
        platform::Paths::SetPersistentDataPath({});
        std::error_code ec;
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // the destructor.
        std::filesystem::remove_all(dir, ec);
    }
};

// Both totals must cover the same number of calls. With 3,000 calls, 6e9 ns raw and 9e9 ns for the
// store give 2e6 and 3e6 ns per call and a ratio of 1.5.
void Report(benchmark::State& state, double rawNs, double oursNs, std::int64_t calls) {
    state.counters["raw_ns"] = rawNs / static_cast<double>(calls);
    state.counters["store_ns"] = oursNs / static_cast<double>(calls);
    state.counters["ratio"] = oursNs / rawNs;
}

template <class Fn>
double Timed(Fn&& fn) {
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void BM_EncryptedSavesVsRawTransactions(benchmark::State& state) {
    Fixture f;
    // Declared after the fixture, so it is destroyed first and raw.db is closed before the folder
    // goes.
    RawDb raw(f.dir / "raw.db");
    double rawNs = 0, oursNs = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        // The two sides alternate within each iteration, so a slow spell of the disk tends to
        // touch both and not just one.
        rawNs += Timed([&] {
            for (int i = 0; i < kKeys; ++i)
                raw.Write(f.tags[i], i);
        });
        oursNs += Timed([&] {
            for (int i = 0; i < kKeys; ++i)
                platform::Storage::Save(f.ids[i], i);
        });
        calls += kKeys;
    }
    Report(state, rawNs, oursNs, calls);
}
// The fixed count bounds the run: 3 iterations of 1,000 keys are 3,000 durable writes per side.
BENCHMARK(BM_EncryptedSavesVsRawTransactions)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EncryptedLoadsVsRawSelects(benchmark::State& state) {
    Fixture f;
    RawDb raw(f.dir / "raw.db");
    // Fills both sides outside the timing; the loads below dereference their result, so every id
    // must already hold a value.
    for (int i = 0; i < kKeys; ++i) {
        raw.Write(f.tags[i], i);
        platform::Storage::Save(f.ids[i], i);
    }
    double rawNs = 0, oursNs = 0;
    std::int64_t calls = 0;
    std::int64_t sum = 0;
    for (auto _ : state) {
        rawNs += Timed([&] {
            for (int i = 0; i < kKeys; ++i)
                sum += raw.Read(f.tags[i]);
        });
        oursNs += Timed([&] {
            for (int i = 0; i < kKeys; ++i)
                sum += *platform::Storage::TryLoad<std::int32_t>(f.ids[i]);
        });
        calls += kKeys;
    }
    // Uses the sum so that the compiler can't discard the reads; each side adds 0 + 1 + ... + 999
    // = 499,500 per iteration.
    benchmark::DoNotOptimize(sum);
    Report(state, rawNs, oursNs, calls);
}
BENCHMARK(BM_EncryptedLoadsVsRawSelects)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
