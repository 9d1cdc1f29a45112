// The duel on the forest map with the real mode: the opponent built from the chosen model on the
// monster side, the assisters entering one frame after each fall, the side checks (a double
// knock-out is a defeat), a full team dropping its assister, and no start without an opponent.
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BattleTargetFakes.h"
#include "DuelProgressStubs.h"
#include "Messages/PVPMsg.pb.h"
#include "battle/flow/BattleDuelTargets.h"

#include "StartFixture.h"
#include "battle/actors/Person.h"
#include "battle/modes/IGameModeProVsPlayer.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/core/ConfigsExtensions.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "features/modes/duel/DuelBattleRequests.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerSession.h"

namespace Orvex::Data::Test {
namespace {

// Runs whole duels through the real mode on StartFixture, stepping frames by hand and reading the
// result from the finish callback. DuelModeTest puts an opponent model in the user data before a
// test calls Start, since the duel is built from it there. Sides are then brought down with Fall,
// and the mode reacts only in the frames stepped afterwards. DuelFinishTest adds a local server, a
// signed-in client and recording hooks, and its Decide plays one duel to the end. Each test sets
// its inputs before Start or Decide and compares the recorded lists afterwards.
class DuelModeTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        // The outcome stays empty until this callback runs, so a duel still going can be told from
        // a lost one.
        OnModeFinished([this](GameMode, bool won) { outcome = won; });
        duel = std::make_shared<IGameModeProVsPlayer>();
        manager->_iModeVsPlayer = duel;
        // Taken by reference, so the assignment below replaces the user data's own pointer and not
        // a copy of it.
        auto& pvp = UserData::Instance().PVPInfo();
        pvp = std::make_shared<PVPData>();
        pvp->CurrentOpponentData = OtherModel({1002});
        pvp->CurrentOpponentIndex = 1;
    }

    // Fills the assist places from 0 in the order given, which is also the order of entry: with
    // {1001, 1003}, 1001 comes in first. Call it before Start.
    void Assisters(UserData& model, std::initializer_list<std::uint32_t> ids) {
        int i = 0;
        for (std::uint32_t id : ids)
            model.AssistSupporter(i++)->SetValue(Owned(model, id));
    }

    // Returns void because ASSERT_NE needs that. A null person ends only this helper, and the
    // calling test runs on with the failure noted.
    static void Fall(Person* person) {
        ASSERT_NE(person, nullptr);
        person->Death(nullptr, Person::DeathReason::Normal);
    }

    std::shared_ptr<IGameModeProVsPlayer> duel;
    std::optional<bool> outcome;
};

TEST_F(DuelModeTest, AssistersEnterAFrameAfterEachFallUntilTheSideIsDown) {
    Assisters(UserData::Instance(), {1001, 1003});
    Start(GameMode::FightWithPlayer);
    Player* hero = manager->ControllPlayer();
    Player* opponent = manager->VSPlayer;
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(opponent->GetGameObject()->Name(), "VSPlayer");
    EXPECT_EQ(opponent->InitData, UserData::Instance().PVPInfo()->CurrentOpponentData);
    EXPECT_EQ(opponent->AtkTargetType.Value(), PersonAttack::TargetType::playerAndSupport);
    EXPECT_EQ(hero->AtkTargetType.Value(), PersonAttack::TargetType::vsPlayerAndSupport);
    // True asks for the player's side, whose two assisters were set above.
    EXPECT_EQ(duel->QueuedAssisters(true), 2u);
    // Were the opponent to fall or to strike in the frames below, the counts would no longer
    // follow from the three Fall calls alone.
    opponent->person()->HitLessATime(2);
    opponent->GotoLock(true);

    Fall(hero->person());
    EXPECT_EQ(Slot(*hero, 0), nullptr);  // not in the same frame
    Step();
    ASSERT_NE(Slot(*hero, 0), nullptr);
    EXPECT_EQ(Slot(*hero, 0)->CfgData()->ID(), 1001u);
    EXPECT_FALSE(duel->Finished());

    // Slot 0 is filled already, so a non-null slot proves little after this fall; the ID changing
    // from 1001 to 1003 shows that the next assister came in.
    Fall(Slot(*hero, 0)->person());
    Step();
    Step();
    ASSERT_NE(Slot(*hero, 0), nullptr);
    EXPECT_EQ(Slot(*hero, 0)->CfgData()->ID(), 1003u);
    EXPECT_EQ(duel->QueuedAssisters(true), 0u);
    EXPECT_FALSE(duel->Finished());

    // The queue is empty now, so this fall leaves no one to enter and the side is down.
    Fall(Slot(*hero, 0)->person());
    Steps(3);
    EXPECT_TRUE(duel->Finished());
    // Finished() turns true before the callback has to have come. At 30 frames a second this
    // allows ten seconds for it.
    Steps(300);
    // Must be an ASSERT: reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(*outcome);
}

