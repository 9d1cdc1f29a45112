// The local server's HTTP core, spoken to over real loopback connections: protocol header checks,
// token issuance at sign-in, resends answered from the reply cache, GET routes and parts.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstring>
#include <cerrno>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/socket/SocketServerPart.h"
#include "net/Integrity.h"
#include "net/RPCCmd.h"
#include "platform/sdk/GuestCredentials.h"

namespace devserver {
namespace {

using Orvex::Net::Integrity;

struct Posted {
    int Status = 0;
    std::string Body;
};

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevServerOptions options;
        options.WithParts = false;
        server = std::make_unique<DevServer>(options);
        server->Start();
    }

    // A protocol POST as the client sends it; `v` overrides the integrity header, "-" leaves it out.
    Posted Post(const std::string& path, const std::string& body, const std::string& token,
                int rpcId = 7, const std::string& v = "") {
        httplib::Client client("127.0.0.1", server->HttpPort());
        httplib::Headers headers{{"Token", token}, {"rpcId", std::to_string(rpcId)}};
        if (v != "-")
            headers.emplace("v", v.empty() ? Integrity::ComputeText(body, token) : v);
        auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
        if (!result)
            return {};
        return {result->status, result->body};
    }

    std::string SignIn(const std::string& uid) {
        auto reply = Post("/UlmarchCenter/ChannelBase/Auth2",
                          "uid=" + uid + "&token=" +
                              platform::sdk::GuestCredentials::Token(
                                  platform::sdk::GuestCredentials::DefaultKey, uid) +
                              "&channelId=1&channelName=local&deviceid=d&prefix=local",
                          "");
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        return nlohmann::json::parse(reply.Body).at("Token").get<std::string>();
    }

    std::unique_ptr<DevServer> server;
};

TEST_F(DevServerTest, SignInIssuesATokenBothSidesResolve) {
    auto reply = Post("/UlmarchCenter/ChannelBase/Auth2",
                      "uid=42&token=" +
                          platform::sdk::GuestCredentials::Token(
                              platform::sdk::GuestCredentials::DefaultKey, "42") +
                          "&channelId=1&channelName=local&deviceid=d&prefix=local",
                      "");
    ASSERT_EQ(reply.Status, 200) << reply.Body;
    auto json = nlohmann::json::parse(reply.Body);
    EXPECT_TRUE(json.at("Success").get<bool>());
    EXPECT_EQ(json.at("RPC").get<std::string>(), server->ApiUrl());
    auto token = json.at("Token").get<std::string>();
    auto session = server->State().LookupToken(token);
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->Passport, "local42");
    EXPECT_EQ(session->AccountId, json.at("Account").at("ID").get<std::uint32_t>());
    EXPECT_FALSE(server->State().LookupToken(token + "x").has_value());
    // The same channel account signs in again: same account, a new token.
    auto again = SignIn("42");
    EXPECT_NE(again, token);
    EXPECT_EQ(server->State().LookupToken(again)->AccountId, session->AccountId);
    // Another uid's token, or none, signs nobody in.
    for (const std::string& bad :
         {platform::sdk::GuestCredentials::Token(platform::sdk::GuestCredentials::DefaultKey, "43"),
          std::string()}) {
        auto refused = Post(
            "/UlmarchCenter/ChannelBase/Auth2",
            "uid=42&token=" + bad + "&channelId=1&channelName=local&deviceid=d&prefix=local", "");
        ASSERT_EQ(refused.Status, 200);
        EXPECT_FALSE(nlohmann::json::parse(refused.Body).value("Success", false));
        EXPECT_FALSE(nlohmann::json::parse(refused.Body).contains("Token"));
    }
}

