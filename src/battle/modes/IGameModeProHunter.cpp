/*
 * Runs a timed hunt for one pack of goblins inside the main battle. The generator places the pack
 * and calls OnHunterStart on the manager; the process's OnStart resets the state, feeds the HUD
 * and starts the clock. A cleared pack, an escape, the hero's death and the time-out all meet in
 * Finish, where _finished lets only the first one through. Finish fixes the ratio and leaves the
 * rest to a static routine that reports it, frees or revives the hero and calls OnHunterEnd. If no
 * pack can be placed, AbortUnspawned closes the hunt instead.
 */
#include "battle/modes/IGameModeProHunter.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Configs/MonsterProperty.pb.h"
#include "Configs/Stage.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/HudRecords.h"
#include "battle/maps/Room.h"
#include "battle/modes/ModeCommon.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/StageTable.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Data {
namespace {

using HpType = MessageParamShowPersonHpUpHead::HpType;
using Config::BonusHunterType;

// Translation ids for the tip line. DES_APPEAR_2, DES_KILL_ONE and DES_VICTORY_2 are used for a
// Bandit hunt, DES_READY_TO_RUN for a Rogue one.
constexpr std::int32_t DES_APPEAR_1 = 10100;
constexpr std::int32_t DES_READY_TO_RUN = 10101;
constexpr std::int32_t DES_RUN_AWAY = 10102;
constexpr std::int32_t DES_VICTORY_1 = 10103;
constexpr std::int32_t DES_APPEAR_2 = 10104;
constexpr std::int32_t DES_KILL_ONE = 10105;
constexpr std::int32_t DES_VICTORY_2 = 10106;
constexpr std::int32_t DES_PLAYER_KILLED = 10107;
// One group number for the whole pack; it also starts the object names, as in 10000-0.
constexpr std::int32_t kPackGroup = 10000;

GameManager* Game() {
    return GameManager::Instance();
}

Player* Hero() {
    auto* game = Game();
    return game != nullptr ? game->ControllPlayer() : nullptr;
}

bool Alive(const Player* hero) {
    return hero != nullptr && hero->person() != nullptr && !hero->person()->isDie();
}

void EliteBar(Person* target, bool show) {
    MessageParamShowPersonHpUpHead message;
    message.isShow = show;
    message.target = target;
    message.hpType = HpType::Elite;
    platform::rx::MessageBroker::Default().Publish(message);
}

bool IsGoblin(const Monster& monster) {
    return monster.type == Monster::MonsterType::goblinsGreen ||
           monster.type == Monster::MonsterType::goblinsRed;
}

}  // namespace

// The three properties are created once and only their values change later, so a HUD holding the
// shared pointers keeps receiving updates.
IGameModeProHunter::IGameModeProHunter()
    : _timeLeft(std::make_shared<platform::rx::ReactiveProperty<std::int32_t>>(0)),
      _itemCount(std::make_shared<platform::rx::ReactiveProperty<std::int32_t>>(0)),
      _tips(std::make_shared<platform::rx::ReactiveProperty<std::string>>(std::string())),
      _bag(std::make_unique<platform::rx::CompositeDisposable>()) {}

IGameModeProHunter::~IGameModeProHunter() {
    // The subscriptions capture this, so they must end before the object does.
    _bag->Dispose();
}

std::string IGameModeProHunter::Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

// Example: all killed, hero alive, 15 of 60 seconds left gives 0.5 + 0.5 x 15 / 60 = 0.625.
// Multiplying by the float first avoids an integer division, which would turn 15 / 60 into 0. A
// limit of 0 or less adds no time share, which also avoids dividing by zero.
float IGameModeProHunter::ResultRatio(bool allKilled, bool heroAlive, std::int32_t timeLeft,
                                      std::int32_t timeLimit) {
    float ratio = allKilled ? 0.5f : 0.0f;
    if (heroAlive && timeLimit > 0)
        ratio += 0.5f * static_cast<float>(timeLeft) / static_cast<float>(timeLimit);
    return ratio;
}

