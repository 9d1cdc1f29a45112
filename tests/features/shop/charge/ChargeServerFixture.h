// A player signed in to the local server for charges: the request client on both the game server
// and the account centre, the channel's local payment behind the SDK bridge, the pushes routed to
// the player state and the charge feature, and what the player is shown recorded.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "app/bridges/ILoginChain.h"
#include "app/bridges/SDKEventHandler.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/GiftChargeTable.h"
#include "data/shop/GiftTable.h"
#include "data/shop/VipTable.h"
#include "features/shop/charge/ChargeFeature.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "net/RefusalShow.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/Sdk.h"
#include "platform/web/WebRequest.h"
#include "features/gear/supporters/SupporterServerFixture.h"
#include "state/model/UserData.h"
#include "state/updates/ChargeHandlers.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Charge::test {

// What the player sees: floating bars and reward lists.
class ShownTargets final : public Data::StateTargets {
public:
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    void PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items,
                   std::int32_t) override {
        rewards.push_back(items);
    }
    void PopRewardLists(const std::vector<Data::ItemProto>* items,
                        const std::vector<Data::SupporterProto>*,
                        const std::vector<Data::SuperfluousSupporterProto>*,
                        const std::vector<Data::SupporterArtifactProto>*,
                        const std::vector<Data::FashionProto>*, std::int32_t) override {
        std::vector<std::pair<std::uint32_t, std::int64_t>> shown;
        if (items)
            for (const auto& item : *items)
                shown.emplace_back(item.id(), item.count());
        rewards.push_back(shown);
    }
    // "order item amount currency" of each charge report.
    void OnChargeSuccess(const std::string& orderId, const std::string& purchaseId,
                         std::int32_t amount, const std::string& currency, std::int32_t,
                         const std::string&, std::int32_t) override {
        charges.push_back(orderId + " " + purchaseId + " " + std::to_string(amount) + " " +
                          currency);
    }

    std::vector<std::string> bars;
    std::vector<std::string> charges;
    std::vector<std::vector<std::pair<std::uint32_t, std::int64_t>>> rewards;
};

// The login chain of a player on the local server's one game server.
class ServerOneChain final : public App::ILoginChain {
public:
    std::uint32_t LoginCharacterId() override { return 0; }
    std::int32_t ServerId() override { return 1; }
    std::uint32_t AccountId() override { return 0; }
    void SDKAuth(const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
    void BindAccount(const std::string&, const std::string&, const std::string&, const std::string&,
                     std::function<void(bool)>) override {}
    void Logout() override {}
    void LogOutRoutine() override {}
};

// Signed in as the supporters' fixture signs in, with the account centre and the SDK bridge too.
class ChargeServer : public Supporters::test::SupporterServer {
protected:
    void SetUp() override {
        SupporterServer::SetUp();
        platform::sdk::Sdk::UseLocal();
        // The channel's payment side signs with the centre's own key, as the executable sets it.
        dynamic_cast<platform::sdk::LocalChannelSdk&>(platform::sdk::Sdk::Channel())
            .SetPayNoticeKey(server.PayNoticeKey());
        rows.LoadSample<Config::ChargeTable>();
        rows.LoadSample<Config::GiftChargeTable>();
        rows.LoadSample<Config::GiftTable>();
        rows.LoadSample<Config::VipTable>();
        Data::RegisterPlayerPushes();
        ChargeFeature::Install();
        Data::StateTargets::Install(shown);
        // A refusal the reply policy shows lands on the same floating bars.
        Net::SetRefusalShow(
            [shown = shown](const std::string& text) { shown->bars.push_back(text); });
        App::LoginChain::Install(&chain);
    }
    void TearDown() override {
        // The pay notices' answers come before the engine goes.
        StepUntil([] { return platform::WebRequest::InFlight() == 0; });
        App::LoginChain::Install(nullptr);
        Net::SetRefusalShow({});
        Data::StateTargets::Install(nullptr);
        Data::ChargeHandlers::Current() = {};
        SupporterServer::TearDown();
        platform::sdk::Sdk::UseLocal();
    }

    template <class Edit>
    void SignIn(const std::string& uid, Edit edit) {
        SupporterServer::SignIn(uid, edit);
        rest->CenterAPI().SetValue(server.CenterUrl());
        platform::GameObject::Create("SDKEventHandler")->AddComponent<App::SDKEventHandler>();
    }
    void SignIn(const std::string& uid) {
        SignIn(uid, [](Data::CharacterDataProto&) {});
    }

    static platform::sdk::LocalChannelSdk& Channel() {
        return static_cast<platform::sdk::LocalChannelSdk&>(platform::sdk::Sdk::Channel());
    }
    // Steps until the order's payment has started and its pay notice has been answered.
    bool PaidAndNoticed(std::size_t payments) {
        return StepUntil([&] {
            return Channel().Payments().size() >= payments && Channel().NoticesInFlight() == 0 &&
                   platform::WebRequest::InFlight() == 0;
        });
    }

    std::shared_ptr<ShownTargets> shown = std::make_shared<ShownTargets>();
    ServerOneChain chain;
};

}  // namespace Orvex::Charge::test
