// The hunt and the encounter inside the main battle on the forest map with their real processes
// and the hunt's generator: the hunt's clock, rage, ratio, single report and unplaceable pack; the
// encounter's deciding death, its loss and win finishes and a refused win report. The reports go
// to doubles that hold their answers, except for a treasure-map hunter tile's hunt, started and
// reported against the running local server.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleTargetFakes.h"
#include "battle/flow/BattleAnswers.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "StartFixture.h"
#include "battle/treasure_map/SearchMapRequests.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "features/modes/vitality/VitalityRequests.h"
#include "devserver/DevServer.h"
#include "features/social/encounters/EncounterRequests.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/ReplyWait.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/records/SearchMapDataDefine.h"
#include "support/LocalServerSession.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/modes/IGameModeProEncounter.h"
#include "battle/modes/IGameModeProHunter.h"
#include "battle/monsters/Monster.h"
#include "battle/team/Player.h"
#include "data/core/ConfigsExtensions.h"
#include "data/modes/BonusHunterTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/modes/ModeLimitSources.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/BlessChestData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Data::Test {
namespace {

using Config::BonusHunterType;

// Hunts and encounters run here inside a started forest battle, driven by stepped frames and by
// deaths the tests cause themselves. The shared set-up registers the mode processes, starts the
// battle and answers what the modes ask, recording reports and finished modes in lists that the
// tests read afterwards. The encounter tests build on it, keeping the reply callbacks so that each
// test picks when a win is answered. The tile tests also start a server, install real requests
// over the recording answers and compare the local map with the stored character.
class HuntModeTest : public StartFixture {
protected:
    void SetUp() override {
        GameModeRegistry::Process<IGameModeProHunter>("IGameModeProHunter");
        GameModeRegistry::Generator<IMonsterHunter>("IMonsterHunter");
        GameModeRegistry::Process<IGameModeProEncounter>("IGameModeProEncounter");
        StartFixture::SetUp();
        Config::InstallProgressionSources();
        Config::ModeLimitSources::Install();
        BattleAnswers::Answer<HuntFinished>([this](const HuntFinished& finished) {
            reports.push_back({finished.ratio, finished.success});
        });
        // An encounter's start is accepted on the spot, so Encounter() only has to step frames.
        // The finish below is different: its reply is left open.
        BattleAnswers::Answer<EncounterMet>([](const EncounterMet& met) { met.accepted(); });
        // Both callbacks are stored unanswered, in the order of the reports: answers.at(0) belongs
        // to the first encounter of a test, answers.at(1) to the second.
        BattleAnswers::Answer<EncounterFinished>([this](const EncounterFinished& finished) {
            encounterReports.push_back(finished.win);
            answers.push_back({finished.accepted, finished.refused});
        });
        // Each finish becomes the mode's number and its outcome, so comparing the whole list also
        // proves that a mode finished exactly once: "23 won" for a hunt, "14 lost" for an
        // encounter.
        OnModeFinished([this](GameMode mode, bool won) {
            finishes.push_back(std::to_string(static_cast<int>(mode)) + (won ? " won" : " lost"));
        });
        UserData::Instance().Level()->SetValue(2);
        Start(GameMode::Ulmarch);
        ASSERT_NE(manager->ControllPlayer(), nullptr);
        // Borrowed from the manager, which keeps ownership. It is the same process for each hunt
        // of a test, so it can still be read after the hunt has ended.
        hunter = dynamic_cast<IGameModeProHunter*>(manager->_iModeHunter.get());
        ASSERT_NE(hunter, nullptr);
    }

