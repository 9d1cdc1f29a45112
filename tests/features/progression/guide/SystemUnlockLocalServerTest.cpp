// The unlock watchers against the local server: what is requested when, what a confirmation sets,
// and what the server tests and stores. The sample table: MainCastle (1) without condition, Library
// (2) after guide 2003, Vault to Shop (3-7) by floor, the blessing, the loadouts and the draw (12,
// 16, 19) by rank alone and the other systems by rank and floor (system n at rank n/2 and floor
// n/2 + 6, halves rounded down); the sample gear owns the tavern (building 4).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GuideServerFixture.h"
#include "Messages/CommonMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "framework/ClientTime.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::Guide::test {
namespace {

using Data::RedPointCondition;

bool Lit(RedPointCondition condition) {
    const auto& subjects = UserData::Instance().RedPointSubjects();
    const auto it = subjects.find(condition);
    return it != subjects.end() && it->second->Value();
}

std::shared_ptr<Data::BuildingData> Building(std::uint32_t id) {
    return Data::FindFirst(UserData::Instance().Buildings(),
                           [id](const Data::BuildingData& b) { return b.ID() == id; });
}

bool StoredBuilding(const CharacterDataProto& record, std::uint32_t id) {
    for (const auto& b : record.buildings())
        if (b.id() == id)
            return true;
    return false;
}

bool Logged(const Data::ModelTest::LogCapture& log, const std::string& text) {
    for (const std::string& line : log.Of(platform::LogType::Error))
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

std::int64_t StoredItem(const CharacterDataProto& record, std::uint32_t id) {
    for (const auto& item : record.items())
        if (item.id() == id)
            return item.count();
    return 0;
}

class SystemUnlockTest : public GuideServer {
protected:
    // The batches in the order the server took them, each sorted for requests that race.
    Batches SortedSent() {
        Batches batches = Sent();
        std::sort(batches.begin(), batches.end());
        return batches;
    }
};

TEST_F(SystemUnlockTest, TheSystemWithoutConditionIsRequestedOnceAtLoginAndBuildsTheCastle) {
    // Floor 4 with the vault unlocked: the owned tavern unlocks locally, the castle is asked for.
    SignIn("castle", [](CharacterDataProto& r) {
        r.set_currentlevel(5);
        r.set_floor(4);
        r.set_systemunlock(Flags({3, 21, 36}));
    });
    EXPECT_TRUE(Unlocked(4));
    Answered();
    EXPECT_EQ(Sent(), Batches({{"1"}}));

    ASSERT_TRUE(Unlocked(1));
    const auto castle = Building(3);
    ASSERT_TRUE(castle);
    EXPECT_EQ(castle->Level()->Value(), 1u);
    EXPECT_LT(std::abs((Flint::ClientTime::Now() - castle->LastRewardTime()).TotalSeconds()), 5.0);
    const CharacterDataProto stored = Stored();
    EXPECT_TRUE(stored.systemunlock() & Flags({1}));
    EXPECT_TRUE(StoredBuilding(stored, 3));

    // Kind 0 watches nothing, and the next login finds the flag stored.
    UserData::Instance().CurrentLevel()->SetValue(2);
    Login();
    Answered();
    EXPECT_EQ(Sent(), Batches({{"1"}}));
}

TEST_F(SystemUnlockTest, TheDailyTasksOpenedAfterLoginMarkAFinishedTaskThatLoginFoundShut) {
    rows.LoadSample<Config::DailyTaskConfigTable>();
    rows.LoadSample<Config::ActiveRewardTable>();
    // Everything below the daily tasks (21) is open; the login's task is done and not taken.
    SignIn("daily", [](CharacterDataProto& r) {
        r.set_currentlevel(10);
        r.set_floor(16);
        r.set_systemunlock(FlagRange(1, 20) | Flags({36}));
        auto* task = r.add_dailytasks();
        task->set_id(1);
        task->set_value(1);
    });
    EXPECT_FALSE(Lit(RedPointCondition::DailyTask_Reward)) << "shut at login";
    Answered();
    ASSERT_TRUE(Unlocked(21));
    EXPECT_TRUE(Lit(RedPointCondition::DailyTask_Reward));
}

TEST_F(SystemUnlockTest, UnansweredSystemsAreAskedForAgainAndThreeGoInOneBatchInOrder) {
    // Everything below MonsterFestival (8) is unlocked; rank 3 opens nothing more.
    SignIn("batch", [](CharacterDataProto& r) {
        r.set_currentlevel(3);
        r.set_floor(10);
        r.set_systemunlock(FlagRange(1, 7) | Flags({21, 36}));
    });
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    ChangeStored([](CharacterDataProto& r) { r.set_currentlevel(7); });
    std::vector<std::int64_t> unlockedOrder;
    UserData::Instance().SystemUnlock()->SkipLatestValueOnSubscribe().Subscribe(
        [&, last = UserData::Instance().SystemUnlock()->Value()](std::int64_t now) mutable {
            unlockedOrder.push_back(now & ~last);
            last = now;
        });

    // Rank 6 opens 8, 9 and the blessing (10 needs floor 11); rank 7 before the answer asks for
    // them again.
    UserData::Instance().CurrentLevel()->SetValue(6);
    UserData::Instance().CurrentLevel()->SetValue(7);
    Answered();
    EXPECT_EQ(Sent(), Batches({{"8", "9", "12"}, {"8", "9", "12"}}));
    EXPECT_EQ(unlockedOrder, (std::vector<std::int64_t>{Flags({8}), Flags({9}), Flags({12})}));
    EXPECT_TRUE(Lit(RedPointCondition::PlayMethod_MonsterFestivalNew));
    EXPECT_TRUE(Lit(RedPointCondition::PlayMethod_TrialNew));
    EXPECT_FALSE(Lit(RedPointCondition::PlayMethod_DuelNew));

    // Confirmed systems leave their lists at the next test.
    UserData::Instance().CurrentLevel()->SetValue(6);
    Answered();
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(SystemUnlockTest, ARefusalSetsNothingAndTheSystemIsAskedForAgainAtTheNextChange) {
    Data::ModelTest::LogCapture log;
    SignIn("refused", [](CharacterDataProto& r) {
        r.set_currentlevel(3);
        r.set_floor(10);
        r.set_systemunlock(FlagRange(1, 8) | Flags({21, 36}));
    });
    // The client believes rank 4; the stored record says 3.
    UserData::Instance().CurrentLevel()->SetValue(4);
    Answered();
    EXPECT_FALSE(Unlocked(9));
    EXPECT_FALSE(Lit(RedPointCondition::PlayMethod_TrialNew));
    EXPECT_TRUE(Logged(log, "系统9未达到解锁条件"));
    EXPECT_FALSE(Stored().systemunlock() & Flags({9}));

    // The floor watcher lists Trial too: its next value asks again.
    ChangeStored([](CharacterDataProto& r) { r.set_currentlevel(4); });
    UserData::Instance().Floor()->SetValue(11);
    Answered();
    EXPECT_EQ(AskedFor("9"), 2);
    EXPECT_TRUE(Unlocked(9));
}

TEST_F(SystemUnlockTest, NothingIsSentDuringATutorialAndTheNextChangeAfterItAsks) {
    SignIn("tutorial", [](CharacterDataProto& r) {
        r.set_currentlevel(3);
        r.set_floor(10);
        r.set_systemunlock(FlagRange(1, 8) | Flags({21, 36}));
    });
    ChangeStored([](CharacterDataProto& r) { r.set_currentlevel(5); });
    Data::GameMode mode = Data::GameMode::Tutorial2;
    Data::BattleGuideSeam::Current().CurrentMode = [&mode] { return mode; };
    UserData::Instance().CurrentLevel()->SetValue(4);
    mode = Data::GameMode::Tutorial;
    UserData::Instance().CurrentLevel()->SetValue(5);
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);

    mode = Data::GameMode::Ulmarch;
    UserData::Instance().CurrentLevel()->SetValue(4);
    Answered();
    EXPECT_EQ(Sent(), Batches({{"9"}}));
    EXPECT_TRUE(Unlocked(9));
}

TEST_F(SystemUnlockTest, TheSupporterArtifactGrantsOneHundredOfEachMaterialOnce) {
    SignIn("artifact", [](CharacterDataProto& r) {
        r.set_currentlevel(18);
        r.set_floor(25);
        r.set_systemunlock(FlagRange(1, 37) | Flags({39}));
        auto* held = r.add_items();
        held->set_id(100014);
        held->set_count(5);
    });
    ChangeStored([](CharacterDataProto& r) { r.set_currentlevel(20); });
    // Asked for twice before the first answer: both confirmations come back, one grant.
    UserData::Instance().CurrentLevel()->SetValue(19);
    UserData::Instance().CurrentLevel()->SetValue(20);
    Answered();
    ASSERT_EQ(AskedFor("38"), 2);

    ASSERT_TRUE(Unlocked(38));
    const UserData& user = UserData::Instance();
    EXPECT_EQ(user.GetItemCount(100014), 105);
    for (std::uint32_t item : {100015u, 100016u, 100017u})
        EXPECT_EQ(user.GetItemCount(item), 100) << item;
    const CharacterDataProto stored = Stored();
    EXPECT_EQ(StoredItem(stored, 100014), 105);
    EXPECT_EQ(StoredItem(stored, 100017), 100);
}

TEST_F(SystemUnlockTest, AKindWithoutWatcherIsLoggedAndTheOthersStart) {
    rows.Load<Config::SystemUnlockConfigTable>(R"({"Contents": {
      "1": {"Unlock": [{"Id": 0}]},
      "9": {"Unlock": [{"Id": 1999, "Param": 1}]},
      "21": {"Unlock": [{"Id": 1000, "Param": 1}]}
    }})");
    Data::ModelTest::LogCapture log;
    SignIn("unknown", [](CharacterDataProto& r) { r.set_currentlevel(1); });
    EXPECT_TRUE(Logged(log, "系统解锁条件1999没有实现"));
    Answered();
    EXPECT_EQ(SortedSent(), Batches({{"1"}, {"21"}}));
}

