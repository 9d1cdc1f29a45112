/*
 * Takes a raid team from preloading to defeat. postProc builds the members from RaidManager's
 * records, adds the controlled hero, has FindCaptain pick a leader and then subscribes to the
 * kill-all and boss messages. BeforeRunProc waits for the countdown and then sets HP from the
 * group room's last battle record. During the fight, boss deaths and emptied rooms lead to
 * RestoreHp, while a hero's death leads either to a new captain or to LoseRaid. The shared state
 * is in GameManager: AllPlayers serves the HP steps and FriendPlayers plus the controlled hero
 * serve the captaincy, so postProc has to fill these before the later stages.
 */
#include "battle/modes/IGameModeProRaid.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "Configs/TeamWork.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/RaidManagers.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Room.h"
#include "battle/modes/ModeCommon.h"
#include "battle/modes/RaidSpawn.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/hero/BattlePointRules.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/ArtifactData.h"

namespace Orvex::Data {
namespace {

constexpr const char* kRecoverEffect = "Client/Characters/recoverEffect";

GameManager* Game() {
    return GameManager::Instance();
}

// A hero without a person counts as not alive, which keeps it out of the captain pool.
bool Alive(const Player* hero) {
    return hero != nullptr && hero->person() != nullptr && !hero->person()->isDie();
}

// The absolute global bonus counts as part of full HP. Without a person or attributes the result
// is 0, so the quarter taken from it is 0 too.
float FullHp(const Player& hero) {
    const Person* person = hero.person();
    const PersonAttribute* attr = person != nullptr ? person->PersonAttr() : nullptr;
    return attr != nullptr ? attr->MaxHp + attr->GlobalHpAddAbs() : 0;
}

// Returns 0 when the hero has no record or no artifact, an id that none of the tiers in
// ChooseCaptain lists.
std::uint32_t ArtifactOf(const Player& hero) {
    if (hero.InitData == nullptr)
        return 0;
    const auto& artifact = hero.InitData->Artifact()->Value();
    return artifact != nullptr ? artifact->GetId() : 0;
}

// A calculation that throws is logged and counts as 0, so one bad record cannot stop the choice of
// a captain.
std::uint32_t PowerOf(const Player& hero) {
    if (hero.InitData == nullptr)
        return 0;
    try {
        return Config::BattlePointRules::CalculateBattlePoint(*hero.InitData, nullptr);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("captain's combat power: ") + e.what());
        return 0;
    }
}

}  // namespace

IGameModeProRaid::IGameModeProRaid()
    : _sub(std::make_unique<platform::rx::CompositeDisposable>()) {}

IGameModeProRaid::~IGameModeProRaid() {
    // The kill-all subscription captures this, so it has to end before the object does.
    _sub->Dispose();
}

RaidManager* IGameModeProRaid::Raid() {
    auto* game = Game();
    return game != nullptr ? game->RaidManager.get() : nullptr;
}

platform::Routine IGameModeProRaid::preLoad(Progress onProgress) {
    const RaidManager* raid = Raid();
    const Config::DifficultyConfig* row = raid != nullptr ? raid->DifficultyCfg() : nullptr;
    std::vector<std::uint32_t> ids;
    // Without a difficulty row the id list stays empty, but Preload still runs and still receives
    // onProgress.
    if (row != nullptr)
        ids = RaidSpawn::MonsterIds(row->monsters());
    co_await RaidSpawn::Preload(std::move(ids), std::move(onProgress));
}

void IGameModeProRaid::ApplyRaidSettings(Player& hero, bool allSupporters) {
    hero.AtkTargetType.SetValue(PersonAttack::TargetType::monster);
    // The ratios are copied at this moment; changing the static values later affects only heroes
    // set up afterwards.
    hero.GlobalHpAddRation = HP_ADD_RATION_FOR_RAID;
    hero.GlobalHpAddRationForSupport = HP_ADD_RATION_FOR_RAID;
    hero.GlobalAttackRation = ATTACK_ADD_RATION_FOR_RAID;
    hero.GlobalAttackRationForSupport = ATTACK_ADD_RATION_FOR_RAID;
    hero.IsUseSupport = true;
    hero.UseMutilSupport = allSupporters;
    hero.autoRestoreHp = false;
}