    // One hunt row per type: `count` elites of `monster` (the stage's own melee monster by default).
    void Hunts(int count, int timeLimit, std::uint32_t monster = 0) {
        // Zero stands for no choice: the first entry of the melee pool of floor 1's stage at level
        // 2 is taken, a monster the loaded stage names itself.
        if (monster == 0) {
            const auto& stage = Config::StageTable::GetStageConfigByLevel(
                Config::StageTable::Instance()->GetStageByFloor(1), 2);
            monster = stage.monsters().meleemonsterpool(0);
        }
        // With a count of 5, a limit of 60 and monster 7 the row reads
        // {"Description":"hunt","Difficulty":[{"TimeLimit":60,"Monsters":[{"Monsters":7,"MonstersCount":5}]}]}.
        // It has a single difficulty, which is why the tests start their hunts with 0 as the
        // second argument.
        const std::string row = R"({"Description":"hunt","Difficulty":[{"TimeLimit":)" +
                                std::to_string(timeLimit) + R"(,"Monsters":[{"Monsters":)" +
                                std::to_string(monster) + R"(,"MonstersCount":)" +
                                std::to_string(count) + "}]}]}";
        tables.Load<Config::BonusHunterTable>(R"({"Contents":[{"key":0,"value":)" + row +
                                              R"(},{"key":1,"value":)" + row + "}]}");
    }
    // The table must be loaded through Hunts() first. A failed ASSERT leaves only this helper, not
    // the calling test, which then goes on without a running hunt.
    void StartHunt(BonusHunterType type) {
        manager->StartGameHunter(type, 0);
        ASSERT_TRUE(manager->IsInHunter());
        // The hero stays where it is: the clock and the kills are the test's.
        Steps(60);
    }
    // Health goes to zero before the message is published, so whoever hears of the death already
    // finds the monster dead. The hero is named as the killer. The tests read tips and ratios
    // straight after this call, without a frame in between.
    void Kill(Data::Monster* monster) {
        monster->person()->ReactiveHp.SetValue(0);
        MessageParamDie death;
        death.owner = manager->ControllPlayer()->person();
        death.target = monster->person();
        platform::rx::MessageBroker::Default().Publish(death);
    }
    // A snapshot: monsters killed later stay in the returned list, so a test can go on reading the
    // attributes of its pack by index.
    std::vector<Data::Monster*> Living() const {
        std::vector<Data::Monster*> found;
        for (Data::Monster* m : monsters->CurrentMonsters())
            if (!m->person()->isDie())
                found.push_back(m);
        return found;
    }
    static std::string Tip(int id) { return UI::TranslationManager::GetTransResultById(id); }

    struct Report {
        float ratio;
        bool success;
    };
    struct Answer {
        std::function<void()> accepted, refused;
    };
    IGameModeProHunter* hunter = nullptr;
    std::vector<Report> reports;
    std::vector<bool> encounterReports;
    std::vector<Answer> answers;
    std::vector<std::string> finishes;
};

// Killing the pack gives 0.5, and a living hero adds 0.5 * left / limit. The first case is 0.5 +
// 0.5 * 30 / 60 = 0.75, the escape 0.5 * 40 / 60 = 1/3. In the last case the hero is dead, so the
// 50 seconds left add nothing to the pack's 0.5.
TEST(HuntRatioTest, HalfForThePackAndHalfForTheTimeLeftWhileTheHeroLives) {
    struct Case {
        bool allKilled, alive;
        int left, limit;
        float ratio;
    } cases[] = {
        {true, true, 30, 60, 0.75f},      // the whole pack at half time
        {false, true, 0, 60, 0.0f},       // time out
        {false, true, 40, 60, 1.0f / 3},  // an escape with 40 of 60 left
        {false, false, 50, 60, 0.0f},     // the hero died
        {true, false, 50, 60, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(IGameModeProHunter::ResultRatio(c.allKilled, c.alive, c.left, c.limit), c.ratio,
                    1e-5f)
            << c.left << "/" << c.limit;
}

TEST_F(HuntModeTest, BanditsEnrageAtEachKillAndTheLastWinsWithOneReport) {
    Hunts(5, 60);
    StartHunt(BonusHunterType::Bandit);
    ASSERT_EQ(manager->CurrentMode(), GameMode::Hunter);
    auto pack = Living();
    ASSERT_EQ(pack.size(), 5u);
    for (Data::Monster* m : pack)
        EXPECT_EQ(m->type, Data::Monster::MonsterType::goblinsRed);

    // Before the hero's first attack the clock holds.
    manager->ControllPlayer()->GotoLock(true);
    // Well over two seconds of battle, as 31 frames are enough for a one-second limit in the next
    // test; the clock must still show its full 60.
    Steps(90);
    EXPECT_EQ(hunter->TimeLeft().Value(), 60);

    // The monster that dies last is the one measured, as it lives through the four kills before
    // its own.
    const float base = pack[4]->person()->PersonAttr()->GlobalAttackRation();
    Kill(pack[0]);
    EXPECT_EQ(hunter->Tips().Value(), Tip(10105));
    Kill(pack[1]);
    // The rage compounds: two kills give 1.3 * 1.3 = 1.69 times the base, not 1.6.
    EXPECT_NEAR(pack[4]->person()->PersonAttr()->GlobalAttackRation(), base * 1.69f, 1e-4f);

    // The last death is a win before it counts as a kill: no kill tip, one report.
    Kill(pack[2]);
    Kill(pack[3]);
    // Taken after the fourth kill, so that an unchanged value after the fifth shows the last death
    // raised nothing.
    const float before = pack[4]->person()->PersonAttr()->GlobalAttackRation();
    Kill(pack[4]);
    EXPECT_EQ(hunter->Tips().Value(), Tip(10106));
    EXPECT_FLOAT_EQ(pack[4]->person()->PersonAttr()->GlobalAttackRation(), before);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].success);
    EXPECT_NEAR(reports[0].ratio, 1.0f, 1e-5f);  // every elite, the clock never ran
    Steps(70);
    EXPECT_FALSE(manager->IsInHunter());
    EXPECT_EQ(manager->CurrentMode(), GameMode::Ulmarch);
    // The running process has to be the very object the manager keeps for the forest, so the
    // battle goes on with its old state and not with a fresh process.
    EXPECT_EQ(manager->_iGameModeProcess, manager->_iModeUlmarch.get());
    EXPECT_EQ(finishes, std::vector<std::string>{"23 won"});
}

TEST_F(HuntModeTest, ADeathAndATimeOutInOneSecondReportOnce) {
    Hunts(2, 1);
    StartHunt(BonusHunterType::Rogue);
    Player* hero = manager->ControllPlayer();
    hero->GotoLock(true);
    // The clock waits for the hero's first attack; releasing the attacking state sets it going
    // without a real fight.
    hero->person()->UnlockState(Person::PersonState::Attacking);
    Steps(31);  // the clock ran its second: the next tick times out
    // Called directly, with no frame since the clock ran down, so the death and the time-out
    // compete for the same ending.
    hunter->onPlayerDie(*hero);
    Steps(40);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].success);
    // Zero by either route: the pack still stands, a dead hero earns no time share, and a time-out
    // has no seconds left to share.
    EXPECT_EQ(reports[0].ratio, 0.0f);
    EXPECT_EQ(hunter->Tips().Value(), Tip(10107));
}

