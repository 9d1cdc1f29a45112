// Two clients on one world boss of the running local server: the second one's join reaches the first
// as push 210, its finish as 211 on the broker and in the first one's fight copy; the replies reach
// the recording sink; then a single boss and a resource raid of one client, and the items a finish
// pays by the grade its damage reaches.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "data/idle/IdleTestSupport.h"
#include "data/modes/BossRaidReplyRules.h"
#include "RecordingBossRaidSink.h"
#include "data/modes/WorldBossTable.h"
#include "devserver/DevServer.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "support/LocalServerSession.h"

namespace Orvex::Data {
namespace {

using Op = BossRaidReplyRules::Operation;
using Session = TestSupport::LocalServerSession;

using ModesTest::BossLines;

// The server and the subscriptions come from the base class. Players are created through the
// server's own calls, then their stored records are edited directly to give a known start.
class FestivalBossLocalServerTest : public TestSupport::LocalServerTest {
protected:
    // A signed-in player with diamonds, logged in on the socket.
    Net::OXTCPManager* Player(Session& session, const std::string& uid, const std::string& name) {
        // The player must exist and be signed in before the session opens its socket. Tests that
        // need the character id call SignedIn themselves.
        SignedIn(session, uid, name);
        return session.ConnectSocket(subscriptions);
    }
    // A signed-in player of that level with 500 diamonds and no gold; answers the character id.
    std::uint32_t SignedIn(Session& session, const std::string& uid, const std::string& name,
                           std::uint32_t level = 1) {
        // The name is pasted into the JSON as it stands, so it must not contain quotes or
        // backslashes.
        const auto created = session.SignInAndCreate(uid, R"({"Name":")" + name + R"("})");
        EXPECT_TRUE(created.success()) << created.message();
        // The create reply carries the new character's id as decimal text in its message; stoul
        // throws if the text is no number.
        const auto id = static_cast<std::uint32_t>(std::stoul(created.message()));
        // The whole record is read, changed and stored again, so the other fields keep what
        // creation gave them. With gold at 0, a total of 3000 after a fight is exactly what that
        // fight paid.
        auto record = Stored(id);
        record.set_diamond(500);
        record.set_gold(0);
        record.set_level(level);
        server.State().SetCharacterData(id, record.SerializeAsString());
        return id;
    }
    CharacterDataProto Stored(std::uint32_t id) {
        // The id must belong to an existing character, since the look-up result is used unchecked.
        // The answer is a snapshot: later changes on the server do not show in it, which the
        // before-and-after comparisons rely on.
        return SchemaCodec::ParseBinary<CharacterDataProto>(server.State().FindCharacter(id)->Data);
    }
    template <class Msg>
    Msg Call(Session& session, const std::string& op, const httplib::Params& fields) {
        // The caller picks the message type that fits the operation.
        return session.Post<Msg>("/UlmarchGame/ActivityRaid/" + op, fields);
    }

