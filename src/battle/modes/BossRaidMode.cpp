/*
 * Runs the shared part of a timed boss raid: it spawns the boss, shows other players' actors,
 * counts down and sums the damage the boss takes. Loading goes through preLoad, postProc and
 * LastProcCore, the last of which starts the clock value and hooks the boss's hurt events. Time
 * running out, the boss's death and the hero's death meet in FinishOnce, which calls Finish a
 * single time. Coroutines started on the game manager can outlive the mode, so they carry a weak
 * token from Alive and stop once it has expired.
 */
#include "battle/modes/BossRaidMode.h"

#include <exception>
#include <string>
#include <utility>

#include "Configs/MonsterProperty.pb.h"
#include "DataStructs/UserData.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Room.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/modes/ModeCommon.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "framework/FlintLog.h"
#include "framework/FlintUtils.h"
#include "framework/OXPoolManager.h"
#include "framework/PoolRes.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/SafeName.h"
#include "platform/rx/MessageBroker.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Data {
namespace {

using HpType = MessageParamShowPersonHpUpHead::HpType;
constexpr auto kLog = Flint::FlintLogType::BattleManager;
constexpr float kFarClip = 100;

GameManager* Game() {
    return GameManager::Instance();
}

Monster* Boss() {
    auto* monsters = MonsterManager::Instance();
    return monsters != nullptr ? monsters->Boss() : nullptr;
}

std::string RoomName(const Room* room) {
    return room != nullptr ? room->GetGameObject()->Name() : std::string("null");
}

// Without data the message carries no name or level, which is how the callers hide a head display.
void ShowHead(Person* person, bool show, const SimpleUserData* data) {
    if (person == nullptr)
        return;
    MessageParamShowPersonHpUpHead head;
    head.isShow = show;
    head.target = person;
    head.hpType = HpType::Friend;
    if (data != nullptr) {
        // Other players choose their names: shown as text, never as markup.
        head.info.emplace();
        head.info->personName = UI::NewUIText::EscapeMarkup(data->name());
        head.info->level = static_cast<std::int32_t>(data->level());
    }
    platform::rx::MessageBroker::Default().Publish(head);
}

// Another player's actor and its supporters fight for show only.
void DealNoDamage(Player& player) {
    if (Person* person = player.person(); person != nullptr && person->PersonAttr() != nullptr)
        person->PersonAttr()->ZeroDamage = true;
    // A supporter slot may be empty or its actor gone, so both the slot and its person are tested.
    for (const auto& slot : player.Supports()) {
        Person* person = slot ? slot->person() : nullptr;
        if (person != nullptr && person->PersonAttr() != nullptr)
            person->PersonAttr()->ZeroDamage = true;
    }
}

// A hero object from the pools, or from its prefab without them.
platform::Transform* TakeHeroObject() {
    constexpr const char* kHero = "Client/Characters/Player";
    if (auto* pool = Flint::OXPoolManager::Instance())
        return pool->Load(kHero, false);
    if (auto prefab = platform::Resources::Load<platform::Prefab>(kHero))
        return prefab->Instantiate()->GetTransform();
    return nullptr;
}

}  // namespace

// ---- the generator ----

RaidBossGenerator::RaidBossGenerator(std::function<RaidBossSetup()> setup)
    : _setup(std::move(setup)) {}

