#include "devserver/state/DevSchema.h"

namespace devserver {
namespace {

// Duel ranks and duels under way, floor clears, raid entries, search battles and festival bosses.
AreaSchema ModesTables() {
    return {
        "modes",
        {SchemaStatements({
            "CREATE TABLE IF NOT EXISTS duel_ranks (character INTEGER PRIMARY KEY, rank "
            "INTEGER NOT NULL)",
            // A character's duel under way: only a successful start begins one, and its finish ends it.
            "CREATE TABLE IF NOT EXISTS duel_battles (character INTEGER PRIMARY KEY)",
            "CREATE TABLE IF NOT EXISTS floor_clears (character_id INTEGER NOT NULL, floor "
            "INTEGER NOT NULL, seconds REAL NOT NULL, message TEXT NOT NULL DEFAULT '', "
            "PRIMARY KEY (character_id, floor))",
            // The players whose resource raid entry awaits its finish.
            "CREATE TABLE IF NOT EXISTS resource_raid_entries (account_id INTEGER PRIMARY KEY)",
            "CREATE TABLE IF NOT EXISTS search_battles (character INTEGER PRIMARY KEY, tile "
            "INTEGER NOT NULL)",
            "CREATE TABLE IF NOT EXISTS world_bosses (activity INTEGER PRIMARY KEY, "
            "hp_percent REAL NOT NULL, defeated INTEGER NOT NULL)",
            "CREATE TABLE IF NOT EXISTS world_boss_fighters (activity INTEGER NOT NULL, "
            "account_id INTEGER NOT NULL, character_id INTEGER NOT NULL, PRIMARY KEY "
            "(activity, account_id))",
        })}};
}

}  // namespace

DEVSERVER_SCHEMA(ModesTables());

}  // namespace devserver
