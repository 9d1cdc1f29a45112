// The play modes' reply rules' views of the signed-in player: duel, raid and group room, world and
// single boss, resource raid, treasure map and its weekly rewards, and the trial, boss-fight and
// raid attempts, written into UserData::Instance().
#pragma once

#include "data/modes/IBossRaidStateSink.h"
#include "data/modes/IDuelStateSink.h"
#include "data/modes/IGroupRoomStateSink.h"
#include "data/modes/IPlayMethodStateSink.h"
#include "data/modes/IResourceRaidStateSink.h"
#include "data/modes/ISearchMapStateSink.h"
#include "data/modes/IWeekTaskStateSink.h"
#include "state/sinks/ItemTotalsOf.h"

namespace Orvex::Data {

// Each setter takes the new value as the reply gives it, not a difference; only the daily duel
// task is advanced by a step.
class UserDataDuelSink final : public ItemTotalsOf<IDuelStateSink> {
public:
    void SetPVPChance(std::int32_t value) override;
    void SetDuelState(const PVPProto& record) override;
    void SetChanceBuyTimes(std::uint32_t value) override;
    void SetCurrentRanking(std::int32_t value) override;
    void SetDuelWinCount(std::int32_t value) override;
    void SetTotalDuelWinCount(std::int32_t value) override;
    // Adds one step per call and is not told the outcome, so a lost duel counts as much as a won
    // one if the caller reports both.
    void AdvanceDuelTask() override;
    // Call it after the reply's duel record is stored, because the best rank is taken from there.
    void RefreshDuelProgress(bool won) override;
};

// The solo raid's writes and the group room's, one view.
class UserDataRaidSink final : public ItemTotalsOf<IGroupRoomStateSink> {
public:
    void SetRaidChance(std::int32_t value) override;
    void SetRaidAssistantChance(std::int32_t value) override;
    void SetRaidCount(std::int32_t value) override;
    void AdvanceAssistTask(std::int32_t amount) override;
    // Only answers the question. RefreshHeroTasks does not ask it again, so a caller that wants
    // the refresh to be conditional has to test this first.
    bool ShouldUpdateHeroTask(std::int32_t customType, std::int32_t param) const override;
    void RefreshHeroTasks() override;

    std::uint32_t PlayerId() const override;
    std::int32_t RaidChance() const override;
    std::int32_t RaidAssistantChance() const override;
    std::int32_t RaidCount() const override;
    std::int32_t TotalRaidCount() const override;
    // Takes the full total. To count one more raid, read TotalRaidCount, say 41, and write back
    // 42; passing 1 would reset the total to 1.
    void SetTotalRaidCount(std::int32_t value) override;
    std::int32_t DailyRaidAssistTime() const override;
    void SetDailyRaidAssistTime(std::int32_t value) override;
    std::int64_t ItemCount(std::uint32_t id) const override;
};

// World boss attempts and purchases are single values for the player, and so are the single
// boss's; only health and defeats are kept per activity id.
class UserDataBossRaidSink final : public ItemTotalsOf<IBossRaidStateSink> {
public:
    void SetWorldBossChance(std::int32_t value) override;
    void SetWorldBossBuyDaily(std::int32_t value) override;
    void SetSingleBossChance(std::int32_t value) override;
    void SetSingleBossBuyDaily(std::int32_t value) override;
    // Stored as given, with no clamping, so the caller has to keep the percentage in range.
    void SetSingleBossHp(std::uint32_t activityId, float hpPercent) override;
    void SetSingleBossDefeatedTimes(std::uint32_t activityId, std::int32_t value) override;
};

class UserDataResourceRaidSink final : public ItemTotalsOf<IResourceRaidStateSink> {
public:
    void SetResourceRaidChance(std::int32_t value) override;
    void SetResourceRaidBuyDaily(std::int32_t value) override;
    // Reads the store at the time of the call, so it reflects item writes made just before.
    std::int64_t ItemCount(std::uint32_t id) const override;
};

// Call order matters around a battle: EncounterFinished empties the displayed prize, and
// AddSupporterArtifact fills it.
class UserDataSearchMapSink final : public ItemTotalsOf<ISearchMapStateSink> {
public:
    void AdvanceDailyTask(DailyCounter counter, std::int32_t amount) override;
    void AddItems(const std::vector<ItemProto>& items) override;
    void ReceiveBlessChest(const BlessChestProto& chest, bool toQueue) override;
    void AddSupporterArtifact(const SupporterArtifactProto& artifact, bool held) override;
    void BoardCleared() override;
    void EncounterFinished(bool won) override;
};

// Derives from its interface directly, without ItemTotalsOf, so it has to supply both the item
// read and the item write itself.
class UserDataWeekTaskSink final : public IWeekTaskStateSink {
public:
    std::int64_t ItemCount(std::uint32_t id) const override;
    void SetItemCount(std::uint32_t id, std::int64_t total) override;
};

// Writes the same raid-attempt value as UserDataRaidSink, so the later of two replies wins
// whichever sink it came through.
class UserDataPlayMethodSink final : public ItemTotalsOf<IPlayMethodStateSink> {
public:
    void SetTrialChance(std::int32_t value) override;
    void SetTrialBuyDaily(std::uint32_t value) override;
    void SetBossFightChance(std::int32_t value) override;
    void SetBossFightBuyDaily(std::uint32_t value) override;
    void SetRaidChance(std::int32_t value) override;
    void SetRaidBuyDaily(std::uint32_t value) override;
    void SetDiamond(std::int64_t value) override;
    void SetDiamondConsume(std::int64_t value) override;
    void SetTrial(std::int32_t code) override;
    // Sets the value for one boss and leaves the other bosses' entries alone.
    void SetBossFightProgress(std::uint32_t bossId, std::int32_t value) override;
};

}  // namespace Orvex::Data
