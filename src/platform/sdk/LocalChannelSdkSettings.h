// How the local channel SDK presents itself: channel type and name, the guest token key (a secret shared with
// the local account centre), whether it has an exit dialog, and its configuration values ("CenterAPI").
#pragma once

#include <map>
#include <string>

#include "platform/sdk/GuestCredentials.h"

namespace platform::sdk {

struct LocalChannelSdkSettings {
    int Channel = 0;
    std::string ChannelName = "Local";
    std::string TokenKey =
        GuestCredentials::DefaultKey;  // a secret shared with the local account centre
    // Key of the pay notices, the account centre's setting (its server tells it); empty: TokenKey.
    std::string PayNoticeKey;
    bool HasExitDialog = false;
    std::map<std::string, std::string, std::less<>> Config;  // "CenterAPI" and the like
};

}  // namespace platform::sdk
