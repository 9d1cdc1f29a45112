#include "platform/sdk/LocalPushMessaging.h"

#include "platform/sdk/SdkLog.h"

namespace platform::sdk {

void LocalPushMessaging::DeliverToken(std::string token) {
    SdkLog::Write("Push.TokenReceived(" + SdkLog::Mask(token) + ")");
    token_ = std::move(token);
    received_.Invoke(token_);
}

}  // namespace platform::sdk
