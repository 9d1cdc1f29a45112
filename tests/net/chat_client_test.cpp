// The chat client against a scripted chat server: the server choice, the login that carries only the
// token, the gate before it, lines and the own private copy, the typed pushes, the guild channel and
// its gate, a refused and a timed-out login, and the two-step upload.
#include <gtest/gtest.h>

#include <mutex>

#include "DataStructs/UserData.pb.h"
#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "app/chat/ChatClient.h"
#include "app/chat/IChatUploadSource.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CompositeDisposable.h"
#include "socket_test_peers.h"

using namespace sockettest;
using Orvex::Chat::ChatClient;
using Orvex::Data::ChatChannel;
using Orvex::Data::ChatRules;
namespace Msg = Orvex::Message;

namespace {

// Runs a real ChatClient against a scripted server on loopback and checks the frames it sends and
// what it makes of the replies. SetUp points the client at that server; a test then completes the
// login with LogIn or with its own Reply, since the client refuses ordinary requests before it.
// Pump steps the engine until a condition holds, which is how replies reach the client's
// observable state. Body and Text convert between messages and raw frame bytes.
Bytes Body(const google::protobuf::MessageLite& m) {
    const std::string s = m.SerializeAsString();
    return Bytes(s.begin(), s.end());
}

// A frame without a body gives an empty string, so it compares like one whose body is empty.
std::string Text(const Frame& f) {
    return f.Body ? std::string(f.Body->begin(), f.Body->end()) : std::string();
}

// Stands in for the player store. A test sets guild to 7 for the two-step upload and leaves it at
// 0 for no guild. The record's racelevel is not filled in here, so a value found there on the wire
// was put in by the client.
struct Upload final : Orvex::Chat::IChatUploadSource {
    std::uint32_t guild = 0;
    std::uint32_t CurrentGuildId() const override { return guild; }
    Orvex::Data::CharacterDataProto BuildUpload() const override {
        Orvex::Data::CharacterDataProto record;
        record.set_id(11);
        record.set_mood(R"({"ID":11})");
        return record;
    }
};

class ChatClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        // Normal lines are switched on so that the search for the token has request lines to look
        // through.
        Flint::FlintLog::LogNormal = true;
        PreviousSink =
            Flint::FlintLog::SetSink([this](platform::LogType, std::string_view line, const auto*) {
                // Lines may be logged from another thread while the test reads them, so writing
                // and copying Logs take the same lock.
                std::lock_guard lock(LogLock);
                Logs.append(line).append("\n");
            });
        Client = platform::GameObject::Create("Chat")->AddComponent<ChatClient>();
        Orvex::Net::ReactiveSocketClient::Settings settings;
        // Twenty milliseconds, so the reconnection tests are quick and a short sleep is enough to
        // expose an unwanted retry.
        settings.RetryDelaySeconds = 0.02;
        Client->SetClientSettings(settings);
        Client->SetTokenSource([] { return std::string("chat-secret"); });
        ChatClient::SetChannelNameSource([] { return std::string("DuskMere"); });
        // The first server is the scripted one; the last listens nowhere.
        Directory = std::make_shared<Msg::ChatServerStatusMsg>();
        auto* first = Directory->add_servers();
        first->set_server("127.0.0.1");
        first->set_ip("127.0.0.1");
        first->set_port(Server.Port());
        auto* last = Directory->add_servers();
        last->set_server("127.0.0.1");
        // Nothing accepts connections on this port, so choosing the wrong entry shows up as a
        // missing connection at Server.
        last->set_port(UnusedPort());
        Client->ServerStatus = Directory;
        Client->Self = {11, "Ann", 4};
    }
    void TearDown() override {
        // The handlers refer to locals of the test body, which are already gone here, so they are
        // detached before anything else can publish.
        Subs.Dispose();
        // The source is a local of the test and the client keeps using it through a static
        // setting, so it must not stay set for the next test.
        ChatClient::SetUploadSource(nullptr);
        ChatClient::SetChannelNameSource({});
        platform::Engine::Instance().Reset();
        // The test's sink captures this fixture, so the earlier one has to be back before the
        // fixture is destroyed. Doing it after the engine reset keeps lines logged during the
        // reset in Logs.
        Flint::FlintLog::SetSink(PreviousSink);
        Flint::FlintLog::LogNormal = false;
    }
    std::string AllLogs() {
        std::lock_guard lock(LogLock);
        return Logs;
    }

    template <class Cond>
    bool Pump(Cond cond) {
        // Steps by zero seconds, so game time stands still however long the pumping takes, and no
        // reply time-out can expire by accident.
        return PollUntil(cond, [] { platform::Engine::Instance().Step(0.0f); });
    }
    // Returns whatever has arrived when the wait gives up, possibly fewer than n frames, so
    // callers check the size or use at().
    std::vector<Frame> FramesOf(PeerConnection* c, std::size_t n) {
        Pump([&] { return c->Frames().size() >= n; });
        return c->Frames();
    }
    // Repeats the request's command and RpcId, which lets the client pair the reply with the call
    // that is waiting for it.
    void Reply(PeerConnection* c, const Frame& request, const google::protobuf::MessageLite& m) {
        c->SendServerFrame(request.Cmd, request.RpcId, Body(m));
    }
    static Msg::CommonMsg Ok() {
        Msg::CommonMsg m;
        m.set_success(true);
        return m;
    }
    // Starts the client and answers its first login with the given reply.
    PeerConnection* LogIn(const Msg::ChatLoginMsg& reply, std::size_t n = 1) {
        // Only the first connection needs a start. For a later n the client is expected to have
        // reconnected by itself, and the helper just picks that connection up.
        if (n == 1)
            Client->StartClient();
        PeerConnection* c = Server.WaitForConnection(n);
        EXPECT_NE(c, nullptr);
        if (!c)
            return nullptr;
        const auto frames = FramesOf(c, 1);
        EXPECT_EQ(frames.at(0).Cmd, ChatRules::ChatLogin);
        // 0x0a is field 1 as a length-delimited value and 0x0b its length, the 11 characters of
        // the token. The literal is split because the c of chat would otherwise be read as another
        // hex digit of \x0b.
        EXPECT_EQ(Text(frames.at(0)), std::string("\x0a\x0b") + "chat-secret");  // field 1 only
        Reply(c, frames.at(0), reply);
        // Waits for the reply and not for IsAuthed, so it works for a refusal too. A reply kept
        // from an earlier login can satisfy it at once, so tests that log in again also wait for
        // IsAuthed.
        Pump([&] { return Client->ChatLoginMsg != nullptr; });
        return c;
    }
    // Whether guildchannel is present, more than its id, is what tells the client if there is a
    // guild channel.
    static Msg::ChatLoginMsg Accepted(bool withGuild) {
        Msg::ChatLoginMsg m;
        m.set_success(true);
        m.mutable_publicchannel()->set_id(1);
        if (withGuild)
            m.mutable_guildchannel()->set_id(7);
        return m;
    }

    ScriptedServer Server;
    ChatClient* Client = nullptr;
    std::shared_ptr<Msg::ChatServerStatusMsg> Directory;
    platform::rx::CompositeDisposable Subs;
    Flint::FlintLog::Sink PreviousSink;
    std::mutex LogLock;
    std::string Logs;
};

}  // namespace

