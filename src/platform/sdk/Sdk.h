// Where the game finds the outside services: one installed implementation of each (the local
// stand-ins until the program installs others) and the factory of web views. Main thread only.
#pragma once

#include <functional>
#include <memory>

namespace platform::sdk {

class IAnalytics;
class IAttribution;
class IChannelSdk;
class IClipboard;
class IGameCenter;
class ILocalNotifications;
class IOfferwall;
class IPayments;
class IPushMessaging;
class ISharing;
class IWebView;

class Sdk {
public:
    using WebViewFactory = std::function<std::unique_ptr<IWebView>()>;

    static IChannelSdk& Channel();
    static IGameCenter& GameCenter();
    static IAnalytics& Analytics();
    static IAttribution& Attribution();
    static IPushMessaging& PushMessaging();
    static IOfferwall& Offerwall();
    static IClipboard& Clipboard();
    static ISharing& Sharing();
    static ILocalNotifications& Notifications();
    static IPayments& Payments();
    // A new web view of the installed kind.
    static std::unique_ptr<IWebView> CreateWebView();

    // Each replaces the installed service; a null one installs a fresh local stand-in.
    static void SetChannel(std::unique_ptr<IChannelSdk> service);
    static void SetGameCenter(std::unique_ptr<IGameCenter> service);
    static void SetAnalytics(std::unique_ptr<IAnalytics> service);
    static void SetAttribution(std::unique_ptr<IAttribution> service);
    static void SetPushMessaging(std::unique_ptr<IPushMessaging> service);
    static void SetOfferwall(std::unique_ptr<IOfferwall> service);
    static void SetClipboard(std::unique_ptr<IClipboard> service);
    static void SetSharing(std::unique_ptr<ISharing> service);
    static void SetNotifications(std::unique_ptr<ILocalNotifications> service);
    static void SetPayments(std::unique_ptr<IPayments> service);
    static void SetWebViewFactory(WebViewFactory factory);

    // Fresh local stand-ins for every service (tests start from here).
    static void UseLocal();
};

}  // namespace platform::sdk
