#include "devserver/state/DevSchema.h"

namespace devserver {
namespace {

// The day each character's activity counters last rolled over.
AreaSchema ActivitiesTables() {
    return {"activities",
            {SchemaStatements({
                "CREATE TABLE IF NOT EXISTS activity_day (character INTEGER PRIMARY KEY, day "
                "INTEGER NOT NULL)",
            })}};
}

}  // namespace

DEVSERVER_SCHEMA(ActivitiesTables());

}  // namespace devserver
