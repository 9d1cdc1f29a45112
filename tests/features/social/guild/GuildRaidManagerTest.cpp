// The guild boss fight manager over a recorded transport (joins answered by hand, connectivity
// changes published by the test), and the chest application record.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/timestamp.pb.h>
#include <gtest/gtest.h>

#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/guild/raid/GuildRaidManager.h"
#include "features/social/guild/records/GuildReplies.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Subject.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildInfo.h"

namespace Orvex::Guild::test {
namespace {

using Data::SchemaCodec;

constexpr std::uint32_t kRaidSelf = 41;

// Every error line written while it lives.
class RaidErrorLines {
public:
    // The sink captures this object's address, so an instance must stay where it was built for as
    // long as it is installed. The sink it replaces is kept for the destructor.
    RaidErrorLines() {
        _previous = Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                if (level == platform::LogType::Error)
                    lines.emplace_back(line);
            });
    }
    // Puts the earlier sink back. Without this, the next log line would call into a destroyed
    // object.
    ~RaidErrorLines() { Flint::FlintLog::SetSink(_previous); }
    std::vector<std::string> lines;

private:
    Flint::FlintLog::Sink _previous;
};

class GuildRaidManagerTest : public ::testing::Test {
protected:
    // Builds a guild whose open fight is against boss 3 at 900 hit points, then a manager whose
    // network calls are all replaced by functions recording into this fixture. The guild must be
    // made current before a test enters the battle, because nothing hands it to the manager
    // directly.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        Data::UserData::Instance().ID()->SetValue(kRaidSelf);
        Data::UserData::Instance().Name()->SetValue("Me");
        guild = std::make_shared<Data::GuildInfo>(std::vector<std::uint32_t>{});
        guild->Raid()->SetValue(std::make_shared<const Data::GuildBossFightProto>(
            SchemaCodec::ParseJson<Data::GuildBossFightProto>(
                R"({"ID":1,"BossID":3,"BossHP":900})")));
        GuildReplies::SetCurrent(guild);
        manager =
            platform::GameObject::Create("GuildRaidManager")->AddComponent<GuildRaidManager>();
        // Both callbacks are stored and not run, which keeps a join pending until the test calls
        // one of them. Each new join overwrites them, so they belong to the latest request.
        manager->Net.Join = [this](std::function<void(const Message::GuildRaidMsg&)> answered,
                                   std::function<void()> failed) {
            ++joinsSent;
            answer = std::move(answered);
            fail = std::move(failed);
        };
        manager->Net.Connectivity = [this] { return connectivity.AsObservable(); };
        // Only the boss id and the damage record are kept; the two battle infos are ignored.
        manager->Net.Report = [this](std::uint32_t bossId,
                                     const Data::GuildFightRecordProto& damage,
                                     const DataStructs::DetailPlayerBattleInfo&,
                                     const DataStructs::DetailPlayerBattleInfo&) {
            reports.push_back({bossId, damage});
        };
    }
    void TearDown() override {
        Data::GameManager::Clear();
        Data::UserData::Instance().Clear();
        platform::Engine::Instance().Reset();
    }

    static Message::GuildRaidMsg Msg(const std::string& json) {
        return SchemaCodec::ParseJson<Message::GuildRaidMsg>(json);
    }
    // Entered and joined with members 5 and 6 at 1000 hit points.
    void Joined() {
        // The reply's 1000 differs from the guild's 900 on purpose, so a test can tell the
        // manager's own hit points from the guild's.
        manager->EnterBattle();
        ASSERT_TRUE(answer);
        answer(Msg(R"({"Success":true,"BossID":3,"BossHP":1000,
                       "Members":[{"ID":5,"Name":"Ann"},{"ID":6,"Name":"Bo"}]})"));
    }
    // Every handler recorded in `calls`, in the order they ran.
    void RecordHandlers() {
        // Each handler appends one short text, so a single comparison checks which steps ran, with
        // what values and in what order. An empty hitter leaves a trailing space, as in "hp 700 ".
        manager->OnResetBoss = [this] { calls.push_back("reset"); };
        manager->OnBossHPChange = [this](float hp, const std::string& hitter) {
            calls.push_back("hp " + std::to_string(static_cast<int>(hp)) + " " + hitter);
        };
        manager->OnReceiveDamage = [this](float d) {
            calls.push_back("damage " + std::to_string(static_cast<int>(d)));
        };
        manager->OnPlayerQuit = [this](const Data::SimpleUserData& p) {
            calls.push_back("quit " + p.name());
        };
        manager->OnPlayerJoin = [this](const Data::SimpleUserData& p) {
            calls.push_back("join " + p.name());
        };
    }
    // The hit points held by the guild's fight. They are separate from the manager's
    // CurrentBossHp, and the tests below compare the two.
    float RaidHp() const { return guild->Raid()->Value()->bosshp(); }

    struct Sent {
        std::uint32_t BossId;
        Data::GuildFightRecordProto Damage;
    };
    std::shared_ptr<Data::GuildInfo> guild;
    GuildRaidManager* manager = nullptr;
    platform::rx::Subject<bool> connectivity;
    int joinsSent = 0;
    std::function<void(const Message::GuildRaidMsg&)> answer;
    std::function<void()> fail;
    std::vector<Sent> reports;
    std::vector<std::string> calls;
};