TEST_F(ChatClientTest, RequestsWaitForTheLoginAndLinesGoWithTheirChannelsCommand) {
    Client->StartClient();
    PeerConnection* c = Server.WaitForConnection(1);  // "duskmere" in any case: the first server
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(FramesOf(c, 1).size(), 1u);
    // Nothing is pumped before this is read, so the refusal has to arrive while Subscribe is still
    // running.
    std::exception_ptr early;
    Client
        ->RPC<Msg::CommonMsg>(ChatRules::Track,
                              std::make_shared<Msg::StringMsg>(ChatRules::TrackRequest(3)))
        .Subscribe(nullptr, [&](std::exception_ptr e) { early = e; });
    try {
        std::rethrow_exception(early);
    } catch (const Orvex::Net::RPCCommandException& e) {
        // The text says that verification has not passed yet; it is compared exactly.
        EXPECT_STREQ(e.what(), "尚未通过验证");
    } catch (...) {
        ADD_FAILURE() << "expected the local refusal";
    }
    // Dropped, not queued: after the login is accepted, the server has still received just one
    // frame.
    Client->SendMessage("early", ChatRules::PublicClientMessage);
    Reply(c, c->Frames()[0], Accepted(true));
    ASSERT_TRUE(Pump([&] { return Client->IsAuthed.Value(); }));
    EXPECT_EQ(c->Frames().size(), 1u);  // nothing but the login went out

    std::vector<Msg::ChatMsg> privates;
    Client->PrivateChannelMsg.Subscribe([&](const Msg::ChatMsg& m) { privates.push_back(m); })
        .AddTo(Subs);
    bool accepted = false;
    ASSERT_TRUE(Client->SendLine(ChatChannel::Private, "psst", 22,
                                 [&](const Msg::CommonMsg& r) { accepted = r.success(); }));
    ASSERT_TRUE(Client->SendLine(ChatChannel::Public, "hi all"));
    const auto frames = FramesOf(c, 3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].Cmd, ChatRules::PrivateChatMessage);
    // Field 1 holds the 4 bytes of psst; 0x10 is field 2 as a varint and 0x16 is 22, the partner's
    // id. That makes 2 + 4 + 2 = 8 bytes, with no room for a sender's name.
    EXPECT_EQ(Text(frames[1]), std::string("\x0a\x04psst\x10\x16", 8));
    EXPECT_EQ(frames[2].Cmd, ChatRules::PublicClientMessage);
    EXPECT_EQ(Text(frames[2]), std::string("\x0a\x06hi all", 8));  // Message only
    // The server only confirms and sends no chat line back, so the entry in privates must come
    // from the client itself.
    Reply(c, frames[1], Ok());
    ASSERT_TRUE(Pump([&] { return accepted; }));
    ASSERT_EQ(privates.size(), 1u);  // the own copy: own id, partner as target
    EXPECT_EQ(privates[0].id(), 11u);
    EXPECT_EQ(privates[0].target(), 22u);
    EXPECT_EQ(privates[0].name(), "Ann");

    // Typed pushes; 6, 8 and bytes past 13 change nothing; a body that does not parse is dropped.
    std::vector<Msg::ChatMsg> publics;
    Client->PublicChannelMsg.Subscribe([&](const Msg::ChatMsg& m) { publics.push_back(m); })
        .AddTo(Subs);
    std::vector<std::vector<std::uint32_t>> parties;
    Client->RaidChannelJoinObservable
        .Subscribe([&](const std::vector<std::uint32_t>& ids) { parties.push_back(ids); })
        .AddTo(Subs);
    std::vector<std::shared_ptr<const Msg::ChannelInfo>> guilds;
    Client->GuildChannelJoinObservable
        .Subscribe([&](const std::shared_ptr<const Msg::ChannelInfo>& g) { guilds.push_back(g); })
        .AddTo(Subs);
    Msg::ChatMsg line;
    // Id 0 marks a line from the server and not from a player, which IsSystemLine confirms below.
    line.set_id(0);
    line.set_message("server news");
    for (std::uint8_t cmd : {6, 8, 20})
        c->SendServerFrame(cmd, 0, Body(line));
    // A lone 0xff is an unfinished varint, so parsing fails. The good line sent next on the same
    // command shows that the connection outlives it.
    c->SendServerFrame(3, 0, Bytes{0xff});
    c->SendServerFrame(3, 0, Body(line));
    Msg::CommonMsg party;
    // Empty parts between and after the commas are skipped, which leaves 12 and 34.
    party.set_message("12,,34,");
    c->SendServerFrame(10, 0, Body(party));
    // Sent last on purpose: one connection keeps its order, so once this push is seen the earlier
    // ones have been handled and their exact counts can be checked.
    c->SendServerFrame(7, 0, Body(Msg::CommonMsg()));  // no guild channel any more
    ASSERT_TRUE(Pump([&] { return !guilds.empty(); }));
    ASSERT_EQ(publics.size(), 1u);
    EXPECT_TRUE(ChatRules::IsSystemLine(publics[0]));
    EXPECT_EQ(parties, (std::vector<std::vector<std::uint32_t>>{{12, 34}}));
    EXPECT_EQ(guilds[0], nullptr);
    // The push also takes the guild channel out of the kept login reply, so later guild lines are
    // judged by the new state.
    EXPECT_FALSE(Client->ChatLoginMsg->has_guildchannel());
    EXPECT_FALSE(Client->SendLine(ChatChannel::Guild, "guild line"));  // refused here
    EXPECT_EQ(privates.size(), 1u);
    EXPECT_EQ(c->Frames().size(), 3u);

    // The token is in no log line, not even of a request that carries it.
    Client
        ->RPC<Msg::CommonMsg>(ChatRules::Track, std::make_shared<Msg::ChatLoginReqMsg>(
                                                    ChatRules::LoginRequest("chat-secret")))
        .Subscribe([](const auto&) {}, [](std::exception_ptr) {})
        .AddTo(Subs);
    // Proves that the request was logged at all; without it, the missing token on the next line
    // would mean nothing.
    EXPECT_NE(AllLogs().find("TCP: Track:"), std::string::npos);
    EXPECT_EQ(AllLogs().find("chat-secret"), std::string::npos);
}

