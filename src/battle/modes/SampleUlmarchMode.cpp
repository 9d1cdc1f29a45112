/*
 * Runs the Ulmarch mode in two halves that meet through the GameManager, the MonsterManager and
 * the message broker, not through direct references. SampleUlmarchMonsters places waves and
 * bosses, counts kills and fills one battle report. That report is opened on first use, handed to
 * the OnHookManager by Record, and then dropped so that the next fight starts a new one.
 * SampleUlmarchMode handles the stages of a run: the hero and the start room first, then the
 * watches for level suppression, then the delayed start of movement.
 */
#include "battle/modes/SampleUlmarchMode.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Configs/MonsterProperty.pb.h"
#include "Configs/Stage.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/idle/OnHookManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameModeRegistry.h"
#include "battle/maps/MapManager.h"
#include "battle/maps/Room.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/StageTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

using Level = Config::OneStage::OneLevelStage;

// The floor selects the stage and the player's level selects the row within it. The level is read
// on each call, so the same floor can give another row once the level has changed.
const Level& StageAt(int floor) {
    return Config::StageTable::GetStageConfigByLevel(
        Config::StageTable::Instance()->GetStageByFloor(floor),
        UserData::Instance().Level()->Value());
}

const Config::OneMonsterProperty& Row(std::uint32_t id) {
    return Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
}

// Truncation keeps the index below the size: with 3 entries, 0.99 gives 2.97 and so index 2. The
// list must not be empty.
template <class List>
int Draw(const List& list, platform::SystemRandom& random) {
    const auto i = static_cast<int>(list.size() * random.NextDouble());
    return list.Get(i);
}

}  // namespace

// False means that there was no spawn point and nothing changed. True means that the wave was
// generated, even if Place returned null for some of its monsters.
bool SampleUlmarchMonsters::GenerateMonster(Room* room, platform::Transform* spawnTrans,
                                            int currentFloor) {
    if (spawnTrans == nullptr)
        return false;
    const Level& stage = StageAt(currentFloor);
    const auto& pools = stage.monsters();
    auto& random = BattleServices::GameRandomStream();
    const int melee = Draw(pools.monstergroup(), random);
    const int ranged = Draw(pools.rangedmonsterai(), random);
    std::vector<std::pair<int, platform::Transform*>> places;
    for (auto* place : spawnTrans->Children())
        places.emplace_back(random.Next(), place);
    // Sorting the children by a random key shuffles them. Ties keep the children's order, so the
    // result depends only on the keys and not on pointer values.
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The smaller number wins: 6 monsters wanted at 4 places gives 4. With a melee count of 1,
    // place 0 then gets a melee monster and places 1 to 3 ranged ones.
    const int n = std::min<int>(pools.monsternum(), static_cast<int>(places.size()));
    for (int i = 0; i < n; ++i) {
        const auto& pool = i < melee ? pools.meleemonsterpool() : pools.rangedmonsterpool();
        const auto id = static_cast<std::uint32_t>(Draw(pool, random));
        Place(Row(id), *places[static_cast<std::size_t>(i)].second, i,
              i < melee ? static_cast<int>(Monster::MoveRule::near) : ranged, false, stage);
    }
    MonsterManager::Instance()->GeneratePostProc(room, spawnTrans);
    // Raised after placing, so that all monsters of one wave share an id and the next wave gets a
    // new one.
    ++group;
    ++generations;
    // Besides setting the flag, this opens the report if none is pending. The flag decides whether
    // Record adds the boss details.
    Report().set_isboss(false);
    return true;
}

// Unlike GenerateMonster, this reports whether the monster really stands: a boss that could not be
// taken or prepared gives false, though the group id has still moved on.
bool SampleUlmarchMonsters::GenerateBoss(Room* room, platform::Transform* spawnTrans,
                                         int currentFloor) {
    if (spawnTrans == nullptr || spawnTrans->ChildCount() == 0)
        return false;
    const Level& stage = StageAt(currentFloor);
    const auto children = spawnTrans->Children();
    auto* place = Flint::FlintExtensions::PickRandom(children, BattleServices::GameRandomStream());
    auto* boss = Place(Row(stage.boss().bossid()), *place, 0,
                       static_cast<int>(Monster::MoveRule::near), true, stage);
    MonsterManager::Instance()->GeneratePostProc(room, spawnTrans);
    ++group;
    // KillMonster accepts a boss kill only from the monster stored here, so without this call the
    // boss's death would not lead to the next floor.
    MonsterManager::Instance()->SetBoss(boss);
    Report().set_isboss(true);
    return boss != nullptr;
}

SampleUlmarchMonsters::SampleUlmarchMonsters()
    : _subs(std::make_unique<platform::rx::CompositeDisposable>()) {}

// The watches capture this generator: they go with it.
SampleUlmarchMonsters::~SampleUlmarchMonsters() {
    _subs->Dispose();
}