TEST_F(GuildRaidManagerTest, EntryJoinsOnceWhilePendingAndAgainOnEachConnectivityChange) {
    int successes = 0;
    manager->OnJoinSuccess = [&](const Message::GuildRaidMsg&) { ++successes; };
    manager->EnterBattle();
    // The first join is still unanswered, so a second entry sends nothing.
    manager->EnterBattle();
    EXPECT_EQ(joinsSent, 1);
    EXPECT_TRUE(connectivity.HasObservers());

    answer(Msg(
        R"({"Success":true,"BossID":3,"BossHP":1000,"Members":[{"ID":5},{"ID":5,"Name":"B"}]})"));
    EXPECT_EQ(successes, 1);
    // The flag is true only while a join is pending, so a successful answer lowers it again.
    EXPECT_FALSE(manager->IsEntered());
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), 1000);
    ASSERT_EQ(manager->GuildMembers().size(), 1u);  // the later entry of one id wins
    EXPECT_EQ(manager->GuildMembers().at(5).name(), "B");

    // Each change sends a join of its own, even though the first of the two is still unanswered: 1
    // + 2 = 3.
    connectivity.OnNext(false);  // whatever the value
    connectivity.OnNext(true);
    EXPECT_EQ(joinsSent, 3);

    // A refused reply keeps the held fight.
    int failures = 0;
    manager->OnJoinFail = [&] { ++failures; };
    // This answers the latest join. The 1 it carries for hit points must not replace the 1000 of
    // the accepted reply, and the member list stays too.
    answer(Msg(R"({"Success":false,"Message":"closed","BossHP":1})"));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(manager->JoinedGuildData()->bosshp(), 1000);
    EXPECT_EQ(manager->GuildMembers().size(), 1u);

    // Resetting also ends the connectivity subscription, so the change published next sends no
    // fourth join.
    manager->ClearAndReset();
    EXPECT_FALSE(connectivity.HasObservers());
    connectivity.OnNext(true);
    EXPECT_EQ(joinsSent, 3);
}

TEST_F(GuildRaidManagerTest, AJoinLostOnTheSocketLetsTheNextEntrySend) {
    manager->EnterBattle();
    ASSERT_TRUE(fail);
    // A failure lowers the pending flag just as an answer does. If it stayed up, the next entry
    // would be taken for a repeat and never sent.
    fail();
    EXPECT_FALSE(manager->IsEntered());
    manager->EnterBattle();
    EXPECT_EQ(joinsSent, 2);
    EXPECT_TRUE(manager->IsEntered());
}

