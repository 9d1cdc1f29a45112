// The side flows of the main battle on the forest map with test doubles of the encounter and hunter
// processes and of the hunter generator: encounters, hunter waves, the activity finish, the potion
// and smart idle with the automatic boss challenge.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleAnswers.h"
#include "Messages/OnHookMsg.pb.h"
#include "StartFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/flow/ActivityRewards.h"
#include "battle/flow/AutoFightWithBoss.h"
#include "battle/modes/IHunterProcess.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterHunter1.h"
#include "battle/skills/AutoUseSkill.h"
#include "battle/team/Player.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ConfigsExtensionsFakeFriend.h"
#include "data/core/ItemTable.h"
#include "data/modes/BonusHunterTable.h"
#include "data/modes/ModeLimitSources.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "platform/engine/LayerMask.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Data::Test {
namespace {

using HpType = MessageParamShowPersonHpUpHead::HpType;

// Only OnStart is overridden here, since a wave's title and time limit come in through it; the
// rest of the recording is left to TraceProcess.
class HunterProcess final : public TraceProcess, public IHunterProcess {
public:
    HunterProcess() : TraceProcess("IGameModeProHunter") {}
    void OnStart(const std::string& title, Config::BonusHunterType,
                 const Config::HunterDifficultyConfig& row) override {
        // AWaveSwapsTheGeneratorAndItsEndBringsTheMainPairBack compares this text whole. A Rogue
        // hunt on difficulty 0 must give "IGameModeProHunter.OnStart 赏金任务 60", so a change of
        // order or spacing here breaks that search.
        Note("OnStart " + title + " " + std::to_string(row.timelimit()));
    }
};

// The wave's generator as the game modes make it: the wave's monsters carry the hunt's type.
class HunterGenerator final : public IMonsterManager {
public:
    // Puts at most two monsters of one property row on the children of the given transform. A
    // missing transform gives false and leaves the manager untold; otherwise the result is true,
    // even when no monster could be taken.
    bool GenerateMonster(Room* room, platform::Transform* at, int floor) override {
        auto* manager = GameManager::Instance();
        auto* monsters = MonsterManager::Instance();
        if (at == nullptr)
            return false;
        // The floor is first turned into its stage, then read at level 2. The first entry of the
        // melee pool is taken, so that stage must list at least one.
        const auto& stage = Config::StageTable::GetStageConfigByLevel(
            Config::StageTable::Instance()->GetStageByFloor(floor), 2);
        const auto& row = Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(
            stage.monsters().meleemonsterpool(0));
        // Counts monsters taken, not places visited: a place where TakeMonster gives null is
        // skipped and uses up no number.
        int i = 0;
        for (auto* place : at->Children()) {
            auto* monster = monsters->TakeMonster(row);
            if (monster == nullptr)
                continue;
            monster->GetTransform()->SetPosition(place->Position());
            monster->GetGameObject()->SetName("hunted-" + std::to_string(i++));
            // Rogue hunts get green monsters and every other type red. The type is set before
            // MonsterInitData so that it is already in place when the monster is initialised.
            monster->type = manager->HunterType() == Config::BonusHunterType::Rogue
                                ? Monster::MonsterType::goblinsGreen
                                : Monster::MonsterType::goblinsRed;
            monsters->MonsterInitData(*monster, row, nullptr, 1, 1, nullptr, 1, 1, 1);
            // The naming line has already raised the counter, so 2 here means hunted-0 and
            // hunted-1 both stand and further places stay empty.
            if (i == 2)
                break;
        }
        // The room's follow-up and then OnHunterStart run after the loop, so the wave's monsters
        // are in place before the manager hears that the hunt has begun.
        monsters->GeneratePostProc(room, at);
        manager->OnHunterStart();
        return true;
    }
    bool GenerateBoss(Room*, platform::Transform*, int) override { return false; }
    void KillMonster(Monster&) override {}
    void Start() override {}
    // Leaves a trace entry so that a test can tell the wave's generator was torn down when the
    // wave ended.
    void Destroy() override { Trace().push_back("IMonsterHunter.Destroy"); }
};

// The key is the hunt type, and Rogue reads key 0. Each type has a single difficulty, so index 0
// is the only one that exists; the refusal test relies on index 5 and type 7 having no row.
constexpr const char* kHunts = R"({"Contents":[
    {"key":0,"value":{"Description":"赏金任务","Difficulty":[{"TimeLimit":60}]}},
    {"key":1,"value":{"Description":"强盗","Difficulty":[{"TimeLimit":90}]}}]})";

