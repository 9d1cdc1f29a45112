/*
 * Carries the results of the play modes into the signed-in player's store and sets off what
 * depends on them. Plain counters are written straight to the player's values, while items,
 * chests, artifacts and currencies go through StoreAppliers or Rewards. Finished duels, encounters
 * and cleared boards also run the hero-task triggers, which are handed a refresh callback. The
 * sinks here keep no copy of the state, so a read after a write goes back to the same player
 * record. Where a trigger reads the store, the reply's data has to be written before the trigger
 * is run.
 */
#include "state/sinks/UserDataModeSinks.h"

#include "DataStructs/UserData.pb.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/progression/HeroTaskTriggers.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"
#include "state/sinks/SinkTargets.h"
#include "state/sinks/StoreAppliers.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/StateTargets.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data {
namespace {

using StoreAppliers::Player;

// Handed to PopReward as the title. UserDataProgressionSinks.cpp has its own constant with the
// same number, so changing one leaves the other popup as it is.
constexpr std::int32_t RewardTitle = 10184;

void DailyTask(TaskData::Type type, std::int32_t amount) {
    Player().UpdateDailyTask(static_cast<std::uint32_t>(type), amount);
}

// A free function so that it can be handed to HeroTaskTriggers::After as the callback.
void RefreshHeroTasks() {
    SinkTargets::Current().UpdateHeroTaskProgress();
}

// Creates the duel record on first use, so a setter can run before any full record has arrived.
// The local must stay a reference to the player's pointer: with a copy, the new record would be
// lost on return and each call would write to a fresh one.
PVPData& DuelState() {
    auto& state = Player().PVPInfo();
    if (!state)
        state = std::make_shared<PVPData>();
    return *state;
}

}  // namespace

// ---- Duel ----

void UserDataDuelSink::SetPVPChance(std::int32_t value) {
    Player().PVPChance()->SetValue(value);
}
void UserDataDuelSink::SetDuelState(const PVPProto& record) {
    // Fills the existing record rather than replacing the pointer, so holders of the record see
    // the new values.
    Proto2Local(record, DuelState());
}
void UserDataDuelSink::SetChanceBuyTimes(std::uint32_t value) {
    DuelState().ChanceBuyTimes()->SetValue(value);
}
void UserDataDuelSink::SetCurrentRanking(std::int32_t value) {
    Player().SetPVPRanking(value);
}
void UserDataDuelSink::SetDuelWinCount(std::int32_t value) {
    Player().SetDuelWinCount(value);
}
void UserDataDuelSink::SetTotalDuelWinCount(std::int32_t value) {
    Player().TotalDuelWinCount()->SetValue(value);
}
void UserDataDuelSink::AdvanceDuelTask() {
    DailyTask(TaskData::Type::Duel, 1);
}
void UserDataDuelSink::RefreshDuelProgress(bool won) {
    // BestRank is read from the store, not from an argument, so SetDuelState has to run first if
    // this duel's reply changed it.
    Config::HeroTaskTriggers::After(Config::HeroTaskAction::DuelFinish,
                                    {.Won = won, .BestRank = DuelState().BestRank()},
                                    RefreshHeroTasks);
    constexpr auto duel = static_cast<std::int32_t>(Config::ActivityPointType::Duel);
    if (Config::ConfigsExtensions::ShouldUpdateActivityPoint(duel))
        UserDataServices::Current().RefreshActivityPointState(duel);
}

// ---- Raid and group room ----