// Builds the boss from the mode's setup and reports false on failure. An exception from the setup
// or the initialisation is logged and turned into false too, so it does not reach the caller.
bool RaidBossGenerator::GenerateMonster(Room* room, platform::Transform* spawnTrans, int) {
    if (spawnTrans == nullptr) {
        Flint::FlintLog::LogError(
            platform::SafeFormat("GenerateMonster fail at room:{0}", RoomName(room)), kLog);
        return false;
    }
    auto* manager = MonsterManager::Instance();
    if (manager == nullptr)
        return false;
    Monster* boss = nullptr;
    try {
        const RaidBossSetup setup = _setup();
        boss = manager->TakeMonster(*setup.Monster);
        if (boss == nullptr)
            return false;
        // Placed 0.1 above the spawn point.
        boss->GetTransform()->SetPosition(spawnTrans->Position() + platform::Vector3{0, 0.1f, 0});
        boss->GetTransform()->SetRotation(spawnTrans->Rotation());
        boss->SetGroupId(0);
        boss->GetGameObject()->SetName(setup.Monster->name());
        boss->moveRule = Monster::MoveRule::near;
        // onMonsterDie ends the raid for this type alone, so a boss without it would die without
        // finishing the fight.
        boss->type = Monster::MonsterType::boss;
        if (!manager->MonsterInitData(*boss, *setup.Monster, &setup.ExtraSkills, setup.Level,
                                      setup.Rank, nullptr, setup.HpRatio, setup.AtkRatio,
                                      setup.SpRatio))
            return false;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GenerateMonster: ") + e.what(), kLog);
        return false;
    }
    manager->GeneratePostProc(room, spawnTrans);
    // Registered before it wakes, so code that asks the manager for the boss from then on finds
    // this one.
    manager->SetBoss(boss);
    boss->AwakeMonster();
    if (auto* game = Game())
        game->PlayMusicWhenBossSpawn();
    return true;
}

// ---- the phases ----

BossRaidMode::BossRaidMode() = default;

BossRaidMode::~BossRaidMode() {
    // The hurt handlers capture this mode, so they must be gone before its memory is. No boss is
    // passed: the remembered person is enough.
    UnhookBoss(nullptr);
}

platform::Routine BossRaidMode::preLoad(Progress onProgress) {
    // A boss missing from its table cannot be fought: the start fails here, logged.
    const RaidBossSetup setup = BossSetup();
    // The name becomes part of a resource path just below, so it is checked before it is joined to
    // the folder.
    platform::SafeName::CheckPlainName(setup.Monster->animation());
    std::vector<Flint::PoolRes> boss;
    boss.emplace_back(std::string(MonsterManager::Template_Dir) + setup.Monster->animation(), 3,
                      IMonsterUlmarch::SPAWN_NUM);
    co_await ModeCommon::LoadPools(std::move(boss), std::move(onProgress));
}

platform::Routine BossRaidMode::postProc(Progress onProgress, int currentFloor) {
    ModeCommon::SpawnStartRoomAndHero(currentFloor);
    if (auto* game = Game()) {
        if (auto* camera = game->LiveCamera(); camera != nullptr && camera->WorldCamera())
            camera->WorldCamera()->SetFarClipPlane(kFarClip);
    }
    co_await platform::NextFrame{};
    if (onProgress)
        onProgress(1);
}

// Prepares the fight once the map and hero stand: clock, then the caller's init, then the damage
// hooks. The hooks come after init, so hits dealt inside it are not counted.
platform::Routine BossRaidMode::LastProcCore(Progress onProgress, std::function<void()> init) {
    // Taken before the first wait; after the wait no member may be touched until the token has
    // been tested.
    const std::weak_ptr<int> alive = Alive();
    co_await platform::WaitForSeconds{1.0f};
    if (alive.expired())
        co_return;
    // The countdown is filled before the display is given it, so the display does not start from
    // an old value.
    _restTime.SetValue(COUNT_TIME);
    BattleHudTargets::Current().InitCountDown(_restTime);
    init();
    if (Monster* boss = Boss(); boss != nullptr && boss->person() != nullptr) {
        Person* person = boss->person();
        // Remembered so that UnhookBoss can reach the same person even when the manager no longer
        // names a boss.
        _hooked = person;
        // Both hurt events feed one total, whichever person dealt the hit; the flag and the person
        // are ignored.
        const auto add = [this](bool, float hurt, Person*) { _takeDamageTotal += hurt; };
        _normalHurt = person->OnNormalHurtResult.Subscribe(add);
        _skillHurt = person->OnSkillHurtResult.Subscribe(add);
    }
    // Nothing is awaited between hooking and this reset, so no hit of the running fight is lost.
    _takeDamageTotal = 0;
    if (ModeCommon::SmartOnHookStored()) {
        if (auto* game = Game())
            game->OnSmartHookChange(true);
    }
    if (onProgress)
        onProgress(1);
}

