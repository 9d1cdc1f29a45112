// A character view whose every answer a test sets by hand; what no test sets answers a neutral value
// (an unheld supporter or piece reads as absent).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/core/IArtifactData.h"
#include "data/core/ICharacterData.h"
#include "data/core/IGodWordData.h"
#include "data/core/ISkillData.h"
#include "data/core/ISupporterArtifactData.h"
#include "data/core/ISupporterData.h"

namespace Orvex::TestSupport {

// One held supporter.
struct OwnedSupporter {
    std::int32_t level = 1;
    std::int32_t rank = 1;
    std::uint32_t skillLevel = 1;
    // Indexes 0 to 3 are answered by GetEquipedSupporterArtifact and its variants 2 to 4, so each
    // index is one less than the number in the name. An empty slot is null.
    std::array<std::shared_ptr<Data::ISupporterArtifactData>, 4> artifacts{};
    std::shared_ptr<Data::IGodWordData> godWord;
    // Left empty, a held supporter still answers a present but empty list, unlike an unheld one.
    Data::ICharacterData::Ids passives;
};

// A piece of equipment held under an instance id.
struct OwnedEquip {
    std::uint32_t eid = 0;
    std::uint32_t level = 1;
    std::uint32_t dropLevel = 0;  // 0: the character's promotion level
};

// The getters read the public fields at the time of the call, so a test may change a field after
// handing the character out. Nothing is checked across fields: an id in team need not be in
// supporters, nor one in equips in owned. Getters without a field behind them answer a fixed 0,
// false or empty value.
class FakeCharacter : public Data::ICharacterData {
public:
    // The promotion level also serves as the drop level of pieces that have none of their own.
    std::uint32_t promotion = 1, stage = 1, rank = 1;
    std::int32_t floor = 1;  // the floor and the dungeon progress
    std::uint32_t vip = 0;
    std::int32_t bagExpansion = 0;
    // Independent of owned: adding pieces there does not change this count.
    std::int32_t equipsInBag = 0;
    std::uint32_t guildLevel = 0;
    bool monthCard = false;
    std::array<std::uint32_t, 8> equips{}, upgrades{};
    std::map<std::uint32_t, OwnedEquip> owned;
    std::array<std::uint32_t, 24> gems{};
    std::vector<std::shared_ptr<Data::ISkillData>> skills;
    std::uint32_t blessId = 0;
    std::array<std::uint32_t, 8> blessSuits{};
    std::vector<std::shared_ptr<Data::IArtifactData>> artifacts;
    // Not looked up in artifacts and not added to it: a test that also wants GetArtifact to find
    // this one must put it in both.
    std::shared_ptr<Data::IArtifactData> current;
    Ids extraAttribute;
    std::array<std::uint32_t, 3> team{};
    std::array<std::uint32_t, 4> assists{};
    std::map<std::uint32_t, OwnedSupporter> supporters;
    std::array<std::uint32_t, 4> fashions{};