void IGameModeProRaid::SpawnMember(std::size_t index, const std::shared_ptr<UserData>& record,
                                   const std::vector<platform::Transform*>& points) {
    auto* game = Game();
    Room* start = BattleServices::MapManager().StartRoom();
    platform::Transform* side = start != nullptr ? start->SpawnPosPlayer() : nullptr;
    if (game == nullptr || side == nullptr || record == nullptr)
        return;
    // A member without a spawn point of its own lines up beside the player's position: index 0 is
    // offset by (-1, 0.1, 0), index 1 by (-2, 0.1, 0), so fallback members do not overlap.
    const platform::Vector3 at =
        index < points.size()
            ? points[index]->Position()
            : side->Position() + platform::Vector3{-1, 0, 0} * static_cast<float>(index + 1) +
                  platform::Vector3{0, 0.1f, 0};
    Player* mate =
        game->TakeRaidMember(at, side->Rotation(), "FriendPlayer" + std::to_string(index));
    if (mate == nullptr) {
        Flint::FlintLog::LogError("raid member: no hero object \"Client/Characters/Player\"");
        return;
    }
    // The record, the automatic skills and the raid rules are set first so that Init runs with
    // them in place.
    mate->InitData = record;
    mate->IsAutoUseSkill = true;
    ApplyRaidSettings(*mate, false);
    mate->Init();
    if (auto* person = mate->person())
        person->IsShowHpWhenSelected = true;
    game->AddFriendPlayer(mate, record);
    // RestoreHp and the HP resume in BeforeRunProc walk AllPlayers; a member missing here would
    // get neither.
    game->AllPlayers.push_back(mate);
}

platform::Routine IGameModeProRaid::postProc(Progress onProgress, int currentFloor) {
    auto* game = Game();
    Room* start = BattleServices::MapManager().StartRoom();
    ModeCommon::FillStartRoom(currentFloor);
    std::vector<platform::Transform*> points;
    if (start != nullptr && start->SpawnPosPlayer() != nullptr)
        points = start->SpawnPosPlayer()->Children();
    const RaidManager* raid = Raid();
    if (const auto* friends = raid != nullptr ? raid->AllFriends() : nullptr) {
        // A fourth record is ignored. The index picks both the spawn point and the object name, so
        // record 0 becomes FriendPlayer0, and a null record leaves its place empty instead of
        // shifting the others.
        for (std::size_t i = 0; i < friends->size() && i < MAX_FRIEND_COUNT; ++i)
            SpawnMember(i, (*friends)[i], points);
    }
    if (game != nullptr && game->ControllPlayer() != nullptr) {
        Player* hero = game->ControllPlayer();
        game->AllPlayers.push_back(hero);
        ApplyRaidSettings(*hero, false);
        hero->Init();
    }
    // Comes after the members and the player's hero are set up, since the pool is drawn from them
    // and takes only heroes that have a person.
    FindCaptain();
    co_await platform::NextFrame{};
    SubscribeTeamEvents();
    if (onProgress)
        onProgress(1);
}

void IGameModeProRaid::SubscribeTeamEvents() {
    // Without this, a second call would leave two kill-all handlers and heal the team twice for
    // one cleared room.
    _sub->Clear();
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) { OnKillAllMonster(); })
        .AddTo(*_sub);
    broker.Receive<MessageParamBossAppear>()
        .Subscribe([](const MessageParamBossAppear&) {
            // The coroutine runs on GameManager and uses no member of this mode, so once started
            // it does not depend on this object's lifetime.
            if (auto* game = Game())
                game->StartCoroutine(WaitBossAnim());
        })
        .AddTo(*_sub);
}

platform::Routine IGameModeProRaid::lastProc(Progress onProgress) {
    if (ModeCommon::SmartOnHookStored()) {
        if (auto* game = Game())
            game->OnSmartHookChange(true);
    }
    if (onProgress)
        onProgress(1);
    co_await platform::NextFrame{};
}

platform::Routine IGameModeProRaid::WaitAndRun() {
    co_await platform::WaitForSeconds{START_DELAY};
    co_await BattleMenuLogic::RunStartCountDown();
    if (auto* game = Game())
        game->AllPlayerRun();
}

