// Three players on the running local server: the client (its room operations, room keeper, push
// dispatcher and world-boss manager) and two bare socket peers. The client and a peer join the other
// peer's room, whose captain's reports pass it; every member books the clear and each claim pays; a
// second room, with a peer kicked out, fails for every member; on one world boss a peer's finish
// reaches the client and takes its share off the boss.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../data/modes/RecordingGroupRoomSink.h"
#include "DataStructs/BattleInfo.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/modes/GroupRoomChangeMsg.h"
#include "data/modes/GroupRoomRules.h"
#include "data/progression/ProgressionSources.h"
#include "devserver/DevServer.h"
#include "features/modes/raid/RaidFeature.h"
#include "features/modes/raid/RaidRoom.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/WorldBossManager.h"
#include "net/OXRestClient.h"
#include "net/OXSocketClient.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/PlayerPushes.h"
#include "support/LocalServerSession.h"
#include "RaidPeer.h"

namespace Orvex::Raid {
namespace {

using Net::RPCCmd;
using Session = TestSupport::LocalServerSession;
using Message::CommonMsg;
using RaidTest::Action;
using RaidTest::Peer;
using RaidTest::Wanted;

constexpr std::int32_t kRaidCode = 65536 + 2 * 256;  // series 1, level 2, normal: one boss
constexpr std::uint32_t kGold = 100001;              // every captain's and assistant's sure draw

class RaidLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        Data::RegisterPlayerPushes();
        // What a passed room's booking reads: the task tables and the player.
        Config::InstallProgressionSources();
        Data::UserDataConfigsPlayer::Install();
        RaidFeature::Install();
        RaidRoom::Instance().Reset();
        platform::rx::MessageBroker::Default()
            .Receive<Data::GroupRoomChangeMsg>()
            .Subscribe([this](const Data::GroupRoomChangeMsg&) { ++notices; })
            .AddTo(subscriptions);
    }
    void TearDown() override {
        RaidRoom::Instance().Reset();
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }

    std::uint32_t SignIn(Session& session, const std::string& uid, const std::string& name) {
        const auto created = session.SignInAndCreate(uid, R"({"Name":")" + name + R"("})");
        EXPECT_TRUE(created.success()) << created.message();
        return static_cast<std::uint32_t>(std::stoul(created.message()));
    }
    void SignIn(Peer& peer, const std::string& uid, const std::string& name) {
        peer.id = SignIn(peer.session, uid, name);
        peer.counters.player = peer.id;
        peer.counters.raidChance = 1;
        peer.counters.assistChance = 1;
        peer.Connect(server);
    }
    // The client: the signed-in player's store and the one socket manager of the scene.
    void SignInClient(Session& session) {
        self = SignIn(session, "61", "Dee");
        session.ReadTablesFromBundle();
        // The room builds its players from tables the server shares with this process: one an
        // earlier test left unpublished stays so until reloaded.
        for (const Config::ConfigTableEntry& table : Config::ConfigRegistry::All())
            table.ReloadConfigStatic();
        auto& user = Data::UserData::Instance();
        user.ID()->SetValue(self);
        user.RaidChance()->SetValue(1);
        user.RaidAssistantChance()->SetValue(1);
        socket = session.ConnectSocket(subscriptions);
        ASSERT_NE(socket, nullptr);
        // The store's item writes go through the request client.
        auto* rest =
            platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
    }
    // Steps until the client's last request is answered: replies come in the order sent, so a
    // room fetch sent after it answers after it.
    void Settle() {
        bool answered = false;
        Raid::GetRoomById(*socket, 0, [&](const auto&) { answered = true; });
        ASSERT_TRUE(Session::StepUntil([&] { return answered; }));
    }
    static Message::RoomStatus ClientStatus() {
        const auto& held = Data::UserData::Instance().GroupRoom();
        return held ? held->Info.status() : Message::Closed;
    }
    // The captain's room with automatic admission, created for code.
    static std::uint32_t OpenRoom(Peer& captain) {
        const auto created =
            captain.Ask<Message::GroupRoomInfo>(RPCCmd::GroupRaidCreate, Action(0, 0, kRaidCode));
        EXPECT_TRUE(captain.rules.ApplyCreate(created.get()));
        EXPECT_TRUE(captain.Succeeds(RPCCmd::GroupRaidSetAutoAdd, Wanted(true)));
        return created ? created->id() : 0;
    }
    void ClientJoins(std::uint32_t roomId) {
        bool called = false;
        Raid::JoinRoom(*socket, roomId, 0, [&](bool answered, const auto& reply) {
            called = true;
            EXPECT_TRUE(answered);
            ASSERT_NE(reply, nullptr);
            EXPECT_TRUE(reply->success()) << reply->message();
            // The room was set and announced before the callback.
            EXPECT_EQ(RaidRoom::Instance().RoomId(), roomId);
            EXPECT_GT(notices, 0);
        });
        Settle();
        EXPECT_TRUE(called);
    }
    static std::shared_ptr<DataStructs::MultiPlayerBattleInfo> Fight(
        const std::vector<std::uint32_t>& ids, float hp = 100) {
        auto fight = std::make_shared<DataStructs::MultiPlayerBattleInfo>();
        for (std::uint32_t id : ids) {
            auto& info = *fight->add_playerinfos();
            info.mutable_playerinfo()->set_id(id);
            info.mutable_playerinfo()->set_hp(hp);
            info.mutable_playerinfo()->set_dealt(5000);
        }
        return fight;
    }