TEST_F(HuntModeTest, APackThatCannotBePlacedEndsTheHuntUnreported) {
    Hunts(3, 60, 999999);  // no such monster
    manager->StartGameHunter(BonusHunterType::Bandit, 0);
    Steps(80);
    EXPECT_FALSE(manager->IsInHunter());
    EXPECT_EQ(manager->CurrentMode(), GameMode::Ulmarch);
    EXPECT_TRUE(reports.empty());
    // The start of a hunt must not leave the hero locked when the pack fails, or the forest battle
    // could not go on.
    EXPECT_TRUE(manager->ControllPlayer()->person()->state() != Person::PersonState::Lock);
    // The mode still finishes as lost, although no report was sent: listeners to the finish hear
    // of a hunt that the report's receiver never does.
    EXPECT_EQ(finishes, std::vector<std::string>{"23 lost"});
}

// ---- The encounter ----

class EncounterModeTest : public HuntModeTest {
protected:
    // Without a mate the hero fights alone. The encounter counts as entered at once, but the mode
    // changes only during the frames that follow, so the process is fetched after them; before
    // that the pointer could still be the forest's. Each call fetches it anew.
    void Encounter(std::shared_ptr<UserData> mate = nullptr) {
        auto opponent = OtherModel();
        manager->FightWithEncounter(opponent, std::move(mate));
        ASSERT_TRUE(manager->IsInEncounter());
        Steps(65);
        ASSERT_EQ(manager->CurrentMode(), GameMode::Encounter);
        encounter = manager->_iGameModeProcess;
    }
    void SetUp() override {
        HuntModeTest::SetUp();
        Results().modeSettlement = [this](std::int32_t type, bool victory, const auto&,
                                          std::function<void()>) -> platform::Routine {
            // Only the call is recorded and the routine ends at once, so the battle never waits
            // for a settlement screen to close.
            settlements.push_back({type, victory});
            co_return;
        };
    }
    std::vector<std::pair<int, bool>> settlements;
    IGameModePro* encounter = nullptr;
};