platform::Routine IGameModeProRaid::BeforeRunProc(Progress) {
    // The saved HP is applied only after this wait, when the heroes have already been set running.
    co_await WaitAndRun();
    auto* game = Game();
    const auto& room = UserData::Instance().GroupRoom();
    if (game != nullptr && room != nullptr && !room->Info.battleinfos().empty()) {
        // Only the last battle entry counts. Heroes are matched to it by user id, and one with no
        // matching entry keeps the HP it already has.
        const auto& last = *room->Info.battleinfos().rbegin();
        for (Player* hero : game->AllPlayers) {
            if (hero == nullptr || hero->InitData == nullptr)
                continue;
            const std::uint32_t id = hero->InitData->ID()->Value();
            for (const auto& entry : last.playerinfos()) {
                if (entry.playerinfo().id() == id) {
                    SetInitHp(*hero, entry.playerinfo().hp());
                    break;
                }
            }
        }
    }
    App::GameLogManager::StartRaid();
}

void IGameModeProRaid::SetInitHp(Player& player, float hp) {
    // With full HP 1002 and a saved 300, a quarter is 250.5, truncated to 250, so SetHP receives
    // 550. Only the quarter is truncated; a fraction in hp is kept.
    if (Person* person = player.person())
        person->SetHP(std::trunc(RESTORE_HP_RADIO * FullHp(player)) + hp);
}

// The pool must hold no null pointers, since each entry is dereferenced. controll may be null: it
// then matches no candidate, and is returned as null only when nobody qualifies.
Player* IGameModeProRaid::ChooseCaptain(const std::vector<Player*>& pool, Player* controll) {
    static const std::vector<std::vector<std::uint32_t>> tiers{
        {3, 6}, {1, 2, 5}, {4, GameManager::DefaultWeaponID}};
    std::vector<Player*> candidates;
    // The first tier with a match ends the search: artifacts 5, 4 and 3 leave only the hero with
    // 3. Inside a tier the ids rank equally, so 2 and 5 both become candidates, in pool order.
    for (const auto& tier : tiers) {
        for (Player* hero : pool) {
            const std::uint32_t artifact = ArtifactOf(*hero);
            if (std::find(tier.begin(), tier.end(), artifact) != tier.end())
                candidates.push_back(hero);
        }
        if (!candidates.empty())
            break;
    }
    if (candidates.empty()) {
        Flint::FlintLog::LogError("no one has weapon!");
        return controll;
    }
    if (candidates.size() == 1)
        return candidates.front();
    // Being a candidate is enough for the player's hero; its combat power is not compared with
    // that of the others.
    if (std::find(candidates.begin(), candidates.end(), controll) != candidates.end())
        return controll;
    Player* best = candidates.front();
    std::uint32_t bestPower = PowerOf(*best);
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const std::uint32_t power = PowerOf(*candidates[i]);
        // The strict comparison keeps the earlier hero on a tie: powers 900, 1200, 1200 pick the
        // second candidate.
        if (power > bestPower) {
            best = candidates[i];
            bestPower = power;
        }
    }
    return best;
}

void IGameModeProRaid::FindCaptain() {
    auto* game = Game();
    if (game == nullptr)
        return;
    std::vector<Player*> pool;
    // Members enter in FriendPlayers order, which is the order that settles ties in combat power.
    for (Player* mate : game->FriendPlayers) {
        if (Alive(mate))
            pool.push_back(mate);
    }
    Player* controll = game->ControllPlayer();
    if (Alive(controll))
        pool.push_back(controll);
    MakeCaptain(pool, ChooseCaptain(pool, controll));
}

void IGameModeProRaid::MakeCaptain(const std::vector<Player*>& all, Player* captain) {
    // ChooseCaptain can return null when there is no controlled hero; the team's roles then stay
    // as they are.
    if (captain == nullptr)
        return;
    captain->BeCaptain();
    for (Player* member : all) {
        // The captain is left out so that it is not told to follow itself.
        if (member != nullptr && member != captain)
            member->BeTeamMember(captain, true);
    }
    // Handing the first supporters to the captain changes nothing here: each stays with its hero.
    auto* game = Game();
    if (game == nullptr)
        return;
    std::vector<Player*> owners{game->ControllPlayer()};
    owners.insert(owners.end(), game->FriendPlayers.begin(), game->FriendPlayers.end());
    for (Player* owner : owners) {
        if (owner == nullptr)
            continue;
        if (PlayerSupport* first = owner->Supports()[0].Get())
            first->ChangeAttachPlayer(captain);
    }
}