TEST_F(GuildRaidManagerTest, WithoutAnOpenFightTheEntryFailsAtOnceAndSendsNothing) {
    // With no fight held by the guild there is nothing to join. The failure handler runs inside
    // EnterBattle itself, so it must be set beforehand.
    guild->Raid()->SetValue(nullptr);
    int failures = 0;
    manager->OnJoinFail = [&] { ++failures; };
    manager->EnterBattle();
    EXPECT_EQ(joinsSent, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(manager->IsEntered());
}

TEST_F(GuildRaidManagerTest, PushesRunTheirStepsInOrder) {
    Joined();
    RecordHandlers();
    int bossNotices = 0;
    // Subscribing delivers the current boss id at once. Skip(1) drops that value, so only later
    // announcements are counted.
    auto counted = guild->CurrentBossID()->Skip(1).Subscribe([&](std::uint32_t) { ++bossNotices; });

    // A refused push only resets, whatever else it carries.
    manager->ReceiveMessage(
        Msg(R"({"Success":false,"BossHP":5,"Damage":50,"QuitedUser":5,"JoinedUser":{"ID":7}})"));
    // None of the other fields is acted on: no damage is taken off, member 5 stays and 7 is not
    // added.
    EXPECT_EQ(calls, std::vector<std::string>{"reset"});
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), 1000);
    EXPECT_EQ(manager->GuildMembers().size(), 2u);
    calls.clear();

    // Everything at once: hit points (into the guild's fight, the boss re-announced), damage, a
    // quitter, a joiner.
    manager->ReceiveMessage(Msg(R"({"Success":true,"BossHP":700,"LastHitPlayerName":"Ann",
                                    "Damage":300,"QuitedUser":5,"JoinedUser":{"ID":7,"Name":"Cy"}})"));
    // The quitter's name is looked up among the members, as the push carries only the id. The
    // lookup therefore has to come before the removal.
    EXPECT_EQ(calls, (std::vector<std::string>{"hp 700 Ann", "damage 300", "quit Ann", "join Cy"}));
    EXPECT_FLOAT_EQ(RaidHp(), 700);
    // The boss id itself is unchanged at 3, yet it is announced once more because the guild's
    // fight was updated.
    EXPECT_EQ(bossNotices, 1);
    // The manager reaches 700 by taking the damage from its joined value, 1000 - 300. It agrees
    // with the pushed 700 only because the numbers were chosen to match.
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), 700);
    EXPECT_EQ(manager->GuildMembers().count(5), 0u);
    calls.clear();

    // No damage or a negative one; a quitter never present (gone all the same); a joiner again.
    manager->ReceiveMessage(Msg(R"({"Success":true,"BossHP":700,"Damage":-4,"QuitedUser":99,
                                    "JoinedUser":{"ID":7,"Name":"Cyd"}})"));
    // A damage of -4 runs no handler and does not heal the boss. Id 99 is no member, so there is
    // no one to report as quitting. Id 7 is already present, but the join handler still runs and
    // the newer name replaces the old.
    EXPECT_EQ(calls, (std::vector<std::string>{"hp 700 ", "join Cyd"}));
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), 700);
    EXPECT_EQ(manager->GuildMembers().at(7).name(), "Cyd");
    counted.Dispose();
}

TEST_F(GuildRaidManagerTest, HitPointsReachTheGuildOnlyThroughARunningHandler) {
    Joined();
    manager->ReceiveMessage(Msg(R"({"Success":true,"BossHP":400})"));
    // No hit point handler is set at this moment, so the guild keeps its 900.
    EXPECT_FLOAT_EQ(RaidHp(), 900);

    // A throwing handler is logged, skips the guild's update and the later steps still run.
    RecordHandlers();
    // These replace two of the recording handlers, so of the four steps only quit and join can
    // still leave a text in the calls.
    manager->OnBossHPChange = [](float, const std::string&) { throw std::runtime_error("boom"); };
    manager->OnReceiveDamage = [](float) { throw std::runtime_error("bang"); };
    RaidErrorLines errors;
    manager->ReceiveMessage(Msg(R"({"Success":true,"BossHP":400,"Damage":10,"QuitedUser":6,
                                    "JoinedUser":{"ID":8,"Name":"Di"}})"));
    EXPECT_EQ(calls, (std::vector<std::string>{"quit Bo", "join Di"}));
    // One line for each throwing handler: each step is guarded on its own.
    EXPECT_EQ(errors.lines.size(), 2u);
    EXPECT_FLOAT_EQ(RaidHp(), 900);
    // The damage is taken off although its handler threw: 1000 - 10 = 990. The pushed 400 never
    // enters this value, which is counted down from the joined one.
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), 990);

    // Numbers that are no numbers: the push is dropped.
    calls.clear();
    // The joiner in this push must not be added either, so the numbers have to be checked before
    // any step runs. Each dropped push writes one error line, which takes the count from 2 to 4.
    manager->ReceiveMessage(Msg(R"({"Success":true,"BossHP":"NaN","JoinedUser":{"ID":9}})"));
    manager->ReceiveMessage(Msg(R"({"Success":true,"Damage":"Infinity"})"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(errors.lines.size(), 4u);
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), 990);
    EXPECT_EQ(manager->GuildMembers().count(9), 0u);
}

