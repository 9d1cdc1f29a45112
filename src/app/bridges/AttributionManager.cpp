/*
 * Reports the player's progress and payments to the attribution SDK. OpenAttribution starts the
 * SDK and hooks up the push token; after that nearly everything passes through TrackEvent, which
 * checks the switch, builds the fixed keys, adds up to two extra ones and sends. Purchases build
 * their own parameters because they use the SDK's predefined keys. SDK exceptions are caught and
 * logged here, so a failed report does not interrupt the game code that made it.
 */
#include "app/bridges/AttributionManager.h"

#include <sstream>
#include <stdexcept>

#include "app/bridges/BridgeSettings.h"
#include "app/bridges/ILoginChain.h"
#include "app/bridges/OfferwallManager.h"
#include "framework/FlintLog.h"
#include "platform/base/Event.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineLog.h"
#include "platform/sdk/AttributionKeys.h"
#include "platform/sdk/IAttribution.h"
#include "platform/sdk/IPushMessaging.h"
#include "platform/sdk/Sdk.h"
#include "state/model/UserData.h"

namespace Orvex::App {

namespace {

// One row ties a finished guide's id to the event it reports; ids should be unique, as
// LogFinishGuide stops at the first match.
struct GuideEvent {
    std::uint32_t Guide;
    const char* Event;
    bool TutorialKey;  // one extra key "tutorial" with an empty value
};

// The funnel events of finished guides; 50009 is the tutorial's end.
constexpr GuideEvent GuideEvents[] = {
    {2001, "start1ststory", false},      {2010, "boss-1st-start", false},
    {2022, "soubi-1st", false},          {2026, "story-1st-end", false},
    {2028, "boss-5th-end", false},       {2029, "boss-8th-end", false},
    {2044, "gacha-1st", false},          {2053, "story-kirukei", true},
    {2070, "monstar-1st-start", false},  {2220, "arena-1st", true},
    {2247, "shukufuku-1st", false},      {2280, "boss-69th-end", false},
    {10006, "14th-boss-end", false},     {40100, "boss-14th-start", false},
    {50009, "tutorial_complete", false},
};

// These three keys open every event's parameters. An empty rid means the signed-in player: with
// player 812, "" gives "812", while "900" is sent as given.
platform::sdk::EventParams FixedKeys(const std::string& rid) {
    return {{"server_id", std::to_string(Orvex::Data::UserData::ServerId())},
            {"uid", std::to_string(LoginChain::Current().AccountId())},
            {"rid",
             rid.empty() ? std::to_string(Orvex::Data::UserData::Instance().ID()->Value()) : rid}};
}

// Refuses a key that is already present. An extra parameter named "uid", for instance, throws
// here, and TrackEvent then logs the error and sends nothing.
void Add(platform::sdk::EventParams& params, const std::string& key, const std::string& value) {
    for (const auto& [existing, ignored] : params) {
        if (existing == key)
            throw std::invalid_argument("the event key " + key + " repeats");
    }
    params.emplace_back(key, value);
}

// A static inside a function keeps the subscription for the whole run; 0 means not subscribed yet.
platform::SubscriptionToken& TokenHandler() {
    static platform::SubscriptionToken token = 0;
    return token;
}

}  // namespace

std::string AttributionManager::ANDROID_PACKAGE_NAME() {
    return platform::Application::Identifier();
}

void AttributionManager::HandleError(const std::exception& e) {
    const std::string line = std::string("Attribution error: ") + e.what();
    platform::EngineLog::Error(line);
    Flint::FlintLog::Log(line);
}

void AttributionManager::OpenAttribution(bool) {
    try {
        platform::sdk::IAttribution& sdk = platform::sdk::Sdk::Attribution();
        sdk.SetAppId(ANDROID_PACKAGE_NAME());
        // The app id is set before the SDK starts, and the currency after it. The attribution
        // switch is not consulted for any of this.
        sdk.Start(BridgeSettings::AttributionDevKey, CallbackObjectName);
        // This call catches its own exceptions, so a failing push service does not keep the
        // currency code from being set.
        InitPushToken();
        sdk.SetCurrencyCode(CURRENCYCODE);
        Flint::FlintLog::Log("Attribution SDK opened");
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

void AttributionManager::InitPushToken() {
    try {
        // Guards against a second subscription, which would hand each token to the SDK twice when
        // OpenAttribution runs again.
        if (TokenHandler() == 0) {
            TokenHandler() = platform::sdk::Sdk::PushMessaging().TokenReceived().Subscribe(
                [](const std::string& token) { OnTokenReceived(token); });
        }
        Flint::FlintLog::Log("push token handler registered");
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("push token handler failed: ") + e.what());
    }
}

// Runs inside the push service's event, so exceptions are stopped here instead of passing into the
// code that raised it.
void AttributionManager::OnTokenReceived(const std::string& token) {
    try {
        platform::sdk::Sdk::Attribution().SetUninstallToken(token);
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

// Logs each time it finds the switch off. Callers that test it before TrackEvent return at once,
// so a dropped event leaves one such line, not two.
bool AttributionManager::CheckAttribution() {
    if (!AttributionSwitch)
        Flint::FlintLog::Log("Attribution switch is off");
    return AttributionSwitch;
}

void AttributionManager::SwitchAttribution(bool isOn) {
    AttributionSwitch = isOn;
    Flint::FlintLog::Log(std::string("Attribution switch: ") + (isOn ? "on" : "off"));
}

// An extra key is added when its name is not empty; its value may be empty. ("levelup", "level",
// "30") sends server_id, uid, rid and level=30.
void AttributionManager::TrackEvent(const std::string& eventname, const std::string& paramname,
                                    const std::string& paramvalue, const std::string& param2name,
                                    const std::string& param2value, const std::string& rid) {
    if (!CheckAttribution())
        return;
    try {
        platform::sdk::EventParams params = FixedKeys(rid);
        if (!paramname.empty())
            Add(params, paramname, paramvalue);
        if (!param2name.empty())
            Add(params, param2name, param2value);
        platform::sdk::Sdk::Attribution().TrackEvent(eventname, std::move(params));
        Flint::FlintLog::Log("Attribution event " + eventname);
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

void AttributionManager::SetUserAccount() {
    if (!CheckAttribution())
        return;
    try {
        platform::sdk::Sdk::Attribution().SetCustomerUserId(
            std::to_string(LoginChain::Current().AccountId()));
    } catch (const std::exception& e) {
        HandleError(e);
        // The login event must follow a successful user id, so a failure here ends the method
        // without sending it.
        return;
    }
    TrackEvent("login");
}

void AttributionManager::SetAccountLevel(int level) {
    if (!CheckAttribution())
        return;
    TrackEvent("levelup", "level", std::to_string(level));
}

// iapName is looked up in the offerwall's product table and used unchanged when it has no entry.
// The order id appears only in the log line, not in the event.
void AttributionManager::OnChargeSuccess(const std::string& orderid, const std::string& iapName,
                                         double currencyAmount) {
    if (!CheckAttribution())
        return;
    try {
        const auto& products = OfferwallManager::ProductIdDic();
        const auto product = products.find(iapName);
        platform::sdk::EventParams params = FixedKeys("");
        std::ostringstream revenue;
        revenue << currencyAmount;
        using Keys = platform::sdk::AttributionKeys;
        // The SDK's own key names are appended directly, without the duplicate test that Add
        // makes. Quantity is fixed at one per purchase.
        params.emplace_back(Keys::ContentId, product != products.end() ? product->second : iapName);
        params.emplace_back(Keys::Currency, CURRENCYCODE);
        params.emplace_back(Keys::Revenue, revenue.str());
        params.emplace_back(Keys::Quantity, "1");
        platform::sdk::Sdk::Attribution().TrackEvent(Keys::PurchaseEvent, std::move(params));
        Flint::FlintLog::Log("Attribution purchase of order " + orderid);
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

void AttributionManager::OnChargeCancel() {
    if (!CheckAttribution())
        return;
    TrackEvent("stop_purchase");
}

// Guides outside the table report nothing. Guide 2001 sends start1ststory with the fixed keys
// alone, whereas 2053 sends story-kirukei with an additional "tutorial" key.
void AttributionManager::LogFinishGuide(std::uint32_t guideid) {
    for (const GuideEvent& entry : GuideEvents) {
        if (entry.Guide != guideid)
            continue;
        if (entry.TutorialKey) {
            // The empty value still produces the key, because TrackEvent looks only at whether the
            // name is empty.
            TrackEvent(entry.Event, "tutorial", "");
        } else {
            TrackEvent(entry.Event);
        }
        return;
    }
}

}  // namespace Orvex::App