// Starts every test in a running Ulmarch battle with a hero. Encounter and boss requests are
// answered inside the fixture, and most checks read the battle event log or the manager's own
// fields.
class SideFlowsTest : public StartFixture {
protected:
    void SetUp() override {
        // The doubles are registered before the base set-up and before Start, so the registry
        // already holds them when the battle begins.
        GameModeRegistry::RegisterProcess("IGameModeProEncounter", [] {
            return std::make_shared<TraceProcess>("IGameModeProEncounter", false);
        });
        GameModeRegistry::Process<HunterProcess>("IGameModeProHunter");
        GameModeRegistry::Generator<HunterGenerator>("IMonsterHunter");
        StartFixture::SetUp();
        Config::InstallProgressionSources();
        Config::ModeLimitSources::Install();  // the top floor from the stage table
        tables.LoadSample<Config::GuideEntryConfigTable>();
        tables.Load<Config::BonusHunterTable>(kHunts);
        BattleAnswers::Answer<BossFightStarted>(
            [this](const BossFightStarted&) { ++bossRequests; });
        // The reply is given inside the call itself, so a test can check the encounter's state
        // right after FightWithEncounter without stepping frames.
        BattleAnswers::Answer<EncounterMet>([this](const EncounterMet& met) {
            teammates.push_back(met.teammate);
            EXPECT_EQ(met.battleCfgId, 0u);
            if (refuseEncounter)
                met.refused("拒绝");
            else
                met.accepted();
        });
        // Level 2 is past floor 1's pre-boss guide; guide 2010 opens the automatic challenge.
        UserData::Instance().Level()->SetValue(2);
        UserData::Instance().FinishGuide(AutoFightWithBoss::AUTO_CLICK_GUIDE);
        Start(GameMode::Ulmarch);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use
        // ControllPlayer() without checking it again.
        ASSERT_NE(manager->ControllPlayer(), nullptr);
    }

    // The refusals' text ids in order.
    std::vector<int> Refusals() const {
        // The search text " refused " is nine characters long, so at + 9 is where the number
        // starts: a line holding " refused 10081" yields 10081. Digits must follow directly,
        // because std::stoi throws when it finds none.
        std::vector<int> ids;
        for (const auto& line : BattleEventLog::Lines()) {
            const auto at = line.find(" refused ");
            if (at != std::string::npos)
                ids.push_back(std::stoi(line.substr(at + 9)));
        }
        return ids;
    }
    // Matches the start of a kind after a space, so "autochallenge" also counts the "autochallenge
    // quick" and "autochallenge kills" lines. A line adds one at most, however often it matches.
    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& line : BattleEventLog::Lines())
            n += line.find(" " + kind) != std::string::npos ? 1 : 0;
        return n;
    }
    std::shared_ptr<UserData> Opponent() {
        auto model = OtherModel();
        model->Name()->SetValue(std::string("对手"));
        return model;
    }
    // The kill count is raised first because the boss fight is asked for right after it. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void SpawnBoss() {
        monsters->KillMonsterCount.SetValue(11);
        ASSERT_TRUE(manager->FightWithBoss());
        ASSERT_NE(monsters->Boss(), nullptr);
    }
    // Keeps the order of CurrentMonsters, so when the first monster is a runaway it is also the
    // first entry here. The pointers are borrowed from the monsters and should not be kept past
    // the wave.
    std::vector<MonsterHunter1*> Runaways() const {
        std::vector<MonsterHunter1*> found;
        for (auto* monster : monsters->CurrentMonsters()) {
            if (auto* runaway = monster->GetComponent<MonsterHunter1>())
                found.push_back(runaway);
        }
        return found;
    }
    // The hunter flag is up at once, but the mode turns to Hunter only after the delay, so the two
    // checks sit on either side of the steps. Difficulty 0 is the one row each type has.
    void StartWave(Config::BonusHunterType type) {
        manager->StartGameHunter(type, 0);
        ASSERT_TRUE(manager->_isInHunter);
        Steps(60);  // 1.5 s, then the next room's wave
        ASSERT_EQ(manager->CurrentMode(), GameMode::Hunter);
    }

    int bossRequests = 0;
    // The teammate id of each encounter request in the order sent; it stays empty when the manager
    // refuses before asking.
    std::vector<std::uint32_t> teammates;
    // Must be set before FightWithEncounter, since the answer is chosen while that call runs.
    bool refuseEncounter = false;
};

