// What a chat line may be, whoever sends it: a player's lines are rate-limited, and control
// characters (NUL, escape sequences, direction overrides) and blank lines are refused with the
// send's refusal text; none of them reach the other players.
#include <gtest/gtest.h>

#include <string>

#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "RawSocket.h"
#include "devserver/DevServer.h"
#include "devserver/social/chat/ChatAllowance.h"
#include "devserver/social/chat/DevChat.h"
#include "support/LocalServerCalls.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

constexpr std::uint8_t kPublicLine = 3;

class ChatRulesTest : public ::testing::Test {
protected:
    void Start(DevServerOptions options) {
        server = std::make_unique<DevServer>(options);
        server->Start();
    }
    void TearDown() override { server->Stop(); }

    // A signed-in player logged in to the chat socket.
    std::unique_ptr<RawSocket> Speaker(const std::string& uid) {
        LocalServerCalls calls(*server, 1000);
        EXPECT_NE(calls.SignInWithNewCharacter(uid, "C" + uid), 0u);
        auto chat = std::make_unique<RawSocket>(server->Part<DevChatPart>()->Port());
        EXPECT_TRUE(chat->LogIn<Orvex::Message::ChatLoginMsg>(calls.token));
        return chat;
    }
    Orvex::Message::CommonMsg Say(RawSocket& chat, const std::string& text) {
        Orvex::Message::StringMsg line;
        line.set_message(text);
        chat.Send(kPublicLine, ++rpcId, line.SerializeAsString());
        // The line's push to the speaker itself may come first.
        Orvex::Message::CommonMsg reply;
        const auto body = chat.NextReply();
        if (body)
            reply.ParseFromString(*body);
        return reply;
    }

    std::unique_ptr<DevServer> server;
    std::uint8_t rpcId = 10;
};

TEST_F(ChatRulesTest, ControlCharactersAndBlankLinesAreRefusedWithTheSendsText) {
    DevServerOptions options;
    options.ChatLineInterval = std::chrono::milliseconds(0);
    Start(options);
    auto chat = Speaker("71");
    struct Case {
        const char* name;
        std::string text;
        const char* refusal;  // null: accepted
    } cases[] = {
        {"a plain line", "hello", nullptr},
        {"two lines", "hello\nthere", nullptr},
        {"a NUL", std::string("he\0llo", 6), "内容包含非法字符"},
        {"an escape sequence", "\x1b[31mred", "内容包含非法字符"},
        {"a tab", "a\tb", "内容包含非法字符"},
        {"a C1 character", "a\xc2\x85z", "内容包含非法字符"},
        {"a right-to-left override", "abc\xe2\x80\xaetxt.exe", "内容包含非法字符"},
        {"a direction isolate", "a\xe2\x81\xa6z", "内容包含非法字符"},
        {"only blanks", "   ", "内容不能为空"},
        {"only wide blanks", "\xe3\x80\x80\xe3\x80\x80", "内容不能为空"},
        {"a blank line", "hello\n\nthere", "内容不能为空"},
        {"a trailing line break", "hello\n", "内容不能为空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = Say(*chat, c.text);
        EXPECT_EQ(reply.success(), c.refusal == nullptr) << reply.message();
        if (c.refusal != nullptr) {
            EXPECT_EQ(reply.message(), c.refusal);
        }
    }
}

TEST_F(ChatRulesTest, APlayersFloodIsCutToItsAllowanceWhileOthersStillSpeak) {
    DevServerOptions options;
    options.ChatBurst = 5;
    options.ChatLineInterval = std::chrono::hours(1);  // nothing comes back during the test
    Start(options);
    auto flooder = Speaker("72");
    auto other = Speaker("73");
    int accepted = 0;
    for (int i = 0; i < 40; ++i) {
        const auto reply = Say(*flooder, "line " + std::to_string(i));
        if (reply.success()) {
            ++accepted;
        } else {
            EXPECT_EQ(reply.message(), "聊天间隔时间过短");
        }
    }
    EXPECT_EQ(accepted, 5);
    EXPECT_TRUE(Say(*other, "my turn").success());
}

// However long a player was quiet, its allowance refills to its burst and no further; lines come
// back one per interval, each player on its own.
TEST(ChatAllowanceTest, AQuietPlayerRefillsToItsBurstAndNoFurther) {
    using namespace std::chrono_literals;
    ChatAllowance allowance;
    const auto start = ChatAllowance::Clock::time_point{} + 1h;
    const auto lines = [&](std::uint64_t player, int tries, ChatAllowance::Clock::time_point at) {
        int passed = 0;
        for (int i = 0; i < tries; ++i)
            passed += allowance.Take(player, 5, 1s, at) ? 1 : 0;
        return passed;
    };
    EXPECT_EQ(lines(1, 40, start), 5);
    EXPECT_EQ(lines(1, 40, start + 999ms), 0);
    EXPECT_EQ(lines(1, 40, start + 1s), 1);
    EXPECT_EQ(lines(2, 40, start + 1s), 5);  // another player's lines are its own
    EXPECT_EQ(lines(1, 40, start + 300s), 5);
    EXPECT_EQ(lines(1, 40, start + 301s + 500ms), 1);
    EXPECT_EQ(lines(1, 40, start + 302s), 1);  // the half line left and the half line since
    EXPECT_EQ(lines(1, 40, start + 302s + 1ms), 0);
}

}  // namespace
}  // namespace devserver
