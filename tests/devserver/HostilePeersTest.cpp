// The server run as its own process against strangers, as hostile clients would attack it: slow
// heads, slow socket logins, free accounts holding every socket place, more connections than it has
// descriptors, and answers nobody reads. A real client signs in and plays meanwhile. Every attack
// runs on loopback only, bounded in connections and time, and stops by itself.
#include <gtest/gtest.h>

#include <dirent.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../app/run/ClientProcess.h"
#include "AloneServer.h"
#include "Messages/ChatMsg.pb.h"
#include "RawSocket.h"

namespace devserver {
namespace {

using Orvex::App::test::ClientProcess;
using Orvex::TestSupport::LocalServerCalls;
using Clock = std::chrono::steady_clock;

// How long any attack may run, whatever the client does.
constexpr auto kAttackLimit = 150s;

class HostilePeersTest : public Orvex::App::test::RunFolderTest {
protected:
    HostilePeersTest() : RunFolderTest("ulmarch-hostile-") {}

    void SetUp() override {
        RunFolderTest::SetUp();
        // The attacks hold more connections than a default limit of the test itself allows.
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 4096)
            GTEST_SKIP() << "the attacks need 4096 descriptors, the hard limit is "
                         << limit.rlim_max;
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }

    // A player on a fresh data folder signs in at `port` and plays for 30 s: it must reach the
    // hub, have its idle reports stored, and never see a failed request or a lost socket login.
    void ExpectPlays(int port) {
        const std::string center = "http://127.0.0.1:" + std::to_string(port) + "/UlmarchCenter";
        ClientProcess client({"--server", center, "--auto-login", "--name", "Alda", "--seconds",
                              "30", "--data-dir", (Dir / "client").string()});
        EXPECT_EQ(client.Finish(120), 0) << client.Out << client.Err;
        EXPECT_EQ(client.Lines("hub open:").size(), 1u) << client.Out;
        const std::vector<std::string> summary = client.Lines("summary: floors ");
        ASSERT_EQ(summary.size(), 1u) << client.Out;
        const std::size_t reports = summary[0].find(" reports ");
        ASSERT_NE(reports, std::string::npos) << summary[0];
        EXPECT_GE(std::atoi(summary[0].c_str() + reports + 9), 1) << summary[0];
        EXPECT_EQ(client.Out.find("HTTP Error"), std::string::npos) << client.Out;
        EXPECT_EQ(client.Out.find("socket login failed"), std::string::npos) << client.Out;
    }
};

// An attack on a thread of its own, from construction until destruction or its time limit.
class Attack {
public:
    explicit Attack(std::function<void(const std::atomic<bool>& stop, Clock::time_point until)> run)
        : _thread([this, run = std::move(run)] { run(_stop, Clock::now() + kAttackLimit); }) {}
    ~Attack() {
        _stop = true;
        _thread.join();
    }

private:
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

bool Over(const std::atomic<bool>& stop, Clock::time_point until) {
    return stop.load() || Clock::now() >= until;
}

// Whether the server closed `fd` (or it failed): a peek that ends, not one that would block.
bool Closed(int fd) {
    char byte;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// `count` connections to `port`, each sending `first` once it connects and then `next(step)` at
// every step of `interval`; one the server closes is opened again, at most `reopens` times in all.
void Trickle(int port, std::size_t count, const std::string& first,
             const std::function<std::string(std::size_t step)>& next,
             std::chrono::milliseconds interval, std::size_t reopens, const std::atomic<bool>& stop,
             Clock::time_point until) {
    struct Peer {
        int fd = -1;
        std::size_t step = 0;
    };
    std::vector<Peer> peers(count);
    auto open = [&](Peer& p) {
        if (p.fd >= 0)
            ::close(p.fd);
        p = {ConnectTo(port), 0};
        if (p.fd >= 0 && !first.empty())
            ::send(p.fd, first.data(), first.size(), MSG_NOSIGNAL);
    };
    for (Peer& p : peers)
        open(p);
    auto due = Clock::now() + interval;
    while (!Over(stop, until)) {
        std::this_thread::sleep_for(20ms);
        for (Peer& p : peers) {
            if ((p.fd < 0 || Closed(p.fd)) && reopens > 0) {
                --reopens;
                open(p);
            }
        }
        if (Clock::now() < due)
            continue;
        due += interval;
        for (Peer& p : peers) {
            const std::string bytes = next(p.step++);
            if (p.fd >= 0 && !bytes.empty())
                ::send(p.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        }
    }
    for (Peer& p : peers) {
        if (p.fd >= 0)
            ::close(p.fd);
    }
}

TEST_F(HostilePeersTest, SlowBodiesKeepNoPlayerOut) {
    AloneServer server({"--sample-gear"});
    ASSERT_TRUE(server.ready) << server.process->Err();
    const int port = server.process->HttpPort();
    // Heads announcing the largest body, with a length and chunked, then a byte every half second.
    const std::string sized =
        "POST /UlmarchCenter/ChannelBase/Auth2 HTTP/1.1\r\nHost: x\r\nContent-Length: " +
        std::to_string(16u << 20) + "\r\n\r\n";
    const std::string chunked =
        "POST /UlmarchCenter/ChannelBase/Auth2 HTTP/1.1\r\nHost: x\r\n"
        "Transfer-Encoding: chunked\r\n\r\n";
    Attack lengths([&](const auto& stop, auto until) {
        Trickle(
            port, 4, sized, [](std::size_t) { return "a"; }, 500ms, 200, stop, until);
    });
    Attack chunks([&](const auto& stop, auto until) {
        Trickle(
            port, 4, chunked, [](std::size_t) { return "1\r\na\r\n"; }, 500ms, 200, stop, until);
    });
    ExpectPlays(port);
}

TEST_F(HostilePeersTest, SlowSocketLoginsKeepNoPlayerOut) {
    AloneServer server({"--sample-gear"});
    ASSERT_TRUE(server.ready) << server.process->Err();
    LocalServerCalls scout = server.NewPlayer("scout");
    const int chatPort =
        scout.Post<Orvex::Message::ChatServerStatusMsg>("/UlmarchCenter/ChatCenter/GetStatus", {})
            .servers(0)
            .port();
    // Logins of a token the server never issued, a byte a second, on both sockets: more of them
    // than may wait at once, each one that is closed opened again at once.
    const std::string login = RawSocket::LoginFrame(std::string(48, 'f'));
    const auto byteOf = [login](std::size_t step) {
        return step < login.size() ? login.substr(step, 1) : std::string();
    };
    Attack game([&](const auto& stop, auto until) {
        Trickle(server.process->SocketPort(), 40, "", byteOf, 1000ms, 4000, stop, until);
    });
    Attack chat([&](const auto& stop, auto until) {
        Trickle(chatPort, 40, "", byteOf, 1000ms, 4000, stop, until);
    });
    ExpectPlays(server.process->HttpPort());
}

TEST_F(HostilePeersTest, FreeAccountsHoldingEverySocketPlaceKeepNoPlayerOut) {
    AloneServer server({"--sample-gear"});
    ASSERT_TRUE(server.ready) << server.process->Err();
    const int gamePort = server.process->SocketPort();
    std::vector<std::unique_ptr<RawSocket>> held;
    int chatPort = 0;
    for (int account = 0; account < 128; ++account) {
        LocalServerCalls free = server.NewPlayer("free-" + std::to_string(account));
        if (chatPort == 0) {
            chatPort = free.Post<Orvex::Message::ChatServerStatusMsg>(
                               "/UlmarchCenter/ChatCenter/GetStatus", {})
                           .servers(0)
                           .port();
        }
        held.push_back(std::make_unique<RawSocket>(gamePort));
        ASSERT_TRUE(held.back()->LogIn(free.token)) << account;
        held.push_back(std::make_unique<RawSocket>(chatPort));
        ASSERT_TRUE(held.back()->LogIn<Orvex::Message::ChatLoginMsg>(free.token)) << account;
    }
    ExpectPlays(server.process->HttpPort());
}

TEST_F(HostilePeersTest, MoreConnectionsThanDescriptorsKeepNoPlayerOut) {
    // The CI's limit: without a bound, 1,100 silent connections leave the server no descriptor.
    TempFolder folder;
    ServerProcess server(
        folder,
        {"--port", "0", "--socket-port", "0", "--state", "state.db", "--quiet", "--sample-gear"},
        1024);
    ASSERT_TRUE(server.WaitFor("stop with")) << server.Err();
    const int port = server.HttpPort();
    {
        Attack silent([&](const auto& stop, auto until) {
            Trickle(
                port, 1100, "", [](std::size_t) { return std::string(); }, 1000ms, 12000, stop,
                until);
        });
        ExpectPlays(port);
    }
    EXPECT_EQ(server.Err().find("Too many open files"), std::string::npos) << server.Err();
}

// The resident memory of this test's child process `name` (the server), in KiB.
long ChildRssKiB(const std::string& name) {
    DIR* proc = ::opendir("/proc");
    long rss = -1;
    while (dirent* entry = proc ? ::readdir(proc) : nullptr) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat("/proc/" + pid + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos ||
            line.substr(open + 1, close - open - 1) != name.substr(0, 15))
            continue;
        std::istringstream rest(line.substr(close + 2));
        char state;
        long parent = 0;
        rest >> state >> parent;
        if (parent != ::getpid())
            continue;
        std::ifstream status("/proc/" + pid + "/status");
        while (std::getline(status, line)) {
            if (line.starts_with("VmRSS:"))
                rss = std::atol(line.c_str() + 6);
        }
    }
    if (proc)
        ::closedir(proc);
    return rss;
}

TEST_F(HostilePeersTest, AnswersNobodyReadsAreBoundedAndGiveTheirMemoryBack) {
    AloneServer server({"--sample-gear"});
    ASSERT_TRUE(server.ready) << server.process->Err();
    const int port = server.process->HttpPort();
    LocalServerCalls reader = server.NewPlayer("reader");
    const long before = ChildRssKiB("ulmarch-devserver");
    ASSERT_GT(before, 0);
    // The config bundle (some 64 KiB), asked by one account's and by anonymous connections that
    // never read: each holds its whole answer unless the server drops it (3,000 of them, 200 MiB).
    const std::string anonymous = "GET /Static/Config/Configs.bytes HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string signedIn =
        "GET /Static/Config/Configs.bytes HTTP/1.1\r\nHost: x\r\nToken: " + reader.token +
        "\r\n\r\n";
    std::atomic<long> peak{0};
    {
        Attack unread([&](const std::atomic<bool>& stop, Clock::time_point until) {
            std::vector<int> fds;
            for (int i = 0; i < 3000 && !Over(stop, until); ++i) {
                const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
                const int small = 4096;
                ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
                sockaddr_in address{};
                address.sin_family = AF_INET;
                address.sin_port = htons(static_cast<std::uint16_t>(port));
                address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                    ::close(fd);
                    continue;
                }
                const std::string& ask = i % 2 == 0 ? signedIn : anonymous;
                ::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL);
                fds.push_back(fd);
                if (i % 100 == 99)
                    peak = std::max(peak.load(), ChildRssKiB("ulmarch-devserver"));
            }
            while (!Over(stop, until)) {
                peak = std::max(peak.load(), ChildRssKiB("ulmarch-devserver"));
                std::this_thread::sleep_for(200ms);
            }
            for (int fd : fds)
                ::close(fd);
        });
        ExpectPlays(port);
    }
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's runtime keeps freed memory in quarantine and adds its shadow: the resident
    // set says nothing of the server's bounds there; the player still got in.
    (void)before;
    return;
#endif
    // The answers held at once stay within their bounds (16 MiB per peer), far below what 3,000
    // of them take.
    EXPECT_LT(peak.load() - before, 64 * 1024)
        << "before " << before << " KiB, peak " << peak.load();
    // Their memory goes back once their connections are gone.
    long after = ChildRssKiB("ulmarch-devserver");
    for (int i = 0; i < 50 && after - before > 32 * 1024; ++i) {
        std::this_thread::sleep_for(100ms);
        after = ChildRssKiB("ulmarch-devserver");
    }
    EXPECT_LT(after - before, 32 * 1024) << "before " << before << " KiB, after " << after;
}

}  // namespace
}  // namespace devserver
