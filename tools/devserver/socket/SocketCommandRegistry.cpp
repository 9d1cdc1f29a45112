/*
 * Collects the functions that add socket commands in one process-wide catalog, then runs them to
 * fill a server's table, or scratch tables that tell which source file adds each command.
 */
#include "devserver/socket/SocketCommandRegistry.h"

#include <vector>

namespace devserver::socket {
namespace {

struct AreaEntry {
    SocketCommandRegistry::AreaCommands Add;
    const char* File;
};

std::vector<AreaEntry>& AreaCatalog() {
    // A function-local static is built on first use, so it exists whichever source file's static
    // initializer adds its commands first.
    static std::vector<AreaEntry> catalog;
    return catalog;
}

}  // namespace

void SocketCommandRegistry::Register(std::uint8_t cmd, SocketCommandHandler handler) {
    // emplace leaves an existing handler in place, so a failed insert means the byte is taken.
    if (!Handlers_.emplace(cmd, std::move(handler)).second)
        throw std::logic_error("socket command " + std::to_string(cmd) + " registered twice");
}

bool SocketCommandRegistry::AddAreaCommands(AreaCommands add, const char* file) {
    // Returns true only so that a static variable's initializer can make the call.
    AreaCatalog().push_back({add, file});
    return true;
}

void SocketCommandRegistry::RegisterAreaCommands(DevServer& server) {
    for (const AreaEntry& area : AreaCatalog())
        area.Add(*this, server);
}

std::map<std::uint8_t, std::string> SocketCommandRegistry::CommandFiles(DevServer& server) {
    std::map<std::uint8_t, std::string> files;
    for (const AreaEntry& area : AreaCatalog()) {
        // A fresh table per area, so each command found in it belongs to that area's file.
        SocketCommandRegistry commands;
        area.Add(commands, server);
        for (const auto& [cmd, handler] : commands.Handlers_)
            files[cmd] = area.File;
    }
    return files;
}

const SocketCommandHandler* SocketCommandRegistry::Find(std::uint8_t cmd) const {
    const auto it = Handlers_.find(cmd);
    return it == Handlers_.end() ? nullptr : &it->second;
}

}  // namespace devserver::socket
