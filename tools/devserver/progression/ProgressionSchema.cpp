/*
 * Registers the tables of the progression area with the server's schema. Each statement creates
 * its table only if it is absent, so existing rows survive a restart, but a column changed here
 * does not reach a table that already exists.
 */
#include "devserver/state/DevSchema.h"

namespace devserver {
namespace {

// Announcements, daily task days and tutorial steps.
AreaSchema ProgressionTables() {
    // The paired key of tutorial_steps allows one counted row per character and step.
    return {"progression",
            {SchemaStatements({
                "CREATE TABLE IF NOT EXISTS announcements_seeded (done INTEGER)",
                "CREATE TABLE IF NOT EXISTS announcements (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                "kind INTEGER NOT NULL, body BLOB NOT NULL)",
                "CREATE TABLE IF NOT EXISTS daily_state (character INTEGER PRIMARY KEY, day "
                "INTEGER NOT NULL)",
                "CREATE TABLE IF NOT EXISTS tutorial_steps (character INTEGER NOT NULL, step "
                "INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (character, step))",
                "CREATE TABLE IF NOT EXISTS tutorial_finished (character INTEGER PRIMARY KEY)",
            })}};
}

}  // namespace

DEVSERVER_SCHEMA(ProgressionTables());

}  // namespace devserver
