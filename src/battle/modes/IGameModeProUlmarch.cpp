/*
 * Runs the main mode's floor battle, from loading monster pools and reward caches through spawning
 * and subscriptions to the hero's run. Kills are turned into coins, orbs and boxes that fly to the
 * hero, and a box's landing is what takes the queued equipment. The hero's death chooses a guide
 * or a tip menu, respawns the hero and writes the mission log. Subscriptions live in _sub, which
 * Dispose clears together with the caches. Register ties mode names to their process and generator
 * classes and installs the callbacks other battle code calls.
 */
#include "battle/modes/IGameModeProUlmarch.h"
#include "battle/flow/RaidManagers.h"
#include "battle/modes/IGameModeProActivity.h"
#include "battle/modes/IGameModeProRaid.h"
#include "battle/modes/IGameModeProRaidSolo.h"
#include "battle/modes/IMonsterRaid.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Configs/MonsterProperty.pb.h"
#include "Configs/Stage.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameModeRegistry.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/hud/Flights.h"
#include "battle/maps/IMapManager.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/modes/ModeCommon.h"
#include "battle/modes/IMonsterVSBoss.h"
#include "battle/modes/IGameModeFirstInUlmarch.h"
#include "battle/modes/IGameModeProEncounter.h"
#include "battle/modes/IGameModeProHunter.h"
#include "battle/modes/IGameModeProMystery.h"
#include "battle/modes/IGameModeProTowerUlmarch.h"
#include "battle/modes/IGameModeProSubStory.h"
#include "battle/modes/IGameModeProTutorial.h"
#include "battle/modes/IGameModeProVsBoss.h"
#include "battle/modes/IGameModeProVsPlayer.h"
#include "battle/modes/IGameModeWorldBoss.h"
#include "battle/modes/IMonsterTowerUlmarch.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/skills/monster/SummonSeams.h"
#include "battle/team/Player.h"
#include "data/hero/FailurePanelTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/StageTable.h"
#include "data/progression/SystemUnlockType.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "framework/LocalPrefabCache.h"
#include "framework/PoolRes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/ArtifactData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Data {
namespace {

constexpr const char* kCoinRes = "Client/CoinGet";
constexpr const char* kExpRes = "Client/ExpGet";
constexpr const char* kBoxRes = "Client/BoxGet";
constexpr const char* kExpBottleRes = "Client/ExpBottle";
constexpr const char* kLevelUpEffect = "Client/Characters/levelUp";
constexpr const char* kSkillUnlockRes = "PrefabsForUI/skillUnlock";
// These four ids steer the choice of guide in OnPlayerDie when the hero falls to a boss.
constexpr std::uint32_t kFloorGuideArtifact = 29;
constexpr std::uint32_t kGuideArtifact = 2120;
constexpr std::uint32_t kGuideFastBattle = 2234;
constexpr std::uint32_t kNeededArtifact = 1;

GameManager* Game() {
    return GameManager::Instance();
}

Player* Hero() {
    auto* game = Game();
    return game != nullptr ? game->ControllPlayer() : nullptr;
}

// Without a manager the battle counts as being in the foreground.
bool Background() {
    auto* game = Game();
    return game != nullptr && game->isRunBackGround();
}

// A cache object under the battle manager's object, preloaded from the resource; none when the
// resource is missing (its flights are skipped then).
Flint::LocalPrefabCache* MakeCache(const char* name, const char* res, int count) {
    auto templ = platform::Resources::Load<platform::Prefab>(res);
    if (templ == nullptr || templ->Root() == nullptr)
        return nullptr;
    auto* object = platform::GameObject::Create(name);
    if (auto* game = Game())
        object->GetTransform()->SetParent(game->GetTransform(), true);
    auto* cache = object->AddComponent<Flint::LocalPrefabCache>();
    // Preload fills the cache right here, so the fill at start is off. The count is no upper
    // limit, because an empty cache spawns new objects: 20 coins are preloaded, and a kill count
    // of 7 alone asks for 21.
    cache->AddCacheWhenStart = false;
    cache->SpawnNewWhenCacheEmpty = true;
    cache->Preload(templ->Root(), count);
    return cache;
}

void DestroyCache(platform::WeakRef<Flint::LocalPrefabCache>& cache) {
    if (auto* live = cache.Get())
        platform::GameObject::Destroy(live->GetGameObject());
    // The reference is emptied at once, so the tests in PreLoadFlyObjects see a missing cache and
    // build a new one.
    cache.Reset();
}

// Goes from the player's floor to its stage, from there and the player's level to the boss, and
// from the boss to its skill ids. A lookup that throws is logged, and the caller goes on with the
// ids gathered so far.
std::vector<std::uint32_t> BossSkills() {
    std::vector<std::uint32_t> skills;
    try {
        const auto& stage = Config::StageTable::GetStageConfigByLevel(
            Config::StageTable::Instance()->GetStageByFloor(
                static_cast<int>(UserData::Instance().Floor()->Value())),
            UserData::Instance().Level()->Value());
        const auto& row =
            Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(stage.boss().bossid());
        for (const auto& skill : row.skill())
            skills.push_back(skill.skillid());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("CalcTipInedx: ") + e.what());
    }
    return skills;
}

}  // namespace

