// The encounter scheduler on a stepped clock over a recording battle: when a check fetches, the
// met player's stand-by and fight with their 300-second limits, the floor-boss fight, the damage
// hook and the clean-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "battle/actors/BattleMessages.h"
#include "data/progression/SystemUnlockType.h"
#include "data/social/EncounterTable.h"
#include "features/social/encounters/EncounterManager.h"
#include "RecordingBattle.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/UiDriver.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "support/TableRows.h"

namespace Orvex::Data::Test {
namespace {

// Drives one EncounterManager through its public calls, with the clock stepped by hand and the
// fetch replaced by a counter. A test sets the table, the unlock and the flags of the shared
// RecordingBattle, calls Init, and lets Wait carry the manager across its 5-second checks. Results
// come back three ways: the manager's state, the calls counted by the battle, and the appear
// messages caught from the broker. SetUp never calls Init, so a test can still change these
// conditions before checking starts.
class EncounterManagerTest : public ModelTest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // A quarter second is exact in binary floating point, so frame times add up without drift:
        // 4.75 s is 19 frames, and the 5-second check falls on the 20th.
        platform::ui::UiDriver::SetFrameSeconds(0.25f);
        Table(0, 0, 0);
        UserData::Instance().ID()->SetValue(42);
        Unlock(true);
        // Subscribed before the manager exists, so its first message is caught too. The lambda
        // holds this fixture while the broker is shared by the process, so TearDown has to dispose
        // it.
        appears =
            platform::rx::MessageBroker::Default().Receive<MessageParamEncounterAppear>().Subscribe(
                [this](const MessageParamEncounterAppear& m) { messages.push_back(m); });
        // The task is already complete when returned, so a fetch and its result can show within
        // the same step. nextId is read at each call, which lets a test change who is met next.
        manager = std::make_shared<EncounterManager>(battle, [this] {
            ++fetches;
            return platform::Task<std::shared_ptr<SimpleUserData>>::FromResult(Met(nextId));
        });
    }
    void TearDown() override {
        appears.Dispose();
        manager.reset();
        UserData::Instance().Clear();
        // The frame length is a static setting, so it would otherwise carry over into tests
        // outside this fixture.
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 60);
        ModelFixture::TearDown();
    }
    // Writes the single row 1, with both passes in minutes. Table(5, 10) gives Worthtimes 5, Pass1
    // 10 and Pass2 30; Table(0, 0, 0) leaves no waiting time between fetches.
    void Table(std::uint32_t worth, std::int32_t pass1, std::int32_t pass2 = 30) {
        rows.Load<Config::EncounterTable>(
            R"({"Contents":{"1":{"Worthtimes":)" + std::to_string(worth) + R"(,"Pass1":)" +
            std::to_string(pass1) + R"(,"Pass2":)" + std::to_string(pass2) + "}}}");
    }
    // Replaces the whole unlock value, so no other system stays unlocked beside this one.
    static void Unlock(bool on) {
        UserData::Instance().SystemUnlock()->SetValue(
            on ? static_cast<std::int64_t>(Config::SystemUnlockType::Encounter) : 0);
    }
    // Id 0 gives a null pointer, the form in which a fetch reports that nobody was met.
    static std::shared_ptr<SimpleUserData> Met(std::uint32_t id) {
        if (id == 0)
            return nullptr;
        auto s = std::make_shared<SimpleUserData>();
        s->set_id(id);
        s->set_name("Bob");
        return s;
    }
    // Steps whole frames until the game clock has moved far enough; a remainder costs a full
    // frame. The small tolerance keeps a rounding error from adding one more frame, which could
    // cross a check or a limit too early.
    static void Wait(float seconds) {
        const double end = platform::Time::time() + seconds;
        while (platform::Time::time() < end - 1e-4)
            platform::ui::UiDriver::Step();
    }
    // Inited and stepped to the first 5-second check, which meets `nextId`.
    void MeetAtFirstCheck() {
        manager->Init();
        Wait(5);
        // An ASSERT in a helper leaves only the helper. The calling test runs on after a failure
        // here.
        ASSERT_EQ(manager->State(), EncounterManager::EncounterState::StandBy);
    }
    // False before any message as well as after a hide, so a false result shows a hide only where
    // an appearance came first.
    bool LastAppear() const { return !messages.empty() && messages.back().IsAppear; }

    TestSupport::TableRows rows;
    ModelTest::PersistentFolder folder{"encounter_manager"};
    std::shared_ptr<RecordingBattle> battle = std::make_shared<RecordingBattle>();
    std::shared_ptr<EncounterManager> manager;
    platform::rx::Disposable appears;
    std::vector<MessageParamEncounterAppear> messages;
    std::uint32_t nextId = 7;
    int fetches = 0;
};

