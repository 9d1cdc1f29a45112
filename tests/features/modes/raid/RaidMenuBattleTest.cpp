// The group raid from the raid menu to its claims with the battle really fought, on the running
// local server and a battle seeded with 7: the captain makes the room through the loadout chooser,
// a peer joins by auto-add, the captain enters from the room pane, the raid battle is stepped to
// its last boss, and the reopened menu's battle pane shows the passed room whose reward button
// stores the captain's rewards while the peer claims the assistant's.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "battle/flow/BattleDriverTargets.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "RaidPeer.h"
#include "app/AppPopupSeams.h"
#include "battle/flow/MainBattleServerFixture.h"
#include "battle/modes/IGameModeProRaid.h"
#include "battle/modes/IMonsterRaid.h"
#include "data/core/ItemTable.h"
#include "data/gear/BlessTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/modes/BossRankingListTable.h"
#include "data/modes/TeamWorkTable.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "features/hero/ConfigSelectMenu.h"
#include "features/hero/HeroFeature.h"
#include "features/modes/raid/RaidFeature.h"
#include "features/modes/raid/RaidRoom.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/screens/DefaultRaid.h"
#include "features/modes/raid/screens/GroupRaidTeammateBox.h"
#include "features/modes/raid/screens/RaidBattle.h"
#include "features/modes/raid/screens/RaidMenuLogic.h"
#include "features/modes/raid/screens/RaidScreens.h"
#include "features/modes/raid/screens/RaidTeam.h"
#include "app/login/LoginSocketRequests.h"
#include "net/OXTCPManager.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiSnapshot.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/sinks/StoreSinks.h"
#include "support/LocalServerCalls.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Raid::foughttest {
namespace {

using Data::GameMode;

bool PaneShown(const platform::WeakRef<platform::GameObject>& go) {
    return go && go->ActiveSelf();
}

bool ButtonEnabled(const platform::WeakRef<platform::GameObject>& go) {
    auto* button = go ? go->GetComponent<platform::ui::UiButton>() : nullptr;
    return button != nullptr && button->IsEnabled();
}

void Press(platform::GameObject* go) {
    ASSERT_NE(go, nullptr);
    platform::ui::UiEventListener::Get(go)->onClick.Invoke(go);
}

class RaidMenuBattleTest : public Data::Test::MainBattleServerFixture {
protected:
    void SetUp() override {
        MainBattleServerFixture::SetUp();
        // The screens' tables; the battle fixture's hero, supporter and artifact rows stay.
        tables.LoadSample<Config::ItemTable>();
        tables.LoadSample<Config::BlessTable>();
        tables.LoadSample<Config::SupportUpgradeTable>();
        tables.LoadSample<Config::SupportEvolveTable>();
        tables.LoadSample<Config::TeamWorkTable>();
        tables.LoadSample<Config::UnlockConditionsTable>();
        tables.LoadSample<Config::HeroGrowthConfigTable>();
        tables.LoadSample<Config::HeroTaskConfigTable>();
        tables.LoadSample<Config::DailyTaskConfigTable>();
        tables.LoadSample<Config::GrowthTaskConfigTable>();
        tables.LoadSample<Config::VipTable>();
        tables.LoadSample<Config::TicketConfigTable>();
        tables.LoadSample<Config::BossRankingListTable>();
        UI::PopupSeams::Reset();
        UI::PopupMenus::RegisterAll();
        // The picture reads better in a font with the screens' Chinese texts, where there is one.
        const char* cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        if (std::filesystem::exists(cjk))
            UI::PopupMenus::SetFont(platform::ui::DynamicFont::LoadFile(cjk, "MicroHei"));
        Hero::HeroFeature::Install();
        RaidFeature::Install();
        RaidScreens::Install();
        App::AppPopupSeams::Install();
        Data::UserDataConfigsPlayer::Install();
        manager->_iModeRaid = std::make_shared<Data::IGameModeProRaid>();
        manager->_iMonsterRaid = std::make_shared<Data::IMonsterRaid>();
        RaidRoom::Instance().Reset();
        world = UI::test::MenuWorld::Make();
    }
    void TearDown() override {
        RaidRoom::Instance().Reset();
        Data::UserData::Instance().GroupRoom().reset();
        UI::PopupMenus::SetFont(platform::ui::DynamicFont::Fixed());
        MainBattleServerFixture::TearDown();
        UI::MenuSeams::Reset();
        UI::MenuRoles::Reset();
        UI::PopupSeams::Reset();
    }