void IGameModeProHunter::OnStart(const std::string& title, BonusHunterType type,
                                 const Config::HunterDifficultyConfig& cfg) {
    _allKilled = false;
    _killCount = 0;
    // The flag starts out true, so until it is cleared here Finish returns without doing anything.
    _finished = false;
    _type = type;
    // Kept as a copy, because Finish needs the time limit long after this call.
    _cfg = cfg;
    _timeLeft->SetValue(cfg.timelimit());
    // Nothing in the hunt advances the reward counter: the server pays on the report.
    _itemCount->SetValue(0);
    _tips->SetValue(Text(type == BonusHunterType::Bandit ? DES_APPEAR_2 : DES_APPEAR_1));
    {
        ShowHunterData data;
        data.Title = title;
        // Item id 0 stands in when the row lists no reward.
        data.ItemId = cfg.reward_size() > 0 ? cfg.reward(0).itemid() : 0;
        data.TimeLeft = _timeLeft;
        data.ItemCount = _itemCount;
        data.Tips = _tips;
        BattleHudTargets::Current().ShowHunterInfo(data);
    }
    auto* game = Game();
    if (game != nullptr) {
        // Both handles are stored so that Finish can stop the routines.
        _countdown = game->StartCoroutine(Countdown());
        if (type == BonusHunterType::Rogue) {
            // The delayed action captures the tip property and not this, so it does not rely on
            // the process still existing 3 seconds later.
            auto tips = _tips;
            _readyToRun = game->StartCoroutine(
                GameManager::DelayAction([tips] { tips->SetValue(Text(DES_READY_TO_RUN)); }, 3.0f));
        }
    }
    auto& broker = platform::rx::MessageBroker::Default();
    // Both subscriptions go into _bag, which Finish clears. Left in place, they would handle each
    // message twice in a second hunt.
    broker.Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) {
            _tips->SetValue(Text(_type == BonusHunterType::Bandit ? DES_VICTORY_2 : DES_VICTORY_1));
            // Must be set before Finish, which reads it for the ratio; the other way round, the
            // 0.5 for a full kill would be lost.
            _allKilled = true;
            Finish(false, true);
        })
        .AddTo(*_bag);
    broker.Receive<MessageParamHunterMonsterRunAway>()
        .Subscribe([this](const MessageParamHunterMonsterRunAway&) {
            _tips->SetValue(Text(DES_RUN_AWAY));
            // An escape is not a success but still earns the time share: with 30 of 60 seconds
            // left and a living hero the ratio is 0.25.
            Finish(false, false);
        })
        .AddTo(*_bag);
    BattleEventLog::Add("hunt", {"clock"}, {static_cast<double>(cfg.timelimit())});
}

platform::Routine IGameModeProHunter::Countdown() {
    // The clock waits for the hero's first attack.
    for (;;) {
        // Looked up anew each frame, so a hero or person that is missing at first only delays the
        // clock.
        Player* hero = Hero();
        if (hero != nullptr && hero->person() != nullptr &&
            hero->person()->state() == Person::PersonState::Attacking)
            break;
        co_await platform::NextFrame{};
    }
    for (;;) {
        // Tested before the decrement, so the last second is played in full. A limit of 2 shows 1
        // at once, 0 after a second, and ends the hunt a second later. A limit of 0 ends it at the
        // first attack.
        if (_timeLeft->Value() < 1) {
            Finish(false, false);
            co_return;
        }
        _timeLeft->SetValue(_timeLeft->Value() - 1);
        co_await platform::WaitForSeconds{1.0f};
    }
}

void IGameModeProHunter::OnPlayerDie(Player& player) {
    auto* game = Game();
    if (game == nullptr || !game->IsControllPlayer(&player))
        return;
    Finish(true, false);
    // Written after Finish, so the death text is the one that stays on the tip line.
    _tips->SetValue(Text(DES_PLAYER_KILLED));
}

void IGameModeProHunter::OnMonsterDie(Monster&) {
    // Counts every monster's death, including those after the hunt has finished; the rest applies
    // to a running Bandit hunt only.
    ++_killCount;
    if (_finished || _type != BonusHunterType::Bandit)
        return;
    auto* monsters = MonsterManager::Instance();
    if (monsters == nullptr)
        return;
    // Gathered first, because the tip and the attack bonus make sense only if someone is left.
    // After the last kill the tip line is left to the kill-all handler.
    std::vector<Monster*> living;
    for (Monster* monster : monsters->CurrentMonsters()) {
        if (monster != nullptr && monster->person() != nullptr && !monster->person()->isDie())
            living.push_back(monster);
    }
    if (living.empty())
        return;
    // A second kill sets the same text again; the forced notification makes the HUD show it
    // anyway.
    _tips->SetValueAndForceNotify(Text(DES_KILL_ONE));
    for (Monster* monster : living) {
        // The factor compounds on each survivor: 1.3 times the starting attack after one kill, 1.3
        // x 1.3 = 1.69 times after two.
        if (auto* attribute = monster->person()->PersonAttr())
            attribute->SetGlobalAttackRationValue(attribute->GlobalAttackRation() * ATTACK_ADD);
    }
}