TEST_F(DevServerTest, ProtocolHeadersAreChecked) {
    server->Endpoints().Add<bool>(DevService::Game, "/Test/Ping",
                                  [](const DevRequest&) { return true; });
    std::string token = SignIn("1");
    std::string body = "a=1";
    struct Case {
        const char* What;
        std::string Path;
        std::string Token;
        std::string V;
        int Status;
    } cases[] = {
        {"fine", "/UlmarchGame/Test/Ping", token, "", 200},
        {"no v", "/UlmarchGame/Test/Ping", token, "-", 400},
        {"wrong v", "/UlmarchGame/Test/Ping", token, "123", 400},
        {"v of another token", "/UlmarchGame/Test/Ping", token,
         Integrity::ComputeText(body, "other"), 400},
        {"unknown token", "/UlmarchGame/Test/Ping", "nobody", "", 401},
        {"no token on the game server", "/UlmarchGame/Test/Ping", "", "", 401},
        {"unknown endpoint", "/UlmarchGame/Test/Nothing", token, "", 404},
        {"game endpoint under the centre", "/UlmarchCenter/Test/Ping", token, "", 404},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Post(c.Path, body, c.Token, 7, c.V).Status, c.Status) << c.What;
    }
    httplib::Client client("127.0.0.1", server->HttpPort());
    httplib::Headers noRpcId{{"Token", token}, {"v", Integrity::ComputeText(body, token)}};
    EXPECT_EQ(
        client.Post("/UlmarchGame/Test/Ping", noRpcId, body, "application/x-www-form-urlencoded")
            ->status,
        400);
}

TEST_F(DevServerTest, HandlersReadOrderedFieldsAndAnswerTheirErrors) {
    std::vector<std::string> seen;
    server->Endpoints().Add<std::string>(DevService::Game, "/Test/Echo",
                                         [&](const DevRequest& request) {
                                             for (const auto& [key, value] : request.Fields())
                                                 seen.push_back(key + "=" + value);
                                             return std::to_string(request.Int("n") + 1);
                                         });
    std::string token = SignIn("1");
    auto ok = Post("/UlmarchGame/Test/Echo", "toSell=3&toSell=5&n=41&name=%E5%90%8D+x", token);
    EXPECT_EQ(ok.Status, 200);
    EXPECT_EQ(ok.Body, "42");
    EXPECT_EQ(seen, (std::vector<std::string>{"toSell=3", "toSell=5", "n=41", "name=名 x"}));
    EXPECT_EQ(Post("/UlmarchGame/Test/Echo", "n=x", token, 8).Status, 400);
    EXPECT_EQ(Post("/UlmarchGame/Test/Echo", "_=_", token, 9).Status, 400);

    server->Endpoints().Add<bool>(DevService::Game, "/Test/Fail", [](const DevRequest&) -> bool {
        throw std::runtime_error("broken handler");
    });
    auto failed = Post("/UlmarchGame/Test/Fail", "_=_", token);
    EXPECT_EQ(failed.Status, 500);
    EXPECT_EQ(failed.Body, "broken handler");
}

TEST_F(DevServerTest, LargeFormBodiesArrive) {
    std::string value(64 * 1024, 'x');
    server->Endpoints().Add<std::string>(DevService::Game, "/Test/Size", [](const DevRequest& r) {
        return std::to_string(r.Text("data").size());
    });
    auto reply = Post("/UlmarchGame/Test/Size", "data=" + value, SignIn("1"));
    EXPECT_EQ(reply.Status, 200);
    EXPECT_EQ(reply.Body, std::to_string(value.size()));
}

TEST_F(DevServerTest, AResendIsAnsweredFromTheReplyCache) {
    int calls = 0;
    server->Endpoints().Add<std::string>(
        DevService::Game, "/Shop/Buy", [&](const DevRequest&) { return std::to_string(++calls); });
    std::string token = SignIn("1");
    EXPECT_EQ(Post("/UlmarchGame/Shop/Buy", "id=1", token, 100).Body, "1");
    EXPECT_EQ(Post("/UlmarchGame/Shop/Buy", "id=1", token, 100).Body, "1");  // resent: same rpc id
    EXPECT_EQ(Post("/UlmarchGame/Shop/Buy", "id=1", token, 101).Body, "2");  // a new request
    EXPECT_EQ(Post("/UlmarchGame/Shop/Buy", "id=1", SignIn("2"), 100).Body,
              "3");  // another session
    EXPECT_EQ(calls, 3);
}

TEST_F(DevServerTest, GetRoutesAndRecordedRequests) {
    server->AddGet("/StaticContents/",
                   [](const std::string& path) { return DevReply::Text("any " + path); });
    server->AddGet("/StaticContents/OXConfig/",
                   [](const std::string& path) { return DevReply::Text("cfg " + path); });
    httplib::Client client("127.0.0.1", server->HttpPort());
    EXPECT_EQ(client.Get("/StaticContents/OXConfig/a.bin")->body,
              "cfg /StaticContents/OXConfig/a.bin");
    EXPECT_EQ(client.Get("/StaticContents/b.png")->body, "any /StaticContents/b.png");
    EXPECT_EQ(client.Get("/Elsewhere")->status, 404);
    auto last = server->LastRequest();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->Path, "/Elsewhere");
    EXPECT_EQ(last->Status, 404);
    EXPECT_EQ(server->CountRequests("/StaticContents/b.png"), 1u);
}