    Net::OXTCPManager* socket = nullptr;
    std::uint32_t self = 0;
    int notices = 0;
};

TEST_F(RaidLocalServerTest, AGroupRaidPassesAndPaysEveryMemberAndASecondRoomFails) {
    Session client(server);
    Peer cara(server), bob(server);
    SignInClient(client);
    SignIn(cara, "62", "Cara");
    SignIn(bob, "63", "Bob");

    const std::uint32_t roomId = OpenRoom(cara);
    notices = 0;
    ClientJoins(roomId);
    ASSERT_NE(RaidRoom::Instance().View().CaptainData, nullptr);
    EXPECT_EQ(RaidRoom::Instance().View().CaptainData->Name()->Value(), "Cara");
    const auto bobJoined =
        bob.Ask<Message::GroupRoomInfoMsg>(RPCCmd::GroupRaidJoin, Action(roomId, 0, 0));
    ASSERT_TRUE(bob.rules.ApplyJoin(bobJoined.get()));
    ASSERT_TRUE(
        Session::StepUntil([&] { return RaidRoom::Instance().View().PlayersData.size() == 2; }));

    // A refused join carries no room: answered, the room kept.
    bool refused = false;
    Raid::JoinRoom(*socket, roomId + 100, 0, [&](bool answered, const auto& reply) {
        refused = answered && reply != nullptr && !reply->success() && !reply->has_roominfo();
    });
    Settle();
    EXPECT_TRUE(refused);
    EXPECT_EQ(RaidRoom::Instance().RoomId(), roomId);
    // A member may not switch the captain's admission: no callback, the flag kept.
    bool switched = false;
    Raid::SetRoomAutoAdd(*socket, false, [&] { switched = true; });
    Settle();
    EXPECT_FALSE(switched);
    EXPECT_TRUE(Data::UserData::Instance().GroupRoom()->Info.autoadd());

    ASSERT_TRUE(cara.Succeeds(RPCCmd::GroupRaidStart, Action(roomId, 0, 0)));
    ASSERT_TRUE(Session::StepUntil([&] { return ClientStatus() == Message::Started; }));
    EXPECT_EQ(RaidRoom::Instance().View().PlayersDataInBattle.size(), 3u);

    // Reports that are not the captain's, name a player out of the battle or carry figures that are
    // no plausible numbers are refused and change nothing.
    EXPECT_FALSE(bob.Succeeds(RPCCmd::GroupRaidReport, Fight({cara.id, bob.id, self})));
    EXPECT_FALSE(cara.Succeeds(RPCCmd::GroupRaidReport, Fight({cara.id, 999})));
    EXPECT_FALSE(cara.Succeeds(RPCCmd::GroupRaidReport,
                               Fight({cara.id, self}, std::numeric_limits<float>::quiet_NaN())));
    EXPECT_FALSE(cara.Succeeds(RPCCmd::GroupRaidReport, Fight({cara.id, self}, -1)));
    EXPECT_EQ(ClientStatus(), Message::Started);

    ASSERT_TRUE(cara.Succeeds(RPCCmd::GroupRaidReport, Fight({cara.id, bob.id, self})));
    ASSERT_TRUE(Session::StepUntil([&] {
        return ClientStatus() == Message::Passed && cara.Status() == Message::Passed &&
               bob.Status() == Message::Passed;
    }));
    auto& user = Data::UserData::Instance();
    EXPECT_EQ(user.RaidAssistantChance()->Value(), 0);  // the client helped
    EXPECT_EQ(user.DailyRaidAssistTime()->Value(), 1);
    EXPECT_EQ(user.RaidCount(), 1);
    EXPECT_EQ(user.RaidChance()->Value(), 1);
    EXPECT_EQ(cara.counters.raidChance, 0);  // the captain's chance
    EXPECT_EQ(bob.counters.assistChance, 0);

    // Each claim pays and ends the claimer's room.
    std::shared_ptr<const Message::GroupRaidRewardMsg> paid;
    Raid::ClaimRoomReward(*socket, [&](const auto& reply) {
        paid = reply;
        EXPECT_EQ(Data::UserData::Instance().GroupRoom(), nullptr);
    });
    Settle();
    ASSERT_NE(paid, nullptr);
    EXPECT_TRUE(paid->success()) << paid->message();
    EXPECT_GT(Data::StoreSinks::GroupRoom().ItemCount(kGold), 0);
    EXPECT_EQ(RaidRoom::Instance().RoomId(), 0u);
    for (Peer* peer : {&cara, &bob}) {
        const auto reward = peer->Ask<Message::GroupRaidRewardMsg>(RPCCmd::GroupRaidReward);
        ASSERT_NE(reward, nullptr);
        EXPECT_TRUE(reward->success()) << reward->message();
        peer->rules.ApplyReward(reward.get());
        EXPECT_GT(peer->counters.ItemCount(kGold), 0);
    }

    // The second room: Bob is kicked out before the start (the empty 39 takes his room away), and
    // the captain's failure reaches every member still in it.
    const std::uint32_t second = OpenRoom(cara);
    ClientJoins(second);
    ASSERT_TRUE(bob.rules.ApplyJoin(
        bob.Ask<Message::GroupRoomInfoMsg>(RPCCmd::GroupRaidJoin, Action(second, 0, 0)).get()));
    ASSERT_TRUE(bob.rules.Room());
    ASSERT_TRUE(cara.Succeeds(RPCCmd::GroupRaidKick, Action(0, bob.id, 0)));
    ASSERT_TRUE(Session::StepUntil([&] { return !bob.rules.Room(); }));
    ASSERT_TRUE(Session::StepUntil(
        [&] { return RaidRoom::Instance().View().PlayersData.size() == 1; }));  // push 38
    EXPECT_FALSE(cara.Succeeds(RPCCmd::GroupRaidFail, Action(second, 0, 0)));   // not started
    ASSERT_TRUE(cara.Succeeds(RPCCmd::GroupRaidStart, Action(second, 0, 0)));
    ASSERT_TRUE(Session::StepUntil([&] { return ClientStatus() == Message::Started; }));
    EXPECT_FALSE(cara.Succeeds(RPCCmd::GroupRaidFail, Action(second + 1, 0, 0)));  // not its room
    ASSERT_TRUE(cara.Succeeds(RPCCmd::GroupRaidFail, Action(second, 0, 0)));
    ASSERT_TRUE(Session::StepUntil(
        [&] { return ClientStatus() == Message::Failed && cara.Status() == Message::Failed; }));
    EXPECT_EQ(user.RaidCount(), 1);  // a failed room counts nothing
}