    std::uint32_t GetRank() const override { return rank; }
    std::array<std::uint32_t, 2> GetLevel() const override { return {promotion, stage}; }
    std::array<std::uint32_t, 8> GetAllEquipUpgradeLevels() const override { return upgrades; }
    // The braces value-initialise the array, so the answer is eight zeros and not an empty list.
    std::array<std::uint32_t, 8> GetAllEquipEvolveLevels() const override { return {}; }
    std::int64_t GetGemCountByLevel(std::uint32_t) const override { return 0; }
    Ids GetArtifactLevels() const override { return {}; }
    std::uint32_t GetBlessLevel() const override { return 0; }
    std::int32_t GetSupporterCount() const override {
        return static_cast<std::int32_t>(supporters.size());
    }
    Ids GetSupportersLevel() const override { return {}; }
    Ids GetSupportersRank() const override { return {}; }
    std::int32_t GetDungeonProgress() const override { return floor; }
    Ids GetAllSkillsLevel() const override { return {}; }
    std::int32_t GetPVPWin() const override { return 0; }
    std::uint32_t GetBuildingLevelByID(std::uint32_t) const override { return 0; }
    // Stays empty even when skills is filled; that field is answered by GetEquipSkills alone.
    Ids GetSkills() const override { return {}; }
    std::vector<std::shared_ptr<Data::ISkillData>> GetEquipSkills() const override {
        return skills;
    }
    Ids GetRunes() const override { return {}; }
    // Unheld answers -1, which no held supporter gives unless a test sets that level itself; the
    // default for a held one is 1.
    std::int32_t GetSupporterLevelById(std::uint32_t id) const override {
        auto s = Find(id);
        return s ? s->level : -1;
    }
    std::int32_t GetSupporterRankById(std::uint32_t id) const override {
        auto s = Find(id);
        return s ? s->rank : -1;
    }
    // Intimacy has no field, but the lookup still matters: a held supporter answers 0 and an
    // unheld one -1.
    std::int32_t GetSupporterIntimacyById(std::uint32_t id) const override {
        return Find(id) ? 0 : -1;
    }
    std::array<std::uint32_t, 8> GetEquips() const override { return equips; }
    std::array<std::uint32_t, 24> GetEquipedGems() const override { return gems; }
    std::shared_ptr<Data::IArtifactData> GetCurrentArtifact() const override { return current; }
    std::vector<std::shared_ptr<Data::IArtifactData>> GetArtifacts() const override {
        return artifacts;
    }
    std::array<std::uint32_t, 3> GetSupportersInTeam() const override { return team; }
    std::int32_t GetCombatPoint() const override { return 0; }
    std::int32_t GetEquipCountInBag() const override { return equipsInBag; }
    // An unowned piece is nullopt here, while GetEquipDropLevel answers a usable level for it.
    std::optional<std::uint32_t> GetEquipLevelById(std::uint32_t id) const override {
        auto it = owned.find(id);
        return it == owned.end() ? std::nullopt : std::optional<std::uint32_t>(it->second.level);
    }
    std::uint32_t GetEquipDropLevel(std::uint32_t id) const override {
        auto it = owned.find(id);
        // The end() test must come first, since the || then skips reading through the end
        // iterator. With promotion 3, an unowned id gives 3, a piece with dropLevel 0 gives 3 and
        // one with dropLevel 5 gives 5.
        return it == owned.end() || it->second.dropLevel == 0 ? promotion : it->second.dropLevel;
    }
    // An owned piece whose eid was never set answers 0, not nullopt.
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
    std::uint32_t GetVipLevel() const override { return vip; }
    bool HaveMonthCard() const override { return monthCard; }
    bool HaveSeasonCard() const override { return false; }
    bool IsBranchFinished(std::uint32_t) const override { return false; }
    std::int32_t GetGrowthTaskReward(std::uint32_t) const override { return 0; }
    std::uint32_t GetCurrentBlessID() const override { return blessId; }
    std::array<std::uint32_t, 8> GetBlessSuits() const override { return blessSuits; }
    // Unheld answers 0, not the -1 of the level and rank getters, as the result is unsigned.
    std::uint32_t GetSupporterSkillLevel(std::uint32_t id) const override {
        auto s = Find(id);
        return s ? s->skillLevel : 0;
    }
    std::int32_t GetSuperfluousSupporterCount(std::uint32_t) const override { return 0; }
    std::uint32_t GetTotalLogin() const override { return 0; }
    std::int32_t GetInviteCodeUseCount() const override { return 0; }
    bool HaveBlessSuit() const override { return false; }
    std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact(
        std::uint32_t id) const override {
        return ArtifactIn(id, 0);
    }
    std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact2(
        std::uint32_t id) const override {
        return ArtifactIn(id, 1);
    }
    std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact3(
        std::uint32_t id) const override {
        return ArtifactIn(id, 2);
    }
    std::shared_ptr<Data::ISupporterArtifactData> GetEquipedSupporterArtifact4(
        std::uint32_t id) const override {
        return ArtifactIn(id, 3);
    }
    std::int32_t GetBagExpansion() const override { return bagExpansion; }
    std::int32_t GetBuildingExpandTimes(std::uint32_t) const override { return 0; }
    std::int32_t GetVitalityExpansion() const override { return 0; }
    std::shared_ptr<Data::IGodWordData> GetEquipedGodWord(std::uint32_t id) const override {
        auto s = Find(id);
        // Null covers both an unheld supporter and a held one without a god word, so the two
        // cannot be told apart from this answer.
        return s ? s->godWord : nullptr;
    }
    std::array<std::uint32_t, 4> GetFashions() const override { return fashions; }
    std::array<std::uint32_t, 4> GetAssistSupporters() const override { return assists; }
    // Keeps two cases apart: nullopt for an unheld supporter, an empty list for a held one without
    // passives.
    std::optional<Ids> GetSupporterPassive(std::uint32_t id) const override {
        auto s = Find(id);
        return s ? std::optional<Ids>(s->passives) : std::nullopt;
    }
    std::shared_ptr<Data::IArtifactData> GetArtifact(std::uint32_t id) const override {
        // Null entries are skipped, and when two artifacts share an id the earlier one in the list
        // wins.
        for (const auto& a : artifacts) {
            if (a && a->GetId() == id)
                return a;
        }
        return nullptr;
    }
    std::int64_t GetItemCount(std::uint32_t) const override { return 0; }
    // The same field as GetDungeonProgress, cast to unsigned: a negative floor wraps, so -1 would
    // read here as 4294967295.
    std::uint32_t GetFloor() const override { return static_cast<std::uint32_t>(floor); }
    std::int32_t GetBestPvpRank() const override { return 0; }
    // Empty even when supporters has entries, so its size can differ from GetSupporterCount.
    std::vector<std::shared_ptr<Data::ISupporterData>> GetSupporters() const override { return {}; }

private:
    // Points into the map without copying, so the result holds only until that entry is erased.
    // Null means unheld, and each calling getter turns it into its own answer for absence.
    const OwnedSupporter* Find(std::uint32_t id) const {
        auto it = supporters.find(id);
        return it == supporters.end() ? nullptr : &it->second;
    }
    // The slot is not range-checked, and indexing past 3 would be undefined; the four callers pass
    // the constants 0 to 3.
    std::shared_ptr<Data::ISupporterArtifactData> ArtifactIn(std::uint32_t id,
                                                             std::size_t slot) const {
        auto s = Find(id);
        return s ? s->artifacts[slot] : nullptr;
    }
};

}  // namespace Orvex::TestSupport
