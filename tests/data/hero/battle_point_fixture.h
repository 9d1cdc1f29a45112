// Test helpers of the combat-power rules and the test presets: the shared settable character view, a
// tower view whose every answer a test sets by hand, element views for skills, artifacts and god
// words, the gear tables' answers to the character record's table seam, and tables loaded from JSON.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HeroTables.h"
#include "battle_point_record_tables.h"
#include "data/core/IArtifactData.h"
#include "data/core/IGodWordData.h"
#include "data/core/ISkillData.h"
#include "data/core/ISupporterArtifactData.h"
#include "data/hero/BattlePointRules.h"
#include "data/idle/ITowerCharacterData.h"
#include "support/FakeCharacter.h"

namespace Orvex::Config::BattlePointTest {

using Buffs = BattlePointRules::BuffDictionary;

// The entries of a dictionary by key (order aside).
inline std::map<std::uint32_t, float> Sorted(const Buffs& buffs) {
    return {buffs.begin(), buffs.end()};
}

struct Skill final : Data::ISkillData {
    Skill(std::uint32_t id, std::uint32_t level, std::uint32_t rune)
        : id(id), level(level), rune(rune) {}
    std::uint32_t GetLevel() const override { return level; }
    std::uint32_t GetId() const override { return id; }
    std::uint32_t GetRune() const override { return rune; }
    std::uint32_t id, level, rune;
};

struct Artifact final : Data::IArtifactData {
    Artifact(std::uint32_t id, std::uint32_t level) : id(id), level(level) {}
    std::uint32_t GetLevel() const override { return level; }
    std::uint32_t GetId() const override { return id; }
    std::uint32_t id, level;
};

struct SupporterArtifact final : Data::ISupporterArtifactData {
    SupporterArtifact(std::uint32_t eid, std::uint32_t level) : eid(eid), level(level) {}
    std::uint32_t ID() const override { return 0; }
    void SetID(std::uint32_t) override {}
    std::uint32_t EID() const override { return eid; }
    void SetEID(std::uint32_t value) override { eid = value; }
    std::uint32_t GetLevel() const override { return level; }
    std::uint32_t eid, level;
};

struct GodWord final : Data::IGodWordData {
    GodWord(std::uint32_t eid, std::uint32_t level, std::array<bool, 6> inserted)
        : eid(eid), level(level), inserted(inserted) {}
    std::uint32_t Id() const override { return 0; }
    void SetId(std::uint32_t) override {}
    std::uint32_t Eid() const override { return eid; }
    void SetEid(std::uint32_t value) override { eid = value; }
    std::uint32_t GetLevel() const override { return level; }
    std::array<bool, 6> GetInsertState() const override { return inserted; }
    std::uint32_t eid, level;
    std::array<bool, 6> inserted;
};

using TestSupport::OwnedEquip;
using TestSupport::OwnedSupporter;
using Character = TestSupport::FakeCharacter;

// The tower character view, set by hand.
class TowerCharacter final : public Data::ITowerCharacterData {
public:
    std::uint32_t rank = 1;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> passives;
    std::uint32_t weeklyProgress = 0;
    std::array<std::uint32_t, 3> supporters{}, supporterRanks{}, supporterSkillLevels{};
    std::uint32_t artifactId = 0, artifactLevel = 0;

    std::uint32_t GetRank() const override { return rank; }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> GetPassiveSkills() const override {
        return passives;
    }
    std::uint32_t GetWeeklyBuffProgress() const override { return weeklyProgress; }
    std::array<std::uint32_t, 3> GetSupporters() const override { return supporters; }
    std::array<std::uint32_t, 3> GetSupporterRanks() const override { return supporterRanks; }
    std::uint32_t GetFloor() const override { return 1; }
    std::array<std::uint32_t, 3> GetSupporterSkillLevels() const override {
        return supporterSkillLevels;
    }
    double GetMagicCoreConsume() const override { return 0; }
    std::uint32_t GetArtifactId() const override { return artifactId; }
    std::uint32_t GetArtifactLevel() const override { return artifactLevel; }
};

}  // namespace Orvex::Config::BattlePointTest

namespace Orvex::Config::BattlePointTest {

// A small game whose numbers the tests work out by hand: weights, buff entries, skills, hero levels
// and promotion stages, equipment, gems, blessings, artifacts, supporters with their artifacts and
// god words, and fashions.
class BattlePointWorld : public HeroTables {
protected:
    void LoadWorld();
};

}  // namespace Orvex::Config::BattlePointTest
