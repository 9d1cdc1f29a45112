// The guild membership requests on the running local server: names capped, the owner's rights
// checked on the server, a kick reaching the kicked member as push 32 with its notice flag, and
// leaving setting a day before the next application.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DailyTaskMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"
#include "data/social/SocialSources.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/social/DevGuilds.h"
#include "net/OXTCPManager.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "support/LocalServerSession.h"

namespace Orvex::Guild::test {
namespace {

using Session = TestSupport::LocalServerSession;

// One player's end of the conversation. pushes and bodies are parallel: entry i of one belongs to
// entry i of the other, in arrival order. SignIn subscribes with a reference to this object, so it
// must stay at the same address once signed in, which is why the tests hold it as a named local
// and pass it by reference.
struct GuildMember {
    explicit GuildMember(const devserver::DevServer& server) : session(server) {}
    Session session;
    std::uint32_t id = 0;
    std::vector<std::uint8_t> pushes;
    std::vector<std::string> bodies;
};

// Tests act on two levels: requests go through a member's session as a client would send them,
// while records are read and prepared directly in the server's state. Checking the stored record
// as well as the reply shows what a refused request left behind.
class GuildMembershipServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        Config::SocialSources::Install();
    }
    // Has to run before anything that uses m.id, since the id comes from the creation reply, whose
    // message is the new character's id in decimal. The ASSERT macros end only this helper, not
    // the calling test, so a failed sign-in lets the test run on with id 0.
    void SignIn(GuildMember& m, const std::string& uid, const std::string& name) {
        // The name is spliced into the JSON as it stands: Ann gives {"Name":"Ann"}. A name holding
        // a quote or backslash would break the body.
        const auto created = m.session.SignInAndCreate(uid, R"({"Name":")" + name + R"("})");
        ASSERT_TRUE(created.success()) << created.message();
        m.id = static_cast<std::uint32_t>(std::stoul(created.message()));
        auto* socket = m.session.ConnectSocket(subscriptions);
        ASSERT_NE(socket, nullptr);
        socket->PushCommandObservable()
            .Subscribe([&m](const Net::OXTCPManager::PushCommand& push) {
                // Command and body are appended together to keep the two vectors aligned. The body
                // is copied byte for byte into a string, which may hold zero bytes, so it can be
                // parsed as a binary message later.
                m.pushes.push_back(push.Cmd);
                m.bodies.emplace_back(push.Body->begin(), push.Body->end());
            })
            .AddTo(subscriptions);
    }
    // Ann's guild with Bob accepted into it; answers the guild id as text.
    std::string GuildOfTwo(GuildMember& ann, GuildMember& bob) {
        // Sets exactly the price of founding, so the founder is left with 0 diamonds. A test that
        // needs a balance has to set it after this call.
        GiveDiamonds(ann.id, 100);
        const auto created = ann.session.Post<Message::CommonMsgWithParam>(
            "/UlmarchGame/Guild/Create", {{"name", "Oak"}, {"avatar", "emblem_1"}});
        EXPECT_TRUE(created.success()) << created.message();
        const auto guild = Data::SchemaCodec::ParseJson<Data::GuildProto>(created.param());
        const std::string id = std::to_string(guild.id());
        // Joining only files an application; the owner's Accept below makes Bob a member, so the
        // order matters. EXPECT is used throughout because ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(
            bob.session
                .Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Join", {{"guildId", id}})
                .success());
        EXPECT_TRUE(ann.session
                        .Post<Message::CommonMsgWithParamList>(
                            "/UlmarchGame/Guild/Accept",
                            {{"otherId", std::to_string(bob.id)}, {"oneKey", "false"}})
                        .success());
        return id;
    }
    // Finds the newest body for a command, or null when none has come. The index is tested before
    // it is lowered, so with three pushes the loop visits 2, 1, 0 and with none it does not start.
    // The pointer looks into bodies, which may move its strings when another push arrives, so use
    // it at once and don't keep it.
    static const std::string* Last(const GuildMember& m, std::uint8_t cmd) {
        for (std::size_t i = m.pushes.size(); i-- > 0;) {
            if (m.pushes[i] == cmd)
                return &m.bodies[i];
        }
        return nullptr;
    }
    // Parses a fresh copy on each call, so changes to it reach the server only through
    // SetCharacterData, and an older copy does not follow later requests. The id must belong to an
    // existing character, as the lookup result is dereferenced unchecked.
    Data::CharacterDataProto Stored(std::uint32_t id) {
        Data::CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(id)->Data);
        return record;
    }
    // Replaces the balance and does not add to it: 100 given twice is still 100. The whole record
    // is read, changed and written back, so the other fields keep their stored values.
    void GiveDiamonds(std::uint32_t id, std::int64_t diamonds) {
        Data::CharacterDataProto record = Stored(id);
        record.set_diamond(diamonds);
        server.State().SetCharacterData(id, record.SerializeAsString());
    }
};

