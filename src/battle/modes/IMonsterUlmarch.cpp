/*
 * Fills stage rooms with monsters or a boss and keeps one battle report up to date while they are
 * fought. GenerateMonster and GenerateBoss both place through Place, which answers null when a
 * monster cannot be used. Start subscribes the message handlers; they and KillMonster write the
 * outcome into the message behind Report, then call Record, which hands it to OnHookManager and
 * swaps in a new one. Fields must therefore be set before Record, and a reference from Report must
 * not be used after it.
 */
#include "battle/modes/IMonsterUlmarch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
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
#include "battle/flow/GameManager.h"
#include "battle/idle/OnHookManager.h"
#include "battle/maps/Room.h"
#include "battle/modes/BossArtifactDemand.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/SuccessiveKillingConfigTable.h"
#include "data/modes/StageTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/io/SafeName.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

using Level = Config::OneStage::OneLevelStage;

constexpr const char* kMonsterDir = "Client/Monsters/";
constexpr const char* kAppearEffect = "Client/Monsters/monsterAppearEffect";
constexpr std::uint32_t kFloor85Guide = 12301;

// The floor selects the stage and the player's level selects the row within it, so one floor can
// give different pools as the player grows. Both generators call this inside a try and treat an
// exception as a failed spawn.
const Level& StageAt(int floor) {
    return Config::StageTable::GetStageConfigByLevel(
        Config::StageTable::Instance()->GetStageByFloor(floor),
        UserData::Instance().Level()->Value());
}

const Config::OneMonsterProperty& Row(std::uint32_t id) {
    return Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
}

// Gives 0 for an empty list. Otherwise the draw is below 1, so the index stays in range: 4 entries
// and 0.6 give 2.4, cut to 2.
template <class List>
int Draw(const List& list, platform::SystemRandom& random) {
    if (list.empty())
        return 0;
    const auto i = static_cast<int>(list.size() * random.NextDouble());
    return list.Get(i);
}

std::string RoomName(const Room* room) {
    return room != nullptr && room->GetGameObject() != nullptr ? room->GetGameObject()->Name()
                                                               : std::string("null");
}

void LogFail(const Room* room) {
    Flint::FlintLog::LogError(
        platform::SafeFormat("GenerateMonster fail at room:{0}", RoomName(room)));
}

// A row whose Animation would not stay a plain name under the monster folder places nothing.
bool SafeAnimation(const Config::OneMonsterProperty& row) {
    if (platform::SafeName::IsPlainName(row.animation()))
        return true;
    Flint::FlintLog::LogError(platform::SafeFormat(
        "Monster {0}: its Animation {1} is no plain resource name", row.id(), row.animation()));
    return false;
}

}  // namespace

// Created at once so that Start, Destroy and the destructor can call Dispose without a null test.
IMonsterUlmarch::IMonsterUlmarch() : _sub(std::make_unique<platform::rx::CompositeDisposable>()) {}

// The subscriptions capture this generator: they go with it.
IMonsterUlmarch::~IMonsterUlmarch() {
    _sub->Dispose();
}

// Creates the message on first use, from the idle manager if there is one and empty otherwise. The
// reference stays valid until Record replaces the message.
Message::OneBattleMsg& IMonsterUlmarch::Report() {
    if (_reportMsg == nullptr) {
        auto* idle = OnHookManager::Instance();
        _reportMsg = std::make_unique<Message::OneBattleMsg>(
            idle != nullptr ? idle->ApplyARecord() : Message::OneBattleMsg{});
    }
    return *_reportMsg;
}

