/*
 * Builds the id-to-maker map once, on first use; lookups, the id list and the overrides of
 * ScopedEntry work on that one map, so an override is seen by every lookup until its entry ends.
 */
#include "battle/statuses/AllStatusTable.h"

#include <algorithm>

namespace Orvex::Data {

std::unordered_map<std::uint32_t, AllStatusTable::Make>& AllStatusTable::Table() {
    static std::unordered_map<std::uint32_t, Make> table = [] {
        std::unordered_map<std::uint32_t, Make> t;
        // With two makers under one id, emplace keeps the first and ignores the second.
        for (const auto& [id, make] : Collect())
            t.emplace(id, make);
        return t;
    }();
    return table;
}

const std::unordered_map<std::uint32_t, AllStatusTable::Make>& AllStatusTable::StatusID2Com() {
    return Table();
}

AllStatusTable::Make AllStatusTable::Find(std::uint32_t id) {
    const auto& table = Table();
    const auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
}

std::vector<std::uint32_t> AllStatusTable::Ids() {
    std::vector<std::uint32_t> ids;
    for (const auto& entry : Table())
        ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The earlier maker is read before the body overwrites it; overlapping entries for one id must end
// in reverse order.
AllStatusTable::ScopedEntry::ScopedEntry(std::uint32_t id, Make make)
    : _id(id), _previous(Find(id)) {
    Table()[id] = make;
}

AllStatusTable::ScopedEntry::~ScopedEntry() {
    if (_previous != nullptr)
        Table()[_id] = _previous;
    else
        Table().erase(_id);
}

}  // namespace Orvex::Data
