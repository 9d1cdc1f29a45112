// What the hero-build reply rules write into the player's state: learned skills and slots, runes and
// the running research, the totals the library replies carry, the promotion values and the stored
// loadouts. The player store implements it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/DateTime.h"

namespace Orvex::Data {

class DbSimpleUserData;

class IHeroStateSink {
public:
    virtual ~IHeroStateSink() = default;

    // Learned skills.
    virtual bool HasSkill(std::uint32_t id) const = 0;
    virtual std::vector<std::uint32_t> LearnedSkillIds() const = 0;
    // Adds the skill, or sets level and rune of the one held.
    virtual void SetSkill(std::uint32_t id, std::uint32_t level, std::uint32_t rune) = 0;
    // Sets the level of the skill held; nothing for a skill not held.
    virtual void SetSkillLevel(std::uint32_t id, std::uint32_t level) = 0;
    virtual void RemoveSkill(std::uint32_t id) = 0;
    // Skill slot 1 to 3 holds the learned skill id, or is empty with 0.
    virtual void SetEquipedSkill(int slot, std::uint32_t id) = 0;

    // Runes; startTime is on the client clock.
    virtual bool HasRune(std::uint32_t id) const = 0;
    // Adds the rune, or sets the done flag and start time of the one held.
    virtual void SetRune(std::uint32_t id, bool isDone, const platform::DateTime& startTime) = 0;
    virtual std::uint32_t ResearchingRune() const = 0;      // 0: no research running
    virtual void SetResearchingRune(std::uint32_t id) = 0;  // 0 clears it

    // Totals, replaced by the values given.
    virtual void SetPageCount(std::int64_t value) = 0;
    virtual void SetDiamond(std::int64_t value) = 0;
    virtual void SetDiamondConsume(std::int64_t value) = 0;
    virtual void SetCoin(std::int64_t value) = 0;

    // Promotion.
    virtual std::uint32_t Level() const = 0;  // promotion level
    virtual void SetLevel(std::uint32_t value) = 0;
    virtual std::int32_t InternalLevel() const = 0;
    virtual void SetInternalLevel(std::int32_t value) = 0;
    virtual void SetExp(double value) = 0;
    virtual void SetCurrentLevel(std::uint32_t value) = 0;
    virtual void SetLastReport(const platform::DateTime& value) = 0;  // client clock
    virtual void SetGold(std::int64_t value) = 0;
    virtual void SetFloor(std::uint32_t value) = 0;

    // Stored loadouts: replaces the loadout of the same Id.
    virtual void ReplaceBattleConfig(const DbSimpleUserData& loadout) = 0;
};

}  // namespace Orvex::Data