    // The fixture's character with the sample gear at promotion level 3 and one raid attempt,
    // signed in over the socket, its hero strong enough to clear the raid.
    void SignInCaptain() {
        TestSupport::LocalServerCalls calls(server, 40000);
        calls.token = rest->Token().Value();
        ASSERT_TRUE(calls
                        .Post<Message::CommonMsg>("/UlmarchGame/Dev/SampleCharacter",
                                                  {{"CID", std::to_string(characterId)}})
                        .success());
        auto record = Stored();
        record.set_level(3);
        record.set_raidchance(1);
        server.State().SetCharacterData(characterId, record.SerializeAsString());

        socket = platform::GameObject::Create("TCP")->AddComponent<Net::OXTCPManager>();
        socket->Init("127.0.0.1", server.SocketPort(), "127.0.0.1");
        Net::OXTCPManager::Token = calls.token;
        bool authenticated = false;
        socket->OneTimeAuthenticatedObservable()
            .Subscribe([&](bool) { authenticated = true; })
            .AddTo(subscriptions);
        socket->StartClient();
        ASSERT_TRUE(Answered([&] { return authenticated; }));
        auto fetched = Orvex::App::LoginSocketRequests::GetCharacterDataAsync(*socket);
        ASSERT_TRUE(Answered([&] { return fetched.IsCompleted(); }));
        ASSERT_NE(fetched.Result(), nullptr);
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        Data::UserData::Instance().InitWithProto(*fetched.Result());
        Data::UserData::Instance().ID()->SetValue(characterId);
        *Data::UserData::Instance().AllBuff() = {{105, 1e6f}, {100, 50}, {102, 1}, {103, 1}};
        SettleSocket();
    }

    // Frames that move no game time until `cond` holds: the socket answers on its own threads.
    template <class Cond>
    static bool Answered(Cond cond) {
        return TestSupport::LocalServerCalls::StepUntil(cond);
    }
    // Steps until the socket answered everything sent before: replies come in the order sent.
    void SettleSocket() {
        bool answered = false;
        Raid::GetRoomById(*socket, 0, [&](const auto&) { answered = true; });
        ASSERT_TRUE(Answered([&] { return answered; }));
        platform::ui::UiDriver::Step(3);
    }

    RaidMenuLogic* OpenMenu() {
        RaidMenuLogic* menu = nullptr;
        world.Main->popMenu<RaidMenuLogic>(RaidMenuLogic::MenuName,
                                           [&](RaidMenuLogic* m) { menu = m; });
        EXPECT_TRUE(Answered([&] { return menu != nullptr; }));
        platform::ui::UiDriver::Step(5);
        return menu;
    }

    void Picture(const std::string& name) const {
        platform::ui::UiSnapshot::Options options;
        options.Camera = world.Camera;
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name;
        platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render(options));
        EXPECT_TRUE(std::filesystem::exists(path));
    }

    UI::test::MenuWorld world;
    Net::OXTCPManager* socket = nullptr;
};