TEST_F(GuildMembershipServerTest, NamesOverSevenCharactersAndTextsOverFiftyAreRefused) {
    GuildMember ann(server), bob(server);
    SignIn(ann, "71", "Ann");
    SignIn(bob, "72", "Bob");
    GiveDiamonds(ann.id, 100);
    // Ann holds the full price here, so the refusal comes from the eight-character name and not
    // from a lack of diamonds. The limit counts characters, not bytes: the seven characters
    // accepted further down already take 21 bytes in UTF-8.
    EXPECT_FALSE(
        ann.session
            .Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Create",
                                               {{"name", "橡树橡树橡树橡树"}, {"avatar", "a"}})
            .success());
    const std::string id = GuildOfTwo(ann, bob);
    const auto modify = [&](const std::string& type, const std::string& text) {
        return ann.session
            .Post<Message::CommonMsg>("/UlmarchGame/Guild/ModifyInfo",
                                      {{"guildId", id}, {"type", type}, {"msg", text}})
            .success();
    };
    // Enough for two renamings, so the second one is refused for its length alone. The 1000 left
    // at the end then proves that exactly one was paid for.
    GiveDiamonds(ann.id, 2000);
    EXPECT_TRUE(modify("name", "橡树橡树橡树橡"));
    EXPECT_FALSE(modify("name", "橡树橡树橡树橡树"));
    EXPECT_TRUE(modify("notice", std::string(50, 'x')));
    EXPECT_FALSE(modify("notice", std::string(51, 'x')));
    // Only the accepted renaming was charged; the texts cost nothing.
    EXPECT_EQ(Stored(ann.id).diamond(), 1000);
}

// Founding costs 100 diamonds and renaming 1000, taken by the server; short of them, nothing
// changes.
TEST_F(GuildMembershipServerTest, FoundingAndRenamingAreChargedAndRefusedWhenShort) {
    GuildMember ann(server);
    SignIn(ann, "75", "Ann");
    const auto found = [&] {
        return ann.session.Post<Message::CommonMsgWithParam>(
            "/UlmarchGame/Guild/Create", {{"name", "Oak"}, {"avatar", "emblem_2"}});
    };
    // One diamond short of the price, to test the boundary. Guild id 0 in the stored record is how
    // a character without a guild reads.
    GiveDiamonds(ann.id, 99);
    const auto refused = found();
    EXPECT_FALSE(refused.success());
    EXPECT_EQ(refused.message(), "钻石不足");
    EXPECT_EQ(Stored(ann.id).guilddata().id(), 0u);
    EXPECT_EQ(Stored(ann.id).diamond(), 99);

    // Chosen to cover the founding and leave the renaming one short: 1099 - 100 = 999, against a
    // price of 1000.
    GiveDiamonds(ann.id, 1099);
    const auto founded = found();
    ASSERT_TRUE(founded.success()) << founded.message();
    EXPECT_EQ(Stored(ann.id).diamond(), 999);
    const std::string id =
        std::to_string(Data::SchemaCodec::ParseJson<Data::GuildProto>(founded.param()).id());
    const auto rename = [&] {
        return ann.session.Post<Message::CommonMsg>(
            "/UlmarchGame/Guild/ModifyInfo", {{"guildId", id}, {"type", "name"}, {"msg", "Elm"}});
    };
    EXPECT_EQ(rename().message(), "钻石不足");
    EXPECT_EQ(Stored(ann.id).guilddata().name(), "Oak");
    // Exactly the price is enough, and the balance may reach 0.
    GiveDiamonds(ann.id, 1000);
    ASSERT_TRUE(rename().success());
    EXPECT_EQ(Stored(ann.id).diamond(), 0);
    EXPECT_EQ(Stored(ann.id).guilddata().name(), "Elm");
}

