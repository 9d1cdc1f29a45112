// One request, one effect: an exact resend gets the first answer and changes nothing again, a twin
// that arrives while the first runs waits for its answer, each player keeps the answers of their
// own recent requests whatever others send, and the kept answers stay within their bound.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/http/ResendCache.h"
#include "devserver/state/DevState.h"
#include "devserver/state/KeptAnswers.h"
#include "net/Integrity.h"
#include "platform/base/DateTime.h"
#include "platform/io/Hashes.h"

namespace devserver {
namespace {

// A gate the counting endpoint waits at until the test opens it.
class Gate {
public:
    void Close() {
        std::lock_guard lock(_lock);
        _open = false;
    }
    void Open() {
        {
            std::lock_guard lock(_lock);
            _open = true;
        }
        _changed.notify_all();
    }
    void Pass() {
        std::unique_lock lock(_lock);
        ++_waiting;
        _changed.notify_all();
        _changed.wait(lock, [&] { return _open; });
    }
    // Blocks until `n` callers wait (or have passed) at the gate.
    void AwaitWaiting(int n) {
        std::unique_lock lock(_lock);
        _changed.wait(lock, [&] { return _waiting >= n; });
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    bool _open = true;
    int _waiting = 0;
};

class ResendTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }

    void Start(DevServerOptions options) {
        options.WithParts = false;
        server = std::make_unique<DevServer>(options);
        // Each call is one effect: the count goes up and the answer is the new count, padded.
        server->Endpoints().Add<std::string>(
            DevService::Game, "/Test/Charge", [this](const DevRequest& request) {
                gate.Pass();
                const int n = ++charged;
                return std::to_string(n) +
                       std::string(static_cast<std::size_t>(request.Int("pad")), '.');
            });
        server->Start();
    }

    std::string Token(const std::string& passport) {
        return server->State().IssueToken(server->State().FindOrCreateAccount(passport, "local"));
    }

    std::string Charge(const std::string& token, int rpcId, int pad = 0) {
        const std::string body = "pad=" + std::to_string(pad);
        httplib::Client client("127.0.0.1", server->HttpPort());
        httplib::Headers headers{{"Token", token},
                                 {"rpcId", std::to_string(rpcId)},
                                 {"v", Orvex::Net::Integrity::ComputeText(body, token)}};
        auto result = client.Post("/UlmarchGame/Test/Charge", headers, body,
                                  "application/x-www-form-urlencoded");
        return result && result->status == 200 ? result->body : "no answer";
    }

