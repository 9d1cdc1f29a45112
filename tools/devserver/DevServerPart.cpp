/*
 * Collects named part factories in one process-wide list, in registration order.
 */
#include "devserver/DevServerPart.h"

namespace devserver {

namespace {

// Built on first call, so static initialisers of other units can register in any order.
std::vector<DevServerParts::Entry>& Entries() {
    static std::vector<DevServerParts::Entry> entries;
    return entries;
}

}  // namespace

bool DevServerParts::Register(std::string name, Factory factory) {
    Entries().push_back(Entry{std::move(name), std::move(factory)});
    return true;
}

const std::vector<DevServerParts::Entry>& DevServerParts::All() {
    return Entries();
}

}  // namespace devserver