TEST_F(GuildMembershipServerTest, OnlyTheOwnerActsAndAKickReachesTheKickedMember) {
    GuildMember ann(server), bob(server);
    SignIn(ann, "73", "Ann");
    SignIn(bob, "74", "Bob");
    const std::string id = GuildOfTwo(ann, bob);
    const std::string annId = std::to_string(ann.id), bobId = std::to_string(bob.id);

    // Bob is a full member at this point, so each 403 turns on his rank and not on being an
    // outsider. These calls must stay ahead of the kick, which ends his membership.
    EXPECT_EQ(bob.session.Status("/UlmarchGame/Guild/Kick", {{"guildId", id}, {"id", annId}}), 403);
    EXPECT_EQ(bob.session.Status("/UlmarchGame/Guild/Transfer", {{"otherId", annId}}), 403);
    EXPECT_EQ(bob.session.Status("/UlmarchGame/Guild/GiveVice2", {{"otherId", annId}}), 403);
    EXPECT_EQ(bob.session.Status("/UlmarchGame/Guild/Dissolve", {}), 403);

    ASSERT_TRUE(
        ann.session
            .Post<Message::CommonMsg>("/UlmarchGame/Guild/Kick", {{"guildId", id}, {"id", bobId}})
            .success());
    // The push travels over Bob's socket, apart from Ann's reply, so it may not have arrived when
    // the kick returns. ASSERT is needed because the next statement dereferences the result.
    ASSERT_TRUE(StepUntil([&] { return Last(bob, 32) != nullptr; }));
    const auto kick =
        Data::SchemaCodec::ParseBinary<Message::CommonMsgWithParamList>(*Last(bob, 32));
    EXPECT_EQ(std::vector<std::string>(kick.param().begin(), kick.param().end()),
              std::vector<std::string>{bobId});
    // The push carries the same notice number, as text, that the record keeps in kickmsg. The flag
    // outlives the membership: the guild id is already 0 while kickmsg stays 2 until the member
    // confirms it.
    EXPECT_EQ(kick.message(), "2");
    const auto kicked = Stored(bob.id).guilddata();
    EXPECT_EQ(kicked.id(), 0u);
    EXPECT_EQ(kicked.kickmsg(), 2u);
    EXPECT_TRUE(
        bob.session.Post<Message::CommonMsg>("/UlmarchGame/Guild/KickMsgConfirm", {}).success());
    EXPECT_EQ(Stored(bob.id).guilddata().kickmsg(), 0u);
}

TEST_F(GuildMembershipServerTest, TheTemporaryManagementWaitsThreeDaysOfTheLeadersAbsence) {
    GuildMember ann(server), bob(server);
    SignIn(ann, "75", "Ann");
    SignIn(bob, "76", "Bob");
    GuildOfTwo(ann, bob);
    // Bob is given this post before he claims; the two claims below then differ only in how long
    // Ann has been away.
    ASSERT_TRUE(ann.session
                    .Post<Message::CommonMsg>("/UlmarchGame/Guild/GiveVice2",
                                              {{"otherId", std::to_string(bob.id)}})
                    .success());
    // Moves Ann's last login back by the given hours, so that no test has to wait: 71 hours is
    // 255600 seconds before now. Only the stored record changes, and each call counts from the
    // present, not from the earlier value.
    const auto away = [&](std::int64_t hours) {
        auto record = Stored(ann.id);
        record.mutable_lastlogin()->set_seconds(platform::DateTime::UtcNow().ToUnixTimeSeconds() -
                                                hours * 3600);
        server.State().SetCharacterData(ann.id, record.SerializeAsString());
    };
    const auto claim = [&] {
        return bob.session.Post<Message::CommonMsg>("/UlmarchGame/Guild/TempOwner", {{"type", "3"}})
            .success();
    };
    // Three days are 72 hours. An hour on either side keeps the outcome independent of how long
    // the test itself takes. The refused claim must come first, and it does not use up the right
    // to claim again.
    away(71);
    EXPECT_FALSE(claim());
    away(73);
    EXPECT_TRUE(claim());
    ASSERT_TRUE(StepUntil([&] { return Last(bob, 199) != nullptr; }));
}

