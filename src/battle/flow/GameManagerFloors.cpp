// The floors of the main battle: from the boss's death through its reward, the chest and the
// settlement, an optional guide between the floors, to the transition that brings the hero into a
// start room of the next floor. The hero stays locked and _isInNextFloor set from the boss's death
// to the end of the transition, so that encounters and hunter waves stay out.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "Configs/MapStyleConfig.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/flow/AutoFightWithBoss.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/BattleEffectTargets.h"
#include "battle/flow/BattleRunTargets.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/idle/OnHookManager.h"
#include "battle/maps/BlobShadowManager.h"
#include "battle/maps/IEffectManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Room.h"
#include "battle/modes/IGameModePro.h"
#include "battle/monsters/KillCountPreset.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/skills/PersonSkill.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/core/ConfigsExtensions.h"
#include "data/hero/MessageParamSkillData.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "framework/PoolRes.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/ui/UiCamera.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Resources.h"
#include "platform/rx/Subject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitUntil.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Data {
namespace {

constexpr const char* kAppear = "Client/Characters/PlayerAppear";
constexpr const char* kBossBox = "Client/BoxGetBoss";
// NextFloorCoroutine compares this with the type of a stage's guide conditions; conditions of
// other types are passed over.
constexpr std::uint32_t kGuideAfterBoss = 2;
// Guides with this id or a higher one make NextFloorAfterAnim wait a second before the transition;
// 10000 goes straight on.
constexpr std::uint32_t kFirstSceneGuide = 10001;

// The result is a reference to the table's row. Routines that need the stage beyond a wait copy
// it.
const Config::OneStage& StageOf(std::int32_t floor) {
    return Config::StageTable::Instance()->GetStageByFloor(floor);
}

const Config::OneMapStyleConfig& StyleOf(const Config::OneStage& stage) {
    return Config::MapStyleConfigTable::Instance()->GetScene(stage.map());
}

void PlayState(Player& player, const char* state) {
    if (auto* animator = player.playerAnim.Get())
        animator->Play(state);
}

void Appear(platform::Transform* at) {
    if (at != nullptr)
        BattleServices::PlayEffectAtPos(kAppear, at, 2, {0, 0, 0}, 1);
}

void SetCollider(Player& hero, bool enabled) {
    if (auto* cc = hero.GetComponent<platform::CharacterController>())
        cc->SetEnabled(enabled);
}

// The supporters' movers are off while the floor changes: the old floor goes before the new one
// stands, and a supporter left over a place the new floor lacks would fall through.
void HoldTeam(Player& hero, bool hold) {
    for (const auto& slot : hero.Supports()) {
        if (auto* support = slot.Get())
            if (auto* cc = support->GetComponent<platform::CharacterController>())
                cc->SetEnabled(!hold);
    }
}

// The hero at the new floor's start, and the team beside it.
void PlaceAt(Player& hero, Room* room) {
    // Without a room or a spawn point the hero stays where it is, but the team is still released
    // and placed again.
    if (room != nullptr && room->SpawnPosPlayer() != nullptr)
        hero.GetTransform()->SetPosition(room->SpawnPosPlayer()->Position());
    HoldTeam(hero, false);
    for (const auto& slot : hero.Supports()) {
        if (auto* support = slot.Get())
            support->InitPos();
    }
}

// A name such as "Wolf" becomes the path "Client/Monsters/Wolf"; an empty list gives an empty
// pool.
std::vector<Flint::PoolRes> MonsterPool(const std::vector<std::string>& names) {
    std::vector<Flint::PoolRes> pool;
    pool.reserve(names.size());
    for (const auto& name : names)
        pool.emplace_back("Client/Monsters/" + name, 3, IMonsterUlmarch::SPAWN_NUM);
    return pool;
}

// True when the hero on the field was built from another id than the user has now. A missing hero
// or missing InitData counts as not replaced, so no exchange is started for it.
bool HeroReplaced(const Player* hero) {
    return hero != nullptr && hero->InitData != nullptr &&
           hero->InitData->ID()->Value() != UserData::Instance().ID()->Value();
}

using HpType = MessageParamShowPersonHpUpHead::HpType;

// The head HP bar of an actor hidden.
MessageParamShowPersonHpUpHead HpUpHead(Person* target, HpType type) {
    MessageParamShowPersonHpUpHead message;
    message.isShow = false;
    message.target = target;
    message.hpType = type;
    return message;
}

void Loading(float progress) {
    BattleResultTargets::Current().FloorLoadingProgress(progress);
}

}  // namespace

