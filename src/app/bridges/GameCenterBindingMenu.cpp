/*
 * Lets a guest sign in to a channel account and asks the login chain to bind it. A click runs
 * Binding, which starts the SDK login and shows the waiting text. The sign-in result comes back
 * through HandleAuthenticated, which either gives up or sends the bind request, and closes the
 * menu in both cases. The answer to that request arrives in a callback that does not use the menu.
 */
#include "app/bridges/GameCenterBindingMenu.h"

#include "app/AppMenuHost.h"
#include "app/AppText.h"
#include "app/bridges/BridgeUi.h"
#include "app/bridges/GameCenterLoginMenu.h"
#include "app/bridges/GameCenterManager.h"
#include "app/bridges/ILoginChain.h"
#include "app/bridges/SDKEventHandler.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/IGameCenter.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::App {

void GameCenterBindingMenu::Register() {
    AppMenuHost::Register(MenuName, [](platform::GameObject& menu, const BridgeUi::Font& font) {
        auto* logic = menu.AddComponent<GameCenterBindingMenu>();
        platform::WeakRef<GameCenterBindingMenu> owner(logic);
        logic->_txtInfo = BridgeUi::Label(menu, "TxtInfo", font, 200);
        logic->_btnCancel = BridgeUi::Button(menu, "BtnCancel", "X", font, 300, [owner] {
                                if (auto* l = owner.Get())
                                    BridgeUi::Close(l->GetGameObject());
                            })->GetGameObject();
        // Both bind buttons share this action; the weak reference makes a click after the menu is
        // gone do nothing.
        auto bind = [owner] {
            if (auto* l = owner.Get())
                l->Binding();
        };
        logic->_btnBindIos =
            BridgeUi::Button(menu, "BtnBindIos", "Game Center", font, 0, bind)->GetGameObject();
        logic->_btnBindGoogle =
            BridgeUi::Button(menu, "BtnBindGoogle", "Google Play", font, -100, bind)
                ->GetGameObject();
        logic->Init();
    });
}

// Sets the state before a click: no waiting text, and Google Play as the one visible bind button.
void GameCenterBindingMenu::Init() {
    if (_txtInfo != nullptr)
        _txtInfo->GetGameObject()->SetActive(false);
    if (_btnBindIos != nullptr)
        _btnBindIos->SetActive(false);
    if (_btnBindGoogle != nullptr)
        _btnBindGoogle->SetActive(true);
}

void GameCenterBindingMenu::Binding() {
    if (auto* sdk = SDKEventHandler::Instance()) {
        sdk->RealLogin();
    } else {
        AppSeams::Skipped("SDKEventHandler", "the binding login");
    }
    ShowLoadingText();
}

void GameCenterBindingMenu::HandleAuthenticated(bool success) {
    if (!success) {
        // A failed sign-in sends no bind request; the player gets the message and the menu closes.
        BridgeUi::Float(GameCenterLoginMenu::GuestFallbackTextId, "以游客身份登录");
        BridgeUi::Close(GetGameObject());
        return;
    }
    const platform::sdk::GameCenterPlayer player = platform::sdk::Sdk::GameCenter().LocalPlayer();
    Flint::FlintLog::Log("gamecenter login success username=" + player.userName + ",userid=" +
                         player.id + ",Underage=" + (player.underage ? "True" : "False"));
    // The guest result supplies the "success" status and the token; only uid and userName are
    // replaced. A non-empty userName is what later makes GameCenterManager stop counting the
    // player as a guest.
    platform::sdk::LoginResult result = GameCenterManager::GuestResult();
    result.uid = player.id;
    result.userName = player.userName;
    auto* sdk = SDKEventHandler::Instance();
    // Without a handler, the channel and its name go out as empty texts.
    const std::string channel = sdk != nullptr ? std::to_string(sdk->Channel()) : "";
    const std::string name = sdk != nullptr ? sdk->ChannelName() : "";
    // The result is captured by value because the menu and this call's locals may be gone when the
    // answer comes.
    LoginChain::Current().BindAccount(
        result.uid, result.token, channel, name, [result](bool bound) {
            if (!bound)
                return;
            // The handler is looked up again, since it may have changed between the request and
            // the answer.
            if (auto* s = SDKEventHandler::Instance())
                s->OnBind(result);
            BridgeUi::Float(SDKEventHandler::BindSuccessTextId, "账号绑定成功");
        });
    BridgeUi::Close(GetGameObject());
}

void GameCenterBindingMenu::ShowLoadingText() {
    if (_txtInfo == nullptr)
        return;
    _txtInfo->GetGameObject()->SetActive(true);
    for (platform::GameObject* b : {_btnBindIos, _btnBindGoogle}) {
        if (b != nullptr)
            b->SetActive(false);
    }
    // The text must be set before the coroutine starts, because CycleDots takes the label's text
    // as its base.
    _txtInfo->SetText(AppText::Get(BindingTextId, "绑定中"));
    StartCoroutine(BridgeUi::CycleDots(platform::WeakRef<platform::ui::UiLabel>(_txtInfo)));
}

}  // namespace Orvex::App
