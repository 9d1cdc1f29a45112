// The tables of the local server, declared per area with a version each. The state runs them when
// it opens a file: an area's steps past the version the file records, in order, all in one
// transaction, then the versions it reached. SQLite keeps one user_version for a whole file, so the
// versions sit in a table of their own (area, version).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace devserver {

class DevState;

struct AreaSchema {
    std::string Area;
    // Steps[i] takes the area's tables from version i to i + 1. The first is the area's tables as a
    // file without versions holds them, or a part of them (a table created on first use): it is
    // written to leave any such file's tables and rows as they are.
    std::vector<std::function<void(DevState&)>> Steps;
    int Version() const { return static_cast<int>(Steps.size()); }
};

class DevSchemas {
public:
    static bool Register(AreaSchema schema);
    // The state's own tables first, then the areas in the order they registered.
    static std::vector<const AreaSchema*> All();
    // Brings the open state's tables to the areas' versions. A file recording a newer version of
    // an area than this server knows throws StateFileError (for `path`) before anything is written.
    static void Apply(DevState& state, const std::string& path,
                      const std::vector<const AreaSchema*>& areas);
};

// A step of plain statements, run in order.
std::function<void(DevState&)> SchemaStatements(std::vector<std::string> statements);

}  // namespace devserver

#define DEVSERVER_SCHEMA_JOIN_INNER(a, b) a##b
#define DEVSERVER_SCHEMA_JOIN(a, b) DEVSERVER_SCHEMA_JOIN_INNER(a, b)
#define DEVSERVER_SCHEMA(...)                                                                 \
    [[maybe_unused]] static const bool DEVSERVER_SCHEMA_JOIN(devserverSchema_, __COUNTER__) = \
        ::devserver::DevSchemas::Register(__VA_ARGS__)
