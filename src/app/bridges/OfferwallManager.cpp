#include "app/bridges/OfferwallManager.h"

#include <vector>

#include "app/bridges/BridgeSettings.h"
#include "app/bridges/ILoginChain.h"
#include "app/bridges/OfferwallPlacement.h"
#include "app/bridges/SDKEventHandler.h"
#include "framework/FlintLog.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/sdk/IOfferwall.h"
#include "platform/sdk/Sdk.h"
#include "state/model/UserData.h"

namespace Orvex::App {

namespace {

struct Tracked {
    std::string Event, Category, Param1;
    std::int64_t Value = 0;
};

struct ConnectionState {
    bool IsFirst = true;
    bool Connecting = false;
    bool AttemptEnded = false;  // the first connect attempt of WaitForConnect has ended
    bool Connected = false;
    std::vector<Tracked> Pending;
    platform::SubscriptionToken Succeeded = 0, Failed = 0;
};

ConnectionState& State() {
    static ConnectionState state;
    return state;
}

platform::sdk::IOfferwall& Sdk() {
    return platform::sdk::Sdk::Offerwall();
}

struct OfferwallGuideEvent {
    std::uint32_t Guide;
    const char* Event;
};

// The guide milestones (category "tutorial"); 50009 also checks the connection.
constexpr OfferwallGuideEvent OfferwallGuideEvents[] = {
    {2001, "start1ststory"},      {2010, "boss-1st-start"},   {2022, "soubi-1st"},
    {2023, "seiren-1st"},         {2026, "story-1st-end"},    {2028, "boss-5th-end"},
    {2029, "boss-8th-end"},       {2041, "tenshoku-1st"},     {2044, "gacha-1st"},
    {2050, "jinki-intro"},        {2053, "story-kirukei"},    {2070, "monstar-1st-start"},
    {2110, "treasure-1st"},       {2150, "29thBoss"},         {2220, "arena-1st"},
    {2235, "warp-1st"},           {2247, "shukufuku-1st"},    {2250, "39thBoss"},
    {2280, "boss-69th-end"},      {2290, "shiren-start"},     {2615, "kajiya-1st"},
    {2741, "120thBoss"},          {10003, "boss-1st-end"},    {10006, "boss-14th-end"},
    {10007, "boss-64th-end"},     {40100, "boss-14th-start"}, {50020, "64thBoss"},
    {50009, "tutorial_complete"},
};

void Send(const Tracked& e) {
    try {
        if (!e.Param1.empty()) {
            Sdk().TrackEvent(e.Category, e.Event, e.Param1, "", e.Value);
        } else if (!e.Category.empty()) {
            Sdk().TrackEvent(e.Category, e.Event, e.Value);
        } else {
            Sdk().TrackEvent(e.Event, e.Value);
        }
        Flint::FlintLog::Log("Offerwall event " + e.Event);
    } catch (const std::exception& ex) {
        OfferwallManager::HandleError(ex);
    }
}

// Sends every waiting event once, in a later frame, while the connection is up.
void Flush() {
    platform::MainThreadDispatcher::Post([] {
        ConnectionState& state = State();
        if (!state.Connected)
            return;
        std::vector<Tracked> pending;
        pending.swap(state.Pending);
        for (const Tracked& e : pending)
            Send(e);
    });
}

void ConnectNow() {
    Flint::FlintLog::Log("Offerwall connecting");
    Sdk().Connect(OfferwallManager::SDKKey());
}

}  // namespace

const std::map<std::string, std::string>& OfferwallManager::ProductIdDic() {
    static const std::map<std::string, std::string> products = [] {
        std::map<std::string, std::string> map;
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22, 23})
            map[std::to_string(id)] = "Charge" + std::to_string(id);
        return map;
    }();
    return products;
}

const std::string& OfferwallManager::SDKKey() {
    return BridgeSettings::OfferwallSdkKey;
}
bool OfferwallManager::Connected() {
    return State().Connected;
}
bool OfferwallManager::IsConnecting() {
    return State().Connecting;
}
int OfferwallManager::PendingCount() {
    return static_cast<int>(State().Pending.size());
}

void OfferwallManager::ResetRun() {
    ConnectionState& state = State();
    try {
        if (state.Succeeded != 0)
            Sdk().ConnectSucceeded().Unsubscribe(state.Succeeded);
        if (state.Failed != 0)
            Sdk().ConnectFailed().Unsubscribe(state.Failed);
    } catch (const std::exception&) {
    }
    state = ConnectionState{};
    OfferwallSwitch = true;
}

void OfferwallManager::HandleError(const std::exception& e) {
    Flint::FlintLog::LogError(std::string("Offerwall error: ") + e.what());
}