TEST_F(EncounterModeTest, TheFirstDeathOfAFrameDecidesAndAnAllyDecidesNothing) {
    Encounter(OtherModel());
    ASSERT_EQ(manager->FriendPlayers.size(), 1u);
    // An ally's death must leave the encounter open, otherwise the hero's death below would no
    // longer be the deciding one.
    encounter->onPlayerDie(*manager->FriendPlayers[0]);
    EXPECT_FALSE(manager->isEncountFinish);
    encounter->onPlayerDie(*manager->ControllPlayer());
    // No frame passes between the two deaths. The hero fell first, so the opponent's death must
    // neither turn the loss into a win nor add a second report.
    encounter->onPlayerDie(*manager->VSPlayer);
    EXPECT_EQ(encounterReports, std::vector<bool>{false});
    // The report is still unanswered here: a loss returns to the forest without its reply, whereas
    // a win waits for one.
    Steps(70);
    EXPECT_EQ(manager->CurrentMode(), GameMode::Ulmarch);
    EXPECT_EQ(finishes, std::vector<std::string>{"14 lost"});
    EXPECT_EQ(settlements, (std::vector<std::pair<int, bool>>{{6, false}}));
}

TEST_F(EncounterModeTest, ALossOverTheTownShowsNoFailureScreen) {
    // With the town's menus open the loss still finishes the mode, but the settlement must not be
    // called.
    field->townMenusActive = [] { return true; };
    Encounter();
    encounter->onPlayerDie(*manager->ControllPlayer());
    Steps(70);
    EXPECT_EQ(finishes, std::vector<std::string>{"14 lost"});
    EXPECT_TRUE(settlements.empty());
}

TEST_F(EncounterModeTest, AWinWaitsForItsOwnReplyAndTakesTheChestBehindTheTown) {
    Encounter();
    encounter->onPlayerDie(*manager->VSPlayer);
    answers.at(0).accepted();
    Steps(150);
    EXPECT_EQ(finishes, std::vector<std::string>{"14 won"});
    EXPECT_EQ(manager->CurrentMode(), GameMode::Ulmarch);

    // The next encounter's win does not go on with the earlier reply.
    UserData::Instance().ChestQueue().push_back(std::make_shared<BlessChestData>());
    manager->isRunBackGround_.SetValue(true);
    Encounter();
    encounter->onPlayerDie(*manager->VSPlayer);
    // The first encounter's callback is called a second time while the second win is waiting. The
    // 150 frames after it, enough for the first win to finish, must bring no new finish.
    answers.at(0).accepted();
    Steps(150);
    EXPECT_EQ(finishes.size(), 1u);
    answers.at(1).accepted();
    Steps(150);
    EXPECT_EQ(finishes, (std::vector<std::string>{"14 won", "14 won"}));
    EXPECT_TRUE(UserData::Instance().ChestQueue().empty());
}

TEST_F(EncounterModeTest, ARefusedWinReportEndsTheEncounterAsALoss) {
    Encounter();
    encounter->onPlayerDie(*manager->VSPlayer);
    // The opponent is dead and the win was reported, yet the refusal decides: the finish and the
    // settlement both say lost.
    answers.at(0).refused();
    Steps(10);
    EXPECT_EQ(finishes, std::vector<std::string>{"14 lost"});
    EXPECT_EQ(settlements, (std::vector<std::pair<int, bool>>{{6, false}}));
    EXPECT_EQ(manager->CurrentMode(), GameMode::Ulmarch);
}

// ---- Treasure-map tile battles against the running local server ----