// A new report starts from the idle manager's record, or from an empty message without that
// manager. The returned reference is valid only until Record drops the report, so it must not be
// kept across that call.
Message::OneBattleMsg& SampleUlmarchMonsters::Report() {
    if (_report == nullptr) {
        auto* idle = OnHookManager::Instance();
        _report = std::make_unique<Message::OneBattleMsg>(
            idle != nullptr ? idle->ApplyARecord() : Message::OneBattleMsg{});
    }
    return *_report;
}

// Closes the current report and passes it on. Anything that belongs in it, such as the battle
// records of a boss fight, has to be set beforehand.
void SampleUlmarchMonsters::Record(bool win, int successiveKill) {
    auto* game = GameManager::Instance();
    auto& report = Report();
    report.set_win(win);
    report.set_successivekill(successiveKill);
    report.mutable_endtime()->set_seconds(Flint::ClientTime::Now().ToUnixTimeSeconds());
    if (game != nullptr) {
        report.set_time(game->BattleInfoRecordTime);
        report.set_floor(game->CurrentFloor());
    }
    if (report.isboss() && game != nullptr) {
        // If the stage or monster row cannot be read, the error is logged and the report still
        // goes out without the full boss details.
        try {
            const Level& stage = StageAt(game->CurrentFloor());
            *report.mutable_monsterproperty() = Row(stage.boss().bossid());
            *report.mutable_levelstage() = stage;
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
        const Player* hero = game->ControllPlayer();
        // Compares addresses, not contents: a hero built from any data object other than the
        // player's own counts as a helper. Without a hero or its data the answer is false.
        report.set_isusehelper(hero != nullptr && hero->InitData != nullptr &&
                               hero->InitData.get() != &UserData::Instance());
    }
    if (auto* idle = OnHookManager::Instance())
        idle->Record(report);
    // The local reference to the report is dead after this line. The next call of Report builds a
    // new one, so no counts carry over from here.
    _report.reset();
}

void SampleUlmarchMonsters::Start() {
    group = 0;
    // Ends the watches of an earlier Start. Otherwise a second Start would leave two sets
    // listening, and each cleared wave would be recorded twice. A new set is made because in Rx a
    // disposed one no longer holds what is added to it.
    _subs->Dispose();
    _subs = std::make_unique<platform::rx::CompositeDisposable>();
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) { Record(true, 1); })
        .AddTo(*_subs);
    broker.Receive<MessageParamDie>()
        .Subscribe([this](const MessageParamDie& e) {
            auto* game = GameManager::Instance();
            // The message arrives for any death, so the target is compared with the controlled
            // hero. Only the hero's death closes the report as a loss.
            if (game != nullptr && e.target != nullptr && game->IsControllPlayer(e.target))
                Record(false, 1);
        })
        .AddTo(*_subs);
}

// After this, cleared waves and deaths are no longer recorded until Start is called again. The
// kill and generation counts keep their values.
void SampleUlmarchMonsters::Destroy() {
    group = 0;
    _subs->Dispose();
}

// A normal monster only adds to the counts and the idle reward. The boss ends the fight, moves the
// game to the next floor and closes the report.
void SampleUlmarchMonsters::KillMonster(Monster& monster) {
    auto* game = GameManager::Instance();
    auto* monsters = MonsterManager::Instance();
    if (monster.type == Monster::MonsterType::normal) {
        ++kills;
        Report().set_monstercount(Report().monstercount() + 1);
        if (monsters != nullptr)
            monsters->KillMonsterCount.SetValue(monsters->KillMonsterCount.Value() + 1);
        if (auto* idle = OnHookManager::Instance())
            idle->AddReward();
        return;
    }
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    // A boss kill counts only while the hero lives, the monster is the current boss and the mode
    // is still Ulmarch, so a late or repeated death of another boss moves no floor. The game
    // pointer needs no test of its own, because a hero can only have come from a game that exists.
    if (monster.type != Monster::MonsterType::boss || hero == nullptr ||
        hero->person() == nullptr || hero->person()->isDie() || monsters == nullptr ||
        monsters->Boss() != &monster || game->CurrentMode() != GameMode::Ulmarch)
        return;
    game->OnBattleEnd();
    hero->person()->HitLessATime(2);
    // The boss's hurt and position are read while it still stands; the monsters are cleared only
    // on the last line.
    game->RecordVsTotalHurt(monster.person());
    game->NextFloor(monster.GetTransform()->Position());
    auto& report = Report();
    // The flag and both battle records must be in place before Record, which sends the report and
    // drops it.
    report.set_isboss(true);
    *report.mutable_battlerecord() = *game->MakeBattleRecord();
    if (const auto& vs = game->DetailVsPlayerInfo())
        *report.mutable_battlerecordvs() = *vs;
    Record(true, 1);
    monsters->KillAllMonster();
}