void UserDataRaidSink::SetRaidChance(std::int32_t value) {
    Player().RaidChance()->SetValue(value);
}
void UserDataRaidSink::SetRaidAssistantChance(std::int32_t value) {
    Player().RaidAssistantChance()->SetValue(value);
}
void UserDataRaidSink::SetRaidCount(std::int32_t value) {
    Player().SetRaidCount(value);
}
void UserDataRaidSink::AdvanceAssistTask(std::int32_t amount) {
    DailyTask(TaskData::Type::Assit, amount);
}
// The first argument is fixed at 0, so callers can vary only the custom type and its parameter.
bool UserDataRaidSink::ShouldUpdateHeroTask(std::int32_t customType, std::int32_t param) const {
    return Config::ConfigsExtensions::ShouldUpdateHeroTask(0, customType, param);
}
void UserDataRaidSink::RefreshHeroTasks() {
    // The Data:: qualifier is needed: the bare name would find this method itself and recurse
    // without end.
    Data::RefreshHeroTasks();
}
std::uint32_t UserDataRaidSink::PlayerId() const {
    return Player().ID()->Value();
}
std::int32_t UserDataRaidSink::RaidChance() const {
    return Player().RaidChance()->Value();
}
std::int32_t UserDataRaidSink::RaidAssistantChance() const {
    return Player().RaidAssistantChance()->Value();
}
std::int32_t UserDataRaidSink::RaidCount() const {
    return Player().RaidCount();
}
std::int32_t UserDataRaidSink::TotalRaidCount() const {
    return Player().TotalRaidCount()->Value();
}
void UserDataRaidSink::SetTotalRaidCount(std::int32_t value) {
    Player().TotalRaidCount()->SetValue(value);
}
std::int32_t UserDataRaidSink::DailyRaidAssistTime() const {
    return Player().DailyRaidAssistTime()->Value();
}
void UserDataRaidSink::SetDailyRaidAssistTime(std::int32_t value) {
    Player().DailyRaidAssistTime()->SetValue(value);
}
std::int64_t UserDataRaidSink::ItemCount(std::uint32_t id) const {
    return Player().GetItemCount(id);
}

// ---- World and single boss ----

void UserDataBossRaidSink::SetWorldBossChance(std::int32_t value) {
    Player().WorldBossChance()->SetValue(value);
}
void UserDataBossRaidSink::SetWorldBossBuyDaily(std::int32_t value) {
    Player().WorldBossBuyDaily()->SetValue(value);
}
void UserDataBossRaidSink::SetSingleBossChance(std::int32_t value) {
    Player().SingleBossChance()->SetValue(value);
}
void UserDataBossRaidSink::SetSingleBossBuyDaily(std::int32_t value) {
    Player().SingleBossBuyDaily()->SetValue(value);
}
void UserDataBossRaidSink::SetSingleBossHp(std::uint32_t activityId, float hpPercent) {
    // GetOrAdd gives an activity seen for the first time its own record, so health and defeat
    // count may arrive in either order.
    Player().GetOrAddSingleBoss(activityId)->BossHP()->SetValue(hpPercent);
}
void UserDataBossRaidSink::SetSingleBossDefeatedTimes(std::uint32_t activityId,
                                                      std::int32_t value) {
    Player().GetOrAddSingleBoss(activityId)->SetDefeatedTimes(value);
}

// ---- Resource raid ----

void UserDataResourceRaidSink::SetResourceRaidChance(std::int32_t value) {
    Player().ResourceRaidChance()->SetValue(value);
}
void UserDataResourceRaidSink::SetResourceRaidBuyDaily(std::int32_t value) {
    Player().ResourceRaidBuyDaily()->SetValue(value);
}
std::int64_t UserDataResourceRaidSink::ItemCount(std::uint32_t id) const {
    return Player().GetItemCount(id);
}

// ---- Treasure map ----