struct RecordingPart : DevServerPart {
    std::vector<std::string>* Log;
    explicit RecordingPart(std::vector<std::string>* log) : Log(log) {}
    std::string_view Name() const override { return "recording"; }
    void RegisterEndpoints(DevServer& server) override {
        Log->push_back("register");
        server.Endpoints().Add<bool>(DevService::Center, "/Part/Here",
                                     [](const DevRequest&) { return true; });
    }
    void Start(DevServer& server) override {
        Log->push_back("start");
        server.SetSocketPort(4321);
    }
    void Stop() override { Log->push_back("stop"); }
};

TEST(DevServerParts, PartsRegisterStartAndStopAroundTheHttpCore) {
    std::vector<std::string> log;
    DevServerOptions options;
    options.WithParts = false;
    DevServer server(options);
    server.AddPart(std::make_unique<RecordingPart>(&log));
    server.Start();
    EXPECT_EQ(server.SocketPort(), 4321);
    EXPECT_NE(server.Part<RecordingPart>(), nullptr);
    httplib::Client client("127.0.0.1", server.HttpPort());
    httplib::Headers headers{
        {"Token", ""}, {"rpcId", "1"}, {"v", Integrity::ComputeText("_=_", "")}};
    EXPECT_EQ(
        client
            .Post("/UlmarchCenter/Part/Here", headers, "_=_", "application/x-www-form-urlencoded")
            ->body,
        "true");
    server.Stop();
    server.Stop();
    EXPECT_EQ(log, (std::vector<std::string>{"register", "start", "stop"}));
}

// Each area adds its socket commands with a line of its own: a started server's game socket answers
// every command the client's socket requests send, under the client's numbers.
TEST(DevServerParts, TheGameSocketAnswersEveryAreasCommands) {
    using Orvex::Net::RPCCmd;
    DevServer server{DevServerOptions{}};
    server.Start();
    auto* part = server.Part<socket::SocketServerPart>();
    ASSERT_TRUE(part != nullptr && part->Socket() != nullptr);
    const socket::SocketCommandRegistry& commands = part->Socket()->Commands();
    for (RPCCmd cmd :
         {RPCCmd::GetCharacterData,       RPCCmd::GetAnnouncement,     RPCCmd::GetTopAnnouncement,
          RPCCmd::JoinGuildRaid,          RPCCmd::CaptureLog,          RPCCmd::ReportDebugInfo,
          RPCCmd::GetSimpleData,          RPCCmd::GetFloorTimeRank,    RPCCmd::GroupRaidCheck,
          RPCCmd::GroupRaidJoin,          RPCCmd::GroupRaidLeave,      RPCCmd::GroupRaidKick,
          RPCCmd::GroupRaidReport,        RPCCmd::GroupRaidCreate,     RPCCmd::GroupRaidReward,
          RPCCmd::GroupRaidInvite,        RPCCmd::GroupRaidSetAutoAdd, RPCCmd::GroupRaidGet,
          RPCCmd::GroupRaidStart,         RPCCmd::GroupRaidFail,       RPCCmd::GroupRaidGetRoom,
          RPCCmd::GroupRaidInviteFriends, RPCCmd::GroupRaidGetAll})
        EXPECT_TRUE(commands.Contains(static_cast<std::uint8_t>(cmd)))
            << Orvex::Net::RPCCmdName(cmd);
    EXPECT_FALSE(commands.Contains(static_cast<std::uint8_t>(RPCCmd::Login)))
        << "the login is the socket's own";
    server.Stop();
}