// ---- Encounters ----

TEST_F(SideFlowsTest, AnEncounterIsRefusedByTheFlowsThatHoldTheField) {
    manager->_isRespawning = true;
    manager->FightWithEncounter(Opponent(), nullptr);
    manager->_isRespawning = false;
    EXPECT_TRUE(Refusals().empty());  // silent

    // The respawn flag is down again by now, so the boss alone causes this refusal. The empty
    // teammates list shows that no request went out.
    SpawnBoss();
    manager->FightWithEncounter(Opponent(), nullptr);
    EXPECT_EQ(Refusals(), std::vector<int>{10081});
    EXPECT_TRUE(teammates.empty());
    EXPECT_FALSE(manager->_isInEncounter);
}

TEST_F(SideFlowsTest, AFakeFriendGoesOutAsTeammateZeroAndStillFights) {
    // Borrowing the id of a listed fake friend is what makes this mate fake: the request must then
    // carry 0 instead of that id, while the mate still joins as a fighter.
    const auto& fake = *Config::ConfigsExtensions::FAKE_FRIENDS()[0];
    auto mate = OtherModel();
    mate->ID()->SetValue(fake.ID);
    manager->FightWithEncounter(Opponent(), mate);
    ASSERT_EQ(teammates, std::vector<std::uint32_t>{0});
    EXPECT_TRUE(manager->_isInEncounter);
    ASSERT_NE(manager->VSPlayer, nullptr);
    ASSERT_EQ(manager->FriendPlayers.size(), 1u);
    Steps(65);
    EXPECT_TRUE(manager->FriendPlayers[0]->IsStartRun());
    EXPECT_EQ(manager->CurrentMode(), GameMode::Encounter);
    // The roster and the manager must point at the same person; a second copy of the opponent
    // would fail here.
    EXPECT_EQ(manager->Roster.VSPlayer->person, manager->VSPlayer->person());

    manager->returnToUlmarch();
    EXPECT_EQ(manager->CurrentMode(), GameMode::Ulmarch);
    EXPECT_EQ(manager->Roster.VSPlayer, nullptr);
    EXPECT_TRUE(manager->Roster.FriendPlayers.empty());
}

TEST_F(SideFlowsTest, WithoutATeammateTwoDoorsStartTheOpponentAtOnce) {
    std::optional<ShowHpPersonInfo> caption;
    // Subscribed before the fight because the caption is shown during the call, and disposed of
    // right after it since the handler writes to a local variable.
    auto watch =
        platform::rx::MessageBroker::Default().Receive<MessageParamShowPersonHpUpHead>().Subscribe(
            [&caption](const MessageParamShowPersonHpUpHead& head) {
                if (head.isShow && head.hpType == HpType::Monster)
                    caption = head.info;
            });
    manager->FightWithEncounter(OtherModel(), nullptr);  // a record without a name
    watch.Dispose();
    // The optional tells a caption with an empty name apart from no caption at all, which a plain
    // string could not do.
    ASSERT_TRUE(caption.has_value());
    EXPECT_EQ(caption->personName, "");
    EXPECT_TRUE(manager->FriendPlayers.empty());
    Steps(65);  // past the 2 s: the hero is released, the opponent waits
    ASSERT_NE(manager->VSPlayer, nullptr);
    EXPECT_FALSE(manager->VSPlayer->IsStartRun());
    auto& broker = platform::rx::MessageBroker::Default();
    // One door message is not enough. Only the second releases the opponent, and it does so within
    // the Publish call, with no step in between.
    broker.Publish(MessageParamEnterDoor{});
    EXPECT_FALSE(manager->VSPlayer->IsStartRun());
    broker.Publish(MessageParamEnterDoor{});
    EXPECT_TRUE(manager->VSPlayer->IsStartRun());
    Steps(130);  // the 4 s start has nothing left to do
    EXPECT_TRUE(manager->VSPlayer->IsStartRun());
}