// Static, so instances of this process share the coin and bottle caches, while the orb and box
// caches belong to one instance. Being weak, the reference reads as empty once the cache object is
// destroyed.
platform::WeakRef<Flint::LocalPrefabCache>& IGameModeProUlmarch::CoinCache() {
    static platform::WeakRef<Flint::LocalPrefabCache> cache;
    return cache;
}

platform::WeakRef<Flint::LocalPrefabCache>& IGameModeProUlmarch::ExpBottleCache() {
    static platform::WeakRef<Flint::LocalPrefabCache> cache;
    return cache;
}

IGameModeProUlmarch::IGameModeProUlmarch()
    : _sub(std::make_unique<platform::rx::CompositeDisposable>()) {}

// The box landing in OnMonsterDie holds its own copy of the _alive flag and reads it before
// touching this object. The subscriptions capture this, so they have to end here too.
IGameModeProUlmarch::~IGameModeProUlmarch() {
    *_alive = false;
    _sub->Dispose();
}

platform::Routine IGameModeProUlmarch::preLoad(Progress onProgress) {
    std::vector<Flint::PoolRes> monsters;
    if (auto* game = Game()) {
        // The floor's monster names become resource paths. Without a manager the list stays empty
        // and the shared pools are still loaded.
        for (const auto& name : game->GetMonstersByFloor(UserData::Instance().Floor()->Value()))
            monsters.emplace_back("Client/Monsters/" + name, 3, IMonsterUlmarch::SPAWN_NUM);
    }
    co_await ModeCommon::LoadPools(std::move(monsters), std::move(onProgress));
    PreLoadFlyObjects();
}

// Can be called repeatedly: caches that exist are kept and missing ones are made. One whose
// resource was not found stays empty and is tried again on the next call.
void IGameModeProUlmarch::PreLoadFlyObjects() {
    if (!CoinCache())
        CoinCache() = MakeCache("coinCache", kCoinRes, 20);
    if (!_expCache)
        _expCache = MakeCache("expCache", kExpRes, 20);
    if (!_boxCache)
        _boxCache = MakeCache("boxCache", kBoxRes, 1);
    if (!ExpBottleCache())
        ExpBottleCache() = MakeCache("expBottleCache", kExpBottleRes, 5);
}

void IGameModeProUlmarch::DestroyFlyObjects() {
    // A box in the air goes with its cache and never lands: the next death sends one again.
    _isFlyingBox = false;
    DestroyCache(CoinCache());
    DestroyCache(_expCache);
    DestroyCache(_boxCache);
    DestroyCache(ExpBottleCache());
}

platform::Routine IGameModeProUlmarch::ReloadFlyObjects() {
    DestroyFlyObjects();
    // One frame passes between teardown and rebuild. A kill in that frame finds no caches, so Fly
    // sends nothing and no equipment box is started.
    co_await platform::NextFrame{};
    PreLoadFlyObjects();
}

platform::Routine IGameModeProUlmarch::PostProc(Progress onProgress, int currentFloor) {
    auto* game = Game();
    // A separate generator, seeded from the game's seed, draws the amounts and paths of the flying
    // rewards. Drawing them from the battle's own stream would shift the random results of the
    // fight.
    _display =
        std::make_shared<platform::SystemRandom>(game != nullptr ? game->_gameRandomSeed : 0);
    if (auto* monsters = MonsterManager::Instance()) {
        monsters->Init();
        monsters->GenerateMonsterForStartRoom(BattleServices::MapManager().StartRoom(),
                                              currentFloor);
    }
    co_await platform::NextFrame{};
    if (onProgress)
        onProgress(1);
    // The hero is initialised last, one frame after the start room's monsters were requested and
    // after progress 1 was reported.
    if (Player* hero = Hero())
        hero->Init();
}

