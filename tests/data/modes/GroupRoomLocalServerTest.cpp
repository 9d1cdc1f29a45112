// Against the running local server: two clients take a group room from its creation through the
// invitation, the start, the boss report and the pass to both claims, each room following every push;
// one client opens a treasure-map board to its end point, its board following every reply.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "RecordingGroupRoomSink.h"
#include "data/core/MapEntries.h"
#include "data/modes/DuelReplyRules.h"
#include "data/modes/GroupRoomRules.h"
#include "data/modes/IDuelStateSink.h"
#include "data/modes/IGroupRoomRequests.h"
#include "data/modes/ISearchMapStateSink.h"
#include "data/modes/RaidInviteRules.h"
#include "data/modes/SearchMapRules.h"
#include "data/modes/SearchWeekTaskRules.h"
#include "devserver/DevServer.h"
#include "framework/schema/SchemaCodec.h"
#include "support/GroupRoomPushes.h"
#include "support/LocalServerSession.h"

namespace Orvex::Data {
namespace {

using Net::RPCCmd;
using Session = TestSupport::LocalServerSession;

// The series sits above the low 16 bits, the level in the next byte and the difficulty in the
// lowest, which makes 66048.
constexpr std::int32_t kRaidCode = 65536 + 2 * 256;  // group series 1, level 2, difficulty 0

// One socket request, stepped until its reply (null: an empty body).
template <class T>
std::shared_ptr<T> Ask(Net::OXTCPManager& socket, RPCCmd cmd,
                       std::shared_ptr<const google::protobuf::Message> body = nullptr) {
    // Both handlers set done, so the wait ends on a reply and on an error alike. A request the
    // server refuses arrives as a null reply through the first handler; the second one is for a
    // failed command and fails the test.
    bool done = false;
    std::shared_ptr<T> reply;
    socket.RPC<T>(cmd, std::move(body))
        .Subscribe(
            [&](const std::shared_ptr<T>& r) {
                reply = r;
                done = true;
            },
            [&](std::exception_ptr) {
                ADD_FAILURE() << "command " << static_cast<int>(cmd) << " failed";
                done = true;
            });
    EXPECT_TRUE(Session::StepUntil([&] { return done; }));
    return reply;
}

// One message serves several commands, each with its own fields filled: create sends the map, join
// and start the room, invite the target. Callers pass 0 for the rest.
std::shared_ptr<const Message::GroupRoomActionMsg> Action(std::uint32_t room, std::uint32_t target,
                                                          std::int32_t map) {
    auto action = std::make_shared<Message::GroupRoomActionMsg>();
    action->set_roomid(room);
    action->set_targetid(target);
    action->set_mapid(map);
    return action;
}

// A client of the test: its session, socket, room rules over counters, and every push it applied.
struct Client : IGroupRoomRequests {
    explicit Client(const devserver::DevServer& server) : session(server) {}
    // RaidInviteRules::Open calls this, so following an invitation sends a real request and waits
    // for its reply. SignIn must have set the socket first.
    void GetRoom(std::uint32_t id) override {
        auto request = std::make_shared<Message::SingleIdMsg>();
        request->set_id(id);
        opened = Ask<Message::GroupRoomInfo>(*socket, RPCCmd::GroupRaidGetRoom, request);
    }

