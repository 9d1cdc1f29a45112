/*
 * Links the entries of a growth line into a chain and answers questions about single entries.
 * Prepare must run first, since it fills the three maps the look-ups read. Two of those maps are
 * keyed by row address, so a copied row, or one from another table instance, is unknown to them.
 */
#include "data/progression/HeroGrowthConfigTable.h"

#include <algorithm>
#include <vector>

#include "data/core/FlintRandom.h"
#include "data/idle/UniqueKey.h"
#include "data/progression/SystemUnlockConfigTable.h"

namespace Orvex::Config {

void HeroGrowthConfigTable::Prepare() {
    _entries.clear();
    _nextId.clear();
    _lineId.clear();
    for (const auto& e : Contents()) {
        const OneHeroGrowthTask& line = e.value();
        _lineId[&line] = e.key();
        std::vector<const HeroGrowthTaskEntry*> chain;
        for (const HeroGrowthTaskEntry& entry : line.tasks())
            chain.push_back(&entry);
        // Sorts pointers, so the rows stay in place and their addresses remain usable as keys.
        // StoryIds 30, 10, 20 give the links 10 to 20, 20 to 30 and 30 to 0.
        std::stable_sort(chain.begin(), chain.end(),
                         [](const auto* a, const auto* b) { return a->storyid() < b->storyid(); });
        for (std::size_t i = 0; i < chain.size(); ++i)
            _nextId[chain[i]] = i + 1 < chain.size() ? chain[i + 1]->storyid() : 0;
        for (const HeroGrowthTaskEntry& entry : line.tasks())
            UniqueKey::Add(_entries, entry.storyid(), &entry);
    }
}

std::uint32_t HeroGrowthConfigTable::Id(const OneHeroGrowthTask& line) const {
    auto it = _lineId.find(&line);
    return it == _lineId.end() ? 0 : it->second;
}

// Zero has two meanings here: the entry ends its line, or its address is not in this table.
// GetNextEntry resolves the two by asking again through the StoryId.
std::uint32_t HeroGrowthConfigTable::NextId(const HeroGrowthTaskEntry& entry) const {
    auto it = _nextId.find(&entry);
    return it == _nextId.end() ? 0 : it->second;
}

const HeroGrowthTaskEntry* HeroGrowthConfigTable::GetNextEntry(const HeroGrowthTaskEntry& entry) {
    // The successor id was stamped by whichever table holds the entry; the look-up is on the published one.
    const auto table = Instance();
    if (!table)
        return nullptr;
    std::uint32_t next = table->NextId(entry);
    if (next == 0) {
        // An entry of an older table: find the same id's successor in the published one.
        if (const auto* current = table->GetHeroGrowthTaskEntry(entry.storyid()))
            next = table->NextId(*current);
    }
    return next == 0 ? nullptr : table->GetHeroGrowthTaskEntry(next);
}

SystemUnlockType HeroGrowthConfigTable::GetTargetSystem(const HeroGrowthTaskEntry& entry) {
    return SystemUnlockConfigTable::IdToUnlockType(static_cast<std::uint32_t>(entry.system()));
}

// With a Prob of 30, draws 0 to 29 pass; a Prob of 0 lets none pass.
bool HeroGrowthConfigTable::CanDrop(const HeroGrowthTaskEntry& entry) {
    return Data::FlintRandom::Next(100) < entry.prob();
}

}  // namespace Orvex::Config
