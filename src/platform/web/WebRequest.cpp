/*
 * Carries a request from Send to the worker thread and its outcome back to the main thread. Send
 * counts the request and passes it to WebRequestWorker, which calls ReportProgress as data moves
 * and Complete at the end. Both post closures to MainThreadDispatcher that keep the request alive
 * until they have run.
 */
#include "platform/web/WebRequest.h"

#include <stdexcept>

#include "platform/base/ProgressSignal.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/web/WebForm.h"
#include "platform/web/WebRequestWorker.h"

namespace platform {

namespace {

std::atomic<std::size_t> inFlight{0};
std::atomic<std::size_t> unposted{0};
std::atomic<bool> oneAtATime{false};

}  // namespace

std::size_t WebRequest::InFlight() {
    return inFlight.load();
}

std::size_t WebRequest::Unposted() {
    return unposted.load();
}

void WebRequest::SetOneAtATime(bool on) {
    oneAtATime = on;
    WebRequestWorker::Instance().WakeUp();
}

bool WebRequest::OneAtATime() {
    return oneAtATime.load();
}

void WebRequest::DriveFor(std::chrono::milliseconds timeout) {
    WebRequestWorker::Instance().DriveFor(timeout);
}

WebRequest::WebRequest(std::string method, std::string url)
    : _method(std::move(method)), _url(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
    auto request = std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url)));
    request->_body = std::move(body);
    request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    return Post(std::move(url), form.Data(), WebForm::kContentType);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    for (auto& header : _headers) {
        if (header.first == name) {
            header.second = std::move(value);
            return;
        }
    }
    _headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::Send(CompletionHandler onDone) {
    if (_sent.exchange(true))
        throw std::logic_error("WebRequest sent twice: " + _method + " " + _url);
    _onDone = std::move(onDone);
    // Released with the outcome, or with the request should the outcome never be handed over.
    ++inFlight;
    _inFlight = std::shared_ptr<void>(nullptr, [](void*) { --inFlight; });
    // Counted before Start, as the worker may complete the request at once and the unsigned count
    // would wrap below zero.
    ++unposted;
    WebRequestWorker::Instance().Start(shared_from_this());
}

void WebRequest::Abort() {
    if (_done.load() || _abortRequested.exchange(true))
        return;
    // Before Send the flag is enough: the worker checks it when it begins the request and
    // completes it as aborted.
    if (_sent.load())
        WebRequestWorker::Instance().WakeUp();
}

void WebRequest::ReportProgress(float value) {
    _progress.store(value);
    if (!_onProgress)
        return;
    int percent = static_cast<int>(value * 100.0f);
    // Posts once per whole percent: 0.426 and 0.429 both give 42, so only the first is posted,
    // though Progress() returns the newer value.
    if (_reportedPercent.exchange(percent) == percent)
        return;
    MainThreadDispatcher::Post([self = shared_from_this(), value] {
        if (self->_onProgress)
            self->_onProgress(value);
    });
}

void WebRequest::Complete(WebResponse response) {
    // Posted ahead of the outcome, whose closure clears the progress handler. Failed and aborted
    // requests reach 1 too.
    ReportProgress(1.0f);
    MainThreadDispatcher::Post([self = shared_from_this(), response = std::move(response)] {
        self->_done.store(true);
        self->_inFlight.reset();
        // Both handlers are dropped before the call, so one that captures this request does not
        // keep it alive for good.
        auto onDone = std::move(self->_onDone);
        self->_onDone = nullptr;
        self->_onProgress = nullptr;
        if (onDone)
            onDone(response);
    });
    // Lowered only after the post, so a count of zero means every outcome is already queued.
    --unposted;
    ProgressSignal::Notify();
}

}  // namespace platform
