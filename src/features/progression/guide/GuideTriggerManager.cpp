/*
 * Starts guides when game state meets their conditions, by checking once as a menu opens and by
 * subscribing to values that may change later. Subscriptions are grouped in `_subs` under a guide
 * id, and the finish event subscribed in Init drops the group of that id. Put replaces a group, so
 * repeated menu or battle entries do not stack watches. The rules reach the guide manager only
 * through GuideSeams. The main menu pass also runs the poll that completes due building upgrades.
 */
#include "features/progression/guide/GuideTriggerManager.h"

#include <exception>
#include <string>
#include <utility>

#include "battle/flow/BattleGuideSeam.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/progression/guide/GuideScreens.h"
#include "features/progression/guide/GuideSeams.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/rx/Timers.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Guide {
namespace {

using Data::GameMode;
using Data::UserData;

constexpr std::uint32_t DrawGuide = 2045;
constexpr std::uint32_t AfterGuide2035 = 2036;
constexpr std::uint32_t PromotionGuide = 2130;
constexpr std::uint32_t ArtifactGuide = 2100;
constexpr std::uint32_t TowerGuide = 2280;
constexpr std::uint32_t TowerBoxGuide = 2290;
constexpr std::uint32_t KillGuide = 2010;
constexpr std::uint32_t FloorGuide = 2030;
constexpr std::uint32_t FloorWatch = 10007;  // the key of the floor watch, ended by guide 10007
constexpr std::uint32_t BlessChestGuide = 2240;
constexpr double BuildingPollSeconds = 10.0;
constexpr double ArtifactGuideMinutes = 20.0;
constexpr std::uint32_t ArtifactGuideFloor = 28;
constexpr std::int32_t FloorGuideFloor = 10;

bool Finished(std::uint32_t id) {
    return UserData::Instance().IsGuideFinished(id);
}

// Does not test whether the guide is finished, so it triggers on every main menu pass once a draw
// was made.
void DrawRule() {
    if (UserData::Instance().TotalDrawCount()->Value() > 0)
        GuideSeams::Trigger(DrawGuide);
}

void Guide2036Rule() {
    if (Finished(2035) && !Finished(AfterGuide2035))
        GuideSeams::Trigger(AfterGuide2035);
}

void PromotionRule() {
    UserData& user = UserData::Instance();
    // Only level 2 with internal level 0 qualifies; any other pair leaves before the tables are
    // read.
    if (user.Level()->Value() != 2 || user.InternalLevel()->Value() != 0)
        return;
    const auto promotions = Config::PromotionConfigTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (!promotions || !conditions)
        return;
    // A stage the promotion table lacks (internal stages count from 1) is no promotion; the watch
    // stays for the next rank.
    bool can = false;
    try {
        can = promotions->CanPromotion(user, *conditions);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("guide 2130: ") + e.what(),
                                  Flint::FlintLogType::Guide);
    }
    if (can)
        GuideSeams::Trigger(PromotionGuide);
}

bool TowerUnlocked(std::int64_t systems) {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(systems,
                                                             Config::SystemUnlockType::Tower);
}

bool TowerHasBoxes() {
    const auto& tower = Data::TowerUserData::Instance();
    return tower && !tower->CachedTowerBoxes().empty();
}

void KillRule(std::int32_t kills) {
    if (Data::BattleGuideSeam::Mode() != GameMode::Ulmarch)
        return;
    const auto stages = Config::StageTable::Instance();
    if (!stages)
        return;
    // At or above the requirement counts, so a kill count that jumps past the exact number still
    // triggers.
    if (kills >= stages->GetStageByFloor(Data::BattleGuideSeam::Floor()).killingrequirement())
        GuideSeams::Trigger(KillGuide);
}

// The floor must equal 10 exactly; a battle that shows floor 11 first does not trigger.
void FloorRule(std::int32_t shownFloor) {
    if (Data::BattleGuideSeam::Mode() == GameMode::Ulmarch && shownFloor == FloorGuideFloor)
        GuideSeams::Trigger(FloorGuide);
}

}  // namespace

// Drops an earlier subscription first, so calling Init twice still leaves one listener. The weak
// reference turns the callback into a no-op once the manager is gone.
void GuideTriggerManager::Init() {
    StopWatchingGuides();
    _guideFinished = UserData::Instance().OnGuideFinished().Subscribe(
        [self = platform::WeakRef<GuideTriggerManager>(this)](std::uint32_t id) {
            if (auto* me = self.Get())
                me->FinishGuide(id);
        });
}

