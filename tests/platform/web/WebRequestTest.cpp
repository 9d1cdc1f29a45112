// Web requests against a real loopback peer: what goes on the wire, what comes back, and that
// every outcome arrives on the main thread during a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "RawHttpPeer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/web/WebForm.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebRequestWorker.h"
#include "platform/web/WebUtility.h"

namespace platform {
namespace {

using testing_peer::RawHttpPeer;
using namespace std::chrono_literals;

// Gives each test a fresh peer and a reset engine, and turns asynchronous sends into waits by
// stepping frames. A completion runs inside Engine::Step, so a test that stops stepping sees no
// outcome, however long it sleeps. Run covers the usual send-and-wait case; tests that must act in
// the middle of an exchange call Send and StepUntil themselves.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Instance().Reset(); }

    // Runs frames (waiting a little real time for loopback I/O between them) until `done`.
    template <class Done>
    bool StepUntil(Done done, int maxFrames = 3000) {
        // The condition is checked before each frame, so one that already holds costs no frame.
        // With the default limit the loop sleeps at least 3 seconds in total before giving up.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Engine::Instance().Step(0.02f);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    // Sends the request and steps frames until its completion has run. A failed EXPECT does not
    // stop the test, so on a timeout this returns an empty optional, and callers assert on it
    // before reading it.
    std::optional<WebResponse> Run(const std::shared_ptr<WebRequest>& request) {
        std::optional<WebResponse> outcome;
        bool onMainThread = false;
        request->Send([&](const WebResponse& r) {
            // Sampled inside the callback, since the thread and the frame state mean something
            // only at that moment.
            onMainThread = MainThreadDispatcher::IsMainThread() && Engine::Instance().InFrame();
            outcome = r;
        });
        EXPECT_TRUE(StepUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(onMainThread);
        return outcome;
    }

    // A new peer for each test means a new port, an empty request list and a release flag that is
    // not yet set.
    RawHttpPeer peer;
};

TEST_F(WebRequestTest, FormPostSendsBodyAndHeadersInOrder) {
    peer.SetReply({200, "{\"ok\":true}", "application/json"});
    WebForm form;
    // A repeated key must stay as two pairs in the order added, not overwrite the first.
    form.AddField("toSell", "3");
    form.AddField("toSell", "5");
    // Covers a multi-byte character, a space and the two form separators: UTF-8 E5 90 8D becomes
    // %E5%90%8D, the space +, & becomes %26 and = becomes %3D.
    form.AddField("name", "名 a&b=c");
    auto request = WebRequest::Post(peer.Url("/api/Library/FinishResearch"), form);
    // An empty value must still send the header line, with nothing after the colon.
    request->SetRequestHeader("Token", "");
    request->SetRequestHeader("rpcId", "17");
    request->SetRequestHeader("v", "123");
    auto outcome = Run(request);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->IsNetworkError);
    EXPECT_EQ(outcome->StatusCode, 200);
    EXPECT_EQ(outcome->Body, "{\"ok\":true}");

    std::string sent = peer.LastRequest();
    EXPECT_EQ(sent.substr(0, sent.find("\r\n")), "POST /api/Library/FinishResearch HTTP/1.1");
    std::string body = "toSell=3&toSell=5&name=%E5%90%8D+a%26b%3Dc";
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), body);
    // Matches a whole header line, with the line breaks on both sides, so a longer value or a name
    // that merely ends the same way is not found.
    auto at = [&](const std::string& line) { return sent.find("\r\n" + line + "\r\n"); };
    // Presence is asserted before order: a missing right-hand line would give npos, the largest
    // value, and the comparisons below would pass regardless.
    ASSERT_NE(at("Content-Type: application/x-www-form-urlencoded"), std::string::npos) << sent;
    ASSERT_NE(at("Token:"), std::string::npos) << sent;
    ASSERT_NE(at("rpcId: 17"), std::string::npos) << sent;
    ASSERT_NE(at("v: 123"), std::string::npos) << sent;
    EXPECT_LT(at("Content-Type: application/x-www-form-urlencoded"), at("Token:"));
    EXPECT_LT(at("Token:"), at("rpcId: 17"));
    EXPECT_LT(at("rpcId: 17"), at("v: 123"));
    // The peer sends no interim 100 reply, so a client that asked for one would be left waiting
    // before its body.
    EXPECT_EQ(sent.find("Expect:"), std::string::npos);
}