TEST_F(RaidLocalServerTest, APeersFinishLowersTheClientsBoss) {
    Session client(server), bob(server);
    SignInClient(client);
    auto* manager =
        platform::GameObject::Create("WorldBossManager")->AddComponent<WorldBossManager>();
    const httplib::Params join{{"activityType", "2"}, {"battleCfgId", "0"}};
    const auto joined = client.Post<Message::WorldBossMsg>("/UlmarchGame/ActivityRaid/Join", join);
    ASSERT_TRUE(joined.success()) << joined.message();
    manager->Join(0, joined);  // no battle manager here: the fight is held, no battle starts
    const float full = manager->CurrentBossHp();
    EXPECT_FLOAT_EQ(full, 2'000'000.0f * joined.bosshppercent() * 0.01f);
    std::vector<float> damage;
    manager->OnReceiveDamage = [&](float hp) { damage.push_back(hp); };

    const std::uint32_t bobId = SignIn(bob, "64", "Bob");
    auto record = Data::SchemaCodec::ParseBinary<Data::CharacterDataProto>(
        server.State().FindCharacter(bobId)->Data);
    record.set_diamond(500);  // for the attempt Bob buys
    server.State().SetCharacterData(bobId, record.SerializeAsString());
    ASSERT_TRUE(bob.Post<Message::WorldBossMsg>("/UlmarchGame/ActivityRaid/BuyWorldBossChance",
                                                {{"activityType", "2"}})
                    .success());
    ASSERT_TRUE(bob.Post<Message::WorldBossMsg>("/UlmarchGame/ActivityRaid/Join", join).success());
    ASSERT_TRUE(Session::StepUntil([&] { return !manager->GuildMembers().empty(); }));  // 210
    const auto finished =
        bob.Post<Message::WorldBossMsg>("/UlmarchGame/ActivityRaid/FinishWorldBoss",
                                        {{"activityType", "2"},
                                         {"damage", R"({"TotalDamage":100000,"BossId":2})"},
                                         {"bossCfg", R"({"BossId":9})"},
                                         {"spCfg", "[]"},
                                         {"battleRecord", "{}"},
                                         {"battleRecordVs", "{}"}});
    ASSERT_TRUE(finished.success()) << finished.message();
    ASSERT_TRUE(Session::StepUntil([&] { return manager->GuildMembers().empty(); }));  // 211
    EXPECT_EQ(damage, std::vector<float>{100'000.0f});
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), full - 100'000.0f);
}

}  // namespace
}  // namespace Orvex::Raid