// Announces the boss after half a second and its HP right after, then holds the caller for two
// seconds more, 2.5 seconds in all. It uses no member of the mode after its waits.
platform::Routine BossRaidMode::Entrance() {
    co_await platform::WaitForSeconds{0.5f};
    auto& broker = platform::rx::MessageBroker::Default();
    auto* game = Game();
    broker.Publish(
        MessageParamBossAppear{game != nullptr ? game->ControllPlayer() : nullptr, Boss()});
    broker.Publish(MessageParamBossHp{Boss(), true});
    co_await platform::WaitForSeconds{2.0f};
}

void BossRaidMode::SetBossHp(float maxHp, float hp) {
    Monster* boss = Boss();
    Person* person = boss != nullptr ? boss->person() : nullptr;
    if (person == nullptr)
        return;
    // The plain field and the observed value are separate and must change together. The maximum is
    // set before the HP, so a reader woken by the HP change works out the share from the new
    // maximum.
    if (auto* attr = person->PersonAttr()) {
        attr->MaxHp = maxHp;
        attr->ReactiveMaxHp.SetValue(maxHp);
    }
    person->SetHP(hp);
}

Room* BossRaidMode::CurrentRoom() const {
    auto* monsters = MonsterManager::Instance();
    Room* room = monsters != nullptr ? monsters->PlayerStayRoom.Get() : nullptr;
    // Falls back to the start room while the manager knows no room for the player. The result can
    // still be null, and the callers test for it.
    return room != nullptr ? room : BattleServices::MapManager().StartRoom();
}

// Adds actors for the listed members without starting them; OtherPlayerRun does that later,
// whereas OnPlayerJoin starts its actor at once.
void BossRaidMode::AddMembers(const google::protobuf::RepeatedPtrField<SimpleUserData>& members) {
    const std::uint32_t self = UserData::Instance().ID()->Value();
    Room* room = CurrentRoom();
    for (const auto& member : members) {
        // The local player is in the list too but already has the controlled hero.
        if (member.id() == self)
            continue;
        // The limit counts actors from earlier calls as well, and once it is reached the rest of
        // the list is dropped.
        if (_otherPlayers.size() >= static_cast<std::size_t>(MAX_OTHER_PLAYER_COUNT))
            break;
        platform::Transform* at = room != nullptr ? room->RandomMonsterPos() : nullptr;
        // Without a room or a free position the actor stands at the world's origin.
        AddOtherPlayer(member, at != nullptr ? at->Position() : platform::Vector3{});
    }
}

// ---- the other players ----

Player* BossRaidMode::AddOtherPlayer(const SimpleUserData& data, const platform::Vector3& at) {
    platform::Transform* node = TakeHeroObject();
    if (node == nullptr) {
        Flint::FlintLog::LogError("AddOtherPlayer: no hero object \"Client/Characters/Player\"",
                                  kLog);
        return nullptr;
    }
    node->SetParent(nullptr);
    node->SetPosition(at + platform::Vector3{0, 0.1f, 0});
    node->SetRotation(platform::Quaternion::Identity());
    auto* object = node->GetGameObject();
    object->SetName("GuildFriend");
    Player* player = nullptr;
    try {
        // Each actor gets a model of its own, filled from the summary, so the hero is not built
        // from the local user's data.
        auto model = std::make_shared<UserData>();
        model->InitWithSimpleData(data);
        // An object from the pool may already carry a Player, so a new one is added just when none
        // is found.
        player = object->GetComponent<Player>();
        if (player == nullptr)
            player = object->AddComponent<Player>();
        // Set before Init, which builds the hero and needs its data by then.
        player->InitData = model;
        player->AtkTargetType.SetValue(PersonAttack::TargetType::monster);
        player->IsUseSupport = true;
        player->Init();
    } catch (const std::exception& e) {
        // A summary the hero cannot be built from shows no actor; the fight goes on.
        Flint::FlintLog::LogError("AddOtherPlayer " + std::to_string(data.id()) + ": " + e.what(),
                                  kLog);
        // A failed build leaves no entry in _otherPlayers, so it takes up no place under the
        // limit.
        platform::GameObject::Destroy(object);
        return nullptr;
    }
    // Comes after Init, because the person and its attributes must exist to be marked.
    DealNoDamage(*player);
    platform::GameObject::DontDestroyOnLoad(object);
    // The entry refers to the actor weakly: an id can stay listed after its actor is gone, and
    // readers must test for null.
    _otherPlayers[data.id()] = player;
    ShowHead(player->person(), true, &data);
    BattleEventLog::Add("other-player", {"join"}, {static_cast<double>(data.id())});
    return player;
}

