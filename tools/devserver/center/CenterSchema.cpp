#include "devserver/state/DevSchema.h"

namespace devserver {
namespace {

// How many devices reached each step of the first-run guide.
AreaSchema CenterTables() {
    return {"center",
            {SchemaStatements({
                "CREATE TABLE IF NOT EXISTS DeviceGuide (Device TEXT NOT NULL, Step INTEGER NOT "
                "NULL, Count INTEGER NOT NULL, PRIMARY KEY (Device, Step))",
            })}};
}

}  // namespace

DEVSERVER_SCHEMA(CenterTables());

}  // namespace devserver
