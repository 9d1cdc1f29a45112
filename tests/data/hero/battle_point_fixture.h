// Test helpers of the combat-power rules and the test presets: a character view and a tower view
// whose every answer a test sets by hand, element views for skills, artifacts and god words, the
// gear tables' answers to the character record's table seam, and tables loaded from JSON rows.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HeroTables.h"
#include "battle_point_record_tables.h"
#include "data/core/IArtifactData.h"
#include "data/core/ICharacterData.h"
#include "data/core/IGodWordData.h"
#include "data/core/ISkillData.h"
#include "data/core/ISupporterArtifactData.h"
#include "data/core/ISupporterData.h"
#include "data/hero/BattlePointRules.h"
#include "data/idle/ITowerCharacterData.h"

namespace Orvex::Config::BattlePointTest {

using Buffs = BattlePointRules::BuffDictionary;

// The entries of a dictionary by key (order aside).
inline std::map<std::uint32_t, float> Sorted(const Buffs& buffs) { return {buffs.begin(), buffs.end()}; }

struct Skill final : Data::ISkillData {
  Skill(std::uint32_t id, std::uint32_t level, std::uint32_t rune) : id(id), level(level), rune(rune) {}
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
  GodWord(std::uint32_t eid, std::uint32_t level, std::array<bool, 6> inserted) : eid(eid), level(level), inserted(inserted) {}
  std::uint32_t Id() const override { return 0; }
  void SetId(std::uint32_t) override {}
  std::uint32_t Eid() const override { return eid; }
  void SetEid(std::uint32_t value) override { eid = value; }
  std::uint32_t GetLevel() const override { return level; }
  std::array<bool, 6> GetInsertState() const override { return inserted; }
  std::uint32_t eid, level;
  std::array<bool, 6> inserted;
};

// One owned supporter as the character view reports it.
struct OwnedSupporter {
  std::int32_t level = 1;
  std::int32_t rank = 1;
  std::uint32_t skillLevel = 1;
  std::array<std::shared_ptr<SupporterArtifact>, 4> artifacts{};
  std::shared_ptr<GodWord> godWord;
  Data::ICharacterData::Ids passives;
};

// A piece of equipment owned under an instance id.
struct OwnedEquip {
  std::uint32_t eid = 0;
  std::uint32_t level = 1;
  std::uint32_t dropLevel = 0;  // 0: the character's promotion level
};

// The character view of the combat-power rules with every answer set by hand; what they never
// read answers a neutral value.
class Character final : public Data::ICharacterData {
 public:
  std::uint32_t promotion = 1, stage = 1, rank = 1;
  std::array<std::uint32_t, 8> equips{}, upgrades{};
  std::map<std::uint32_t, OwnedEquip> owned;
  std::array<std::uint32_t, 24> gems{};
  std::vector<std::shared_ptr<Data::ISkillData>> skills;
  std::uint32_t blessId = 0;
  std::array<std::uint32_t, 8> blessSuits{};
  std::vector<std::shared_ptr<Data::IArtifactData>> artifacts;
  std::shared_ptr<Data::IArtifactData> current;
  Ids extraAttribute;
  std::array<std::uint32_t, 3> team{};
  std::array<std::uint32_t, 4> assists{};
  std::map<std::uint32_t, OwnedSupporter> supporters;
  std::uint32_t guildLevel = 0;
  std::array<std::uint32_t, 4> fashions{};
  bool monthCard = false;