// The worker keeps a finished transfer's handle configured: nothing of a POST (its body, headers,
// time limit or body bound) may carry over to the GET after it.
TEST_F(WebRequestTest, ARequestKeepsNothingOfTheOneBefore) {
    // Two bytes, within the 4-byte bound set below, so the first request succeeds with its limits
    // in place.
    peer.SetReply({200, "ok"});
    auto post = WebRequest::Post(peer.Url("/first"), "a=1", WebForm::kContentType);
    post->SetRequestHeader("Token", "t");
    post->SetTimeout(150ms);
    post->SetMaxResponseBody(4);
    auto first = Run(post);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->StatusCode, 200);

    // 28 bytes and held back, so a leftover 4-byte bound or 150 ms limit would make the second
    // request fail.
    peer.SetReply({200, "a reply past the first bound", "text/plain", true});
    std::optional<WebResponse> outcome;
    WebRequest::Get(peer.Url("/next"))->Send([&](const WebResponse& r) { outcome = r; });
    // Held past the first request's time limit.
    const auto released = std::chrono::steady_clock::now() + 400ms;
    // Ends on either an early outcome or 400 ms gone by; the result is ignored because the next
    // assertion tells the two apart.
    StepUntil([&] { return outcome.has_value() || std::chrono::steady_clock::now() > released; });
    ASSERT_FALSE(outcome.has_value()) << outcome->Error;
    peer.Release();
    ASSERT_TRUE(StepUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->IsNetworkError) << outcome->Error;
    EXPECT_EQ(outcome->Body, "a reply past the first bound");
    const std::string sent = peer.LastRequest();
    EXPECT_EQ(sent.substr(0, sent.find("\r\n")), "GET /next HTTP/1.1");
    EXPECT_EQ(sent.find("Token:"), std::string::npos) << sent;
    // The shared prefix covers both Content-Type and Content-Length.
    EXPECT_EQ(sent.find("Content-"), std::string::npos) << sent;
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), "");
}

TEST_F(WebRequestTest, ErrorStatusesKeepTheirBodyAndAreNotNetworkErrors) {
    for (int status : {204, 401, 404, 500}) {
        // A 204 reply carries no body, so it gets an empty one; the others get a text that names
        // their status.
        peer.SetReply({status, status == 204 ? "" : "why " + std::to_string(status)});
        auto outcome = Run(WebRequest::Get(peer.Url("/x")));
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->IsNetworkError) << status;
        EXPECT_EQ(outcome->StatusCode, status);
        EXPECT_EQ(outcome->Body, status == 204 ? "" : "why " + std::to_string(status));
        // The boundary is 400: 204 is not an HTTP error, while 401, 404 and 500 are, though none
        // of them is a network error.
        EXPECT_EQ(outcome->IsHttpError(), status >= 400);
    }
}

TEST_F(WebRequestTest, GetDeliversBinaryBytesAndRisingProgress) {
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, zero and line
    // breaks included, before repeating. A body cut at a zero byte or altered as text would
    // differ.
    std::string bytes(2 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    peer.SetReply({200, bytes, "application/octet-stream"});
    auto request = WebRequest::Get(peer.Url("/bundle"));
    std::vector<float> progress;
    request->SetProgressHandler([&](float p) { progress.push_back(p); });
    auto outcome = Run(request);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->Body, bytes);
    const std::string* peerHeader = nullptr;
    for (const auto& [name, value] : outcome->Headers) {
        if (name == "X-Peer")
            peerHeader = &value;
    }
    ASSERT_NE(peerHeader, nullptr);
    EXPECT_EQ(*peerHeader, "raw");
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Equal neighbours pass: progress may repeat a value but must not fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
}

TEST_F(WebRequestTest, RepliesPastTheBodyBoundFailWithAClearError) {
    peer.SetReply({200, std::string(300 * 1024, 'x'), "application/octet-stream"});
    auto bounded = WebRequest::Get(peer.Url("/big"));
    // The default bound, 64 MiB, applies until a request sets its own.
    EXPECT_EQ(bounded->MaxResponseBody(), 64u * 1024 * 1024);
    bounded->SetMaxResponseBody(100 * 1024);
    auto outcome = Run(bounded);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->IsNetworkError);
    // 100 * 1024 is 102400, so the message names the configured bound and not the size of the
    // reply.
    EXPECT_EQ(outcome->Error, "Reply body exceeds the limit of 102400 bytes");
    // Bytes received before the bound was passed are not handed over as a partial body.
    EXPECT_TRUE(outcome->Body.empty());

    auto fits = WebRequest::Get(peer.Url("/big"));
    // Exactly the size of the reply: the bound is inclusive.
    fits->SetMaxResponseBody(300 * 1024);
    outcome = Run(fits);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->StatusCode, 200);
    EXPECT_EQ(outcome->Body.size(), 300u * 1024);
}