// Gold always comes first, then the equipment if there is one, then the items. Gold 500, equipment
// 7 and two of item 3 give {gold id, 500}, {7, 0}, {3, 2}; the equipment's second value is a fixed
// 0.
std::vector<std::pair<std::uint32_t, std::int64_t>> GameManager::RewardList(
    const Message::BossReward& reward) {
    std::vector<std::pair<std::uint32_t, std::int64_t>> list{{BOSS_REWARD_GOLD_ID, reward.gold()}};
    if (reward.has_equip())
        list.emplace_back(reward.equip().eid(), 0);
    for (const auto& item : reward.items())
        list.emplace_back(item.id(), item.count());
    return list;
}

void GameManager::NextFloor(platform::Vector3 bossPos) {
    StartCoroutine(NextFloorCoroutine(bossPos));
}

// Runs from the boss's death to the start of the transition. The cleared stage is copied first,
// because _currentFloor moves on below while the cleared stage is still needed for the guide and
// as the start of the transition.
platform::Routine GameManager::NextFloorCoroutine(platform::Vector3 bossPos) {
    const Config::OneStage current = StageOf(_currentFloor);
    if (Player* hero = ControllPlayer_) {
        if (auto* skills = hero->GetComponent<PersonSkill>())
            skills->ResetAllSkill();
        if (auto* person = hero->person())
            person->RestoreHp(1.5f);
    }
    if (auto* camera = LiveCamera())
        camera->TweenTarget(nullptr);
    if (auto* monsters = MonsterManager::Instance())
        monsters->KillMonsterCount.SetValue(0);
    // The lock set here outlives this routine: FinishNextFloor releases it once the hero stands on
    // the next floor.
    if (ControllPlayer_ != nullptr)
        ControllPlayer_->GotoLock(true);
    _isInNextFloor = true;
    if (!_isDrugAdded) {
        co_await SlowAfterKillBoss();
        if (ControllPlayer_ != nullptr)
            PlayState(*ControllPlayer_, "victory");
    }

    // Stays empty when the reply brings no reward, which is how the code below tells a failed
    // reply from a reward without items.
    std::optional<Message::BossReward> reward;
    bool delivered = false;
    auto onReward = [&reward, &delivered](const Message::BossReward* got) {
        if (got != nullptr)
            reward = *got;
        delivered = true;
    };
    if (auto* idle = OnHookManager::Instance()) {
        // The callback writes to locals of this routine by reference. They live on because the
        // routine waits here for the request to end.
        auto asking = idle->GetBossReward(onReward);
        co_await std::move(asking);
    }
    (void)delivered;
    // Read after the reply, so that _currentFloor holds the user's floor as it now stands while
    // current still describes the floor just fought.
    _currentFloor = static_cast<std::int32_t>(UserData::Instance().Floor()->Value());
    BattleEventLog::Add("floor", {"reward"}, {static_cast<double>(_currentFloor)});
    if (!reward) {
        Flint::FlintLog::LogError(" boss reward is null,re battle floor:" +
                                  std::to_string(_currentFloor));
        // Both ends are the same stage, hence the same map: NextFloor takes its same-map route and
        // sets the battle up again without handing out a reward.
        co_await NextFloor(current, current, true);
        co_return;
    }
    const auto rewards = RewardList(*reward);
    BattleRunTargets::Current().FloorCleared(current.floor(), *reward);
    auto& user = UserData::Instance();
    const auto popReward = [&rewards, &user] {
        BattleResultTargets::Current().PopFloorReward(rewards);
        user.GetEquipsFromQueue();
    };
    // In the background there is no chest and no settlement menu, so the reward is handed out at
    // once.
    if (isRunBackGround()) {
        popReward();
        DrugAddReward(*reward);
    } else {
        co_await PopBossBox(bossPos);
        // Tested again after the chest, since the flag may have changed during the waits. On this
        // path the chest's removal runs beside the transition instead of holding it up.
        if (_isDrugAdded) {
            DrugAddReward(*reward);
            user.GetEquipsFromQueue();
            StartCoroutine(DelayDestroyBossBox());
        } else {
            // Kept for the whole branch: the background state can change during the waits below,
            // and both tests must choose the same path.
            const bool behind = isRunBackGround();
            // The victory menu opens with the chest still out; the chest's clean-up runs under it.
            auto settled = std::make_shared<bool>(true);
            if (behind) {
                popReward();
            } else if (BattleResultTargets::Installed()) {
                *settled = false;
                // The lambda captures nothing and takes both values as parameters, which are kept
                // in its coroutine frame. Captures would belong to the temporary lambda object,
                // which is gone after this statement.
                StartCoroutine([](platform::Routine settlement,
                                  std::shared_ptr<bool> done) -> platform::Routine {
                    co_await std::move(settlement);
                    *done = true;
                }(BattleResultTargets::Current().FloorBossSettlement(rewards), settled));
            }
            co_await DelayDestroyBossBox();
            if (!behind) {
                const auto isSettled = [settled] { return *settled; };
                // The chest's second and the settlement run side by side, and the equipment queue
                // is taken up only when both are over. The wait also keeps rewards alive while the
                // settlement uses it.
                co_await platform::WaitUntil(isSettled);
                user.GetEquipsFromQueue();
            }
        }
    }

    // A floor the table lacks after the reply: the battle stays on its floor.
    const Config::OneStage* next = nullptr;
    try {
        next = &StageOf(_currentFloor);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        _currentFloor = current.floor();
        // With next equal to current the transition starts the same floor again on the same map.
        next = &current;
    }
    const Config::OneStage nextStage = *next;
    try {
        // The guide conditions come from the cleared stage at the user's present level, not from
        // the next stage.
        const auto& level =
            Config::StageTable::GetStageConfigByLevel(current, user.Level()->Value());
        // The first condition of the matching type decides: unfinished, it starts its guide and
        // ends this routine; finished, it ends the search and the transition follows directly.
        for (const auto& guide : level.guidecondition()) {
            if (guide.type() != kGuideAfterBoss)
                continue;
            if (!BattleGuideSeam::GuideFinished(guide.guideid())) {
                _endGuide = Config::ConfigsExtensions::GetEndGuideId(guide.guideid());
                // Removes an earlier subscription first, so that its token is not overwritten and
                // one finished guide cannot start two transitions.
                DropGuideGate();
                // Subscribed before the guide starts, so that a guide finishing at once is still
                // noticed.
                _guideToken = user.OnGuideFinished().Subscribe(
                    [this](std::uint32_t id) { OnGuideAfterBossFinished(id); });
                BattleGuideSeam::StartGuide(guide.guideid());
                // The hero stays locked and _isInNextFloor set. OnGuideAfterBossFinished takes the
                // transition from here.
                co_return;
            }
            break;
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
    co_await NextFloor(current, nextStage, true);
}

// Zero means no subscription. The token is zeroed before it is handed to Unsubscribe, so a
// repeated call does nothing.
void GameManager::DropGuideGate() {
    if (_guideToken != 0)
        UserData::Instance().OnGuideFinished().Unsubscribe(std::exchange(_guideToken, 0));
}

void GameManager::OnGuideAfterBossFinished(std::uint32_t guide) {
    // Other guides may finish in the meantime; only the awaited end guide opens the way.
    if (guide != _endGuide)
        return;
    if (const auto& ui = BattleFlowSeams::Current().UICamera) {
        if (auto* camera = ui())
            camera->SetEnabled(true);
    }
    try {
        // _currentFloor was already moved on after the reward, so the floor left behind is one
        // lower: at 12 the transition goes from 11 to 12.
        const Config::OneStage from = StageOf(_currentFloor - 1);
        const Config::OneStage to = StageOf(_currentFloor);
        StartCoroutine(NextFloorAfterAnim(from, to, !isRunBackGround(), guide));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
    DropGuideGate();
    _endGuide = 0;
}

platform::Routine GameManager::NextFloorAfterAnim(const Config::OneStage& cfgStage,
                                                  const Config::OneStage& cfgNextStage,
                                                  bool showMisk, std::uint32_t guideId) {
    // The parameters are references to the caller's stages, which may be gone after the first
    // wait, so both are copied before it.
    const Config::OneStage from = cfgStage;
    const Config::OneStage to = cfgNextStage;
    if (guideId >= kFirstSceneGuide) {
        // The menus' blur over the battle goes within a second, when the menus have a camera.
        if (const auto& ui = BattleFlowSeams::Current().UICamera; ui && ui() != nullptr) {
            if (auto* base = UI::UIManager::BaseInstance())
                base->FuzzyToClear(1.0f);
        }
        co_await platform::WaitForSeconds{1.0f};
    }
    co_await NextFloor(from, to, showMisk);
}

// In the foreground the time scale drops to 0.2 for the wait and then returns to 1, whatever it
// was before. In the background the scale is left alone.
platform::Routine GameManager::SlowAfterKillBoss() {
    if (isRunBackGround()) {
        co_await platform::WaitForSeconds{1.0f};
        co_return;
    }
    platform::Time::SetTimeScale(0.2f);
    co_await platform::WaitForSeconds{0.2f};
    platform::Time::SetTimeScale(1.0f);
}

platform::Routine GameManager::PopBossBox(platform::Vector3 bossPos) {
    auto* pool = Flint::OXPoolManager::Instance();
    _bossBox = pool != nullptr ? pool->Load(kBossBox) : nullptr;
    // True until a flight is started, so a missing pool, chest, flight function or hero does not
    // hold the routine up.
    bool landed = true;
    const auto& fly = BattleFlowSeams::Current().FlyBlessBox;
    if (_bossBox != nullptr && fly && ControllPlayer_ != nullptr) {
        landed = false;
        const float ground = ControllPlayer_->GetTransform()->Position().y;
        // The chest starts 2 above the boss, so a boss at height 1 gives 3, and falls to the
        // hero's height rather than the boss's.
        const platform::Vector3 start{bossPos.x, bossPos.y + 2, bossPos.z};
        landed = !fly(*_bossBox->GetGameObject(), start, ground, [&landed] { landed = true; });
    }
    if (_isDrugAdded)
        co_return;
    while (!landed)
        co_await platform::NextFrame{};
}

platform::Routine GameManager::DelayDestroyBossBox() {
    co_await platform::WaitForSeconds{1.0f};
    ReturnBossBox();
}

void GameManager::OnCurrentFloorChange(std::int32_t floor) {
    // Without a monster manager nothing happens, so the automatic boss fight is not started
    // either.
    auto* monsters = MonsterManager::Instance();
    if (monsters == nullptr)
        return;
    KillCountPreset::Set(monsters->KillMonsterCount, StageOf(floor).killingrequirement());
    if (auto* autoFight = GetComponent<AutoFightWithBoss>())
        autoFight->QuickStart();
}

std::int32_t GameManager::GetBattleRequirementUlmarch(std::int32_t floor) const {
    const auto& level = Config::StageTable::GetStageConfigByLevel(
        StageOf(floor), UserData::Instance().Level()->Value());
    return static_cast<std::int32_t>(level.battlepointrequirement());
}

void GameManager::OnSkillChange(const MessageParamSkillData& e) {
    if (ControllPlayer_ == nullptr)
        return;
    const bool inTower = _currentMode() == GameMode::TowerUlmarch;
    // Tower buffs count only in the tower mode and other skills only outside it; a change from the
    // wrong side is dropped.
    if (e.IsTowerBuff != inTower)
        return;
    ControllPlayer_->OnSkillChange(e.skillId, e.skillLevel, e.skillIndex, e.childSkills);
}

// Ends an encounter. The head bars are hidden while their persons still exist, then opponent and
// friends are destroyed, and the leave message goes out last, when mode and lists are already
// reset.
void GameManager::returnToUlmarch() {
    _isInEncounter = false;
    auto& broker = platform::rx::MessageBroker::Default();
    if (VSPlayer != nullptr)
        broker.Publish(HpUpHead(VSPlayer->person(), HpType::Monster));
    if (auto* monsters = MonsterManager::Instance())
        monsters->GenerateMonsterAtNextRoom();
    if (Player* hero = ControllPlayer_) {
        // The target type is kept both on the hero and on its attack component, so both are set
        // back to monsters.
        hero->AtkTargetType.SetValue(PersonAttack::TargetType::monster);
        if (auto* attack = hero->GetComponent<PersonAttack>())
            attack->targetType = PersonAttack::TargetType::monster;
        hero->RespawnSupport();
        hero->GotoLock(false);
        // A hero that died in the encounter is brought back here; a living one goes on with its
        // present state.
        if (hero->person() != nullptr && hero->person()->isDie()) {
            hero->ReSpawn();
            StartCoroutine(DelayStartRun(hero));
            BattleHudTargets::Current().HidePlayerHp(false);
        }
    }
    if (VSPlayer != nullptr)
        VSPlayer->SafeDestroy();
    VSPlayer = nullptr;
    VsPlayerData = nullptr;
    // A plain pointer to the object that _iModeUlmarch owns. CheckAndDestroyEffectIfNeed compares
    // the same pointer to recognise this mode.
    _iGameModeProcess = _iModeUlmarch.get();
    _currentMode(GameMode::Ulmarch);
    for (Player* friendPlayer : FriendPlayers) {
        if (friendPlayer == nullptr)
            continue;
        broker.Publish(HpUpHead(friendPlayer->person(), HpType::Friend));
        friendPlayer->SafeDestroy();
    }
    // Cleared right after the loop, since its pointers refer to players that were just given up
    // for destruction.
    FriendPlayers.clear();
    FriendPlayersData.clear();
    ClearEncounterRoster();
    MessageParamEnterEncountMode leave;
    leave.isEnter = false;
    broker.Publish(leave);
    BattleEventLog::Add("encounter", {"end"});
}

// ---- The floor transition ----

platform::Routine GameManager::NextFloor(const Config::OneStage& cfgStage,
                                         const Config::OneStage& cfgNextStage, bool showMisk) {
    const Config::OneStage from = cfgStage;
    const Config::OneStage to = cfgNextStage;
    App::GameLogManager::FinishMission(true, "01", static_cast<std::uint32_t>(from.floor()), "main",
                                       "", false, "");
    // Finds the highest floor in the table, so that no mission is begun for a floor beyond it:
    // with 300 as the highest, going to 301 logs only the finished one.
    std::int32_t largest = 0;
    if (const auto stages = Config::StageTable::Instance()) {
        for (const auto& e : stages->Contents())
            largest = std::max(largest, static_cast<std::int32_t>(e.key()));
    }
    if (to.floor() <= largest)
        App::GameLogManager::BeginMission("00", static_cast<std::uint32_t>(to.floor()), "main");
    const std::string nextMap = Config::StageTable::GetMapName(to);
    const std::string currentMap = Config::StageTable::GetMapName(from);
    // Copied into this frame because its address goes to the routines below. They are awaited
    // here, so the copy outlives them.
    const Config::OneMapStyleConfig style = StyleOf(to);
    if (ControllPlayer_ == nullptr)
        co_return;
    _isInNextFloor = true;
    // Maps are compared by name. Floors that share a map keep it standing and only change the
    // start room.
    const bool newMap = nextMap != currentMap;
    BattleEventLog::Add("nextfloor",
                        {newMap                             ? "map"
                         : (showMisk && !isRunBackGround()) ? "mask"
                                                            : "loading",
                         nextMap},
                        {static_cast<double>(to.floor())});
    Appear(ControllPlayer_->GetTransform());
    PlayState(*ControllPlayer_, "Rotate");
    ControllPlayer_->StopRunAndAttackAnim();
    co_await platform::WaitForSeconds{0.5f};
    // Nothing has been hidden or held yet, so clearing the flag is enough here; the later exits
    // use AbortNextFloor.
    if (ControllPlayer_ == nullptr) {
        _isInNextFloor = false;
        co_return;
    }
    if (auto* person = ControllPlayer_->person())
        person->ShowView(false);
    BattleHudTargets::Current().HidePlayerHp(true);
    // The hero's mover and the team's go off before the map may change. PlaceAt releases the team
    // again, while the hero's own mover waits until it has reappeared.
    SetCollider(*ControllPlayer_, false);
    HoldTeam(*ControllPlayer_, true);
    ShowTeam(false);
    BattleHubTargets::Current().ShowUlmarchButtons(true);

    if (newMap) {
        co_await NextFloorNewMap(nextMap, &style);
    } else {
        // The loading screen is used when no mask is wanted or the battle is in the background;
        // otherwise the mask covers the change.
        if (!showMisk || isRunBackGround())
            co_await BattleResultTargets::Current().OpenFloorLoading();
        else
            co_await BattleResultTargets::Current().PlayBattleMask();
        co_await NextFloorSameMap(&style);
    }
}

void GameManager::ShowTeam(bool show) {
    if (ControllPlayer_ == nullptr)
        return;
    for (const auto& slot : ControllPlayer_->Supports()) {
        PlayerSupport* support = slot.Get();
        if (support == nullptr || support->person() == nullptr)
            continue;
        support->person()->ShowView(show);
        // The appear effect is played both when the supporters vanish and when they return.
        Appear(support->GetTransform());
    }
}

// The common way out of a transition that lost its hero, camera or map. Clearing _isInNextFloor
// also tells a waiting routine that the transition has ended.
void GameManager::AbortNextFloor() {
    BattleResultTargets::Current().CloseFloorLoading();
    _isInNextFloor = false;
    if (ControllPlayer_ != nullptr)
        HoldTeam(*ControllPlayer_, false);
    BattleEventLog::Add("nextfloor", {"aborted"});
}

// Replaces the whole map under the loading screen: pools, old map, new map, then hero, team and
// monsters. The map's name is taken by value, so it survives the waits.
platform::Routine GameManager::NextFloorNewMap(std::string nextMap,
                                               const Config::OneMapStyleConfig* style) {
    auto& effects = BattleServices::EffectManager();
    effects.DestroyInvisiablePool();
    co_await platform::WaitForSeconds{1.5f};
    co_await BattleResultTargets::Current().OpenFloorLoading();
    // Done before SetEnvironment and PlaceAt, so that light and position go to the new hero rather
    // than the one it replaces.
    if (HeroReplaced(ControllPlayer_))
        co_await ReplacePlayer(UserData::SharedInstance(), "Player");
    co_await CheckAndDestroyEffectIfNeed(
        static_cast<std::int32_t>(UserData::Instance().Floor()->Value()));
    // The pool fills the first fifth of the loading bar and the map the rest: half the pool shows
    // 0.1, and half the map shows 0.5 * 0.8 + 0.2 = 0.6.
    auto onPool = [](float p) { Loading(p * 0.2f); };
    co_await effects.CreateInvisiablePool(MonsterPool(GetMonstersByFloor(_currentFloor)), onPool);
    auto& maps = BattleServices::MapManager();
    co_await maps.ClearAsync({});
    platform::rx::Subject<float> progress;
    auto watch = progress.Subscribe([](float p) { Loading(p * 0.8f + 0.2f); });
    co_await maps.GenerateAsync(progress, nextMap, {});
    watch.Dispose();
    co_await platform::WaitForSeconds{1.0f};
    // Checked after the long waits, since the hero may be gone or the generation may have left no
    // map.
    if (ControllPlayer_ == nullptr || maps.CurrentMap() == nullptr) {
        AbortNextFloor();
        co_return;
    }
    // Comes after the generation because the fog plane belongs to the current map; called earlier,
    // it would not reach the new one.
    SetEnvironment(style);
    Room* room = maps.PickStartRoom();
    PlaceAt(*ControllPlayer_, room);
    if (auto* monsters = MonsterManager::Instance())
        monsters->PlayerStayRoom = room;
    co_await platform::WaitForSeconds{1.0f};
    BattleResultTargets::Current().CloseFloorLoading();
    co_await platform::WaitForSeconds{0.5f};
    co_await ReappearHero();
    // ReappearHero returns no result; a cleared flag means it has aborted, and the hero must not
    // be touched any more.
    if (!_isInNextFloor)
        co_return;
    PlayState(*ControllPlayer_, "IdleBattle");
    SetCollider(*ControllPlayer_, true);
    ShowTeam(true);
    SpawnNextFloor(room);
    co_await platform::WaitForSeconds{0.2f};
    FinishNextFloor();
}

// Keeps the map and hides the jump with the camera: it sinks, hero and team are placed in a start
// room, and it comes down on them from above.
platform::Routine GameManager::NextFloorSameMap(const Config::OneMapStyleConfig* style) {
    IPlayerCamera* camera = LiveCamera();
    if (camera == nullptr || ControllPlayer_ == nullptr) {
        AbortNextFloor();
        co_return;
    }
    // Height following stays off for the whole move, because the camera's height is driven by hand
    // here. It is switched on again just before FinishNextFloor.
    camera->SetFollowY(false);
    platform::Transform* cameraAt = _cameraObject.Get()->GetTransform();
    // Measured before camera and hero move, so that the same view can be set up again at the new
    // place.
    const platform::Vector3 offset =
        cameraAt->Position() - ControllPlayer_->GetTransform()->Position();
    co_await camera->MoveCameraDownCor(9, 0.6f);
    co_await CheckAndDestroyEffectIfNeed(
        static_cast<std::int32_t>(UserData::Instance().Floor()->Value()));
    Loading(0.5f);
    if (HeroReplaced(ControllPlayer_))
        co_await ReplacePlayer(UserData::SharedInstance(), "Player");
    // Started beside this routine and not awaited, unlike on the new-map route, so the change of
    // room does not wait for the pool.
    StartCoroutine(BattleServices::EffectManager().CreateInvisiablePool(
        MonsterPool(GetMonstersByFloor(_currentFloor)), {}));
    SetEnvironment(style);
    auto& maps = BattleServices::MapManager();
    Room* room = maps.PickStartRoom();
    // Fetched again because the waits above may have ended the camera or the hero.
    camera = LiveCamera();
    if (camera == nullptr || ControllPlayer_ == nullptr) {
        AbortNextFloor();
        co_return;
    }
    PlaceAt(*ControllPlayer_, room);
    if (auto* monsters = MonsterManager::Instance())
        monsters->PlayerStayRoom = room;
    constexpr float kRise = 8;
    const platform::Vector3 hero = ControllPlayer_->GetTransform()->Position();
    // With the camera first 10 above and 6 behind a hero at the origin, a hero now at (50, 0, 20)
    // puts it at (50, 18, 14). The descent by kRise then brings it to (50, 10, 14), the old
    // offset.
    _cameraObject.Get()->GetTransform()->SetPosition(
        {hero.x + offset.x, hero.y + offset.y + kRise, hero.z + offset.z});
    co_await platform::WaitForSeconds{0.2f};
    Loading(0.7f);
    if (auto* again = LiveCamera())
        co_await again->MoveCameraDownCor(kRise, 0.6f);
    Loading(1.0f);
    co_await ReappearHero();
    if (!_isInNextFloor)
        co_return;
    ShowTeam(true);
    BattleResultTargets::Current().CloseFloorLoading();
    PlayState(*ControllPlayer_, "IdleBattle");
    SetCollider(*ControllPlayer_, true);
    SpawnNextFloor(room);
    co_await platform::WaitForSeconds{0.2f};
    if (auto* last = LiveCamera())
        last->SetFollowY(true);
    FinishNextFloor();
}

// Shows the hero and gives it half a second. The hero is checked before and after that wait, and
// callers learn of a failure by testing _isInNextFloor.
platform::Routine GameManager::ReappearHero() {
    if (ControllPlayer_ == nullptr) {
        AbortNextFloor();
        co_return;
    }
    ShowHeroAgain();
    co_await platform::WaitForSeconds{0.5f};
    if (ControllPlayer_ == nullptr)
        AbortNextFloor();
}

// The hero is used without a check, so the caller must have made sure that it exists.
void GameManager::ShowHeroAgain() {
    if (auto* person = ControllPlayer_->person())
        person->ShowView(true);
    Appear(ControllPlayer_->GetTransform());
    PlayState(*ControllPlayer_, "Rotate");
    ControllPlayer_->StopRunAndAttackAnim();
    if (!isRunBackGround()) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::evolution);
    }
}

// The monsters are requested for the start room before the new floor number is shown, so observers
// of ShowCurrentFloor are told after that request.
void GameManager::SpawnNextFloor(Room* room) {
    if (auto* camera = LiveCamera())
        camera->EnableCustomDepthTexureForce();
    if (auto* monsters = MonsterManager::Instance())
        monsters->GenerateMonsterForStartRoom(room, _currentFloor);
    BattleHudTargets::Current().ResetState();
    ShowCurrentFloor.SetValue(_currentFloor);
    BattleEventLog::Add("floorchange", {"spawned"}, {static_cast<double>(_currentFloor)});
}

// Gives control back after either route. The flag is cleared last, so the steps above still count
// as part of the transition.
void GameManager::FinishNextFloor() {
    BattleHudTargets::Current().HidePlayerHp(false);
    if (ControllPlayer_ != nullptr)
        ControllPlayer_->GotoLock(false);
    if (auto* shadows = BlobShadowManager::Instance())
        shadows->RequestShadowForAllPlayer();
    BattleHubTargets::Current().ShowMainMenuButton(
        Config::SystemUnlockConfigTable::IsSystemUnlocked(
            UserData::Instance().SystemUnlock()->Value(), Config::SystemUnlockType::MainMenu));
    // The hook is optional; an empty function is skipped.
    if (const auto& check = BattleGuideSeam::Current().CheckNewFunOnBattle)
        check();
    _isInNextFloor = false;
}

platform::Routine GameManager::CheckAndDestroyEffectIfNeed(std::int32_t floor) {
    // Cleans up only when enough floors lie between. With an interval of 5 and the last clean-up
    // at floor 10, floor 14 does nothing, while floor 15 cleans up and becomes the new mark.
    if (floor - _lastCheckFloor < GetRealeaseFloor())
        co_return;
    BattleServices::EffectManager().DestroyInvisiablePool();
    BattleEffectTargets::Current().DestroyAllEffect();
    // Fly objects are reloaded only while the main mode's process is the active one. The null test
    // keeps two null pointers from counting as a match.
    if (const auto& reload = BattleFlowSeams::Current().ReloadFlyObjects;
        reload && _iGameModeProcess != nullptr && _iGameModeProcess == _iModeUlmarch.get())
        co_await reload();
    // Runs after pools and effects are destroyed, so that the assets they alone were using can be
    // unloaded as well.
    platform::Resources::UnloadUnusedAssets();
    BattleEventLog::Add("cleanup", {}, {static_cast<double>(floor)});
    _lastCheckFloor = floor;
}

}  // namespace Orvex::Data
