// Test helpers of the idle rules: tables loaded from JSON rows through the config read hook, a
// random source that plays a script of draws, and a character with settable idle inputs.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/ICharacterData.h"
#include "data/core/SchemaCodec.h"
#include "data/idle/RandomSource.h"

namespace Orvex::IdleTest {

// Loads tables from JSON rows as the pipeline does (parse, Prepare, publish); unpublishes every
// table on destruction.
class TableSet {
 public:
  TableSet() {
    Config::ConfigReader::SetReadFunc([this](const std::string& name) -> std::optional<std::string> {
      auto it = bytes_.find(name);
      if (it == bytes_.end()) return std::nullopt;
      return it->second;
    });
  }
  ~TableSet() {
    Config::ConfigReader::ResetForTests();
    for (const Config::ConfigTableEntry& table : Config::ConfigRegistry::All()) table.Dispose();
  }

  // Publishes table T with the rows of json; an error of Prepare propagates.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view json) {
    bytes_[T::TableName()] = Data::SchemaCodec::ParseJson<typename T::Message>(json).SerializeAsString();
    T::ReloadConfigStatic();
    return T::Instance();
  }

 private:
  std::map<std::string, std::string> bytes_;
};

// Plays the scripted draws in order; a draw past the script fails the test.
class ScriptedRandom final : public Data::RandomSource {
 public:
  ScriptedRandom() = default;
  explicit ScriptedRandom(std::vector<std::int32_t> ints, std::vector<double> doubles = {})
      : ints_(ints.begin(), ints.end()), doubles_(doubles.begin(), doubles.end()) {}

  std::int32_t Next(std::int32_t max) override {
    bounds.push_back(max);
    const std::int32_t r = NextInt();
    EXPECT_TRUE(r >= 0 && (r < max || max == 0)) << "scripted draw " << r << " outside [0, " << max << ")";
    return r;
  }
  std::int32_t Next(std::int32_t min, std::int32_t max) override {
    bounds.push_back(max);
    const std::int32_t r = NextInt();
    EXPECT_TRUE(r >= min && r < max) << "scripted draw " << r << " outside [" << min << ", " << max << ")";
    return r;
  }
  double NextDouble() override {
    if (doubles_.empty()) throw std::logic_error("the script has no double draw left");
    const double r = doubles_.front();
    doubles_.pop_front();
    return r;
  }

  bool Done() const { return ints_.empty() && doubles_.empty(); }
  std::vector<std::int32_t> bounds;  // the upper bound of every integer draw, in order

 private:
  std::int32_t NextInt() {
    if (ints_.empty()) throw std::logic_error("the script has no integer draw left");
    const std::int32_t r = ints_.front();
    ints_.pop_front();
    return r;
  }
  std::deque<std::int32_t> ints_;
  std::deque<double> doubles_;
};

// A character whose idle inputs are plain fields; everything else answers its empty value.
struct FakeCharacter final : Data::ICharacterData {
  std::uint32_t rank = 2;
  std::int32_t floor = 1;
  std::uint32_t vip = 0;
  std::int32_t bagExpansion = 0;
  std::int32_t equipsInBag = 0;
  std::uint32_t guildLevel = 0;
  bool monthCard = false;

  std::array<std::uint32_t, 2> GetLevel() const override { return {rank, 1}; }
  std::int32_t GetDungeonProgress() const override { return floor; }
  std::int32_t GetEquipCountInBag() const override { return equipsInBag; }
  std::uint32_t GetGuildLevel() const override { return guildLevel; }
  std::uint32_t GetVipLevel() const override { return vip; }
  bool HaveMonthCard() const override { return monthCard; }
  std::int32_t GetBagExpansion() const override { return bagExpansion; }

