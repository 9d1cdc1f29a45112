// One HTTP exchange (GET, or POST of a body) or one read of a local "file://" URL, run on the web
// worker thread (or by a main thread that waits for it: DriveFor); its progress and its result come
// back on the main thread.
//
// Configure on the main thread, then Send once. Abort and Progress may be called from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/WebResponse.h"

namespace platform {

class WebForm;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Header = std::pair<std::string, std::string>;
    using CompletionHandler = std::function<void(const WebResponse&)>;
    using ProgressHandler = std::function<void(float)>;

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType);
    // A form POST: the form's bytes with the content type "application/x-www-form-urlencoded".
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);

    const std::string& Url() const { return _url; }
    const std::string& Method() const { return _method; }
    const std::string& Body() const { return _body; }

    // Headers go out in the order they were first set; setting a name again replaces its value in place.
    // The content type of a POST is always the first header.
    void SetRequestHeader(std::string name, std::string value);
    const std::vector<Header>& RequestHeaders() const { return _headers; }

    // Limit for the whole exchange; zero (the default) means none.
    void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    std::chrono::milliseconds Timeout() const { return _timeout; }

    // Bound of the reply body; a longer reply fails as a network error naming the limit.
    static constexpr std::size_t DefaultMaxResponseBody =
        64u * 1024 * 1024;  // as a socket frame's body
    void SetMaxResponseBody(std::size_t bytes) { _maxResponseBody = bytes; }
    std::size_t MaxResponseBody() const { return _maxResponseBody; }

    // Called on the main thread while the exchange runs, with values from 0 to 1.
    void SetProgressHandler(ProgressHandler handler) { _onProgress = std::move(handler); }

    // Starts the exchange; `onDone` runs once on the main thread with the outcome. Throws
    // std::logic_error when the request was sent before.
    void Send(CompletionHandler onDone);

    // Ends a running exchange; it then completes as a network error with IsAborted set. Thread-safe;
    // does nothing once the request has completed.
    void Abort();

    float Progress() const { return _progress.load(); }  // 0 to 1; thread-safe
    bool IsDone() const { return _done.load(); }  // the outcome has been handed to the main thread

    // Requests sent whose outcome has not been handed to the main thread yet. Tests that advance
    // the game clock hold it while one is on its way, as time-outs and retries count on that clock.
    static std::size_t InFlight();
    // Requests sent whose outcome has not been posted to the main thread yet (once posted, the next
    // drain of the main thread runs it). Any thread.
    static std::size_t Unposted();
    // On: exchanges leave one at a time in the order sent, the next once the one before has its
    // outcome, so a server sees them in the order the client made them (a driven run). Any thread.
    static void SetOneAtATime(bool on);
    static bool OneAtATime();
    // Main thread, while it waits for replies with nothing else to do: runs the exchanges itself
    // until one moves or `timeout` passes, instead of leaving them to the web worker. From the
    // first call on, the main thread's requests wait for its next call (the worker takes those
    // left longer than a few milliseconds).
    static void DriveFor(std::chrono::milliseconds timeout);

private:
    friend class WebRequestWorker;

    WebRequest(std::string method, std::string url);

    void ReportProgress(float value);     // worker thread
    void Complete(WebResponse response);  // worker thread; hands the outcome to the main thread

    std::string _method;  // "GET" or "POST"
    std::string _url;
    std::string _body;             // POST body bytes, alive while curl sends them
    std::vector<Header> _headers;  // in send order
    std::chrono::milliseconds _timeout{0};
    std::size_t _maxResponseBody = DefaultMaxResponseBody;
    ProgressHandler _onProgress;
    CompletionHandler _onDone;
    std::atomic<float> _progress{0.0f};
    std::atomic<int> _reportedPercent{-1};  // last percentage posted to the main thread
    std::atomic<bool> _sent{false};
    std::shared_ptr<void> _inFlight;  // counted in InFlight until released
    std::atomic<bool> _abortRequested{false};
    std::atomic<bool> _done{false};
};

}  // namespace platform
