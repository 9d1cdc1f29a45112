#include "app/bridges/WebViewMenuLogic.h"

#include "app/AppMenuHost.h"
#include "app/bridges/BridgeUi.h"
#include "app/bridges/WebviewManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::App {

namespace {

void BuildWebViewMenu(platform::GameObject& menu, const BridgeUi::Font& font) {
    auto* logic = menu.AddComponent<WebViewMenuLogic>();
    platform::WeakRef<WebViewMenuLogic> owner(logic);
    platform::GameObject* page = platform::GameObject::Create("WebView", &menu);
    page->AddComponent<WebviewManager>()->SetDimensions(640, 1000);
    // The native view covers this area on a device; headless, the page's address stands in for it.
    BridgeUi::Label(menu, "Address", font, 0);
    logic->closeBtn = BridgeUi::Button(menu, "CloseBtn", "X", font, 560, [owner] {
                          if (auto* l = owner.Get())
                              BridgeUi::Close(l->GetGameObject());
                      })->GetGameObject();
    logic->adjustBtn = BridgeUi::Button(menu, "AdjustBtn", "↻", font, -560, [owner] {
                           if (auto* l = owner.Get()) {
                               if (auto* view = l->View())
                                   view->AdjustSize();
                           }
                       })->GetGameObject();
}

}  // namespace

void WebViewMenuLogic::Register() {
    AppMenuHost::Register(MenuName, BuildWebViewMenu);
    AppMenuHost::Register(AnnounceMenuName, BuildWebViewMenu);
}

WebviewManager* WebViewMenuLogic::View() const {
    return GetGameObject()->GetComponentInChildren<WebviewManager>(true);
}

platform::Task<void> WebViewMenuLogic::Open(std::string url, std::string menuName) {
    WebviewManager::Url = std::move(url);
    IAppMenus* menus = AppSeams::Current().Menus;
    if (menus == nullptr) {
        AppSeams::Skipped(menuName, "the web page");
        co_return;
    }
    const std::string shown = WebviewManager::Url;
    platform::GameObject* opened = co_await menus->PopMenu(MenuGroup::Global, menuName, true);
    if (platform::GameObject* address = opened != nullptr ? opened->Find("Address") : nullptr) {
        if (auto* label = address->GetComponent<platform::ui::UiLabel>())
            label->SetText(shown);
    }
    platform::WeakRef<platform::GameObject> menu(opened);
    while (menu.Get() != nullptr && !menu.Get()->IsDestroying())
        co_await platform::Task<void>::Delay(1);
}

}  // namespace Orvex::App
