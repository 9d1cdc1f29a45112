// The local server against bad input over real loopback connections: an exclusive HTTP port, whole
// bodies only, UTF-8 texts checked before any write, an endpoint's writes undone when it fails,
// resends told apart by their body, bounded request records, escaped logs and move passwords that
// cannot be guessed at.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "net/Integrity.h"

namespace devserver {
namespace {

using Orvex::Net::Integrity;

// SetUp gives each test a running server with default options. A test that needs other options
// calls Start again, which replaces that server. The helpers reach it over HTTP or a raw socket,
// while Accounts reads its stored state directly.
class DevServerHardeningTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }

    // WithParts and Log are overwritten whatever the caller passed, so each server started here
    // runs without parts and logs into `logged`. Assigning the new server destroys the previous
    // one before the new one starts.
    void Start(DevServerOptions options) {
        options.WithParts = false;
        options.Log = [this](std::string_view line) { logged.emplace_back(line); };
        server = std::make_unique<DevServer>(options);
        server->Start();
    }

    // Answers the HTTP status, or 0 when no reply came; `answer` is filled for any status. The
    // rpcId defaults to 7, so a test that repeats the same body and token must pass different ids
    // if each post is to count as a new request.
    int Post(const std::string& path, const std::string& body, const std::string& token = "",
             int rpcId = 7, std::string* answer = nullptr) {
        httplib::Client client("127.0.0.1", server->HttpPort());
        // The v header is computed from the same body and token that are sent, so a refusal is due
        // to what the test changed and not to a mismatched check value.
        httplib::Headers headers{{"Token", token},
                                 {"rpcId", std::to_string(rpcId)},
                                 {"v", Integrity::ComputeText(body, token)}};
        auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
        if (!result)
            return 0;
        if (answer)
            *answer = result->body;
        return result->status;
    }

    // Sends raw bytes on one connection and answers the status of the reply (0: none); `end` closes
    // the sending side after them (a body cut short).
    int Raw(const std::string& bytes, bool end = false) {
        const int fd = Connect();
        if (fd < 0)
            return 0;
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // Only the sending side is closed: the server sees the end of the input, while its reply
        // can still be read below.
        if (end)
            ::shutdown(fd, SHUT_WR);
        std::string reply;
        char buffer[4096];
        // Reading goes on until the server closes the connection or a read times out, so a
        // connection that is kept open delays the return.
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        // "HTTP/1.1 " is 9 characters long, so the status is the three after it: "HTTP/1.1 404 Not
        // Found" gives 404. A shorter or empty reply fails the comparison and gives 0.
        if (reply.compare(0, 9, "HTTP/1.1 ") != 0)
            return 0;
        return std::stoi(reply.substr(9, 3));
    }

    // A loopback connection to the HTTP port whose reads give up after `readTimeout` (-1: error).
    int Connect(std::chrono::milliseconds readTimeout = std::chrono::seconds(10)) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The timeout is split into whole seconds and the rest in microseconds, which must stay
        // below a million: 2500 ms becomes 2 s and 500000 us.
        timeval tv{static_cast<time_t>(readTimeout.count() / 1000),
                   static_cast<suseconds_t>(readTimeout.count() % 1000 * 1000)};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(server->HttpPort()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // On failure the descriptor is closed here, so a caller has to close only what is not -1.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // The passport goes into the form body as it is, so callers percent-encode it themselves. A
    // successful sign-in also creates the account, which the tests see through Accounts.
    std::string SignIn(const std::string& passport) {
        std::string answer;
        EXPECT_EQ(Post("/UlmarchCenter/Kelmar/AuthStatic", "passport=" + passport, "", 7, &answer),
                  200);
        return nlohmann::json::parse(answer).value("Token", std::string());
    }

    std::size_t Accounts() { return server->State().Select("SELECT id FROM accounts").size(); }

    // Declared before the server and so destroyed after it: the log callback can still append here
    // while the server is being torn down.
    std::vector<std::string> logged;
    std::unique_ptr<DevServer> server;
};

TEST_F(DevServerHardeningTest, ASecondServerOnTheSamePortFailsNamingIt) {
    DevServerOptions options;
    options.WithParts = false;
    options.HttpPort = server->HttpPort();
    DevServer second(options);
    try {
        second.Start();
        // FAIL records the failure and returns; it throws nothing, so the catch below sees only
        // what Start threw.
        FAIL() << "started on a busy port";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(server->HttpPort())), std::string::npos)
            << e.what();
    }
}

