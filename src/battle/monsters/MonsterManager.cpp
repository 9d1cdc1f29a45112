/*
 * Keeps the list of living monsters and decides where and when the next ones appear. A spawn
 * request picks a room and point and passes them to _iMonster; MonsterInitData enters a prepared
 * monster in the list, and GeneratePostProc records the room and point used. KillMonster takes a
 * monster out again and, when the list runs empty, may start the next wave. The list holds weak
 * references and is mirrored into the shared roster by SyncRoster. lastRoom, currentRoom and
 * PlayerStayRoom steer both the choice of room and the waking of monsters, and bodies go back to a
 * pool instead of being destroyed.
 */
#include "battle/monsters/MonsterManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Configs/MonsterProperty.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/HitlessWhenHpLow.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/flow/IBattleStats.h"
#include "battle/maps/IEffectManager.h"
#include "battle/maps/Room.h"
#include "battle/modes/IMonsterManager.h"
#include "battle/skills/SkillTeamSeams.h"
#include "battle/monsters/Monster.h"
#include "battle/statuses/Status1.h"
#include "battle/statuses/StatusBase.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "data/hero/BuffData.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/MonsterTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

using Config::BuffsPropertyTable;
using Config::MonsterPropertyTable;
using MonsterType = Monster::MonsterType;

// Bounds the recursion of GenerateMonsterAtNearestPoint: calls numbered 0 to 10 try to spawn, and
// number 11 gives up with an error.
constexpr int MaxNearestCalls = 11;
// The greatest distance from the hero at which a spawn point is still preferred.
constexpr float PointReach = 30;

template <class T>
void Publish(const T& message) {
    platform::rx::MessageBroker::Default().Publish(message);
}

std::string NameOf(const Room* room) {
    return room != nullptr ? room->Name() : std::string("null");
}

std::string NameOf(const platform::Transform* node) {
    return node != nullptr ? node->GetGameObject()->Name() : std::string("null");
}

template <class T>
bool Holds(const std::vector<platform::WeakRef<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& w) { return w.Get() == item; });
}

// The highest level a buff row lists.
std::uint32_t TopLevel(const Config::OneBuff& row) {
    // A row without any values gives 0.
    std::uint32_t top = 0;
    for (const auto& value : row.buffvalue())
        top = std::max(top, value.lv());
    return top;
}

}  // namespace

MonsterManager::MonsterManager() = default;

MonsterManager::~MonsterManager() = default;

void MonsterManager::Start() {
    // The supporter skills aim at the boss through the skill layer's seam.
    const platform::WeakRef<MonsterManager> self = this;
    // The callback goes to a static service, so it captures a weak reference instead of this. It
    // answers null when the manager is gone, when no boss is set or when the boss has no Person.
    SkillTeamServices::InstallBoss([self]() -> Person* {
        auto* manager = self.Get();
        auto* boss = manager != nullptr ? manager->Boss() : nullptr;
        return boss != nullptr ? boss->person() : nullptr;
    });
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamEnterDoor>()
        .Subscribe([this](const MessageParamEnterDoor& e) { PlayerEnterRoom(e); })
        .AddTo(_subs);
}

// Undoes Start. The door handler captures this, so its subscription must end with the manager.
void MonsterManager::OnDestroy() {
    SkillTeamServices::Reset();
    DestroyInterface();
    _subs.Dispose();
}

void MonsterManager::Init() {
    if (_iMonster != nullptr)
        _iMonster->Start();
}

void MonsterManager::DestroyInterface() {
    if (_iMonster != nullptr)
        _iMonster->Destroy();
}

// --- the list ---------------------------------------------------------------------------------

std::vector<Monster*> MonsterManager::CurrentMonsters() const {
    // Builds a new vector of plain pointers. Loops over the result therefore stay valid when a
    // callee adds to or removes from currentMonsters.
    return platform::LiveTargets(currentMonsters);
}

Monster* MonsterManager::Boss() const {
    return _boss.Get();
}

void MonsterManager::SetBoss(Monster* boss) {
    _boss = boss;
}

