// A raid invitation on the chat socket of the server run as its own process: its invited players
// count once each and at most MaxListIds, so a short frame that repeats one id cannot flood the
// invited player or hold the chat's workers.
#include <gtest/gtest.h>

#include <string>

#include "AloneServer.h"
#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "RawSocket.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

constexpr std::uint8_t kPrivateLine = 4, kPrivateInvite = 12, kCreateRoom = 45;

// The chat socket's port from the account centre's directory.
int ChatPort(LocalServerCalls& calls) {
    return calls
        .Post<Orvex::Message::ChatServerStatusMsg>("/UlmarchCenter/ChatCenter/GetStatus", {})
        .servers(0)
        .port();
}

TEST(ChatInvitationsTest, AnInvitationReachesEachInvitedPlayerOnceAndAtMostMaxListIds) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t annId = 0, bobId = 0;
    LocalServerCalls ann = server.NewPlayer("invite-ann", &annId);
    LocalServerCalls bob = server.NewPlayer("invite-bob", &bobId);
    const int chatPort = ChatPort(ann);

    RawSocket game(server.process->SocketPort());
    ASSERT_TRUE(game.LogIn(ann.token));
    Orvex::Message::GroupRoomActionMsg create;
    create.set_mapid(65536 + 2 * 256);
    game.Send(kCreateRoom, 3, create.SerializeAsString());
    Orvex::Message::GroupRoomInfo room;
    const auto created = game.NextReply();
    ASSERT_TRUE(created && room.ParseFromString(*created) && room.id() != 0);

    RawSocket annChat(chatPort), bobChat(chatPort);
    ASSERT_TRUE(annChat.LogIn<Orvex::Message::ChatLoginMsg>(ann.token));
    ASSERT_TRUE(bobChat.LogIn<Orvex::Message::ChatLoginMsg>(bob.token));
    const auto invite = [&](int repeats, int others, std::uint8_t rpcId) {
        Orvex::Message::RaidInviteMsg sent;
        sent.mutable_info()->set_id(room.id());
        for (int i = 0; i < repeats; ++i)
            sent.add_invitedplayers(bobId);
        for (int i = 0; i < others; ++i)
            sent.add_invitedplayers(1'000'000 + i);
        annChat.Send(kPrivateInvite, rpcId, sent.SerializeAsString());
        Orvex::Message::CommonMsg reply;
        const auto body = annChat.NextReply();
        EXPECT_TRUE(body && reply.ParseFromString(*body));
        return reply;
    };

    // One id a hundred thousand times: one invitation, addressed to Bob.
    const auto once = invite(100'000, 0, 5);
    EXPECT_TRUE(once.success()) << once.message();
    // Past the bound of distinct ids: refused, nothing sent.
    const auto tooMany = invite(1, 200, 6);
    EXPECT_FALSE(tooMany.success());
    EXPECT_EQ(tooMany.message(), "邀请人数过多");
    // A private line marks the end of what Bob got.
    Orvex::Message::StringMsg line;
    line.set_message("end");
    line.set_target(bobId);
    annChat.Send(kPrivateLine, 7, line.SerializeAsString());
    int invitations = 0;
    for (;;) {
        const auto pushed = bobChat.Next();
        ASSERT_TRUE(pushed) << "the line never came after " << invitations << " invitations";
        Orvex::Message::ChatMsg msg;
        if (msg.ParseFromString(*pushed) && msg.message() == "end")
            break;
        Orvex::Message::RaidInviteMsg got;
        ASSERT_TRUE(got.ParseFromString(*pushed));
        EXPECT_EQ(got.to(), bobId);
        EXPECT_EQ(got.from(), annId);
        EXPECT_EQ(got.invitedplayers_size(), 1);
        ++invitations;
    }
    EXPECT_EQ(invitations, 1);
    EXPECT_EQ(server.process->Terminate(), 0);
}

}  // namespace
}  // namespace devserver