  std::uint32_t GetRank() const override { return rank; }
  std::array<std::uint32_t, 2> GetLevel() const override { return {promotion, stage}; }
  std::array<std::uint32_t, 8> GetAllEquipUpgradeLevels() const override { return upgrades; }
  std::array<std::uint32_t, 8> GetAllEquipEvolveLevels() const override { return {}; }
  std::int64_t GetGemCountByLevel(std::uint32_t) const override { return 0; }
  Ids GetArtifactLevels() const override { return {}; }
  std::uint32_t GetBlessLevel() const override { return 0; }
  std::int32_t GetSupporterCount() const override { return static_cast<std::int32_t>(supporters.size()); }
  Ids GetSupportersLevel() const override { return {}; }
  Ids GetSupportersRank() const override { return {}; }
  std::int32_t GetDungeonProgress() const override { return 0; }
  Ids GetAllSkillsLevel() const override { return {}; }
  std::int32_t GetPVPWin() const override { return 0; }
  std::uint32_t GetBuildingLevelByID(std::uint32_t) const override { return 0; }
  Ids GetSkills() const override { return {}; }
  std::vector<std::shared_ptr<Data::ISkillData>> GetEquipSkills() const override { return skills; }
  Ids GetRunes() const override { return {}; }
  std::int32_t GetSupporterLevelById(std::uint32_t id) const override {
    auto s = Find(id);
    return s ? s->level : -1;
  }
  std::int32_t GetSupporterRankById(std::uint32_t id) const override {
    auto s = Find(id);
    return s ? s->rank : -1;
  }
  std::int32_t GetSupporterIntimacyById(std::uint32_t) const override { return 0; }
  std::array<std::uint32_t, 8> GetEquips() const override { return equips; }
  std::array<std::uint32_t, 24> GetEquipedGems() const override { return gems; }
  std::shared_ptr<Data::IArtifactData> GetCurrentArtifact() const override { return current; }
  std::vector<std::shared_ptr<Data::IArtifactData>> GetArtifacts() const override { return artifacts; }
  std::array<std::uint32_t, 3> GetSupportersInTeam() const override { return team; }
  std::int32_t GetCombatPoint() const override { return 0; }
  std::int32_t GetEquipCountInBag() const override { return 0; }
  std::optional<std::uint32_t> GetEquipLevelById(std::uint32_t id) const override {
    auto it = owned.find(id);
    return it == owned.end() ? std::nullopt : std::optional<std::uint32_t>(it->second.level);
  }
  std::uint32_t GetEquipDropLevel(std::uint32_t id) const override {
    auto it = owned.find(id);
    return it == owned.end() || it->second.dropLevel == 0 ? promotion : it->second.dropLevel;
  }
  std::optional<std::uint32_t> GetEquipEID(std::uint32_t id) const override {
    auto it = owned.find(id);
    return it == owned.end() ? std::nullopt : std::optional<std::uint32_t>(it->second.eid);
  }
  std::uint32_t GetGuildLevel() const override { return guildLevel; }
  bool IsGuideFinished(std::uint32_t) const override { return false; }
  std::int32_t GetMeltCount() const override { return 0; }
  std::int32_t GetRaidCount() const override { return 0; }
  std::int32_t GetBlackMarketBuyCount() const override { return 0; }
  std::int32_t GetFastBattleCount() const override { return 0; }
  std::int32_t GetMissionCount() const override { return 0; }
  std::int32_t GetEncounterCount() const override { return 0; }
  std::int32_t GetTrialProgress() const override { return 0; }
  std::int32_t GetSeniorSupporterCount() const override { return 0; }
  std::int32_t GetDuelWinCount() const override { return 0; }
  std::int32_t GetTotalDuelWinCount() const override { return 0; }
  Ids GetArtifactsWithExtraAttribute() const override { return extraAttribute; }
  std::int32_t GetBossFightProgress(std::uint32_t) const override { return 0; }
  std::uint32_t GetVipLevel() const override { return 0; }
  bool HaveMonthCard() const override { return monthCard; }
  bool HaveSeasonCard() const override { return false; }
  bool IsBranchFinished(std::uint32_t) const override { return false; }
  std::int32_t GetGrowthTaskReward(std::uint32_t) const override { return 0; }
  std::uint32_t GetCurrentBlessID() const override { return blessId; }
  std::array<std::uint32_t, 8> GetBlessSuits() const override { return blessSuits; }
  std::uint32_t GetSupporterSkillLevel(std::uint32_t id) const override {
    auto s = Find(id);
    return s ? s->skillLevel : 0;
  }
  std::int32_t GetSuperfluousSupporterCount(std::uint32_t) const override { return 0; }
  std::uint32_t GetTotalLogin() const override { return 0; }
  std::int32_t GetInviteCodeUseCount() const override { return 0; }
  bool HaveBlessSuit() const override { return false; }
  std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact(std::uint32_t id) const override {
    return ArtifactIn(id, 0);
  }
  std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact2(std::uint32_t id) const override {
    return ArtifactIn(id, 1);
  }
  std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact3(std::uint32_t id) const override {
    return ArtifactIn(id, 2);
  }
  std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact4(std::uint32_t id) const override {
    return ArtifactIn(id, 3);
  }
  std::int32_t GetBagExpansion() const override { return 0; }
  std::int32_t GetBuildingExpandTimes(std::uint32_t) const override { return 0; }
  std::int32_t GetVitalityExpansion() const override { return 0; }
  std::shared_ptr<Data::IGodWordData> GetEquipedGodWord(std::uint32_t id) const override {
    auto s = Find(id);
    return s ? s->godWord : nullptr;
  }
  std::array<std::uint32_t, 4> GetFashions() const override { return fashions; }
  std::array<std::uint32_t, 4> GetAssistSupporters() const override { return assists; }
  std::optional<Ids> GetSupporterPassive(std::uint32_t id) const override {
    auto s = Find(id);
    return s ? std::optional<Ids>(s->passives) : std::nullopt;
  }
  std::shared_ptr<Data::IArtifactData> GetArtifact(std::uint32_t id) const override {
    for (const auto& a : artifacts) {
      if (a && a->GetId() == id) return a;
    }
    return nullptr;
  }
  std::int64_t GetItemCount(std::uint32_t) const override { return 0; }
  std::uint32_t GetFloor() const override { return 1; }
  std::int32_t GetBestPvpRank() const override { return 0; }
  std::vector<std::shared_ptr<Data::ISupporterData>> GetSupporters() const override { return {}; }

 private:
  const OwnedSupporter* Find(std::uint32_t id) const {
    auto it = supporters.find(id);
    return it == supporters.end() ? nullptr : &it->second;
  }
  std::shared_ptr<Data::ISupporterArtifactData> ArtifactIn(std::uint32_t id, std::size_t slot) const {
    auto s = Find(id);
    return s ? s->artifacts[slot] : nullptr;
  }
};

// The tower character view, set by hand.
class TowerCharacter final : public Data::ITowerCharacterData {
 public:
  std::uint32_t rank = 1;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> passives;
  std::uint32_t weeklyProgress = 0;
  std::array<std::uint32_t, 3> supporters{}, supporterRanks{}, supporterSkillLevels{};
  std::uint32_t artifactId = 0, artifactLevel = 0;

  std::uint32_t GetRank() const override { return rank; }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> GetPassiveSkills() const override { return passives; }
  std::uint32_t GetWeeklyBuffProgress() const override { return weeklyProgress; }
  std::array<std::uint32_t, 3> GetSupporters() const override { return supporters; }
  std::array<std::uint32_t, 3> GetSupporterRanks() const override { return supporterRanks; }
  std::uint32_t GetFloor() const override { return 1; }
  std::array<std::uint32_t, 3> GetSupporterSkillLevels() const override { return supporterSkillLevels; }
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