// Here the refusal comes from the answer and not from the manager's own checks, so nothing of the
// encounter may be set up before the acceptance arrives.
TEST_F(SideFlowsTest, ARefusedEncounterChangesNothing) {
    refuseEncounter = true;
    manager->FightWithEncounter(Opponent(), nullptr);
    EXPECT_FALSE(manager->_isInEncounter);
    EXPECT_EQ(manager->VSPlayer, nullptr);
}

// ---- Hunter waves ----

TEST_F(SideFlowsTest, AHunterWaveIsRefusedWithItsReason) {
    // While the hero is changing floors the wave is refused with text 10076, the first of the two
    // ids compared at the end. The missing rows below add log errors but no text id.
    manager->_isInNextFloor = true;
    EXPECT_FALSE(manager->CanStartGameHunter());
    manager->_isInNextFloor = false;
    // Rows the tables lack: refused, logged, no wave.
    manager->StartGameHunter(Config::BonusHunterType::Rogue, 5);
    manager->StartGameHunter(static_cast<Config::BonusHunterType>(7), 0);
    EXPECT_FALSE(manager->_isInHunter);
    EXPECT_EQ(ErrorsNaming("hunter wave refused"), 2);

    // Starting a proper wave after the failed ones shows that they left no state behind. The
    // second start then meets a running wave and gives 10078.
    StartWave(Config::BonusHunterType::Bandit);
    manager->StartGameHunter(Config::BonusHunterType::Bandit, 0);
    EXPECT_EQ(Refusals(), (std::vector<int>{10076, 10078}));
    EXPECT_TRUE(Runaways().empty());  // a Bandit wave has no runaways
}

TEST_F(SideFlowsTest, AWaveSwapsTheGeneratorAndItsEndBringsTheMainPairBack) {
    // Kept as a raw pointer so the last check proves that the very same generator comes back, not
    // a new one of the same kind.
    auto* mainGenerator = manager->_iMonsterGenerator;
    StartWave(Config::BonusHunterType::Rogue);
    EXPECT_NE(monsters->iMonster(), mainGenerator);
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "IGameModeProHunter.OnStart 赏金任务 60"),
              Trace().end());
    manager->OnHunterEnd();
    EXPECT_FALSE(manager->_isInHunter);
    EXPECT_EQ(manager->CurrentMode(), GameMode::Ulmarch);
    EXPECT_EQ(monsters->iMonster(), mainGenerator);
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "IMonsterHunter.Destroy"), Trace().end());
}