void BossRaidMode::OtherPlayerRun() {
    for (const auto& [id, player] : _otherPlayers) {
        // Actors already running are skipped, so the call can be repeated after more members were
        // added.
        if (Player* p = player.Get(); p != nullptr && !p->IsStartRun()) {
            p->StartRun();
            // Marked again because the slots are read at the moment of the call: a supporter that
            // arrived with the start would otherwise be missed.
            DealNoDamage(*p);
        }
    }
}

Player* BossRaidMode::OtherPlayer(std::uint32_t id) const {
    const auto it = _otherPlayers.find(id);
    // Null means either an unknown id or a known one whose actor is gone.
    return it != _otherPlayers.end() ? it->second.Get() : nullptr;
}

void BossRaidMode::OnPlayerJoin(const SimpleUserData& joinData) {
    Flint::FlintLog::Log(platform::SafeFormat("OnPlayerJoin, ID={0},current player count ={1}",
                                              joinData.id(), _otherPlayers.size()),
                         kLog);
    // One actor per id: a repeated join keeps the first.
    if (_otherPlayers.contains(joinData.id()) ||
        _otherPlayers.size() >= static_cast<std::size_t>(MAX_OTHER_PLAYER_COUNT))
        return;
    Room* room = CurrentRoom();
    // A late joiner enters at the player's spawn point, not at a random monster position as in
    // AddMembers.
    platform::Transform* at = room != nullptr ? room->SpawnPosPlayer() : nullptr;
    if (Player* player =
            AddOtherPlayer(joinData, at != nullptr ? at->Position() : platform::Vector3{}))
        player->StartRun();
}

void BossRaidMode::OnPlayerQuit(std::uint32_t quitId) {
    const auto it = _otherPlayers.find(quitId);
    Flint::FlintLog::Log(
        platform::SafeFormat("OnPlayerQuit, ID={0},current players contains ? ={1}", quitId,
                             it != _otherPlayers.end()),
        kLog);
    if (it == _otherPlayers.end())
        return;
    if (Player* player = it->second.Get()) {
        // Sent while the actor still exists, since the message carries a pointer to its person.
        ShowHead(player->person(), false, nullptr);
        player->SafeDestroy();
    }
    // Erased even when the actor was already gone, which frees the place for another player.
    _otherPlayers.erase(it);
}

void BossRaidMode::DestroyAllPlayer() {
    // The map is emptied before the loop, so a call set off by destroying an actor cannot change
    // the container being walked.
    const auto players = std::exchange(_otherPlayers, {});
    for (const auto& [id, player] : players) {
        if (Player* p = player.Get()) {
            Person* person = p->person();
            p->SafeDestroy();
            ShowHead(person, false, nullptr);
        }
    }
}

void BossRaidMode::OnReceiveDamage(float damage) {
    Flint::FlintLog::Log("OnReceiveDamage:" + platform::SafeFormat("{0}", damage), kLog);
    Monster* boss = Boss();
    Person* person = boss != nullptr ? boss->person() : nullptr;
    if (person == nullptr || person->isDie())
        return;
    // A report larger than the HP left is trimmed to leave 1: at 500 HP, 800 becomes 499.
    if (damage > person->HP())
        damage = person->HP() - 1;
    person->SetHP(person->HP() - damage);
}

// ---- countdown and finish ----

void BossRaidMode::StartCountDown() {
    // The routine runs on the game manager, which may live longer than this mode; hence the token
    // it is given.
    if (auto* game = Game())
        _corTime = game->StartCoroutine(CountDown(Alive()));
}

void BossRaidMode::StopCountDown() {
    if (auto* game = Game(); game != nullptr && _corTime.IsRunning())
        game->StopCoroutine(_corTime);
    // Cleared even without a manager, so a later call does not try to stop an old routine.
    _corTime = {};
}