TEST_F(GuildRaidManagerTest, ReportSendsTheFilledRecordOnceJoinedAndClearsTheEntry) {
    RecordHandlers();
    // Before any join there is no fight to report against. The call returns without sending and
    // leaves the handlers in place, so the entry can still go on.
    manager->Report({}, {}, {});
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(manager->OnPlayerJoin);  // nothing cleared

    Joined();
    Data::GuildFightRecordProto damage;
    // Only the total is filled in here. The boss id, the player's id and the name expected below
    // are added by the manager, from the joined fight and the user data.
    damage.set_totaldamage(1234);
    manager->Report(damage, {}, {});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].BossId, 3u);
    EXPECT_EQ(reports[0].Damage.bossid(), 3u);
    EXPECT_EQ(reports[0].Damage.id(), kRaidSelf);
    EXPECT_EQ(reports[0].Damage.name(), "Me");
    EXPECT_EQ(reports[0].Damage.totaldamage(), 1234);

    // Reporting ends the entry: the push handlers, the members and the connectivity subscription
    // go, so later pushes or reconnects cannot act on a finished fight.
    EXPECT_FALSE(manager->OnPlayerJoin);
    EXPECT_FALSE(manager->OnBossHPChange);
    EXPECT_TRUE(manager->OnResetBoss);  // stays for the finished battle
    EXPECT_TRUE(manager->GuildMembers().empty());
    ASSERT_NE(manager->JoinedGuildData(), nullptr);  // the last fight stays readable
    EXPECT_EQ(manager->JoinedGuildData()->bossid(), 3u);
    EXPECT_FALSE(connectivity.HasObservers());
}

TEST(GuildRaidChestApplyDataTest, EmptyUntilUpdatedThenTheServerInstantAndANotifiedItem) {
    Flint::ClientTime::setTime(
        platform::DateTime(2026, 5, 1, 10, 0, 0, platform::DateTimeKind::Utc));
    Data::GuildRaidChestApplyData apply;
    EXPECT_EQ(apply.ID(), 0u);
    EXPECT_EQ(apply.ItemID()->Value(), 0u);

    std::vector<std::uint32_t> seen;
    // The subscription delivers the present value at once, which is why the expected list begins
    // with 0.
    auto watch = apply.ItemID()->Subscribe([&](std::uint32_t item) { seen.push_back(item); });
    auto proto = SchemaCodec::ParseJson<Data::GuildRaidChestApplyData::OneApply>(
        R"({"ID":12,"ItemID":1003,"Time":"2026-05-01T09:30:00Z"})");
    apply.Update(proto);
    apply.Update(proto);  // the same item again: no notice
    EXPECT_EQ(apply.ID(), 12u);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 1003}));
    // Compared twice: against the shared conversion, and against a written-out UTC instant, so
    // that an error in the conversion itself would also show.
    EXPECT_EQ(apply.Time(), Flint::ClientTime::FromServer(proto.time()));
    EXPECT_EQ(apply.Time(), platform::DateTime(2026, 5, 1, 9, 30, 0, platform::DateTimeKind::Utc));
    watch.Dispose();
}

}  // namespace
}  // namespace Orvex::Guild::test
