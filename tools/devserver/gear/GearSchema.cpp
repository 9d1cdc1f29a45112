#include "devserver/state/DevSchema.h"

namespace devserver {
namespace {

// Artifact builds offered to the build list.
AreaSchema GearTables() {
    return {"gear",
            {SchemaStatements({
                "CREATE TABLE IF NOT EXISTS artifact_builds (id INTEGER PRIMARY KEY "
                "AUTOINCREMENT, data BLOB NOT NULL)",
            })}};
}

}  // namespace

DEVSERVER_SCHEMA(GearTables());

}  // namespace devserver