TEST_F(RaidMenuBattleTest, TheRoomMadeInTheMenuIsFoughtToItsWinAndBothClaimTheirRewards) {
    constexpr std::int32_t kOneBoss = 65536 + 2 * 256;  // series 1, level 2, normal: a room of 3
    constexpr std::uint32_t kGold = 100001;             // the captain's and the assistant's draw
    ASSERT_NO_FATAL_FAILURE(SignInCaptain());

    // The room through the create button's loadout chooser, with a ranged first supporter.
    RaidMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    DefaultRaid* page = menu->DefaultRiad();
    menu->SwitchToSeries(1);
    page->_tabLevels[0]->SetState(true, false);
    page->SelectDifficuly(0);
    ASSERT_EQ(page->SelectedCode(), kOneBoss);
    Press(page->_btnCreate.Get());
    platform::ui::UiDriver::Step(5);
    auto* chooser = world.Main->getMenu<Hero::ConfigSelectMenu>();
    ASSERT_NE(chooser, nullptr) << "create opens the chooser";
    chooser->unpopMe();
    std::uint32_t ranged = 0;
    for (const auto& loadout : *Data::UserData::Instance().BattleConfig())
        if (loadout && UI::KZExtensions::IsConfigDistantSupport(*loadout))
            ranged = loadout->id();
    ASSERT_NE(ranged, 0u) << "the sample gear has a ranged loadout";
    page->OnCfgSelect(ranged);
    SettleSocket();
    ASSERT_TRUE(Data::UserData::Instance().GroupRoom());
    const std::uint32_t roomId = Data::UserData::Instance().GroupRoom()->Info.id();
    bool admitting = false;
    Raid::SetRoomAutoAdd(*socket, true, [&] { admitting = true; });
    SettleSocket();
    ASSERT_TRUE(admitting);

    // The peer joins by auto-add; the member push draws its card.
    RaidTest::Peer peer(server);
    const auto created = peer.session.SignInAndCreate("raid-fought-peer", R"({"Name":"Cy"})");
    ASSERT_TRUE(created.success()) << created.message();
    peer.id = static_cast<std::uint32_t>(std::stoul(created.message()));
    peer.counters.player = peer.id;
    peer.counters.assistChance = 1;
    peer.Connect(server);
    const auto joined = peer.Ask<Message::GroupRoomInfoMsg>(Net::RPCCmd::GroupRaidJoin,
                                                            RaidTest::Action(roomId, 0, 0));
    ASSERT_TRUE(peer.rules.ApplyJoin(joined.get()));
    RaidTeam* team = menu->RaidTeam();
    ASSERT_TRUE(Answered([&] { return team->_teammateBoxes[0]->Shown() != nullptr; }));
    platform::ui::UiDriver::Step(2);
    EXPECT_NE(team->_teammateBoxes[0]->_tabTank->Active(), team->_captainBox->_tabTank->Active())
        << "one tank mark";
    Picture("raid-room-fought.png");

    std::optional<bool> finished;
    struct RaidFinish final : Data::BattleDriverTargets {
        explicit RaidFinish(std::optional<bool>& finished) : finished(finished) {}
        void ModeFinished(GameMode mode, bool won) override {
            if (mode == GameMode::Raid)
                finished = won;
        }
        std::optional<bool>& finished;
    };
    Data::BattleDriverTargets::Install(std::make_shared<RaidFinish>(finished));

    // Enter with two of three: confirmed, the start (50) and the raid battle.
    Press(team->_btnEnter.Get());
    platform::ui::UiDriver::Step(5);
    auto* ask = world.Main->getMenu<UI::WhetherMenu>();
    ASSERT_NE(ask, nullptr) << "a room not full asks first";
    Press(ask->btnRight);
    ASSERT_TRUE(Answered([&] { return manager->RaidManager != nullptr; })) << "the start's reply";
    ASSERT_TRUE(StepUntil(
        [&] { return manager->CurrentMode() == GameMode::Raid && manager->isGameStart(); },
        30 * 20));
    ASSERT_NE(manager->RaidManager, nullptr);
    EXPECT_EQ(manager->FriendPlayers.size(), 1u) << "the peer fights beside the hero";
    EXPECT_EQ(world.Main->getMenu<RaidMenuLogic>(), nullptr) << "the start closes the menu";

    // The fight on the stepped clock to the won finish's end; then the server's passed room.
    const auto passed = [] {
        const auto& room = RaidRoom::Instance().Rules().Room();
        return room && room->Info.status() == Message::Passed;
    };
    ASSERT_TRUE(StepUntil([&] { return finished.has_value(); }, 30 * 600))
        << Data::BattleEventLog::Text();
    EXPECT_TRUE(*finished) << "the raid is won";
    EXPECT_TRUE(Answered(passed)) << "the won report passes the room";

    // Back in town (the battle's town button) and the menu again: its battle pane with the passed
    // mark, the captain's rewards and the claim.
    world.Base->BackToMainMenu();
    platform::ui::UiDriver::Step(30);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->GetGameObject()->ActiveInHierarchy());
    RaidBattle* battle = menu->Battle();
    ASSERT_TRUE(battle->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(PaneShown(battle->_success));
    EXPECT_TRUE(PaneShown(battle->_win[0]));
    EXPECT_FALSE(PaneShown(battle->_btnRestore));
    EXPECT_TRUE(ButtonEnabled(battle->_btnReward));
    EXPECT_TRUE(battle->_rewards[0]->GetGameObject()->ActiveSelf()) << "the captain's rewards";
    Picture("raid-battle-fought.png");

    const std::int64_t before = Data::StoreSinks::GroupRoom().ItemCount(kGold);
    Press(battle->_btnReward.Get());
    SettleSocket();
    EXPECT_GT(Data::StoreSinks::GroupRoom().ItemCount(kGold), before);
    EXPECT_FALSE(Data::UserData::Instance().GroupRoom());
    EXPECT_TRUE(menu->DefaultRiad()->GetGameObject()->ActiveSelf());
    const auto reward = peer.Ask<Message::GroupRaidRewardMsg>(Net::RPCCmd::GroupRaidReward);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->success()) << reward->message();
    peer.rules.ApplyReward(reward.get());
    EXPECT_GT(peer.counters.ItemCount(kGold), 0);
}

}  // namespace
}  // namespace Orvex::Raid::foughttest