// Several endings can arrive close together, such as a kill-all and the time-out. The first one
// decides the result and later calls change nothing.
void IGameModeProHunter::Finish(bool heroDied, bool success) {
    if (_finished)
        return;
    _finished = true;
    // Clear rather than Dispose: it ends the current subscriptions but leaves the bag usable for
    // the next OnStart.
    _bag->Clear();
    if (auto* game = Game()) {
        // With the clock stopped the time left no longer changes, and the pending ready-to-run tip
        // cannot overwrite the final one.
        game->StopCoroutine(_countdown);
        game->StopCoroutine(_readyToRun);
    }
    // A reported death counts at once, whatever the person's own state says, so a fallen hero gets
    // no time share.
    const bool alive = !heroDied && Alive(Hero());
    const float ratio = ResultRatio(_allKilled, alive, _timeLeft->Value(), _cfg.timelimit());
    BattleEventLog::Add("hunt", {success ? "won" : "lost"},
                        {static_cast<double>(_killCount), static_cast<double>(ratio)});
    // The ratio is computed here and passed by value, as the static routine cannot reach the
    // process's fields.
    platform::RoutineRunner::Main().StartCoroutine(FinishRoutine(heroDied, success, ratio));
}

// On the shared runner: it outlives the swap back to the main pair.
platform::Routine IGameModeProHunter::FinishRoutine(bool heroDied, bool success, float ratio) {
    // Clears what is left of the pack after an escape, a time-out or the hero's death. Should
    // these kills reach OnMonsterDie, _finished keeps them from changing tips or attack.
    if (auto* monsters = MonsterManager::Instance()) {
        for (Monster* monster : monsters->CurrentMonsters())
            EliteBar(monster->person(), false);
        monsters->KillAllMonster();
    }
    Player* hero = Hero();
    if (!heroDied && Alive(hero)) {
        hero->person()->HitLessATime(2);
        hero->GotoLock(true);
        hero->person()->RestoreHp(1.5f);
    }
    // Losses are reported too, and the answer is not awaited: the routine carries on, and the
    // search menu opens whenever an acceptance arrives.
    if (!BattleAnswers::Ask(HuntFinished{ratio, success, [](bool accepted) {
                                             if (accepted)
                                                 ModeCommon::OpenBattleMenu("SearchMenu");
                                         }}))
        Flint::FlintLog::LogError("hunt: no report request installed");
    co_await platform::WaitForSeconds{0.5f};
    hero = Hero();
    if (!heroDied && Alive(hero)) {
        if (auto* animator = hero->playerAnim.Get())
            animator->Play("victory");
    }
    co_await platform::WaitForSeconds{1.5f};
    auto* game = Game();
    if (game == nullptr)
        co_return;
    hero = game->ControllPlayer();
    // A fallen hero is revived; a living one is released from the lock taken before the report.
    if (heroDied) {
        if (hero != nullptr)
            game->ReSpawn(hero);
    } else if (hero != nullptr) {
        hero->GotoLock(false);
    }
    BattleDriverTargets::Current().ModeFinished(GameMode::Hunter, success);
    game->OnHunterEnd();
}

// Bypasses Finish and its routine, so no ratio is computed. The hero still has to be unlocked and
// the driver told, or the battle would stay in the hunt.
void IGameModeProHunter::AbortUnspawned() {
    auto* game = Game();
    if (game == nullptr || !game->IsInHunter())
        return;
    Flint::FlintLog::LogError("hunt: the pack could not be placed; the hunt ends unreported");
    _finished = true;
    _bag->Clear();
    if (Player* hero = game->ControllPlayer())
        hero->GotoLock(false);
    BattleEventLog::Add("hunt", {"unspawned"});
    BattleDriverTargets::Current().ModeFinished(GameMode::Hunter, false);
    game->OnHunterEnd();
}

// ---- The pack ----

bool IMonsterHunter::GenerateMonster(Room* room, platform::Transform* spawnTrans,
                                     int currentFloor) {
    // The flag is not reset anywhere in this class, so one generator serves a single hunt.
    if (_spawned)
        return false;
    if (Spawn(room, spawnTrans, currentFloor))
        return true;
    // The manager may still try other points in this call: a frame later, a pack still missing
    // ends the hunt rather than leaving the hero locked.
    if (auto* game = Game()) {
        // The action captures nothing and finds the generator and process through the manager when
        // it runs, so either may have been replaced meanwhile. The casts make it do nothing unless
        // a hunt without a pack is still in place.
        game->StartCoroutine(GameManager::DelayAction(
            [] {
                auto* manager = Game();
                if (manager == nullptr || !manager->IsInHunter())
                    return;
                if (auto* hunter = dynamic_cast<IMonsterHunter*>(manager->_iMonsterGenerator);
                    hunter == nullptr || hunter->_spawned)
                    return;
                if (auto* process = dynamic_cast<IGameModeProHunter*>(manager->_iModeHunter.get()))
                    process->AbortUnspawned();
            },
            0.0f));
    }
    return false;
}

