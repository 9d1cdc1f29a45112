// Who gets a connection on the sockets of the server run as its own process: a signed-in player
// is never kept out by other accounts' connections, a login refused does not hold a logged-in
// place, and silent connections do not cut logins that arrive in pieces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AloneServer.h"
#include "Messages/ChatMsg.pb.h"
#include "RawSocket.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

int ChatPort(LocalServerCalls& calls) {
    return calls
        .Post<Orvex::Message::ChatServerStatusMsg>("/UlmarchCenter/ChatCenter/GetStatus", {})
        .servers(0)
        .port();
}

TEST(SocketAdmissionTest, OtherAccountsNeverKeepASignedInPlayerOut) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    const int gamePort = server.process->SocketPort();
    LocalServerCalls player = server.NewPlayer("admit-player");
    const int chatPort = ChatPort(player);

    // Sixteen accounts take eight game connections each, the per-player bound: 128 in all.
    std::vector<std::unique_ptr<RawSocket>> held;
    for (int account = 0; account < 16; ++account) {
        LocalServerCalls other = server.NewPlayer("admit-game-" + std::to_string(account));
        for (int i = 0; i < 8; ++i) {
            held.push_back(std::make_unique<RawSocket>(gamePort));
            ASSERT_TRUE(held.back()->LogIn(other.token)) << account << "/" << i;
        }
    }
    // Sixteen accounts without a character log in to the chat eight times each, refused.
    for (int account = 0; account < 16; ++account) {
        auto other = LocalServerCalls::AtPort(server.process->HttpPort());
        ASSERT_TRUE(other.SignIn("admit-chat-" + std::to_string(account)));
        for (int i = 0; i < 8; ++i) {
            held.push_back(std::make_unique<RawSocket>(chatPort));
            EXPECT_FALSE(held.back()->LogIn<Orvex::Message::ChatLoginMsg>(other.token));
        }
    }

    RawSocket game(gamePort), chat(chatPort);
    EXPECT_TRUE(game.LogIn(player.token));
    EXPECT_TRUE(chat.LogIn<Orvex::Message::ChatLoginMsg>(player.token));
    // Still there afterwards: a heartbeat is answered.
    game.Send(0, 9, "");
    EXPECT_TRUE(game.Next());
    EXPECT_EQ(server.process->Terminate(), 0);
}

TEST(SocketAdmissionTest, SilentConnectionsDoNotCutLoginsArrivingInPieces) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    const int port = server.process->SocketPort();
    struct Client {
        LocalServerCalls calls;
        std::unique_ptr<RawSocket> socket;
        std::string frame;
    };
    std::vector<Client> clients;
    for (int i = 0; i < 20; ++i) {
        Client c{server.NewPlayer("pieces-" + std::to_string(i)), nullptr, {}};
        c.socket = std::make_unique<RawSocket>(port);
        c.frame = RawSocket::LoginFrame(c.calls.token);
        c.socket->SendBytes(std::string_view(c.frame).substr(0, c.frame.size() / 2));
        clients.push_back(std::move(c));
    }
    std::vector<std::unique_ptr<RawSocket>> silent;
    for (int i = 0; i < 100; ++i)
        silent.push_back(std::make_unique<RawSocket>(port));
    for (Client& c : clients) {
        c.socket->SendBytes(std::string_view(c.frame).substr(c.frame.size() / 2));
        Orvex::Message::LoginMsg reply;
        const auto body = c.socket->Next();
        EXPECT_TRUE(body && reply.ParseFromString(*body) && reply.success());
    }
    EXPECT_EQ(server.process->Terminate(), 0);
}

}  // namespace
}  // namespace devserver