TEST_F(SideFlowsTest, TheRunawaysPortalBandsCountdownAndDeath) {
    StartWave(Config::BonusHunterType::Rogue);
    auto runaways = Runaways();
    ASSERT_FALSE(runaways.empty());
    MonsterHunter1* runaway = runaways[0];
    // Taken from the same place in the list as runaways[0], so the health changed below belongs to
    // the runaway being watched.
    Person* person = monsters->CurrentMonsters()[0]->person();
    const float max = person->PersonAttr()->MaxHp;
    struct Band {
        float fraction;
        int band;
    };
    // Each band includes its upper edge: 0.76 of full health is still -1, exactly 0.75 is band 0,
    // 0.5 is band 1 and 0.25 is band 2. Zero health stays in band 2.
    for (const Band b : {Band{1, -1}, Band{0.76f, -1}, Band{0.75f, 0}, Band{0.5f, 1},
                         Band{0.26f, 1}, Band{0.25f, 2}, Band{0, 2}})
        EXPECT_EQ(runaway->GetPortIndexByHp(max * b.fraction), b.band) << b.fraction;

    // Keep the hero out of reach: no countdown while it never comes within 8.
    manager->ControllPlayer()->GotoLock(true);
    manager->ControllPlayer()->GetTransform()->SetPosition({500, 0, 500});
    Steps(30);
    EXPECT_FALSE(runaway->IsCountingDown());

    // A band change from afar starts the countdown; the hero's arrival later keeps that one.
    person->ReactiveHp.SetValue(max * 0.6f);
    // At 0.6 the health lies between 0.5 and 0.75, so the band goes from -1 to 0. The steps leave
    // time for the portal change, after which the countdown runs.
    Steps(45);
    EXPECT_TRUE(runaway->IsCountingDown());
    // Healed back above 75 %: a portal change again.
    person->ReactiveHp.SetValue(max);
    // Checked without a step: the change from band 0 back to -1 stops the running countdown at
    // once, and a new one starts only after the next steps.
    EXPECT_FALSE(runaway->IsCountingDown());
    Steps(45);
    EXPECT_TRUE(runaway->IsCountingDown());
    auto* monster = monsters->CurrentMonsters()[0];
    manager->ControllPlayer()->GetTransform()->SetPosition(monster->GetTransform()->Position());
    // 225 steps are enough for the countdown to run out. Had the hero's arrival started a second
    // one, the log would hold two escapes under this name.
    Steps(7 * 30 + 15);
    // One countdown, one escape.
    EXPECT_EQ(Count("hunter escape " + monster->GetGameObject()->Name()), 1);
}

TEST_F(SideFlowsTest, AKilledRunawayDiesWhereItFellAndDropsItsBox) {
    StartWave(Config::BonusHunterType::Rogue);
    std::vector<bool> slider;
    recordingHud->hidePortalSlider = [&slider](bool hide) { slider.push_back(hide); };
    auto* monster = monsters->CurrentMonsters()[0];
    // Read before the health drops, because the band change caused by the blow could otherwise
    // have moved the monster already.
    const auto fell = monster->GetTransform()->Position();
    // The killing blow crosses a band: the portal change it starts finds no portal.
    monster->person()->ReactiveHp.SetValue(0);
    // The death is announced by hand with the hero as owner; the box and the death line in the log
    // are expected after this message.
    MessageParamDie death;
    death.owner = manager->ControllPlayer()->person();
    death.target = monster->person();
    platform::rx::MessageBroker::Default().Publish(death);
    EXPECT_NEAR(monster->GetTransform()->Position().x, fell.x, 1e-4f);
    Steps(5);
    EXPECT_EQ(Count("hunter box"), 1);
    EXPECT_TRUE(Logged("hunter death"));
    // The layer is read from the first child, where the visible change is expected, not from the
    // monster's root object.
    auto* part = monster->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(part->Layer(), platform::LayerMask::NameToLayer("Monster"));  // the death shows
    Steps(70);  // after 2 s it is hidden
    EXPECT_EQ(part->Layer(), platform::LayerMask::NameToLayer("Invisiable"));
    ASSERT_FALSE(slider.empty());
    EXPECT_TRUE(slider.back());  // the slider stays hidden
}

// ---- The activity finish ----

