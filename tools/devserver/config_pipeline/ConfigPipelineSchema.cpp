#include "devserver/state/DevSchema.h"

namespace devserver {
namespace {

// Account moves: the pending move codes (salted hashes only) and the failed tries per scope.
AreaSchema ConfigPipelineTables() {
    return {"config_pipeline",
            {SchemaStatements({
                "CREATE TABLE IF NOT EXISTS account_moves2 (move_id INTEGER PRIMARY KEY, salt "
                "BLOB NOT NULL, hash BLOB NOT NULL, valid_until INTEGER NOT NULL)",
                "CREATE TABLE IF NOT EXISTS account_move_tries (scope TEXT PRIMARY KEY, failures "
                "INTEGER NOT NULL, locks INTEGER NOT NULL, locked_until INTEGER NOT NULL)",
            })}};
}

}  // namespace

DEVSERVER_SCHEMA(ConfigPipelineTables());

}  // namespace devserver