class TileBattleTest : public HuntModeTest {
protected:
    void SetUp() override {
        HuntModeTest::SetUp();
        server.Start();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("92", R"({"Name":"Tile","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        // The real requests: the hunt's report reaches the server.
        Vitality::InstallVitalityRequests();
        // The encounter's finish reads the player through the configs' task checks.
        UserDataConfigsPlayer::Install();
        // Tile 0 an opened rogue hunt, here and on the server.
        CharacterDataProto record;
        // The stored record is read, changed and written back whole, so the character's other data
        // stays as the server created it.
        record.ParseFromString(server.State().FindCharacter(characterId)->Data);
        auto& m = *record.mutable_searchmapdata();
        ASSERT_EQ(m.tiletypedatas_size(), 25);
        m.set_tiletypedatas(0, 5);
        m.set_tiledetaildatas(0, 1);
        // One bit per tile: bit 0 marks tile 0 as opened and leaves the other bits alone.
        m.set_openned(m.openned() | 1);
        // Two points, so that the one spent by the hunt's start shows as 1 in the stored record.
        record.set_vitalityhp(2);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        Map().TileTypeDatas()[0]->SetValue(5);
        Map().TileDetailDatas()[0]->SetValue(1);
    }
    void TearDown() override {
        // The tile battles, the configs' player and the token are static and outlive the fixture;
        // left set, they would reach into the next test.
        TreasureMapTile::TileBattles() = {};
        Config::ConfigsExtensions::SetPlayer(nullptr);
        HuntModeTest::TearDown();
        server.Stop();
        Net::OXTCPManager::Token.clear();
    }
    static SearchMapDataDefine& Map() { return *UserData::Instance().SearchMapData(); }
    CharacterDataProto Stored() {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(characterId)->Data);
        return record;
    }
    template <class Cond>
    bool StepUntil(Cond cond, int frames = 300) {
        // Pending replies are awaited before each frame, so a callback can take effect in that
        // frame. The condition is tested once more after the loop, which lets a change made by the
        // last frame count.
        for (int frame = 0; frame < frames && !cond(); ++frame) {
            Net::ReplyWait::Await();
            Steps(1);
        }
        return cond();
    }

    devserver::DevServer server;
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
};

TEST_F(TileBattleTest, TheTileStartsItsHuntAndAWinLeavesAChestThere) {
    Hunts(2, 60);
    // The click's battle answer: the server holds tile 0 as the running battle.
    bool answered = false;
    SearchMapRequests::Process(*rest, 0, -1,
                               [&](const Message::SearchMapMsg&) { answered = true; });
    ASSERT_TRUE(StepUntil([&] { return answered; }));

    // The tile as the board calls it on that answer (no board shown: an inactive object).
    auto* object = platform::GameObject::Create("tile");
    object->SetActive(false);
    object->AddComponent<TreasureMapTile>()->StartGameVitality(1);
    EXPECT_TRUE(manager->LockFightFloorBoss);
    // Holds the index of the tile whose battle is running; -1 means none, as after the win below.
    EXPECT_EQ(Map().InMonsterGame(), 0);
    ASSERT_TRUE(StepUntil([&] { return manager->IsInHunter(); }));
    EXPECT_EQ(Stored().vitalityhp(), 1);
    bool named = false;
    // All three parts have to be in one and the same request, not spread over several.
    for (const auto& r : server.Requests())
        named |= r.Path.find("/Vitality/Start") != std::string::npos &&
                 r.Body.find("index=1") != std::string::npos &&
                 r.Body.find("tile=0") != std::string::npos;
    EXPECT_TRUE(named);

    Steps(60);
    for (Data::Monster* m : Living())
        Kill(m);
    ASSERT_TRUE(StepUntil([] { return Map().TileType(0) == 4; }));
    EXPECT_EQ(Map().Remainning()[0]->Value(), 17);
    EXPECT_EQ(Map().InMonsterGame(), -1);
    EXPECT_EQ(Stored().searchmapdata().tiletypedatas(0), 4);
}

TEST_F(TileBattleTest, AnEncounterNamesTheTileAndALossLeavesItEmpty) {
    bool answered = false;
    SearchMapRequests::Process(*rest, 0, -1,
                               [&](const Message::SearchMapMsg&) { answered = true; });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    // Marked by hand, because no tile component runs in this test to do it.
    Map().SetInMonsterGame(0);
    bool started = false;
    // Both outcomes end the wait; what counts here is the request that was sent, read before
    // another one follows it.
    Encounters::StartEncounter(
        *rest, 0, 0, [&] { started = true; }, [&](const std::string&) { started = true; });
    ASSERT_TRUE(StepUntil([&] { return started; }));
    ASSERT_TRUE(server.LastRequest());
    EXPECT_NE(server.LastRequest()->Body.find("tile=0"), std::string::npos);

    bool reported = false;
    Encounters::ReportEncounter(
        *rest, false, [&](const Message::SearchMapMsg&) { reported = true; },
        [&] { reported = true; });
    ASSERT_TRUE(StepUntil([&] { return reported; }));
    EXPECT_EQ(Map().TileType(0), 7);
    EXPECT_EQ(Map().InMonsterGame(), -1);
    EXPECT_EQ(Stored().searchmapdata().tiletypedatas(0), 7);
}

}  // namespace
}  // namespace Orvex::Data::Test
