// Shared pieces of the HTTP transport tests: a fixture that resets the engine and runs the local
// server in-process on a free port, frame stepping until a result arrives, a latch that holds a
// server handler back, and a recorder standing in for the call policy's menus.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devserver/DevServer.h"
#include "framework/FlintLog.h"
#include "net/IRestCallUi.h"
#include "net/ReactiveWebRequest.h"
#include "platform/engine/Engine.h"

namespace httptest {

using namespace std::chrono_literals;

// Holds server handlers until opened (or 10 s pass, so a failing test cannot hang).
class Latch {
public:
    void Wait() {
        std::unique_lock guard(_lock);
        ++_waiting;
        _changed.notify_all();
        _changed.wait_for(guard, 10s, [this] { return _open; });
    }
    void Open() {
        std::lock_guard guard(_lock);
        _open = true;
        _changed.notify_all();
    }
    int Waiting() {
        std::lock_guard guard(_lock);
        return _waiting;
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    bool _open = false;
    int _waiting = 0;
};

// What the call policy asked of the menus, with the buttons a test can press.
class RecordingRestCallUi : public Orvex::Net::IRestCallUi {
public:
    void ShowWaitMenu() override { Events.push_back("show wait"); }
    void HideWaitMenu() override { Events.push_back("hide wait"); }
    void ShowNetConnectionFailed(int textId, std::function<void()> onConfirm) override {
        Events.push_back("notice " + std::to_string(textId));
        NoticeConfirm = std::move(onConfirm);
    }
    void ShowNetConnectionHint(std::function<void()> onConfirm,
                               std::function<void()> onCancel) override {
        Events.push_back("hint");
        HintConfirm = std::move(onConfirm);
        HintCancel = std::move(onCancel);
    }
    void Logout() override { Events.push_back("logout"); }

    // Presses a button of the last dialog shown; the dialog closes first.
    void PressNotice() { std::exchange(NoticeConfirm, nullptr)(); }
    void Confirm() {
        HintCancel = nullptr;
        std::exchange(HintConfirm, nullptr)();
    }
    void Cancel() {
        HintConfirm = nullptr;
        std::exchange(HintCancel, nullptr)();
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(Events.begin(), Events.end(), event));
    }

    std::vector<std::string> Events;
    std::function<void()> NoticeConfirm;
    std::function<void()> HintConfirm;
    std::function<void()> HintCancel;
};

class HttpTest : public ::testing::Test {
protected:
    explicit HttpTest(bool withParts = false) {
        devserver::DevServerOptions options;
        options.WithParts = withParts;
        server = std::make_unique<devserver::DevServer>(options);
    }

    void SetUp() override {
        platform::Engine::Instance().Reset();
        previousSink = Flint::FlintLog::SetSink(
            [this](platform::LogType, std::string_view line, const platform::EngineObject*) {
                std::lock_guard guard(logLock);
                logLines.emplace_back(line);
            });
        server->Start();
    }

    void TearDown() override {
        latch.Open();
        server->Stop();
        Orvex::Net::ReactiveWebRequest::SetPostTimeout(
            Orvex::Net::ReactiveWebRequest::kPostTimeout);
        platform::Engine::Instance().Reset();
        Flint::FlintLog::SetSink(previousSink);
        Flint::FlintLog::LogNormal = false;
    }

    std::vector<std::string> LogLines() {
        std::lock_guard guard(logLock);
        return logLines;
    }

    // Runs frames of 20 ms, giving loopback I/O a moment between them, until `done` (bounded).
    template <class Done>
    bool StepUntil(Done done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Step();
        return done();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            platform::Engine::Instance().Step(0.02f);
            std::this_thread::sleep_for(1ms);
        }
    }

    // A session token issued by the server's own sign-in.
    std::string IssueToken(const std::string& passport = "local1") {
        return server->State().IssueToken(server->State().FindOrCreateAccount(passport, "local"));
    }

    // A header of the last request the server saw; "" when absent (an empty header does not survive
    // the server's parser, which is the same thing to the protocol).
    std::string LastHeader(const char* name) const {
        auto last = server->LastRequest();
        const std::string* value = last ? last->Header(name) : nullptr;
        return value != nullptr ? *value : std::string();
    }

    std::size_t Sends(const std::string& resource) const {
        return server->CountRequests(std::string(devserver::DevServer::kGamePath) + resource);
    }

    std::unique_ptr<devserver::DevServer> server;
    Latch latch;
    Flint::FlintLog::Sink previousSink;
    std::mutex logLock;
    std::vector<std::string> logLines;  // what the framework log wrote during the test
};

}  // namespace httptest
