// A client whose server goes away: a socket closed at once is reconnected after a pause, not at
// once again and again, and a player whose server run alone stops mid-game is told so by the
// retry-or-logout hint, its idle report sent again only after longer and longer pauses, and a
// limited run still ends at its limit.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "../app/run/ClientProcess.h"
#include "ServerProcess.h"
#include "net/ReactiveSocketClient.h"

namespace devserver {
namespace {

using Clock = std::chrono::steady_clock;

class SilentClient : public Orvex::Net::ReactiveSocketClient {
public:
    using ReactiveSocketClient::ReactiveSocketClient;
    ~SilentClient() override { ShutdownIo(); }

protected:
    void OnPacketReceived(std::uint8_t, std::uint8_t, std::optional<Orvex::Net::Bytes>) override {}
};

TEST(ServerGoneTest, ASocketClosedAtOnceIsReconnectedAfterAPause) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 64), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);

    // A server that closes every connection as soon as it has it, for two seconds.
    std::atomic<int> accepted{0};
    std::thread server([&] {
        const auto until = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < until) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 50) != 1)
                continue;
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd >= 0) {
                ++accepted;
                ::close(fd);
            }
        }
    });
    {
        SilentClient client("127.0.0.1", port, "127.0.0.1");
        client.Start();
        server.join();
        client.Stop();
    }
    ::close(listener);
    // The pause after a failed attempt (0.3 s) between connections: a handful in two seconds.
    EXPECT_GE(accepted.load(), 2);
    EXPECT_LE(accepted.load(), 12);
}

class ServerGoneRunTest : public Orvex::App::test::RunFolderTest {
protected:
    ServerGoneRunTest() : RunFolderTest("ulmarch-gone-") {}
};

TEST_F(ServerGoneRunTest, ThePlayerIsToldAndALimitedRunEndsAtItsLimit) {
    TempFolder folder;
    ServerProcess server(folder, {"--port", "0", "--socket-port", "0", "--state", "state.db",
                                  "--quiet", "--sample-gear"});
    ASSERT_TRUE(server.WaitFor("stop with")) << server.Err();
    const std::string center =
        "http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/UlmarchCenter";
    const auto start = Clock::now();
    Orvex::App::test::ClientProcess client(
        {"--server", center, "--auto-login", "--name", "Alda", "--seconds", "60", "--data-dir",
         (Dir / "client").string(), "--ui-text", (Dir / "texts.txt").string()});
    ASSERT_TRUE(client.WaitForOutput("\nhub open: ", 50)) << client.Out << client.Err;
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_EQ(server.Terminate(), 0);
    const std::size_t gone = client.Out.size();

    EXPECT_EQ(client.Finish(90), 0) << client.Out << client.Err;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(seconds, 60 + 10) << client.Out;
    // The hint is on the screen at the end.
    const std::string texts = RunFolderTest::ReadFile(Dir / "texts.txt");
    EXPECT_NE(texts.find("网络连接不通，点击确认重新发送，点击取消重新登录"), std::string::npos)
        << texts;
    // The report is sent again after pauses of up to 8 s once the server is gone, not every
    // frame.
    const std::string after = client.Out.substr(gone);
    std::size_t reports = 0, errors = 0;
    for (std::size_t at = after.find("RPC:/CharacterData/Sync"); at != std::string::npos;
         at = after.find("RPC:/CharacterData/Sync", at + 1))
        ++reports;
    for (std::size_t at = after.find("\nerror: "); at != std::string::npos;
         at = after.find("\nerror: ", at + 1))
        ++errors;
    EXPECT_LE(reports, 10u) << after;
    EXPECT_LE(errors, 20u) << after;
}

}  // namespace
}  // namespace devserver