    Session session;
    // Null until SignIn has connected.
    Net::OXTCPManager* socket = nullptr;
    std::uint32_t id = 0;
    ModesTest::GroupRoomCounters counters;
    // Bound to counters, which must stay declared above it because members are initialised in
    // declaration order.
    GroupRoomRules rules{counters};
    // Command numbers in the order they were applied; the end of the room test compares the whole
    // sequence.
    std::vector<int> pushes;
    std::shared_ptr<Message::GroupRoomInfo> opened;
};

class GroupRoomLocalServerTest : public TestSupport::LocalServerTest {
protected:
    // Takes a client from nothing to a connected socket whose pushes drive its room rules. It
    // returns void because the ASSERT macros need that; a failed one leaves this function but not
    // the calling test.
    void SignIn(Client& client, const std::string& uid, const std::string& name) {
        const auto created = client.session.SignInAndCreate(uid, R"({"Name":")" + name + R"("})");
        ASSERT_TRUE(created.success()) << created.message();
        // A successful creation carries the new character's id as text in its message.
        client.id = static_cast<std::uint32_t>(std::stoul(created.message()));
        // The rules compare this id with the room's captain to decide which chance a pass costs.
        // Both chances start at 1, so the one that is spent shows as 0.
        client.counters.player = client.id;
        client.counters.raidChance = 1;
        client.counters.assistChance = 1;
        client.socket = client.session.ConnectSocket(subscriptions);
        ASSERT_NE(client.socket, nullptr);
        // The handler holds the client by reference, so the client must outlive the stepping of
        // the socket.
        client.socket->PushCommandObservable()
            .Subscribe([&client](const Net::OXTCPManager::PushCommand& push) {
                const auto& body = *push.Body;
                // Pushes that are not taken as room pushes stay out of the log, so it can be
                // compared exactly.
                if (TestSupport::ApplyGroupRoomPush(client.rules, push.Cmd,
                                                    std::string(body.begin(), body.end())))
                    client.pushes.push_back(push.Cmd);
            })
            .AddTo(subscriptions);
    }
    // False while the client has no room, so it can be polled before the first push arrives.
    static bool HasMember(const Client& client, std::uint32_t member) {
        const auto& room = client.rules.Room();
        return room && MapEntries::Contains(room->Info.players(), member);
    }
};

// Each step builds on the room state the server kept from the one before, so the order matters:
// Bob must apply before he can be invited, and be a member before the start.
TEST_F(GroupRoomLocalServerTest, TwoClientsFromCreationToBothClaims) {
    Client ann(server), bob(server);
    SignIn(ann, "51", "Ann");
    SignIn(bob, "52", "Bob");

    // A player without a room gets a null reply, which the check takes as no room.
    ann.rules.ApplyCheck(Ask<Message::GroupRoomInfo>(*ann.socket, RPCCmd::GroupRaidCheck).get());
    EXPECT_FALSE(ann.rules.Room());
    EXPECT_EQ(
        Ask<Message::GroupRoomInfo>(*ann.socket, RPCCmd::GroupRaidCreate, Action(0, 0, 12345)),
        nullptr);  // no such difficulty: refused
    ASSERT_TRUE(ann.rules.ApplyCreate(
        Ask<Message::GroupRoomInfo>(*ann.socket, RPCCmd::GroupRaidCreate, Action(0, 0, kRaidCode))
            .get()));
    // Kept as a plain number because the room itself is replaced by later replies and pushes.
    const std::uint32_t roomId = ann.rules.Room()->Info.id();
    EXPECT_EQ(ann.rules.Room()->CaptainId, ann.id);
    EXPECT_EQ(ann.rules.Room()->Info.status(), Message::LFG);

    // Bob finds the room in the list and through Ann's invitation, and applies.
    const auto list = GroupRoomRules::ApplyList(
        Ask<Message::SeveralGroupRoomInfoMsg>(*bob.socket, RPCCmd::GroupRaidGet).get());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id(), roomId);
    EXPECT_TRUE(
        GroupRoomRules::ApplyList(
            Ask<Message::SeveralGroupRoomInfoMsg>(*ann.socket, RPCCmd::GroupRaidGetAll).get())
            .empty());  // the own room is left out
    // The invitation is built by hand from Ann's copy of the room; no chat message passes through
    // the server here.
    Message::RaidInviteMsg invite;
    *invite.mutable_info() = ann.rules.Room()->Info;
    invite.set_from(ann.id);
    const auto escape = [](std::string_view text) { return std::string(text); };
    // The null argument stands where a test for blocked players can go, and escape hands the text
    // back unchanged.
    ASSERT_TRUE(RaidInviteRules::Receive(11, invite, bob.id, nullptr, escape));
    // Open calls Bob's GetRoom, so the room he sees comes from the server and not from the
    // invitation's copy.
    RaidInviteRules::Open(invite, bob);
    ASSERT_NE(bob.opened, nullptr);
    EXPECT_EQ(bob.opened->id(), roomId);
    auto apply = Action(roomId, 0, 0);
    EXPECT_TRUE(bob.rules.ApplyJoin(
        Ask<Message::GroupRoomInfoMsg>(*bob.socket, RPCCmd::GroupRaidJoin, apply).get()));
    EXPECT_FALSE(bob.rules.Room());  // an applicant until the captain invites it in

