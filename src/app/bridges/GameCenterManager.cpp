/*
 * Decides how a login starts and remembers how it ended. ShowLogin reads the stored marks and asks
 * the SDK handler for the login, and OnlogInResult receives the outcome, informs the handler and
 * updates the marks. Whether a player is a guest rests on one rule, an empty userName in the last
 * accepted result.
 */
#include "app/bridges/GameCenterManager.h"

#include "app/bridges/SDKEventHandler.h"
#include "framework/FlintLog.h"
#include "platform/engine/SystemInfo.h"
#include "platform/storage/PlayerPrefs.h"

namespace Orvex::App {

namespace {
bool Stored(const char* key) {
    return !platform::PlayerPrefs::GetString(key).empty();
}
}  // namespace

GameCenterManager& GameCenterManager::Instance() {
    static GameCenterManager instance;
    return instance;
}

platform::sdk::LoginResult GameCenterManager::GuestResult() {
    platform::sdk::LoginResult guest;
    guest.status = "success";
    // The device identifier serves as both uid and token; userName is left unset, which marks the
    // result as a guest's.
    guest.uid = platform::SystemInfo::DeviceUniqueIdentifier();
    guest.token = guest.uid;
    return guest;
}

void GameCenterManager::SetListener(platform::sdk::IChannelSdkListener* listener) {
    // A listener of another type becomes null here, and the methods then fall back to
    // SDKEventHandler::Instance().
    _ioSDKListener = dynamic_cast<SDKEventHandler*>(listener);
}

void GameCenterManager::ShowLogin(bool isSwitchAccount) {
    auto* listener = _ioSDKListener != nullptr ? _ioSDKListener : SDKEventHandler::Instance();
    if (listener == nullptr) {
        Flint::FlintLog::LogError("[GameCenterManager:ShowLogin] no SDK listener");
        return;
    }
    const bool autoLogin = !isSwitchAccount;
    // After a guest login only the guest mark is stored, so this is true. Once a game-centre id is
    // stored it is false, even though the guest mark remains. Switching accounts turns off both
    // automatic ways.
    const bool guestAutoLogin =
        autoLogin && !Stored(LAST_LOGIN_GAMECENTER_ID) && Stored(LAST_LOGIN_IS_GUEST);
    listener->GameCenterLogin(
        autoLogin, [](const platform::sdk::LoginResult& info) { Instance().OnlogInResult(info); },
        guestAutoLogin);
}

void GameCenterManager::OnlogInResult(const platform::sdk::LoginResult& info) {
    auto* listener = _ioSDKListener != nullptr ? _ioSDKListener : SDKEventHandler::Instance();
    // A failure returns early, so the stored marks and _info keep the previous login.
    if (info.status != "success") {
        if (listener != nullptr)
            listener->onLoginFailed({info.status});
        return;
    }
    if (listener != nullptr)
        listener->onLoginSuccess(info);
    Flint::FlintLog::Log("[GameCenterManager:OnlogInResult] username = " + info.userName);
    if (!info.userName.empty()) {
        platform::PlayerPrefs::SetString(LAST_LOGIN_GAMECENTER_ID, info.uid);
    } else {
        platform::PlayerPrefs::SetString(LAST_LOGIN_IS_GUEST, "true");
    }
    _info = info;
}

// Turns the current guest into a bound account without a new login: a filled userName stores the
// id and makes isGuest false.
void GameCenterManager::BindAccount(const platform::sdk::LoginResult& info) {
    if (!info.userName.empty())
        platform::PlayerPrefs::SetString(LAST_LOGIN_GAMECENTER_ID, info.uid);
    _info = info;
}

bool GameCenterManager::isGuest() const {
    // Before the first accepted login there is no result, and the player counts as a guest.
    return !_info || _info->userName.empty();
}

// The stored marks stay, so a later ShowLogin(false) can still log in automatically.
void GameCenterManager::Logout() {
    auto* listener = _ioSDKListener != nullptr ? _ioSDKListener : SDKEventHandler::Instance();
    if (listener != nullptr)
        listener->onLogoutSuccess();
}

}  // namespace Orvex::App
