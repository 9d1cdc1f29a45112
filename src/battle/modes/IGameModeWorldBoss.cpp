/*
 * Runs the boss raids: the world boss shared with other players, the single world boss of an
 * activity, and the guild boss. For each, a config row becomes the RaidBossSetup that its
 * generator asks for, lastProc puts the boss's HP in place, and BeforeRunProc plays the entrance
 * before the heroes run and the countdown starts. At the end the damage goes out as a record, the
 * result appears as a menu or as a pop-up behind the town, and the driver is told. The joined
 * fight and the reports pass through BattleFlowSeams and BattleAnswers, so a missing handler has
 * to be coped with here. Coroutines carry a weak alive token, because the mode can be gone when
 * they resume.
 */
#include "battle/modes/IGameModeWorldBoss.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Configs/ActivityConfig.pb.h"
#include "Configs/MonsterProperty.pb.h"
#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/FightRecordFill.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/SingleBossTable.h"
#include "data/modes/WorldBossTable.h"
#include "data/social/GuildBossTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Task.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Data {
namespace {

constexpr auto kLog = Flint::FlintLogType::BattleManager;

GameManager* Game() {
    return GameManager::Instance();
}

Monster* Boss() {
    auto* monsters = MonsterManager::Instance();
    return monsters != nullptr ? monsters->Boss() : nullptr;
}

// Level and rank are parameters because their source differs: the world bosses take them from the
// user, the guild boss from its row. The property is held by pointer into the table, while the
// extra skills are copied.
RaidBossSetup SetupOf(const Config::OneBossConfig::BossDifficultyConfig& row, std::uint32_t level,
                      std::uint32_t rank) {
    RaidBossSetup setup;
    setup.Monster = &Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(row.bossid());
    setup.ExtraSkills.assign(row.bossextraskill().begin(), row.bossextraskill().end());
    setup.Level = level;
    setup.Rank = rank;
    setup.HpRatio = row.hpratio();
    setup.AtkRatio = row.atkratio();
    setup.SpRatio = row.spratio();
    return setup;
}

// An unset seam and a seam without a joined fight both give null, so callers have one case to
// test.
const Message::WorldBossMsg* WorldBossJoined() {
    const auto& joined = BattleFlowSeams::Current().WorldBossJoined;
    return joined ? joined() : nullptr;
}

const Message::GuildRaidMsg* GuildBossJoined() {
    const auto& joined = BattleFlowSeams::Current().GuildBossJoined;
    return joined ? joined() : nullptr;
}

// A missing table and a missing row end in the same exception, so callers can use the reference
// untested. JoinedBoss lets the exception through; ApplySupporterBonuses catches it and goes
// without the bonus.
const Config::OneWorldBoss& WorldBossRow(std::uint32_t bossId) {
    const auto table = Config::WorldBossTable::Instance();
    const Config::OneWorldBoss* row =
        table != nullptr ? table->GetWorldBossConfig(bossId) : nullptr;
    if (row == nullptr)
        throw std::runtime_error("no world boss row for boss id " + std::to_string(bossId));
    return *row;
}

// The id is the activity's number too: StoryNow casts the same value to an ActivityType.
const Config::OneWorldBoss& SingleBossRow(std::uint32_t bossId) {
    const auto table = Config::SingleBossTable::Instance();
    const Config::OneWorldBoss* row =
        table != nullptr ? table->GetSingleBossConfig(bossId) : nullptr;
    if (row == nullptr)
        throw std::runtime_error("no single boss row for activity " + std::to_string(bossId));
    return *row;
}

void LockHero() {
    auto* game = Game();
    if (game != nullptr && game->ControllPlayer() != nullptr)
        game->ControllPlayer()->GotoLock(true);
}

// The world bosses' result, won or lost: "VictoryMenu" with the damage and the reply in front, the
// reward pop-up behind the town; then the town. Other actors go after that.
platform::Routine ShowBossResult(float damage, const Message::WorldBossMsg* world,
                                 const Message::SingleBossMsg* single) {
    auto* game = Game();
    if (game == nullptr)
        co_return;
    // The menu is awaited, so the camera is taken back and the town follows only once it has
    // ended. The background pop-up is not awaited.
    if (!game->isRunBackGround()) {
        platform::Routine menu =
            BattleResultTargets::Current().WorldBossSettlement(damage, world, single);
        co_await std::move(menu);
        game->ReuseCamera();
    } else {
        // Callers pass at most one reply. With neither, as when nobody answered the world boss
        // report, the pop-up gets an empty list.
        std::vector<ItemProto> list;
        if (world != nullptr)
            list.assign(world->items().begin(), world->items().end());
        else if (single != nullptr)
            list.assign(single->items().begin(), single->items().end());
        UI::KZExtensions::PopReward(
            UI::TranslationManager::GetTransResultById(IGameModeWorldBoss::BackgroundTitle), list);
    }
    co_await game->OnPlayLogicFinish();
}

void ReportModeFinished(GameMode mode) {
    BattleDriverTargets::Current().ModeFinished(mode, true);
}

}  // namespace