    // Ann has to ask again to see the application: her push log at the end has no entry for it.
    ann.rules.ApplyCheck(Ask<Message::GroupRoomInfo>(*ann.socket, RPCCmd::GroupRaidCheck).get());
    EXPECT_EQ(GroupRoomRules::AppliedPlayers(ann.rules.Room()->Info),
              (std::vector<std::uint32_t>{bob.id}));
    // The target alone is enough, with the room left at 0. ApplyInvite is static and changes no
    // room; the new member reaches both clients by push.
    ASSERT_TRUE(GroupRoomRules::ApplyInvite(
        Ask<Message::GroupRoomInfoMsg>(*ann.socket, RPCCmd::GroupRaidInvite, Action(0, bob.id, 0))
            .get()));
    // Bob had no room until now, so his push must bring all of it. Ann already has hers and
    // receives just the new player.
    ASSERT_TRUE(Session::StepUntil([&] { return HasMember(bob, bob.id); }));  // push 39
    EXPECT_EQ(bob.rules.Room()->CaptainId, ann.id);
    ASSERT_TRUE(Session::StepUntil([&] { return HasMember(ann, bob.id); }));  // push 38
    // The reload shows that the server took Bob off the applicants when he became a member.
    ann.rules.ApplyCheck(Ask<Message::GroupRoomInfo>(*ann.socket, RPCCmd::GroupRaidCheck).get());
    EXPECT_TRUE(GroupRoomRules::AppliedPlayers(ann.rules.Room()->Info).empty());
    EXPECT_EQ(
        Ask<Message::GroupRoomInfo>(*bob.socket, RPCCmd::GroupRaidCreate, Action(0, 0, kRaidCode)),
        nullptr);  // one room per player

    // The start reaches Bob as push 39; the one boss's report passes the room for both.
    ASSERT_TRUE(GroupRoomRules::ApplyLogged(
        50,
        Ask<Message::CommonMsg>(*ann.socket, RPCCmd::GroupRaidStart, Action(roomId, 0, 0)).get()));
    // Bob sent nothing himself; his status changes by the push alone, so it has to be waited for.
    ASSERT_TRUE(
        Session::StepUntil([&] { return bob.rules.Room()->Info.status() == Message::Started; }));
    EXPECT_EQ(bob.rules.Room()->PlayersInBattle.size(), 2u);
    // Both clients send this same report, so the different answers below depend on who sends it.
    auto fight = std::make_shared<DataStructs::MultiPlayerBattleInfo>();
    fight->add_playerinfos()->mutable_playerinfo()->set_id(ann.id);
    fight->add_playerinfos()->mutable_playerinfo()->set_id(bob.id);
    // Bob is not the captain, and his report is refused.
    EXPECT_FALSE(GroupRoomRules::ApplyLogged(
        44, Ask<Message::CommonMsg>(*bob.socket, RPCCmd::GroupRaidReport, fight).get()));
    ASSERT_TRUE(GroupRoomRules::ApplyLogged(
        44, Ask<Message::CommonMsg>(*ann.socket, RPCCmd::GroupRaidReport, fight).get()));
    // The two clients have separate sockets and their pushes can arrive in either order, so the
    // wait is for both.
    ASSERT_TRUE(Session::StepUntil([&] {
        return ann.rules.Room()->Info.status() == Message::Passed &&
               bob.rules.Room()->Info.status() == Message::Passed;
    }));
    EXPECT_EQ(ann.rules.Room()->Info.currentbossid(), 1u);
    EXPECT_EQ(bob.rules.Room()->Info.battleinfos_size(), 1);
    EXPECT_FALSE(ann.rules.Room()->Info.rewards().empty());
    // Each side pays from its own counter, from 1 to 0: Ann a raid chance, Bob an assist chance.
    // Only Bob's run is counted as a daily assist.
    EXPECT_EQ(ann.counters.raidChance, 0);  // the captain's chance
    EXPECT_EQ(bob.counters.assistChance, 0);
    EXPECT_EQ(bob.counters.dailyAssists, 1);