TEST(DevServerState, AccountsTokensAndCharactersOutliveARestart) {
    auto path =
        std::filesystem::temp_directory_path() / ("devstate-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    std::string token;
    std::uint32_t account = 0;
    {
        DevState state(path.string());
        // Text that would break a spliced statement is stored as it is.
        account = state.FindOrCreateAccount("x'); DROP TABLE accounts; --", "local");
        token = state.IssueToken(account);
        state.AddCharacter(account, 1, "Hero");
    }
    DevState state(path.string());
    EXPECT_EQ(state.FindOrCreateAccount("x'); DROP TABLE accounts; --", "local"), account);
    ASSERT_TRUE(state.LookupToken(token).has_value());
    auto characters = state.Characters(account);
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0].Name, "Hero");
    // Only the token's hash is stored.
    for (const auto& row : state.Select("SELECT hash FROM tokens"))
        EXPECT_NE(std::get<std::string>(row[0]), token);
    EXPECT_THROW(state.Transaction([&] {
        state.AddCharacter(account, 2, "Lost");
        throw std::runtime_error("abandoned");
    }),
                 std::runtime_error);
    EXPECT_EQ(state.Characters(account).size(), 1u);
    std::filesystem::remove(path);
}

// A token's session, once looked up, still ends with the token: revoked, trimmed by later sign-ins,
// or never committed.
TEST(DevServerState, ATokenLookedUpBeforeStillEndsWithIt) {
    DevState state(":memory:");
    const std::uint32_t account = state.FindOrCreateAccount("p", "local");
    const std::string revoked = state.IssueToken(account);
    ASSERT_TRUE(state.LookupToken(revoked).has_value());
    state.RevokeToken(revoked);
    EXPECT_FALSE(state.LookupToken(revoked).has_value());

    const std::string oldest = state.IssueToken(account);
    ASSERT_EQ(state.LookupToken(oldest)->AccountId, account);
    for (std::int64_t i = 0; i < DevState::MaxTokensPerAccount; ++i)
        state.IssueToken(account);
    EXPECT_FALSE(state.LookupToken(oldest).has_value());

    std::string lost;
    EXPECT_THROW(state.Transaction([&] {
        lost = state.IssueToken(account);
        ASSERT_TRUE(state.LookupToken(lost).has_value());
        throw std::runtime_error("abandoned");
    }),
                 std::runtime_error);
    EXPECT_FALSE(state.LookupToken(lost).has_value());
}

// No thread answers before what it saw is synced: a writer whose batch waits for its sync waits
// with it, and so does a thread that only read the row meanwhile (or one that changed nothing),
// though its own statements committed nothing.
TEST(DevServerState, AThreadReturnsOnlyOnceWhatItSawIsSynced) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("devstate-seen-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        DevState state(path.string());
        state.Execute("CREATE TABLE t (n INTEGER)");
        std::mutex lock;
        std::condition_variable changed;
        bool syncing = false, release = false;
        state.BeforeSync([&] {
            std::unique_lock hold(lock);
            syncing = true;
            changed.notify_all();
            changed.wait(hold, [&] { return release; });
        });
        std::atomic<bool> released{false};
        std::thread writer([&] {
            state.Transaction([&] { state.Execute("INSERT INTO t VALUES (1)"); });
            EXPECT_TRUE(released.load()) << "the writer returned before its sync";
        });
        {
            std::unique_lock hold(lock);
            changed.wait(hold, [&] { return syncing; });
        }
        // Committed, not yet synced: a reader sees the row and must wait for the sync too.
        std::atomic<bool> readerDone{false};
        std::thread reader([&] {
            EXPECT_EQ(state.Select("SELECT n FROM t").size(), 1u);
            EXPECT_TRUE(released.load()) << "a reader answered before the row it read was synced";
            readerDone = true;
        });
        while (state.Waiting() < 2 && !readerDone.load())
            std::this_thread::yield();
        released = true;
        {
            std::lock_guard hold(lock);
            release = true;
        }
        changed.notify_all();
        writer.join();
        reader.join();
        state.BeforeSync({});
    }
    std::filesystem::remove(path);
}