void OfferwallManager::OpenOfferwall(bool isOpen) {
    if (!isOpen) {
        Flint::FlintLog::Log("Offerwall stays closed");
        return;
    }
    try {
        ConnectionState& state = State();
        if (state.IsFirst) {
            state.IsFirst = false;
            state.Succeeded = Sdk().ConnectSucceeded().Subscribe([] { HandleConnectSuccess(); });
            state.Failed = Sdk().ConnectFailed().Subscribe(
                [](const std::string& error) { HandleConnectFailure(error); });
            Flint::FlintLog::Log("Offerwall connect handlers added");
        }
        GDPR();
        if (!Sdk().IsConnected() && !state.Connecting && OfferwallPlacement::Instance() != nullptr)
            ConnectNow();
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

void OfferwallManager::GDPR() {
    try {
        // Consent is what the user gave, a setting of the build; never assumed.
        Sdk().SetUserConsent(BridgeSettings::OfferwallConsent ? "1" : "0", true);
        Flint::FlintLog::Log("Offerwall consent set");
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("Offerwall consent failed: ") + e.what());
    }
}

void OfferwallManager::HandleConnectSuccess() {
    ConnectionState& state = State();
    state.Connecting = false;
    state.AttemptEnded = true;
    state.Connected = true;
    Flint::FlintLog::Log("Offerwall connected");
    Flush();
}

void OfferwallManager::HandleConnectFailure(const std::string& error) {
    ConnectionState& state = State();
    state.Connecting = false;
    state.AttemptEnded = true;
    state.Connected = false;
    Flint::FlintLog::Log("Offerwall connect failed: " + error);
    platform::EngineLog::Error("Offerwall connect failed: " + error);
}

platform::Task<void> OfferwallManager::WaitForConnect() {
    Flint::FlintLog::Log("Offerwall WaitForConnect start");
    ConnectionState& state = State();
    if (state.Connecting)
        co_return;
    if (!Sdk().IsConnected()) {
        state.Connecting = true;
        ConnectNow();
    }
    while (!State().AttemptEnded)
        co_await platform::Task<void>::Delay(1);
    Flint::FlintLog::Log("Offerwall WaitForConnect end");
}

bool OfferwallManager::CheckOfferwall() {
    try {
        if (!Sdk().IsConnected()) {
            WaitForConnect();
            Flint::FlintLog::LogError("Offerwall not connected");
            return false;
        }
        return OfferwallSwitch;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("Offerwall check failed: ") + e.what());
        return false;
    }
}

void OfferwallManager::SwitchOfferwall(bool isOn) {
    OfferwallSwitch = isOn;
    Flint::FlintLog::Log(std::string("Offerwall switch: ") + (isOn ? "on" : "off"));
}

void OfferwallManager::SetUserAccount() {
    try {
        const Orvex::Data::UserData& user = Orvex::Data::UserData::Instance();
        const std::string server = std::to_string(Orvex::Data::UserData::ServerId());
        Sdk().SetUserId(server + "S" + std::to_string(LoginChain::Current().AccountId()) + "S" +
                        std::to_string(user.ID()->Value()));
        Sdk().SetUserLevel(user.GetUniqueLevel());
        Sdk().SetCohortVariable(1, server);
        if (auto* placement = OfferwallPlacement::Instance()) {
            placement->Init();
            Flint::FlintLog::Log("Offerwall placements initialised");
        }
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

void OfferwallManager::SetAccountLevel(int level) {
    try {
        Sdk().SetUserLevel(level);
        Flint::FlintLog::Log("Offerwall user level " + std::to_string(level));
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

void OfferwallManager::TrackEvent(const std::string& eventname, const std::string& category,
                                  std::int64_t value, const std::string& param1) {
    State().Pending.push_back({eventname, category, param1, value});
    if (State().Connected)
        Flush();
}

void OfferwallManager::OnChargeSuccess(const std::string& orderid, const std::string&, double,
                                       double, const std::string&, int, const std::string&) {
    try {
        auto* sdk = SDKEventHandler::Instance();
        Sdk().TrackStorePurchase(sdk != nullptr ? sdk->SkuDetails() : std::string(), "", "", "");
        Flint::FlintLog::Log("Offerwall purchase of order " + orderid);
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

void OfferwallManager::OnChargeCancel() {
    Send({"stop_purchase", "purchase", "", 0});
}

void OfferwallManager::OnPurchase(const std::string& item, int itemNumber,
                                  double priceInVirtualCurrency) {
    Flint::FlintLog::Log("Offerwall purchase " + item + " x" + std::to_string(itemNumber));
    Send({"usegem", "economy", "", static_cast<std::int64_t>(priceInVirtualCurrency)});
}

void OfferwallManager::GetDiamond(std::int64_t preCount, std::int64_t count) {
    std::int64_t gain = 0;
    if (preCount == -1 && count > 0) {
        gain = count;
    } else if (preCount != -1 && count == -1) {
        gain = Orvex::Data::UserData::Instance().Diamond()->Value() - preCount;
    }
    if (gain <= 0)
        return;
    Send({"getgem", "economy", "", gain});
    Flint::FlintLog::Log("Offerwall diamond gain " + std::to_string(gain));
}

void OfferwallManager::LogFinishGuide(std::uint32_t guideid) {
    for (const OfferwallGuideEvent& entry : OfferwallGuideEvents) {
        if (entry.Guide != guideid)
            continue;
        TrackEvent(entry.Event, "tutorial");
        if (guideid == 50009)
            CheckOfferwall();
        return;
    }
}

void OfferwallManager::LogBtnBoss(std::uint32_t floor) {
    if (floor == 57 || floor == 64 || floor == 69)
        TrackEvent("boss-" + std::to_string(floor) + "th-start", "tutorial");
}

void OfferwallManager::LogFloor(std::uint32_t floor) {
    if (floor == 44)
        TrackEvent("boss-44th-end", "tutorial");
}

void OfferwallManager::LogSingleDraw(int singleDrawCount) {
    static constexpr const char* Events[] = {"gacha-2nd", "gacha-3rd", "gacha-4th"};
    if (singleDrawCount >= 1 && singleDrawCount <= 3)
        TrackEvent(Events[singleDrawCount - 1], "tutorial");
}

void OfferwallManager::TrackMonster(const std::string& difficulty, const std::string& bossname) {
    TrackEvent("monstarfest", "monstarfest", 0, bossname + "-" + difficulty);
}

platform::Task<void> OfferwallManager::TrackInstall() {
    if (!State().Connected)
        co_await WaitForConnect();
    if (State().Connected) {
        Send({"install", "", "", 0});
        Flint::FlintLog::Log("Offerwall install tracked");
    }
}

}  // namespace Orvex::App
