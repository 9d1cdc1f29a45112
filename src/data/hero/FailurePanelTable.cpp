/*
 * Turns a set of skills into failure hints through indexes built once by Prepare. The indexes hold
 * pointers into the loaded contents, so Prepare clears and rebuilds them together. Both skill
 * queries start from the same candidate list and differ in how they apply the except list and in
 * whether they return every hint or draw one.
 */
#include "data/hero/FailurePanelTable.h"

#include <algorithm>
#include <limits>

#include "data/core/FlintRandom.h"

namespace Orvex::Config {
namespace {

bool Holds(FailurePanelTable::Ids ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void FailurePanelTable::Prepare() {
    ids_.clear();
    _cachedConfigsBySkill.clear();
    _battlePointInsufficientHint = nullptr;
    for (const auto& e : Contents()) {
        const FailureHintEntry& entry = e.value();
        ids_[&entry] = e.key();
        if (entry.skill_size() == 0)
            continue;
        // A leading 0 also keeps the entry's other skills out of the index: skills {0, 5} set the
        // combat-power hint, and 5 is not mapped to this entry.
        if (entry.skill(0) == 0) {
            _battlePointInsufficientHint = &entry;
            continue;
        }
        for (std::uint32_t skill : entry.skill())
            _cachedConfigsBySkill.try_emplace(skill, &entry);
    }
}

const FailureHintEntry* FailurePanelTable::GetFailureHintEntry(std::uint32_t id) const {
    const auto* entry = Contents().Find(id);
    return entry == nullptr ? nullptr : &entry->value();
}

// The lookup goes by address, so a copy of an entry answers 0 even when its content is equal.
std::uint32_t FailurePanelTable::ID(const FailureHintEntry& entry) const {
    auto it = ids_.find(&entry);
    return it == ids_.end() ? 0 : it->second;
}

std::vector<const FailureHintEntry*> FailurePanelTable::Candidates(Ids skills) const {
    std::vector<const FailureHintEntry*> candidates;
    for (std::uint32_t skill : skills) {
        if (auto it = _cachedConfigsBySkill.find(skill); it != _cachedConfigsBySkill.end())
            candidates.push_back(it->second);
    }
    return candidates;
}

std::vector<const FailureHintEntry*> FailurePanelTable::GetFailureHintEntries(
    Ids skills, std::optional<Ids> exceptList) const {
    std::vector<const FailureHintEntry*> candidates = Candidates(skills);
    if (!exceptList)
        return candidates;
    std::vector<std::uint32_t> hintIds;
    // Duplicates arise when two skills lead to one entry: candidates with ids 4, 7, 4 and an
    // except list of {7} give just 4.
    for (const FailureHintEntry* entry : candidates) {
        const std::uint32_t id = ID(*entry);
        if (!Holds(*exceptList, id) &&
            std::find(hintIds.begin(), hintIds.end(), id) == hintIds.end())
            hintIds.push_back(id);
    }
    std::vector<const FailureHintEntry*> hints;
    for (std::uint32_t id : hintIds)
        hints.push_back(GetFailureHintEntry(id));
    return hints;
}

const FailureHintEntry* FailurePanelTable::GetFailureHintEntryBySkills(
    Ids skills, std::optional<Ids> exceptList) const {
    const FailureHintEntry* best = nullptr;
    std::int32_t bestKey = std::numeric_limits<std::int32_t>::max();
    for (const FailureHintEntry* candidate : Candidates(skills)) {
        if (exceptList && Holds(*exceptList, ID(*candidate)))
            continue;
        const std::int32_t key = Data::FlintRandom::Next(2147483647);
        // The null test accepts the first candidate whatever its draw, so a non-empty choice never
        // ends as null.
        if (best == nullptr || key < bestKey) {
            best = candidate;
            bestKey = key;
        }
    }
    return best;
}

}  // namespace Orvex::Config