// Transactions of threads that come at once are committed together, each still whole or nothing:
// one that throws takes back its own rows only, a nested one that throws its own alone, and what
// was answered is in the file when it closes.
TEST(DevServerState, TransactionsAtOnceEachKeepAllOrNothing) {
    auto path = std::filesystem::temp_directory_path() /
                ("devstate-batch-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        DevState state(path.string());
        state.Execute("CREATE TABLE t (thread INTEGER, n INTEGER, part INTEGER)");
        constexpr int kThreads = 8;
        constexpr int kEach = 60;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int n = 0; n < kEach; ++n) {
                    try {
                        state.Transaction([&] {
                            state.Execute("INSERT INTO t VALUES (?, ?, 0)",
                                          {std::int64_t{t}, std::int64_t{n}});
                            try {
                                state.Transaction([&] {
                                    state.Execute("INSERT INTO t VALUES (?, ?, 1)",
                                                  {std::int64_t{t}, std::int64_t{n}});
                                    if (n % 3 == 0)
                                        throw std::runtime_error("inner abandoned");
                                });
                            } catch (const std::runtime_error&) {
                            }
                            if (n % 5 == 0)
                                throw std::runtime_error("abandoned");
                        });
                    } catch (const std::runtime_error&) {
                    }
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        int kept = 0, inner = 0;
        for (int n = 0; n < kEach; ++n) {
            if (n % 5 != 0) {
                ++kept;
                inner += n % 3 != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(
            std::get<std::int64_t>(state.Select("SELECT COUNT(*) FROM t WHERE part = 0")[0][0]),
            kThreads * kept);
        EXPECT_EQ(
            std::get<std::int64_t>(state.Select("SELECT COUNT(*) FROM t WHERE part = 1")[0][0]),
            kThreads * inner);
    }
    // What the threads were answered was committed: the file holds it after it closes.
    DevState again(path.string());
    EXPECT_GT(std::get<std::int64_t>(again.Select("SELECT COUNT(*) FROM t")[0][0]), 0);
    std::filesystem::remove(path);
}

// A transaction that has only read when a nested one writes still takes the nested rows back when
// it throws, and a nested one that throws takes back its own alone, whichever changed first.
TEST(DevServerState, AnOuterTransactionThatOnlyReadTakesBackWhatItsNestedOnesWrote) {
    DevState state(":memory:");
    state.Execute("CREATE TABLE t (n INTEGER)");
    const auto rows = [&] { return state.Select("SELECT n FROM t ORDER BY n").size(); };
    EXPECT_THROW(state.Transaction([&] {
        EXPECT_EQ(rows(), 0u);
        state.Transaction([&] { state.Execute("INSERT INTO t VALUES (1)"); });
        throw std::runtime_error("abandoned");
    }),
                 std::runtime_error);
    EXPECT_EQ(rows(), 0u);
    state.Transaction([&] {
        EXPECT_EQ(rows(), 0u);
        EXPECT_THROW(state.Transaction([&] {
            state.Execute("INSERT INTO t VALUES (2)");
            throw std::runtime_error("inner abandoned");
        }),
                     std::runtime_error);
        state.Execute("INSERT INTO t VALUES (3)");
    });
    const auto kept = state.Select("SELECT n FROM t");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(kept[0][0]), 3);
    // A transaction that only reads leaves the next change its own.
    state.Transaction([&] { EXPECT_EQ(rows(), 1u); });
    EXPECT_THROW(state.Transaction([&] {
        state.Execute("INSERT INTO t VALUES (4)");
        throw std::runtime_error("abandoned");
    }),
                 std::runtime_error);
    EXPECT_EQ(rows(), 1u);
}

// After a failed sync the kernel may count the lost log pages as written, and every later batch
// follows them in the log: none is stored or read as stored, though later syncs succeed, and the
// file opened again holds every answered change and none of the refused ones after the failure.
TEST(DevServerState, AfterAFailedSyncNoLaterBatchIsAnsweredAsStored) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("devstate-unsynced-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        DevState state(path.string());
        state.Execute("CREATE TABLE t (n INTEGER)");
        state.Transaction([&] { state.Execute("INSERT INTO t VALUES (1)"); });
        int syncs = 0;
        state.SyncLogWith([&](int fd) {
            if (++syncs > 1)
                return ::fdatasync(fd);
            errno = EIO;
            return -1;
        });
        EXPECT_THROW(state.Transaction([&] { state.Execute("INSERT INTO t VALUES (2)"); }),
                     DevState::NotStored);
        EXPECT_THROW(state.Transaction([&] { state.Execute("INSERT INTO t VALUES (3)"); }),
                     DevState::NotStored);
        EXPECT_THROW(state.Execute("INSERT INTO t VALUES (4)"), DevState::NotStored);
        // A read could show the failed batch's row, which may not be on the disk.
        EXPECT_THROW(state.Select("SELECT n FROM t"), DevState::NotStored);
        ASSERT_TRUE(state.LastStorageFault().has_value());
        EXPECT_NE(state.LastStorageFault()->find(std::strerror(EIO)), std::string::npos)
            << *state.LastStorageFault();
        state.SyncLogWith({});
    }
    DevState again(path.string());
    const auto rows = again.Select("SELECT n FROM t ORDER BY n");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::get<std::int64_t>(rows[0][0]), 1);
    for (const auto& row : rows)
        EXPECT_LE(std::get<std::int64_t>(row[0]), 2) << "a change refused after the failed sync";
    again.Transaction([&] { again.Execute("INSERT INTO t VALUES (5)"); });
    std::filesystem::remove(path);
}