platform::Routine IGameModeProUlmarch::lastProc(Progress onProgress) {
    co_await platform::NextFrame{};
    UserData& user = UserData::Instance();
    // The present level is skipped; otherwise starting a battle would play the level-up effect
    // without a level gained.
    user.CurrentLevel()
        ->SkipLatestValueOnSubscribe()
        .Subscribe([this](std::uint32_t level) { OnLevelChange(level); })
        .AddTo(*_sub);
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamKillCount>()
        .Subscribe([this](const MessageParamKillCount& msg) { ShowKillCountEffect(msg); })
        .AddTo(*_sub);
    InitLevelSuppress();
    // The stored setting is applied again at each start, since here it is read from storage and
    // not from the manager.
    if (ModeCommon::SmartOnHookStored()) {
        if (auto* game = Game())
            game->OnSmartHookChange(true);
    }
    CheckAndLockSkill();
    if (onProgress)
        onProgress(1);
}

void IGameModeProUlmarch::InitLevelSuppress() {
    auto* game = Game();
    if (game == nullptr)
        return;
    game->InitLevelSupress();
    UserData& user = UserData::Instance();
    // Captures nothing and looks up manager and player anew on each call, so the subscriptions
    // holding it do not depend on this object.
    auto check = [] {
        if (auto* manager = GameManager::Instance()) {
            UserData& player = UserData::Instance();
            manager->CheckLevelSuppress(player.CombatPoint()->Value(),
                                        manager->GetBattleRecommendPoint(player.Floor()->Value()));
        }
    };
    // Unlike the level watch, these do not skip the present value, so the check also runs as soon
    // as each one subscribes. Later it follows changes of either side of the comparison, the
    // player's power or the floor's recommended value.
    user.CombatPoint()->Subscribe([check](std::uint32_t) { check(); }).AddTo(*_sub);
    user.Floor()->Subscribe([check](std::uint32_t) { check(); }).AddTo(*_sub);
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamSpawnNewMonsters>()
        .Subscribe([](const MessageParamSpawnNewMonsters&) {
            if (auto* manager = GameManager::Instance())
                manager->OnSpawnNewMonster();
        })
        .AddTo(*_sub);
}

// Locks one skill slot while the player's floor is below UNLOCK_FLOOR; from that floor on nothing
// is locked or watched. The start is judged by the saved floor, the unlock by the floor the
// manager shows.
void IGameModeProUlmarch::CheckAndLockSkill() {
    auto* game = Game();
    if (game == nullptr || UserData::Instance().Floor()->Value() >= UNLOCK_FLOOR)
        return;
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamLockSkill{
        LOCK_SKILL_INDEX, true, UI::TranslationManager::GetTransResultById(LOCK_SKILL_TEXT), true});
    BattleEventLog::Add("skill-lock", {}, {static_cast<double>(LOCK_SKILL_INDEX)});
    // In _sub, so that a later start does not add a second watch beside this one.
    game->ShowCurrentFloor
        .Subscribe([](std::int32_t floor) {
            if (floor != static_cast<std::int32_t>(UNLOCK_FLOOR))
                return;
            platform::rx::MessageBroker::Default().Publish(
                MessageParamLockSkill{LOCK_SKILL_INDEX, false, {}, false});
            BattleEventLog::Add("skill-unlock", {}, {static_cast<double>(LOCK_SKILL_INDEX)});
            // The manager runs the effect, and the routine uses no member of this object, so it
            // can outlast this process.
            if (auto* manager = GameManager::Instance())
                manager->StartCoroutine(PlaySkillUnlockEffect());
        })
        .AddTo(*_sub);
}

