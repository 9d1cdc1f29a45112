// The failure hints of a lost battle: advice texts by hint id, each with the skills it helps
// against and the floor from which it is shown, indexed by skill; the entry whose first skill is 0
// is the hint for too little combat power.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "Configs/FailurePanel.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class FailurePanelTable final : public ConfigSingleton<FailurePanelTable, FailurePanel> {
public:
    ORVEX_CONFIG_TABLE(FailurePanelTable)

    using Ids = std::span<const std::uint32_t>;

    // Gives every entry its key as ID and indexes skills to the first entry (file order) that lists
    // them; the last entry whose first skill is 0 becomes the combat-power hint. An entry without
    // skills takes part in neither.
    void Prepare() override;

    // The entry of id, or null.
    const FailureHintEntry* GetFailureHintEntry(std::uint32_t id) const;
    // Without an except list: the entry of every indexed skill, in the skills' order, repeats
    // included. With one: each hint at most once (first place kept), the listed hint ids left out.
    std::vector<const FailureHintEntry*> GetFailureHintEntries(
        Ids skills, std::optional<Ids> exceptList = std::nullopt) const;
    // One of the matching entries drawn at random (one draw per candidate, repeats included, so a
    // hint reached twice is twice as likely; the smallest draw wins, the earliest on a tie), or null.
    const FailureHintEntry* GetFailureHintEntryBySkills(
        Ids skills, std::optional<Ids> exceptList = std::nullopt) const;
    // The combat-power hint, or null.
    const FailureHintEntry* BattlePointInsufficientHint() const {
        return _battlePointInsufficientHint;
    }

    // FailureHintEntry.ID: the entry's key; 0 for an entry this table did not prepare.
    std::uint32_t ID(const FailureHintEntry& entry) const;

private:
    std::vector<const FailureHintEntry*> Candidates(Ids skills) const;

    std::unordered_map<const FailureHintEntry*, std::uint32_t> ids_;
    std::unordered_map<std::uint32_t, const FailureHintEntry*> _cachedConfigsBySkill;
    const FailureHintEntry* _battlePointInsufficientHint = nullptr;
};

}  // namespace Orvex::Config