// Gives the monster its place, name, group, type and move rule before MonsterInitData prepares it.
// Null means that it could not be taken or prepared.
Monster* SampleUlmarchMonsters::Place(const Config::OneMonsterProperty& row,
                                      platform::Transform& place, int i, int moveRule, bool boss,
                                      const Level& stage) {
    auto* manager = MonsterManager::Instance();
    auto* monster = manager->TakeMonster(row);
    if (monster == nullptr)
        return nullptr;
    monster->GetTransform()->SetPosition(place.Position() + platform::Vector3{0, 0.1f, 0});
    // The name joins the group and the index, so the third monster of group 2 is "2-2". A boss has
    // index 0.
    monster->GetGameObject()->SetName(std::to_string(group) + "-" + std::to_string(i));
    monster->SetGroupId(group);
    monster->type = boss ? Monster::MonsterType::boss : Monster::MonsterType::normal;
    monster->moveRule = static_cast<Monster::MoveRule>(moveRule);
    // This list is local and is passed by address, so it has to live until MonsterInitData
    // returns.
    const std::vector<std::uint32_t> extra(stage.monsters().monsterextraskill().begin(),
                                           stage.monsters().monsterextraskill().end());
    // The stage sets the level, rank and strength here: its hp, attack and skill power ratios take
    // the places where RaidSpawn passes 1.
    if (!manager->MonsterInitData(*monster, row, &extra, stage.levelrequirement(),
                                  stage.rankrequirement(), nullptr, stage.ratio().hp(),
                                  stage.ratio().attack(), stage.ratio().skillpower()))
        return nullptr;
    return monster;
}

platform::Routine SampleUlmarchMode::preLoad(Progress onProgress) {
    // The monsters come from the manager's pool as they are placed; nothing to load ahead here.
    if (onProgress)
        onProgress(1);
    co_return;
}

// The hero is initialised before the monsters of the start room are generated. Progress is
// reported as complete even when a manager is absent, so that loading does not wait on it.
platform::Routine SampleUlmarchMode::postProc(Progress onProgress, int currentFloor) {
    auto* game = GameManager::Instance();
    if (game != nullptr && game->ControllPlayer() != nullptr)
        game->ControllPlayer()->Init();
    if (auto* monsters = MonsterManager::Instance()) {
        monsters->Init();
        // Floors start at 1, so a floor of 0 or below is raised to 1, while 7 stays 7.
        monsters->GenerateMonsterForStartRoom(BattleServices::MapManager().StartRoom(),
                                              currentFloor > 0 ? currentFloor : 1);
    }
    if (onProgress)
        onProgress(1);
    co_return;
}

SampleUlmarchMode::SampleUlmarchMode()
    : _subs(std::make_unique<platform::rx::CompositeDisposable>()) {}

SampleUlmarchMode::~SampleUlmarchMode() {
    _subs->Dispose();
}

// Clear ends the watches but leaves the set usable, so InitLevelSuppress can fill it again. The
// destructor disposes of the set for good.
void SampleUlmarchMode::Dispose() {
    _subs->Clear();
}

platform::Routine SampleUlmarchMode::lastProc(Progress onProgress) {
    InitLevelSuppress();
    if (onProgress)
        onProgress(1);
    co_return;
}

void SampleUlmarchMode::InitLevelSuppress() {
    auto* game = GameManager::Instance();
    if (game == nullptr)
        return;
    // Dropping the earlier watches first keeps a repeated call from running each check twice.
    _subs->Clear();
    game->InitLevelSupress();
    UserData& user = UserData::Instance();
    // Captures nothing and looks up the manager on each run, so it holds no pointer that could go
    // stale. Both values are read again each time because a change in either the combat points or
    // the floor can alter the comparison.
    auto check = [] {
        if (auto* manager = GameManager::Instance()) {
            UserData& player = UserData::Instance();
            manager->CheckLevelSuppress(player.CombatPoint()->Value(),
                                        manager->GetBattleRecommendPoint(player.Floor()->Value()));
        }
    };
    user.CombatPoint()->Subscribe([check](std::uint32_t) { check(); }).AddTo(*_subs);
    user.Floor()->Subscribe([check](std::uint32_t) { check(); }).AddTo(*_subs);
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamSpawnNewMonsters>()
        .Subscribe([](const MessageParamSpawnNewMonsters&) {
            if (auto* manager = GameManager::Instance())
                manager->OnSpawnNewMonster();
        })
        .AddTo(*_subs);
}

// The manager is looked up after the wait, since it may have changed or gone during the delay.
platform::Routine SampleUlmarchMode::BeforeRunProc(Progress) {
    co_await platform::WaitForSeconds{RUN_DELAY};
    if (auto* game = GameManager::Instance())
        game->AllPlayerRun();
}

// Death does not end this mode: the hero is brought back. The loss is recorded separately, by the
// death watch set up in SampleUlmarchMonsters::Start.
void SampleUlmarchMode::onPlayerDie(Player& player) {
    if (auto* game = GameManager::Instance())
        game->ReSpawn(&player);
}

// Empty because kills are handled in SampleUlmarchMonsters::KillMonster.
void SampleUlmarchMode::onMonsterDie(Monster&) {}

// The two strings are the keys under which the mode and its generator are found, so they must
// match the names used for the lookup, and this must run before it.
void SampleUlmarchMode::Register() {
    GameModeRegistry::Process<SampleUlmarchMode>("IGameModeProUlmarch");
    GameModeRegistry::Generator<SampleUlmarchMonsters>("IMonsterUlmarch");
}

}  // namespace Orvex::Data