TEST_F(ChatClientTest, ARefusedLoginStopsAndATimedOutOneRestarts) {
    // Success is left unset, which reads as false and makes this a refusal.
    Msg::ChatLoginMsg refused;
    PeerConnection* c = LogIn(refused);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->WaitClosed());
    EXPECT_FALSE(Client->IsAuthed.Value());
    ASSERT_NE(Client->ChatLoginMsg, nullptr);
    EXPECT_FALSE(Client->ChatLoginMsg->success());
    // Five times the retry delay of 20 ms; the steps after it run whatever a retry might have
    // queued for the main thread.
    std::this_thread::sleep_for(100ms);
    for (int i = 0; i < 3; ++i)
        platform::Engine::Instance().Step(0.0f);
    EXPECT_EQ(Server.ConnectionCount(), 1u);  // not retried until started again

    Client->StartClient();
    PeerConnection* second = Server.WaitForConnection(2);
    ASSERT_NE(second, nullptr);
    // Waits until the login is out and leaves it unanswered, so that there is a pending reply to
    // time out.
    FramesOf(second, 1);
    platform::Engine::Instance().Step(20.5f);  // the login's reply time-out
    EXPECT_TRUE(second->WaitClosed());
    // The client opens the third connection by itself after the time-out; with n at 3, LogIn does
    // not call StartClient.
    LogIn(Accepted(false), 3);
    EXPECT_TRUE(Pump([&] { return Client->IsAuthed.Value(); }));
}