class ActivityFinishTest : public SideFlowsTest {
protected:
    // The base set-up runs first, so the item table and the two handlers are added on top of a
    // battle that is already running.
    void SetUp() override {
        SideFlowsTest::SetUp();
        tables.Load<Config::ItemTable>(R"({"Contents":[
            {"key":100001,"value":{"Type":1}},{"key":300036,"value":{"Type":36}},
            {"key":300037,"value":{"Type":37}}]})");
        // Records the result and finishes at once, so OnActivityFinish is not held up by a window
        // waiting for the player.
        Results().activitySettlement = [this](bool victory,
                                              const ActivityRewards& rewards) -> platform::Routine {
            settlements.push_back(victory);
            listed = rewards.items.size();
            co_return;
        };
        // Keeps the callback instead of calling it, which lets each case decide when the rewards
        // arrive, or that they arrive too late.
        BattleAnswers::Answer<ActivityChallengeWon>(
            [this](const ActivityChallengeWon& won) { reply = won.rewarded; });
    }
    // Three items and one supporter. Types 36 and 37 are filtered out, which leaves one listed
    // item, and the supporter brings the logged count to 2.
    static ActivityRewards Gained() {
        ActivityRewards gained;
        for (std::uint32_t id : {100001u, 300036u, 300037u}) {
            auto& item = gained.items.emplace_back();
            item.set_id(id);
            item.set_count(1);
        }
        gained.supporters.emplace_back();
        return gained;
    }
    std::vector<bool> settlements;
    std::size_t listed = 0;
    std::function<void(const ActivityRewards&)> reply;
};

// A loss with the town menus open takes neither the settlement nor the long waits of a win, so
// five steps are enough for the routine to end.
TEST_F(ActivityFinishTest, LostInTheTownShowsTheTextOnlyAndEndsTheBattle) {
    field->townMenusActive = [] { return true; };
    auto running = manager->StartCoroutine(manager->OnActivityFinish(false, 1));
    Steps(5);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_TRUE(settlements.empty());
    EXPECT_EQ(manager->CurrentMode(), GameMode::None);
}

TEST_F(ActivityFinishTest, AWinListsWhatArrivedWithinTwoSecondsWithoutTypes36And37) {
    struct Case {
        bool behind, late;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        settlements.clear();
        manager->isRunBackGround_.SetValue(c.behind);
        auto running = manager->StartCoroutine(manager->OnActivityFinish(true, 2));
        Steps(40);  // the slow motion
        // The request for rewards must have gone out by now. Calling an empty std::function would
        // throw, so the case stops here if it has not.
        ASSERT_TRUE(reply);
        if (!c.late)
            reply(Gained());
        Steps(70);
        if (c.late)
            reply(Gained());  // too late for the result
        Steps(5);
        EXPECT_FALSE(running.IsRunning());
        // Behind another screen no settlement is shown, yet the log line below still counts the
        // rewards.
        EXPECT_EQ(settlements.size(), c.behind ? 0u : 1u);
        if (!c.behind) {
            EXPECT_EQ(listed, c.late ? 0u : 1u);
        }
        // The log counts every entry shown: the gold and the supporter, or nothing.
        EXPECT_TRUE(Logged(c.late ? "activity won 2.000 0.000" : "activity won 2.000 2.000"))
            << c.behind << c.late;
        // Cleared so that the next case cannot pass its check with the old callback; the battle is
        // then started anew because the finish has ended it.
        reply = nullptr;
        Start(GameMode::Ulmarch);
    }
}

// ---- The potion ----

TEST_F(SideFlowsTest, APotionSkipsABossAlreadyUpAndChallengesTheNextFloorsAtOnce) {
    SpawnBoss();
    manager->TakeDrug();
    EXPECT_TRUE(manager->IsDrugAdded());
    EXPECT_EQ(Count("autochallenge"), 0);
    EXPECT_EQ(bossRequests, 1);
    Steps(1);  // the automatic challenge watches the kill count from its first frame
    // The monsters and the boss are cleared away first, so that no boss still standing holds back
    // the challenge on the next floor.
    monsters->KillAllMonster();
    monsters->SetBoss(nullptr);
    // The floor itself is set before ShowCurrentFloor, whose new value notifies its watchers at
    // once; they would otherwise find the old floor.
    manager->_currentFloor = 2;
    manager->ShowCurrentFloor.SetValue(2);
    EXPECT_EQ(Count("autochallenge quick"), 1);
    EXPECT_EQ(monsters->KillMonsterCount.Value(),
              Config::StageTable::Instance()->GetStageByFloor(2).killingrequirement());
    // The preset is no kill the counter's watchers hear: no challenge of the kill watch follows
    // the quick one (nor, in the game, the guide of a floor's kills over the potion's boss).
    Steps(75);
    EXPECT_EQ(Count("autochallenge kills"), 0);
}