// Null stands for a refused resource name, no monster from the manager, or a failed set-up. Both
// callers test for it, apart from catching exceptions.
Monster* IMonsterUlmarch::Place(const Config::OneMonsterProperty& row, platform::Transform& place,
                                const std::string& name, bool boss, const Level& stage,
                                const std::vector<std::uint32_t>& extraSkills) {
    if (!SafeAnimation(row))
        return nullptr;
    auto* manager = MonsterManager::Instance();
    auto* monster = manager->TakeMonster(row);
    if (monster == nullptr)
        return nullptr;
    monster->GetTransform()->SetPosition(place.Position() + platform::Vector3{0, 0.1f, 0});
    monster->GetGameObject()->SetName(name);
    monster->SetGroupId(monsterGroupIndex);
    monster->type = boss ? Monster::MonsterType::boss : Monster::MonsterType::normal;
    // Level, rank and the three ratios come from the stage row, so one monster row can serve
    // stages of different strength.
    if (!manager->MonsterInitData(*monster, row, &extraSkills, stage.levelrequirement(),
                                  stage.rankrequirement(), nullptr, stage.ratio().hp(),
                                  stage.ratio().attack(), stage.ratio().skillpower()))
        return nullptr;
    return monster;
}

bool IMonsterUlmarch::GenerateMonster(Room* room, platform::Transform* spawnTrans,
                                      int currentFloor) {
    if (spawnTrans == nullptr) {
        LogFail(room);
        return false;
    }
    // A pointer, because a reference could not be declared here and bound inside the try.
    const Level* stagePtr = nullptr;
    try {
        stagePtr = &StageAt(currentFloor);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GenerateMonster: ") + e.what());
        return false;
    }
    const Level& stage = *stagePtr;
    const auto& pools = stage.monsters();
    auto& random = BattleServices::GameRandomStream();
    // These draws and the place keys below share one random stream, so changing their order
    // changes the result for a given seed.
    int melee = Draw(pools.monstergroup(), random);
    int n = pools.monsternum();
    const int ranged = Draw(pools.rangedmonsterai(), random);
    if (melee < 0) {
        Flint::FlintLog::LogError("meleeCount less than zero:" + std::to_string(melee) +
                                  ",_currentFloor=" + std::to_string(currentFloor));
        melee = 0;
    }
    // Shuffles the spawn points by giving each a random key and sorting on it. Keys 70, 20 and 50
    // put the second point first, then the third, then the first; equal keys keep the child order.
    std::vector<std::pair<int, platform::Transform*>> places;
    for (auto* place : spawnTrans->Children())
        places.emplace_back(random.Next(), place);
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (static_cast<int>(places.size()) < n) {
        Flint::FlintLog::LogError("spawnPos in " + spawnTrans->GetGameObject()->Name() +
                                  " is less than " + std::to_string(n) + ", Current Floor is " +
                                  std::to_string(currentFloor));
        // Keeps the index into places valid: 6 monsters wanted with 4 points become 4.
        n = static_cast<int>(places.size());
    }
    const std::vector<std::uint32_t> extra(pools.monsterextraskill().begin(),
                                           pools.monsterextraskill().end());
    for (int i = 0; i < n; ++i) {
        // The first melee indexes use the melee pool and the rest the ranged one. If melee is n or
        // more, the room has no ranged monsters.
        const auto& pool = i < melee ? pools.meleemonsterpool() : pools.rangedmonsterpool();
        const auto id = static_cast<std::uint32_t>(Draw(pool, random));
        // Group and index, so the second monster of group 3 is "3-1". A monster that fails leaves
        // a gap in the numbers.
        const std::string name = std::to_string(monsterGroupIndex) + "-" + std::to_string(i);
        // The try sits inside the loop so that one bad row costs only its own place.
        try {
            Monster* monster = Place(Row(id), *places[static_cast<std::size_t>(i)].second, name,
                                     false, stage, extra);
            if (monster == nullptr)
                continue;
            monster->moveRule = static_cast<Monster::MoveRule>(
                i < melee ? static_cast<int>(Monster::MoveRule::near) : ranged);
            monster->GetTransform()->SetLocalScale({1, 1, 1});
            BattleServices::PlayEffectAtPos(kAppearEffect, monster->GetTransform(), 1.0f, 1.0f,
                                            false);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("GenerateMonster: ") + e.what());
        }
    }
    MonsterManager::Instance()->GeneratePostProc(room, spawnTrans);
    // Raised after the loop, so the monsters placed in one call share a group id.
    ++monsterGroupIndex;
    Report().set_isboss(false);
    // True means the room was processed; single monsters may still have failed and been logged.
    return true;
}