platform::Routine IGameModeProUlmarch::PlaySkillUnlockEffect() {
    auto request = platform::Resources::LoadAsync(kSkillUnlockRes);
    co_await *request;
    auto prefab = request->Get<platform::Prefab>();
    if (prefab == nullptr)
        co_return;
    // The slot is looked up after the load, as the HUD may have changed meanwhile; without a slot
    // no effect is made.
    platform::Transform* parent = BattleHudTargets::Current().SkillSlot(LOCK_SKILL_INDEX);
    if (parent == nullptr)
        co_return;
    // Held weakly because the effect hangs under the slot and may be destroyed with it during the
    // two seconds.
    platform::WeakRef<platform::GameObject> effect = prefab->Instantiate(parent->GetGameObject());
    co_await platform::WaitForSeconds{2.0f};
    if (auto* live = effect.Get())
        platform::GameObject::Destroy(live);
}

void IGameModeProUlmarch::OnLevelChange(std::uint32_t level) {
    auto* game = Game();
    // The level belongs to the player's data and can also rise while another process is the
    // current one; that process then gets neither effect nor message from here.
    if (game == nullptr || game->_iGameModeProcess != this)
        return;
    if (Player* hero = Hero())
        BattleServices::PlayEffectAtParent(kLevelUpEffect, hero->GetTransform(), 3.0f, {}, 1.0f);
    platform::rx::MessageBroker::Default().Publish(MessageParamOnPlayerLevelUp{level});
}

// Sends count objects from a point to the hero and calls landed once for each that arrives. With
// no cache the loop does not run, so landed is not called at all. The number sent is added to
// flown during the call, while arrivals are counted later through a shared counter.
void IGameModeProUlmarch::Fly(Flint::LocalPrefabCache* cache, int count,
                              const platform::Vector3& from, bool maxWait,
                              const std::function<void()>& landed, int& flown) {
    Player* hero = Hero();
    platform::GameObject* target = hero != nullptr ? hero->GetGameObject() : nullptr;
    const float ground = hero != nullptr ? hero->GetTransform()->Position().y : from.y;
    const platform::WeakRef<Flint::LocalPrefabCache> home(cache);
    const auto arrivals = _arrivals;
    // Runs when the flight ends, perhaps long after this call, so it holds copies: a weak cache,
    // the shared counter and the callback. An object whose cache has gone cannot be returned and
    // is destroyed instead.
    const auto arrive = [home, arrivals, landed](platform::GameObject* object) {
        if (Flint::LocalPrefabCache* back = home.Get())
            back->Unload(object);
        else
            platform::GameObject::Destroy(object);
        ++*arrivals;
        if (landed)
            landed();
    };
    for (int i = 0; i < count && cache != nullptr; ++i) {
        ++flown;
        platform::GameObject* object = cache->Load();
        if (object == nullptr)
            continue;
        auto* coin = object->GetComponent<FlyCoin>();
        // Without a FlyCoin or a hero there is nothing to animate. The object arrives at once, so
        // whatever landed hands out is still handed out.
        if (coin == nullptr || target == nullptr) {
            arrive(object);
            continue;
        }
        // The look's draws stay off the battle's stream.
        coin->Draws = _display;
        coin->Init(
            from, target, [arrive](FlyCoin* done) { arrive(done->GetGameObject()); }, ground,
            maxWait);
    }
}

// Coins for a kill streak of the controlled hero, three per kill from a count of 2 upward: a count
// of 4 sends 12. They start 2 in front of the hero and 2 up. The landing callback is empty, so
// these coins publish no finish message.
void IGameModeProUlmarch::ShowKillCountEffect(const MessageParamKillCount& msg) {
    auto* game = Game();
    Player* hero = Hero();
    if (game == nullptr || hero == nullptr || !game->IsControllPlayer(msg.owner) || Background() ||
        msg.count < 2)
        return;
    const platform::Transform* at = hero->GetTransform();
    Fly(CoinCache().Get(), msg.count * 3,
        at->Position() + at->Forward() * 2 + platform::Vector3{0, 2, 0}, false, {}, _flown.coins);
}