    // Both claim; the captain gets the captain's draw, the room is forgotten and then gone.
    for (Client* client : {&ann, &bob}) {
        const auto reward =
            Ask<Message::GroupRaidRewardMsg>(*client->socket, RPCCmd::GroupRaidReward);
        ASSERT_NE(reward, nullptr);
        EXPECT_TRUE(reward->success()) << reward->message();
        // The claim has to be applied on the client too, since this call is what forgets its room.
        client->rules.ApplyReward(reward.get());
        EXPECT_FALSE(client->rules.Room());
    }
    EXPECT_GT(ann.counters.ItemCount(100001), 0);  // the difficulty's sure gold
    EXPECT_EQ(Ask<Message::GroupRoomInfo>(*bob.socket, RPCCmd::GroupRaidGetRoom,
                                          std::make_shared<Message::SingleIdMsg>()),
              nullptr);
    // For Ann 38 is Bob's joining, then come the start and the pass. Bob's first 39 is the room he
    // was invited into.
    EXPECT_EQ(ann.pushes, (std::vector<int>{38, 39, 39}));  // the captain hears of the start too
    EXPECT_EQ(bob.pushes, (std::vector<int>{39, 39, 39}));
}

// Keeps the three values the test reads, the chances, the ranking and the duel state, and ignores
// the other calls.
class DuelRecord final : public IDuelStateSink {
public:
    std::int32_t chances = 0, ranking = 0;
    PVPProto state;
    void SetPVPChance(std::int32_t value) override { chances = value; }
    void SetDuelState(const PVPProto& record) override { state = record; }
    void SetChanceBuyTimes(std::uint32_t) override {}
    void SetItemCount(std::uint32_t, std::int64_t) override {}
    void SetCurrentRanking(std::int32_t value) override { ranking = value; }
    void SetDuelWinCount(std::int32_t) override {}
    void SetTotalDuelWinCount(std::int32_t) override {}
    void AdvanceDuelTask() override {}
    void RefreshDuelProgress(bool) override {}
};

// Two characters are enough for the ranking: each is the other's opponent, and the places go from
// unranked through Ann first to Bob first.
TEST_F(GroupRoomLocalServerTest, TwoClientsDuelForTheFirstPlaces) {
    using Op = DuelReplyRules::Operation;
    Client ann(server), bob(server);
    SignIn(ann, "54", "Ann");
    SignIn(bob, "55", "Bob");
    const auto duel = [](Client& c, const std::string& op, const httplib::Params& fields = {}) {
        return c.session.Post<Message::PVPMsg>("/UlmarchGame/PVP/" + op, fields);
    };
    // The result travels as text, and FinishDuel below is given the same flag again; the two must
    // agree.
    const auto finish = [&](Client& c, bool won) {
        return duel(c, "FinishDuel",
                    {{"win", won ? "true" : "false"},
                     {"index", "0"},
                     {"battleRecord", "{}"},
                     {"battleRecordVs", "{}"}});
    };
    DuelRecord annRecord, bobRecord;
    // The reply goes through the rules into the record, so the checks cover what a client would
    // store and not just what the server sent.
    ASSERT_TRUE(DuelReplyRules::Apply(Op::CheckPVPChance, duel(ann, "CheckPVPChance"), annRecord));
    EXPECT_EQ(annRecord.chances, 5);
    EXPECT_EQ(annRecord.state.currentopponent(), bob.id);

    const auto opponents = DuelReplyRules::Opponents(
        ann.session.Post<Message::PvpOpponentMsg>("/UlmarchGame/PVP/GetOpponent", {}));
    // Bob fills the first place of the list and the second cannot be challenged. His rank 0 means
    // he has no place yet.
    ASSERT_TRUE(opponents[0].CanChallenge());
    EXPECT_EQ(opponents[0].Simple->id(), bob.id);
    EXPECT_EQ(opponents[0].Rank, 0);
    EXPECT_FALSE(opponents[1].CanChallenge());

    // The chance is spent at the start of the duel, from 5 to 4, before its result is known.
    ASSERT_TRUE(DuelReplyRules::Apply(Op::StartDuel, duel(ann, "StartDuel", {{"battleCfgId", "0"}}),
                                      annRecord));
    EXPECT_EQ(annRecord.chances, 4);
    const auto annWin = DuelReplyRules::FinishDuel(finish(ann, true), true, annRecord);
    ASSERT_NE(annWin, nullptr);
    EXPECT_EQ(annRecord.ranking, 1);  // neither ranked: the winner takes the first place
    EXPECT_EQ(annRecord.state.bestrank(), 1);

    // Bob beats the better-placed Ann: the places swap; Ann's lost duel changes nothing. Each
    // finish is of a duel its start began.
    ASSERT_TRUE(duel(bob, "StartDuel", {{"battleCfgId", "0"}}).success());
    const auto bobWin = DuelReplyRules::FinishDuel(finish(bob, true), true, bobRecord);
    ASSERT_NE(bobWin, nullptr);
    // Bob comes from no place, 0, straight to the first. Ann learns of her move to the second from
    // her next reply.
    EXPECT_EQ(bobWin->currentranking(), 1);
    EXPECT_EQ(bobWin->previousrank(), 0);
    ASSERT_TRUE(duel(ann, "StartDuel", {{"battleCfgId", "0"}}).success());
    const auto annLoss = DuelReplyRules::FinishDuel(finish(ann, false), false, annRecord);
    ASSERT_NE(annLoss, nullptr);
    // For a lost duel success is false although the request itself went through, so the reply is
    // first checked for null.
    EXPECT_FALSE(annLoss->success());
    EXPECT_EQ(annLoss->currentranking(), 2);
    EXPECT_FALSE(DuelReplyRules::RankRisen(*annLoss));
    // Such a request is turned down with an HTTP status and no message to parse, which is why
    // Status is used in place of Post.
    EXPECT_EQ(
        ann.session.Status(
            "/UlmarchGame/PVP/FinishDuel",
            {{"win", "true"}, {"index", "3"}, {"battleRecord", "{}"}, {"battleRecordVs", "{}"}}),
        400);
}

// Lets the search-map rules run without a game behind them; the test judges by the board and the
// stored record.
class Discard final : public ISearchMapStateSink {
public:
    std::int64_t added = 0;
    void AdvanceDailyTask(DailyCounter, std::int32_t) override {}
    void AddItems(const std::vector<ItemProto>& items) override {
        // Counts the entries with a positive count, not their amounts: counts of 5 and 0 add 1.
        for (const auto& item : items)
            added += item.count() > 0 ? 1 : 0;
    }
    void SetItemCount(std::uint32_t, std::int64_t) override {}
    void ReceiveBlessChest(const BlessChestProto&, bool) override {}
    void AddSupporterArtifact(const SupporterArtifactProto&, bool) override {}
    void BoardCleared() override {}
    void EncounterFinished(bool) override {}
};

TEST_F(GroupRoomLocalServerTest, OneClientOpensABoardToItsEndPoint) {
    Client ann(server);
    SignIn(ann, "53", "Ann");
    // Filled from the stored record below and then changed by the push handler, so it must stay
    // alive while the socket is stepped.
    SearchMapWeekTask tasks;
    ann.socket->PushCommandObservable()
        .Subscribe([&](const Net::OXTCPManager::PushCommand& push) {
            // All pushes of this socket come through here, and other commands have bodies of other
            // types that must not be parsed as task progress.
            if (push.Cmd == static_cast<std::uint8_t>(Net::RPCCmd::SearchMapProgress))
                SearchWeekTaskRules::HandlePush(std::string(push.Body->begin(), push.Body->end()),
                                                tasks);
        })
        .AddTo(subscriptions);
    const auto process = [&](int index, const char* prop = "-1") {
        return ann.session.Post<Message::SearchMapMsg>(
            "/UlmarchGame/SearchMap/Process", {{"index", std::to_string(index)}, {"prop", prop}});
    };
    // The board has the tiles 0 to 24, so 25 is the first index out of range.
    EXPECT_EQ(
        ann.session.Status("/UlmarchGame/SearchMap/Process", {{"index", "25"}, {"prop", "0"}}),
        400);
    // The first request makes the board and opens nothing (tile 0 is the start, or no prop is
    // held); the client reads the board as the login would.
    process(0, "0");
    // Read straight from the server's state in this process. It is a snapshot: later moves do not
    // show in it.
    const auto record =
        SchemaCodec::ParseBinary<CharacterDataProto>(server.State().FindCharacter(ann.id)->Data);
    // Fatal on failure, because the loops below index all 25 tiles.
    ASSERT_EQ(record.searchmapdata().tiletypedatas_size(), 25);
    *tasks.mutable_tasks() = record.searchmapweektask().tasks();
    SearchMapBoard board = SearchMapBoard::FromRecord(record.searchmapdata());
    // Brings the stored action points up to the present before they are compared.
    SearchMapRules::CatchUp(board, platform::DateTime::UtcNow());
    EXPECT_EQ(board.ActionPoint, 150);
    // Openned has one bit per tile, so counting its bits counts the open tiles; here that is the
    // start alone.
    EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(board.Openned)), 1);

    Discard sink;
    ActionPointCountdown countdown;
    // Board, sink and countdown are shared by all calls, so each reply is applied on top of the
    // one before.
    const auto apply = [&](int index, const Message::SearchMapMsg& reply) {
        return SearchMapRules::ApplyProcess(board, index, reply, sink, countdown,
                                            platform::DateTime::UtcNow(),
                                            platform::TimeSpan::Zero());
    };
    // Opens the next closed tile beside an open one until the end point shows.
    int end = -1;
    // Each round opens one closed tile, so 25 rounds are enough for the whole board and the loop
    // ends even if no end point shows.
    for (int step = 0; step < 25 && end < 0; ++step) {
        int next = -1;
        for (int t = 0; t < 25 && next < 0; ++t) {
            // The tiles lie in rows of five. The tests on t come first and keep a neighbour in the
            // same row and on the board: tile 5 is not beside tile 4, and tile 0 does not ask for
            // -1.
            const bool beside =
                (t % 5 != 0 && board.IsOpened(t - 1)) || (t >= 5 && board.IsOpened(t - 5)) ||
                (t % 5 != 4 && board.IsOpened(t + 1)) || (t <= 19 && board.IsOpened(t + 5));
            if (!board.IsOpened(t) && beside)
                next = t;
        }
        // No closed tile beside an open one would leave -1, which must not be sent as an index.
        ASSERT_GE(next, 0);
        const auto reply = process(next);
        ASSERT_TRUE(reply.success()) << reply.message();
        EXPECT_EQ(apply(next, reply), SearchMapRules::Outcome::Applied);
        EXPECT_TRUE(board.IsOpened(next));
        // The whole board is searched, since the end point need not be the tile just opened. Type
        // 6 marks it.
        for (int t = 0; t < 25; ++t) {
            if (board.Types[t] == 6)
                end = t;
        }
    }
    ASSERT_GE(end, 0);
    // At the fifteenth tile, or earlier when monsters leave nothing else to explore.
    const int opened = __builtin_popcount(static_cast<unsigned>(board.Openned));
    EXPECT_LE(opened, 15);
    // The start tile was open for free, so 15 open tiles cost 14 points and leave 136.
    EXPECT_EQ(countdown.Points(), 150 - (opened - 1));  // one point per tile opened
    EXPECT_TRUE(countdown.Running());

    // A monster on the way is fought and settled; the hunt's reply sets its tile as the server did.
    for (int t = 0; t < 25; ++t) {
        // Type 5 is a monster's tile. The first one found is fought and the loop stops there; a
        // board without one skips this part.
        if (board.Types[t] != 5)
            continue;
        // Opening such a tile again does not settle it: the outcome tells the client to fight, and
        // the result is sent separately.
        ASSERT_EQ(apply(t, process(t)), SearchMapRules::Outcome::Fight);
        // Detail 2 is an encounter, settled through the duel address; other monsters are hunts,
        // settled through Vitality. The reply must go to the matching rule.
        const bool encounter = board.Details[t] == 2;
        const auto result = encounter ? ann.session.Post<Message::SearchMapMsg>(
                                            "/UlmarchGame/PVP/FinishEncounter", {{"win", "true"}})
                                      : ann.session.Post<Message::SearchMapMsg>(
                                            "/UlmarchGame/Vitality/Success",
                                            {{"radio", "1"}, {"isSucess", "true"}});
        EXPECT_TRUE(encounter ? SearchMapRules::ApplyEncounterResult(board, true, result, sink)
                              : SearchMapRules::ApplyHuntResult(board, true, result, sink));
        EXPECT_EQ(board.Types[t], 4);
        break;
    }
    // Parsed again because the server's record has moved on since the first reading; the client's
    // board must agree with it tile by tile.
    const auto stored =
        SchemaCodec::ParseBinary<CharacterDataProto>(server.State().FindCharacter(ann.id)->Data);
    for (int t = 0; t < 25; ++t)
        EXPECT_EQ(board.Types[t], stored.searchmapdata().tiletypedatas(t)) << t;
    EXPECT_EQ(board.Openned, stored.searchmapdata().openned());

    // The end point starts the next board; the floor task's progress arrives as push 60.
    const auto next = process(end);
    ASSERT_TRUE(next.success());
    EXPECT_GE(next.startpoint(), 1);
    apply(end, next);
    EXPECT_EQ(board.Floor, 2);
    EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(board.Openned)), 1);
    // The tile is held above the lowest bit of startpoint, so 25 would mean tile 12. Type 7 marks
    // the start.
    EXPECT_EQ(board.Types[next.startpoint() >> 1], 7);
    // The push comes over the socket while the reply came over HTTP, so it may arrive later. The
    // empty test protects the access to the first task.
    ASSERT_TRUE(Session::StepUntil([&] {
        return !tasks.tasks().empty() && tasks.tasks(0).id() == 1 && tasks.tasks(0).progress() == 1;
    }));
    // Progress 1 does not complete the task yet; the claim is refused in the reply's message, not
    // by an HTTP status.
    const auto early = ann.session.Post<Message::SuperMarketGiftMsg>(
        "/UlmarchGame/SearchMap/GetReward", {{"id", "1"}});
    EXPECT_FALSE(early.success());
    EXPECT_EQ(early.message(), "任务未完成");
}

}  // namespace
}  // namespace Orvex::Data