// The token is taken by value, so the coroutine frame owns its copy through the waits.
platform::Routine BossRaidMode::CountDown(std::weak_ptr<int> alive) {
    float walk = 0;
    if (Room* room = CurrentRoom()) {
        const auto monsters = room->SpawnPosMonsters();
        // The clock is held back for the time a hero needs from its spawn to the first monster
        // position: 12 units at a speed of 4 would give 3 seconds. If either point is missing the
        // delay is 0.
        if (room->SpawnPosPlayer() != nullptr && !monsters.empty() && monsters.front() != nullptr)
            walk = Flint::FlintUtils::DistanceIgnoreY(room->SpawnPosPlayer()->Position(),
                                                      monsters.front()->Position()) /
                   AutoMoveHero::PLAYER_MOVE_SPEED;
    }
    co_await platform::WaitForSeconds{walk};
    while (!alive.expired()) {
        // Tested before the wait: a rest of 3 goes to 2, 1 and 0 over three seconds, and time is
        // over on the next pass.
        if (_restTime.Value() < 1) {
            OnTimeOver();
            co_return;
        }
        co_await platform::WaitForSeconds{1.0f};
        // The mode may have ended during the second just waited, and _restTime would have gone
        // with it.
        if (alive.expired())
            co_return;
        _restTime.SetValue(_restTime.Value() - 1);
    }
}

void BossRaidMode::OnTimeOver() {
    FinishOnce(Boss());
}

void BossRaidMode::onMonsterDie(Monster& monster) {
    if (monster.type != Monster::MonsterType::boss)
        return;
    FinishOnce(&monster);
    StopCountDown();
}

void BossRaidMode::onPlayerDie(Player& player) {
    auto* game = Game();
    // Deaths of other players' actors do not end the raid, and neither does the hero's own once a
    // finish has been reached.
    if (game == nullptr || !game->IsControllPlayer(&player) || _finished)
        return;
    if (auto* attack = player.GetComponent<PersonAttack>())
        attack->StopAllEnemy();
    Monster* boss = Boss();
    if (boss != nullptr && boss->person() != nullptr)
        boss->person()->HitLessATime(2);
    FinishOnce(boss);
    StopCountDown();
}

void BossRaidMode::FinishOnce(Monster* boss) {
    if (_finished)
        return;
    // Set before Finish runs, because finishing may kill the boss through RemoveBossAndReport, and
    // a death notice then comes back here by way of onMonsterDie.
    _finished = true;
    BattleEventLog::Add("boss-raid", {"finish"}, {static_cast<double>(_restTime.Value())});
    Finish(boss);
}

// Runs the action one frame later on the game manager, or not at all when there is no manager or
// the mode has ended by then.
void BossRaidMode::NextFrame(Monster* boss, std::function<void(Monster*)> action) {
    auto* game = Game();
    if (game == nullptr)
        return;
    // Tells two null cases apart: a call made without a boss still runs its action with null,
    // while a boss that vanished during the frame cancels it.
    const bool hadBoss = boss != nullptr;
    platform::WeakRef<Monster> held(boss);
    // The lambda captures nothing on purpose. Its closure dies when this function returns, but
    // parameters are copied into the coroutine's frame and last through the wait.
    auto later = [](std::weak_ptr<int> alive, bool hadBoss, platform::WeakRef<Monster> held,
                    std::function<void(Monster*)> action) -> platform::Routine {
        // The qualifier is needed, since a bare NextFrame would name this member function.
        co_await platform::NextFrame{};
        if (alive.expired() || (hadBoss && held.Get() == nullptr))
            co_return;
        action(held.Get());
    };
    game->StartCoroutine(later(Alive(), hadBoss, held, std::move(action)));
}

// Locks the hero, then clears the monsters and the rage display, and leaves the report to the next
// frame. Capturing this is sound because NextFrame tests the token before it calls the action.
void BossRaidMode::RemoveBossAndReport(Monster* boss) {
    auto* game = Game();
    if (game != nullptr && game->ControllPlayer() != nullptr)
        game->ControllPlayer()->GotoLock(true);
    if (auto* monsters = MonsterManager::Instance())
        monsters->KillAllMonster();
    BattleHudTargets::Current().DisableBossRage();
    NextFrame(boss, [this](Monster* held) {
        if (auto* manager = Game())
            manager->StartCoroutine(ReportDamageAndFinish(Alive(), held));
    });
}

