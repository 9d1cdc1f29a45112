// A player summary seen as character data, so combat power and unlock conditions can be evaluated
// for another player: the build fields the summary carries, fixed answers for everything a summary
// does not hold. Reads the summary at every call and caches nothing; element views share the
// summary's own sub-records.
#pragma once

#include <memory>

#include "data/core/ICharacterData.h"

namespace Orvex::Data {

// Forward declarations are enough, as the header handles both types only through references and
// pointers. Code that reads fields of Summary() needs the protobuf header as well.
class SimpleUserData;
class SupporterProto;

// Holds one pointer and no other state, so copies of a view read the same summary. A change to the
// shared summary shows in the next call, while id arrays already returned keep their old values.
class SimpleUserDataView final : public ICharacterData {
public:
    // The summary, shared (never null).
    explicit SimpleUserDataView(std::shared_ptr<SimpleUserData> summary);
    // A view onto a copy of the summary.
    static SimpleUserDataView Of(const SimpleUserData& summary);

    // The reference does not keep the summary alive; it is good only while some view or shared
    // pointer still holds the summary.
    const SimpleUserData& Summary() const { return *_summary; }

    std::uint32_t GetRank() const override;
    std::array<std::uint32_t, 2> GetLevel() const override;
    std::array<std::uint32_t, 8> GetAllEquipUpgradeLevels() const override;
    std::array<std::uint32_t, 8> GetAllEquipEvolveLevels() const override;
    std::int64_t GetGemCountByLevel(std::uint32_t level) const override;
    Ids GetArtifactLevels() const override;
    std::uint32_t GetBlessLevel() const override;
    std::int32_t GetSupporterCount() const override;
    Ids GetSupportersLevel() const override;
    Ids GetSupportersRank() const override;
    std::int32_t GetDungeonProgress() const override;
    Ids GetAllSkillsLevel() const override;
    std::int32_t GetPVPWin() const override;
    std::uint32_t GetBuildingLevelByID(std::uint32_t id) const override;
    Ids GetSkills() const override;
    std::vector<std::shared_ptr<ISkillData>> GetEquipSkills() const override;
    Ids GetRunes() const override;
    // For a supporter in none of the seven slots, level and rank are -1, the skill level is 0 and
    // the passives have no value. Callers have to test for these before they calculate with the
    // result.
    std::int32_t GetSupporterLevelById(std::uint32_t id) const override;
    std::int32_t GetSupporterRankById(std::uint32_t id) const override;
    std::int32_t GetSupporterIntimacyById(std::uint32_t id) const override;
    std::array<std::uint32_t, 8> GetEquips() const override;
    std::array<std::uint32_t, 24> GetEquipedGems() const override;
    std::shared_ptr<IArtifactData> GetCurrentArtifact() const override;
    std::vector<std::shared_ptr<IArtifactData>> GetArtifacts() const override;
    std::array<std::uint32_t, 3> GetSupportersInTeam() const override;
    std::int32_t GetCombatPoint() const override;
    std::int32_t GetEquipCountInBag() const override;
    // Covers the eight worn equips only. No value means the id is not among them, which differs
    // from a worn equip of level 0.
    std::optional<std::uint32_t> GetEquipLevelById(std::uint32_t id) const override;
    std::uint32_t GetEquipDropLevel(std::uint32_t id) const override;
    std::optional<std::uint32_t> GetEquipEID(std::uint32_t id) const override;
    std::uint32_t GetGuildLevel() const override;
    bool IsGuideFinished(std::uint32_t id) const override;
    std::int32_t GetMeltCount() const override;
    std::int32_t GetRaidCount() const override;
    std::int32_t GetBlackMarketBuyCount() const override;
    std::int32_t GetFastBattleCount() const override;
    std::int32_t GetMissionCount() const override;
    std::int32_t GetEncounterCount() const override;
    std::int32_t GetTrialProgress() const override;
    std::int32_t GetSeniorSupporterCount() const override;
    std::int32_t GetDuelWinCount() const override;
    std::int32_t GetTotalDuelWinCount() const override;
    // Gives artifact ids, not indexes, one per qualifying entry in list order, so a repeated entry
    // appears again.
    Ids GetArtifactsWithExtraAttribute() const override;
    std::int32_t GetBossFightProgress(std::uint32_t stage) const override;
    std::uint32_t GetVipLevel() const override;
    bool HaveMonthCard() const override;
    bool HaveSeasonCard() const override;
    bool IsBranchFinished(std::uint32_t id) const override;
    std::int32_t GetGrowthTaskReward(std::uint32_t id) const override;
    // 0 below level 2, and also at level 2 with internal level 0, where the formula itself comes
    // to 0.
    std::uint32_t GetCurrentBlessID() const override;
    std::array<std::uint32_t, 8> GetBlessSuits() const override;
    std::uint32_t GetSupporterSkillLevel(std::uint32_t id) const override;
    std::int32_t GetSuperfluousSupporterCount(std::uint32_t id) const override;
    std::uint32_t GetTotalLogin() const override;
    std::int32_t GetInviteCodeUseCount() const override;
    bool HaveBlessSuit() const override;
    // This getter and the three numbered after it differ only in the piece they read, 0 here and 3
    // for the last. Each gives null for an unknown supporter.
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact(
        std::uint32_t id) const override;
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact2(
        std::uint32_t id) const override;
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact3(
        std::uint32_t id) const override;
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact4(
        std::uint32_t id) const override;
    std::int32_t GetBagExpansion() const override;
    std::int32_t GetBuildingExpandTimes(std::uint32_t id) const override;
    std::int32_t GetVitalityExpansion() const override;
    std::shared_ptr<IGodWordData> GetEquipedGodWord(std::uint32_t supporterId) const override;
    std::array<std::uint32_t, 4> GetFashions() const override;
    std::array<std::uint32_t, 4> GetAssistSupporters() const override;
    std::optional<Ids> GetSupporterPassive(std::uint32_t id) const override;
    std::shared_ptr<IArtifactData> GetArtifact(std::uint32_t id) const override;
    std::int64_t GetItemCount(std::uint32_t id) const override;
    std::uint32_t GetFloor() const override;
    std::int32_t GetBestPvpRank() const override;
    std::vector<std::shared_ptr<ISupporterData>> GetSupporters() const override;

private:
    // The first present supporter slot (team 1 to 3, then assist 0 to 3) holding id: its index, or -1.
    int FindSlot(std::uint32_t id) const;
    // Null for a negative slot and for an unset one. The pointer belongs to the summary and may
    // not outlive it.
    const SupporterProto* Supporter(int slot) const;
    // piece has to be 0 to 3, as it indexes the slot's artifact array directly.
    std::shared_ptr<ISupporterArtifactData> SlotArtifact(std::uint32_t id, int piece) const;
    template <class T>
    std::shared_ptr<T> Share(const T* element) const {
        // The aliasing constructor points at element but counts references on _summary, so an
        // element view can outlive this object and keeps the whole summary alive. For that to
        // hold, element has to lie inside this summary. The const_cast undoes only the const of
        // the accessors, since _summary itself holds a non-const object.
        return element == nullptr ? nullptr : std::shared_ptr<T>(_summary, const_cast<T*>(element));
    }

    // Set by the constructor and not reassigned by any method; Share hands its ownership on to the
    // element views.
    std::shared_ptr<SimpleUserData> _summary;
};

}  // namespace Orvex::Data
