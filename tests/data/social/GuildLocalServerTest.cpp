// Two clients on one guild of the running local server: one creates it, the other applies and is
// accepted by push; both join the boss fight over the socket, and one's damage report reaches the
// other as push 23 and lowers its boss to no less than 1 hit point. The second's summary values to
// the combat power its record's builder gives. Then the guild mission and the bad-input answers.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/RankData.pb.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMissionMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/CharacterData.h"
#include "data/core/MapEntries.h"
#include "data/hero/BattlePointRules.h"
#include "data/idle/IdleTestSupport.h"
#include "data/social/GuildMissionRules.h"
#include "data/social/GuildRaidFight.h"
#include "data/social/GuildState.h"
#include "data/social/IGuildStateSink.h"
#include "data/social/SimpleUserDataView.h"
#include "data/social/SocialSources.h"
#include "devserver/social/DevGuilds.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "support/LocalServerSession.h"

namespace Orvex::Data {
namespace {

using Session = TestSupport::LocalServerSession;

// Keeps only what the test reads back: the ids asked for and the mission slots. The slots start at
// 0, so a value other than 0 in the first one shows that the supporter push has arrived.
struct Sink final : IGuildStateSink {
    void RequestMembers(const std::vector<std::uint32_t>& ids) override {
        // Appended rather than assigned, so a second request for the same member would show in the
        // comparison with a single id.
        requested.insert(requested.end(), ids.begin(), ids.end());
    }
    void RemovedFromGuild(std::uint32_t) override {}
    void SetGuildMissionSupporters(const std::array<std::uint32_t, 3>& s) override { slots = s; }
    void ApplySupporter(const SupporterProto&) override {}
    std::vector<std::uint32_t> requested;
    std::array<std::uint32_t, 3> slots{};
};

// One player: the session, the socket, the guild state fed by the socket's pushes.
struct Player {
    explicit Player(const devserver::DevServer& server) : session(server) {}
    Session session;
    std::uint32_t id = 0;
    Net::OXTCPManager* socket = nullptr;
    // Declared before the guild state, which is built on it; members are destroyed in reverse
    // order, so the sink outlives the state that calls it.
    Sink sink;
    std::unique_ptr<GuildState> guild;
    // Empty until a join succeeds; raid pushes that come earlier are only recorded in raidPushes.
    std::optional<GuildRaidFight> fight;
    // The commands of all pushes since sign-in, in order of arrival and never cleared.
    std::vector<std::uint8_t> pushes;
    std::vector<Message::GuildRaidMsg> raidPushes;
    std::optional<GuildMissionProto> mission;
};

class GuildLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        Config::SocialSources::Install();
    }

    // The fatal asserts end this helper only, not the test that calls it, and gtest allows them
    // only in functions that return void. The socket callback keeps a reference to p, so a Player
    // must stay at its address while it is subscribed.
    void SignIn(Player& p, const std::string& uid, const std::string& name) {
        // The name goes into the JSON text unescaped, so it must not contain a quote or a
        // backslash.
        const auto created = p.session.SignInAndCreate(uid, R"({"Name":")" + name + R"("})");
        ASSERT_TRUE(created.success()) << created.message();
        // The reply's message is the new character's id in decimal.
        p.id = static_cast<std::uint32_t>(std::stoul(created.message()));
        // Made before the socket connects, because the push callback dereferences it without a
        // check.
        p.guild = std::make_unique<GuildState>(p.id, p.sink);
        p.socket = p.session.ConnectSocket(subscriptions);
        ASSERT_NE(p.socket, nullptr);
        p.socket->PushCommandObservable()
            .Subscribe([&p](const Net::OXTCPManager::PushCommand& push) {
                const std::string body(push.Body->begin(), push.Body->end());
                // Recorded before it is handled, so Saw() also finds commands whose handler
                // changes nothing.
                p.pushes.push_back(push.Cmd);
                if (push.Cmd == GuildRaidFight::UpdateGuildRaid) {
                    auto msg = SchemaCodec::ParseBinary<Message::GuildRaidMsg>(body);
                    p.raidPushes.push_back(msg);
                    // One push updates both views of the boss: the fight's own hit points and the
                    // raid in the held guild. They can differ, as the damage report below shows.
                    if (p.fight)
                        p.fight->Apply(msg, p.guild.get());
                } else if (push.Cmd == GuildMissionRules::GuildMissionUpdate) {
                    GuildMissionRules::ApplyMissionPush(body, p.mission);
                } else if (push.Cmd == GuildMissionRules::GuildMissionSupporterUpdate) {
                    GuildMissionRules::Apply(
                        SchemaCodec::ParseBinary<Message::GuildMissionMsg>(body), p.sink);
                } else {
                    // The result is not looked at: a command the guild state does not take leaves
                    // its trace in pushes only.
                    p.guild->ApplyPush(push.Cmd, body);
                }
            })
            .AddTo(subscriptions);
    }