TEST_F(SideFlowsTest, TheBossRewardsCountedWhileAPotionRuns) {
    Message::BossReward reward;
    reward.set_gold(500);
    auto* gem = reward.add_items();
    gem->set_id(100008);
    gem->set_count(2);
    *reward.add_items() = *gem;  // listed twice: both count
    auto* stone = reward.add_items();
    stone->set_id(100007);
    stone->set_count(3);
    manager->DrugAddReward(reward);  // no potion: nothing
    EXPECT_EQ(manager->rewardCount, (std::array<std::int64_t, 5>{}));
    manager->TakeDrug();
    manager->DrugAddReward(reward);
    reward.mutable_equip()->set_eid(1);
    manager->DrugAddReward(reward);
    // Two rewards were counted while the potion ran. The slots are the rewards (2), gold (2 x 500
    // = 1000), equipment (only the second reward had any, so 1), item 100008 (2 x (2 + 2) = 8) and
    // item 100007 (2 x 3 = 6).
    EXPECT_EQ(manager->rewardCount, (std::array<std::int64_t, 5>{2, 1000, 1, 8, 6}));
}

TEST_F(SideFlowsTest, ThePotionsEndKeepsTheChallengeForSmartIdleAndShowsItsMenu) {
    std::vector<std::pair<bool, std::int64_t>> opened;
    Results().openDrugReward = [&opened](bool battleGroup, const std::array<std::int64_t, 5>& c) {
        opened.emplace_back(battleGroup, c[1]);
    };
    // These flags say which menu is on top. The hooks read them by reference, so changing one
    // later takes effect without setting the hook again.
    bool hudOnTop = true, mainOnTop = false;
    recordingHud->onTop = [&hudOnTop] { return hudOnTop; };
    Hub().mainMenuOnTop = [&mainOnTop] { return mainOnTop; };
    Message::BossReward reward;
    reward.set_gold(7);

    // No potion: the component left without smart idle goes, no menu.
    manager->GetGameObject()->AddComponent<AutoFightWithBoss>();
    manager->DrugTimeOver();
    // The component is looked up after a frame has passed, so a removal that takes effect at the
    // end of the frame is seen as well.
    Step();
    EXPECT_EQ(manager->GetComponent<AutoFightWithBoss>(), nullptr);
    EXPECT_FALSE(Logged("potion off"));

    manager->AddSmartBattle();
    manager->TakeDrug();
    manager->DrugAddReward(reward);
    manager->DrugTimeOver();
    Step();
    EXPECT_NE(manager->GetComponent<AutoFightWithBoss>(), nullptr);
    // Smart idle is taken off again so that it plays no part in the two potions that follow.
    manager->RemoveSmartBattle();

    // Over the main menu behind the town; dropped after 10 s with neither on top.
    manager->isRunBackGround_.SetValue(true);
    hudOnTop = false;
    mainOnTop = true;
    manager->TakeDrug();
    manager->DrugAddReward(reward);
    manager->DrugTimeOver();
    Step();
    mainOnTop = false;
    manager->TakeDrug();
    manager->DrugAddReward(reward);
    manager->DrugTimeOver();
    Steps(305);
    mainOnTop = true;
    Steps(5);
    // Three potions ended with a reward but only two menus opened, since the third waited too
    // long. Each shows 7 gold and not a growing sum, so the count starts afresh with every potion.
    EXPECT_EQ(opened, (std::vector<std::pair<bool, std::int64_t>>{{true, 7}, {false, 7}}));
    EXPECT_EQ(manager->rewardCount, (std::array<std::int64_t, 5>{}));
}

// ---- Smart idle ----