// Guide 2003 opens the library. After two logins and a promotion one handler is left: finishing
// the guide sends one request, the server tests the guide on its record and stores the flag and the
// building, and the next login asks for nothing.
TEST_F(SystemUnlockTest, TheLibraryOpensOnceItsGuideIsFinishedWhateverLoginsCameBefore) {
    SignIn("library", [](CharacterDataProto& r) {
        r.set_currentlevel(5);
        r.set_floor(1);  // no floor opens a system of its own
        r.set_systemunlock(Flags({1, 21, 36}));
    });
    ASSERT_FALSE(Building(5));
    Login();
    // A promotion's reply clears the player's subscriptions and runs post-processing again.
    UserData::Instance().CharacterDisposables()->Clear();
    UserData::Instance().UserdataPostProcess();

    Post<Message::CommonMsg>("/UlmarchGame/Guide/MarkFinished", {{"id", "2003"}});
    UserData::Instance().FinishGuide(2003);
    Answered();
    EXPECT_EQ(Sent(), Batches({{"2"}}));
    ASSERT_TRUE(Unlocked(2));
    ASSERT_TRUE(Building(5));
    EXPECT_EQ(Building(5)->Level()->Value(), 1u);
    const CharacterDataProto stored = Stored();
    EXPECT_TRUE(stored.systemunlock() & Flags({2}));
    EXPECT_TRUE(StoredBuilding(stored, 5));

    UserData::Instance().FinishGuide(2004);
    Login();
    Answered();
    EXPECT_EQ(Sent(), Batches({{"2"}}));
}