GuildFightRecordProto BossRaidMode::ReportedDamage(Monster* boss) {
    Flint::FlintLog::Log("ReportDamage:" + platform::SafeFormat("{0}", _takeDamageTotal), kLog);
    // The record is filled first and the hooks go after it, so hits that land later no longer
    // change the total.
    GuildFightRecordProto record = DamageRecord();
    UnhookBoss(boss);
    return record;
}

void BossRaidMode::UnhookBoss(Monster* boss) {
    Person* person = _hooked.Get();
    // Uses the person hooked at the start when it still exists; the boss passed in is just a
    // fallback.
    if (person == nullptr && boss != nullptr)
        person = boss->person();
    if (person != nullptr) {
        person->OnNormalHurtResult.Unsubscribe(_normalHurt);
        person->OnSkillHurtResult.Unsubscribe(_skillHurt);
    }
    // With the reference and tokens cleared, the destructor's later call finds no person and does
    // nothing.
    _hooked = nullptr;
    _normalHurt = _skillHurt = 0;
}

// The total comes from the hooks on the boss, but the shares of the player and supporters come
// from the manager's battle records, so they need not add up to it.
GuildFightRecordProto BossRaidMode::DamageRecord() const {
    GuildFightRecordProto record;
    record.set_totaldamage(_takeDamageTotal);
    const UserData& user = UserData::Instance();
    auto* game = Game();
    const PlayerBattleInfo* info = nullptr;
    if (game != nullptr) {
        // Looked up by the local user's id; without an entry the player and supporter figures are
        // reported as 0.
        const auto it = game->AllBattleInfos().find(user.ID()->Value());
        if (it != game->AllBattleInfos().end())
            info = &it->second;
    }
    record.set_playerdamage(info != nullptr ? info->PlayerInfo.TakedHurt() : 0.0f);
    float supporters[3] = {0, 0, 0};
    // Supporter slots are numbered from 1 and the array from 0. A slot with no supporter or no
    // record keeps its 0, so the others stay in place: with slot 2 empty the result is first, 0,
    // third.
    for (int n = 1; n <= 3; ++n) {
        const auto& slot = user.Supporter(n);
        const auto supporter = slot != nullptr ? slot->Value() : nullptr;
        if (supporter == nullptr || info == nullptr || !info->SupportInfo)
            continue;
        const auto found = info->SupportInfo->find(supporter->ID());
        if (found != info->SupportInfo->end())
            supporters[n - 1] = found->second.TakedHurt();
    }
    record.set_supporter1damage(supporters[0]);
    record.set_supporter2damage(supporters[1]);
    record.set_supporter3damage(supporters[2]);
    const std::int32_t rest = _restTime.Value();
    // Reports time used, not time left: with a count of 120 and 45 remaining it is 75. A negative
    // rest counts as the full time.
    record.set_battletime(static_cast<float>(rest < 0 ? COUNT_TIME : COUNT_TIME - rest));
    return record;
}

// Shows a story dialog the first time on this device and waits until it ends.
platform::Routine BossRaidMode::StoryOnce(std::uint32_t storyId) {
    const std::string key = std::to_string(storyId);
    // The device's flags unreadable: the story shows, the fight goes on.
    bool shown = false;
    try {
        shown = LocalData::Instance().ActivityStory().contains(key);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("story flags not read: ") + e.what(), kLog);
    }
    if (shown)
        co_return;
    if (BattleGuideTargets::Installed()) {
        platform::Routine story = BattleGuideTargets::Current().ShowStoryDialog(storyId);
        co_await std::move(story);
    }
    // The flag is written after the dialog, so a story broken off midway is shown again next time.
    try {
        auto& local = LocalData::Instance();
        // The check above looks for the key, not its value, so the entry's presence is what marks
        // the story as shown.
        local.ActivityStory()[key] = true;
        local.Save();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("story flag not saved: ") + e.what(), kLog);
    }
}

}  // namespace Orvex::Data
