#include "devserver/state/KeptAnswersSchema.h"

#include <string>
#include <variant>

#include "devserver/state/DevState.h"

namespace devserver {

namespace {

constexpr const char* kRingTable =
    " (id INTEGER PRIMARY KEY, account INTEGER NOT NULL, seq INTEGER NOT NULL, key TEXT NOT NULL, "
    "status INTEGER NOT NULL, type TEXT NOT NULL, body BLOB NOT NULL, at INTEGER NOT NULL)";

}  // namespace

AreaSchema KeptAnswersTables(std::int64_t slots, std::int64_t window) {
    return {
        "kept_answers",
        {[slots, window](DevState& state) {
             const auto kept = state.Select(
                 "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'kept_answers'");
             const bool before =
                 !kept.empty() &&
                 std::get<std::string>(kept[0][0]).find("AUTOINCREMENT") != std::string::npos;
             if (before) {
                 // Numbered anew per account, oldest first, keeping the newest of each ring's
                 // size.
                 state.Execute(std::string("CREATE TABLE kept_answers_ring") + kRingTable);
                 state.Execute(
                     "INSERT INTO kept_answers_ring (id, account, seq, key, status, type, body, "
                     "at) SELECT account * ? + n % ?, account, n, key, status, type, body, at "
                     "FROM (SELECT *, ROW_NUMBER() OVER (PARTITION BY account ORDER BY seq) AS "
                     "n, COUNT(*) OVER (PARTITION BY account) AS total FROM kept_answers) WHERE "
                     "n > total - ?",
                     {slots, window, window});
                 state.Execute("DROP TABLE kept_answers");
                 state.Execute("DELETE FROM sqlite_sequence WHERE name = 'kept_answers'");
                 state.Execute("ALTER TABLE kept_answers_ring RENAME TO kept_answers");
             }
             state.Execute(std::string("CREATE TABLE IF NOT EXISTS kept_answers") + kRingTable);
             state.Execute(
                 "CREATE UNIQUE INDEX IF NOT EXISTS kept_answers_key ON kept_answers (account, "
                 "key)");
             // The sweeps of outdated answers and of the oldest past the bound read by time.
             state.Execute("CREATE INDEX IF NOT EXISTS kept_answers_at ON kept_answers (at)");
         },
         // A key is looked up only within its account's ring of ids, and only when the
         // server's short hashes say it may be there: the key index was two of the five
         // pages each answering request wrote.
         [](DevState& state) { state.Execute("DROP INDEX IF EXISTS kept_answers_key"); }}};
}

}  // namespace devserver