TEST_F(GuildMembershipServerTest, LeavingWaitsADayBeforeTheNextApplication) {
    GuildMember ann(server), bob(server);
    SignIn(ann, "75", "Ann");
    SignIn(bob, "76", "Bob");
    const std::string id = GuildOfTwo(ann, bob);
    EXPECT_FALSE(
        ann.session.Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Leave", {}).success())
        << "the owner of a guild with members hands it over first";
    const auto left = bob.session.Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Leave", {});
    ASSERT_TRUE(left.success());
    platform::DateTime next;
    // The param is a JSON string with its quotes, so the first and last characters are cut off
    // before parsing: 22 characters leave the 20 between them. The reply must keep that quoted
    // form for this to work.
    ASSERT_TRUE(
        platform::DateTime::TryParseRfc3339(left.param().substr(1, left.param().size() - 2), next))
        << left.param();
    // The tolerance is in hours: 0.1 allows six minutes between the server's clock reading and
    // this one.
    EXPECT_NEAR((next - platform::DateTime::UtcNow()).TotalHours(), 24.0, 0.1);
    EXPECT_FALSE(
        bob.session.Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Join", {{"guildId", id}})
            .success());
}

TEST_F(GuildMembershipServerTest, ABossResetSpendsActivePointsAndTellsTheMembersByPush33) {
    GuildMember ann(server), bob(server);
    SignIn(ann, "77", "Ann");
    SignIn(bob, "78", "Bob");
    const std::string id = GuildOfTwo(ann, bob);
    EXPECT_FALSE(
        ann.session.Post<Message::CommonMsg>("/UlmarchGame/Guild/ResetBossFight", {{"guildId", id}})
            .success())
        << "no active points yet";
    EXPECT_EQ(bob.session.Status("/UlmarchGame/Guild/ResetBossFight", {{"guildId", id}}), 403);

    // The points are written straight into the guild's row, as earning them would take many
    // claims. active is the running total and left_active the part still to spend.
    server.State().Execute("UPDATE guilds SET active = 30000, left_active = 20000 WHERE id = ?",
                           {std::int64_t{std::stoll(id)}});
    ASSERT_TRUE(
        ann.session.Post<Message::CommonMsg>("/UlmarchGame/Guild/ResetBossFight", {{"guildId", id}})
            .success());
    ASSERT_TRUE(StepUntil([&] { return Last(bob, 33) != nullptr; }));
    // The text is the total, then what is left. The reset takes 16000 from the spendable part,
    // 20000 - 16000 = 4000, and leaves the total at 30000.
    EXPECT_EQ(Data::SchemaCodec::ParseBinary<Message::CommonMsg>(*Last(bob, 33)).message(),
              "30000,4000");
}

// A claimed daily task counts its active points for the member and the guild; crossing a level's
// requirement of the guild level table raises the guild's level, which the members hear by push 21
// after the new totals by push 33.
TEST_F(GuildMembershipServerTest, AClaimedDailyTaskRaisesTheGuildsActivityAndItsLevel) {
    GuildMember ann(server), bob(server);
    SignIn(ann, "79", "Ann");
    SignIn(bob, "80", "Bob");
    const std::string id = GuildOfTwo(ann, bob);
    const std::int64_t guild = std::stoll(id);
    // Level 2 needs 1000; task 1 brings 10.
    server.State().Execute("UPDATE guilds SET active = 995, left_active = 5 WHERE id = ?", {guild});
    // Refresh has to come before the record is read: the edit below needs task 1 in the stored
    // list, and writing back a copy taken earlier would undo what the request stored.
    ann.session.Post<Message::DailyTaskMsg>("/UlmarchGame/DailyTask/Refresh", {});
    Data::CharacterDataProto record = Stored(ann.id);
    // Sets the task's progress so that it can be claimed. If the list had no task 1, nothing would
    // change here and the claim below would fail.
    for (auto& task : *record.mutable_dailytasks())
        if (task.id() == 1)
            task.set_value(1);
    server.State().SetCharacterData(ann.id, record.SerializeAsString());
    ASSERT_TRUE(
        ann.session
            .Post<Message::TaskRewardMsg>("/UlmarchGame/DailyTask/Complete", {{"taskId", "1"}})
            .success());

    EXPECT_EQ(Stored(ann.id).guilddata().active(), 10u);
    const auto held =
        devserver::DevGuilds::Record(server.State(), static_cast<std::uint32_t>(guild));
    ASSERT_TRUE(held);
    // 995 + 10 = 1005 passes the 1000 needed for level 2. The spendable points grow by the same
    // 10, from 5 to 15, so levelling up costs nothing.
    EXPECT_EQ(held->level(), 2u);
    EXPECT_EQ(held->active(), 1005u);
    EXPECT_EQ(held->leftactive(), 15u);
    // The two pushes come on their own, in either order, and the joining left a guild record
    // before them: the wait is for the raised one.
    ASSERT_TRUE(StepUntil([&] {
        return Last(bob, 33) != nullptr && Last(bob, 21) != nullptr &&
               Data::SchemaCodec::ParseBinary<Data::GuildProto>(*Last(bob, 21)).level() == 2u;
    }));
    EXPECT_EQ(Data::SchemaCodec::ParseBinary<Message::CommonMsg>(*Last(bob, 33)).message(),
              "1005,15");

    // Without a guild the claim counts for no one.
    ASSERT_TRUE(
        bob.session.Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Leave", {}).success());
    bob.session.Post<Message::DailyTaskMsg>("/UlmarchGame/DailyTask/Refresh", {});
    record = Stored(bob.id);
    for (auto& task : *record.mutable_dailytasks())
        if (task.id() == 1)
            task.set_value(1);
    server.State().SetCharacterData(bob.id, record.SerializeAsString());
    // The claim itself still succeeds for a member who has left; only the points are dropped. The
    // guild stays at 1005, so leaving takes nothing away from its total either.
    ASSERT_TRUE(
        bob.session
            .Post<Message::TaskRewardMsg>("/UlmarchGame/DailyTask/Complete", {{"taskId", "1"}})
            .success());
    EXPECT_EQ(Stored(bob.id).guilddata().active(), 0u);
    EXPECT_EQ(
        devserver::DevGuilds::Record(server.State(), static_cast<std::uint32_t>(guild))->active(),
        1005u);
}

// The claim and the guild's points are one change: a store that fails on either side (the guild's
// row, or the member's record after the guild's row is written) leaves the task unclaimed, its
// rewards ungranted and the guild's points as they were; the claim then goes through whole.
TEST_F(GuildMembershipServerTest, AClaimThatFailsToStoreLeavesNeitherTheClaimNorTheGuildsPoints) {
    GuildMember ann(server), bob(server);
    SignIn(ann, "81", "Ann");
    SignIn(bob, "82", "Bob");
    const std::int64_t guild = std::stoll(GuildOfTwo(ann, bob));
    ann.session.Post<Message::DailyTaskMsg>("/UlmarchGame/DailyTask/Refresh", {});
    Data::CharacterDataProto record = Stored(ann.id);
    for (auto& task : *record.mutable_dailytasks())
        if (task.id() == 1)
            task.set_value(1);
    server.State().SetCharacterData(ann.id, record.SerializeAsString());
    // Reads the stored record anew on each call, since the test asks before and after several
    // requests. A missing task counts as unclaimed.
    const auto claimed = [&] {
        const Data::CharacterDataProto now = Stored(ann.id);
        for (const auto& task : now.dailytasks())
            if (task.id() == 1)
                return task.reward();
        return false;
    };
    // The fallback 0 is also the value expected after each fault, so it is the EXPECT inside that
    // reports a missing guild.
    const auto guildActive = [&] {
        const auto held =
            devserver::DevGuilds::Record(server.State(), static_cast<std::uint32_t>(guild));
        EXPECT_TRUE(held);
        return held ? held->active() : 0u;
    };
    for (const char* table : {"guilds", "characters"}) {
        SCOPED_TRACE(std::string("a fault storing ") + table);
        const auto gold = Stored(ann.id).gold();
        // The trigger makes any update of the table fail while inserts and reads go on working. In
        // SQLite, ABORT undoes only the failing statement and keeps the transaction open, so
        // undoing an earlier write of the same claim is left to the server, which the characters
        // round puts to the test.
        server.State().Execute(std::string("CREATE TEMP TRIGGER planted BEFORE UPDATE ON ") +
                               table + " BEGIN SELECT RAISE(ABORT, 'planted fault'); END");
        EXPECT_FALSE(
            ann.session
                .Post<Message::TaskRewardMsg>("/UlmarchGame/DailyTask/Complete", {{"taskId", "1"}})
                .success());
        // Dropped before the next round, which creates a trigger of the same name, and before the
        // final claim, which has to be able to store.
        server.State().Execute("DROP TRIGGER planted");
        EXPECT_FALSE(claimed());
        EXPECT_EQ(Stored(ann.id).gold(), gold);
        EXPECT_EQ(Stored(ann.id).guilddata().active(), 0u);
        EXPECT_EQ(guildActive(), 0u);
    }
    ASSERT_TRUE(
        ann.session
            .Post<Message::TaskRewardMsg>("/UlmarchGame/DailyTask/Complete", {{"taskId", "1"}})
            .success());
    EXPECT_TRUE(claimed());
    // 10 and not more: the two failed attempts left nothing behind to be added to the one that
    // succeeded.
    EXPECT_EQ(Stored(ann.id).guilddata().active(), 10u);
    EXPECT_EQ(guildActive(), 10u);
}

// An accepted member hears its boss fight attempts by push 194; the chest's hand-out gives each
// applicant in queue order one of the item while the stock lasts and tells the members by push 198.
TEST_F(GuildMembershipServerTest, AttemptsReachTheNewMemberAndTheHandOutGoesByQueueOrder) {
    GuildMember ann(server), bob(server);
    SignIn(ann, "81", "Ann");
    SignIn(bob, "82", "Bob");
    const std::string id = GuildOfTwo(ann, bob);
    ASSERT_TRUE(StepUntil([&] { return Last(bob, 194) != nullptr; }));
    EXPECT_EQ(Data::SchemaCodec::ParseBinary<Message::CommonMsg>(*Last(bob, 194)).message(),
              std::to_string(Stored(bob.id).guildbossfightchance()));
    // Rules out a match of zero with zero in the comparison above.
    EXPECT_GT(Stored(bob.id).guildbossfightchance(), 0);

    const auto guild = static_cast<std::uint32_t>(std::stoul(id));
    // Any item of the chest will do, so the first key is taken; the stock must not be empty for
    // this. The row written next sets its count to 1, one piece for two applicants.
    const std::uint32_t item = devserver::DevGuilds::ChestStock(server, guild).begin()->first;
    server.State().Execute("INSERT OR REPLACE INTO guild_chest VALUES (?, ?, 1)",
                           {std::int64_t{guild}, std::int64_t{item}});
    // The order of this list is the order of the queue: Ann applies first and so gets the only
    // piece.
    for (GuildMember* m : {&ann, &bob})
        ASSERT_TRUE(m->session
                        .Post<Message::CommonMsgWithParam>(
                            "/UlmarchGame/Guild/RewardApply",
                            {{"itemid", std::to_string(item)}, {"type", "1"}})
                        .success());
    const auto handOut = [&] {
        return ann.session
            .Post<Message::CommonMsg>("/UlmarchGame/Dev/GuildChestHandOut", {{"guildId", id}})
            .message();
    };
    // The reply's message is the number of items given out, as text: one here, although two
    // members applied.
    EXPECT_EQ(handOut(), "1");
    ASSERT_TRUE(StepUntil([&] { return Last(bob, 198) != nullptr; }));
    const auto pushed =
        Data::SchemaCodec::ParseBinary<Message::GuildRaidChestApplyMsg>(*Last(bob, 198));
    // The push lists only what was granted, so Bob's waiting application is not in it. The item is
    // still listed after its last piece is gone, with count 0.
    ASSERT_EQ(pushed.applys_size(), 1);
    EXPECT_EQ(pushed.applys(0).id(), ann.id);
    EXPECT_EQ(pushed.applys(0).itemid(), item);
    ASSERT_EQ(pushed.items_size(), 1);
    EXPECT_EQ(pushed.items(0).id(), item);
    EXPECT_EQ(pushed.items(0).count(), 0);
    EXPECT_EQ(devserver::Holding(Stored(ann.id), item), 1);
    EXPECT_EQ(devserver::Holding(Stored(bob.id), item), 0);

    // The record lists the grant; Bob's application waits for stock, a second hand-out gives none.
    const auto record = ann.session.Post<Message::GuildRaidChestApplyMsg>(
        "/UlmarchGame/Guild/GetRaidChestRewardRecord", {});
    // Two separate lists: this one holds the grants already made, while GetRaidChestRewards below
    // returns the applications still waiting. A grant moves Ann's entry from one to the other.
    ASSERT_EQ(record.applys_size(), 1);
    EXPECT_EQ(record.applys(0).id(), ann.id);
    const auto chest = ann.session.Post<Message::GuildRaidChestApplyMsg>(
        "/UlmarchGame/Guild/GetRaidChestRewards", {});
    ASSERT_EQ(chest.applys_size(), 1);
    EXPECT_EQ(chest.applys(0).id(), bob.id);
    EXPECT_EQ(handOut(), "0");
    // This run founds a single guild, so 999 stands for one that does not exist; the answer is
    // 404, unlike the plain "0" for an existing guild with nothing to give.
    EXPECT_EQ(ann.session.Status("/UlmarchGame/Dev/GuildChestHandOut", {{"guildId", "999"}}), 404);
}

}  // namespace
}  // namespace Orvex::Guild::test