TEST_F(DuelModeTest, BothSidesDownInOneFrameIsADefeat) {
    Start(GameMode::FightWithPlayer);
    Player* hero = manager->ControllPlayer();
    Player* opponent = manager->VSPlayer;
    ASSERT_NE(opponent, nullptr);
    // The opponent's supports have to fall too. With one standing, only the hero's side would be
    // down, and the defeat would say nothing about a tie.
    for (const auto& slot : opponent->Supports())
        if (slot)
            Fall(slot->person());
    // No Step may come between these two falls, or the mode could see the opponent down alone and
    // count a win.
    Fall(opponent->person());
    Fall(hero->person());
    Steps(3);
    EXPECT_TRUE(duel->Finished());
    Steps(300);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(*outcome);
}

TEST_F(DuelModeTest, AFullTeamDropsItsAssister) {
    auto& user = UserData::Instance();
    // Team slots are set from 1 and the array is read from 0, so slot 1 gets 2001 and slot 3 gets
    // 2003.
    const std::uint32_t lineUp[3] = {2001, 2002, 2003};
    for (int slot = 1; slot <= 3; ++slot)
        user.Supporter(slot)->SetValue(Owned(user, lineUp[slot - 1]));
    Assisters(user, {2004, 3002});
    Start(GameMode::FightWithPlayer);
    Player* hero = manager->ControllPlayer();
    // Called directly, so no fall is needed. The queue goes from two to one as 2004 takes the last
    // place.
    duel->SpawnAssiter(hero);  // the fourth slot
    ASSERT_NE(Slot(*hero, 3), nullptr);
    EXPECT_EQ(Slot(*hero, 3)->CfgData()->ID(), 2004u);
    // No place is left for 3002: the call logs one error and still takes it off the queue, which
    // goes from one to zero.
    duel->SpawnAssiter(hero);
    EXPECT_EQ(ErrorsNaming("SpawnAssiter Err: NO Free Pos,support.AttachPlayer="), 1);
    EXPECT_EQ(duel->QueuedAssisters(true), 0u);  // dropped
}

TEST_F(DuelModeTest, NoOpponentModelNoDuel) {
    // SetUp has already stored a model, so it is cleared here, before Start reads it.
    UserData::Instance().PVPInfo()->CurrentOpponentData = nullptr;
    Start(GameMode::FightWithPlayer);
    EXPECT_GT(ErrorsNaming("the duel has no opponent model"), 0);
    EXPECT_EQ(manager->VSPlayer, nullptr);
}

// The finish against a local server whose "/PVP/FinishDuel" answers a fixed ranking: the duel
// screen reloads its ranking only for ranks 1 to 50, and the result shows as a screen in front, and
// not behind the town.
// The duel screen as the finished duel refreshes it: each refresh's ranking reload heard.
class DuelScreen final : public BattleDuelTargets {
public:
    // Keeps a reference, so the vector must live as long as the screen may be refreshed.
    explicit DuelScreen(std::vector<bool>& reloads) : _reloads(reloads) {}
    // Records each call, so an empty list means no refresh at all, while {false} means one refresh
    // without a ranking reload.
    void RefreshDuelMenu(bool reloadRanking) override { _reloads.push_back(reloadRanking); }

private:
    std::vector<bool>& _reloads;
};