// ---- the world boss with other players ----

RaidBossSetup IGameModeWorldBoss::JoinedBoss() {
    // Without a joined fight there is no boss to build, hence the exception rather than an empty
    // setup. Level and rank are the user's own.
    const Message::WorldBossMsg* joined = WorldBossJoined();
    if (joined == nullptr)
        throw std::runtime_error("no joined world boss fight");
    const UserData& user = UserData::Instance();
    return SetupOf(WorldBossRow(joined->bossid()).boss(), user.Level()->Value(),
                   user.CurrentLevel()->Value());
}

platform::Routine IGameModeWorldBoss::lastProc(Progress onProgress) {
    // The callback asks for the joined fight again when it runs, and leaves the boss and members
    // as they are if there is none.
    co_await LastProcCore(std::move(onProgress), [this] {
        if (const Message::WorldBossMsg* joined = WorldBossJoined())
            InitAllStatus(*joined);
    });
}

void IGameModeWorldBoss::InitAllStatus(const Message::WorldBossMsg& msg) {
    // The percent is on a 0 to 100 scale: a maximum of 2000000 at 35 percent starts the boss at
    // 700000.
    SetBossHp(msg.bosshpvalue(), msg.bosshpvalue() * msg.bosshppercent() * 0.01f);
    Flint::FlintLog::Log(
        platform::SafeFormat("InitAllStatus,boss maxhp={0},percent={1},members count ={2}",
                             msg.bosshpvalue(), msg.bosshppercent(), msg.members_size()),
        kLog);
    // The old members go before the message's list is added, so none is there twice.
    DestroyAllPlayer();
    AddMembers(msg.members());
    ApplySupporterBonuses();
}

// Raises the attack rates of the hero's supporters whom this boss's row favours, by themselves or
// by the artifacts they hold. It multiplies the rates already set, so it must run once per fight:
// a second call would compound the bonus.
void IGameModeWorldBoss::ApplySupporterBonuses() {
    const Message::WorldBossMsg* joined = WorldBossJoined();
    auto* game = Game();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    if (joined == nullptr || hero == nullptr)
        return;
    const Config::OneWorldBoss* row = nullptr;
    try {
        row = &WorldBossRow(joined->bossid());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what(), kLog);
        return;
    }
    // The first entry with the id counts, later duplicates are ignored, and an id not listed gives
    // 0.
    const auto bonus = [](const auto& list, std::uint32_t id) {
        for (const auto& entry : list) {
            if (entry.id() == id)
                return entry.param();
        }
        return 0.0f;
    };
    for (const auto& slot : hero->Supports()) {
        PlayerSupport* support = slot.Get();
        if (support == nullptr || support->CfgData() == nullptr || support->person() == nullptr)
            continue;
        const auto& data = support->CfgData();
        // The supporter's bonus and those of its artifacts are added up first: 0.2 for the
        // supporter and 0.1 for one artifact make e = 0.3.
        float e = bonus(row->spsupporter(), data->ID());
        for (const auto& held :
             {data->SupporterArtifact()->Value(), data->SupporterArtifact2()->Value(),
              data->SupporterArtifact3()->Value(), data->SupporterArtifact4()->Value()}) {
            // An empty artifact slot holds null.
            if (held != nullptr)
                e += bonus(row->spsupporterartifact(), held->EID());
        }
        PersonAttribute* attr = support->person()->PersonAttr();
        if (attr == nullptr)
            continue;
        // Rates are stored as the part above 1, so 1 is added before multiplying and taken off
        // after. With e = 0.3 and a rate of 0.5 the result is 1.3 * 1.5 - 1 = 0.95; with e = 0 the
        // rate stays as it was.
        attr->SetGlobalAttackRation((e + 1) * (attr->GlobalAttackRation() + 1) - 1);
        attr->SetGlobalSkillAttackRation((e + 1) * (attr->GlobalSkillAttackRation() + 1) - 1);
    }
}

