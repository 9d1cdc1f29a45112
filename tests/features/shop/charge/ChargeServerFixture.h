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
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/Sdk.h"
#include "platform/web/WebRequest.h"
#include "state/model/ModelFixture.h"
#include "state/model/SampleLogin.h"
#include "state/model/UserData.h"
#include "state/updates/ChargeHandlers.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"
#include "support/TableRows.h"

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

    std::vector<std::string> bars;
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

class ChargeServer : public Data::ModelTest::SampleLogin {
protected:
    void SetUp() override {
        SampleLogin::SetUp();
        platform::sdk::Sdk::UseLocal();
        rows.LoadSample<Config::ChargeTable>();
        rows.LoadSample<Config::GiftChargeTable>();
        rows.LoadSample<Config::GiftTable>();
        rows.LoadSample<Config::VipTable>();
        Data::RegisterPlayerPushes();
        ChargeFeature::Install();
        Data::StateTargets::Install(shown);
        App::LoginChain::Install(&chain);
    }
    void TearDown() override {
        // The pay notices' answers come before the engine goes.
        StepUntil([] { return platform::WebRequest::InFlight() == 0; });
        App::LoginChain::Install(nullptr);
        Data::StateTargets::Install(nullptr);
        Data::ChargeHandlers::Current() = {};
        Data::UserData::Instance().Clear();
        SampleLogin::TearDown();
        platform::sdk::Sdk::UseLocal();
    }

    // Signs in; `edit` changes the stored record before the client reads it.
    template <class Edit>
    void SignIn(const std::string& uid, Edit edit) {
        characterId = SampleCharacter(uid);
        Data::CharacterDataProto record = Stored();
        edit(record);
        Store(record);
        const auto fetched = FetchRecord();
        ASSERT_TRUE(fetched);
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        Data::UserData::Instance().InitWithProto(*fetched);
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->CenterAPI().SetValue(server.CenterUrl());
        rest->Token().SetValue(token);
        platform::GameObject::Create("SDKEventHandler")->AddComponent<App::SDKEventHandler>();
    }
    void SignIn(const std::string& uid) {
        SignIn(uid, [](Data::CharacterDataProto&) {});
    }

    Data::CharacterDataProto Stored() {
        Data::CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(characterId)->Data);
        return record;
    }
    void Store(const Data::CharacterDataProto& record) {
        server.State().SetCharacterData(characterId, record.SerializeAsString());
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

    TestSupport::TableRows rows;
    Data::ModelTest::PersistentFolder folder{"charge_local_server"};
    std::shared_ptr<ShownTargets> shown = std::make_shared<ShownTargets>();
    ServerOneChain chain;
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
};

}  // namespace Orvex::Charge::test
