/*
 * Adapts the group raid to a single hero, first for the solo raid and then, on top of it, for the
 * resource raid. The stages keep the base class's countdown, team events and LoseRaid, while the
 * virtual Finish decides which manager hears of a defeat. The resource raid puts a story dialog
 * before the countdown and ties level suppression to the player's combat points. Its subscription
 * shares the base class's set with the team events, so the order in which the stages fill that set
 * matters.
 */
#include "battle/modes/IGameModeProRaidSolo.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Configs/ActivityConfig.pb.h"
#include "Configs/ResourceRaid.pb.h"
#include "Configs/TeamWork.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/RaidManagers.h"
#include "battle/maps/IMapManager.h"
#include "battle/modes/ModeCommon.h"
#include "battle/modes/RaidSpawn.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/activities/ActivityConfigTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/rx/CompositeDisposable.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

GameManager* Game() {
    return GameManager::Instance();
}

ResourceRaidManager* Resource() {
    auto* game = Game();
    return game != nullptr ? game->ResourceRaidManager.get() : nullptr;
}

}  // namespace

// Null when there is no game or no solo manager; LoseRaid then only logs the defeat after
// shielding the boss.
IRaidFinish* IGameModeProRaidSolo::Finish() const {
    auto* game = Game();
    return game != nullptr ? game->RaidManagerSolo.get() : nullptr;
}

platform::Routine IGameModeProRaidSolo::preLoad(Progress onProgress) {
    auto* game = Game();
    const RaidManagerSolo* solo = game != nullptr ? game->RaidManagerSolo.get() : nullptr;
    const Config::DifficultyConfig* row = solo != nullptr ? solo->DifficultyCfg() : nullptr;
    std::vector<std::uint32_t> ids;
    if (row != nullptr)
        ids = RaidSpawn::MonsterIds(row->monsters());
    co_await RaidSpawn::Preload(std::move(ids), std::move(onProgress));
}

platform::Routine IGameModeProRaidSolo::postProc(Progress onProgress, int currentFloor) {
    ModeCommon::FillStartRoom(currentFloor);
    auto* game = Game();
    if (game != nullptr && game->ControllPlayer() != nullptr) {
        Player* hero = game->ControllPlayer();
        // The inherited RestoreHp walks AllPlayers, so the lone hero has to be listed to be healed
        // after bosses and cleared rooms.
        game->AllPlayers.push_back(hero);
        ApplyRaidSettings(*hero, true);
        hero->Init();
    }
    co_await platform::NextFrame{};
    SubscribeTeamEvents();
    if (onProgress)
        onProgress(1);
}

platform::Routine IGameModeProRaidSolo::BeforeRunProc(Progress) {
    co_await WaitAndRun();
    App::GameLogManager::StartRaid();
}

void IGameModeProRaidSolo::onPlayerDie(Player& player) {
    auto* game = Game();
    if (game == nullptr || !game->IsControllPlayer(&player))
        return;
    Flint::FlintLog::Log("单人组队挑战失败");
    LoseRaid(Finish());
}

// Overriding this is enough to send a defeat to the resource manager, as LoseRaid sees only the
// interface.
IRaidFinish* IGameModeProResourceRaid::Finish() const {
    return Resource();
}

platform::Routine IGameModeProResourceRaid::preLoad(Progress onProgress) {
    const ResourceRaidManager* raid = Resource();
    const Config::ResourceRaidEntry* entry = raid != nullptr ? raid->RaidEntry() : nullptr;
    std::vector<std::uint32_t> ids;
    if (entry != nullptr)
        ids = RaidSpawn::MonsterIds(entry->monsters());
    co_await RaidSpawn::Preload(std::move(ids), std::move(onProgress));
}

std::uint32_t IGameModeProResourceRaid::GetBattleCommendPoint() {
    const ResourceRaidManager* raid = Resource();
    const Config::ResourceRaidEntry* entry = raid != nullptr ? raid->RaidEntry() : nullptr;
    // The check comes before the cast because a negative value would wrap: -1 would become
    // 4294967295 as an unsigned 32-bit number. Zero and below therefore give 0.
    return entry != nullptr && entry->battlepoint() > 0
               ? static_cast<std::uint32_t>(entry->battlepoint())
               : 0;
}

void IGameModeProResourceRaid::InitLevelSuppress() {
    auto* game = Game();
    if (game == nullptr)
        return;
    game->InitLevelSupress();
    // Each change of combat points looks up the manager and the entry's points afresh, so the
    // callback holds no pointer that could go stale. Keeping it in Sub() makes Dispose end it with
    // the other subscriptions.
    UserData::Instance()
        .CombatPoint()
        ->Subscribe([](std::uint32_t point) {
            if (auto* manager = GameManager::Instance())
                manager->CheckLevelSuppress(point, GetBattleCommendPoint());
        })
        .AddTo(Sub());
}

platform::Routine IGameModeProResourceRaid::lastProc(Progress onProgress) {
    // Has to follow postProc: SubscribeTeamEvents clears the same set there and would remove this
    // subscription if it were made earlier.
    InitLevelSuppress();
    co_await IGameModeProRaid::lastProc(std::move(onProgress));
}

void IGameModeProResourceRaid::OnShowFinish(std::int32_t storyId) {
    try {
        auto& local = LocalData::Instance();
        // BeforeRunProc looks only for the key, so the entry's presence is what marks a story as
        // seen. Stories are kept apart by id, and a failed save is logged without stopping the
        // battle.
        local.ActivityStory()[std::to_string(storyId)] = true;
        local.Save();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("the festival story is not kept as seen: ") +
                                  e.what());
    }
}

platform::Routine IGameModeProResourceRaid::BeforeRunProc(Progress onProgress) {
    const ResourceRaidManager* raid = Resource();
    const auto table = Config::ActivityConfigTable::Instance();
    const Config::OneBigActivityConfig* festival =
        raid != nullptr && table != nullptr
            ? table->GetBigActivityConfig(static_cast<Config::ActivityType>(raid->ActivityType()))
            : nullptr;
    // A festival is found only through a non-null table, so table needs no second check here.
    const Config::ActivityStoryConfig* story =
        festival != nullptr ? table->GetStoryConfig(*festival, Flint::ClientTime::Now(),
                                                    Flint::ClientTime::ServerOpenTime)
                            : nullptr;
    if (story != nullptr) {
        const std::int32_t id = story->storyid();
        // If the saved stories cannot be read, this stays false and the story is shown again
        // rather than skipped.
        bool seen = false;
        try {
            seen = LocalData::Instance().ActivityStory().contains(std::to_string(id));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogWarning(std::string("seen festival stories not read: ") + e.what());
        }
        if (!seen) {
            if (BattleGuideTargets::Installed())
                co_await BattleGuideTargets::Current().ShowStoryDialog(
                    static_cast<std::uint32_t>(id));
            // The mark is set after the dialog has returned, so a story broken off midway is not
            // recorded as seen.
            OnShowFinish(id);
        }
    }
    // The start delay and countdown begin only now, so the fight does not start behind an open
    // story dialog.
    co_await IGameModeProRaidSolo::BeforeRunProc(std::move(onProgress));
}

void IGameModeProResourceRaid::onPlayerDie(Player& player) {
    auto* game = Game();
    if (game == nullptr || !game->IsControllPlayer(&player))
        return;
    LoseRaid(Finish());
}

}  // namespace Orvex::Data
