/*
 * Keeps a native web view aligned with a widget and answers what its pages send. Awake creates the
 * view and watches the widget's size; Start settles the address, installs the callbacks and starts
 * the coroutine that shows, places and loads the page. Each finished load either goes to the
 * external browser or gets the bridge script. Page messages then arrive in OnMessage, which closes
 * the page, opens an outer address or passes the text on as a JSON command.
 */
#include "app/bridges/WebviewManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/bridges/BridgeSettings.h"
#include "app/bridges/BridgeUi.h"
#include "app/bridges/ILoginChain.h"
#include "framework/FlintLog.h"
#include "framework/IMenuBase.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/IWebView.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/UiCamera.h"
#include "platform/web/WebUtility.h"
#include "state/model/UserData.h"
#include "ui/popups/CommonWaitableMenu.h"

namespace Orvex::App {

namespace {

std::string Trim(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isspace(c) != 0; });
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) {
                          return std::isspace(c) != 0;
                      }).base();
    // For blank text the forward search stops at the end and the backward one at the beginning, so
    // the range would be reversed; the test returns an empty string instead.
    return first < last ? std::string(first, last) : std::string();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The page-side bridge: posts to the game's message handler where the view has one, else
// navigates to the callback scheme, which the plug-in turns into a message.
std::string BridgeScript(const std::string& scheme) {
    // The script calls the bridge once as soon as it is installed, with "ua=" and the browser's
    // user agent. That text is not JSON, so RunCommand logs it and stops.
    return "window.Orvex={call:function(m){if(window.webkit&&window.webkit.messageHandlers&&"
           "window.webkit.messageHandlers.ulmarch){window.webkit.messageHandlers.ulmarch."
           "postMessage(m);}else{window.location='" +
           scheme + "'+encodeURIComponent(m);}}};Orvex.call('ua='+navigator.userAgent);";
}

}  // namespace

WebviewManager::WebviewManager() = default;

// Only the address is copied. The view has a single owner, and a copied subscription token would
// make the clone's destructor release a subscription it never made.
WebviewManager::WebviewManager(const WebviewManager& other)
    : UiWidget(other), overrideUrl(other.overrideUrl) {}

WebviewManager::~WebviewManager() {
    // Zero means Awake never subscribed. The handler captures a bare this, so it must be gone
    // before the widget is.
    if (_sizeWatch != 0)
        OnDimensionsChanged.Unsubscribe(_sizeWatch);
}

void WebviewManager::Awake() {
    // The result may be null: Start then returns before setting callbacks, and AdjustSize does
    // nothing.
    _webViewObject = platform::sdk::Sdk::CreateWebView();
    _sizeWatch = OnDimensionsChanged.Subscribe([this] { AdjustSize(); });
    UpdateAnchors();
    UiWidget::Awake();
}

void WebviewManager::Start() {
    UiWidget::Start();
    // The widget's own address wins, then the shared Url, then the notice setting. The choice is
    // stored in overrideUrl, so a later change of Url does not alter what this widget loads.
    if (platform::Application::IsPlaying() && Trim(overrideUrl).empty())
        overrideUrl = Url.empty() ? BridgeSettings::NoticeUrl : Url;
    if (!_webViewObject)
        return;
    platform::sdk::WebViewCallbacks callbacks;
    // The view keeps these callbacks, so they reach the widget through a weak reference and do
    // nothing once it is destroyed.
    platform::WeakRef<WebviewManager> self(this);
    callbacks.OnMessage = [self](const std::string& message) {
        if (auto* me = self.Get())
            me->OnMessage(message);
    };
    callbacks.OnError = [](const std::string& error) {
        Flint::FlintLog::LogError("Web错误: [" + error + "]");
    };
    callbacks.OnLoaded = [self](const std::string& url) {
        if (auto* me = self.Get())
            me->OnLoaded(url);
    };
    callbacks.Transparent = false;
    _webViewObject->Init(std::move(callbacks));
    _webViewObject->AddCustomHeader("GameTitle", "Orvex");
    StartCoroutine(LoadAndAnchor());
}

platform::Routine WebviewManager::LoadAndAnchor() {
    // Visibility comes first because AdjustSize returns early for a hidden view; the margins are
    // then in place before the page loads.
    _webViewObject->SetVisibility(true);
    AdjustSize();
    _webViewObject->LoadURL(Trim(overrideUrl));
    co_await platform::NextFrame{};
}