TEST_F(SideFlowsTest, SmartIdleChallengesOnceWhenTheKillsAreIn) {
    manager->OnSmartHookChange(true);
    Step();
    EXPECT_NE(manager->ControllPlayer()->GetComponent<AutoUseSkill>(), nullptr);
    auto* autoFight = manager->GetComponent<AutoFightWithBoss>();
    ASSERT_NE(autoFight, nullptr);
    // Reaching 11 kills starts the click delay. The twelfth kill falls inside it and must not
    // start a second challenge, which the count of one confirms.
    monsters->KillMonsterCount.SetValue(11);
    monsters->KillMonsterCount.SetValue(12);  // within the 2 s
    EXPECT_TRUE(autoFight->IsClicking());
    Steps(65);
    EXPECT_EQ(Count("autochallenge kills"), 1);
    EXPECT_NE(monsters->Boss(), nullptr);
}

TEST_F(SideFlowsTest, AGuideFloorOrTheTopFloorGetsNoAutomaticChallenge) {
    UserData::Instance().Level()->SetValue(1);  // floor 1's pre-boss guide is ahead
    manager->AddSmartBattle();
    Step();
    monsters->KillMonsterCount.SetValue(11);
    Steps(65);
    EXPECT_EQ(Count("autochallenge"), 0);
    // The boss text explains why no challenge comes: 10025 on the guide floor here, and 10026
    // after a lost boss fight in the next test.
    EXPECT_EQ(manager->GetBossFloorDes(), UI::TranslationManager::GetTransResultById(10025));

    UserData::Instance().Level()->SetValue(2);
    manager->_currentFloor = static_cast<std::int32_t>(Config::StageTable::GetMaxFloor());
    auto* autoFight = manager->GetComponent<AutoFightWithBoss>();
    EXPECT_FALSE(autoFight->CanAutoClick());
    // QuickStart does not ask CanAutoClick: on the top floor that says no, and the quick challenge
    // is logged all the same.
    autoFight->QuickStart();
    EXPECT_EQ(Count("autochallenge quick"), 1);
}

TEST_F(SideFlowsTest, ABossThatBeatTheHeroBlocksTheChallengeUntilItDiesByAHit) {
    manager->AddSmartBattle();
    Step();
    auto* autoFight = manager->GetComponent<AutoFightWithBoss>();
    SpawnBoss();
    auto& broker = platform::rx::MessageBroker::Default();
    MessageParamDie heroDown;
    heroDown.target = manager->ControllPlayer()->person();
    broker.Publish(heroDown);
    EXPECT_FALSE(autoFight->CanAutoClick());
    EXPECT_EQ(manager->GetBossFloorDes(), UI::TranslationManager::GetTransResultById(10026));
    // Both target and owner are filled in, since the block is lifted by a boss killed by someone.
    // The hero's death above needs only the target.
    MessageParamDie bossDown;
    bossDown.target = monsters->Boss()->person();
    bossDown.owner = manager->ControllPlayer()->person();
    broker.Publish(bossDown);
    EXPECT_TRUE(autoFight->CanAutoClick());
}

TEST_F(SideFlowsTest, SmartIdleSwitchesFollowTheHeroAndThePotion) {
    Player* hero = manager->ControllPlayer();
    // With no hero there is nothing to carry AutoUseSkill, so switching on must add nothing on
    // either side. The pointer is put back before the rest of the test needs it.
    manager->ControllPlayer_ = nullptr;
    manager->OnSmartHookChange(true);
    EXPECT_FALSE(manager->IsSmartBattleAdded());
    EXPECT_EQ(manager->GetComponent<AutoFightWithBoss>(), nullptr);
    manager->ControllPlayer_ = hero;

    manager->AddSmartBattle();
    manager->TakeDrug();
    // The potion still needs the automatic challenge, so AutoFightWithBoss stays on the manager
    // while the hero loses AutoUseSkill. Only ClearAndReset, which ends the potion too, removes
    // the last of it.
    manager->RemoveSmartBattle();
    Step();
    EXPECT_NE(manager->GetComponent<AutoFightWithBoss>(), nullptr);
    EXPECT_EQ(hero->GetComponent<AutoUseSkill>(), nullptr);
    manager->ClearAndReset();
    Step();
    EXPECT_EQ(manager->GetComponent<AutoFightWithBoss>(), nullptr);
    EXPECT_FALSE(manager->IsDrugAdded());
}

}  // namespace
}  // namespace Orvex::Data::Test