    // Looks through the whole history since sign-in, so waiting on a command that already came
    // once returns at once. Use it for the first arrival of a command.
    static bool Saw(const Player& p, std::uint8_t cmd) {
        return std::find(p.pushes.begin(), p.pushes.end(), cmd) != p.pushes.end();
    }

    // Turns the asynchronous call into a plain one by stepping the session until the callback has
    // run. A missing reply and a refused one both come out as nullopt. It returns a value, so it
    // has to use EXPECT where SignIn can use ASSERT.
    std::optional<GuildRaidFight> JoinFight(Player& p) {
        // Kept apart from reply, because a callback that brings a null reply must end the wait as
        // well.
        bool done = false;
        std::shared_ptr<Message::GuildRaidMsg> reply;
        p.socket->Call<Message::GuildRaidMsg>(Net::RPCCmd::JoinGuildRaid,
                                              std::make_shared<Message::SingleIdMsg>(),
                                              [&](const std::shared_ptr<Message::GuildRaidMsg>& r) {
                                                  reply = r;
                                                  done = true;
                                              });
        EXPECT_TRUE(Session::StepUntil([&] { return done; }));
        return reply ? GuildRaidFight::FromJoin(*reply) : std::nullopt;
    }

    static std::int64_t Now() { return platform::DateTime::UtcNow().ToUnixTimeSeconds(); }

    IdleTest::TableSet tables;
};