platform::Routine IGameModeWorldBoss::BeforeRunProc(Progress) {
    const std::weak_ptr<int> alive = Alive();
    co_await Entrance();
    co_await StoryOnce(StartStory);
    if (alive.expired())
        co_return;
    if (auto* game = Game())
        game->AllPlayerRun();
    OtherPlayerRun();
    // Started last, after the entrance and the story have been awaited, so neither uses up fight
    // time.
    StartCountDown();
}

// Ends the fight in a fixed order: battle end, story, record, server reply, result screen,
// clean-up, and last the word to the driver. The boss comes as a weak reference because it may be
// destroyed while the story plays.
platform::Routine IGameModeWorldBoss::ReportDamageAndFinish(std::weak_ptr<int> alive,
                                                            platform::WeakRef<Monster> boss) {
    auto* game = Game();
    if (game == nullptr)
        co_return;
    game->OnBattleEnd();
    co_await StoryOnce(EndStory);
    if (alive.expired())
        co_return;
    // Resolved only now, after the wait; null from here on means the boss is gone, and the report
    // is still made.
    Monster* monster = boss.Get();
    const GuildFightRecordProto record = ReportedDamage(monster);
    game->RecordVsTotalHurt(monster != nullptr ? monster->person() : nullptr);
    WorldBossFightDone::Reply reward;
    const auto vs = game->DetailVsPlayerInfo();
    // Both records are copied into the coroutine's frame, since the request gets pointers to them
    // and the frame outlives the await below. Without an opponent record an empty one is sent.
    const DataStructs::DetailPlayerBattleInfo own = *game->MakeBattleRecord();
    const DataStructs::DetailPlayerBattleInfo recordVs =
        vs != nullptr ? *vs : DataStructs::DetailPlayerBattleInfo{};
    platform::Task<WorldBossFightDone::Reply> sent;
    BattleAnswers::Ask(WorldBossFightDone{&record, &own, &recordVs, &sent});
    // If nobody answered the request, the task stays invalid and the reward null; the result
    // screen then shows the damage alone.
    if (sent.Valid()) {
        try {
            reward = co_await std::move(sent);
        } catch (const std::exception& e) {
            // The report failed after its tries: no result screen.
            Flint::FlintLog::LogError(std::string("FinishWorldBoss: ") + e.what(), kLog);
            co_return;
        }
    }
    if (alive.expired())
        co_return;
    platform::Routine shown = ShowBossResult(_takeDamageTotal, reward.get(), nullptr);
    co_await std::move(shown);
    // ShowBossResult has gone back to the town by now, which may have ended the mode, so the token
    // is tested before its members are touched.
    if (alive.expired())
        co_return;
    DestroyAllPlayer();
    ReportModeFinished(GameMode::WorldBoss);
}

IMonsterWorldBoss::IMonsterWorldBoss() : RaidBossGenerator(&IGameModeWorldBoss::JoinedBoss) {}

// ---- the single world boss ----

