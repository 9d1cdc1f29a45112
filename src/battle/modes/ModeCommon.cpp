/*
 * Stateless helpers that reach the battle's managers through their singletons and BattleServices.
 * A missing monster, pool or game manager skips just the step that needs it, while the map and
 * effect managers are used unchecked and must exist before the calls that use them.
 */
#include "battle/modes/ModeCommon.h"

#include <exception>
#include <string>
#include <utility>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/IEffectManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "framework/PoolRes.h"
#include "platform/engine/Resources.h"
#include "state/local/LocalSettings.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Data {

bool ModeCommon::SmartOnHookStored() {
    // Reading the settings can throw; the exception stops here, so callers see a missing setting
    // as switched off.
    try {
        return LocalSettings::Instance().SmartOnHook();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("smart idle not read: ") + e.what());
        return false;
    }
}

void ModeCommon::ShieldBoss(float seconds) {
    auto* monsters = MonsterManager::Instance();
    Monster* boss = monsters != nullptr ? monsters->Boss() : nullptr;
    if (boss != nullptr && boss->person() != nullptr)
        boss->person()->HitLessATime(seconds);
}

// Init comes before the generation. Unlike SpawnStartRoomAndHero, this goes through
// GenerateMonsterAtStartRoom and leaves the hero alone.
void ModeCommon::FillStartRoom(int currentFloor) {
    if (auto* monsters = MonsterManager::Instance()) {
        monsters->Init();
        monsters->GenerateMonsterAtStartRoom(BattleServices::MapManager().StartRoom(),
                                             currentFloor);
    }
}

// A coroutine, so both parameters are taken by value and live in its frame across the waits. The
// monster pool starts only after the effect pool is complete, and onProgress covers the monster
// pool alone.
platform::Routine ModeCommon::LoadPools(std::vector<Flint::PoolRes> monsters,
                                        std::function<void(float)> onProgress) {
    if (auto* pools = Flint::OXPoolManager::Instance())
        co_await pools->CreatePool(Flint::OXPoolManager::EFFECT_POOL, GameManager::GetPreLoadRes());
    co_await BattleServices::EffectManager().CreateInvisiablePool(std::move(monsters),
                                                                  std::move(onProgress));
}

void ModeCommon::SpawnStartRoomAndHero(int currentFloor) {
    if (auto* monsters = MonsterManager::Instance()) {
        monsters->Init();
        monsters->GenerateMonsterForStartRoom(BattleServices::MapManager().StartRoom(),
                                              currentFloor);
    }
    // The hero is initialised after the monsters, and also when there is no monster manager.
    auto* game = GameManager::Instance();
    if (game != nullptr && game->ControllPlayer() != nullptr)
        game->ControllPlayer()->Init();
}

bool ModeCommon::CanOpenBattleMenu(const std::string& name) {
    return UI::BattleMenuUIGroupManager::Instance() != nullptr &&
           platform::Resources::IsRegistered("UI/" + name);
}

void ModeCommon::OpenBattleMenu(const std::string& name,
                                std::function<void(UI::MenuBase*)> opened) {
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    // This check also covers a null group, which is what makes the dereference below valid.
    if (!CanOpenBattleMenu(name)) {
        Flint::FlintLog::LogWarning("no menu " + name + " in the battle group");
        return;
    }
    // The callback is moved into the lambda because the menu may open after this call has
    // returned. An empty callback or a null menu is skipped.
    group->popMenu<UI::MenuBase>(name, [opened = std::move(opened)](UI::MenuBase* menu) {
        if (opened && menu != nullptr)
            opened(menu);
    });
}

Room* ModeCommon::FirstRoom() {
    Map* map = BattleServices::MapManager().CurrentMap();
    if (map == nullptr)
        return nullptr;
    const auto rooms = map->AllRooms();
    return rooms.empty() ? nullptr : rooms.front();
}

}  // namespace Orvex::Data
