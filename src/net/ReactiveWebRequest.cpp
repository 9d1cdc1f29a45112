/*
 * Turns HTTP requests into values a caller can subscribe to or await. The two POST entry points
 * end in one function that prepares body and headers once, then passes a request factory to the
 * same helper the streaming GET uses. That helper sends nothing until subscription and makes a new
 * request for each one. The awaitable GET bypasses it and sends at once. The POST timeout is the
 * one piece of state shared between calls.
 */
#include "net/ReactiveWebRequest.h"

#include <atomic>
#include <memory>
#include <stdexcept>

#include "net/Integrity.h"
#include "net/RestRequestLog.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/rx/Disposable.h"
#include "platform/web/WebForm.h"
#include "platform/web/WebRequest.h"

namespace Orvex::Net {

namespace {

std::atomic<long long> postTimeoutMs{ReactiveWebRequest::kPostTimeout.count()};

// Sends `request` when subscribed and yields its outcome; disposing aborts it.
platform::rx::Observable<platform::WebResponse> Exchange(
    std::function<std::shared_ptr<platform::WebRequest>()> make,
    ReactiveWebRequest::ProgressHandler progress) {
    // A response with a network error also arrives through OnNext, so POST subscribers must check
    // IsNetworkError themselves.
    return platform::rx::Observable<platform::WebResponse>(
        [make = std::move(make),
         progress = std::move(progress)](const platform::rx::Observer<platform::WebResponse>& o) {
            std::shared_ptr<platform::WebRequest> request = make();
            if (progress)
                request->SetProgressHandler(progress);
            request->Send([o](const platform::WebResponse& response) {
                o.OnNext(response);
                o.OnCompleted();
            });
            // Held weakly, so the disposable does not extend the request's life; disposing after
            // the request is gone does nothing.
            return platform::rx::Disposable::Create(
                [weak = std::weak_ptr<platform::WebRequest>(request)] {
                    if (auto live = weak.lock())
                        live->Abort();
                });
        });
}

platform::Bytes BytesOf(const std::string& body) {
    return platform::Bytes(body.begin(), body.end());
}

}  // namespace

std::chrono::milliseconds ReactiveWebRequest::PostTimeout() {
    return std::chrono::milliseconds(postTimeoutMs.load());
}

void ReactiveWebRequest::SetPostTimeout(std::chrono::milliseconds timeout) {
    postTimeoutMs.store(timeout.count());
}

platform::rx::Observable<platform::WebResponse> ReactiveWebRequest::Post(
    std::string url, const platform::WebForm& form, Headers headers, ProgressHandler progress) {
    // The form is serialised here, so changing it afterwards does not affect the stream, even if
    // it is subscribed to later.
    return PostForm(std::move(url), form.Data(), std::move(headers), std::move(progress));
}

platform::rx::Observable<platform::WebResponse> ReactiveWebRequest::PostForm(
    std::string url, std::string body, Headers headers, ProgressHandler progress) {
    // What every send of the stream shares, made once: the body, and the headers with "v" last.
    struct Prepared {
        std::string Url;
        std::string Body;
        Headers Lines;
    };
    auto prepared = std::make_shared<Prepared>();
    prepared->Url = std::move(url);
    prepared->Body = std::move(body);
    // A view into `headers`, so it must be used before they are moved and appended to below. It
    // stays empty without a "Token" header (exact case); with several, the last one wins.
    std::string_view token;
    for (const auto& [name, value] : headers) {
        if (name == "Token")
            token = value;
    }
    std::string v = Integrity::ComputeText(prepared->Body, token);
    prepared->Lines = std::move(headers);
    prepared->Lines.emplace_back("v", std::move(v));
    return Exchange(
        [prepared = std::shared_ptr<const Prepared>(std::move(prepared))] {
            auto request = platform::WebRequest::Post(prepared->Url, prepared->Body,
                                                      platform::WebForm::kContentType);
            for (const auto& [name, value] : prepared->Lines)
                request->SetRequestHeader(name, value);
            // Read at each subscription: a new timeout also applies to streams built earlier, but
            // not to requests already sent.
            request->SetTimeout(PostTimeout());
            return request;
        },
        std::move(progress));
}

platform::rx::Observable<platform::Bytes> ReactiveWebRequest::Get(std::string url,
                                                                  ProgressHandler progress) {
    return Exchange([url = std::move(url)] { return platform::WebRequest::Get(url); },
                    std::move(progress))
        .Select([](const platform::WebResponse& response) {
            // Only network errors throw. An HTTP error status does not: a 404 yields its body like
            // a 200.
            if (response.IsNetworkError)
                throw std::runtime_error(response.Error);
            return BytesOf(response.Body);
        });
}

platform::Task<std::optional<platform::Bytes>> ReactiveWebRequest::GetAsync(std::string url,
                                                                            bool logError) {
    platform::TaskCompletionSource<std::optional<platform::Bytes>> done;
    auto request = platform::WebRequest::Get(url);
    request->Send([done, url, logError](const platform::WebResponse& response) mutable {
        if (response.IsNetworkError) {
            if (logError)
                RestRequestLog::LogError("Error access URL: " + url + "\n" + response.Error);
            done.TrySetResult(std::optional<platform::Bytes>());
        } else if (response.StatusCode >= 400) {
            // Gives the same empty optional as a network error, but logs nothing even when
            // logError is set. Status 399 still counts as success, 400 does not.
            done.TrySetResult(std::optional<platform::Bytes>());
        } else {
            // An empty body gives an optional holding zero bytes, which callers can tell from the
            // empty optional of a failure.
            done.TrySetResult(std::optional<platform::Bytes>(BytesOf(response.Body)));
        }
    });
    return done.Task();
}

}  // namespace Orvex::Net
