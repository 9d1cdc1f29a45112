#include "platform/sdk/Sdk.h"

#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalAttribution.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/LocalClipboard.h"
#include "platform/sdk/LocalGameCenter.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/LocalOfferwall.h"
#include "platform/sdk/LocalPayments.h"
#include "platform/sdk/LocalPushMessaging.h"
#include "platform/sdk/LocalSharing.h"
#include "platform/sdk/LocalWebView.h"

namespace platform::sdk {

namespace {

struct Services {
    std::unique_ptr<IChannelSdk> Channel;
    std::unique_ptr<IGameCenter> GameCenter;
    std::unique_ptr<IAnalytics> Analytics;
    std::unique_ptr<IAttribution> Attribution;
    std::unique_ptr<IPushMessaging> PushMessaging;
    std::unique_ptr<IOfferwall> Offerwall;
    std::unique_ptr<IClipboard> Clipboard;
    std::unique_ptr<ISharing> Sharing;
    std::unique_ptr<ILocalNotifications> Notifications;
    std::unique_ptr<IPayments> Payments;
    Sdk::WebViewFactory WebViews;
};

// Never destroyed: answers posted to the main thread check their service is alive, which a static
// torn down at exit could not promise.
Services& TheServices() {
    static auto* services = new Services();
    return *services;
}

template <class Local, class Interface>
Interface& Get(std::unique_ptr<Interface>& slot) {
    if (!slot) {
        slot = std::make_unique<Local>();
    }
    return *slot;
}

template <class Local, class Interface>
void Put(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> service) {
    slot = service ? std::move(service) : std::make_unique<Local>();
}

}  // namespace

IChannelSdk& Sdk::Channel() {
    return Get<LocalChannelSdk>(TheServices().Channel);
}
IGameCenter& Sdk::GameCenter() {
    return Get<LocalGameCenter>(TheServices().GameCenter);
}
IAnalytics& Sdk::Analytics() {
    return Get<LocalAnalytics>(TheServices().Analytics);
}
IAttribution& Sdk::Attribution() {
    return Get<LocalAttribution>(TheServices().Attribution);
}
IPushMessaging& Sdk::PushMessaging() {
    return Get<LocalPushMessaging>(TheServices().PushMessaging);
}
IOfferwall& Sdk::Offerwall() {
    return Get<LocalOfferwall>(TheServices().Offerwall);
}
IClipboard& Sdk::Clipboard() {
    return Get<LocalClipboard>(TheServices().Clipboard);
}
ISharing& Sdk::Sharing() {
    return Get<LocalSharing>(TheServices().Sharing);
}
ILocalNotifications& Sdk::Notifications() {
    return Get<LocalNotifications>(TheServices().Notifications);
}
IPayments& Sdk::Payments() {
    return Get<LocalPayments>(TheServices().Payments);
}

std::unique_ptr<IWebView> Sdk::CreateWebView() {
    const auto& factory = TheServices().WebViews;
    return factory ? factory() : std::make_unique<LocalWebView>();
}

void Sdk::SetChannel(std::unique_ptr<IChannelSdk> s) {
    Put<LocalChannelSdk>(TheServices().Channel, std::move(s));
}
void Sdk::SetGameCenter(std::unique_ptr<IGameCenter> s) {
    Put<LocalGameCenter>(TheServices().GameCenter, std::move(s));
}
void Sdk::SetAnalytics(std::unique_ptr<IAnalytics> s) {
    Put<LocalAnalytics>(TheServices().Analytics, std::move(s));
}
void Sdk::SetAttribution(std::unique_ptr<IAttribution> s) {
    Put<LocalAttribution>(TheServices().Attribution, std::move(s));
}
void Sdk::SetPushMessaging(std::unique_ptr<IPushMessaging> s) {
    Put<LocalPushMessaging>(TheServices().PushMessaging, std::move(s));
}
void Sdk::SetOfferwall(std::unique_ptr<IOfferwall> s) {
    Put<LocalOfferwall>(TheServices().Offerwall, std::move(s));
}
void Sdk::SetClipboard(std::unique_ptr<IClipboard> s) {
    Put<LocalClipboard>(TheServices().Clipboard, std::move(s));
}
void Sdk::SetSharing(std::unique_ptr<ISharing> s) {
    Put<LocalSharing>(TheServices().Sharing, std::move(s));
}
void Sdk::SetNotifications(std::unique_ptr<ILocalNotifications> s) {
    Put<LocalNotifications>(TheServices().Notifications, std::move(s));
}
void Sdk::SetPayments(std::unique_ptr<IPayments> s) {
    Put<LocalPayments>(TheServices().Payments, std::move(s));
}
void Sdk::SetWebViewFactory(WebViewFactory factory) {
    TheServices().WebViews = std::move(factory);
}

void Sdk::UseLocal() {
    Services& s = TheServices();
    s.Channel = std::make_unique<LocalChannelSdk>();
    s.GameCenter = std::make_unique<LocalGameCenter>();
    s.Analytics = std::make_unique<LocalAnalytics>();
    s.Attribution = std::make_unique<LocalAttribution>();
    s.PushMessaging = std::make_unique<LocalPushMessaging>();
    s.Offerwall = std::make_unique<LocalOfferwall>();
    s.Clipboard = std::make_unique<LocalClipboard>();
    s.Sharing = std::make_unique<LocalSharing>();
    s.Notifications = std::make_unique<LocalNotifications>();
    s.Payments = std::make_unique<LocalPayments>();
    s.WebViews = nullptr;
}

}  // namespace platform::sdk