TEST_F(DevServerHardeningTest, OnlyWholeWellFormedBodiesReachAnEndpoint) {
    int calls = 0;
    // The path is registered without the service's prefix, while requests carry it:
    // /UlmarchCenter/Test/Count. The handler returns true each time and serves to count how often
    // it was reached.
    server->Endpoints().Add<bool>(DevService::Center, "/Test/Count",
                                  [&](const DevRequest&) { return ++calls > 0; });
    // The check value is right for the body "a=1" and the length is left out, so the cases differ
    // only in how they frame the body.
    const std::string head =
        "POST /UlmarchCenter/Test/Count HTTP/1.1\r\nHost: x\r\nrpcId: 1\r\nv: " +
        Integrity::ComputeText("a=1", "") + "\r\n";
    // The oversized case sends three bytes but declares 17000000, so its 413 can only come from
    // the declared length. The cut-short case sends 3 of 10 bytes and then ends its side; without
    // `end` the server would go on waiting for the other 7.
    struct Case {
        const char* name;
        std::string request;
        int status;
        bool end = false;
    } cases[] = {
        {"negative length", head + "Content-Length: -1\r\n\r\na=1", 400},
        {"length of 2^64", head + "Content-Length: 18446744073709551616\r\n\r\na=1", 400},
        {"length over the bound", head + "Content-Length: 17000000\r\n\r\na=1", 413},
        {"cut short", head + "Content-Length: 10\r\n\r\na=1", 400, true},
        {"broken chunks", head + "Transfer-Encoding: chunked\r\n\r\n3\r\na=1\r\nzz\r\n", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = Raw(c.request, c.end);
        if (status != 0) {  // the HTTP layer may also just close the connection
            EXPECT_EQ(status, c.status);
        }
    }
    // This also covers the cases whose connection was closed without a status: none may have
    // reached the handler. The same head with the right length then does, so it was the framing
    // that stopped them.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Raw(head + "Content-Length: 3\r\n\r\na=1"), 200);
    EXPECT_EQ(calls, 1);
}

// A development request is refused at its head, before its body is read or its token checked, on
// every path the body's check refuses too.
TEST_F(DevServerHardeningTest, DevelopmentRequestsAreRefusedAtTheirHead) {
    DevServerOptions options;
    options.DevRequests = false;  // as a server run alone starts
    Start(options);
    int calls = 0;
    const struct {
        DevService service;
        const char* prefix;
        const char* resource;
    } paths[] = {{DevService::Game, "/UlmarchGame", "/Dev/Grant"},
                 {DevService::Center, "/UlmarchCenter", "/Order/Complete"},
                 {DevService::Game, "/UlmarchGame", "/FluctSDK/GetFluctReward"}};
    for (const auto& p : paths) {
        SCOPED_TRACE(p.resource);
        // A handler is registered on each path, so the 404 below cannot come from an unknown path.
        server->Endpoints().Add<bool>(p.service, p.resource,
                                      [&](const DevRequest&) { return ++calls > 0; });
        // The body never comes: only an answer to the head can arrive.
        const std::string head = std::string("POST ") + p.prefix + p.resource +
                                 " HTTP/1.1\r\nHost: x\r\nrpcId: 1\r\nContent-Length: 10\r\n\r\n";
        // The head promises 10 bytes, and the sending side closes with none sent. A server that
        // waited for the body would find it cut short, which is answered with 400, not 404.
        EXPECT_EQ(Raw(head, true), 404);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(DevServerHardeningTest, TextsThatAreNotUtf8AreRefusedBeforeAnyWrite) {
    // The bytes travel percent-encoded, so the body itself is plain ASCII and the text is
    // malformed only once the form is decoded.
    for (const std::string passport : {"%C0%AF", "%FF%FE", "%ED%A0%80"}) {
        std::string answer;
        EXPECT_EQ(Post("/UlmarchCenter/Kelmar/AuthStatic", "passport=" + passport, "", 7, &answer),
                  400)
            << passport;
        // The refusal must name the field at fault.
        EXPECT_NE(answer.find("passport"), std::string::npos) << answer;
    }
    EXPECT_EQ(Accounts(), 0u);
    EXPECT_FALSE(SignIn("%E5%90%8D").empty());  // well-formed UTF-8 passes
    EXPECT_EQ(Accounts(), 1u);
}

TEST_F(DevServerHardeningTest, AFailingEndpointLeavesNoWrites) {
    server->Endpoints().Add<bool>(DevService::Center, "/Test/HalfDone",
                                  [](const DevRequest& request) -> bool {
                                      // The account is written before the throw, so a count of 0
                                      // afterwards shows that the write was taken back and not
                                      // that it never happened. The lambda states its return type
                                      // because it has no return statement to deduce bool from.
                                      request.State().FindOrCreateAccount("half", "local");
                                      throw std::runtime_error("failed after a write");
                                  });
    EXPECT_EQ(Post("/UlmarchCenter/Test/HalfDone", "a=1"), 500);
    EXPECT_EQ(Accounts(), 0u);
}

TEST_F(DevServerHardeningTest, AResendWithAnotherBodyIsANewRequest) {
    int calls = 0;
    server->Endpoints().Add<std::string>(
        DevService::Game, "/Shop/Buy", [&](const DevRequest&) { return std::to_string(++calls); });
    const std::string token = SignIn("buyer");
    std::string first, second, third;
    // The three posts share token and rpcId 100. The first runs the handler and gets "1"; the
    // second has another body, runs it again and gets "2"; the third equals the second and gets
    // the same "2" without a run, so the count stays at 2.
    Post("/UlmarchGame/Shop/Buy", "id=1", token, 100, &first);
    Post("/UlmarchGame/Shop/Buy", "id=2", token, 100, &second);
    Post("/UlmarchGame/Shop/Buy", "id=2", token, 100, &third);
    EXPECT_EQ(first, "1");
    EXPECT_EQ(second, "2");
    EXPECT_EQ(third, "2");  // an exact repeat
    EXPECT_EQ(calls, 2);
}

TEST_F(DevServerHardeningTest, RecordsAreBoundedAndKeepNothingOfRefusedRequests) {
    // The default server is destroyed before the new one is even constructed, whereas Start alone
    // would construct the new one first.
    server.reset();
    DevServerOptions options;
    options.RecordedBodyLimit = 1000;
    options.RecordedTotalLimit = 5000;
    Start(options);
    const std::string big(20000, 'x');
    // The refused request still has a record, but with an empty body, though 20005 bytes were
    // sent.
    EXPECT_EQ(Post("/UlmarchGame/Nowhere/AtAll", "data=" + big), 404);
    EXPECT_EQ(server->LastRequest()->Body, "");
    const std::string token = SignIn("recorded");
    server->Endpoints().Add<bool>(DevService::Game, "/Test/Keep",
                                  [](const DevRequest&) { return true; });
    std::size_t kept = 0;
    // Each post has its own rpcId, 200 to 219, so none is taken for a resend. Cut to 1000 bytes
    // each, the 20 bodies would add up to 20000, four times the total limit.
    for (int i = 0; i < 20; ++i)
        Post("/UlmarchGame/Test/Keep", "data=" + big, token, 200 + i);
    for (const RecordedRequest& r : server->Requests()) {
        EXPECT_LE(r.Body.size(), 1000u);
        kept += r.Body.size();
    }
    EXPECT_LE(kept, 5000u);
    // The total limit is met at the cost of older bodies: the newest keeps its full share, "data="
    // and 995 of the x's.
    EXPECT_EQ(server->LastRequest()->Body, ("data=" + big).substr(0, 1000));
}

TEST_F(DevServerHardeningTest, LoggedTextsHaveTheirControlCharactersEscaped) {
    httplib::Client client("127.0.0.1", server->HttpPort());
    client.Get("/a%1b%5b31mred");
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back().find('\x1b'), std::string::npos) << logged.back();
    // The path is logged decoded, with the escape byte written out as the four characters \x1b;
    // the printable rest stays as it is.
    EXPECT_NE(logged.back().find("\\x1b[31mred"), std::string::npos) << logged.back();
}

TEST_F(DevServerHardeningTest, OverLongPassportsAreRefused) {
    std::string answer;
    EXPECT_EQ(Post("/UlmarchCenter/Kelmar/AuthStatic", "passport=" + std::string(200, 'p'), "", 7,
                   &answer),
              200);
    // This refusal is in the reply's Success field while the HTTP status stays 200, unlike
    // malformed UTF-8, which is answered with 400.
    EXPECT_FALSE(nlohmann::json::parse(answer).value("Success", false));
    EXPECT_EQ(Accounts(), 0u);
}

// Connections that send their request a byte at a time, or stop half-way, hold no thread: quick
// requests beside 200 of them are all answered at once.
TEST_F(DevServerHardeningTest, SlowClientsDoNotHoldUpOthers) {
    server->AddGet("/ping", [](const std::string&) { return DevReply::Text("pong"); });
    std::vector<int> slow;
    for (int i = 0; i < 200; ++i) {
        const int fd = Connect();
        ASSERT_GE(fd, 0);
        // The blank line that ends the head is missing, so the server has to go on waiting for the
        // rest of each of these requests.
        const std::string part = "POST /UlmarchCenter/Test/Count HTTP/1.1\r\nHost: x\r\n";
        ::send(fd, part.data(), part.size(), MSG_NOSIGNAL);
        slow.push_back(fd);
    }
    httplib::Client client("127.0.0.1", server->HttpPort());
    // With one-second timeouts a request that is held up counts as unanswered, instead of passing
    // late.
    client.set_connection_timeout(std::chrono::seconds(1));
    client.set_read_timeout(std::chrono::seconds(1));
    int answered = 0;
    for (int i = 0; i < 1000; ++i) {
        auto result = client.Get("/ping");
        answered += result && result->status == 200 ? 1 : 0;
    }
    EXPECT_EQ(answered, 1000);
    // The slow connections are closed only after the count, since they must stay open while the
    // quick requests run.
    for (int fd : slow)
        ::close(fd);
}

TEST_F(DevServerHardeningTest, ARequestThatDoesNotArriveInTimeIsClosed) {
    DevServerOptions options;
    options.RequestDeadline = std::chrono::milliseconds(100);
    Start(options);
    // The read timeout is far longer than the server's 100 ms deadline. If the server never
    // closed, recv would give up with -1 after 5 seconds; an orderly close gives 0.
    const int fd = Connect(std::chrono::seconds(5));
    ASSERT_GE(fd, 0);
    const std::string part = "POST /UlmarchCenter/Test/Count HTTP/1.1\r\nHost: x\r\n";
    ::send(fd, part.data(), part.size(), MSG_NOSIGNAL);
    char byte;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(::recv(fd, &byte, 1, 0), 0);  // closed by the server, not timed out here
    // The bound lies between the 100 ms deadline and the 5 s read timeout, leaving room for a slow
    // machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    ::close(fd);
}

// The deadline holds for each request of a kept connection, as for its first.
TEST_F(DevServerHardeningTest, AKeptConnectionThatSendsNoNextRequestInTimeIsClosed) {
    DevServerOptions options;
    options.RequestDeadline = std::chrono::milliseconds(100);
    Start(options);
    const int fd = Connect(std::chrono::seconds(5));
    ASSERT_GE(fd, 0);
    const std::string get = "GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n";
    char buffer[4096];
    // The second round shows that the connection was kept after the first reply. Any status will
    // do, so the path needs no handler.
    for (int i = 0; i < 2; ++i) {
        ::send(fd, get.data(), get.size(), MSG_NOSIGNAL);
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        ASSERT_GT(n, 0) << "request " << i;
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)).rfind("HTTP/1.1 ", 0), 0u);
    }
    const auto started = std::chrono::steady_clock::now();
    // A result of 0 also needs the single recv above to have taken the whole second reply;
    // leftover bytes would be returned here first.
    EXPECT_EQ(::recv(fd, buffer, sizeof buffer, 0), 0);  // closed by the server
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    ::close(fd);
}