// One long story on a single server: each step builds on the state the earlier ones left behind,
// such as membership, chances, the chest and the ranking, so the steps cannot be reordered freely.
TEST_F(GuildLocalServerTest, TwoClientsCreateJoinAndFightOneGuildBoss) {
    Player ann(server), bob(server);
    SignIn(ann, "61", "Ann");
    SignIn(bob, "62", "Bob");
    // The founding's 100 diamonds each (Bob's is refused for the name), a renaming's 1000 for Ann.
    for (const Player* p : {&ann, &bob})
        devserver::DevGuilds::ChangeCharacter(
            server.State(), p->id,
            [&](Data::CharacterDataProto& r) { r.set_diamond(p == &ann ? 1100 : 100); });

    // Names (at most 7 characters) are kept as sent; a second guild of that name is refused.
    const std::string name = "A&'公会";
    // The name mixes an ampersand, an apostrophe and Chinese characters, so it would come back
    // changed if the form encoding or the JSON on the way altered any of them.
    const auto created = ann.session.Post<Message::CommonMsgWithParam>(
        "/UlmarchGame/Guild/Create", {{"name", name}, {"avatar", "emblem_1"}});
    ASSERT_TRUE(created.success()) << created.message();
    // The new guild comes back as JSON in the reply's param. The client does not hold it until
    // SetCurrent is called.
    ann.guild->SetCurrent(SchemaCodec::ParseJson<GuildProto>(created.param()));
    const GuildProto& annGuild = *ann.guild->Current();
    EXPECT_EQ(annGuild.name(), name);
    EXPECT_EQ(annGuild.owner(), ann.id);
    const std::string guildId = std::to_string(annGuild.id());
    EXPECT_FALSE(bob.session
                     .Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Create",
                                                        {{"name", name}, {"avatar", "x"}})
                     .success());

    // Bob applies; a second application while the first is live is refused.
    const auto joined = bob.session.Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Join",
                                                                      {{"guildId", guildId}});
    ASSERT_TRUE(joined.success()) << joined.message();
    bob.guild->ApplyJoinReply(SchemaCodec::ParseJson<GuildDataProto>(joined.param()), Now());
    // The application is held with the value 0 while it waits; the same entry turns to 1 once Ann
    // has accepted.
    EXPECT_EQ(MapEntries::Find(bob.guild->Own().isapplying(), annGuild.id())->value(), 0);
    EXPECT_FALSE(
        bob.session
            .Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Join", {{"guildId", guildId}})
            .success());
    // Ann's list is fetched only after the push, the way a client learns that there is something
    // to fetch.
    ASSERT_TRUE(Session::StepUntil([&] { return Saw(ann, 30); }));  // a new applicant

    const auto applicants = ann.session.Post<Message::GuildMsg>(
        "/UlmarchGame/Guild/GetApplicants", {{"guildId", guildId}, {"start", "0"}});
    ASSERT_EQ(applicants.members_size(), 1);
    EXPECT_EQ(applicants.members(0).name(), "Bob");
    // A caller without the right gets an HTTP status here, while a refusal such as the taken name
    // comes back as a reply with success false. Hence Status() in the one case and Post() in the
    // other.
    EXPECT_EQ(
        bob.session.Status("/UlmarchGame/Guild/Accept", {{"otherId", std::to_string(ann.id)}}),
        403);  // Bob leads no guild
    EXPECT_TRUE(ann.session
                    .Post<Message::CommonMsgWithParamList>(
                        "/UlmarchGame/Guild/Accept",
                        {{"otherId", std::to_string(bob.id)}, {"oneKey", "false"}})
                    .success());
    // Bob sends no request of his own here: his guild id changes through the push, which the
    // session has to be stepped to receive.
    ASSERT_TRUE(Session::StepUntil([&] { return bob.guild->Own().id() == annGuild.id(); }));
    EXPECT_EQ(MapEntries::Find(bob.guild->Own().isapplying(), annGuild.id())->value(), 1);
    // Ann's held guild grows by push too. Bob's id is new to it, so the state asks the sink for
    // his member data, exactly once.
    ASSERT_TRUE(Session::StepUntil([&] { return ann.guild->Current()->members_size() == 2; }));
    EXPECT_EQ(ann.sink.requested, std::vector<std::uint32_t>{bob.id});
    // The acceptance gave Bob his guild id; the full record has to be fetched and set before the
    // steps below dereference his current guild.
    bob.guild->SetCurrent(SchemaCodec::ParseJson<GuildProto>(
        bob.session
            .Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/GetInfo", {{"guildId", guildId}})
            .param()));

    // Without a running fight the join is refused; the leader starts one.
    EXPECT_FALSE(JoinFight(bob).has_value());
    EXPECT_EQ(bob.session.Status("/UlmarchGame/Guild/StartBossFight",
                                 {{"guildId", guildId}, {"difficulty", "0"}}),
              403);  // Bob leads no guild
    // The difficulty is counted from 0 in the request and from 1 in the message: 5 sent is named
    // as 6.
    EXPECT_EQ(ann.session
                  .Post<Message::CommonMsg>("/UlmarchGame/Guild/StartBossFight",
                                            {{"guildId", guildId}, {"difficulty", "5"}})
                  .message(),
              "没有难度为6的boss配置");
    ASSERT_TRUE(ann.session
                    .Post<Message::CommonMsg>("/UlmarchGame/Guild/StartBossFight",
                                              {{"guildId", guildId}, {"difficulty", "0"}})
                    .success());
    // Starting the fight reaches Bob as a change to the guild he holds: it now has a raid.
    ASSERT_TRUE(Session::StepUntil([&] { return bob.guild->Current()->has_raid(); }));

    ann.fight = JoinFight(ann);
    ASSERT_TRUE(ann.fight.has_value());
    EXPECT_FLOAT_EQ(ann.fight->BossHP, 10000.0f);
    // Bob joins second, so his reply already lists both players, while Ann can learn of him only
    // through a push.
    bob.fight = JoinFight(bob);
    ASSERT_TRUE(bob.fight.has_value());
    EXPECT_EQ(bob.fight->Players.size(), 2u);
    ASSERT_TRUE(Session::StepUntil([&] { return ann.fight->Players.contains(bob.id); }));

    // Ann's report: push 23 with her damage reaches Bob; a second report finds her out of the fight.
    const httplib::Params report{{"bossid", "1"},
                                 {"damage", R"({"TotalDamage":6000,"PlayerDamage":5000})"},
                                 {"battleRecord", ""},
                                 {"battleRecordVs", ""}};
    // Damage that is not valid JSON is rejected with 400. It must cost neither the chance nor the
    // place in the fight: the proper report that follows still succeeds and leaves one of two.
    EXPECT_EQ(ann.session.Status("/UlmarchGame/Guild/Report",
                                 {{"bossid", "1"}, {"damage", "{"}, {"battleRecord", ""}}),
              400);
    const auto reported =
        ann.session.Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Report", report);
    ASSERT_TRUE(reported.success()) << reported.message();
    EXPECT_EQ(reported.param(), "1");  // one of the two chances left
    // Bob was the last to join, so no join push came to him earlier and the first raid push he
    // holds is Ann's report.
    ASSERT_TRUE(Session::StepUntil([&] { return !bob.raidPushes.empty(); }));
    EXPECT_FLOAT_EQ(bob.raidPushes[0].damage(), 6000.0f);
    // The push carries the boss's remaining 10000 - 6000 = 4000 along with the damage of 6000. The
    // fight takes the damage off the pushed value, gets -2000 and stops at 1, since only a kill
    // push may end the fight.
    EXPECT_FLOAT_EQ(bob.fight->BossHP, 1.0f);  // 4000 pushed, 6000 more taken: kept at 1
    // The guild record stores the pushed value as it is, without the deduction.
    EXPECT_FLOAT_EQ(bob.guild->Current()->raid().bosshp(), 4000.0f);
    // A report also ends the reporter's stay in the fight, for the others as well as on the
    // server, which answers her next report with a refusal.
    EXPECT_FALSE(bob.fight->Players.contains(ann.id));
    EXPECT_EQ(ann.session.Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Report", report)
                  .message(),
              "未加入战斗");
    // Read from the server again rather than from pushes: the damage records are keyed by
    // character id.
    const auto info = SchemaCodec::ParseJson<GuildProto>(
        ann.session
            .Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/GetInfo", {{"guildId", guildId}})
            .param());
    ASSERT_EQ(info.raid().damage_size(), 1);
    EXPECT_EQ(info.raid().damage(0).key(), ann.id);
    EXPECT_FLOAT_EQ(info.raid().damage(0).value().totaldamage(), 6000.0f);

    // Bob's report fells the boss: the chest fills with its rewards (push 196); Ann's application
    // reaches Bob as push 197; an item the chest does not hold is refused.
    const auto felled = bob.session.Post<Message::CommonMsgWithParam>(
        "/UlmarchGame/Guild/Report", {{"bossid", "1"},
                                      {"damage", R"({"TotalDamage":5000})"},
                                      {"battleRecord", ""},
                                      {"battleRecordVs", ""}});
    // 5000 is more than the 4000 the boss has left, so this report kills it. The ranking below
    // still counts the full 5000, not the 4000 that were needed.
    ASSERT_TRUE(felled.success()) << felled.message();
    ASSERT_TRUE(Session::StepUntil([&] { return Saw(ann, 196) && Saw(bob, 196); }));
    const auto chest = ann.session.Post<Message::GuildRaidChestApplyMsg>(
        "/UlmarchGame/Guild/GetRaidChestRewards", {});
    ASSERT_TRUE(chest.success());
    std::map<std::uint32_t, std::int64_t> stock;  // every reward item of the bosses has a place
    for (const auto& item : chest.items())
        stock[item.id()] = item.count();
    EXPECT_EQ(stock.size(), 10u);  // five for each of the two bosses
    EXPECT_EQ(stock[100003], 1);   // boss 1 at difficulty 0 rewards it once
    // Type 1 places an application; the reply's param returns it as JSON with the id of the
    // applicant.
    const auto applied = ann.session.Post<Message::CommonMsgWithParam>(
        "/UlmarchGame/Guild/RewardApply", {{"itemid", "100003"}, {"type", "1"}});
    ASSERT_TRUE(applied.success());
    EXPECT_EQ(SchemaCodec::ParseJson<GuildRaidChestApplyProto::OneApply>(applied.param()).id(),
              ann.id);
    ASSERT_TRUE(Session::StepUntil([&] { return Saw(bob, 197); }));
    // The list is fetched once more to show that the server has stored the application, not merely
    // echoed it.
    EXPECT_EQ(
        ann.session
            .Post<Message::GuildRaidChestApplyMsg>("/UlmarchGame/Guild/GetRaidChestRewards", {})
            .applys(0)
            .itemid(),
        100003u);
    EXPECT_FALSE(ann.session
                     .Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/RewardApply",
                                                        {{"itemid", "5"}, {"type", "1"}})
                     .success());

    // The server's ranking of the boss keeps every reporter, highest first, also once a new fight
    // has cleared the guild's damage records. A won boss stays until the paid reset: a new start
    // is refused before it.
    const auto ranked = [&] {
        // A vector rather than a map, so that the comparison also checks the order of the rows.
        std::vector<std::pair<std::uint32_t, std::int64_t>> rows;
        const auto reply =
            ann.session.Post<RankDataProto>("/UlmarchGame/Guild/GuildRaidRank", {{"bossid", "1"}});
        for (const auto& r : reply.rankdata())
            rows.emplace_back(r.uid(), r.score());
        return rows;
    };
    const std::vector<std::pair<std::uint32_t, std::int64_t>> both{{ann.id, 6000}, {bob.id, 5000}};
    EXPECT_EQ(ranked(), both);
    const auto start = [&] {
        return ann.session.Post<Message::CommonMsg>("/UlmarchGame/Guild/StartBossFight",
                                                    {{"guildId", guildId}, {"difficulty", "0"}});
    };
    EXPECT_EQ(start().message(), "公会战已开启");
    // Written straight into the server's database, so the guild has enough left activity for the
    // paid reset without having to earn it.
    server.State().Execute("UPDATE guilds SET left_active = 16000 WHERE id = ?",
                           {std::int64_t{std::stoll(guildId)}});
    ASSERT_TRUE(
        ann.session
            .Post<Message::CommonMsg>("/UlmarchGame/Guild/ResetBossFight", {{"guildId", guildId}})
            .success());
    ASSERT_TRUE(start().success());
    // The same rows as before the new fight: starting one must not touch the ranking.
    EXPECT_EQ(ranked(), both);

    // Renaming reaches the members as push 34.
    ASSERT_TRUE(
        ann.session
            .Post<Message::CommonMsg>("/UlmarchGame/Guild/ModifyInfo",
                                      {{"guildId", guildId}, {"type", "name"}, {"msg", "Dusk"}})
            .success());
    // Waiting for the own state is enough: the one push changes the name there and in the current
    // guild, so the second name can be checked straight away.
    ASSERT_TRUE(Session::StepUntil([&] { return bob.guild->Own().name() == "Dusk"; }));
    EXPECT_EQ(bob.guild->Current()->name(), "Dusk");

    // Bob's summary from the server values through the summary view as his record's builder does.
    ASSERT_TRUE(bob.session
                    .Post<Message::CommonMsg>("/UlmarchGame/Dev/SampleCharacter",
                                              {{"CID", std::to_string(bob.id)}})
                    .success());
    // The combat power below is computed in this process, so the configuration tables must be read
    // and then loaded, in the order PrepareOrder gives, before InitCache and CalculateBattlePoint
    // run.
    bob.session.ReadTablesFromBundle();
    for (const auto& table : Config::ConfigRegistry::PrepareOrder(Config::ConfigRegistry::All()))
        table.ReloadConfigStatic();
    const auto summary = bob.session.Post<SimpleUserData>(
        "/UlmarchGame/CharacterData/GetBattleData", {{"id", std::to_string(bob.id)}});
    EXPECT_EQ(summary.guildname(), "Dusk");
    // The sample character set up above gives the summary its supporters; without them there would
    // be no combat power to compare.
    ASSERT_TRUE(summary.has_supporterdata1());
    // Bob's stored record is parsed from the server's own data, so the second calculation starts
    // from the full record and not from the summary.
    auto record = std::make_shared<CharacterDataProto>(
        SchemaCodec::ParseBinary<CharacterDataProto>(server.State().FindCharacter(bob.id)->Data));
    CharacterData character(record);
    character.InitCache();
    const std::uint32_t power =
        Config::BattlePointRules::CalculateBattlePoint(SimpleUserDataView::Of(summary), nullptr);
    // Rules out an agreement of two zeros, which the equality that follows would accept.
    EXPECT_GT(power, 0u);
    EXPECT_EQ(power, character.GetSimpleUserDataByCfgId(0).combatpoint());
    // Another endpoint has to name the same first supporter as the battle summary does.
    EXPECT_EQ(
        bob.session
            .Post<SimpleUserData>("/UlmarchGame/Login/GetData", {{"id", std::to_string(bob.id)}})
            .supporterdata1()
            .id(),
        summary.supporterdata1().id());

    // The guild mission: Bob sends a supporter, the members get the mission and he his slots.
    const auto mission = bob.session.Post<GuildMissionProto>(
        "/UlmarchGame/GuildMission/GetGuildMission", {{"guildId", guildId}});
    EXPECT_NE(mission.missionid(), 0u);
    // Leaving out the supporters is refused in the reply; a list that is not a number, tried at
    // the end, is answered with status 400.
    EXPECT_FALSE(
        bob.session.Post<Message::GuildMissionMsg>("/UlmarchGame/GuildMission/ArrangeSupporter", {})
            .success());
    const auto sent = bob.session.Post<Message::GuildMissionMsg>(
        "/UlmarchGame/GuildMission/ArrangeSupporter", {{"supporters", "1001"}});
    ASSERT_TRUE(sent.success()) << sent.message();
    // Two different pushes on two sockets, in no fixed order, so the wait covers both: the mission
    // for Ann and the slots for Bob.
    ASSERT_TRUE(
        Session::StepUntil([&] { return ann.mission.has_value() && bob.sink.slots[0] != 0; }));
    EXPECT_EQ(bob.sink.slots, (std::array<std::uint32_t, 3>{1001, 0, 0}));
    // Bob's entry is looked up in the copy Ann received, which shows that the push carries the
    // other members' progress. The result is a pointer and null when there is no entry, so it is
    // checked first.
    const auto* own = GuildMissionRules::OwnEntry(*ann.mission, bob.id);
    ASSERT_NE(own, nullptr);
    EXPECT_GT(own->progress(), 10.0f);
    EXPECT_EQ(
        bob.session.Status("/UlmarchGame/GuildMission/ArrangeSupporter", {{"supporters", "x"}}),
        400);
}

}  // namespace
}  // namespace Orvex::Data