TEST_F(EncounterManagerTest, AFreshInstallFetchesAtTheFirstCheckAndTheMetPlayerStandsBy) {
    Table(5, 10);
    // A last fetch at time 0 lies far more than 10 minutes back, so the first check is already
    // due. With a count of 0, below 5, Pass1 is the interval that applies.
    LocalData::Instance().SetLastEncounterTime(0);
    LocalData::Instance().SetDailyEncounterCount(0);
    manager->Init();
    Wait(4.75f);
    EXPECT_EQ(fetches, 0) << "the interval ticks every 5 s";
    Wait(0.25f);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::StandBy);
    ASSERT_NE(manager->EncounterData(), nullptr);
    EXPECT_EQ(manager->EncounterData()->id(), 7u);
    EXPECT_EQ(battle->spawned, std::vector<std::uint32_t>{7});
    ASSERT_TRUE(LastAppear());
    EXPECT_EQ(messages.back().DialogTime, 5.0f);
    EXPECT_GT(LocalData::Instance().LastEncounterTime(), 0) << "the fetch time is stored";
    EXPECT_EQ(LocalData::Instance().DailyEncounterCount(), 1) << "the appearance is counted";
    EXPECT_TRUE(manager->CanInvite());

    // A floor change is a check too; standing by, it fetches nothing.
    battle->floor.SetValue(2);
    EXPECT_EQ(fetches, 1);
}

TEST_F(EncounterManagerTest, WithAZeroIntervalEveryCheckFetchesAndTheOwnIdIsNobody) {
    nextId = 42;  // the signed-in player
    // Meeting oneself leaves the state at None, so the next check is free to fetch again: at 5, 10
    // and 15 s, three in all.
    manager->Init();
    Wait(15);
    EXPECT_EQ(fetches, 3);
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::None);
    EXPECT_TRUE(battle->spawned.empty());
    nextId = 0;  // a reply without OpponentData
    // Setting the floor triggers the check at once; no frame is stepped before the count is read.
    battle->floor.SetValue(5);
    EXPECT_EQ(fetches, 4);
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::None);
}

TEST_F(EncounterManagerTest, TheIntervalIsPass1BelowTheDailyWorthAndPass2From) {
    Table(2, 10, 30);
    // With a worth of 2, counts -1 and 1 lie below it and give 10 minutes, while 2 itself already
    // gives 30. The manager needs no Init for this, since the answer follows the table and the
    // stored count.
    for (const auto& [count, minutes] :
         std::vector<std::pair<std::int32_t, std::int32_t>>{{-1, 10}, {1, 10}, {2, 30}, {9, 30}}) {
        LocalData::Instance().SetDailyEncounterCount(count);
        EXPECT_EQ(manager->GetTimeIntervalMin(), minutes) << "count " << count;
    }
}

TEST_F(EncounterManagerTest, ChecksAreSkippedWithoutHudOnGuideFloorsWithABossAndBetweenFloors) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop set a different flag of the battle in each case.
        bool RecordingBattle::*flag;
        bool value;
    };
    for (const Case& c : {Case{"no HUD", &RecordingBattle::hud, false},
                          Case{"guide floor", &RecordingBattle::guide, true},
                          Case{"boss", &RecordingBattle::boss, true},
                          Case{"next floor", &RecordingBattle::nextFloor, true}}) {
        fetches = 0;
        // Back to conditions under which checks do fetch, so the single flag set next is the only
        // thing that can stop them.
        battle->hud = true;
        battle->guide = battle->boss = battle->nextFloor = false;
        (*battle).*c.flag = c.value;
        manager->Init();
        // Ten seconds span two checks, and with a zero interval each would fetch if the flag did
        // not hold it back.
        Wait(10);
        EXPECT_EQ(fetches, 0) << c.name;
    }
}

TEST_F(EncounterManagerTest, ALockedSystemStartsCheckingWhenItUnlocks) {
    Unlock(false);
    manager->Init();
    Wait(10);
    battle->floor.SetValue(3);
    EXPECT_EQ(fetches, 0);
    Unlock(true);
    // Nobody is met from here on, so the state stays None. A player standing by would keep the
    // interval check below from fetching.
    nextId = 0;
    battle->floor.SetValue(4);
    EXPECT_EQ(fetches, 1) << "the floor is watched once unlocked";
    Wait(5);
    EXPECT_EQ(fetches, 2) << "and the interval runs";
}

TEST_F(EncounterManagerTest, ABossFightSendsTheStandingPlayerAwayUntilTheBossIsGone) {
    Table(5, 10);  // no second fetch within the test
    MeetAtFirstCheck();
    // Uses up 100 s of the 300-second stand-by, so that the end of the test can tell whether the
    // limit went on running while the player was away.
    Wait(100);
    battle->boss = true;
    manager->OnFigthWithBoss();
    EXPECT_FALSE(LastAppear()) << "the panel hides";
    EXPECT_EQ(battle->walkedOff, 1);
    EXPECT_EQ(battle->tagHidden, 1);
    EXPECT_FALSE(manager->CanInvite());
    // 2.75 s and then 3.25 s in total lie on either side of the 3-second removal.
    Wait(2.75f);
    EXPECT_EQ(battle->destroyed, 0);
    Wait(0.5f);
    EXPECT_EQ(battle->destroyed, 1) << "removed 3 s later";
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::StandBy);
    Wait(20);
    EXPECT_EQ(battle->spawned.size(), 1u) << "not back while the boss fights";
    battle->boss = false;
    Wait(5);
    EXPECT_EQ(battle->spawned.size(), 2u) << "the next check brings it back";
    EXPECT_TRUE(LastAppear());
    EXPECT_EQ(fetches, 1) << "without a new fetch";

    // 300 s after its first appearance it leaves for good.
    Wait(300 - 100 - 3.25f - 20 - 5 - 0.5f);
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::StandBy);
    // The long wait above is 171.25 s and ends 299.5 s after the first appearance; this second
    // moves on to 300.5 s. Had the limit started again when the player came back, he would still
    // be standing here.
    Wait(1);
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::None);
    EXPECT_EQ(manager->EncounterData(), nullptr);
    Wait(3.25f);
    EXPECT_EQ(battle->destroyed, 2);
}