bool IMonsterUlmarch::GenerateBoss(Room* room, platform::Transform* spawnTrans, int currentFloor) {
    // An empty holder is refused here because PickRandom needs at least one point.
    if (spawnTrans == nullptr || spawnTrans->ChildCount() == 0) {
        LogFail(room);
        return false;
    }
    // Stays null if anything in the try throws, so the test below covers exceptions and a refused
    // Place together.
    Monster* boss = nullptr;
    try {
        const Level& stage = StageAt(currentFloor);
        const auto children = spawnTrans->Children();
        auto* place =
            Flint::FlintExtensions::PickRandom(children, BattleServices::GameRandomStream());
        const auto& row = Row(stage.boss().bossid());
        const std::vector<std::uint32_t> extra(stage.boss().bossextraskill().begin(),
                                               stage.boss().bossextraskill().end());
        boss = Place(row, *place, row.name(), true, stage, extra);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GenerateBoss: ") + e.what());
    }
    if (boss == nullptr)
        return false;
    boss->moveRule = Monster::MoveRule::near;
    auto* manager = MonsterManager::Instance();
    manager->GeneratePostProc(room, spawnTrans);
    auto* game = GameManager::Instance();
    // The appearance is announced unless the game reports IsDrugAdded. Without a game it is still
    // sent, with a null player.
    if (game == nullptr || !game->IsDrugAdded()) {
        platform::rx::MessageBroker::Default().Publish(
            MessageParamBossAppear{game != nullptr ? game->ControllPlayer() : nullptr, boss});
    }
    ++monsterGroupIndex;
    manager->SetBoss(boss);
    // Record reads this flag to decide whether to add the boss row and the stage.
    Report().set_isboss(true);
    SpecailProcess(*boss, currentFloor);
    _isFirstHurt = true;
    // There is room for one token only, so the former boss is unhooked before it is overwritten;
    // afterwards that subscription could no longer be removed.
    if (auto* hooked = _hookedBoss.Get(); hooked != nullptr && hooked->person() != nullptr)
        hooked->person()->OnHurt.Unsubscribe(_bossHurtToken);
    _hookedBoss = boss;
    _bossHurtToken = boss->person()->OnHurt.Subscribe(
        [this](float damage, Person* owner) { return OnBossHurt(damage, owner); });
    if (game != nullptr)
        game->PlayMusicWhenBossSpawn();
    return true;
}

// Acts on two floors only. SPECAIL_FLOOR2 gets artifact 2 and the guide id; SPECAIL_FLOOR1 gets
// artifact 1 and a guide of 0.
void IMonsterUlmarch::SpecailProcess(Monster& boss, int floor) {
    if (floor != SPECAIL_FLOOR1 && floor != SPECAIL_FLOOR2)
        return;
    auto* special = boss.GetGameObject()->AddComponent<SpecailBossProcess>();
    special->ArtifactIdMustUse = floor == SPECAIL_FLOOR2 ? 2 : 1;
    special->TrigGuideAfter15Seconds = floor == SPECAIL_FLOOR2 ? kFloor85Guide : 0;
}

// Only watches the damage and returns it unchanged. The first hit on each new boss, not its
// spawning, clears the battle info and opens the player record.
float IMonsterUlmarch::OnBossHurt(float damage, Person*) {
    if (_isFirstHurt) {
        _isFirstHurt = false;
        if (auto* game = GameManager::Instance()) {
            game->ClearBattleInfo();
            game->OpenPlayerRecord();
        }
    }
    return damage;
}