// Rebuilds the roster from scratch, so it has to follow each change to currentMonsters or other
// readers see the former list.
void MonsterManager::SyncRoster() {
    auto& roster = BattleServices::Roster();
    roster.CurrentMonsters.clear();
    for (auto* monster : CurrentMonsters())
        roster.CurrentMonsters.push_back({monster->person(), monster->type});
}

// Takes a monster out of the records without any consequence of a death. The boss reference is
// cleared first, because it can be set for a monster that is not in the list; in that case the
// roster needs no rebuild.
void MonsterManager::Forget(Monster& monster) {
    if (_boss.Get() == &monster)
        _boss.Reset();
    if (!Holds(currentMonsters, &monster))
        return;
    std::erase_if(currentMonsters, [&monster](const auto& m) { return m.Get() == &monster; });
    SyncRoster();
}

// --- start spawns -----------------------------------------------------------------------------

platform::Transform* MonsterManager::RandomSpawnPoint(Room* room) {
    // A null result means there is nowhere to spawn, and Generate turns it into false.
    if (room == nullptr)
        return nullptr;
    if (room->MonsterPoints().empty()) {
        // A room without monster spawn points cannot be generated in.
        Flint::FlintLog::LogError(room->Name() + " has no monster spawn point");
        return nullptr;
    }
    return room->RandomMonsterPos();
}

// False covers a missing mode object, a missing room or point, and a refusal by the mode itself.
// Wave callers treat all of these alike and try another room.
bool MonsterManager::Generate(Room* room, platform::Transform* point) {
    return _iMonster != nullptr && room != nullptr && point != nullptr &&
           _iMonster->GenerateMonster(room, point, _currentFloor);
}

// Places the first wave next door to the start room, or in the start room itself when it has no
// connected rooms. The player is recorded as standing in the start room either way.
void MonsterManager::GenerateMonsterForStartRoom(Room* startRoom, int floor) {
    _currentFloor = floor;
    if (startRoom == nullptr)
        return;
    const auto connected = startRoom->ConnectedRooms();
    Room* room = connected.empty() ? startRoom
                                   : Flint::FlintExtensions::PickRandom(
                                         connected, BattleServices::GameRandomStream());
    // Recorded as the previous room, so the next wave prefers not to go back to the start.
    lastRoom = startRoom;
    auto* point = RandomSpawnPoint(room);
    if (point != nullptr)
        Generate(room, point);
    PlayerStayRoom = startRoom;
    if (point != nullptr)
        Publish(MessageParamSpawnNewMonsters{});
}

// Like GenerateMonsterForStartRoom, but the monsters appear in the start room itself, where the
// player stands.
void MonsterManager::GenerateMonsterAtStartRoom(Room* startRoom, int floor) {
    _currentFloor = floor;
    lastRoom = startRoom;
    auto* point = RandomSpawnPoint(startRoom);
    if (point != nullptr)
        Generate(startRoom, point);
    PlayerStayRoom = startRoom;
    if (point != nullptr)
        Publish(MessageParamSpawnNewMonsters{});
}

// --- waves ------------------------------------------------------------------------------------

void MonsterManager::GenerateMonsterAtNextRoom() {
    StartCoroutine(NextRoomLater());
}

platform::Routine MonsterManager::NextRoomLater() {
    co_await platform::WaitForSeconds{0.1f};
    // The rooms are read after the wait, so a change made during the 0.1 s counts.
    GenerateMonsterAtNearestPoint(lastRoom.Get(), currentRoom.Get(), 0);
}