// Statements stay prepared between runs: one that failed runs again with new values, a read leaves
// no lock behind for the next write, and the file closes whole, its log gone.
TEST(DevServerState, AStatementThatFailedRunsAgainAndTheFileClosesWithItsLogGone) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("devstate-kept-" + std::to_string(::getpid()) + ".db");
    const auto beside = [&](const char* suffix) {
        return std::filesystem::path(path.string() + suffix);
    };
    std::filesystem::remove(path);
    {
        DevState state(path.string());
        state.Execute("CREATE TABLE kv (k TEXT PRIMARY KEY, v INTEGER)");
        const char* insert = "INSERT INTO kv (k, v) VALUES (?, ?)";
        state.Execute(insert, {std::string("a"), std::int64_t{1}});
        EXPECT_THROW(state.Execute(insert, {std::string("a"), std::int64_t{2}}),
                     std::runtime_error);
        state.Execute(insert, {std::string("b"), std::int64_t{3}});
        EXPECT_EQ(state.Select("SELECT v FROM kv ORDER BY k").size(), 2u);
        state.Transaction([&] { state.Execute("UPDATE kv SET v = v + 1"); });
        const auto rows = state.Select("SELECT k, v FROM kv ORDER BY k");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(std::get<std::int64_t>(rows[0][1]), 2);
        EXPECT_EQ(std::get<std::int64_t>(rows[1][1]), 4);
        EXPECT_TRUE(std::filesystem::exists(beside("-wal")));
    }
    EXPECT_FALSE(std::filesystem::exists(beside("-wal")));
    EXPECT_FALSE(std::filesystem::exists(beside("-shm")));
    std::filesystem::remove(path);
}

// A state file of the test's own with a table t of numbered bodies; gone with it.
class StateFile {
public:
    explicit StateFile(const std::string& name)
        : _path(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()) + ".db")) {
        std::filesystem::remove(_path);
        DevState(Path()).Execute("CREATE TABLE t (n INTEGER PRIMARY KEY, body BLOB)");
    }
    ~StateFile() { std::filesystem::remove(_path); }
    StateFile(const StateFile&) = delete;
    StateFile& operator=(const StateFile&) = delete;
    std::string Path() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

// A child process that runs `body` with the write end of a pipe its numbers are reported on, and
// ends when the body returns; the parent keeps the read end.
struct ReportingChild {
    pid_t Pid = -1;
    int Reports = -1;
};
template <class Body>
ReportingChild StartReporting(Body body) {
    int reports[2];
    if (::pipe(reports) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(reports[0]);
        body(reports[1]);
        ::_exit(0);
    }
    ::close(reports[1]);
    return {pid, reports[0]};
}

bool Report(int reports, std::int64_t n) {
    return ::write(reports, &n, sizeof n) == static_cast<ssize_t>(sizeof n);
}

bool NextReport(int reports, std::int64_t& n) {
    return ::read(reports, &n, sizeof n) == static_cast<ssize_t>(sizeof n);
}

void Kill(const ReportingChild& child) {
    ::kill(child.Pid, SIGKILL);
    ::waitpid(child.Pid, nullptr, 0);
    ::close(child.Reports);
}

std::string IntegrityOf(DevState& state) {
    return std::get<std::string>(state.Select("PRAGMA integrity_check")[0][0]);
}