void IMonsterUlmarch::Record() {
    auto* game = GameManager::Instance();
    auto& report = Report();
    report.mutable_endtime()->set_seconds(Flint::ClientTime::Now().ToUnixTimeSeconds());
    if (game != nullptr) {
        report.set_time(game->BattleInfoRecordTime);
        report.set_floor(game->CurrentFloor());
    }
    if (report.isboss() && game != nullptr) {
        // If the lookup throws, the error is logged and the report is still handed over.
        try {
            const Level& stage = StageAt(game->CurrentFloor());
            *report.mutable_monsterproperty() = Row(stage.boss().bossid());
            *report.mutable_levelstage() = stage;
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
        const Player* hero = game->ControllPlayer();
        // Compares addresses: a hero built from data other than the player's own UserData object
        // counts as a helper.
        report.set_isusehelper(hero != nullptr && hero->InitData != nullptr &&
                               hero->InitData.get() != &UserData::Instance());
    }
    if (auto* idle = OnHookManager::Instance()) {
        idle->Record(report);
        // Replaces the message just handed over, which ends the life of the object that report
        // refers to. Without an idle manager it is dropped, and Report builds an empty one on next
        // use.
        _reportMsg = std::make_unique<Message::OneBattleMsg>(idle->ApplyARecord());
    } else {
        _reportMsg.reset();
    }
}

// The kill counter lives in the player's local data; without it (no data folder) the counter
// starts from what the monster manager holds and is not kept.
void IMonsterUlmarch::Start() {
    if (auto* monsters = MonsterManager::Instance()) {
        try {
            monsters->KillMonsterCount.SetValueAndForceNotify(
                LocalData::Instance().MonsterKillCount());
        } catch (const std::exception& e) {
            Flint::FlintLog::LogWarning(std::string("the kill counter is not loaded: ") + e.what());
        }
    }
    // Old subscriptions go before new ones are made. Without this a second Start would run each
    // handler twice per message and record results twice.
    _sub->Dispose();
    _sub = std::make_unique<platform::rx::CompositeDisposable>();
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) { OnKillAllMonster(); })
        .AddTo(*_sub);
    broker.Receive<MessageParamKillCount>()
        .Subscribe([this](const MessageParamKillCount& msg) { OnSkillCount(msg); })
        .AddTo(*_sub);
    broker.Receive<MessageParamDie>()
        .Subscribe([this](const MessageParamDie& msg) { OnDie(msg); })
        .AddTo(*_sub);
    if (auto* game = GameManager::Instance()) {
        game->isRunBackGround_
            .Subscribe([this](bool background) { OnRunBackGroundChange(background); })
            .AddTo(*_sub);
    }
}

void IMonsterUlmarch::Destroy() {
    if (auto* monsters = MonsterManager::Instance()) {
        try {
            LocalData::Instance().WriteMonsterKillCount(monsters->KillMonsterCount.Value());
        } catch (const std::exception& e) {
            Flint::FlintLog::LogWarning(std::string("the kill counter is not kept: ") + e.what());
        }
    }
    _sub->Dispose();
    // A new container replaces the disposed one, so the pointer stays valid for a later Start or
    // the destructor.
    _sub = std::make_unique<platform::rx::CompositeDisposable>();
    monsterGroupIndex = 0;
    SuccessiveKillCount = 1;
}

// A cleared room is a win. The streak is written before Record sends the report and only then
// returns to 1.
void IMonsterUlmarch::OnKillAllMonster() {
    auto& report = Report();
    report.set_successivekill(SuccessiveKillCount);
    report.set_win(true);
    Record();
    SuccessiveKillCount = 1;
}