void IGameModeProUlmarch::OnMonsterDie(Monster& monster) {
    UserData& user = UserData::Instance();
    // In the background nothing flies, so the queues are served directly. The message goes out
    // before the queue is emptied because it carries a plain pointer to the front item.
    if (Background()) {
        if (!user.EquipQueue().empty()) {
            platform::rx::MessageBroker::Default().Publish(
                MessageParamEquipGet{user.EquipQueue().front().get()});
            user.GetEquipsFromQueue();
        }
        if (!user.ChestQueue().empty())
            user.GetChestFromQueue();
        return;
    }
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::goldGet);
    // PostProc normally makes the generator; this covers a death that comes before it.
    if (!_display)
        _display = std::make_shared<platform::SystemRandom>(0);
    const bool boss = monster.type == Monster::MonsterType::boss;
    const auto landed = [] {
        if (Player* hero = Hero())
            platform::rx::MessageBroker::Default().Publish(
                MessageParamGlodFlyFinish{hero->person()});
    };
    const Person* body = monster.person();
    // Rewards start at half the body's height, or at the monster's position when it has no person.
    const platform::Vector3 from =
        monster.GetTransform()->Position() +
        platform::Vector3{0, body != nullptr ? body->PhysicsHeight / 2 : 0.0f, 0};
    // A boss gives five times the draw, so a draw of 3 is 3 coins from a common monster and 15
    // from a boss. Coins and orbs each publish the finish message on landing, with the hero looked
    // up at that moment.
    const int coins = _display->Next(3, 5) * (boss ? 5 : 1);
    Fly(CoinCache().Get(), coins, from, false, landed, _flown.coins);
    const int orbs = _display->Next(2, 4) * (boss ? 5 : 1);
    Fly(_expCache.Get(), orbs, from, false, landed, _flown.orbs);
    // One equipment box flies at a time, and items queued meanwhile wait for it or for a later
    // kill. A boss's death sends none. The flag is set before Fly because the box may land within
    // that call.
    if (!user.EquipQueue().empty() && !_isFlyingBox && !boss && _boxCache) {
        _isFlyingBox = true;
        const auto alive = _alive;
        Fly(
            _boxCache.Get(), 1, from, true,
            [this, alive] {
                // The equipment is taken from the queue even if this process has ended during the
                // flight; the flag is a member and is touched while the process lives.
                UserData::Instance().GetEquipsFromQueue();
                if (*alive)
                    _isFlyingBox = false;
            },
            _flown.boxes);
    }
    // Chests follow the same pattern with their own flag, but a boss's death sends one too.
    // Without a manager or hero there is no animation, and the chest is taken from the queue at
    // once.
    if (!user.ChestQueue().empty() && !_isFlyingBlessBox) {
        _isFlyingBlessBox = true;
        auto* game = Game();
        Player* hero = Hero();
        const auto arrived = [this] {
            _isFlyingBlessBox = false;
            UserData::Instance().GetChestFromQueue();
        };
        if (game != nullptr && hero != nullptr) {
            const auto& panel = BattleFlowSeams::Current().FlyPanel;
            game->PlayBlessBoxAnim(arrived,
                                   hero->GetTransform()->Position() + platform::Vector3{0, 2, 0},
                                   panel ? panel() : nullptr, nullptr);
        } else {
            arrived();
        }
    }
}

void IGameModeProUlmarch::OnPlayerDie(Player& player) {
    auto* game = Game();
    if (game == nullptr || !game->IsControllPlayer(&player))
        return;
    UserData& user = UserData::Instance();
    auto* monsters = MonsterManager::Instance();
    // Taken before the respawn and kept, because the choice of tip here and the mission log at the
    // end must agree on which kind of fight was lost.
    const bool boss = monsters != nullptr && monsters->Boss() != nullptr;
    if (boss) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::lose);
        const auto& artifact = user.Artifact()->Value();
        // SystemUnlock is a bit set, and the enum value is the mask of its feature.
        const bool fastUnlocked =
            (user.SystemUnlock()->Value() &
             static_cast<std::int64_t>(Config::SystemUnlockType::FastBattle)) != 0;
        // Three outcomes after a boss loss. On floor 29 with guide 2120 unfinished and artifact 1
        // not held, that guide starts. Otherwise a player who has used fast battle, or has not
        // unlocked it, gets the tip menu. One who has it unlocked but unused gets guide 2234.
        if (user.Floor()->Value() == kFloorGuideArtifact &&
            !BattleGuideSeam::GuideFinished(kGuideArtifact) &&
            (artifact == nullptr || artifact->ID() != kNeededArtifact)) {
            BattleGuideSeam::StartGuide(kGuideArtifact);
        } else if (user.TotalFastBattleCount()->Value() != 0 || !fastUnlocked) {
            game->StartCoroutine(PopFailTipMenu());
        } else {
            // Whether the HUD is on top is tested at the moment of death; the guide itself starts
            // two seconds later without a second test.
            if (BattleHudTargets::Current().OnTop())
                game->StartCoroutine(GameManager::DelayAction(
                    [] { BattleGuideSeam::StartGuide(kGuideFastBattle); }, 2.0f));
        }
    }
    // Enemies are stopped before the hero respawns.
    if (auto* attack = player.GetComponent<PersonAttack>())
        attack->StopAllEnemy();
    game->ReSpawn(&player);
    BattleHudTargets::Current().ShowExpAndGoldLabel(true);
    const auto floor = user.Floor()->Value();
    // A boss loss closes mission "01". A wave loss closes "00" and opens it again at once for the
    // same floor, so the log keeps a begin for each attempt that follows.
    if (boss) {
        App::GameLogManager::FinishMission(false, "01", floor, "main", "玩家死亡", false, {});
    } else {
        App::GameLogManager::FinishMission(false, "00", floor, "main", "玩家死亡", false, {});
        App::GameLogManager::BeginMission("00", floor, "main");
    }
}