    std::unique_ptr<DevServer> server;
    Gate gate;
    std::atomic<int> charged{0};
};

TEST_F(ResendTest, ConcurrentTwinsOfOneRequestGetOneAnswerOfOneEffect) {
    const std::string token = Token("twins");
    gate.Close();
    std::vector<std::string> answers(6);
    std::vector<std::thread> senders;
    for (std::size_t i = 0; i < answers.size(); ++i)
        senders.emplace_back([&, i] { answers[i] = Charge(token, 41); });
    gate.AwaitWaiting(1);  // the first is under way; the others arrive while it runs
    gate.Open();
    for (auto& s : senders)
        s.join();
    EXPECT_EQ(charged, 1);
    for (const std::string& answer : answers)
        EXPECT_EQ(answer, "1");
    EXPECT_EQ(Charge(token, 42), "2");  // another rpc id is another request
}

TEST_F(ResendTest, AResendAfterThousandsOfOtherPlayersRequestsIsNotChargedAgain) {
    const std::string token = Token("drawer");
    ASSERT_EQ(Charge(token, 7), "1");
    const std::string others[] = {Token("other-1"), Token("other-2")};
    for (int i = 0; i < 1100; ++i) {
        for (const std::string& other : others)
            Charge(other, 1000 + i);
    }
    ASSERT_EQ(charged, 2201);
    EXPECT_EQ(Charge(token, 7), "1");
    EXPECT_EQ(charged, 2201);
}

TEST_F(ResendTest, KeptAnswersStayWithinTheirBoundAndTheNewestPlayerKeepsTheirs) {
    DevServerOptions options;
    options.ResendWindow = 8;
    options.ResendCacheBytes = 64u << 10;
    server->Stop();
    Start(options);
    const std::string first = Token("first");
    for (int i = 0; i < 20; ++i)  // past the window: the oldest go
        Charge(first, i, 100);
    EXPECT_EQ(Charge(first, 19, 100), "20" + std::string(100, '.'));
    EXPECT_EQ(Charge(first, 0, 100), "21" + std::string(100, '.'));
    for (int p = 0; p < 40; ++p)  // 40 players with 4 KiB answers: far past the total
        Charge(Token("big-" + std::to_string(p)), 1, 4096);
    EXPECT_LE(server->ResendCacheBytes(), options.ResendCacheBytes);
    const std::string last = Token("last");
    const std::string answer = Charge(last, 3, 4096);
    EXPECT_EQ(Charge(last, 3, 4096), answer);
    EXPECT_LE(server->ResendCacheBytes(), options.ResendCacheBytes);
}

// A request that writes keeps its answer with its write: a resend whose answer memory let go
// (others' large answers past the bound) is answered from the state, under any token of the
// account, and not charged again.
TEST_F(ResendTest, AWritingRequestsAnswerIsKeptWithItsWriteWhateverOthersSend) {
    DevServerOptions options;
    options.ResendCacheBytes = 64u << 10;
    server->Stop();
    Start(options);
    // The same endpoint run in the request's transaction and deferred to its first use of the
    // state (its kept answer then looked up first thing in that transaction).
    for (const std::string path : {"/Test/Write", "/Test/DeferredWrite"}) {
        server->Endpoints().Add<std::string>(
            DevService::Game, path, [path](const DevRequest& request) {
                DevState& state = request.State();
                state.Execute("CREATE TABLE IF NOT EXISTS test_charges (path TEXT)");
                state.Execute("INSERT INTO test_charges VALUES (?)", {path});
                return std::to_string(std::get<std::int64_t>(state.Select(
                    "SELECT COUNT(*) FROM test_charges WHERE path = ?", {path})[0][0]));
            });
    }
    server->Endpoints().DeferState(DevService::Game, "/Test/DeferredWrite");
    for (const std::string path : {"/Test/Write", "/Test/DeferredWrite"}) {
        SCOPED_TRACE(path);
        const auto write = [&](const std::string& token, int rpcId) {
            httplib::Client client("127.0.0.1", server->HttpPort());
            httplib::Headers headers{{"Token", token},
                                     {"rpcId", std::to_string(rpcId)},
                                     {"v", Orvex::Net::Integrity::ComputeText("", token)}};
            auto result = client.Post(("/UlmarchGame" + path).c_str(), headers, "",
                                      "application/x-www-form-urlencoded");
            return result && result->status == 200 ? result->body : "no answer";
        };
        const std::uint32_t account = server->State().FindOrCreateAccount("writer" + path, "local");
        const std::string token = server->State().IssueToken(account);
        ASSERT_EQ(write(token, 9), "1");
        for (int p = 0; p < 40; ++p)  // others' 4 KiB answers, far past the memory bound
            Charge(Token("large-" + path + std::to_string(p)), 1, 4096);
        EXPECT_EQ(write(token, 9), "1");
        // The same request under another token of the account is the same request.
        EXPECT_EQ(write(server->State().IssueToken(account), 9), "1");
        EXPECT_EQ(write(token, 10), "2");
    }
}

// A data folder whose answers were kept before each player's ring: opened, its players' newest
// answers still answer their resends (the older ones past the ring run again), and answers kept
// from then on outlive a restart.
TEST(KeptAnswersTest, AStateKeptBeforeTheRingKeepsEachPlayersNewestAnswers) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("kept-answers-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    std::uint32_t account = 0;
    std::string token;
    const auto key = [](int rpcId) {
        return std::to_string(rpcId) + "\ngame/Test/Write\n" + platform::Hashes::Sha256Hex("");
    };
    {
        DevState old(path.string());
        old.Execute(
            "CREATE TABLE kept_answers (seq INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT "
            "NULL, key TEXT NOT NULL, status INTEGER NOT NULL, type TEXT NOT NULL, body BLOB NOT "
            "NULL, at INTEGER NOT NULL, UNIQUE (account, key))");
        old.Execute("CREATE INDEX kept_answers_at ON kept_answers (at)");
        old.Execute("CREATE INDEX kept_answers_account ON kept_answers (account)");
        account = old.FindOrCreateAccount("writer", "local");
        token = old.IssueToken(account);
        const std::uint32_t other = old.FindOrCreateAccount("other", "local");
        const std::int64_t now = platform::DateTime::UtcNow().ToUnixTimeSeconds();
        for (int rpcId = 1; rpcId <= 10; ++rpcId) {
            for (const std::uint32_t player : {account, other}) {
                old.Execute(
                    "INSERT INTO kept_answers (account, key, status, type, body, at) "
                    "VALUES (?, ?, 200, 'text/plain', ?, ?)",
                    {std::int64_t{player}, key(rpcId), DevBlob{"kept-" + std::to_string(rpcId)},
                     now});
            }
        }
    }
    const auto start = [&] {
        DevServerOptions options;
        options.WithParts = false;
        options.StatePath = path.string();
        options.ResendWindow = 8;
        auto server = std::make_unique<DevServer>(options);
        server->Endpoints().Add<std::string>(
            DevService::Game, "/Test/Write", [](const DevRequest& request) {
                DevState& state = request.State();
                state.Execute("CREATE TABLE IF NOT EXISTS test_writes (n INTEGER)");
                state.Execute("INSERT INTO test_writes VALUES (1)");
                return "ran-" + std::to_string(std::get<std::int64_t>(
                                    state.Select("SELECT COUNT(*) FROM test_writes")[0][0]));
            });
        server->Start();
        return server;
    };
    const auto write = [&](DevServer& server, int rpcId) {
        httplib::Client client("127.0.0.1", server.HttpPort());
        httplib::Headers headers{{"Token", token},
                                 {"rpcId", std::to_string(rpcId)},
                                 {"v", Orvex::Net::Integrity::ComputeText("", token)}};
        auto result = client.Post("/UlmarchGame/Test/Write", headers, "",
                                  "application/x-www-form-urlencoded");
        return result && result->status == 200 ? result->body : "no answer";
    };
    {
        auto server = start();
        const auto table = server->State().Select(
            "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'kept_answers'");
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(std::get<std::string>(table[0][0]).find("AUTOINCREMENT"), std::string::npos);
        EXPECT_TRUE(server->State()
                        .Select("SELECT name FROM sqlite_sequence WHERE name = 'kept_answers'")
                        .empty());
        // The other player's ring was cut to its newest 8 as well.
        EXPECT_EQ(std::get<std::int64_t>(
                      server->State().Select("SELECT COUNT(*) FROM kept_answers WHERE account <> ?",
                                             {std::int64_t{account}})[0][0]),
                  8);
        for (int rpcId = 10; rpcId >= 3; --rpcId)
            EXPECT_EQ(write(*server, rpcId), "kept-" + std::to_string(rpcId)) << rpcId;
        EXPECT_EQ(write(*server, 2), "ran-1");
        EXPECT_EQ(write(*server, 11), "ran-2");
        server->Stop();
    }
    auto server = start();
    EXPECT_EQ(write(*server, 2), "ran-1");
    EXPECT_EQ(write(*server, 11), "ran-2");
    EXPECT_EQ(write(*server, 10), "kept-10");  // still within the newest 8
    EXPECT_EQ(write(*server, 12), "ran-3");
    server->Stop();
    server.reset();
    std::filesystem::remove(path);
}

// An answer is found exactly while its ring holds it, whatever the look-ups know in memory: one that
// replaced an older answer and rolled back leaves the older one found, and after many replacements
// (past twice the ring) the ring's newest are found and the replaced ones are not.
TEST(KeptAnswersTest, AnAnswerIsFoundWhileItsRingHoldsItWhateverRolledBack) {
    DevState state(":memory:");
    KeptAnswers answers(state, 3, 3600);
    const std::int64_t now = platform::DateTime::UtcNow().ToUnixTimeSeconds();
    const auto keep = [&](const std::string& key) {
        state.Transaction([&] { answers.Keep(7, key, 200, "text/plain", "body-" + key, now); });
    };
    const auto found = [&](const std::string& key) {
        const auto answer = answers.Find(7, key, now);
        return answer ? answer->Body : std::string("none");
    };
    EXPECT_EQ(found("a"), "none");  // the account's keys are read here, before any is kept
    keep("a");
    keep("b");
    keep("c");
    EXPECT_EQ(found("a"), "body-a");
    EXPECT_THROW(state.Transaction([&] {
        answers.Keep(7, "d", 200, "text/plain", "body-d", now);  // in a's slot
        throw std::runtime_error("rolled back");
    }),
                 std::runtime_error);
    EXPECT_EQ(found("a"), "body-a");
    EXPECT_EQ(found("d"), "none");
    EXPECT_EQ(answers.Find(8, "a", now), std::nullopt);  // another account's ring
    for (int i = 0; i < 10; ++i)
        keep("k" + std::to_string(i));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(found("k" + std::to_string(i)), i >= 7 ? "body-k" + std::to_string(i) : "none");
    EXPECT_EQ(found("c"), "none");
    keep("late");
    EXPECT_EQ(found("late"), "body-late");
    EXPECT_EQ(found("k7"), "none");  // its slot went to the newest
}

// The cache itself, on its own: a twin waits for the first's answer however long it runs, and a
// player's window holds exactly its newest Window answers.
TEST(ResendCacheTest, ATwinWaitsForTheFirstAnswerAndTheWindowKeepsItsNewest) {
    ResendCache<int> cache(
        4, 1u << 20, [](const int&) { return sizeof(int); }, [](const int&) { return true; });
    std::mutex lock;
    std::condition_variable changed;
    bool release = false;
    std::atomic<int> runs{0};
    std::thread first([&] {
        EXPECT_EQ(cache.Run(1, "k",
                            [&] {
                                ++runs;
                                std::unique_lock guard(lock);
                                changed.wait(guard, [&] { return release; });
                                return 10;
                            }),
                  10);
    });
    while (runs == 0)
        std::this_thread::yield();
    std::thread twin([&] { EXPECT_EQ(cache.Run(1, "k", [&] { return ++runs, 20; }), 10); });
    while (cache.Waiting() == 0)
        std::this_thread::yield();
    EXPECT_EQ(runs, 1);  // the twin waits: it ran nothing
    {
        std::lock_guard guard(lock);
        release = true;
    }
    changed.notify_all();
    first.join();
    twin.join();
    EXPECT_EQ(runs, 1);

    // "k" and three newer: "k" still kept; one more newer, and it goes.
    const auto run = [&](const std::string& key, int answer) {
        return cache.Run(1, key, [&] { return ++runs, answer; });
    };
    for (int i = 1; i <= 3; ++i)
        run("n" + std::to_string(i), i);
    EXPECT_EQ(run("k", 99), 10);
    run("n4", 4);
    EXPECT_EQ(run("k", 99), 99);
    // Another player's requests leave this one's window alone.
    for (int i = 0; i < 100; ++i)
        cache.Run(2, "o" + std::to_string(i), [&] { return i; });
    EXPECT_EQ(run("n4", 0), 4);
}

}  // namespace
}  // namespace devserver
