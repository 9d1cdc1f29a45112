// WebviewManager: the widget that marks where the native web view covers the screen: it turns the
// widget's screen rectangle into the web view's four margins, opens the page with the script bridge
// and runs the commands pages send back (closing the view, opening an outer page in the browser).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/UiWidget.h"

namespace platform::sdk {
class IWebView;
}

namespace Orvex::App {

// The menus whose page tabs each hold a web view (the waitable menus): closing a page removes only
// its tab.
class IWaitableMenu {
public:
    virtual ~IWaitableMenu() = default;
};

class WebviewManager : public platform::ui::UiWidget {
public:
    static constexpr const char* CloseMessage = "CloseWebview";

    // The width in device pixels the margins are scaled to (the widest screen seen, at least 720).
    static inline int nativeWidth = 720;
    // The page of a node without its own.
    static inline std::string Url;

    std::string overrideUrl;

    WebviewManager();
    // A clone (a notice's page panel made from its template) opens its own web view when it wakes.
    WebviewManager(const WebviewManager& other);
    PLATFORM_CLONABLE(WebviewManager)
    ~WebviewManager() override;

    void AdjustSize();
    platform::sdk::IWebView* WebView() const { return _webViewObject.get(); }
    // What a page sent through the bridge.
    void OnMessage(const std::string& message);
    void OnLoaded(const std::string& url);

    // Whether the browser may open an address: http(s) on a host of the allow-list setting.
    static bool IsAllowedOuterAddress(const std::string& address);

    void Awake() override;
    void Start() override;

private:
    std::string OuterIds() const;
    void OpenBrowser(const std::string& address);
    void RunCommand(const std::string& text);
    platform::Routine LoadAndAnchor();

    std::unique_ptr<platform::sdk::IWebView> _webViewObject;
    platform::SubscriptionToken _sizeWatch = 0;
};

}  // namespace Orvex::App