void UserDataSearchMapSink::AdvanceDailyTask(DailyCounter counter, std::int32_t amount) {
    // Any counter other than SearchHp advances the BlessChest task, so a new DailyCounter value
    // needs its own branch here.
    DailyTask(
        counter == DailyCounter::SearchHp ? TaskData::Type::SearchHp : TaskData::Type::BlessChest,
        amount);
}
void UserDataSearchMapSink::AddItems(const std::vector<ItemProto>& items) {
    // Counts are gains, not totals. Entries with the same id are not merged: 5 and then 3 of one
    // item are added in two steps and shown as two entries. An empty list opens no popup.
    std::vector<std::pair<std::uint32_t, std::int64_t>> shown;
    for (const ItemProto& item : items) {
        StoreAppliers::AddItemAmount(item.id(), item.count());
        shown.emplace_back(item.id(), item.count());
    }
    if (!shown.empty())
        StateTargets::Current().PopReward(shown, RewardTitle);
}
void UserDataSearchMapSink::ReceiveBlessChest(const BlessChestProto& chest, bool toQueue) {
    StoreAppliers::SetLocalChestData(chest, toQueue);
}
void UserDataSearchMapSink::AddSupporterArtifact(const SupporterArtifactProto& artifact,
                                                 bool held) {
    // The artifact is stored whether or not it is held; the flag decides only if the map shows it
    // as a prize. The map gets its own copy, since the caller's message may not outlive the call.
    StoreAppliers::SetLocalSupporterArtifact(artifact);
    // A player without a treasure-map record has no prize to show.
    if (const auto& map = Player().SearchMapData(); held && map != nullptr)
        map->SetMonsterArtifactProto(std::make_shared<SupporterArtifactProto>(artifact));
}
void UserDataSearchMapSink::BoardCleared() {
    Config::HeroTaskTriggers::After(Config::HeroTaskAction::TreasureMapStep,
                                    {.TreasureMapCleared = true}, RefreshHeroTasks);
}
// The cleared board's second request follows through BoardCleared after the battle.
void UserDataSearchMapSink::EncounterFinished(bool won) {
    UserData& user = Player();
    // The encounter is closed before the triggers run, so the hero-task refresh already finds the
    // player out of it. The prize is cleared after a win as well as a loss, so an
    // AddSupporterArtifact call for this battle has to come after this one or its prize is wiped.
    user.InEncounter()->SetValue(false);
    user.SetEncounterOpponent(nullptr);
    // A result without an artifact leaves none to show.
    if (const auto& map = user.SearchMapData())
        map->SetMonsterArtifactProto(nullptr);
    Config::HeroTaskTriggers::After(Config::HeroTaskAction::EncounterFinish, {.Won = won},
                                    RefreshHeroTasks);
}

// ---- Weekly treasure-map rewards ----

std::int64_t UserDataWeekTaskSink::ItemCount(std::uint32_t id) const {
    return Player().GetItemCount(id);
}
void UserDataWeekTaskSink::SetItemCount(std::uint32_t id, std::int64_t total) {
    // The true goes with a new total; UserDataTaskSink::AddItem passes false for an amount to add.
    Rewards::SetLocalItemData(id, total, true);
}

// ---- Trial, boss fight and raid attempts ----

void UserDataPlayMethodSink::SetTrialChance(std::int32_t value) {
    Player().TrialChance()->SetValue(value);
}
void UserDataPlayMethodSink::SetTrialBuyDaily(std::uint32_t value) {
    Player().TrialBuyDaily()->SetValue(value);
}
void UserDataPlayMethodSink::SetBossFightChance(std::int32_t value) {
    Player().BossFightChance()->SetValue(value);
}
void UserDataPlayMethodSink::SetBossFightBuyDaily(std::uint32_t value) {
    Player().BossFightBuyDaily()->SetValue(value);
}
void UserDataPlayMethodSink::SetRaidChance(std::int32_t value) {
    Player().RaidChance()->SetValue(value);
}
void UserDataPlayMethodSink::SetRaidBuyDaily(std::uint32_t value) {
    Player().RaidBuyDaily()->SetValue(value);
}
void UserDataPlayMethodSink::SetDiamond(std::int64_t value) {
    // The order is gold, diamond, coin, diamond consumed. The value -1 fills the places this call
    // has no total for, so a balance that has run out must be passed as 0.
    StoreAppliers::SetResources(-1, value, -1, -1);
}
void UserDataPlayMethodSink::SetDiamondConsume(std::int64_t value) {
    StoreAppliers::SetResources(-1, -1, -1, value);
}
void UserDataPlayMethodSink::SetTrial(std::int32_t code) {
    Player().Trial()->SetValue(code);
}
void UserDataPlayMethodSink::SetBossFightProgress(std::uint32_t bossId, std::int32_t value) {
    // An existing entry is updated in place, so watchers of that value hear the change. If boss 7
    // stands at 3 and 5 arrives, the same reactive object goes to 5. A missing or null entry gets
    // a new object instead.
    auto& progress = *Player().BossFightData()->Contents();
    if (const auto* held = progress.Find(bossId); held && *held) {
        (*held)->SetValue(value);
        return;
    }
    progress.Set(bossId, MakeReactive<std::int32_t>(value));
}

}  // namespace Orvex::Data
