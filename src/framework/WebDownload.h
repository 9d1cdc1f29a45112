// WebDownload: one GET of a URL (HTTP, or a local "file://" file) that a routine awaits
// (`co_await *download`) or a task awaits (GetAsync), keeping the whole response: status, errors and
// body, for callers that look at more than the bytes.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/CustomWait.h"
#include "platform/engine/Task.h"
#include "platform/web/WebResponse.h"

namespace platform {
class WebRequest;
}

namespace Flint {

class WebDownload final : public platform::CustomWait {
public:
    // Sends at once.
    explicit WebDownload(std::string url);

    bool KeepWaiting() override { return !IsDone(); }
    bool IsDone() const;
    // The response once done (empty before).
    const platform::WebResponse& Response() const;
    float Progress() const;
    const std::string& Url() const { return _url; }

    static platform::Task<platform::WebResponse> GetAsync(std::string url);

private:
    struct State {
        bool Done = false;
        platform::WebResponse Response;
    };

    std::string _url;
    std::shared_ptr<State> _state;  // shared with the completion handler
    std::shared_ptr<platform::WebRequest> _request;
};

}  // namespace Flint