// A transaction larger than the cache, one whose pages spill from a small cache and are read back
// and written again before it commits, one taken back, and many small ones all leave the file
// whole, with what was committed and nothing else, after it closes or after a process holding it
// is killed.
TEST(DevServerState, CommitsLargeAndSmallKeepTheFileWhole) {
    const StateFile file("devstate-gathered");
    const auto sum = [](DevState& state) {
        return std::get<std::int64_t>(state.Select("SELECT SUM(n) + COUNT(*) FROM t")[0][0]);
    };
    std::int64_t expected = 0;
    {
        DevState state(file.Path());
        state.Execute("PRAGMA cache_size = 8");  // pages spill to the log mid-transaction
        // Some 3 MB: more than is gathered at once.
        state.Transaction([&] {
            for (int n = 0; n < 1000; ++n)
                state.Execute("INSERT INTO t VALUES (?, ?)",
                              {std::int64_t{n}, DevBlob{std::string(3000, 'a')}});
        });
        state.Transaction([&] {  // spilled pages read back and written again
            state.Execute("UPDATE t SET body = ? WHERE n % 2 = 0",
                          {DevBlob{std::string(2000, 'b')}});
            EXPECT_EQ(std::get<std::int64_t>(
                          state.Select("SELECT COUNT(*) FROM t WHERE length(body) = 2000")[0][0]),
                      500);
            state.Execute("UPDATE t SET body = ? WHERE n % 4 = 0", {DevBlob{std::string(10, 'c')}});
        });
        EXPECT_THROW(state.Transaction([&] {
            state.Execute("DELETE FROM t WHERE n < 500");
            throw std::runtime_error("abandoned");
        }),
                     std::runtime_error);
        for (int n = 1000; n < 1300; ++n)
            state.Execute("INSERT INTO t VALUES (?, ?)", {std::int64_t{n}, DevBlob{"d"}});
        for (int n = 0; n < 1300; ++n)
            expected += n + 1;
        EXPECT_EQ(sum(state), expected);
    }
    {
        DevState again(file.Path());
        EXPECT_EQ(sum(again), expected);
        EXPECT_EQ(std::get<std::int64_t>(
                      again.Select("SELECT COUNT(*) FROM t WHERE length(body) = 10")[0][0]),
                  250);
    }
    // A process killed while it commits: every commit it reported is in the file, which opens whole.
    const ReportingChild child = StartReporting([&](int reports) {
        DevState state(file.Path());
        for (std::int64_t n = 2000;; ++n) {
            state.Execute("INSERT INTO t VALUES (?, ?)", {n, DevBlob{std::string(700, 'e')}});
            if (!Report(reports, n))
                ::_exit(1);
        }
    });
    ASSERT_GT(child.Pid, 0);
    std::int64_t last = 0;
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(NextReport(child.Reports, last));
    Kill(child);
    DevState after(file.Path());
    EXPECT_EQ(IntegrityOf(after), "ok");
    EXPECT_GE(std::get<std::int64_t>(after.Select("SELECT MAX(n) FROM t")[0][0]), last);
    EXPECT_EQ(std::get<std::int64_t>(after.Select("SELECT COUNT(*) FROM t WHERE n < 2000")[0][0]),
              1300);
}

