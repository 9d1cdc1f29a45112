/*
 * Sends a GET through WebRequest and delivers the response either into a State that the object
 * polls or, in GetAsync, into a task.
 */
#include "framework/WebDownload.h"

#include <utility>

#include "platform/engine/TaskCompletionSource.h"
#include "platform/web/WebRequest.h"

namespace Flint {

WebDownload::WebDownload(std::string url)
    : _url(std::move(url)),
      _state(std::make_shared<State>()),
      _request(platform::WebRequest::Get(_url)) {
    // The handler captures the shared state rather than this, so it can still write its result if
    // the WebDownload is destroyed first.
    _request->Send([state = _state](const platform::WebResponse& response) {
        state->Response = response;
        // Set after the response is stored, so code that sees Done finds it filled.
        state->Done = true;
    });
}

bool WebDownload::IsDone() const {
    return _state->Done;
}

const platform::WebResponse& WebDownload::Response() const {
    return _state->Response;
}

float WebDownload::Progress() const {
    return _request->Progress();
}

platform::Task<platform::WebResponse> WebDownload::GetAsync(std::string url) {
    platform::TaskCompletionSource<platform::WebResponse> done;
    platform::WebRequest::Get(std::move(url))
        ->Send(
            [done](const platform::WebResponse& response) mutable { done.TrySetResult(response); });
    return done.Task();
}

}  // namespace Flint
