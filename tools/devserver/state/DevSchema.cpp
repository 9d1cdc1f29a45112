#include "devserver/state/DevSchema.h"

#include <map>
#include <utility>

#include "devserver/state/DevState.h"

namespace devserver {

namespace {

// Accounts, tokens and characters, the records the other areas' endpoints share (open battles,
// stored group rooms) and the texts kept for tests.
AreaSchema StateTables() {
    return {
        "state",
        {SchemaStatements({
            "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "passport TEXT NOT NULL UNIQUE, channel TEXT NOT NULL, created INTEGER NOT NULL "
            "DEFAULT (strftime('%s','now')))",
            "CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, account_id INTEGER NOT "
            "NULL REFERENCES accounts(id), issued INTEGER NOT NULL DEFAULT "
            "(strftime('%s','now')))",
            "CREATE INDEX IF NOT EXISTS tokens_account ON tokens (account_id)",
            "CREATE TABLE IF NOT EXISTS characters (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "account_id INTEGER NOT NULL REFERENCES accounts(id), server_id INTEGER NOT NULL, "
            "name TEXT NOT NULL, data BLOB NOT NULL DEFAULT x'')",
            // Looked up in every request that changes a record.
            "CREATE INDEX IF NOT EXISTS characters_account ON characters (account_id, "
            "server_id)",
            "CREATE TABLE IF NOT EXISTS open_battles (character INTEGER NOT NULL, mode TEXT NOT "
            "NULL, detail INTEGER NOT NULL, PRIMARY KEY (character, mode))",
            "CREATE TABLE IF NOT EXISTS group_rooms (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "info BLOB NOT NULL)",
            // The client's captured log lines, the reports it was asked for and the bug
            // reports, each (player, text), and the bytes each kind holds in all.
            "CREATE TABLE IF NOT EXISTS CapturedLog (Id INTEGER PRIMARY KEY, Player INTEGER "
            "NOT NULL, Message TEXT NOT NULL)",
            "CREATE TABLE IF NOT EXISTS DebugReports (Id INTEGER PRIMARY KEY, Player INTEGER "
            "NOT NULL, Text TEXT NOT NULL)",
            "CREATE TABLE IF NOT EXISTS BugReports (Id INTEGER PRIMARY KEY, Player INTEGER NOT "
            "NULL, Msg TEXT NOT NULL)",
            "CREATE TABLE IF NOT EXISTS kept_text_bytes (Kind TEXT PRIMARY KEY, Bytes INTEGER "
            "NOT NULL)",
        })}};
}

std::vector<AreaSchema>& Registered() {
    static std::vector<AreaSchema> areas;
    return areas;
}

constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_versions (area TEXT PRIMARY KEY, version INTEGER NOT NULL)";

// The versions the file records; none in a file without the table (written before versions).
std::map<std::string, int> RecordedVersions(DevState& state) {
    std::map<std::string, int> versions;
    if (state
            .Select("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                    "'schema_versions'")
            .empty())
        return versions;
    for (const auto& row : state.Select("SELECT area, version FROM schema_versions"))
        versions[std::get<std::string>(row[0])] = static_cast<int>(std::get<std::int64_t>(row[1]));
    return versions;
}

}  // namespace

bool DevSchemas::Register(AreaSchema schema) {
    Registered().push_back(std::move(schema));
    return true;
}

std::vector<const AreaSchema*> DevSchemas::All() {
    static const AreaSchema state = StateTables();
    std::vector<const AreaSchema*> all{&state};
    for (const AreaSchema& area : Registered())
        all.push_back(&area);
    return all;
}

void DevSchemas::Apply(DevState& state, const std::string& path,
                       const std::vector<const AreaSchema*>& areas) {
    const auto recorded = RecordedVersions(state);
    // A newer server wrote this file: its tables may mean what this one cannot read. Refused
    // before anything changes, so that server still finds the file as it left it.
    for (const AreaSchema* area : areas) {
        const auto at = recorded.find(area->Area);
        if (at != recorded.end() && at->second > area->Version())
            throw StateFileError(
                path, "the state database holds version " + std::to_string(at->second) +
                          " of the " + area->Area + " tables, newer than this server's " +
                          std::to_string(area->Version()) + "; it was left unchanged");
    }
    bool behind = recorded.empty();
    for (const AreaSchema* area : areas) {
        const auto at = recorded.find(area->Area);
        behind = behind || at == recorded.end() || at->second < area->Version();
    }
    if (!behind)
        return;
    state.Transaction([&] {
        state.Execute(kVersionTable);
        for (const AreaSchema* area : areas) {
            const auto at = recorded.find(area->Area);
            const int from = at == recorded.end() ? 0 : at->second;
            for (int step = from; step < area->Version(); ++step)
                area->Steps[static_cast<std::size_t>(step)](state);
            state.Execute("INSERT OR REPLACE INTO schema_versions (area, version) VALUES (?, ?)",
                          {area->Area, std::int64_t{area->Version()}});
        }
    });
}

std::function<void(DevState&)> SchemaStatements(std::vector<std::string> statements) {
    return [statements = std::move(statements)](DevState& state) {
        for (const std::string& statement : statements)
            state.Execute(statement);
    };
}

}  // namespace devserver