void IGameModeWorldBossSingle::SetBoss(std::uint32_t bossId, float bossHpPercent, float bossMaxHp) {
    BossId = bossId;
    BossHpPercent = bossHpPercent;
    BossMaxHp = bossMaxHp;
}

RaidBossSetup IGameModeWorldBossSingle::SingleBoss(std::uint32_t bossId) {
    const UserData& user = UserData::Instance();
    return SetupOf(SingleBossRow(bossId).boss(), user.Level()->Value(),
                   user.CurrentLevel()->Value());
}

platform::Routine IGameModeWorldBossSingle::lastProc(Progress onProgress) {
    co_await LastProcCore(std::move(onProgress), [this] { InitAllStatus(); });
}

void IGameModeWorldBossSingle::InitAllStatus() {
    // SetBoss must have run before this. A maximum of 5000 at 40 percent gives 2000 HP.
    SetBossHp(BossMaxHp, BossMaxHp * BossHpPercent * 0.01f);
    Flint::FlintLog::Log(
        platform::SafeFormat("InitAllStatus,boss maxhp={0},percent={1}", BossMaxHp, BossHpPercent),
        kLog);
}

// Picks the story that the activity's schedule gives for the current time and the server's opening
// time. The fixed id is the fallback when the table, the activity's row or a fitting story is
// missing.
std::uint32_t IGameModeWorldBossSingle::StoryNow(std::uint32_t fixed) const {
    const auto table = Config::ActivityConfigTable::Instance();
    const auto* row = table != nullptr
                          ? table->GetBigActivityConfig(static_cast<Config::ActivityType>(BossId))
                          : nullptr;
    if (row == nullptr)
        return fixed;
    const auto* story =
        table->GetStoryConfig(*row, Flint::ClientTime::Now(), Flint::ClientTime::ServerOpenTime);
    return story != nullptr ? story->storyid() : fixed;
}

platform::Routine IGameModeWorldBossSingle::BeforeRunProc(Progress) {
    const std::weak_ptr<int> alive = Alive();
    co_await Entrance();
    // Tested before StoryNow, which reads BossId from the mode.
    if (alive.expired())
        co_return;
    co_await StoryOnce(StoryNow(StartStory));
    if (alive.expired())
        co_return;
    if (auto* game = Game())
        game->AllPlayerRun();
    StartCountDown();
}

platform::Routine IGameModeWorldBossSingle::ReportDamageAndFinish(std::weak_ptr<int> alive,
                                                                  platform::WeakRef<Monster> boss) {
    auto* game = Game();
    if (game == nullptr)
        co_return;
    game->OnBattleEnd();
    // The rule is read again here: the activity's story may have changed since the start.
    co_await StoryOnce(StoryNow(EndStory));
    if (alive.expired())
        co_return;
    // Not const, unlike in the world boss mode: the next step fills in the user's data and the
    // boss id.
    GuildFightRecordProto record = ReportedDamage(boss.Get());
    FightRecordFill::Fill(record, UserData::Instance(), BossId);
    Message::SingleBossMsg reply;
    // The row lookup is inside the try as well, so a missing row, a missing client and a failed
    // request all end in the log without a result screen.
    try {
        const Config::OneWorldBoss& row = SingleBossRow(BossId);
        platform::Task<Message::SingleBossMsg> sent;
        BattleAnswers::Ask(SingleBossFinished{BossId, &record, &row, &sent});
        if (!sent.Valid()) {
            Flint::FlintLog::LogError("FinishSingleBoss: no request client", kLog);
            co_return;
        }
        reply = co_await std::move(sent);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("FinishSingleBoss: ") + e.what(), kLog);
        co_return;
    }
    if (alive.expired())
        co_return;
    // The result screen gets the id this fight was started with, whatever the reply carried.
    reply.set_bossid(BossId);
    platform::Routine shown = ShowBossResult(_takeDamageTotal, nullptr, &reply);
    co_await std::move(shown);
    ReportModeFinished(GameMode::WorldBossSingle);
}