void GuideTriggerManager::StopWatchingGuides() {
    // An id of 0 stands for no subscription; the exchange clears the field, which makes a second
    // call harmless.
    if (_guideFinished != 0)
        UserData::Instance().OnGuideFinished().Unsubscribe(std::exchange(_guideFinished, 0));
}

void GuideTriggerManager::FinishGuide(std::uint32_t id) {
    const auto it = _subs.find(id);
    if (it == _subs.end())
        return;
    // The local copy keeps the group alive after the erase. Erasing before Clear also means that a
    // nested call for the same id finds nothing and returns, even when a subscription's own
    // callback led here.
    const Group group = it->second;
    _subs.erase(it);
    group->Clear();
    group->Dispose();
}

// Ends the former group of the id before storing an empty one. The caller shares ownership, so it
// can go on adding after the map entry is dropped.
GuideTriggerManager::Group GuideTriggerManager::Put(std::uint32_t id) {
    FinishGuide(id);
    return _subs[id] = std::make_shared<platform::rx::CompositeDisposable>();
}

void GuideTriggerManager::OnMainMenuActive() {
    UserData& user = UserData::Instance();
    DrawRule();
    Guide2036Rule();

    // The group is created even when guide 2130 is finished, because the building poll below is
    // stored in it too.
    const Group promotion = Put(PromotionGuide);
    if (!Finished(PromotionGuide))
        promotion->Add(user.CurrentLevel()->Subscribe([](std::uint32_t) { PromotionRule(); }));

    StartCoroutine(ArtifactCheck());

    // The poll lives in the promotion group: it stops with every drop of that key.
    if (GuideSeams::Enabled()) {
        // Checked at once as well, since the interval alone would delay the first check by 10
        // seconds.
        CheckBuildings();
        platform::WeakRef<GuideTriggerManager> self(this);
        promotion->Add(platform::rx::Interval(BuildingPollSeconds).Subscribe([self](std::int64_t) {
            if (auto* me = self.Get())
                me->CheckBuildings();
        }));
    }

    FinishGuide(TowerGuide);
    if (!Finished(TowerGuide)) {
        if (Data::BattleGuideSeam::Mode() == GameMode::TowerUlmarch)
            return;  // the tower box watch survives this pass
        // The watch is set up both when the tower is still locked and when another guide is
        // current. An unlock that arrives while a guide is current starts nothing by itself.
        if (TowerUnlocked(user.SystemUnlock()->Value()) && !GuideSeams::HasCurrent()) {
            GuideSeams::Trigger(TowerGuide);
        } else {
            Put(TowerGuide)
                ->Add(user.SystemUnlock()
                          ->Select([](std::int64_t systems) { return TowerUnlocked(systems); })
                          .Subscribe([](bool unlocked) {
                              if (unlocked && !GuideSeams::HasCurrent())
                                  GuideSeams::Trigger(TowerGuide);
                          }));
        }
    }
    FinishGuide(TowerBoxGuide);
}

// Dropping the promotion key also stops the building poll. The battle watches and the tower box
// watch have other keys and stay.
void GuideTriggerManager::OnMainMenuInactive() {
    FinishGuide(PromotionGuide);
    FinishGuide(TowerGuide);
}

platform::Routine GuideTriggerManager::ArtifactCheck() {
    // The wait lets OnMainMenuActive finish first, so a guide it starts can already count as
    // current in the test below.
    co_await platform::NextFrame{};
    UserData& user = UserData::Instance();
    const platform::DateTime unlocked = user.ArtifactUnlockTime();
    if (unlocked == platform::DateTime::MinValue() || GuideSeams::HasCurrent())
        co_return;
    // Unlocked 19 minutes ago on floor 28 is not due; at 20 minutes it is, if guide 2100 is
    // unfinished. Floor 29 or above is due whatever the elapsed time.
    const bool due =
        (!Finished(ArtifactGuide) &&
         (Flint::ClientTime::Now() - unlocked).TotalMinutes() >= ArtifactGuideMinutes) ||
        user.Floor()->Value() > ArtifactGuideFloor;
    if (!due)
        co_return;
    const auto& handOver = GuideSeams::Current().EnableUnlockVaultButton;
    // The button takes over only when the main menu exists and its owner installed the callback;
    // otherwise the guide is triggered directly.
    if (GuideScreens::MainMenu() != nullptr && handOver)
        handOver();
    else
        GuideSeams::Trigger(ArtifactGuide);
}

