#include "devserver/state/DevSchema.h"

#include <algorithm>
#include <string>
#include <variant>

#include "devserver/state/DevState.h"
namespace devserver {
namespace {

// Version 2: the kept figures added to character_scores after its first form (a row kept before
// them is indexed again). The combat, floor and tower orders are read page by page and are indexed; the
// launch lists' figures are not (five more indexes took a quarter off the idle reports of 16
// players): a list's read scans the narrow rows of the table, never the records.
void KeptScoreColumns(DevState& state) {
    static constexpr const char* kAdded[] = {
        "tower", "artifacts", "upgrades", "supporter_artifacts", "duel", "supporters"};
    const auto columns = state.Select("SELECT name FROM pragma_table_info('character_scores')");
    for (const char* added : kAdded) {
        const bool held = std::any_of(columns.begin(), columns.end(), [&](const auto& row) {
            return std::get<std::string>(row[0]) == added;
        });
        if (!held)
            state.Execute(std::string("ALTER TABLE character_scores ADD COLUMN ") + added);
    }
    for (const char* indexed : {"combat", "floor", "tower"})
        state.Execute(std::string("CREATE INDEX IF NOT EXISTS character_scores_") + indexed +
                      " ON character_scores (server, " + indexed + " DESC, id)");
}

// Guilds, mail, encounters, invites, floor helps and the rankings' kept scores.
AreaSchema SocialTables() {
    return {
        "social",
        {SchemaStatements({
             "CREATE TABLE IF NOT EXISTS floor_helps (player INTEGER PRIMARY KEY, day INTEGER "
             "NOT NULL, count INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS guilds (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
             "avatar TEXT NOT NULL, notice TEXT NOT NULL DEFAULT '', recruit TEXT NOT NULL "
             "DEFAULT '', owner INTEGER NOT NULL, temp_owner INTEGER NOT NULL DEFAULT 0, "
             "content INTEGER NOT NULL, active INTEGER NOT NULL DEFAULT 0, left_active INTEGER "
             "NOT NULL DEFAULT 0, created INTEGER NOT NULL, promoted INTEGER NOT NULL DEFAULT "
             "0, boss_id INTEGER NOT NULL DEFAULT 1, raid INTEGER NOT NULL DEFAULT 0, "
             "boss_difficulty INTEGER NOT NULL DEFAULT 0, boss_hp REAL NOT NULL DEFAULT 0, "
             "boss_init_hp REAL NOT NULL DEFAULT 0)",
             "CREATE TABLE IF NOT EXISTS guild_members (player INTEGER PRIMARY KEY, guild "
             "INTEGER NOT NULL, vice INTEGER NOT NULL DEFAULT 0)",
             "CREATE TABLE IF NOT EXISTS guild_applications (guild INTEGER NOT NULL, player "
             "INTEGER NOT NULL, time INTEGER NOT NULL, PRIMARY KEY (guild, player))",
             "CREATE TABLE IF NOT EXISTS guild_contributions (guild INTEGER NOT NULL, player "
             "INTEGER NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY (guild, player))",
             "CREATE TABLE IF NOT EXISTS guild_raid_fighters (guild INTEGER NOT NULL, player "
             "INTEGER NOT NULL, PRIMARY KEY (guild, player))",
             "CREATE TABLE IF NOT EXISTS guild_damage (guild INTEGER NOT NULL, player INTEGER "
             "NOT NULL, record BLOB NOT NULL, PRIMARY KEY (guild, player))",
             "CREATE TABLE IF NOT EXISTS guild_chest (guild INTEGER NOT NULL, item INTEGER NOT "
             "NULL, count INTEGER NOT NULL, PRIMARY KEY (guild, item))",
             "CREATE TABLE IF NOT EXISTS guild_chest_applies (guild INTEGER NOT NULL, player "
             "INTEGER NOT NULL, item INTEGER NOT NULL, time INTEGER NOT NULL, PRIMARY KEY "
             "(guild, player))",
             "CREATE TABLE IF NOT EXISTS guild_chest_grants (guild INTEGER NOT NULL, player "
             "INTEGER NOT NULL, item INTEGER NOT NULL, time INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS guild_missions (guild INTEGER PRIMARY KEY, mission "
             "INTEGER NOT NULL, start INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS guild_mission_members (guild INTEGER NOT NULL, player "
             "INTEGER NOT NULL, member BLOB NOT NULL, PRIMARY KEY (guild, player))",
             // Every reporter's best damage against a boss, kept across fights and resets.
             "CREATE TABLE IF NOT EXISTS guild_boss_scores (boss INTEGER NOT NULL, player "
             "INTEGER NOT NULL, score INTEGER NOT NULL, PRIMARY KEY (boss, player))",
             // Kept apart from the guild row so that a state stored before levels keeps its guilds.
             "CREATE TABLE IF NOT EXISTS guild_levels (guild INTEGER PRIMARY KEY, level "
             "INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS character_scores (id INTEGER PRIMARY KEY, server "
             "INTEGER NOT NULL, combat INTEGER NOT NULL, floor INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS mails (id INTEGER PRIMARY KEY AUTOINCREMENT, player "
             "INTEGER NOT NULL, mail BLOB NOT NULL, opened INTEGER NOT NULL DEFAULT 0)",
             "CREATE TABLE IF NOT EXISTS encounter_met (player INTEGER PRIMARY KEY, met "
             "INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS encounter_invites (player INTEGER NOT NULL, met "
             "INTEGER NOT NULL, PRIMARY KEY (player, met))",
             "CREATE TABLE IF NOT EXISTS guilds_seeded (done INTEGER)",
             "CREATE TABLE IF NOT EXISTS invite_uses (account INTEGER PRIMARY KEY)",
         }),
         KeptScoreColumns}};
}

}  // namespace

DEVSERVER_SCHEMA(SocialTables());

}  // namespace devserver