// A main thread busy with a long frame still logs each chat connection in at once: nothing is
// stepped until the second connection's login is in, so the first's loss is heard only after it.
TEST_F(ChatClientTest, EachConnectionLogsInWhileTheMainThreadStepsNoFrame) {
    Client->StartClient();
    PeerConnection* first = Server.WaitForConnection(1);
    ASSERT_NE(first, nullptr);
    // Uses WaitForFrames directly because FramesOf would step the engine, and this case depends on
    // no frame being stepped.
    const auto firstLogin = first->WaitForFrames(1);
    ASSERT_EQ(firstLogin.size(), 1u);
    EXPECT_EQ(firstLogin[0].Cmd, ChatRules::ChatLogin);
    EXPECT_EQ(Text(firstLogin[0]), std::string("\x0a\x0b") + "chat-secret");
    first->Close();
    PeerConnection* second = Server.WaitForConnection(2);
    ASSERT_NE(second, nullptr);
    const auto secondLogin = second->WaitForFrames(1);
    ASSERT_EQ(secondLogin.size(), 1u);
    EXPECT_EQ(Text(secondLogin[0]), std::string("\x0a\x0b") + "chat-secret");
    // Each login is a request of its own, so a reply meant for one connection cannot be taken for
    // the other's.
    EXPECT_NE(secondLogin[0].RpcId, firstLogin[0].RpcId);
    Reply(second, secondLogin[0], Accepted(false));
    ASSERT_TRUE(Pump([&] { return Client->IsAuthed.Value(); }));
    EXPECT_EQ(Server.ConnectionCount(), 2u);  // the second login survived the first's loss
}