// curl asks before sending a body over 1 KiB; the answer must come at once, not after its wait.
TEST_F(DevServerHardeningTest, ASenderThatAsksToContinueIsToldTo) {
    int calls = 0;
    server->Endpoints().Add<bool>(DevService::Center, "/Test/Count",
                                  [&](const DevRequest&) { return ++calls > 0; });
    const int fd = Connect(std::chrono::seconds(5));
    ASSERT_GE(fd, 0);
    // The head is complete and asks for 100-continue, but the three body bytes are held back until
    // the interim reply has arrived.
    const std::string head =
        "POST /UlmarchCenter/Test/Count HTTP/1.1\r\nHost: x\r\nrpcId: 1\r\nv: " +
        Integrity::ComputeText("a=1", "") + "\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    char buffer[64];
    // "HTTP/1.1 100 Continue" with its blank line is 25 bytes and fits the buffer. The final
    // answer cannot be mixed in, as the body has not been sent yet. If the server said nothing,
    // the read would give up after 5 seconds with -1.
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)).rfind("HTTP/1.1 100", 0), 0u);
    ::send(fd, "a=1", 3, MSG_NOSIGNAL);
    std::string reply;
    for (ssize_t m; (m = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(m));
    ::close(fd);
    // The interim reply was already taken by the first read, so what was collected after the body
    // must start with the final status.
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace devserver
