// The outcome of one finished web request: either a network-level failure (no HTTP reply at all)
// or an HTTP status with the reply's headers and body bytes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct WebResponse {
    bool IsNetworkError =
        false;  // no reply: no connection, unresolved name, time-out, aborted, unreadable file
    bool IsAborted = false;   // ended by WebRequest::Abort
    bool IsTimedOut = false;  // ended by the request's time-out
    std::string Error;        // the transport's error text when IsNetworkError
    long StatusCode = 0;      // HTTP status; 200 for a local file that was read; 0 without a reply
    std::vector<std::pair<std::string, std::string>> Headers;  // reply headers in arrival order
    std::string Body;                                          // reply body bytes

    bool IsHttpError() const { return !IsNetworkError && StatusCode >= 400; }
    const std::string& Text() const { return Body; }
};

}  // namespace platform