void IMonsterUlmarch::OnSkillCount(const MessageParamKillCount& msg) {
    auto* game = GameManager::Instance();
    if (game == nullptr || !game->IsControllPlayer(msg.owner))
        return;
    // Keeps the best streak since the last reset: counts 2, 3 and 1 leave 3. It stands before the
    // table test, so the streak is kept even when no reward can be looked up.
    SuccessiveKillCount = std::max(SuccessiveKillCount, msg.count);
    const auto table = Config::SuccessiveKillingConfigTable::Instance();
    if (table == nullptr)
        return;
    UserData& user = UserData::Instance();
    double reward = 0;
    try {
        reward = static_cast<double>(table->GetRewardBySuccessiveKillingCount(msg.count)) *
                 OnHookCalculater::GetBaseExpReward(user);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("multi-kill gold: ") + e.what());
        return;
    }
    // Fractions are cut and the value is brought into the int32 range before the cast, because
    // converting an out-of-range double is undefined. 1234.9 becomes 1234, and 3e9 becomes
    // 2147483647.
    const double clamped = std::clamp(
        std::trunc(reward), static_cast<double>(std::numeric_limits<std::int32_t>::min()),
        static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    user.ShowedGold()->SetValue(user.ShowedGold()->Value() + static_cast<std::int32_t>(clamped));
}

// Counts as a loss only when the controlled player dies; other deaths are ignored.
void IMonsterUlmarch::OnDie(const MessageParamDie& msg) {
    auto* game = GameManager::Instance();
    if (game == nullptr || msg.target == nullptr || !game->IsControllPlayer(msg.target))
        return;
    auto& report = Report();
    report.set_successivekill(SuccessiveKillCount);
    report.set_win(false);
    Record();
    SuccessiveKillCount = 1;
}

void IMonsterUlmarch::OnRunBackGroundChange(bool background) {
    auto* monsters = MonsterManager::Instance();
    // Saves progress when the game goes to the background, but not during a boss fight or before
    // the first counted kill. The streak is not reset, so it continues on return.
    if (!background || monsters == nullptr || monsters->Boss() != nullptr ||
        Report().monstercount() < 1)
        return;
    Report().set_successivekill(SuccessiveKillCount);
    Record();
}

void IMonsterUlmarch::KillMonster(Monster& monster) {
    auto* game = GameManager::Instance();
    auto* monsters = MonsterManager::Instance();
    if (monster.type == Monster::MonsterType::normal) {
        // An ordinary kill only adds to the counters and the idle reward. The report stays open
        // until the room is cleared, the player dies or the game goes to the background.
        Report().set_monstercount(Report().monstercount() + 1);
        if (monsters != nullptr)
            monsters->KillMonsterCount.SetValue(monsters->KillMonsterCount.Value() + 1);
        if (auto* idle = OnHookManager::Instance())
            idle->AddReward();
        return;
    }
    // A boss kill counts only with a living hero and a registered boss; otherwise nothing is
    // recorded or advanced.
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    if (monster.type != Monster::MonsterType::boss || hero == nullptr ||
        hero->person() == nullptr || hero->person()->isDie() || monsters == nullptr ||
        monsters->Boss() == nullptr)
        return;
    // The token belongs to the hooked boss, so it is used only on that same monster.
    if (monster.person() != nullptr && _hookedBoss.Get() == &monster)
        monster.person()->OnHurt.Unsubscribe(_bossHurtToken);
    _hookedBoss.Reset();
    game->OnBattleEnd();
    hero->person()->HitLessATime(2);
    game->RecordVsTotalHurt(monster.person());
    game->NextFloor(monster.GetTransform()->Position());
    auto& report = Report();
    // A boss win is reported with a streak of 1, whatever SuccessiveKillCount holds.
    report.set_successivekill(1);
    report.set_win(true);
    if (!report.isboss()) {
        Flint::FlintLog::LogError("KillMonster: isboss is false!!!");
        // Corrected before Record, which would otherwise leave out the boss row and the stage.
        report.set_isboss(true);
    }
    *report.mutable_battlerecord() = *game->MakeBattleRecord();
    // The versus details are optional and copied only when the game has them.
    if (const auto& vs = game->DetailVsPlayerInfo())
        *report.mutable_battlerecordvs() = *vs;
    Record();
    SuccessiveKillCount = 1;
    monsters->KillAllMonster();
}

}  // namespace Orvex::Data