TEST_F(SystemUnlockTest, TheServerRefusesMalformedIdsAndUnknownOrLockedSystemsStoringNothing) {
    characterId = SampleCharacter("bad");
    ChangeStored([](CharacterDataProto& r) {
        r.set_currentlevel(4);
        r.set_floor(10);
    });
    const std::string path = std::string("/UlmarchGame") + UnlockResource;
    calls.token = token;
    EXPECT_EQ(calls.Status(path, {{"ids", "9x"}}), 400);
    EXPECT_EQ(calls.Status(path, {{"ids", "-9"}}), 400);
    EXPECT_EQ(calls.Status(path, {}), 400);
    for (const auto& [ids, refusal] :
         {std::pair{httplib::Params{{"ids", "9"}, {"ids", "13"}}, "没有ID为13的系统"},
          std::pair{httplib::Params{{"ids", "9"}, {"ids", "10"}}, "系统10未达到解锁条件"}}) {
        const auto reply = Post<Message::CommonMsg>(path, ids);
        EXPECT_FALSE(reply.success());
        EXPECT_EQ(reply.message(), refusal);
        EXPECT_EQ(Stored().systemunlock(), 0);
    }
    const auto accepted = Post<Message::CommonMsg>(path, {{"ids", "9"}});
    EXPECT_TRUE(accepted.success()) << accepted.message();
    EXPECT_EQ(Stored().systemunlock(), Flags({9}));
}

TEST_F(SystemUnlockTest, AReplyThatIsNoJsonSetsNothing) {
    SignIn("garbled", [](CharacterDataProto& r) {
        r.set_currentlevel(3);
        r.set_floor(10);
        r.set_systemunlock(FlagRange(1, 8) | Flags({21, 36}));
    });
    server.Endpoints().Add<std::string>(devserver::DevService::Game, UnlockResource,
                                        [](const devserver::DevRequest&) { return "<html>"; });
    UserData::Instance().CurrentLevel()->SetValue(4);
    Answered();
    EXPECT_FALSE(Unlocked(9));
    EXPECT_FALSE(Lit(RedPointCondition::PlayMethod_TrialNew));
}

}  // namespace
}  // namespace Orvex::Guide::test