// Builds the set of hints for the failure menu as bits. Bit 0 is set when the player's power is
// below the floor's recommended value, and a hint with ID n sets bit n - 1. Low power together
// with hint 3 gives 1 + 4 = 5.
std::uint32_t IGameModeProUlmarch::CalcTipInedx() {
    std::uint32_t mask = 0;
    UserData& user = UserData::Instance();
    if (auto* game = Game()) {
        if (user.CombatPoint()->Value() < game->GetBattleRecommendPoint(user.Floor()->Value()))
            mask |= 1u;
    }
    const auto table = Config::FailurePanelTable::Instance();
    // Without the table the result is the power bit alone, or 0.
    if (table == nullptr)
        return mask;
    const auto skills = BossSkills();
    for (const auto* entry : table->GetFailureHintEntries(skills)) {
        // The remainder keeps the shift within the mask's 32 bits, so ID 33 lands on bit 0 again.
        if (entry != nullptr)
            mask |= 1u << ((table->ID(*entry) - 1) % 32);
    }
    return mask;
}

platform::Routine IGameModeProUlmarch::PopFailTipMenu() {
    if (Background())
        co_return;
    const std::uint32_t mask = CalcTipInedx();
    // With no hint to show, no menu opens and the fast-battle tip is passed over as well.
    if (mask == 0)
        co_return;
    co_await platform::WaitForSeconds{0.5f};
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    if (group == nullptr)
        co_return;
    UI::MenuBase::Param param;
    param.emplace_back(mask);
    // The mask is the menu's one parameter. The wait for the menu puts the fast-battle tip after
    // it.
    co_await group->popMenuAsync<UI::MenuBase>("FailTipMenu", {}, true, std::move(param));
    BattleEventLog::Add("failtip", {}, {static_cast<double>(mask)});
    // A count that cannot be read stays 0, so the tip is shown rather than lost. Stored counts of
    // 0, 1 and 2 allow it and 3 does not; level 1 players do not get it.
    std::int32_t shown = 0;
    try {
        shown = LocalData::Instance().FastBattleTipCount();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("fast-battle tips not read: ") + e.what());
    }
    if (shown <= 2 && UserData::Instance().Level()->Value() > 1)
        BattleHudTargets::Current().ShowFastBattleTip();
}

platform::Routine IGameModeProUlmarch::BeforeRun(Progress) {
    co_await platform::WaitForSeconds{RUN_DELAY};
    // The manager is looked up after the delay, since the battle may have ended during it.
    if (auto* game = Game())
        game->AllPlayerRun();
}

void IGameModeProUlmarch::Dispose() {
    // Clear ends the subscriptions but leaves _sub able to take new ones, so lastProc can
    // subscribe again on a later start. Dispose, as in the destructor, would end each later
    // addition at once.
    _sub->Clear();
    DestroyFlyObjects();
}

