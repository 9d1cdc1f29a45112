// The buff aggregate in a running client against the local server: login installs and computes
// it, a one-key equip recomputes per slot and pops up once, a line-up change pops up once, and a
// second login counts every change once.
#include "app/LoginFixture.h"

#include "PopGate.h"

#include <array>

#include "DataStructs/UserData.pb.h"
#include "Messages/EquipMsg.pb.h"
#include "Messages/TavernMsg.pb.h"
#include "app/AppManager.h"
#include "app/bridges/SDKEventHandler.h"
#include "battle/actors/BattleServices.h"
#include "battle/buffs/BuffsManager.h"
#include "data/gear/TavernReplyRules.h"
#include "data/hero/BattlePointPopGate.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/CombatPointBatch.h"
#include "data/hero/MessageParamBuffChange.h"
#include "devserver/state/SampleCharacter.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreSinks.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::App::test {
namespace {

using Data::UserData;

class BuffsLocalServerTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        Data::BuffsManager::Install();
        Data::BattlePointPopGate::Install(gate);
        Data::BuffsManager::SetPopup(
            [this](const std::string& title, const std::vector<Data::BattlePointChange>&) {
                pops.push_back(title);
            });
        platform::rx::MessageBroker::Default()
            .Receive<Data::MessageParamBuffChange>()
            .Subscribe([this] { ++recomputes; })
            .AddTo(subscriptions);
    }
    void TearDown() override {
        subscriptions.Dispose();
        Data::BuffsManager::SetPopup({});
        Data::BattlePointPopGate::Install(nullptr);
        Data::CombatPointBatch::Install(nullptr);
        Data::BattleServices::Reset();
        AppManager::RemoveManagerInstaller("BuffsManager");
        LoginFixture::TearDown();
    }

    // Logs out (when logged in) and in again; what changed the model meanwhile is the server's.
    void LogInAgain(AppManager* app) {
        const std::size_t entered = EnteredIds.size();
        app->Logout();
        ASSERT_TRUE(Wait([&] { return !app->IsLoggingOut(); }));
        auto* menu = platform::GameObject::FindObjectOfType<CreateRoleMenuLogic2>();
        ASSERT_NE(menu, nullptr);
        menu->Auth();
        ASSERT_TRUE(Wait([&] { return EnteredIds.size() == entered + 1; })) << Tail();
    }
    // The stored record, changed by `change`.
    void ChangeStored(const std::function<void(Data::CharacterDataProto&)>& change) {
        const std::uint32_t id = EnteredIds.front();
        auto record = Data::SchemaCodec::ParseBinary<Data::CharacterDataProto>(
            Server.State().FindCharacter(id)->Data);
        change(record);
        Server.State().SetCharacterData(id, record.SerializeAsString());
    }
    static std::uint32_t Calculated() {
        return Config::BattlePointRules::CalculateBattlePoint(UserData::Instance(), nullptr);
    }

    // Open throughout: a login must not pop up by itself.
    std::shared_ptr<Data::Test::PopGate> gate = std::make_shared<Data::Test::PopGate>();
    std::vector<std::string> pops;
    int recomputes = 0;
    platform::rx::CompositeDisposable subscriptions;
};

TEST_F(BuffsLocalServerTest, LoginEquipLineUpAndRelogin) {
    platform::GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
    AppManager* app = CreateApp();
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); })) << Tail();
    EXPECT_EQ(Count("no BuffsManager in this build"), 0);
    EXPECT_EQ(UserData::Instance().CombatPoint()->Value(), Calculated());
    EXPECT_GT(UserData::Instance().CombatPoint()->Value(), 0u);
    EXPECT_TRUE(pops.empty());

    // The sample gear with a piece for every slot in the bag, none worn.
    ChangeStored([](Data::CharacterDataProto& r) {
        devserver::AddSampleGear(r);
        r.clear_equips();
        for (std::uint32_t slot = 1; slot <= 8; ++slot) {
            auto* piece = r.add_equips();
            piece->set_id(10 + slot);
            piece->set_eid(slot);
            piece->set_level(1);
        }
        r.set_equip1(0);
    });
    LogInAgain(app);
    EXPECT_EQ(UserData::Instance().CombatPoint()->Value(), Calculated());
    EXPECT_TRUE(pops.empty());

    // One-key equip: one recompute per slot it fills, one pop-up for them all.
    recomputes = 0;
    const std::uint32_t bare = UserData::Instance().CombatPoint()->Value();
    std::optional<bool> equipped;
    Equipment::OneKeyEquip(*Net::OXRestClient::Instance(),
                           [&](const Message::EquipMsg& reply) { equipped = reply.success(); });
    ASSERT_TRUE(Wait([&] { return equipped.has_value(); }));
    ASSERT_TRUE(*equipped);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(UserData::Instance().Equip(n)->Value()->ID(), 10u + n) << n;
    EXPECT_EQ(recomputes, 8);
    ASSERT_EQ(pops.size(), 1u);
    const std::uint32_t dressed = UserData::Instance().CombatPoint()->Value();
    EXPECT_GT(dressed, bare);
    EXPECT_EQ(pops[0], "+" + std::to_string(dressed - bare));
    EXPECT_EQ(dressed, Calculated());

    // A line-up change of four slots (1001, 1009, 1002 and the hero's assister 1061 becomes 1002,
    // -, -, no assister): one pop-up for all.
    recomputes = 0;
    Net::RestRequest<Message::TavernMsg> request("Tavern", "SetTeam");
    request.AddParameter("supporterTeam", std::array<std::uint32_t, 3>{1002, 0, 0});
    request.AddParameter("assistTeam", std::array<std::uint32_t, 4>{0, 0, 0, 0});
    auto call = Net::OXRestClient::Instance()->CallAsync<Message::TavernMsg>(std::move(request));
    ASSERT_TRUE(Wait([&] { return call.IsCompleted(); }));
    ASSERT_TRUE(Data::TavernReplyRules::Apply(Data::TavernReplyRules::Operation::SetTeam,
                                              call.Result(), Data::StoreSinks::Tavern()));
    EXPECT_EQ(UserData::Instance().Supporter(1)->Value()->ID(), 1002u);
    EXPECT_EQ(UserData::Instance().Supporter(3)->Value(), nullptr);
    // One recompute per slot, and one per talent of 1002: the reply's record of 1002, watched in
    // slot 3 when it arrives, writes its six talents in again.
    EXPECT_EQ(recomputes, 4 + 6);
    ASSERT_EQ(pops.size(), 2u);
    EXPECT_EQ(pops[1].rfind('-', 0), 0u) << pops[1];  // one supporter fewer
    EXPECT_EQ(gate->count, 0);

    // A second login: every change counts once.
    LogInAgain(app);
    EXPECT_EQ(pops.size(), 2u);
    recomputes = 0;
    UserData::Instance().Upgrade(1)->SetValue(5);
    EXPECT_EQ(recomputes, 1);
    EXPECT_EQ(pops.size(), 3u);
    EXPECT_EQ(Count("not recomputed"), 0);
}

}  // namespace
}  // namespace Orvex::App::test