  std::uint32_t GetRank() const override { return 1; }
  std::array<std::uint32_t, 8> GetAllEquipUpgradeLevels() const override { return {}; }
  std::array<std::uint32_t, 8> GetAllEquipEvolveLevels() const override { return {}; }
  std::int64_t GetGemCountByLevel(std::uint32_t) const override { return 0; }
  Ids GetArtifactLevels() const override { return {}; }
  std::uint32_t GetBlessLevel() const override { return 0; }
  std::int32_t GetSupporterCount() const override { return 0; }
  Ids GetSupportersLevel() const override { return {}; }
  Ids GetSupportersRank() const override { return {}; }
  Ids GetAllSkillsLevel() const override { return {}; }
  std::int32_t GetPVPWin() const override { return 0; }
  std::uint32_t GetBuildingLevelByID(std::uint32_t) const override { return 0; }
  Ids GetSkills() const override { return {}; }
  std::vector<std::shared_ptr<Data::ISkillData>> GetEquipSkills() const override { return {}; }
  Ids GetRunes() const override { return {}; }
  std::int32_t GetSupporterLevelById(std::uint32_t) const override { return -1; }
  std::int32_t GetSupporterRankById(std::uint32_t) const override { return -1; }
  std::int32_t GetSupporterIntimacyById(std::uint32_t) const override { return -1; }
  std::array<std::uint32_t, 8> GetEquips() const override { return {}; }
  std::array<std::uint32_t, 24> GetEquipedGems() const override { return {}; }
  std::shared_ptr<Data::IArtifactData> GetCurrentArtifact() const override { return nullptr; }
  std::vector<std::shared_ptr<Data::IArtifactData>> GetArtifacts() const override { return {}; }
  std::array<std::uint32_t, 3> GetSupportersInTeam() const override { return {}; }
  std::int32_t GetCombatPoint() const override { return 0; }
  std::optional<std::uint32_t> GetEquipLevelById(std::uint32_t) const override { return std::nullopt; }
  std::uint32_t GetEquipDropLevel(std::uint32_t) const override { return rank; }
  std::optional<std::uint32_t> GetEquipEID(std::uint32_t) const override { return std::nullopt; }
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
  Ids GetArtifactsWithExtraAttribute() const override { return {}; }
  std::int32_t GetBossFightProgress(std::uint32_t) const override { return 0; }
  bool HaveSeasonCard() const override { return false; }
  bool IsBranchFinished(std::uint32_t) const override { return false; }
  std::int32_t GetGrowthTaskReward(std::uint32_t) const override { return 0; }
  std::uint32_t GetCurrentBlessID() const override { return 0; }
  std::array<std::uint32_t, 8> GetBlessSuits() const override { return {}; }
  std::uint32_t GetSupporterSkillLevel(std::uint32_t) const override { return 0; }
  std::int32_t GetSuperfluousSupporterCount(std::uint32_t) const override { return 0; }
  std::uint32_t GetTotalLogin() const override { return 0; }
  std::int32_t GetInviteCodeUseCount() const override { return 0; }
  bool HaveBlessSuit() const override { return false; }
  std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact(std::uint32_t) const override { return nullptr; }
  std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact2(std::uint32_t) const override { return nullptr; }
  std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact3(std::uint32_t) const override { return nullptr; }
  std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact4(std::uint32_t) const override { return nullptr; }
  std::int32_t GetBuildingExpandTimes(std::uint32_t) const override { return 0; }
  std::int32_t GetVitalityExpansion() const override { return 0; }
  std::shared_ptr<Data::IGodWordData> GetEquipedGodWord(std::uint32_t) const override { return nullptr; }
  std::array<std::uint32_t, 4> GetFashions() const override { return {}; }
  std::array<std::uint32_t, 4> GetAssistSupporters() const override { return {}; }
  std::optional<Ids> GetSupporterPassive(std::uint32_t) const override { return std::nullopt; }
  std::shared_ptr<Data::IArtifactData> GetArtifact(std::uint32_t) const override { return nullptr; }
  std::int64_t GetItemCount(std::uint32_t) const override { return 0; }
  std::uint32_t GetFloor() const override { return static_cast<std::uint32_t>(floor); }
  std::int32_t GetBestPvpRank() const override { return 0; }
  std::vector<std::shared_ptr<Data::ISupporterData>> GetSupporters() const override { return {}; }
};

// The message of a std::exception thrown by f, or "" when it throws none.
inline std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace Orvex::IdleTest
