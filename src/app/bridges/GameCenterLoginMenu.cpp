/*
 * Runs the login screen and delivers one kind of result, a LoginResult, to the callback given to
 * Init. A guest login finishes within the call, while game-centre and Facebook logins go to the
 * SDK and hide the controls. HandleAuthenticated takes the game-centre answer and ends in Finish,
 * directly or through the guest login. The chosen way is kept in PlayerPrefs under
 * LAST_LOGIN_TYPE, which a later automatic login reads, so Init must come before any login that
 * should report back.
 */
#include "app/bridges/GameCenterLoginMenu.h"

#include "app/AppManager.h"
#include "app/AppMenuHost.h"
#include "app/AppText.h"
#include "app/bridges/BridgeUi.h"
#include "app/bridges/GameCenterManager.h"
#include "app/bridges/SDKEventHandler.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localization.h"
#include "platform/sdk/IChannelSdk.h"
#include "platform/sdk/IGameCenter.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::App {

namespace {

std::string Bool(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void GameCenterLoginMenu::Register() {
    AppMenuHost::Register(MenuName, [](platform::GameObject& menu, const BridgeUi::Font& font) {
        auto* logic = menu.AddComponent<GameCenterLoginMenu>();
        platform::WeakRef<GameCenterLoginMenu> owner(logic);
        // Turns a member function into a click action that holds the menu weakly, so a click after
        // the menu is destroyed does nothing.
        auto on = [owner](void (GameCenterLoginMenu::*way)()) {
            return [owner, way] {
                if (auto* l = owner.Get())
                    (l->*way)();
            };
        };
        logic->_mask = platform::GameObject::Create("Mask", &menu);
        logic->_titileTxt = BridgeUi::Label(menu, "Title", font, 300);
        logic->_txtInfo = BridgeUi::Label(menu, "TxtInfo", font, 200);
        logic->_btnGuest = BridgeUi::Button(menu, "BtnGuest", "Guest", font, 100,
                                            on(&GameCenterLoginMenu::LoginAsGuest))
                               ->GetGameObject();
        logic->_btnGameCenter = BridgeUi::Button(menu, "BtnGameCenter", "Game Center", font, 0,
                                                 on(&GameCenterLoginMenu::LoginGameCenter))
                                    ->GetGameObject();
        logic->_btnGooglePlay = BridgeUi::Button(menu, "BtnGooglePlay", "Google Play", font, -100,
                                                 on(&GameCenterLoginMenu::LoginGameCenter))
                                    ->GetGameObject();
        logic->_btnFacebook = BridgeUi::Button(menu, "BtnFacebook", "Facebook", font, -200,
                                               on(&GameCenterLoginMenu::LoginFacebook))
                                  ->GetGameObject();
    });
}

void GameCenterLoginMenu::Init(bool isAutoLogin,
                               std::function<void(const platform::sdk::LoginResult&)> onLogin,
                               bool isGuestAutoLogin) {
    Flint::FlintLog::Log("[GameCenterLoginMenu:Init],isAutoLogin=" + Bool(isAutoLogin) +
                         ",isGuestAutoLogin=" + Bool(isGuestAutoLogin));
    if (_txtInfo != nullptr)
        _txtInfo->GetGameObject()->SetActive(false);
    // The Japanese edition keeps the title as it is; the others take the translated term, or the
    // source text when there is no translation.
    if (!AppManager::IsJapanese() && _titileTxt != nullptr)
        _titileTxt->SetText(platform::Localization::TryGetTermTranslation("登录").value_or("登录"));
    // Stored before the automatic login starts, because LoginAsGuest calls it before returning.
    _onLogin = std::move(onLogin);
    if (isAutoLogin) {
        UI::Show(_btnGuest, false);
        UI::Show(_btnGameCenter, false);
        UI::Show(_btnGooglePlay, false);
        // A guest automatic login overrides the stored way. With nothing stored the value is 0
        // (None), and the switch starts no login.
        const int way =
            isGuestAutoLogin ? Guest : platform::PlayerPrefs::GetInt(LAST_LOGIN_TYPE, 0);
        switch (way) {
            case Guest:
                LoginAsGuest();
                break;
            case Facebook:
                // The automatic way resumes a Facebook login on the channel, while the button goes
                // through the handler's FacebookLogin.
                platform::sdk::Sdk::Channel().ResumeFacebookLogin();
                break;
            case GameCenter:
                LoginGameCenter();
                break;
            default:
                break;
        }
        // Only the ways 1 to 3 are written back, so None or an unknown number never replaces the
        // stored value.
        if (way >= Guest && way <= GameCenter)
            platform::PlayerPrefs::SetInt(LAST_LOGIN_TYPE, way);
    }
    UI::Show(_mask, true);
    UI::Show(_btnGameCenter, false);
    UI::Show(_btnGuest, false);
    UI::Show(_btnGooglePlay, true);
    // Facebook is offered in the Taiwanese and Korean editions only.
    UI::Show(_btnFacebook, AppManager::IsTW() || AppManager::IsKR());
}

void GameCenterLoginMenu::Finish(const platform::sdk::LoginResult& result) {
    // The local copy keeps the function alive while it runs, even if the callback calls Init and
    // replaces _onLogin. The result is delivered before the menu closes.
    auto onLogin = _onLogin;
    platform::GameObject* menu = GetGameObject();
    if (onLogin)
        onLogin(result);
    BridgeUi::Close(menu);
}

// Needs no SDK: the result is built from the device identifier, and the callback has run by the
// time this returns.
void GameCenterLoginMenu::LoginAsGuest() {
    platform::PlayerPrefs::SetInt(LAST_LOGIN_TYPE, Guest);
    Finish(GameCenterManager::GuestResult());
}

void GameCenterLoginMenu::LoginGameCenter() {
    platform::PlayerPrefs::SetInt(LAST_LOGIN_TYPE, GameCenter);
    // When the channel logs in by itself, no second login is started here; the screen just changes
    // to its waiting state.
    if (!platform::sdk::Sdk::Channel().IsAutoLogin()) {
        if (auto* sdk = SDKEventHandler::Instance())
            sdk->RealLogin();
    }
    OnLogining();
}

void GameCenterLoginMenu::LoginFacebook() {
    platform::PlayerPrefs::SetInt(LAST_LOGIN_TYPE, Facebook);
    if (auto* sdk = SDKEventHandler::Instance())
        sdk->FacebookLogin();
    OnLogining();
}

// Leaves nothing to press while the SDK works, which prevents a second login from being started by
// a click; Init is what shows the mask and buttons again.
void GameCenterLoginMenu::OnLogining() {
    UI::Show(_mask, false);
    if (_titileTxt != nullptr)
        _titileTxt->GetGameObject()->SetActive(false);
    for (platform::GameObject* b : {_btnGuest, _btnGameCenter, _btnGooglePlay, _btnFacebook})
        UI::Show(b, false);
}

void GameCenterLoginMenu::HandleAuthenticated(bool success) {
    // The wait menu is taken down first, so it goes away after a failure as well as a success.
    if (auto* rest = Orvex::Net::OXRestClient::Instance())
        rest->CancelRequestWaitMenu();
    if (!success) {
        Flint::FlintLog::Log("HandleAuthenticated gamecenter login fail");
        BridgeUi::Float(GuestFallbackTextId, "以游客身份登录");
        // This also changes the remembered way: LoginGameCenter stored 3, LoginAsGuest overwrites
        // it with 1, and the next automatic login goes in as a guest.
        LoginAsGuest();
        return;
    }
    const platform::sdk::GameCenterPlayer player = platform::sdk::Sdk::GameCenter().LocalPlayer();
    Flint::FlintLog::Log("gamecenter login success username=" + player.userName +
                         ",userid=" + player.id + ",Underage=" + Bool(player.underage));
    // Starting from the guest result gives the status "success", without which GameCenterManager
    // would treat the login as failed. The player's uid and userName then replace the guest's, and
    // the filled userName marks a real account.
    platform::sdk::LoginResult result = GameCenterManager::GuestResult();
    result.uid = player.id;
    result.userName = player.userName;
    Finish(result);
}

void GameCenterLoginMenu::ShowLoadingText() {
    if (_txtInfo == nullptr)
        return;
    _txtInfo->GetGameObject()->SetActive(true);
    for (platform::GameObject* b : {_btnGuest, _btnGameCenter, _btnGooglePlay})
        UI::Show(b, false);
    // Set before the coroutine starts, since CycleDots uses this text as the base for its dots.
    _txtInfo->SetText(AppText::Get(LoggingInTextId, "登录中"));
    StartCoroutine(BridgeUi::CycleDots(platform::WeakRef<platform::ui::UiLabel>(_txtInfo)));
}

}  // namespace Orvex::App