// The lambda reads BossId when it is called, so SetBoss has to come before the generator asks for
// its setup.
IMonsterWorldBossSingle::IMonsterWorldBossSingle()
    : RaidBossGenerator([this] { return IGameModeWorldBossSingle::SingleBoss(BossId); }) {}

// The generator keeps its own copy, apart from the mode's, and both need the same id. The setup
// uses only the id; the HP is set by the mode's InitAllStatus.
void IMonsterWorldBossSingle::SetBoss(std::uint32_t bossId, float bossHpPercent, float bossMaxHp) {
    BossId = bossId;
    BossHpPercent = bossHpPercent;
    BossMaxHp = bossMaxHp;
}

// ---- the guild boss ----

RaidBossSetup IGameModeGuildBoss::JoinedBoss() {
    const Message::GuildRaidMsg* joined = GuildBossJoined();
    if (joined == nullptr)
        throw std::runtime_error("no joined guild boss fight");
    const auto table = Config::GuildBossTable::Instance();
    if (table == nullptr)
        throw std::runtime_error("no guild boss table");
    const auto& row = Config::GuildBossTable::GetBossDifficultyConfig(
        table->GetBossConfigByID(joined->bossid()), joined->bossdifficulty());
    // A guild boss takes level and rank from the row of the joined difficulty, so they do not
    // depend on the user.
    return SetupOf(row, row.bosslv(), row.bossrank());
}

platform::Routine IGameModeGuildBoss::lastProc(Progress onProgress) {
    co_await LastProcCore(std::move(onProgress), [this] {
        if (const Message::GuildRaidMsg* joined = GuildBossJoined())
            InitAllStatus(*joined);
    });
}

void IGameModeGuildBoss::InitAllStatus(const Message::GuildRaidMsg& msg) {
    // The boss's own maximum stays: the HP setter clamps the shared HP to it.
    if (Monster* boss = Boss(); boss != nullptr && boss->person() != nullptr)
        boss->person()->SetHP(msg.bosshp());
    Flint::FlintLog::Log(platform::SafeFormat("InitAllStatus,boss hp={0},members count ={1}",
                                              msg.bosshp(), msg.members_size()),
                         kLog);
    // This also runs in mid-fight through OnJoinSuccess, so the members from the earlier join have
    // to go first.
    DestroyAllPlayer();
    AddMembers(msg.members());
}

platform::Routine IGameModeGuildBoss::BeforeRunProc(Progress) {
    const std::weak_ptr<int> alive = Alive();
    co_await Entrance();
    if (alive.expired())
        co_return;
    if (auto* game = Game())
        game->AllPlayerRun();
    OtherPlayerRun();
    StartCountDown();
    App::GameLogManager::LogStartGuildBossFight();
}

// Join answers can arrive outside the fight; they count only while a game runs in this mode.
bool IGameModeGuildBoss::Fighting() const {
    auto* game = Game();
    return game != nullptr && game->isGameStart() && game->CurrentMode() == GameMode::GuildBoss;
}

// A join during the fight brings the HP and members up to date. The new members are set running
// here, because BeforeRunProc has already passed that step.
void IGameModeGuildBoss::OnJoinSuccess(const Message::GuildRaidMsg& msg) {
    if (!Fighting() || _finished)
        return;
    InitAllStatus(msg);
    OtherPlayerRun();
}

// When the join fails, the fight ends through the same FinishOnce as other endings, so the damage
// dealt so far is still reported.
void IGameModeGuildBoss::OnJoinFail() {
    if (Fighting())
        FinishOnce(Boss());
}

void IGameModeGuildBoss::OnPlayerQuit(const SimpleUserData& quitData) {
    BossRaidMode::OnPlayerQuit(quitData.id());
}