// Tries to spawn in a room connected to current, leaving out preRoom. When a try fails it calls
// itself as if it stood in the failed room. With rooms A-B-C in a row, current B and previous A,
// it tries C; if C fails, the next call has previous B and current C. The call count keeps a loop
// of rooms from recursing forever.
void MonsterManager::GenerateMonsterAtNearestPoint(Room* preRoom, Room* current, int callCount) {
    Flint::FlintLog::Log(
        platform::SafeFormat("AtNearestRoom :preRoom={0},current={1},callCount={2}",
                             NameOf(preRoom), NameOf(current), callCount));
    if (callCount >= MaxNearestCalls) {
        Flint::FlintLog::LogError(" too many call GenerateMonsterAtNearestRoom!");
        return;
    }
    if (current == nullptr)
        return;
    auto nextRooms = current->ConnectedRooms();
    // Keeps the wave from turning back; a dead end is then left with no rooms and takes the branch
    // that uses lastRoom.
    if (preRoom != nullptr)
        std::erase(nextRooms, preRoom);
    if (!nextRooms.empty()) {
        const Pick pick = GetRandomPointInRange(nextRooms);
        if (!Generate(pick.room, pick.point)) {
            GenerateMonsterAtNearestPoint(current, pick.room, callCount + 1);
            return;
        }
    } else {
        Flint::FlintLog::LogWarning("the ConnectedRooms May Be Error:" + current->Name());
        Room* last = lastRoom.Get();
        if (!Generate(last, RandomSpawnPoint(last))) {
            GenerateMonsterAtNearestPoint(current, last, callCount + 1);
            return;
        }
    }
    // Reached only by the call that succeeded, since each failed try returns after its recursion.
    // The message is thus sent at most once per wave.
    Publish(MessageParamSpawnNewMonsters{});
}

// Draws one spawn point from the given rooms, preferring those within PointReach of the hero.
// nextRooms must not be empty, because the fallback picks a room from it. Each point is its own
// entry, so a room with three points in reach has three entries in the draw against one for a room
// with a single point.
MonsterManager::Pick MonsterManager::GetRandomPointInRange(const std::vector<Room*>& nextRooms) {
    std::vector<Pick> candidates;
    for (auto* room : nextRooms) {
        for (auto* point : room->MonsterPoints())
            candidates.push_back({point, room});
    }
    auto* current = currentRoom.Get();
    // The room of the latest wave may be used again, but only at points not yet taken. If it is
    // already among nextRooms its points are in the list, and adding them again would give them
    // extra entries.
    if (current != nullptr &&
        std::find(nextRooms.begin(), nextRooms.end(), current) == nextRooms.end()) {
        for (auto* point : current->MonsterPoints()) {
            if (!Holds(GeneratePointsOfRoom, point))
                candidates.push_back({point, current});
        }
    }
    std::vector<Pick> kept;
    // Without a hero nothing is kept, and the fallback below makes the choice.
    if (auto* hero = BattleServices::Flow().ControllPlayer()) {
        const auto at = hero->GetTransform()->Position();
        for (const auto& c : candidates) {
            if (platform::Vector3::Distance(c.point->Position(), at) <= PointReach)
                kept.push_back(c);
        }
    }
    auto& random = BattleServices::GameRandomStream();
    Pick pick;
    // Nothing is in reach, so distance is ignored and the first point of a random room is used. A
    // room without points gives a null point, which Generate refuses, sending the caller on to its
    // next try.
    if (kept.empty()) {
        pick.room = Flint::FlintExtensions::PickRandom(nextRooms, random);
        const auto points = pick.room->MonsterPoints();
        pick.point = points.empty() ? nullptr : points.front();
        if (pick.point == nullptr)
            Flint::FlintLog::LogError(pick.room->Name() + " has no monster spawn point");
        Flint::FlintLog::LogWarning("走不到 selectPoint=" + NameOf(pick.point) +
                                    ",selectRoom=" + pick.room->Name());
    } else {
        pick = Flint::FlintExtensions::PickRandom(kept, random);
        Flint::FlintLog::LogWarning("selectPoint=" + NameOf(pick.point) +
                                    ",selectRoom=" + pick.room->Name());
    }
    return pick;
}

// --- the boss ---------------------------------------------------------------------------------

void MonsterManager::GenerateMonsterBoss() {
    // When IsDrugAdded holds, the boss comes to the room recorded for the player; otherwise
    // PickNextRoom decides.
    Room* room = BattleServices::Flow().IsDrugAdded() ? PlayerStayRoom.Get() : PickNextRoom();
    GenerateBoss(room, RandomSpawnPoint(room));
}

