#include "platform/sdk/LocalGameCenter.h"

#include "platform/engine/MainThreadDispatcher.h"
#include "platform/sdk/SdkLog.h"

namespace platform::sdk {

LocalGameCenter::LocalGameCenter() = default;

LocalGameCenter::~LocalGameCenter() {
    *alive_ = false;
}

void LocalGameCenter::Authenticate(std::function<void(bool success)> onResult) {
    ++requests_;
    SdkLog::Write("GameCenter.Authenticate()");
    MainThreadDispatcher::Post([this, alive = alive_, onResult = std::move(onResult)] {
        if (!*alive) {
            return;
        }
        authenticated_ = succeeds_;
        if (onResult) {
            onResult(succeeds_);
        }
    });
}

}  // namespace platform::sdk