void IGameModeProRaid::RestoreHp() {
    auto* game = Game();
    if (game == nullptr)
        return;
    for (Player* hero : game->AllPlayers) {
        Person* person = hero != nullptr ? hero->person() : nullptr;
        if (person == nullptr)
            continue;
        // A hero with 1000 full HP is given 250. Unlike in SetInitHp the amount is not truncated,
        // and the effect is given the same duration as the heal.
        person->RestoreHp(RESTORE_HP_RADIO * FullHp(*hero), HEAL_SECONDS, nullptr);
        BattleServices::PlayEffectAtParent(kRecoverEffect, hero->GetTransform(), HEAL_SECONDS, {},
                                           1.0f);
    }
}

void IGameModeProRaid::onMonsterDie(Monster& monster) {
    // Other monsters give no heal by their own death; they count only through the kill-all
    // message.
    if (monster.type == Monster::MonsterType::boss)
        RestoreHp();
}

void IGameModeProRaid::OnKillAllMonster() {
    auto* monsters = MonsterManager::Instance();
    // The message alone is not enough: while CurrentMonsters still lists a monster, nobody is
    // healed.
    if (monsters != nullptr && monsters->CurrentMonsters().empty())
        RestoreHp();
}

platform::Routine IGameModeProRaid::WaitBossAnim() {
    // The hero may be destroyed during the wait. The weak reference then gives null and the unlock
    // is skipped, and otherwise the hero unlocked is the same one that was locked.
    platform::WeakRef<Player> hero = Game() != nullptr ? Game()->ControllPlayer() : nullptr;
    if (auto* locked = hero.Get())
        locked->GotoLock(true);
    co_await platform::WaitForSeconds{BOSS_ENTRANCE_SECONDS};
    if (auto* locked = hero.Get())
        locked->GotoLock(false);
}

void IGameModeProRaid::onPlayerDie(Player& player) {
    auto* game = Game();
    if (game == nullptr)
        return;
    const bool wasControll = game->IsControllPlayer(&player);
    // The player's four skill slots, 0 to 3, are locked even if the rest of the team fights on.
    if (wasControll) {
        auto& broker = platform::rx::MessageBroker::Default();
        for (std::int32_t i = 0; i < 4; ++i)
            broker.Publish(MessageParamLockSkill{i, true, {}, false});
    }
    Player* firstLiving = nullptr;
    for (Player* mate : game->FriendPlayers) {
        if (Alive(mate) && firstLiving == nullptr)
            firstLiving = mate;
    }
    // The raid goes on while one member or the player's hero lives. This relies on the dying hero
    // already reporting isDie; otherwise the last death would not reach the losing branch.
    if (firstLiving != nullptr || Alive(game->ControllPlayer())) {
        FindCaptain();
        // The view moves to the first living member only when the player's own hero died; a
        // member's death leaves the camera where it is.
        if (wasControll && firstLiving != nullptr) {
            game->GhostPlayer = firstLiving;
            if (auto* camera = game->LiveCamera())
                camera->ChangeTarget(firstLiving->GetTransform());
        }
    } else {
        Flint::FlintLog::Log("挑战失败");
        LoseRaid(Raid());
    }
    // Runs for the dead hero whether the raid goes on or is lost, and only after FindCaptain,
    // which may still visit that hero's first supporter.
    for (const auto& slot : player.Supports()) {
        if (PlayerSupport* support = slot.Get())
            support->SafeDestroy();
    }
}

// Taking the IRaidFinish interface lets the group, solo and resource raids lose through one path,
// each with its own manager.
void IGameModeProRaid::LoseRaid(IRaidFinish* finish) {
    ModeCommon::ShieldBoss(2);
    if (finish != nullptr)
        platform::RoutineRunner::Main().StartCoroutine(finish->OnRaidFinish(false));
    else
        Flint::FlintLog::LogError("no raid manager: the lost raid is not reported");
}

void IGameModeProRaid::Dispose() {
    // Clear ends the subscriptions but leaves the set usable, so SubscribeTeamEvents can fill it
    // again; a disposed set would end new ones at once.
    _sub->Clear();
}

platform::Routine IGameModeProSimRaid::preLoad(Progress) {
    // Without a pool manager there is nothing to wait for and the stage ends immediately.
    if (auto* pools = Flint::OXPoolManager::Instance())
        co_await pools->CreatePool(Flint::OXPoolManager::EFFECT_POOL, GameManager::GetPreLoadRes());
}

}  // namespace Orvex::Data
