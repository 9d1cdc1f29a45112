#include "app/bridges/WebViewMenuLogic.h"

#include <string>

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
    // Over lines of its own at a readable size: a long address shrunk onto one line printed 10
    // points high.
    platform::ui::UiLabel* address = BridgeUi::Label(menu, "Address", font, 0);
    address->SetDimensions(600, 320);
    address->SetFontSize(24);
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

// The address over lines of at most about a line's width, broken before a query parameter: a word
// does not wrap, and a long address on one line shrank to an unreadable size.
std::string AddressLines(const std::string& url) {
    constexpr std::size_t kLine = 44;
    std::string lines;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < url.size();) {
        std::size_t next = url.find('&', at + 1);
        if (next == std::string::npos)
            next = url.size();
        if (at > lineStart && lines.size() - lineStart + (next - at) > kLine) {
            lines += '\n';
            lineStart = lines.size();
        }
        lines.append(url, at, next - at);
        at = next;
    }
    return lines;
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
            label->SetText(AddressLines(shown));
    }
    platform::WeakRef<platform::GameObject> menu(opened);
    while (menu.Get() != nullptr && !menu.Get()->IsDestroying())
        co_await platform::Task<void>::Delay(1);
}

}  // namespace Orvex::App
