// The push-messaging SDK here: a token arrives only when a test or tool delivers one.
#pragma once

#include "platform/sdk/IPushMessaging.h"

namespace platform::sdk {

class LocalPushMessaging final : public IPushMessaging {
public:
    std::string Token() const override { return token_; }
    Event<std::string>& TokenReceived() override { return received_; }

    // Keeps the token and fires TokenReceived.
    void DeliverToken(std::string token);

private:
    std::string token_;
    Event<std::string> received_;
};

}  // namespace platform::sdk