void GuideTriggerManager::OnBattleMenuActive() {
    Guide2036Rule();
    if (GuideScreens::CurrentBattleMenu() == nullptr)
        return;
    // The old watch goes before the tests, so none is left when the guide is finished or the mode
    // is not the tower.
    FinishGuide(TowerBoxGuide);
    if (Finished(TowerBoxGuide) || Data::BattleGuideSeam::Mode() != GameMode::TowerUlmarch)
        return;
    // Boxes already held raise no add event, so they are tested before the watch is set up.
    if (TowerHasBoxes()) {
        GuideSeams::Trigger(TowerBoxGuide);
        return;
    }
    if (const auto& tower = Data::TowerUserData::Instance()) {
        Put(TowerBoxGuide)->Add(tower->TowerBoxes()->ObserveAdd().Subscribe([](const auto&) {
            GuideSeams::Trigger(TowerBoxGuide);
        }));
    }
}

void GuideTriggerManager::InitBattleTrigger() {
    StartCoroutine(WaitForGuidesThenWatchBattle());
}

// Tests once per frame until guides are enabled, so that no battle trigger is sent while they are
// off. ClearAndReset ends the wait.
platform::Routine GuideTriggerManager::WaitForGuidesThenWatchBattle() {
    while (!GuideSeams::Enabled())
        co_await platform::NextFrame{};
    WatchBattle();
}

void GuideTriggerManager::WatchBattle() {
    UserData& user = UserData::Instance();
    // Replacing the group before the finished test removes the previous battle's watch in either
    // case.
    const Group kills = Put(KillGuide);
    if (!Finished(KillGuide))
        kills->Add(Data::BattleGuideSeam::Kills().Subscribe(&KillRule));
    // Kept until guide 10007 finishes; once guide 2030 is finished its triggers are refused.
    Put(FloorWatch)->Add(Data::BattleGuideSeam::ShownFloor().Subscribe(&FloorRule));
    FinishGuide(BlessChestGuide);
    if (Finished(BlessChestGuide))
        return;
    // An add event reports only later chests, so a chest already owned triggers at once.
    if (user.BlessChests()->Count() == 0) {
        Put(BlessChestGuide)->Add(user.BlessChests()->ObserveAdd().Subscribe([](const auto&) {
            GuideSeams::Trigger(BlessChestGuide);
        }));
    } else {
        GuideSeams::Trigger(BlessChestGuide);
    }
}

// Asks to finish each building whose upgrade time has run out. Nothing here remembers a request,
// so a due building is asked for again on each poll until its start time or level changes.
void GuideTriggerManager::CheckBuildings() {
    const auto table = Config::BuildingTable::Instance();
    if (!table)
        return;
    const platform::DateTime now = Flint::ClientTime::Now();
    // A copy: a request may change the collection.
    std::vector<std::shared_ptr<Data::BuildingData>> buildings(
        UserData::Instance().Buildings()->begin(), UserData::Instance().Buildings()->end());
    for (const auto& building : buildings) {
        // A default start time means that no upgrade is running.
        if (!building || building->StartUpgradeTime() == platform::DateTime())
            continue;
        const auto* row = table->Contents().Find(building->ID());
        if (row == nullptr)
            continue;
        try {
            // The duration comes from the row of the level being built, in hours. A level 3
            // building reads level 4; if that takes 6 hours, it is skipped at 5.9 and due at 6.
            const auto& next =
                table->GetOneBuildingConfigByItsLevel(row->value(), building->Level()->Value() + 1);
            if ((now - building->StartUpgradeTime()).TotalHours() < next.time())
                continue;
        } catch (const std::exception& e) {
            // A failed lookup skips this building only; the rest are still checked.
            Flint::FlintLog::LogError(std::string("building poll: ") + e.what());
            continue;
        }
        if (const auto& finish = GuideSeams::Current().FinishUpgrade) {
            finish(building->ID());
        } else {
            static bool logged = false;
            if (!std::exchange(logged, true))
                Flint::FlintLog::LogWarning(
                    "GuideTriggerManager: GuideSeams.FinishUpgrade is not installed");
        }
    }
}

void GuideTriggerManager::ClearAndReset() {
    // The finish listener goes first because its callback erases from `_subs`, which must not
    // happen while the loop walks it.
    StopWatchingGuides();
    for (auto& [id, group] : _subs) {
        group->Clear();
        group->Dispose();
    }
    _subs.clear();
    // Ends a pending wait for guides too; left running, it would set up battle watches again after
    // the reset.
    StopAllCoroutines();
}

void GuideTriggerManager::OnDestroy() {
    ClearAndReset();
}

}  // namespace Orvex::Guide