TEST_F(ChatClientTest, AnUploadAskedBeforeTheLoginFollowsEveryLoginInTwoStepsInAGuild) {
    // Holds in any test order because TearDown clears the source, which is static.
    EXPECT_THROW(Client->UploadUserData(), std::logic_error);  // no player store yet
    Upload source;
    source.guild = 7;
    ChatClient::SetUploadSource(&source);
    // Without a login this sends nothing and only raises the pending flag, which the login then
    // acts on.
    Client->UploadUserData();
    EXPECT_TRUE(Client->UploadPending());
    PeerConnection* c = LogIn(Accepted(true));
    ASSERT_NE(c, nullptr);
    auto frames = FramesOf(c, 2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].Cmd, ChatRules::GetGuildInfo);
    // The guild id travels as decimal text in the message field, not as a number.
    EXPECT_EQ(Orvex::Data::SchemaCodec::ParseBinary<Msg::CommonMsg>(Text(frames[1])).message(),
              "7");
    // The record goes out only after this reply, and an empty one, whose success reads as false,
    // is enough to release it.
    Reply(c, frames[1], Msg::CommonMsg());  // whatever its Success
    frames = FramesOf(c, 3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[2].Cmd, ChatRules::GetChatClient);
    const auto record =
        Orvex::Data::SchemaCodec::ParseBinary<Orvex::Data::CharacterDataProto>(Text(frames[2]));
    EXPECT_EQ(record.mood(), R"({"ID":11})");
    // No room has been picked in this test, so the channel number in the record stays 0.
    EXPECT_EQ(record.racelevel(), 0u);

    // A dropped connection: the reconnection logs in and, the flag kept, uploads again.
    source.guild = 0;
    c->Close();
    PeerConnection* again = Server.WaitForConnection(2);
    ASSERT_NE(again, nullptr);
    Reply(again, FramesOf(again, 1).at(0), Accepted(false));
    frames = FramesOf(again, 2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].Cmd, ChatRules::GetChatClient);  // no guild: the record alone
}

TEST_F(ChatClientTest, PickingARoomRestartsTowardsItsServerAndTheUploadCarriesItsChannel) {
    Upload source;
    ChatClient::SetUploadSource(&source);
    PeerConnection* old = LogIn(Accepted(false));
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(Pump([&] { return Client->IsAuthed.Value(); }));
    // Its port is not in the directory, so the client can only get there through the address given
    // to JoinPublicChannel.
    ScriptedServer other;
    Client->UploadUserData();  // logged in: at once, the flag left as it was
    EXPECT_FALSE(Client->UploadPending());
    // Makes sure the upload has arrived before the room change closes this connection.
    ASSERT_EQ(FramesOf(old, 2).size(), 2u);
    // The final 2 is the channel number, which comes back as racelevel in the upload at the end.
    Client->JoinPublicChannel("127.0.0.1", "127.0.0.1", other.Port(), 2);
    // Not logged in until the new server answers: an upload asked now waits for that login.
    EXPECT_FALSE(Client->IsAuthed.Value());
    EXPECT_TRUE(old->WaitClosed());
    PeerConnection* c = other.WaitForConnection(1);
    ASSERT_NE(c, nullptr);
    // Answered by hand because LogIn waits for connections at Server, not at this second one.
    Reply(c, FramesOf(c, 1).at(0), Accepted(false));
    ASSERT_TRUE(Pump([&] { return Client->IsAuthed.Value(); }));
    Client->UploadUserData();
    const auto frames = FramesOf(c, 2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(
        Orvex::Data::SchemaCodec::ParseBinary<Orvex::Data::CharacterDataProto>(Text(frames[1]))
            .racelevel(),
        2u);
}