TEST_F(WebRequestTest, NoReplyIsANetworkErrorWithTheTransportText) {
    int closedPort;
    {
        // Constructed and destroyed at once to get a port that was free a moment ago and has no
        // listener now, so connecting is refused.
        RawHttpPeer gone;
        closedPort = gone.Port();
    }
    auto refused = Run(WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->IsNetworkError);
    EXPECT_FALSE(refused->Error.empty());
    // No status line arrived, so the code stays 0.
    EXPECT_EQ(refused->StatusCode, 0);

    peer.SetReply({200, "late", "text/plain", true});
    auto slow = WebRequest::Get(peer.Url("/slow"));
    slow->SetTimeout(200ms);
    auto timedOut = Run(slow);
    ASSERT_TRUE(timedOut);
    EXPECT_TRUE(timedOut->IsNetworkError);
    // A timeout is a network error with a flag of its own, so callers can tell it from a refused
    // connection.
    EXPECT_TRUE(timedOut->IsTimedOut);
    EXPECT_TRUE(timedOut->Body.empty());
    peer.Release();
}

TEST_F(WebRequestTest, AbortEndsARunningExchangeOnce) {
    peer.SetReply({200, "never", "text/plain", true});
    auto request = WebRequest::Get(peer.Url("/held"));
    int completions = 0;
    std::optional<WebResponse> outcome;
    request->Send([&](const WebResponse& r) {
        ++completions;
        outcome = r;
    });
    // The peer records a request before holding its reply, so from here on the exchange is known
    // to be running and the abort cannot come before it starts.
    ASSERT_TRUE(StepUntil([&] { return !peer.Requests().empty(); }));
    request->Abort();
    ASSERT_TRUE(StepUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->IsAborted);
    EXPECT_TRUE(outcome->IsNetworkError);
    // Aborting a finished request must do nothing; the extra frames below give a wrongly queued
    // second completion the chance to run and be counted.
    request->Abort();
    for (int i = 0; i < 5; ++i)
        Engine::Instance().Step(0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(request->IsDone());
    // A request is good for one Send, even when it ended by an abort.
    EXPECT_THROW(request->Send([](const WebResponse&) {}), std::logic_error);
    peer.Release();
}

TEST_F(WebRequestTest, FileUrlsReadLocalFiles) {
    // The process id keeps parallel runs apart, and the spaces in the name are there for the
    // escaping below.
    auto path = std::filesystem::temp_directory_path() /
                ("web test " + std::to_string(::getpid()) + ".bin");
    {
        std::ofstream out(path, std::ios::binary);
        // The explicit length keeps the zero byte; a plain literal would end after "a".
        out << std::string("a\0b", 3);
    }
    std::string url = "file://" + path.string();
    // Ends because the replacement holds no space, so each pass removes one: "web test 42.bin"
    // becomes "web%20test%2042.bin".
    for (std::size_t at; (at = url.find(' ')) != std::string::npos;)
        url.replace(at, 1, "%20");
    // A percent-escaped space in the URL is a space in the path.
    auto read = Run(WebRequest::Get(url));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->IsNetworkError) << read->Error;
    EXPECT_EQ(read->StatusCode, 200);
    EXPECT_EQ(read->Body, std::string("a\0b", 3));
    // The same URL is read again with the file gone, so the failure can only come from the missing
    // file.
    std::filesystem::remove(path);
    auto missing = Run(WebRequest::Get(url));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->IsNetworkError);
}