void IGameModeGuildBoss::OnBossHPChange(float hp, const std::string& hitName) {
    Monster* boss = Boss();
    // Only a drop to 0 or below matters here; other HP changes are ignored.
    if (hp > 0 || boss == nullptr || boss->person() == nullptr)
        return;
    Person* person = boss->person();
    // The kill finishes the fight through the boss's death, once.
    if (!person->isDie()) {
        person->SetHP(0);
        person->Death(nullptr, Person::DeathReason::ServerHpChange);
    }
    // Shown even if the boss had already died on this client, since the bar names the player who
    // made the kill.
    UI::KZExtensions::PopFloatingBar(
        platform::SafeFormat(UI::TranslationManager::GetTransResultById(KilledText), hitName));
    StopCountDown();
}

void IGameModeGuildBoss::OnBossReset() {
    // Stopped before the one second wait, so the countdown cannot run out during it.
    StopCountDown();
    UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(ResetText));
    if (auto* game = Game()) {
        // The token and the mode are parameters, not captures: a coroutine copies its parameters
        // into its frame, while captures stay in the lambda object, which is destroyed when this
        // method returns.
        auto delay = [](std::weak_ptr<int> alive, IGameModeGuildBoss* mode) -> platform::Routine {
            co_await platform::WaitForSeconds{1.0f};
            if (!alive.expired())
                mode->FinishOnce(Boss());
        };
        game->StartCoroutine(delay(Alive(), this));
    }
}

// Freezes the hero and the monsters, then starts two things that do not wait for each other: the
// damage report on the next frame and the result screen. The report brings no reply, so the screen
// has nothing to wait for.
void IGameModeGuildBoss::Finish(Monster* boss) {
    LockHero();
    if (auto* monsters = MonsterManager::Instance())
        monsters->SetAllMonsterIdle();
    NextFrame(boss, [this](Monster* held) { ReportDamage(held); });
    if (auto* game = Game())
        game->StartCoroutine(FinishIEnumerator(Alive()));
}

void IGameModeGuildBoss::ReportDamage(Monster* boss) {
    Flint::FlintLog::Log("ReportDamage:" + platform::SafeFormat("{0}", _takeDamageTotal), kLog);
    const GuildFightRecordProto record = DamageRecord();
    auto* game = Game();
    if (game != nullptr)
        game->RecordVsTotalHurt(boss != nullptr ? boss->person() : nullptr);
    // Asked first, so the battle records are not built when nobody takes the report.
    if (game != nullptr && BattleAnswers::Answered<GuildBossFightDone>()) {
        const auto vs = game->DetailVsPlayerInfo();
        const DataStructs::DetailPlayerBattleInfo mine = *game->MakeBattleRecord();
        const DataStructs::DetailPlayerBattleInfo theirs =
            vs != nullptr ? *vs : DataStructs::DetailPlayerBattleInfo{};
        // The pointers lead to locals of this block, so the handler must use or copy the records
        // before it returns.
        BattleAnswers::Ask(GuildBossFightDone{&record, &mine, &theirs});
    }
    // Runs whether or not a report went out, and only after the boss's data has been read.
    UnhookBoss(boss);
}

// Shows the result without rewards, both lists and the pop-up being empty, and then returns to the
// town. The token is tested after that, before the mode's other players are destroyed.
platform::Routine IGameModeGuildBoss::FinishIEnumerator(std::weak_ptr<int> alive) {
    auto* game = Game();
    if (game == nullptr)
        co_return;
    game->OnBattleEnd();
    if (!game->isRunBackGround()) {
        platform::Routine menu =
            BattleResultTargets::Current().ModeSettlement(SettlementGuildBoss, true, {}, {});
        co_await std::move(menu);
        game->ReuseCamera();
    } else {
        UI::KZExtensions::PopReward(UI::TranslationManager::GetTransResultById(BackgroundTitle),
                                    std::vector<ItemProto>{});
    }
    co_await game->OnPlayLogicFinish();
    if (alive.expired())
        co_return;
    DestroyAllPlayer();
    ReportModeFinished(GameMode::GuildBoss);
}

IMonsterGuildBoss::IMonsterGuildBoss() : RaidBossGenerator(&IGameModeGuildBoss::JoinedBoss) {}

}  // namespace Orvex::Data