class DuelFinishTest : public DuelModeTest {
protected:
    void SetUp() override {
        DuelModeTest::SetUp();
        // The handler reads the ranking when the request arrives, so a test may still change it
        // after SetUp, before Decide.
        server.Endpoints().Add<Message::PVPMsg>(devserver::DevService::Game, "/PVP/FinishDuel",
                                                [this](const devserver::DevRequest&) {
                                                    Message::PVPMsg reply;
                                                    reply.set_success(true);
                                                    reply.set_currentranking(ranking);
                                                    return reply;
                                                });
        server.Start();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("85", R"({"Name":"Duel","Gender":true})");
        // On failure GoogleTest skips the test body but still runs TearDown, which therefore has
        // to cope with a half-done SetUp.
        ASSERT_TRUE(created.success()) << created.message();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        // The client needs both the address and the session's token before a duel ends, as the
        // result is sent through it.
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Duel::InstallDuelBattleRequests();  // the duel's result reaches the server
        UserDataConfigsPlayer::Install();
        // Registers the addresses of fixture members, which TearDown must clear before they are
        // destroyed.
        Config::ConfigsExtensions::SetTaskTables(&tasks);
        Config::ConfigsExtensions::SetActivityPoints(&points);
        Data::BattleDuelTargets::Install(std::make_shared<DuelScreen>(reloads));
        // Stands in for the result screen. A win is stored as the positive constant and a defeat
        // as its negative, so one list shows both how many screens came up and for which side.
        Results().duelSettlement = [this](bool victory, const Message::PVPMsg& reply,
                                          std::function<void()>) -> platform::Routine {
            settled.push_back(victory ? IGameModeProVsPlayer::SettlementDuel
                                      : -IGameModeProVsPlayer::SettlementDuel);
            shownRanks.push_back(reply.currentranking());
            co_return;
        };
        // Read at the time of the call, so a test switches the town on by setting the flag.
        field->townMenusActive = [this] { return town; };
    }
    void TearDown() override {
        Config::ConfigsExtensions::SetPlayer(nullptr);
        Config::ConfigsExtensions::SetTaskTables(nullptr);
        Config::ConfigsExtensions::SetActivityPoints(nullptr);
        DuelModeTest::TearDown();
        // Stopped last, so the server is still there while the base fixture is taken down.
        server.Stop();
    }

    // The opponent's side (or the player's) down, then the finish to its end.
    void Decide(bool win, bool behindTown = false) {
        Start(GameMode::FightWithPlayer);
        // Set only after Start, so the duel begins in front and is behind the town by the time a
        // side falls.
        manager->isRunBackGround_.SetValue(behindTown);
        // Whoever falls is the loser: a win brings down the opponent, a defeat the player.
        Player* loser = win ? manager->VSPlayer : manager->ControllPlayer();
        ASSERT_NE(loser, nullptr);
        for (const auto& slot : loser->Supports())
            if (slot)
                Fall(slot->person());
        Fall(loser->person());
        // Ends at the first outcome, with 3000 frames as the limit. The reply comes in real time
        // while the frames are stepped as fast as they run, so the yield gives other threads a
        // turn.
        for (int i = 0; i < 3000 && !outcome; ++i) {
            Step();
            std::this_thread::yield();
        }
        // This stops only Decide; the expectations of the calling test still run.
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, win);
    }

    devserver::DevServer server;
    Net::OXRestClient* rest = nullptr;
    NoDuelTasks tasks;
    NoDuelPoints points;
    // The first rank outside 1 to 50, so by default the ranking is not reloaded.
    std::int32_t ranking = 51;
    bool town = false;
    std::vector<bool> reloads;
    std::vector<std::int32_t> settled;
    std::vector<std::int32_t> shownRanks;  // the reply each result screen was handed
};

TEST_F(DuelFinishTest, AWinAtRank51ResetsTheTabWithoutReloadingTheRanking) {
    Decide(true);
    EXPECT_EQ(reloads, std::vector<bool>{false});
    EXPECT_EQ(settled, std::vector<std::int32_t>{IGameModeProVsPlayer::SettlementDuel});
    // The result screen gets the server's reply: its duel panel shows the rank from it.
    EXPECT_EQ(shownRanks, std::vector<std::int32_t>{51});
    // The rank from the reply is also kept in the user data.
    EXPECT_EQ(UserData::Instance().PVPRanking(), 51);
}

TEST_F(DuelFinishTest, AWinAtRank50ReloadsTheRanking) {
    // The last rank that still reloads, one below the default of 51.
    ranking = 50;
    Decide(true);
    EXPECT_EQ(reloads, std::vector<bool>{true});
}

TEST_F(DuelFinishTest, BehindTheTownTheResultIsNoScreen) {
    Decide(true, true);
    EXPECT_TRUE(settled.empty());
    // The duel screen is refreshed all the same; only the result screen is left out.
    EXPECT_EQ(reloads, std::vector<bool>{false});
}

TEST_F(DuelFinishTest, ALossWithTheTownShownIsAFloatingBar) {
    town = true;
    Decide(false);
    // Decide has already checked that the duel ended in a defeat, so an empty list means the end
    // came without a result screen.
    EXPECT_TRUE(settled.empty());
    town = false;
}

}  // namespace
}  // namespace Orvex::Data::Test