// The spawn point, difficulty row and table checks all come before the first TakeMonster, so
// failing one of them leaves no monster behind.
bool IMonsterHunter::Spawn(Room* room, platform::Transform* spawnTrans, int currentFloor) {
    if (spawnTrans == nullptr) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "GenerateMonster fail at room:{0}", room != nullptr && room->GetGameObject() != nullptr
                                                    ? room->GetGameObject()->Name()
                                                    : std::string("null")));
        return false;
    }
    auto* game = Game();
    auto* monsters = MonsterManager::Instance();
    const Config::HunterDifficultyConfig* info = game != nullptr ? game->HunterInfo() : nullptr;
    if (monsters == nullptr || info == nullptr || info->monsters_size() == 0) {
        Flint::FlintLog::LogError("hunt: no pack in the difficulty row");
        return false;
    }
    // Only the first monster entry of the row is used: one kind, repeated monsterscount times.
    const int wanted = info->monsters(0).monsterscount();
    const Config::OneMonsterProperty* row = nullptr;
    std::uint32_t rank = 1;
    const auto level = UserData::Instance().Level()->Value();
    // An exception from either lookup becomes a failed spawn, so GenerateMonster can still
    // schedule its check.
    try {
        row = &Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(
            info->monsters(0).monsters());
        rank = Config::StageTable::GetStageConfigByLevel(
                   Config::StageTable::Instance()->GetStageByFloor(currentFloor), level)
                   .monsters()
                   .monsterlv();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("hunt: ") + e.what());
        return false;
    }
    auto& random = BattleServices::GameRandomStream();
    // Shuffles the spawn places by pairing each with a random key and sorting on the key. Keys 70,
    // 12 and 40 for places A, B and C give the order B, C, A, so a pack of two stands on B and C.
    // Equal keys keep the child order.
    std::vector<std::pair<int, platform::Transform*>> places;
    for (auto* place : spawnTrans->Children())
        places.emplace_back(random.Next(), place);
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // A negative count becomes 0, which places nothing and ends in the error below.
    int n = std::max(wanted, 0);
    if (static_cast<int>(places.size()) < n) {
        Flint::FlintLog::LogError("spawnPos in " + spawnTrans->GetGameObject()->Name() +
                                  " is less than " + std::to_string(n) + ", Current Floor is " +
                                  std::to_string(currentFloor));
        // Too few places shrink the pack instead of failing it: 5 wanted on 3 places puts out 3.
        n = static_cast<int>(places.size());
    }
    const bool bandit = game->HunterType() != BonusHunterType::Rogue;
    int placed = 0;
    for (int i = 0; i < n; ++i) {
        Monster* monster = monsters->TakeMonster(*row);
        // A monster that cannot be taken leaves its place empty and its number unused; the others
        // keep theirs.
        if (monster == nullptr)
            continue;
        monster->GetTransform()->SetPosition(
            places[static_cast<std::size_t>(i)].second->Position() + platform::Vector3{0, 0.1f, 0});
        monster->SetGroupId(kPackGroup);
        monster->GetGameObject()->SetName(std::to_string(kPackGroup) + "-" + std::to_string(i));
        // KillMonster recognises the pack by these two types when it hides the elite bars.
        monster->type =
            bandit ? Monster::MonsterType::goblinsRed : Monster::MonsterType::goblinsGreen;
        monster->moveRule = Monster::MoveRule::near;
        monster->GetTransform()->SetLocalScale({1, 1, 1});
        // Only monsters that initialise successfully are counted, and one is enough for the hunt
        // to start.
        if (monsters->MonsterInitData(*monster, *row, nullptr, level, rank, nullptr, 1, 1, 1))
            ++placed;
    }
    if (placed == 0) {
        Flint::FlintLog::LogError("hunt: no elite of the pack could be placed");
        return false;
    }
    monsters->GeneratePostProc(room, spawnTrans);
    // Set before OnHunterStart, so a further request for monsters made during the start is
    // refused. The manager cannot be null here, because a difficulty row was obtained through it.
    _spawned = true;
    game->OnHunterStart();
    return true;
}

// Monsters that are not goblins have no elite bar from this hunt, so their deaths are ignored.
void IMonsterHunter::KillMonster(Monster& monster) {
    if (IsGoblin(monster))
        EliteBar(monster.person(), false);
}

}  // namespace Orvex::Data
