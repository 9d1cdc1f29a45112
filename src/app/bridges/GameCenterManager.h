// GameCenterManager: the login provider of editions whose store has no channel account system: it
// plays the channel SDK's part towards SDKEventHandler through the menu "GameCenterLoginMenu" and
// logs in again automatically the way the player used last.
#pragma once

#include <optional>
#include <string>

#include "platform/sdk/LoginResult.h"

namespace platform::sdk {
class IChannelSdkListener;
}

namespace Orvex::App {

class SDKEventHandler;

class GameCenterManager {
public:
    static constexpr const char* LAST_LOGIN_GAMECENTER_ID = "gamecenterid";
    static constexpr const char* LAST_LOGIN_IS_GUEST = "loginguest";
    static constexpr int ChannelType = 700;

    static GameCenterManager& Instance();

    std::string CurrentChannelName = "iOS";

    // Keeps the listener when it is an SDKEventHandler, else none.
    void SetListener(platform::sdk::IChannelSdkListener* listener);
    void ShowLogin(bool isSwitchAccount);
    void OnlogInResult(const platform::sdk::LoginResult& info);
    void BindAccount(const platform::sdk::LoginResult& info);
    bool isGuest() const;
    void Logout();
    std::string GetChannelName() const { return CurrentChannelName; }
    int GetChannelType() const { return ChannelType; }

    // The guest login result of this device: status "success", the device id as uid and token.
    static platform::sdk::LoginResult GuestResult();

private:
    SDKEventHandler* _ioSDKListener = nullptr;
    std::optional<platform::sdk::LoginResult> _info;
};

}  // namespace Orvex::App