TEST_F(EncounterManagerTest, TheFightNeedsAnInviteAndEndsAfter300SecondsOrAtTheBoss) {
    Table(5, 10);
    MeetAtFirstCheck();
    // The way to the next floor closes the invitation. StartFight tests the condition again by
    // itself, so an invitation shown earlier cannot slip through.
    battle->nextFloor = true;
    EXPECT_FALSE(manager->CanInvite());
    manager->StartFight();
    EXPECT_EQ(battle->fights, 0) << "a stale invitation starts nothing";
    battle->nextFloor = false;
    manager->StartFight();
    EXPECT_EQ(battle->fights, 1);
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::Battle);
    ASSERT_TRUE(LastAppear());
    EXPECT_EQ(messages.back().DialogTime, 2.0f);
    Wait(299);
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::Battle)
        << "the stand-by limit stopped with the fight";
    // 299 s and then 300.5 s lie on either side of the fight's limit.
    Wait(1.5f);
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::None);

    // Only about five minutes have passed since the last fetch, so the 10-minute interval would
    // still hold back the next one. Zero lets the coming check fetch.
    Table(0, 0, 0);
    nextId = 8;
    Wait(5);
    ASSERT_EQ(manager->State(), EncounterManager::EncounterState::StandBy);
    manager->StartFight();
    // In a fight the boss brings the state straight to None, whereas a player who is only standing
    // by keeps StandBy and may return.
    manager->OnFigthWithBoss();
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::None) << "the boss ends it";
    EXPECT_FALSE(LastAppear());
}

TEST_F(EncounterManagerTest, TheMetPlayerDealsNothingToTheFloorBossOnly) {
    MeetAtFirstCheck();
    ASSERT_TRUE(battle->hook);
    EXPECT_EQ(battle->hook(120.0f, battle->OtherActor()), 120.0f);
    // The recording battle hands out a boss actor even with the boss flag off. The hook looks at
    // the flag on each call, so the same target takes 120 here and 0 once the flag is set.
    EXPECT_EQ(battle->hook(120.0f, const_cast<Person*>(battle->BossActor())), 120.0f)
        << "no boss on the field";
    battle->boss = true;
    EXPECT_EQ(battle->hook(120.0f, const_cast<Person*>(battle->BossActor())), 0.0f);
    EXPECT_EQ(battle->hook(120.0f, battle->OtherActor()), 120.0f);
}

TEST_F(EncounterManagerTest, ClearEndsTheStandByAndStopsEveryCheckUntilTheNextInit) {
    MeetAtFirstCheck();
    manager->Clear();
    EXPECT_FALSE(LastAppear());
    EXPECT_GE(battle->tagHidden, 1);
    // The state falls to None at once, while the figure on the field is removed only after its 3
    // seconds.
    EXPECT_EQ(manager->State(), EncounterManager::EncounterState::None);
    Wait(3.25f);
    EXPECT_EQ(battle->destroyed, 1);
    // A minute covers twelve checks. The zero interval would let each of them fetch, so an
    // unchanged count means that they stopped.
    Wait(60);
    battle->floor.SetValue(9);
    EXPECT_EQ(fetches, 1);
    manager->Init();
    Wait(5);
    EXPECT_EQ(fetches, 2);
}

TEST_F(EncounterManagerTest, AReplyArrivingAfterClearShowsNobody) {
    platform::TaskCompletionSource<std::shared_ptr<SimpleUserData>> pending;
    // The lambda refers to pending, which is declared first and so outlives this manager. The
    // fixture's own manager is never started here and cannot spawn anyone.
    auto slow = std::make_shared<EncounterManager>(battle, [&pending] { return pending.Task(); });
    slow->Init();
    Wait(5);
    // The request from the first check is still open at this point. Its result arrives only
    // afterwards, and the steps that follow give the waiting code its chance to run.
    slow->Clear();
    pending.SetResult(Met(7));
    platform::ui::UiDriver::Step(2);
    EXPECT_EQ(slow->State(), EncounterManager::EncounterState::None);
    EXPECT_TRUE(battle->spawned.empty());
}

}  // namespace
}  // namespace Orvex::Data::Test
