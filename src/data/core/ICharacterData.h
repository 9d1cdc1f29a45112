// The read view of one character through which combat power, idle rewards, unlock conditions, ticket
// prices and growth tasks read a player without knowing where it comes from: the signed-in player's
// model, a player summary or a character record. Arrays are new values made at each call; element
// views are shared handles onto the implementer's own elements (absent: null).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Orvex::Data {

// Names are enough here, as a shared_ptr in a signature needs no complete type. Code that reads
// through a handle must include the element's own header.
class IArtifactData;
class IGodWordData;
class ISkillData;
class ISupporterArtifactData;
class ISupporterData;

// Const covers the view, not what it hands out: the handles point to non-const elements, and
// ISupporterData, ISupporterArtifactData and IGodWordData have setters that can be called through
// them. Each read is pure virtual, so a new one must be implemented by every concrete view before
// that view can be created.
class ICharacterData {
public:
    using Ids = std::vector<std::uint32_t>;

    virtual ~ICharacterData() = default;

    virtual std::uint32_t GetRank() const = 0;
    // Promotion level, then internal stage.
    virtual std::array<std::uint32_t, 2> GetLevel() const = 0;
    // Indexes run from 0 to 7 while equipment slots are numbered 1 to 8, so a slot number used
    // unchanged as an index would run past the end at 8.
    virtual std::array<std::uint32_t, 8> GetAllEquipUpgradeLevels() const = 0;
    virtual std::array<std::uint32_t, 8> GetAllEquipEvolveLevels() const = 0;
    virtual std::int64_t GetGemCountByLevel(std::uint32_t level) const = 0;
    virtual Ids GetArtifactLevels() const = 0;
    virtual std::uint32_t GetBlessLevel() const = 0;
    virtual std::int32_t GetSupporterCount() const = 0;
    // Levels come without supporter ids, as do the ranks below, and nothing here promises that
    // both lists share an order. To pair one supporter's level with its rank, use the two reads by
    // id.
    virtual Ids GetSupportersLevel() const = 0;
    virtual Ids GetSupportersRank() const = 0;
    virtual std::int32_t GetDungeonProgress() const = 0;
    virtual Ids GetAllSkillsLevel() const = 0;
    virtual std::int32_t GetPVPWin() const = 0;
    virtual std::uint32_t GetBuildingLevelByID(std::uint32_t id) const = 0;
    virtual Ids GetSkills() const = 0;
    // Gives handles where GetSkills gives bare numbers, so level and rune can be read from the
    // same element. Test a handle for null before use.
    virtual std::vector<std::shared_ptr<ISkillData>> GetEquipSkills() const = 0;
    virtual Ids GetRunes() const = 0;
    // A plain number has no separate mark for a supporter that is not held; GetSupporterPassive
    // does make that distinction.
    virtual std::int32_t GetSupporterLevelById(std::uint32_t id) const = 0;
    virtual std::int32_t GetSupporterRankById(std::uint32_t id) const = 0;
    virtual std::int32_t GetSupporterIntimacyById(std::uint32_t id) const = 0;
    virtual std::array<std::uint32_t, 8> GetEquips() const = 0;
    virtual std::array<std::uint32_t, 24> GetEquipedGems() const = 0;
    // May be null, so test it before asking for id or level.
    virtual std::shared_ptr<IArtifactData> GetCurrentArtifact() const = 0;
    virtual std::vector<std::shared_ptr<IArtifactData>> GetArtifacts() const = 0;
    virtual std::array<std::uint32_t, 3> GetSupportersInTeam() const = 0;
    virtual std::int32_t GetCombatPoint() const = 0;
    virtual std::int32_t GetEquipCountInBag() const = 0;
    // An empty optional is not level 0: a held 0 still tests true, so check for presence first and
    // then read the value.
    virtual std::optional<std::uint32_t> GetEquipLevelById(std::uint32_t id) const = 0;
    // Unlike its two neighbours this returns a bare number, so the result cannot show that the id
    // is unknown. Where that matters, ask GetEquipEID for the same id first.
    virtual std::uint32_t GetEquipDropLevel(std::uint32_t id) const = 0;
    virtual std::optional<std::uint32_t> GetEquipEID(std::uint32_t id) const = 0;
    virtual std::uint32_t GetGuildLevel() const = 0;
    virtual bool IsGuideFinished(std::uint32_t id) const = 0;
    virtual std::int32_t GetMeltCount() const = 0;
    virtual std::int32_t GetRaidCount() const = 0;
    virtual std::int32_t GetBlackMarketBuyCount() const = 0;
    virtual std::int32_t GetFastBattleCount() const = 0;
    virtual std::int32_t GetMissionCount() const = 0;
    virtual std::int32_t GetEncounterCount() const = 0;
    virtual std::int32_t GetTrialProgress() const = 0;
    virtual std::int32_t GetSeniorSupporterCount() const = 0;
    virtual std::int32_t GetDuelWinCount() const = 0;
    virtual std::int32_t GetTotalDuelWinCount() const = 0;
    virtual Ids GetArtifactsWithExtraAttribute() const = 0;
    virtual std::int32_t GetBossFightProgress(std::uint32_t stage) const = 0;
    virtual std::uint32_t GetVipLevel() const = 0;
    virtual bool HaveMonthCard() const = 0;
    virtual bool HaveSeasonCard() const = 0;
    virtual bool IsBranchFinished(std::uint32_t id) const = 0;
    virtual std::int32_t GetGrowthTaskReward(std::uint32_t id) const = 0;
    virtual std::uint32_t GetCurrentBlessID() const = 0;
    virtual std::array<std::uint32_t, 8> GetBlessSuits() const = 0;
    virtual std::uint32_t GetSupporterSkillLevel(std::uint32_t id) const = 0;
    virtual std::int32_t GetSuperfluousSupporterCount(std::uint32_t id) const = 0;
    virtual std::uint32_t GetTotalLogin() const = 0;
    virtual std::int32_t GetInviteCodeUseCount() const = 0;
    virtual bool HaveBlessSuit() const = 0;
    // Four separate reads instead of one with a slot argument, so code that covers all of them
    // must call each by name. They give handles with config id and level, where
    // ISupporterData::GetArtifactBySlot gives just an instance id.
    virtual std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact(
        std::uint32_t id) const = 0;
    virtual std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact2(
        std::uint32_t id) const = 0;
    virtual std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact3(
        std::uint32_t id) const = 0;
    virtual std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact4(
        std::uint32_t id) const = 0;
    virtual std::int32_t GetBagExpansion() const = 0;
    virtual std::int32_t GetBuildingExpandTimes(std::uint32_t id) const = 0;
    virtual std::int32_t GetVitalityExpansion() const = 0;
    // Looked up by the supporter, not by the god word's own Id or Eid.
    virtual std::shared_ptr<IGodWordData> GetEquipedGodWord(std::uint32_t supporterId) const = 0;
    virtual std::array<std::uint32_t, 4> GetFashions() const = 0;
    virtual std::array<std::uint32_t, 4> GetAssistSupporters() const = 0;
    // The supporter's passive skills; no value when the supporter is not held.
    virtual std::optional<Ids> GetSupporterPassive(std::uint32_t id) const = 0;
    virtual std::shared_ptr<IArtifactData> GetArtifact(std::uint32_t id) const = 0;
    // Keep the result in 64 bits: a total of 3000000000 does not fit an int32.
    virtual std::int64_t GetItemCount(std::uint32_t id) const = 0;
    virtual std::uint32_t GetFloor() const = 0;
    virtual std::int32_t GetBestPvpRank() const = 0;
    // The vector is the caller's own, so sorting or trimming it leaves the character alone, but
    // SetArtifactBySlot on an entry acts on the implementer's element.
    virtual std::vector<std::shared_ptr<ISupporterData>> GetSupporters() const = 0;
};

}  // namespace Orvex::Data