bool MonsterManager::GenerateBoss(Room* room, platform::Transform* spawnTrans) {
    const bool generated =
        _iMonster != nullptr && _iMonster->GenerateBoss(room, spawnTrans, _currentFloor);
    // Sent whether or not the mode produced a boss; only the log entry depends on success.
    Publish(MessageParamSpawnNewMonsters{});
    if (generated) {
        // Reads the boss set through SetBoss; with none set, the entry shows "-" and 0 HP.
        auto* boss = Boss();
        auto* person = boss != nullptr ? boss->person() : nullptr;
        BattleEventLog::Add("boss", {person != nullptr ? person->Name() : std::string("-")},
                            {person != nullptr ? person->HP() : 0.0});
    }
    return generated;
}

// If the player has not reached the room of the latest wave, the boss appears in that room.
// Otherwise it goes one room further, or back to lastRoom when there is no other way on.
Room* MonsterManager::PickNextRoom() {
    Room* current = currentRoom.Get();
    if (PlayerStayRoom.Get() != current)
        return current;
    Room* next = GetNextRoom();
    if (next == nullptr) {
        Flint::FlintLog::LogWarning("the ConnectedRooms May Be Error:" + NameOf(current));
        return lastRoom.Get();
    }
    return next;
}

// A null result means a dead end: the only connected room, if any, is the one just left. Without a
// current room it answers lastRoom instead.
Room* MonsterManager::GetNextRoom() {
    Room* current = currentRoom.Get();
    if (current == nullptr)
        return lastRoom.Get();
    auto rooms = current->ConnectedRooms();
    std::erase(rooms, lastRoom.Get());
    if (rooms.empty())
        return nullptr;
    return Flint::FlintExtensions::PickRandom(rooms, BattleServices::GameRandomStream());
}

// --- preparing monsters -----------------------------------------------------------------------

Monster* MonsterManager::TakeMonster(const Config::OneMonsterProperty& row) {
    const std::string path = Template_Dir + row.animation();
    // Checked before the pool is asked, so a wrong path is reported with the row id that caused
    // it.
    if (!platform::Resources::Load<platform::Prefab>(path)) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "Monster {0}: no monster template at {1} (its Animation)", row.id(), path));
        return nullptr;
    }
    auto* object = BattleServices::EffectManager().LoadFromInvisiablePool(path, "Monster");
    if (object == nullptr)
        return nullptr;
    object->SetActive(true);
    auto* monster = object->GetComponent<Monster>();
    if (monster == nullptr) {
        Flint::FlintLog::LogError(
            platform::SafeFormat("Monster {0}: the template {1} has no Monster", row.id(), path));
        BattleServices::EffectManager().UnloadToInvisiable(object);
    }
    return monster;
}