// Threads committing at once share batches: a process killed while they do keeps every commit a
// thread had returned from, and the file opens whole.
TEST(DevServerState, BatchedCommitsKeepEveryOneAnswered) {
    const StateFile file("devstate-after");
    const ReportingChild child = StartReporting([&](int reports) {
        DevState state(file.Path());
        std::vector<std::thread> threads;
        for (std::int64_t t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (std::int64_t n = t;; n += 4) {
                    state.Transaction([&] {
                        state.Execute("INSERT INTO t VALUES (?, ?)",
                                      {n, DevBlob{std::string(1500, 'a')}});
                    });
                    if (!Report(reports, n))
                        ::_exit(1);
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
    });
    ASSERT_GT(child.Pid, 0);
    std::vector<std::int64_t> answered(2000);
    for (auto& n : answered)
        ASSERT_TRUE(NextReport(child.Reports, n));
    Kill(child);
    DevState after(file.Path());
    EXPECT_EQ(IntegrityOf(after), "ok");
    for (const std::int64_t n : answered) {
        ASSERT_EQ(after.Select("SELECT n FROM t WHERE n = ?", {n}).size(), 1u)
            << "commit " << n << " was answered and is not in the file";
    }
}

// A log the file refuses to take (here past a size limit) fails the commit that wrote it, and
// every commit after, though SQLite had already counted them done: none is answered as stored, each
// commit answered before is in the file, and the file opens whole.
TEST(DevServerState, ALogTheFileRefusesFailsItsCommits) {
    const StateFile file("devstate-refused");
    const ReportingChild child = StartReporting([&](int reports) {
        ::signal(SIGXFSZ, SIG_IGN);
        DevState state(file.Path());
        const rlimit limit{256 * 1024, 256 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        std::int64_t failed = 0;
        for (std::int64_t n = 0; n < 400 && failed < 5; ++n) {
            try {
                state.Transaction([&] {
                    state.Execute("INSERT INTO t VALUES (?, ?)",
                                  {n, DevBlob{std::string(3000, 'a')}});
                });
            } catch (const std::runtime_error&) {
                ++failed;
                continue;
            }
            if (failed > 0 || !Report(reports, n))
                ::_exit(3);  // answered after a refused write
        }
        const bool noted = state.LastStorageFault().has_value();
        ::_exit(failed == 5 && noted ? 0 : 4);
    });
    ASSERT_GT(child.Pid, 0);
    std::vector<std::int64_t> answered;
    for (std::int64_t n = 0; NextReport(child.Reports, n);)
        answered.push_back(n);
    int status = 0;
    ::waitpid(child.Pid, &status, 0);
    ::close(child.Reports);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GT(answered.size(), 10u);
    DevState after(file.Path());
    EXPECT_EQ(IntegrityOf(after), "ok");
    EXPECT_EQ(std::get<std::int64_t>(after.Select("SELECT COUNT(*) FROM t")[0][0]),
              static_cast<std::int64_t>(answered.size()));
}

// The log is copied into the file as it grows (the state keeps SQLite's checkpoints), so it stays
// near four thousand pages however many commits come, and every
// commit is in the file when it opens again.
// The log is zero-filled ahead of its frames; a copy of the files taken while the server runs (as a
// crash leaves them) recovers every commit, those past the first zeros included, and none of the
// zeros were written over a frame.
TEST(DevServerState, ALogWrittenAheadRecoversEveryCommitAfterACrash) {
    const StateFile file("devstate-ahead");
    const std::filesystem::path copy = file.Path() + "-copy";
    const auto remove = [&] {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(copy.string() + suffix);
    };
    remove();
    constexpr int kCommits = 400;  // some 2.4 MiB of frames: past two steps of zeros
    std::uintmax_t grown = 0;
    {
        DevState state(file.Path());
        for (int n = 0; n < kCommits; ++n) {
            // Small and large commits alike, the large ones past a step at once.
            const std::size_t bytes = n % 50 == 0 ? (1u << 20) + 5000 : 3000;
            state.Execute(
                "INSERT INTO t VALUES (?, ?)",
                {std::int64_t{n}, DevBlob{std::string(bytes, static_cast<char>('a' + n % 26))}});
            if (n == 10)
                grown = std::filesystem::file_size(file.Path() + "-wal");
        }
        std::filesystem::copy_file(file.Path(), copy);
        std::filesystem::copy_file(file.Path() + "-wal", copy.string() + "-wal");
    }
    EXPECT_GE(grown, std::uintmax_t{1} << 20) << "the log was not written ahead";
    {
        DevState crashed(copy.string());
        const auto rows = crashed.Select(
            "SELECT COUNT(*), SUM(length(body)), SUM(substr(CAST(body AS TEXT), 1, 1) = char(97 + "
            "n % 26)) FROM "
            "t");
        EXPECT_EQ(std::get<std::int64_t>(rows[0][0]), kCommits);
        EXPECT_EQ(std::get<std::int64_t>(rows[0][1]),
                  std::int64_t{8} * ((1 << 20) + 5000) + std::int64_t{kCommits - 8} * 3000);
        EXPECT_EQ(std::get<std::int64_t>(rows[0][2]), kCommits);
    }
    remove();
}

TEST(DevServerState, TheLogStaysBoundedAcrossManyCommits) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("devstate-log-" + std::to_string(::getpid()) + ".db");
    const std::filesystem::path log(path.string() + "-wal");
    std::filesystem::remove(path);
    constexpr int kCommits = 6000;  // two pages each
    std::uintmax_t longest = 0;
    {
        DevState state(path.string());
        state.Execute("CREATE TABLE t (n INTEGER PRIMARY KEY, body BLOB)");
        for (int n = 0; n < kCommits; ++n) {
            state.Execute("INSERT INTO t VALUES (?, ?)",
                          {std::int64_t{n}, DevBlob{std::string(3000, static_cast<char>(n))}});
            if (n % 100 == 0)
                longest = std::max(longest, std::filesystem::file_size(log));
        }
    }
    EXPECT_GT(longest, 0u);
    EXPECT_LT(longest, 4300u * (4096 + 24));
    DevState again(path.string());
    EXPECT_EQ(std::get<std::int64_t>(again.Select("SELECT COUNT(*) FROM t")[0][0]), kCommits);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace devserver
