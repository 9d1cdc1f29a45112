// The hero-build reply rules' view of the signed-in player: skills, runes, totals, promotion values
// and stored loadouts written into UserData::Instance().
#pragma once

#include "data/hero/IHeroStateSink.h"

namespace Orvex::Data {

// Holds no fields of its own: whatever is written through one object is seen at once through
// another, and by all code reading the same UserData.
class UserDataHeroSink final : public IHeroStateSink {
public:
    bool HasSkill(std::uint32_t id) const override;
    std::vector<std::uint32_t> LearnedSkillIds() const override;
    // Creates the skill if it is missing, so it serves both learning and updating. SetSkillLevel
    // only updates.
    void SetSkill(std::uint32_t id, std::uint32_t level, std::uint32_t rune) override;
    void SetSkillLevel(std::uint32_t id, std::uint32_t level) override;
    void RemoveSkill(std::uint32_t id) override;
    // An id of 0 clears the slot; otherwise the skill must already be known, so SetSkill has to
    // come first for a new one.
    void SetEquipedSkill(int slot, std::uint32_t id) override;
    bool HasRune(std::uint32_t id) const override;
    void SetRune(std::uint32_t id, bool isDone, const platform::DateTime& startTime) override;
    // Returns 0 when no rune is being researched, matching the 0 that SetResearchingRune takes to
    // clear it.
    std::uint32_t ResearchingRune() const override;
    void SetResearchingRune(std::uint32_t id) override;
    void SetPageCount(std::int64_t value) override;
    void SetDiamond(std::int64_t value) override;
    void SetDiamondConsume(std::int64_t value) override;
    void SetCoin(std::int64_t value) override;
    std::uint32_t Level() const override;
    void SetLevel(std::uint32_t value) override;
    std::int32_t InternalLevel() const override;
    void SetInternalLevel(std::int32_t value) override;
    void SetExp(double value) override;
    void SetCurrentLevel(std::uint32_t value) override;
    void SetLastReport(const platform::DateTime& value) override;
    void SetGold(std::int64_t value) override;
    void SetFloor(std::uint32_t value) override;
    // Matches on the loadout's own id and never adds a loadout that isn't stored yet.
    void ReplaceBattleConfig(const DbSimpleUserData& loadout) override;
};

}  // namespace Orvex::Data
