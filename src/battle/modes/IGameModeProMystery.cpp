/*
 * Carries a mystery battle from preloading through the countdown to the end of the run, and passes
 * deaths on to a MysteryModeManager. postProc makes that manager and shares it with GameManager,
 * so both hold the same object; before then the event methods find _manager null and do nothing.
 * The room size may arrive earlier than the manager, so _spawnCount keeps it until postProc can
 * pass it on.
 */
#include "battle/modes/IGameModeProMystery.h"

#include <exception>
#include <string>
#include <vector>

#include "battle/flow/GameManager.h"
#include "battle/flow/GameModeRegistry.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/modes/IMonsterMystery.h"
#include "battle/modes/ModeCommon.h"
#include "battle/modes/MysteryModeManager.h"
#include "battle/modes/RaidSpawn.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

platform::Routine IGameModeProMystery::preLoad(Progress onProgress) {
    std::vector<std::uint32_t> ids;
    // If the id lookup throws, ids stays empty and Preload still runs with onProgress, so the
    // stage goes on.
    try {
        ids = IMonsterMystery::PreloadIds();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("preLoad: ") + e.what());
    }
    co_await RaidSpawn::Preload(std::move(ids), std::move(onProgress));
}

platform::Routine IGameModeProMystery::postProc(Progress onProgress, int currentFloor) {
    ModeCommon::FillStartRoom(currentFloor);
    co_await platform::NextFrame{};
    if (onProgress)
        onProgress(1);
    auto* game = GameManager::Instance();
    if (game != nullptr && game->ControllPlayer() != nullptr)
        game->ControllPlayer()->Init();
    _manager = std::make_shared<MysteryModeManager>();
    if (game != nullptr)
        game->MysteryManager = _manager;
    // A count of 12 set before the manager existed reaches it here; if none was ever set, it gets
    // 0.
    _manager->SetCurrentRoomMonsterCount(_spawnCount);
}

platform::Routine IGameModeProMystery::lastProc(Progress onProgress) {
    if (ModeCommon::SmartOnHookStored()) {
        if (auto* game = GameManager::Instance())
            game->OnSmartHookChange(true);
    }
    if (onProgress)
        onProgress(1);
    co_await platform::NextFrame{};
}

platform::Routine IGameModeProMystery::BeforeRunProc(Progress) {
    co_await platform::WaitForSeconds{RunDelay};
    co_await BattleMenuLogic::RunStartCountDown();
    // Heroes and manager start back to back, with no wait between them, once the delay and the
    // countdown are over.
    if (auto* game = GameManager::Instance())
        game->AllPlayerRun();
    if (_manager != nullptr)
        _manager->Start();
}

void IGameModeProMystery::onPlayerDie(Player& player) {
    auto* game = GameManager::Instance();
    // Deaths of heroes other than the controlled one do not end the run.
    if (game == nullptr || !game->IsControllPlayer(&player))
        return;
    Flint::FlintLog::Log("挑战失败");
    if (_manager != nullptr)
        _manager->Finish(false);
}

void IGameModeProMystery::onMonsterDie(Monster& monster) {
    if (_manager != nullptr)
        _manager->KillOneMonster(monster);
}

void IGameModeProMystery::SetCurrentSpawnMonsterCount(std::int32_t count) {
    _spawnCount = count;
    if (_manager != nullptr)
        _manager->SetCurrentRoomMonsterCount(count);
}

void IGameModeProMystery::Dispose() {
    if (_manager != nullptr)
        _manager->Dispose();
}

void IGameModeProMystery::Register() {
    GameModeRegistry::Process<IGameModeProMystery>("IGameModeProMystery");
    GameModeRegistry::Generator<IMonsterMystery>("IMonsterMystery");
}

}  // namespace Orvex::Data
