/*
 * Answers skill lookups from two tables: a list of test entries, searched first, and a map built
 * once over the generated entries. TestEntries adds to the list while it lives, so what Find
 * returns depends on which such objects exist at that moment.
 */
#include "battle/skills/SkillRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Orvex::Data {

namespace {

std::vector<SkillRegistry::Entry>& TestTable() {
    static std::vector<SkillRegistry::Entry> entries;
    return entries;
}

const std::unordered_map<std::uint32_t, const SkillRegistry::Entry*>& ById() {
    static const auto table = [] {
        std::unordered_map<std::uint32_t, const SkillRegistry::Entry*> byId;
        for (const auto& entry : SkillRegistry::Registered())
            byId.emplace(entry.id, &entry);
        return byId;
    }();
    return table;
}

}  // namespace

const SkillRegistry::Entry* SkillRegistry::Find(std::uint32_t id) {
    const auto& tests = TestTable();
    // Searched from the newest entry back, so of two test entries with one id the later wins.
    for (auto it = tests.rbegin(); it != tests.rend(); ++it) {
        if (it->id == id)
            return &*it;
    }
    const auto& byId = ById();
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

SkillRegistry::TestEntries::TestEntries(std::vector<Entry> entries) : _entries(std::move(entries)) {
    // All ids are checked before the insert below: a constructor that throws gets no destructor
    // call, so a partial insert would stay.
    for (const auto& entry : _entries) {
        if (ById().count(entry.id) != 0)
            throw std::logic_error("skill id " + std::to_string(entry.id) +
                                   " is registered by the sources");
    }
    auto& tests = TestTable();
    tests.insert(tests.end(), _entries.begin(), _entries.end());
}

SkillRegistry::TestEntries::~TestEntries() {
    auto& tests = TestTable();
    for (const auto& entry : _entries) {
        // Matched by id and make, not by position, since other scopes may have added or removed
        // entries meanwhile.
        const auto it = std::find_if(tests.begin(), tests.end(), [&](const Entry& e) {
            return e.id == entry.id && e.make == entry.make;
        });
        if (it != tests.end())
            tests.erase(it);
    }
}

}  // namespace Orvex::Data