// A main thread that waits for its replies runs the exchanges itself; what it leaves (requests it
// sends and then only steps frames for, requests of other threads) the worker still finishes. The
// mode stays on for the process, so this runs last.
TEST_F(WebRequestTest, AMainThreadThatWaitsDrivesItsExchangesAndLeavesNoneBehind) {
    peer.SetReply({200, "driven", "text/plain"});
    auto driven = WebRequest::Get(peer.Url("/driven"));
    std::optional<WebResponse> outcome;
    driven->Send([&](const WebResponse& r) { outcome = r; });
    for (int i = 0; i < 3000 && WebRequest::Unposted() > 0; ++i)
        WebRequest::DriveFor(1ms);
    // Zero means the outcomes have been handed to the main thread, not that callbacks have run;
    // the single frame below delivers them.
    EXPECT_EQ(WebRequest::Unposted(), 0u);
    Engine::Instance().Step(0.02f);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->Body, "driven");

    // Sent by the main thread, which then never drives again: the worker takes it.
    auto left = Run(WebRequest::Get(peer.Url("/left")));
    ASSERT_TRUE(left);
    // The peer's reply has not changed since the first request, hence the same body.
    EXPECT_EQ(left->Body, "driven");

    std::optional<WebResponse> fromThread;
    // The sending thread has ended and its request pointer is gone before the reply is awaited;
    // the completion must still arrive in a main-thread frame.
    std::thread([&] {
        WebRequest::Get(peer.Url("/thread"))->Send([&](const WebResponse& r) { fromThread = r; });
    }).join();
    ASSERT_TRUE(StepUntil([&] { return fromThread.has_value(); }));
    EXPECT_EQ(fromThread->StatusCode, 200);

    // A held exchange is aborted, and another times out, while the main thread drives them.
    peer.SetReply({200, "late", "text/plain", true});
    // Drives exchanges without stepping frames, so the callbacks of held and slow wait for the
    // Step further down.
    const auto drive = [](const auto& until) {
        for (int i = 0; i < 5000 && !until(); ++i)
            WebRequest::DriveFor(1ms);
    };
    auto held = WebRequest::Get(peer.Url("/held"));
    std::optional<WebResponse> aborted;
    held->Send([&](const WebResponse& r) { aborted = r; });
    // The four are /driven, /left, /thread and /held, so the held request has reached the peer
    // before it is aborted.
    drive([&] { return peer.Requests().size() == 4; });
    held->Abort();
    auto slow = WebRequest::Get(peer.Url("/slow"));
    // The peer's one thread still sits in the hold for /held, so /slow waits unread in the listen
    // queue and can end only by its time limit.
    slow->SetTimeout(100ms);
    std::optional<WebResponse> timedOut;
    slow->Send([&](const WebResponse& r) { timedOut = r; });
    drive([] { return WebRequest::Unposted() == 0; });
    Engine::Instance().Step(0.02f);
    ASSERT_TRUE(aborted && timedOut);
    EXPECT_TRUE(aborted->IsAborted);
    EXPECT_TRUE(timedOut->IsTimedOut);

    // With nothing left to do the worker sleeps until work comes; a request the main thread then
    // leaves to it wakes it, and its time limit still holds.
    const auto fallsAsleep = [] {
        // Polls for at least 2 seconds of sleeping in all before giving up, since the worker goes
        // to sleep on its own thread some time after its last work.
        for (int i = 0; i < 2000 && !WebRequestWorker::Instance().Asleep(); ++i)
            std::this_thread::sleep_for(1ms);
        return WebRequestWorker::Instance().Asleep();
    };
    ASSERT_TRUE(fallsAsleep());
    auto unattended = WebRequest::Get(peer.Url("/unattended"));
    unattended->SetTimeout(100ms);
    // Run steps frames and never calls DriveFor, so the worker has to wake up and enforce the 100
    // ms limit itself.
    auto late = Run(unattended);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->IsTimedOut);
    EXPECT_TRUE(fallsAsleep());
    peer.Release();
}

TEST(WebUtilityTest, EscapeAndUnescape) {
    // Each pair is checked in both directions. A space becomes +, so a literal + must become %2B
    // to survive the way back; -_.* stay as they are, while ~ is escaped.
    struct Case {
        std::string Text;
        std::string Escaped;
    } cases[] = {
        {"", ""},
        {"abcXYZ019-_.*", "abcXYZ019-_.*"},
        {"a b", "a+b"},
        {"a+b&c=d", "a%2Bb%26c%3Dd"},
        {"~/?#%", "%7E%2F%3F%23%25"},
        {"名", "%E5%90%8D"},
        {std::string("\0\xff", 2), "%00%FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebUtility::EscapeURL(c.Text), c.Escaped);
        EXPECT_EQ(WebUtility::UnEscapeURL(c.Escaped), c.Text);
    }
    // Escaping writes upper-case hex digits, but unescaping takes lower-case ones too.
    EXPECT_EQ(WebUtility::UnEscapeURL("%e5%90%8d"), "名");
    EXPECT_EQ(WebUtility::UnEscapeURL("100%"), "100%");
    // A percent sign without two hex digits after it is kept as it stands: %zz has the wrong
    // characters and %4 is cut short.
    EXPECT_EQ(WebUtility::UnEscapeURL("%zz%4"), "%zz%4");
}

}  // namespace
}  // namespace platform