    IdleTest::TableSet tables;
};

TEST_F(FestivalBossLocalServerTest, TwoClientsOnOneWorldBoss) {
    Session ann(server), bob(server);
    auto* annSocket = Player(ann, "41", "Ann");
    ASSERT_NE(annSocket, nullptr);
    // Collects what reaches the broker. Both subscriptions must stand before Bob joins, or his
    // push could pass unseen.
    std::vector<MessageParamWorldBoss> published;
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamWorldBoss>()
        .Subscribe([&](const MessageParamWorldBoss& p) { published.push_back(p); })
        .AddTo(subscriptions);
    annSocket->PushCommandObservable()
        .Subscribe([&](const Net::OXTCPManager::PushCommand& push) {
            // The body is binary and may hold zero bytes; the iterator pair keeps them, where a C
            // string would be cut short.
            const auto& body = *push.Body;
            BossRaidReplyRules::PublishPush(push.Cmd, std::string(body.begin(), body.end()));
        })
        .AddTo(subscriptions);

    const httplib::Params festival{{"activityType", "2"}};
    const auto annJoin =
        Call<Message::WorldBossMsg>(ann, "Join", {{"activityType", "2"}, {"battleCfgId", "0"}});
    ASSERT_TRUE(annJoin.success());
    // From here on Ann's copy changes by pushes alone; the server is asked for its own figure to
    // compare.
    WorldBossFight annFight = WorldBossFight::FromJoin(annJoin);
    EXPECT_FLOAT_EQ(annFight.Hp, 2'000'000.0f);

    ASSERT_NE(Player(bob, "42", "Bob"), nullptr);
    BossLines bobSink;
    EXPECT_TRUE(BossRaidReplyRules::Apply(
        Op::BuyWorldBossChance, Call<Message::WorldBossMsg>(bob, "BuyWorldBossChance", festival),
        bobSink));
    const auto bobJoin =
        Call<Message::WorldBossMsg>(bob, "Join", {{"activityType", "2"}, {"battleCfgId", "0"}});
    // The join answers with the fighters already there, so Bob sees Ann and not himself.
    ASSERT_EQ(bobJoin.members_size(), 1);
    EXPECT_EQ(bobJoin.members(0).name(), "Ann");
    // The push travels over the socket and need not be there when Bob's call returns, so the loop
    // is stepped until it arrives.
    ASSERT_TRUE(Session::StepUntil([&] { return published.size() == 1; }));
    EXPECT_EQ(published[0].Cmd, BossRaidReplyRules::WorldBossJoin);
    annFight.Apply(*published[0].Msg);
    // The one member is Bob, added by the push.
    ASSERT_EQ(annFight.Members.size(), 1u);

    // Fields that do not read as their records answer 400 and change nothing.
    const httplib::Params finishFields{
        {"activityType", "2"},
        {"damage", R"({"Id":2,"TotalDamage":100000,"PlayerDamage":60000,"BossId":2})"},
        {"bossCfg", R"({"BossId":9,"HPRatio":2.5})"},
        {"spCfg", R"([{"Id":3001,"Param":0.1}])"},
        {"battleRecord", R"({"PlayerInfo":{"ID":1}})"},
        {"battleRecordVs", ""}};
    // Works on a copy, so finishFields stays good for the real finish below. The name must be one
    // of the fields listed there; another name would change nothing.
    const auto with = [&](const std::string& field, const std::string& text) {
        auto fields = finishFields;
        for (auto& [name, value] : fields) {
            if (name == field)
                value = text;
        }
        return fields;
    };
    // Each case spoils one field and leaves the rest readable: cut-off JSON, a negative number,
    // text for a number, a list for an object or the reverse. A battleRecordVs of "null" is
    // refused, while the empty text in finishFields is accepted.
    for (const auto& [field, text] :
         std::vector<std::pair<std::string, std::string>>{{"damage", "{"},
                                                          {"damage", R"({"TotalDamage":-1})"},
                                                          {"damage", R"({"TotalDamage":"x"})"},
                                                          {"bossCfg", "[]"},
                                                          {"spCfg", "{}"},
                                                          {"spCfg", R"([{"Id":-1}])"},
                                                          {"battleRecord", "{"},
                                                          {"battleRecordVs", "null"}}) {
        EXPECT_EQ(bob.Status("/UlmarchGame/ActivityRaid/FinishWorldBoss", with(field, text)), 400)
            << field << " " << text;
    }
    // Still full after eight refused finishes, so none of them took damage off the boss.
    EXPECT_FLOAT_EQ(Call<Message::WorldBossMsg>(ann, "GetWorldBoss", festival).bosshppercent(),
                    100.0f);

    // These fields read well, so the answer is not a 400 but an ordinary reply that refuses: Bob
    // has not joined a fight of type 1.
    const auto unjoined =
        Call<Message::WorldBossMsg>(bob, "FinishWorldBoss", with("activityType", "1"));
    EXPECT_FALSE(unjoined.success());
    EXPECT_EQ(unjoined.message(), "未加入战斗");
    // The refusal above did not use up Bob's fight or his chance; this finish still counts.
    const auto finish = Call<Message::WorldBossMsg>(bob, "FinishWorldBoss", finishFields);
    EXPECT_TRUE(BossRaidReplyRules::Apply(Op::FinishWorldBoss, finish, bobSink));
    // The size is checked first because begin() + 4 must not pass the end. More items may follow
    // the first four lines.
    ASSERT_GE(bobSink.writes.size(), 4u);
    // The first two lines come from the purchase. The finish takes the chance back to 0 and pays
    // for the total damage of 100,000; Bob started with no gold, so 6000 is the pay itself.
    EXPECT_EQ(std::vector<std::string>(bobSink.writes.begin(), bobSink.writes.begin() + 4),
              (std::vector<std::string>{"WorldBossChance=1", "WorldBossBuyDaily=1",
                                        "WorldBossChance=0", "Item100001=6000"}));  // grade SS
    ASSERT_TRUE(Session::StepUntil([&] { return published.size() == 2; }));
    EXPECT_EQ(published[1].Cmd, BossRaidReplyRules::WorldBossQuit);
    EXPECT_FLOAT_EQ(published[1].Msg->damage(), 0.05f);  // the record's 100,000 of 2,000,000
    // The damage travels as a share of the full 2,000,000: 0.05 takes 100,000 off and leaves
    // 1,900,000, which is the 95 percent checked below. The same push takes Bob off the list.
    annFight.Apply(*published[1].Msg);
    EXPECT_FLOAT_EQ(annFight.Hp, 1'900'000.0f);
    EXPECT_TRUE(annFight.Members.empty());
    EXPECT_FLOAT_EQ(published[1].Msg->bosshppercent(), 95.0f);
    EXPECT_FLOAT_EQ(Call<Message::WorldBossMsg>(ann, "GetWorldBoss", festival).bosshppercent(),
                    95.0f);

    // The bundle's world-boss row grades that fight.
    ann.ReadTablesFromBundle();
    Config::WorldBossTable::ReloadConfigStatic();
    const auto bosses = Config::WorldBossTable::Instance();
    ASSERT_NE(bosses, nullptr);
    const auto* row = bosses->GetWorldBossConfig(Config::ActivityType::MidAutumn);
    ASSERT_NE(row, nullptr);
    // Rewards are grouped by player rank first and by grade within that; a rank without a block
    // gives null.
    const auto* block = bosses->GetRewardConfigByRank(*row, 1);
    ASSERT_NE(block, nullptr);
    // The share times the full value gives 100,000, exactly the lower bound of SS, so the bound
    // itself belongs to the grade. Index 5 is the sixth grade counted from D at 0, which fits the
    // 6000 gold paid above.
    EXPECT_EQ(
        bosses->Index(*Config::WorldBossTable::GetRewardByGrade(*block, 0.05f * 2'000'000.0f)),
        5);  // SS from 100,000
}

TEST_F(FestivalBossLocalServerTest, ASingleBossAndAResourceRaid) {
    Session ann(server);
    ASSERT_NE(Player(ann, "43", "Ann"), nullptr);
    // One sink follows the purchase, the entry and the finish, so its lines tell the whole course
    // of the fight in order.
    BossLines sink;
    EXPECT_TRUE(BossRaidReplyRules::Apply(
        Op::BuySingleBossChance, Call<Message::SingleBossMsg>(ann, "BuySingleBossChance", {}), 3,
        sink));
    EXPECT_TRUE(BossRaidReplyRules::Apply(
        Op::EnterSingleBossFight,
        Call<Message::SingleBossMsg>(ann, "EnterSingleBossFight",
                                     {{"battleCfgId", "0"}, {"activityType", "3"}}),
        3, sink));
    // The damage of 500,000 is a quarter of the boss, which brings it from 100 to 75 percent.
    EXPECT_TRUE(BossRaidReplyRules::Apply(
        Op::FinishSingleBoss,
        Call<Message::SingleBossMsg>(ann, "FinishSingleBoss",
                                     {{"activityType", "3"},
                                      {"damage", R"({"TotalDamage":500000})"},
                                      {"bossCfg", "{}"},
                                      {"spCfg", "[]"},
                                      {"spArtiCfg", "[]"}}),
        3, sink));
    // Seven is the five lines compared at the front plus the two at the back, so the two ranges
    // cannot overlap. Other drops may lie between them.
    ASSERT_GE(sink.writes.size(), 7u);
    EXPECT_EQ(
        std::vector<std::string>(sink.writes.begin(), sink.writes.begin() + 5),
        (std::vector<std::string>{"SingleBossChance=1", "SingleBossBuyDaily=1", "SingleBossHp3=100",
                                  "SingleBossChance=0", "Item100001=7000"}));  // grade SSS
    // The boss record is written after the items. The boss survived with 75 percent, so the defeat
    // count stays 0.
    EXPECT_EQ(std::vector<std::string>(sink.writes.end() - 2, sink.writes.end()),
              (std::vector<std::string>{"SingleBossHp3=75", "SingleBossDefeated3=0"}));
    // The other fields read as empty records or lists, so the 400 is due to the cut-off spArtiCfg.
    EXPECT_EQ(ann.Status("/UlmarchGame/ActivityRaid/FinishSingleBoss", {{"activityType", "3"},
                                                                        {"damage", "{}"},
                                                                        {"bossCfg", "{}"},
                                                                        {"spCfg", "[]"},
                                                                        {"spArtiCfg", "["}}),
              400);

    // A finish is granted only after an entry, from the server's row, whatever the sent entry's
    // rewards say.
    const char* boasted =
        R"({"Reward":[{"ItemId":100001,"Possibility":100,"MinCount":"99999","MaxCount":"99999"}]})";
    // Nothing has been entered yet, so the finish is refused.
    EXPECT_FALSE(Call<Message::ResourceRaidMsg>(ann, "FinishResourceRaidNew",
                                                {{"resourceRaidEntry", boasted}})
                     .success());
    EXPECT_TRUE(Call<Message::ResourceRaidMsg>(ann, "BuyResourceRaidChance", {}).success());
    EXPECT_TRUE(Call<Message::ResourceRaidMsg>(ann, "EnterResourceRaid", {}).success());
    const auto done = Call<Message::ResourceRaidMsg>(ann, "FinishResourceRaidNew",
                                                     {{"resourceRaidEntry", boasted}});
    ASSERT_TRUE(done.success()) << done.message();
    ASSERT_EQ(done.items_size(), 1);
    // The sent entry asks for exactly 99999; an amount from 100 up to below that shows the pay was
    // not taken from it.
    EXPECT_GE(done.items(0).count(), 100);
    EXPECT_LT(done.items(0).count(), 99999);
    // The finish used up the entry, so the same call cannot be paid twice.
    EXPECT_FALSE(Call<Message::ResourceRaidMsg>(ann, "FinishResourceRaidNew",
                                                {{"resourceRaidEntry", boasted}})
                     .success());
    // One purchase covers one entry, and that one is spent.
    EXPECT_FALSE(Call<Message::ResourceRaidMsg>(ann, "EnterResourceRaid", {}).success());
}

// The boss rows' gold drop is certain: grade D pays 1000, C 2000 ... SSS 7000 at rank 1, and rank 2's
// grades need twice the damage. Drops of supporters are not kept; a refused finish stores nothing.
TEST_F(FestivalBossLocalServerTest, AFinishPaysTheGoldOfTheGradeItsDamageReachesAtThePlayersRank) {
    // The damage is missing here because each case adds its own.
    const httplib::Params single{
        {"activityType", "3"}, {"bossCfg", "{}"}, {"spCfg", "[]"}, {"spArtiCfg", "[]"}};
    // The pairs sit on both sides of a bound: at level 1, 999 damage is still grade D and 1000 is
    // C; at level 2 the step lies between 1999 and 2000. The level set in the record acts as the
    // rank.
    const struct {
        std::uint32_t level;
        const char* damage;
        std::int64_t gold;
    } cases[] = {
        {1, "0", 1000},    {1, "999", 1000},  {1, "1000", 2000}, {1, "250000", 7000},
        {2, "1999", 1000}, {2, "2000", 2000}, {9, "250000", 0}};  // no block for rank 9: the fight counts, nothing is paid
    int n = 0;
    for (const auto& c : cases) {
        Session player(server);
        // Each case gets its own user, 300 to 306, so gold and chances left by one case cannot
        // reach the next.
        const std::string uid = std::to_string(300 + n++);
        const std::uint32_t id = SignedIn(player, uid, "P" + uid, c.level);
        ASSERT_TRUE(Call<Message::SingleBossMsg>(player, "BuySingleBossChance", {}).success());
        // Counted before the fight, as creation may already have given the player supporters.
        const int supporters = Stored(id).supporters_size();
        auto fields = single;
        fields.emplace("damage", std::string(R"({"TotalDamage":)") + c.damage + "}");
        const auto done = Call<Message::SingleBossMsg>(player, "FinishSingleBoss", fields);
        ASSERT_TRUE(done.success()) << done.message();
        const CharacterDataProto stored = Stored(id);
        EXPECT_EQ(stored.gold(), c.gold) << c.level << " " << c.damage;
        // The chance is spent in the rank 9 case too, although that fight pays nothing.
        EXPECT_EQ(stored.singlebosschance(), 0);
        EXPECT_EQ(stored.supporters_size(), supporters);
        // Stays 0 when the reply has no gold item, which is what the rank 9 case expects.
        std::int64_t answered = 0;
        for (const auto& item : done.items()) {
            if (item.id() == 100001)
                answered = item.count();
            else
                EXPECT_EQ(item.id(), 100003u);  // the diamond drop, answered as the new total
        }
        EXPECT_EQ(answered, c.gold);

        // No attempt left: refused, and the record is as it was.
        const auto refused = Call<Message::SingleBossMsg>(player, "FinishSingleBoss", fields);
        EXPECT_FALSE(refused.success());
        // Comparing the bytes covers the whole record, not just gold and chances.
        EXPECT_EQ(Stored(id).SerializeAsString(), stored.SerializeAsString());
    }

    // The world boss: paid on a fighter's finish only; a finish without a join stores nothing.
    Session ann(server);
    const std::uint32_t annId = SignedIn(ann, "399", "Ann");
    ASSERT_TRUE(
        Call<Message::WorldBossMsg>(ann, "BuyWorldBossChance", {{"activityType", "2"}}).success());
    const httplib::Params finish{{"activityType", "2"},  {"damage", R"({"TotalDamage":5000})"},
                                 {"bossCfg", "{}"},      {"spCfg", "[]"},
                                 {"battleRecord", "{}"}, {"battleRecordVs", "{}"}};
    // Taken after the purchase, so what the purchase changed does not count as a difference.
    const CharacterDataProto before = Stored(annId);
    EXPECT_FALSE(Call<Message::WorldBossMsg>(ann, "FinishWorldBoss", finish).success());
    EXPECT_EQ(Stored(annId).SerializeAsString(), before.SerializeAsString());
    // The finish fields stay the same before and after, so the join alone turns the refusal into a
    // paid fight.
    ASSERT_TRUE(
        Call<Message::WorldBossMsg>(ann, "Join", {{"activityType", "2"}, {"battleCfgId", "0"}})
            .success());
    const auto paid = Call<Message::WorldBossMsg>(ann, "FinishWorldBoss", finish);
    ASSERT_TRUE(paid.success()) << paid.message();
    ASSERT_GE(paid.items_size(), 1);
    EXPECT_EQ(paid.items(0).id(), 100001u);
    // The reply gives the new total and not the increase; the two agree here because Ann started
    // without gold.
    EXPECT_EQ(paid.items(0).count(), 3000);  // grade B from 5,000
    EXPECT_EQ(Stored(annId).gold(), 3000);
}

}  // namespace
}  // namespace Orvex::Data