// The strings are the keys by which a mode's classes are found, so a renamed class must keep its
// key or the lookups must change with it. Several processes, such as IGameModeProVsPlayer, are
// entered here without a generator of their own.
void IGameModeProUlmarch::Register() {
    GameModeRegistry::Process<IGameModeProUlmarch>("IGameModeProUlmarch");
    GameModeRegistry::Generator<IMonsterUlmarch>("IMonsterUlmarch");
    GameModeRegistry::Process<IGameModeProVsBoss>("IGameModeProVsBoss");
    GameModeRegistry::Generator<IMonsterVSBoss>("IMonsterVSBoss");
    GameModeRegistry::Process<IGameModeProTowerUlmarch>("IGameModeProTowerUlmarch");
    GameModeRegistry::Generator<IMonsterTowerUlmarch>("IMonsterTowerUlmarch");
    GameModeRegistry::Process<IGameModeProVsPlayer>("IGameModeProVsPlayer");
    GameModeRegistry::Process<IGameModeWorldBoss>("IGameModeWorldBoss");
    GameModeRegistry::Generator<IMonsterWorldBoss>("IMonsterWorldBoss");
    GameModeRegistry::Process<IGameModeWorldBossSingle>("IGameModeWorldBossSingle");
    GameModeRegistry::Generator<IMonsterWorldBossSingle>("IMonsterWorldBossSingle");
    GameModeRegistry::Process<IGameModeGuildBoss>("IGameModeGuildBoss");
    GameModeRegistry::Generator<IMonsterGuildBoss>("IMonsterGuildBoss");
    GameModeRegistry::Process<IGameModeProRaid>("IGameModeProRaid");
    GameModeRegistry::Generator<IMonsterRaid>("IMonsterRaid");
    GameModeRegistry::Process<IGameModeProRaidSolo>("IGameModeProRaidSolo");
    GameModeRegistry::Generator<IMonsterRaidSolo>("IMonsterRaidSolo");
    GameModeRegistry::Process<IGameModeProActivity>("IGameModeProActivity");
    GameModeRegistry::Generator<IMonsterActivity>("IMonsterActivity");
    GameModeRegistry::Process<IGameModeProResourceRaid>("IGameModeProResourceRaid");
    GameModeRegistry::Generator<IMonsterResourceRaid>("IMonsterResourceRaid");
    GameModeRegistry::Process<IGameModeFirstInUlmarch>("IGameModeFirstInUlmarch");
    GameModeRegistry::Process<IGameModeProTutorial>("IGameModeProTutorial");
    GameModeRegistry::Process<IGameModeProTutorial2>("IGameModeProTutorial2");
    GameModeRegistry::Generator<IMonsterTutorial>("IMonsterTutorial");
    GameModeRegistry::Generator<IMonsterTutorial2>("IMonsterTutorial2");
    IGameModeProTutorial::RegisterResources();
    IGameModeFirstInUlmarch::RegisterResources();
    GameModeRegistry::Process<IGameModeProEncounter>("IGameModeProEncounter");
    GameModeRegistry::Process<IGameModeProHunter>("IGameModeProHunter");
    GameModeRegistry::Generator<IMonsterHunter>("IMonsterHunter");
    IGameModeProSubStory::Register();
    IGameModeProMystery::Register();
    // Gives the summoning code access to the tower's buffs through a callback; the spawn number
    // further down is handed over in the same way.
    SummonSeams::InstallTowerExBuffs(&IMonsterTowerUlmarch::GetMonsterExBuffs);
    IMonsterTowerUlmarch::RegisterResources();
    IGameModeProTowerUlmarch::RegisterResources();
    SummonSeams::InstallSpawnNum([] { return IMonsterUlmarch::SPAWN_NUM; });
    // Finds the running process at call time instead of capturing one, as processes come and go
    // after registration. If the current process is of another type, the cast gives null and
    // nothing is reloaded.
    BattleFlowSeams::Current().ReloadFlyObjects = []() -> platform::Routine {
        auto* game = GameManager::Instance();
        auto* main =
            game != nullptr ? dynamic_cast<IGameModeProUlmarch*>(game->_iGameModeProcess) : nullptr;
        if (main != nullptr)
            co_await main->ReloadFlyObjects();
    };
    // Display templates of the flying rewards: each a pickup that jumps out and flies into the hero.
    for (const char* res : {kCoinRes, kExpRes, kBoxRes, kExpBottleRes}) {
        // A template registered earlier is kept. The FlyCoin component matters: Fly treats an
        // object without it as already arrived, so the reward would count but not be seen flying.
        if (!platform::Resources::IsRegistered(res))
            platform::Resources::RegisterPrefab(
                res, [](platform::GameObject& root) { root.AddComponent<FlyCoin>(); });
    }
}

}  // namespace Orvex::Data
