// The HTTP layer beneath the protocol clients: the form POST that adds the protocol headers (the
// integrity value "v" among them) under a time-out, and plain GET downloads of bytes. Every stream
// sends when subscribed, once per subscription, and delivers on the main thread; disposing a
// subscription aborts its exchange.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/io/Bytes.h"
#include "platform/rx/Observable.h"
#include "platform/web/WebResponse.h"

namespace platform {
class WebForm;
}

namespace Orvex::Net {

class ReactiveWebRequest {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;  // in send order
    using ProgressHandler = std::function<void(float)>;

    static constexpr std::chrono::milliseconds kPostTimeout{20000};

    // The time-out of every Post; 20 seconds unless a test shortens it.
    static std::chrono::milliseconds PostTimeout();
    static void SetPostTimeout(std::chrono::milliseconds timeout);

    // Form POST of `form` to `url` with `headers` in order, then "v" over the body bytes and the
    // "Token" header's value (nothing appended without one). Yields the finished exchange once,
    // network errors included, and completes.
    static platform::rx::Observable<platform::WebResponse> Post(std::string url,
                                                                const platform::WebForm& form,
                                                                Headers headers,
                                                                ProgressHandler progress = {});
    // The same with the form's body bytes already made (WebForm::Data's form).
    static platform::rx::Observable<platform::WebResponse> PostForm(std::string url,
                                                                    std::string body,
                                                                    Headers headers,
                                                                    ProgressHandler progress = {});

    // GET without a time-out: the body bytes whatever the status; a network error fails the stream
    // with the transport's error text.
    static platform::rx::Observable<platform::Bytes> Get(std::string url,
                                                         ProgressHandler progress = {});

    // GET without a time-out: the body bytes, or none on an HTTP error status (400 and above) or a
    // network error; never fails. A network error is logged ("Error access URL: " + url) when
    // `logError` is true.
    static platform::Task<std::optional<platform::Bytes>> GetAsync(std::string url,
                                                                   bool logError = true);
};

}  // namespace Orvex::Net