void WebviewManager::AdjustSize() {
    if (!_webViewObject || !_webViewObject->GetVisibility())
        return;
    platform::Transform* t = GetTransform();
    platform::Vector3 local = t->LocalPosition();
    if (local.z > 0) {
        local.z = 0;
        t->SetLocalPosition(local);
    }
    UpdateAnchors();
    platform::ui::UiCamera* camera =
        platform::ui::UiCamera::FindCameraForLayer(GetGameObject()->Layer());
    // Without a camera for the widget's layer the main one serves; with neither, the margins stay
    // as they were.
    if (camera == nullptr)
        camera = platform::ui::UiCamera::Main();
    if (camera == nullptr)
        return;
    const Corners corners = WorldCorners();
    const platform::Vector2 topLeft = camera->WorldToScreenPoint(corners[1]);
    const platform::Vector2 bottomRight = camera->WorldToScreenPoint(corners[3]);
    const double width = platform::Screen::Width();
    const double height = platform::Screen::Height();
    const double scale = nativeWidth / width;
    // Screen y grows upwards, so the top margin is measured down from the height. With nativeWidth
    // 1080 on a 540 by 960 screen the scale is 2; corners (20, 900) and (520, 100) give left 40,
    // top 120, right 40, bottom 200.
    _webViewObject->SetMargins(
        static_cast<int>(topLeft.x * scale), static_cast<int>((height - topLeft.y) * scale),
        static_cast<int>((width - bottomRight.x) * scale), static_cast<int>(bottomRight.y * scale));
    Flint::FlintLog::Log("NativeWidth: " + std::to_string(nativeWidth) + ", Screen: (" +
                         std::to_string(platform::Screen::Width()) + "," +
                         std::to_string(platform::Screen::Height()) + "), Corners:(" +
                         std::to_string(topLeft.x) + ", " + std::to_string(topLeft.y) + "),(" +
                         std::to_string(bottomRight.x) + "," + std::to_string(bottomRight.y) + ")");
}

bool WebviewManager::IsAllowedOuterAddress(const std::string& address) {
    const std::string lower = Lower(address);
    std::size_t start = 0;
    if (lower.rfind("https://", 0) == 0) {
        start = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        start = 7;
    } else {
        return false;
    }
    // The host ends at the first slash, question mark, hash or colon, so a port is left out of the
    // comparison. The whole host must equal a listed one, ignoring case; a subdomain of a listed
    // host does not match.
    const std::size_t end = lower.find_first_of("/?#:", start);
    const std::string host = lower.substr(start, end == std::string::npos ? end : end - start);
    return std::any_of(BridgeSettings::BrowserHosts.begin(), BridgeSettings::BrowserHosts.end(),
                       [&host](const std::string& allowed) { return Lower(allowed) == host; });
}

// Gives text such as "server_id=3&uid=42&rid=7" with no leading separator. OpenBrowser appends it
// as it stands, so the address has to end in "?" or "&" for server_id to be a parameter of its
// own.
std::string WebviewManager::OuterIds() const {
    const std::uint32_t rid = Orvex::Data::UserData::Instance().ID()->Value();
    return "server_id=" + std::to_string(Orvex::Data::UserData::ServerId()) +
           "&uid=" + std::to_string(LoginChain::Current().AccountId()) +
           "&rid=" + std::to_string(rid);
}

void WebviewManager::OpenBrowser(const std::string& address) {
    // Pages may only send the player to the publisher's own hosts.
    if (!IsAllowedOuterAddress(address)) {
        Flint::FlintLog::LogError("Web: outer address refused: " + address);
        return;
    }
    platform::Application::OpenURL(address + OuterIds());
}

void WebviewManager::OnMessage(const std::string& message) {
    if (message == CloseMessage) {
        auto* menu = GetGameObject()->GetComponentInParent<Flint::IMenuBase>(true);
        auto* component = dynamic_cast<platform::Component*>(menu);
        // In a waitable menu only the node holding this widget is destroyed, and the menu stays
        // open. Another menu is closed whole, and without a menu above the widget nothing happens.
        if (dynamic_cast<IWaitableMenu*>(menu) != nullptr ||
            dynamic_cast<UI::CommonWaitableMenu*>(menu) != nullptr) {
            if (platform::Transform* parent = GetTransform()->Parent())
                platform::GameObject::Destroy(parent->GetGameObject());
        } else if (component != nullptr) {
            BridgeUi::Close(component->GetGameObject());
        }
        return;
    }
    // The message carries no scheme, hence the prefix. It still goes on to RunCommand, which logs
    // it.
    if (message.find(BridgeSettings::OuterMarker) != std::string::npos)
        OpenBrowser("https:" + message);
    RunCommand(message);
}

void WebviewManager::RunCommand(const std::string& text) {
    const std::string unescaped = platform::WebUtility::UnEscapeURL(text);
    Flint::FlintLog::Log("Web回调: [" + unescaped + "]");
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and ends here.
    const nlohmann::json command = nlohmann::json::parse(unescaped, nullptr, false);
    if (!command.is_object())
        return;
    const auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string())
        return;
    if (*cmd == "rpc") {
        const auto param = command.find("param");
        if (param == command.end() || !param->is_object())
            return;
        for (const auto& [key, value] : param->items())
            Flint::FlintLog::Log("Web rpc " + key + ": " + value.dump());
        return;
    }
    if (*cmd != "msgbox")
        Flint::FlintLog::LogWarning("Web: unknown page command " + cmd->get<std::string>());
}

void WebviewManager::OnLoaded(const std::string& url) {
    Flint::FlintLog::Log("Web已加载[" + url + "]");
    // The view has already loaded the outer page by now, so it steps back after the browser call,
    // even if the address was refused.
    if (url.rfind("http", 0) == 0 && url.find("outer") != std::string::npos) {
        OpenBrowser(url);
        if (_webViewObject)
            _webViewObject->GoBack();
        return;
    }
    AdjustSize();
    // Each loaded page has a fresh script environment, so the bridge is installed again after
    // every load that stays in the view.
    if (_webViewObject)
        _webViewObject->EvaluateJS(BridgeScript(_webViewObject->CallbackScheme()));
}

}  // namespace Orvex::App