// Gathers buffs and skills from the config tables, initialises the monster and only then puts it
// in the list. On false the monster is already back in the pool, so the caller must not go on
// using it. The global factors are passed through to Monster::Init unchanged.
bool MonsterManager::MonsterInitData(Monster& monster, const Config::OneMonsterProperty& cfgMonster,
                                     const std::vector<std::uint32_t>* extraSkill,
                                     std::uint32_t monsterLv, std::uint32_t monsterRank,
                                     const std::vector<BuffData>* extraBuff, float hpGolbal,
                                     float atkGolbal, float skillGolbal) {
    std::vector<BuffData> buffs;
    auto skills = std::make_shared<SkillList>();
    // Everything gathered here sits in local variables, so an exception from a table lookup leaves
    // the monster uninitialised and the list and roster untouched.
    try {
        const auto buffTable = BuffsPropertyTable::Instance();
        const auto ids = Config::MonsterTable::Instance()->GetMonsterBuffsId(
            monsterLv, MonsterPropertyTable::GetMonsterType(cfgMonster));
        // The rank never exceeds the highest level of any of its buffs, earlier ones included.
        for (auto id : ids) {
            const auto& row = buffTable->GetOneBuffConfigById(id);
            // The cap carries over from buff to buff. With rank 10 and top levels 8, 12 and 5, the
            // buffs are read at levels 8, 8 and 5, and the monster is initialised with rank 5.
            monsterRank = std::min(monsterRank, TopLevel(row));
            buffs.emplace_back(BuffsPropertyTable::GetBuffId(row),
                               buffTable->GetBuffValueByBuffLevel(row, monsterRank));
        }
        // These two come from the monster's own row and are read at level 1 whatever the rank is.
        for (const auto& row : {MonsterPropertyTable::GetAttackPerSecondBuff(cfgMonster),
                                MonsterPropertyTable::GetAttackRatioBuff(cfgMonster)})
            buffs.emplace_back(BuffsPropertyTable::GetBuffId(*row),
                               buffTable->GetBuffValueByBuffLevel(*row, 1));
        if (extraBuff != nullptr)
            buffs.insert(buffs.end(), extraBuff->begin(), extraBuff->end());
        for (const auto& [id, cd] : MonsterPropertyTable::Instance()->GetAllSkills(cfgMonster)) {
            // An id of 0 marks an empty skill slot; the extra skills below follow the same rule.
            if (id == 0)
                continue;
            auto entry = std::make_shared<PersonSkillData>();
            entry->ID = id;
            entry->level = 1;
            entry->InitCD = cd;
            skills->Add(std::move(entry));
        }
        for (auto id : extraSkill != nullptr ? *extraSkill : std::vector<std::uint32_t>{}) {
            if (id == 0)
                continue;
            // Unlike the skills of the row, extra skills come without a cooldown, so InitCD keeps
            // its default.
            auto entry = std::make_shared<PersonSkillData>();
            entry->ID = id;
            entry->level = 1;
            skills->Add(std::move(entry));
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(platform::SafeFormat("Monster {0} ({1}) is not spawned: {2}",
                                                       cfgMonster.id(), cfgMonster.animation(),
                                                       e.what()));
        ReturnToPool(monster);
        return false;
    }
    // A row without its ratio block keeps armour and resistance as they are.
    const float armor = cfgMonster.has_ratio() ? cfgMonster.ratio().armorratio() : 1.0f;
    const float resist = cfgMonster.has_ratio() ? cfgMonster.ratio().resistratio() : 1.0f;
    monster.Init(buffs, std::move(skills),
                 std::make_shared<platform::rx::ReactiveProperty<std::uint32_t>>(monsterLv),
                 monsterRank, cfgMonster, hpGolbal, atkGolbal, skillGolbal, armor, resist);
    // Listed after Init, so the roster receives a monster whose data is complete.
    currentMonsters.emplace_back(&monster);
    SyncRoster();
    auto* person = monster.person();
    BattleEventLog::Add("spawn", {person->Name()}, {person->HP()});
    return true;
}

// Bookkeeping after a successful spawn: it notes the point as used, moves the room records on and
// wakes the monsters if the player is already there.
void MonsterManager::GeneratePostProc(Room* room, platform::Transform* spawnTrans) {
    // Used points are remembered for one room at a time, so spawning in a different room starts
    // the list anew.
    if (LastGenerateRoom && LastGenerateRoom.Get() != room)
        GeneratePointsOfRoom.clear();
    GeneratePointsOfRoom.emplace_back(spawnTrans);
    LastGenerateRoom = room;
    // Moves on only when the room changes. After waves in A and then B, lastRoom is A; a second
    // wave in B leaves it at A, where copying blindly would make both records B.
    if (currentRoom && currentRoom.Get() != room)
        lastRoom = currentRoom;
    currentRoom = room;
    // If the player is elsewhere, PlayerEnterRoom wakes them on arrival.
    if (room == PlayerStayRoom.Get())
        AwakeAllMonster();
    Flint::FlintLog::Log(platform::SafeFormat("GenerateMonster success at room:{0}, pos:{1}",
                                              NameOf(room), NameOf(spawnTrans)));
    BattleEventLog::Add("wave", {NameOf(room), NameOf(spawnTrans)},
                        {static_cast<double>(CurrentMonsters().size())});
}

// Marks each point of the room as used, which stops GetRandomPointInRange from adding them when
// this is the current room. Points already marked are not entered twice.
void MonsterManager::SetAllPointsOfRoomGenerated(Room* room) {
    if (room == nullptr)
        return;
    for (auto* point : room->MonsterPoints()) {
        if (!Holds(GeneratePointsOfRoom, point))
            GeneratePointsOfRoom.emplace_back(point);
    }
}

// --- deaths -----------------------------------------------------------------------------------

void MonsterManager::HideHeadBar(Monster& monster) {
    MessageParamShowPersonHpUpHead message;
    message.target = monster.person();
    message.isShow = false;
    message.hpType = MessageParamShowPersonHpUpHead::HpType::Monster;
    Publish(message);
}

void MonsterManager::ReturnToPool(Monster& monster) {
    auto* object = monster.GetGameObject();
    // A guard a mode put on its boss (the tutorial's) is for that fight: the next monster taken from
    // the pool would otherwise never die.
    if (auto* guard = object->GetComponent<HitlessWhenHpLow>())
        platform::Component::Destroy(guard);
    BattleServices::EffectManager().UnloadToInvisiable(object);
    // The hidden pool only parks what it gets back: hiding it (and showing it again when it is
    // taken) is the owner's part.
    object->SetActive(false);
}

// Removes a monster quietly: no kill message, no next wave and no call to the mode or the flow, in
// contrast to KillMonster.
void MonsterManager::Dismiss(Monster& monster) {
    Forget(monster);
    ReturnToPool(monster);
}

// Handles one death from list to pool. The order matters: the monster leaves the list before the
// check for an empty one, and it goes to the pool last, because the mode and the flow still
// receive it before that.
void MonsterManager::KillMonster(Monster& monster) {
    auto& flow = BattleServices::Flow();
    const bool isBoss = monster.type == MonsterType::boss;
    if (isBoss) {
        // A boss without a Person or attributes is recorded with a MaxHp of 0.
        auto* attr = monster.person() != nullptr ? monster.person()->PersonAttr() : nullptr;
        BattleServices::Stats().EnsureVsPlayerInfo(attr != nullptr ? attr->MaxHp : 0);
    }
    HideHeadBar(monster);
    std::erase_if(currentMonsters, [&monster](const auto& m) { return m.Get() == &monster; });
    SyncRoster();
    // The mode acts before the check for an empty list, so monsters it adds here hold back the
    // kill-all message and the next wave.
    if (_iMonster != nullptr)
        _iMonster->KillMonster(monster);
    if (isBoss) {
        // A boss death takes this branch alone, so it neither publishes the kill-all message nor
        // starts a wave.
        _boss.Reset();
        flow.DisableBossRage();
        const auto mode = flow.CurrentMode();
        if (mode != GameMode::Tutorial2 && mode != GameMode::Tutorial)
            flow.PlayMusicWhenBossDie();
    } else if (CurrentMonsters().empty()) {
        Publish(MessageParamKillAllMonster{});
        const auto mode = flow.CurrentMode();
        // Encounters, hunter fights, the tower and both tutorials do not get their next wave from
        // here. Without a mode object, waves count as left.
        const bool waves = !flow.IsInEncounter() && !flow.IsInHunter() &&
                           mode != GameMode::TowerUlmarch && mode != GameMode::Tutorial2 &&
                           mode != GameMode::Tutorial &&
                           (_iMonster == nullptr || _iMonster->WavesLeft());
        if (waves)
            GenerateMonsterAtNearestPoint(lastRoom.Get(), currentRoom.Get(), 0);
    }
    flow.onMonsterDie(monster);
    ReturnToPool(monster);
}

// Clears the field at once. Unlike KillMonster it does not call the mode's KillMonster or
// onMonsterDie, and it starts no wave.
void MonsterManager::KillAllMonster() {
    Flint::FlintLog::Log("KillAllMonster");
    const auto monsters = CurrentMonsters();
    const bool hadBoss = static_cast<bool>(_boss);
    // List and boss are emptied before any HP is set to 0, so code reacting to the HP change finds
    // no monsters left. The loop works on the copy taken above, and hadBoss keeps the answer
    // needed for the music.
    currentMonsters.clear();
    _boss.Reset();
    for (auto* monster : monsters) {
        if (auto* person = monster->person())
            person->SetHP(0);
        HideHeadBar(*monster);
        // Shown where the monster stood, before the pool takes it away.
        BattleServices::PlayEffectAtPos("Client/Monsters/monsterdie_effect",
                                        monster->GetTransform(), 1.5f, 1, true);
        ReturnToPool(*monster);
    }
    if (hadBoss)
        BattleServices::Flow().PlayMusicWhenBossDie();
    if (!monsters.empty())
        SyncRoster();
}

// --- waking, groups, status -------------------------------------------------------------------

void MonsterManager::MonsterActive(Monster& monster) {
    // Activates the others that share the monster's GroupId; the monster passed in is left out.
    for (auto* other : CurrentMonsters()) {
        if (other != &monster && other->GroupId() == monster.GroupId())
            other->ActiveMonster();
    }
}

void MonsterManager::AwakeAllMonster() {
    for (auto* monster : CurrentMonsters())
        monster->AwakeMonster();
}

// Counterpart of the waking in GeneratePostProc: monsters wake when the player enters the room of
// the latest wave. A repeated message for the same room does nothing, and a null room is recorded
// without waking any.
void MonsterManager::PlayerEnterRoom(const MessageParamEnterDoor& e) {
    if (e.room == PlayerStayRoom.Get())
        return;
    PlayerStayRoom = e.room;
    if (e.room != nullptr && e.room == currentRoom.Get())
        AwakeAllMonster();
}

void MonsterManager::SetAllMonsterIdle() {
    for (auto* monster : CurrentMonsters())
        monster->GotoLock(true);
}

void MonsterManager::StopAllMonster() {
    try {
        for (auto* monster : CurrentMonsters()) {
            auto* person = monster->person();
            // Monsters in the middle of a skill are passed over and keep acting.
            if (person != nullptr && !person->isInSkill)
                person->TryAddEffect(StatusBase::STOP_STATUS_ID, {});
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string(e.what()));
    }
}

void MonsterManager::StartAllMonster() {
    for (auto* monster : CurrentMonsters()) {
        if (auto* person = monster->person())
            person->DestroyStatus<Status1>();
    }
}

// --- ground marks -----------------------------------------------------------------------------

void MonsterManager::UpdateGraph() {
    for (auto* monster : CurrentMonsters()) {
        auto* area = monster->Guo();
        if (area == nullptr)
            continue;
        const auto bounds = area->Bounds();
        // An area is recognised by its bounds, so repeated calls do not apply the same mark twice.
        const bool marked =
            std::any_of(appliedGuos.begin(), appliedGuos.end(),
                        [&bounds](const GraphUpdate& g) { return g.bounds == bounds; });
        if (marked)
            continue;
        area->setTag = 1;
        area->Apply();
        // Stored apart from the monster, so RestoreUpdateGraph can take the mark back after the
        // monster has moved or gone.
        appliedGuos.push_back(GraphUpdate::Of(*area));
    }
}

void MonsterManager::RestoreUpdateGraph() {
    for (auto& mark : appliedGuos) {
        mark.setTag = 0;
        // With no graph loaded there is nothing to change back, but the records are still dropped
        // below.
        if (platform::Navigation::GraphCount() > 0)
            mark.Apply();
    }
    appliedGuos.clear();
}

// --- resets -----------------------------------------------------------------------------------

void MonsterManager::ResetAll() {
    // Forgets only the rooms and used points; monsters, boss and the player's room stay as they
    // are.
    GeneratePointsOfRoom.clear();
    lastRoom.Reset();
    currentRoom.Reset();
}

// Returns the manager to an empty state, monsters included. They go to the pool without death
// effects, messages or calls to the mode.
void MonsterManager::ClearAndReset() {
    LastGenerateRoom.Reset();
    lastRoom.Reset();
    currentRoom.Reset();
    GeneratePointsOfRoom.clear();
    KillMonsterCount.SetValue(0);
    // Copied before the list is cleared, since the bodies still have to be returned to the pool.
    const auto monsters = CurrentMonsters();
    currentMonsters.clear();
    for (auto* monster : monsters)
        ReturnToPool(*monster);
    PlayerStayRoom.Reset();
    _boss.Reset();
    if (!monsters.empty())
        SyncRoster();
}

platform::Routine MonsterManager::searchPathDelay() {
    co_await platform::WaitForSeconds{0.5f};
    // Looked up after the wait, so the path is searched for whoever is controlled at that moment.
    if (auto* hero = BattleServices::Flow().ControllPlayer()) {
        if (auto* mover = hero->AutoMove())
            mover->SearchPath();
    }
}

}  // namespace Orvex::Data
