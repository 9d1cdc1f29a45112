// The raid menu on the running local server for a signed-in player with the sample gear: the
// selection pane (series of the day, attempts, level and difficulty tabs, rewards, bosses, create
// through the chooser into a room), the room pane a peer's joining redraws (cards, captain marks,
// tank mark, enter asking first when not full), and the battle pane with its marks, rewards and
// the claim that returns the menu to the selection pane.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Configs/TeamWork.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/core/SchemaCodec.h"
#include "data/core/SystemLimitManager.h"
#include "data/gear/ArtifactTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/TeamWorkTable.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "features/hero/ConfigSelectMenu.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/HeroLayouts.h"
#include "features/raid/RaidFeature.h"
#include "features/raid/RaidRoom.h"
#include "features/raid/screens/DefaultRaid.h"
#include "features/raid/screens/GroupRaidTeammateBox.h"
#include "features/raid/screens/RaidBattle.h"
#include "features/raid/screens/RaidMenuLogic.h"
#include "features/raid/screens/RaidScreenRules.h"
#include "features/raid/screens/RaidScreens.h"
#include "features/raid/screens/RaidTeam.h"
#include "features/raid/screens/ShowRaidMonster.h"
#include "features/supporters/SupporterServerFixture.h"
#include "framework/ClientTime.h"
#include "net/OXTCPManager.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/web/WebRequest.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/sinks/StoreSinks.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerSession.h"
#include "RaidPeer.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuFixture.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Raid::test {
namespace {

using platform::GameObject;
using Rules = RaidScreenRules;

std::string Trans(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

std::string LabelText(const platform::WeakRef<platform::ui::UiLabel>& label) {
    return label ? label->Text() : "<none>";
}

bool Shown(const platform::WeakRef<GameObject>& go) {
    return go && go->ActiveSelf();
}

bool Enabled(const platform::WeakRef<GameObject>& go) {
    auto* button = go ? go->GetComponent<platform::ui::UiButton>() : nullptr;
    return button != nullptr && button->IsEnabled();
}

class RaidMenuTest : public Supporters::test::SupporterServer {
protected:
    void SetUp() override {
        SupporterServer::SetUp();
        rows.LoadSample<Config::TeamWorkTable>();
        rows.LoadSample<Config::MapStyleConfigTable>();
        rows.LoadSample<Config::MonsterPropertyTable>();
        rows.LoadSample<Config::UnlockConditionsTable>();
        rows.LoadSample<Config::ArtifactTable>();
        rows.LoadSample<Config::HeroUpgradeTable>();
        rows.LoadSample<Config::HeroGrowthConfigTable>();
        rows.LoadSample<Config::HeroTaskConfigTable>();
        rows.LoadSample<Config::DailyTaskConfigTable>();
        rows.LoadSample<Config::GrowthTaskConfigTable>();
        rows.LoadSample<Config::VipTable>();
        rows.LoadSample<Config::TicketConfigTable>();
        UI::PopupSeams::Reset();
        UI::PopupMenus::RegisterAll();
        // The pictures read better in a font with the screens' Chinese texts, where there is one.
        const char* cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        if (std::filesystem::exists(cjk))
            UI::PopupMenus::SetFont(platform::ui::DynamicFont::LoadFile(cjk, "MicroHei"));
        Hero::HeroFeature::Install();
        RaidFeature::Install();
        RaidScreens::Install();
        // What a passed room's booking reads: the task tables and the player.
        Config::InstallProgressionSources();
        Data::UserDataConfigsPlayer::Install();
        RaidRoom::Instance().Reset();
        world = UI::test::MenuWorld::Make();
    }
    void TearDown() override {
        RaidRoom::Instance().Reset();
        Data::UserData::Instance().GroupRoom().reset();
        subscriptions.Dispose();
        UI::PopupSeams::Reset();
        UI::PopupMenus::SetFont(platform::ui::DynamicFont::Fixed());
        SupporterServer::TearDown();
    }

    // Signs in at promotion level `level` with `chance` raid attempts and `tickets` raid tickets.
    void SignInRaider(std::uint32_t level, std::int32_t chance, std::int64_t tickets) {
        SignIn("raider", [&](Data::CharacterDataProto& r) {
            r.set_level(level);
            r.set_raidchance(chance);
            for (int i = r.items_size() - 1; i >= 0; --i)
                if (r.items(i).id() == Rules::kRaidTicket)
                    r.mutable_items()->DeleteSubrange(i, 1);
            if (tickets > 0) {
                auto* item = r.add_items();
                item->set_id(Rules::kRaidTicket);
                item->set_count(tickets);
            }
        });
        Data::UserData::Instance().ID()->SetValue(characterId);
    }
    // The socket the sign-in logged in with; its login's room check is answered by now.
    void ConnectSocket() {
        socket = Net::OXTCPManager::Instance();
        ASSERT_NE(socket, nullptr);
        SettleSocket();
    }
    RaidMenuLogic* Open() {
        RaidMenuLogic* menu = nullptr;
        world.Main->popMenu<RaidMenuLogic>(RaidMenuLogic::MenuName,
                                           [&](RaidMenuLogic* m) { menu = m; });
        EXPECT_TRUE(StepUntil([&] { return menu != nullptr; }));
        Settle();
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
    void Settle() {
        for (int round = 0; round < 3; ++round) {
            platform::ui::UiDriver::Step(5);
            EXPECT_TRUE(StepUntil([&] {
                return platform::WebRequest::InFlight() == 0 && rest->NotReturnRpcCount() == 0;
            }));
        }
    }
    // Steps until the socket answered everything sent before: replies come in the order sent.
    void SettleSocket() {
        bool answered = false;
        socket->GroupRaidGetRoom(0, [&](const auto&) { answered = true; });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        platform::ui::UiDriver::Step(3);
    }
    static void Click(const platform::WeakRef<GameObject>& go) {
        ASSERT_TRUE(go);
        platform::ui::UiEventListener::Get(go.Get())->onClick.Invoke(go.Get());
    }
    static std::string Floating() {
        UI::FloatingBarMenu* bar = UI::UIPopMenuManager::Instance().FloatingBar();
        GameObject* content = bar != nullptr ? bar->GetGameObject()->Find("Content") : nullptr;
        auto* label = content != nullptr ? content->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label != nullptr ? label->Text() : "";
    }
    // Applies a room as the server would send it on a join.
    static void Join(const Message::GroupRoomInfo& info) {
        Message::GroupRoomInfoMsg reply;
        reply.set_success(true);
        *reply.mutable_roominfo() = info;
        ASSERT_TRUE(RaidRoom::Instance().Rules().ApplyJoin(&reply));
    }
    Message::GroupRoomInfo Room(std::uint32_t owner, const std::vector<std::uint32_t>& players,
                                std::int32_t maxPlayer, std::int32_t map) const {
        Message::GroupRoomInfo info;
        info.set_id(77);
        info.set_ownerid(owner);
        info.set_mapid(map);
        info.set_maxplayer(maxPlayer);
        info.set_status(Message::LFG);
        const platform::DateTime now = Flint::ClientTime::Now();
        info.mutable_timestamp()->set_seconds(now.ToUnixTimeSeconds() - 60);
        // Every player a copy of the signed-in one's summary under its own id and name.
        const Data::SimpleUserData self = Data::UserData::Instance().ToSimpleData();
        for (std::uint32_t id : players) {
            auto* entry = info.add_players();
            entry->set_key(id);
            *entry->mutable_value() = self;
            entry->mutable_value()->set_id(id);
            entry->mutable_value()->set_name(id == characterId ? "Ann"
                                                               : "[b]peer" + std::to_string(id));
        }
        return info;
    }

    UI::test::MenuWorld world;
    Net::OXTCPManager* socket = nullptr;
    platform::rx::CompositeDisposable subscriptions;
};

constexpr std::int32_t kTwoBosses = 65536 + 3 * 256 + 1;  // series 1, level 3, hard

TEST_F(RaidMenuTest, TheSelectionPaneShowsTheSeriesAttemptsTabsRewardsAndBosses) {
    SignInRaider(3, 0, 3);
    RaidMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    DefaultRaid* page = menu->DefaultRiad();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(menu->RaidTeam()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(menu->Battle()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(menu->_tabApply->GetGameObject()->ActiveSelf());
    const Rules::DaySeries today = Rules::SeriesOfDay(Flint::ClientTime::Now().DayOfWeek());
    EXPECT_EQ(menu->SeriesId(), today.Series);
    EXPECT_EQ(Shown(menu->_btnLeftArrow), today.Arrows);
    menu->SwitchToSeries(1);  // the series with the two-boss raid

    // No attempt, three tickets: the tickets, no purchase button.
    EXPECT_EQ(LabelText(page->_ticketName), Trans(Rules::kTicketsText));
    EXPECT_EQ(LabelText(page->_ticketCount), "3");
    EXPECT_FALSE(Shown(page->_btnAdd));
    Data::UserData::Instance().RaidChance()->SetValue(1);
    EXPECT_EQ(LabelText(page->_ticketName), Trans(Rules::kChancesText));
    EXPECT_EQ(LabelText(page->_ticketCount), "1/1");

    // Level 3: the tabs of levels 2 and 3 open, level 4 closed, level 5 beyond the game's reach.
    const std::uint32_t reach = Config::SystemLimitManager::GetMaxPlayerLevel();
    for (int i = 0; i < DefaultRaid::kLevelTabs; ++i) {
        SCOPED_TRACE(i);
        UI::UITab* tab = page->_tabLevels[i].Get();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetGameObject()->ActiveSelf(), static_cast<std::uint32_t>(i) + 1 < reach);
        if (i >= 2) {
            EXPECT_FALSE(tab->TabButton->IsEnabled());
        }
    }

    // The most difficult open raid: level 3, hard (nightmare needs rank 30), with its two bosses.
    EXPECT_EQ(page->SelectedCode(), kTwoBosses);
    EXPECT_FALSE(Shown(page->_locks[1]));
    EXPECT_TRUE(Shown(page->_locks[2]));
    EXPECT_TRUE(page->_raidRank->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(page->_raidUnlock->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shown(page->_monsters[0]));
    EXPECT_TRUE(Shown(page->_monsters[1]));
    EXPECT_FALSE(Shown(page->_monsters[2]));
    ASSERT_TRUE(page->_allMonsters->Bosses());
    EXPECT_EQ(page->_allMonsters->Bosses()->size(), 2u);
    // Four reward ids, four boxes.
    const auto* config = Rules::DifficultyOf(kTwoBosses);
    ASSERT_NE(config, nullptr);
    const std::size_t ids = Rules::RewardIds(*config).size();
    for (std::size_t i = 0; i < page->_possibleRewards.size(); ++i)
        EXPECT_EQ(page->_possibleRewards[i]->GetGameObject()->ActiveSelf(), i < ids) << i;
    EXPECT_TRUE(Enabled(page->_btnCreate));
    EXPECT_TRUE(Enabled(page->_btnSolo));

    // The nightmare tab shows that raid locked; a level whose raid at that difficulty is locked
    // turns to the most difficult raid's difficulty on its level, else to difficulty 0.
    page->SelectDifficuly(2);
    EXPECT_FALSE(Enabled(page->_btnCreate));
    EXPECT_FALSE(page->_raidRank->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(page->_raidUnlock->GetGameObject()->ActiveSelf());
    page->OnLevelTabChange(3);
    EXPECT_EQ(page->SelectedDifficulty(), 1);
    EXPECT_TRUE(page->_tabDifficulties[1]->Active());

    // The boss preview pages through the two bosses and clamps at both ends.
    Click(page->_monsters[1]);
    ShowRaidMonster* preview = page->_allMonsters.Get();
    EXPECT_TRUE(preview->GetGameObject()->ActiveSelf());
    EXPECT_EQ(preview->SelectedIndex(), 1);
    EXPECT_FALSE(Shown(preview->_btnRightArrow));
    EXPECT_TRUE(Shown(preview->_btnLeftArrow));
    // The second boss's extra skills are 0 and 1: the first box hidden, the second shown.
    EXPECT_FALSE(Shown(preview->_extraSkills[0]));
    EXPECT_TRUE(Shown(preview->_extraSkills[1]));
    preview->Show(-1);
    EXPECT_EQ(preview->SelectedIndex(), 0);
    EXPECT_FALSE(Shown(preview->_btnLeftArrow));
}

TEST_F(RaidMenuTest, CreateBuysFirstWithoutAttemptsOrTicketsAndAMeleeLoadoutIsRefused) {
    SignInRaider(3, 0, 0);
    Data::UserData::Instance().RaidAssistantChance()->SetValue(2);
    RaidMenuLogic* menu = Open();
    DefaultRaid* page = menu->DefaultRiad();
    EXPECT_TRUE(Shown(page->_btnAdd));
    // Without attempts or tickets the create button leads to the purchase, not the chooser.
    Click(page->_btnCreate);
    Settle();
    EXPECT_EQ(world.Main->getMenu<Hero::ConfigSelectMenu>(), nullptr);
    // The solo start still has an assist left: the chooser.
    Click(page->_btnSolo);
    Settle();
    auto* chooser = world.Main->getMenu<Hero::ConfigSelectMenu>();
    ASSERT_NE(chooser, nullptr);
    chooser->unpopMe();
    Settle();

    // A loadout whose first supporter fights in melee cannot open a room.
    std::uint32_t melee = 0;
    for (const auto& loadout : *Data::UserData::Instance().BattleConfig())
        if (loadout && !UI::KZExtensions::IsConfigDistantSupport(*loadout))
            melee = loadout->id();
    ASSERT_NE(melee, 0u) << "the sample gear has a melee loadout";
    page->OnCfgSelect(melee);
    EXPECT_EQ(Floating(), Trans(Rules::kMeleeSupporterText));
}

TEST_F(RaidMenuTest, ACreatedRoomTurnsTheMenuToTheRoomPaneWhichAJoiningPeerRedraws) {
    SignInRaider(3, 1, 0);
    ConnectSocket();
    RaidMenuLogic* menu = Open();
    DefaultRaid* page = menu->DefaultRiad();
    menu->SwitchToSeries(1);
    page->SelectDifficuly(0);
    Click(page->_btnCreate);
    Settle();
    auto* chooser = world.Main->getMenu<Hero::ConfigSelectMenu>();
    ASSERT_NE(chooser, nullptr);
    chooser->unpopMe();
    // The chooser's answer: a loadout whose first supporter fights from range.
    std::uint32_t ranged = 0;
    for (const auto& loadout : *Data::UserData::Instance().BattleConfig())
        if (loadout && UI::KZExtensions::IsConfigDistantSupport(*loadout))
            ranged = loadout->id();
    ASSERT_NE(ranged, 0u) << "the sample gear has a ranged loadout";
    page->OnCfgSelect(ranged);
    SettleSocket();
    const auto& held = Data::UserData::Instance().GroupRoom();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Info.ownerid(), characterId);
    EXPECT_EQ(held->Info.mapid(), Config::TeamWorkTable::GetCode(page->SeriesId(), 3, 0));

    RaidTeam* team = menu->RaidTeam();
    EXPECT_FALSE(page->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(team->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(menu->_tabApply->GetGameObject()->ActiveSelf()) << "the captain's applications";
    EXPECT_TRUE(Shown(team->_btnEnter));
    EXPECT_TRUE(Shown(team->_btnDissolve));
    EXPECT_FALSE(Shown(team->_btnLeave));
    EXPECT_EQ(team->_captainBox->Shown()->ID()->Value(), characterId);
    EXPECT_TRUE(Shown(team->_captainBox->_captainGo));
    // The room's stamp is on the server's wall clock, which the stepped client clock trails here.
    Flint::ClientTime::setTime(platform::DateTime::UtcNow().AddSeconds(1));
    team->ShowLeftTime();
    const std::string left = LabelText(team->_leftTime);
    EXPECT_TRUE(left.starts_with("1:") || left.starts_with("2:0:0")) << left;

    // A room of four: three member slots, empty ones with their invite button. A peer joins (the
    // member push): its card, escaped, and the tank mark on whoever is ahead.
    const std::uint32_t peer = SampleCharacter("raid-peer");
    Message::GroupRoomPlayerChangeMsg joined;
    joined.set_isjoin(true);
    auto& summary = *joined.mutable_player();
    summary = Data::UserData::Instance().ToSimpleData();
    summary.set_id(peer);
    summary.set_name("[b]Bo");
    RaidRoom::Instance().Rules().ApplyPlayerChange(joined);
    platform::ui::UiDriver::Step(2);
    GroupRaidTeammateBox* first = team->_teammateBoxes[0].Get();
    ASSERT_TRUE(first->Shown());
    EXPECT_EQ(LabelText(first->_name), UI::NewUIText::EscapeMarkup("[b]Bo"));
    EXPECT_TRUE(Shown(first->_captainGo)) << "the captain sees the mark on every card";
    EXPECT_FALSE(team->_teammateBoxes[1]->Shown());
    EXPECT_TRUE(Shown(team->_teammateBoxes[1]->_btnInvite));
    EXPECT_TRUE(first->_tabTank->Active());
    EXPECT_FALSE(team->_captainBox->_tabTank->Active());

    // Two of four: enter asks first.
    Click(team->_btnEnter);
    Settle();
    auto* ask = world.Main->getMenu<UI::WhetherMenu>();
    ASSERT_NE(ask, nullptr);
}

TEST_F(RaidMenuTest, TheBattlePaneShowsTheOutcomeTheRewardsAndTheClaimReturnsToSelection) {
    SignInRaider(3, 1, 0);
    const std::uint32_t captain = characterId + 1000;
    Message::GroupRoomInfo info = Room(captain, {captain, characterId}, 4, kTwoBosses);
    RaidMenuLogic* menu = Open();  // after the login's room check, which finds none
    Join(info);
    RaidTeam* team = menu->RaidTeam();
    EXPECT_FALSE(menu->DefaultRiad()->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(team->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shown(team->_btnLeave));
    EXPECT_FALSE(Shown(team->_btnEnter));
    EXPECT_FALSE(Shown(team->_captainBox->_captainGo)) << "a member sees no captain mark";
    EXPECT_FALSE(menu->_tabApply->GetGameObject()->ActiveSelf());

    // Failed at the second boss: the first beaten, the failed mark on the second.
    Message::GroupRoomStatusChangeMsg failed;
    failed.set_status(Message::Failed);
    *failed.mutable_info() = info;
    failed.mutable_info()->set_status(Message::Failed);
    failed.mutable_info()->set_currentbossid(1);
    RaidRoom::Instance().Rules().ApplyStatusChange(&failed);
    RaidBattle* battle = menu->Battle();
    ASSERT_TRUE(battle->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(team->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shown(battle->_failed));
    EXPECT_TRUE(Shown(battle->_win[0]));
    EXPECT_FALSE(Shown(battle->_win[1]));
    EXPECT_TRUE(Shown(battle->_fail[1]));
    EXPECT_FALSE(Shown(battle->_fail[0]));
    EXPECT_FALSE(battle->_monsters[2]->GetGameObject()->ActiveSelf()) << "two bosses";
    EXPECT_EQ(LabelText(battle->_btnRewardText), Trans(Rules::kFailedRewardText));
    EXPECT_TRUE(Enabled(battle->_btnReward));

    // Passed, seen by a member: the assistant rewards, three then one.
    Message::GroupRoomStatusChangeMsg passed = failed;
    passed.set_status(Message::Passed);
    passed.mutable_info()->set_status(Message::Passed);
    passed.mutable_info()->set_currentbossid(2);
    for (std::uint32_t id : {100001u, 100003u, 102001u})
        passed.mutable_info()->add_rewards()->set_id(id);
    passed.mutable_info()->add_assistantrewards()->set_id(100001);
    RaidRoom::Instance().Rules().ApplyStatusChange(&passed);
    EXPECT_TRUE(Shown(battle->_success));
    EXPECT_TRUE(Shown(battle->_rewardGo));
    EXPECT_EQ(LabelText(battle->_btnRewardText), Trans(Rules::kRewardText));
    EXPECT_TRUE(battle->_rewards[0]->GetGameObject()->ActiveSelf());
    for (int i = 1; i < RaidBattle::kRewardBoxes; ++i)
        EXPECT_FALSE(battle->_rewards[i]->GetGameObject()->ActiveSelf()) << i;
    // A beaten boss's tab is chosen; without fight statistics nothing opens.
    battle->_monsters[0]->SetState(true, true);
    EXPECT_EQ(battle->SelectedMonster(), 0);

    // The room goes (as after the claim): back to the selection pane.
    RaidRoom::Instance().Rules().ApplyLeave(nullptr);
    EXPECT_TRUE(menu->DefaultRiad()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(battle->GetGameObject()->ActiveSelf());
}

TEST_F(RaidMenuTest, ARoomOfARaidTheTablesLackLeavesItsPartsEmptyAndTheMenuUsable) {
    SignInRaider(3, 1, 0);
    RaidMenuLogic* menu = Open();
    Message::GroupRoomInfo info = Room(characterId, {characterId}, 3, 65536 * 9 + 2 * 256);
    info.clear_timestamp();
    Join(info);
    RaidTeam* team = menu->RaidTeam();
    ASSERT_TRUE(team->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LabelText(team->_title), "");
    EXPECT_EQ(LabelText(team->_leftTime), "") << "no stamp, no time";
    team->_allMonsters->Show(0);
    EXPECT_FALSE(team->_allMonsters->GetGameObject()->ActiveSelf()) << "no bosses to preview";
    EXPECT_TRUE(Shown(team->_btnEnter));
    // Its battle pane likewise: no title, no boss tabs.
    Message::GroupRoomStatusChangeMsg failed;
    failed.set_status(Message::Failed);
    *failed.mutable_info() = info;
    failed.mutable_info()->set_status(Message::Failed);
    RaidRoom::Instance().Rules().ApplyStatusChange(&failed);
    RaidBattle* battle = menu->Battle();
    ASSERT_TRUE(battle->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LabelText(battle->_title), "");
    for (const auto& tab : battle->_monsters)
        EXPECT_FALSE(tab->GetGameObject()->ActiveSelf());
}

TEST_F(RaidMenuTest, ARunningRaidShowsTheCaptainTheWayBackAndTheMemberADisabledClaim) {
    SignInRaider(3, 1, 0);
    RaidMenuLogic* menu = Open();
    for (const bool captain : {true, false}) {
        SCOPED_TRACE(captain);
        const std::uint32_t owner = captain ? characterId : characterId + 1000;
        Message::GroupRoomInfo info = Room(owner, {owner, characterId}, 4, kTwoBosses);
        info.set_status(Message::Started);
        info.mutable_timestamp()->set_seconds(Flint::ClientTime::Now().ToUnixTimeSeconds() - 125);
        Join(info);
        RaidBattle* battle = menu->Battle();
        ASSERT_TRUE(battle->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(Shown(battle->_inBattle));
        EXPECT_EQ(Shown(battle->_btnRestore), captain);
        EXPECT_EQ(Shown(battle->_btnReward), !captain);
        EXPECT_FALSE(Enabled(battle->_btnReward));
        EXPECT_TRUE(battle->_usedTime->GetGameObject()->ActiveSelf());
        const std::string used = LabelText(battle->_usedTime);
        EXPECT_TRUE(used == "2:5" || used == "2:6") << used;
    }
}

TEST_F(RaidMenuTest, AGroupRaidFromTheChooserThroughAPeersJoiningToBothClaims) {
    constexpr std::int32_t kOneBoss = 65536 + 2 * 256;  // series 1, level 2, normal: a room of 3
    constexpr std::uint32_t kGold = 100001;             // the captain's and the assistant's draw
    SignInRaider(3, 1, 0);
    ConnectSocket();
    RaidMenuLogic* menu = Open();
    DefaultRaid* page = menu->DefaultRiad();
    menu->SwitchToSeries(1);
    page->_tabLevels[0]->SetState(true, false);
    page->SelectDifficuly(0);
    ASSERT_EQ(page->SelectedCode(), kOneBoss);
    std::uint32_t ranged = 0;
    for (const auto& loadout : *Data::UserData::Instance().BattleConfig())
        if (loadout && UI::KZExtensions::IsConfigDistantSupport(*loadout))
            ranged = loadout->id();
    page->OnCfgSelect(ranged);
    SettleSocket();
    ASSERT_TRUE(Data::UserData::Instance().GroupRoom());
    const std::uint32_t roomId = Data::UserData::Instance().GroupRoom()->Info.id();
    bool admitting = false;
    socket->GroupRaidAutoAdd(true, [&] { admitting = true; });
    SettleSocket();
    ASSERT_TRUE(admitting);

    // The peer joins; the member push redraws the room pane with its card and the tank mark.
    RaidTest::Peer peer(server);
    const auto created = peer.session.SignInAndCreate("raid-peer-b", R"({"Name":"[i]Cy"})");
    ASSERT_TRUE(created.success()) << created.message();
    peer.id = static_cast<std::uint32_t>(std::stoul(created.message()));
    peer.counters.player = peer.id;
    peer.counters.assistChance = 1;
    peer.Connect(server);
    const auto joined = peer.Ask<Message::GroupRoomInfoMsg>(Net::RPCCmd::GroupRaidJoin,
                                                            RaidTest::Action(roomId, 0, 0));
    ASSERT_TRUE(peer.rules.ApplyJoin(joined.get()));
    RaidTeam* team = menu->RaidTeam();
    ASSERT_TRUE(StepUntil([&] { return team->_teammateBoxes[0]->Shown() != nullptr; }));
    platform::ui::UiDriver::Step(2);
    EXPECT_EQ(LabelText(team->_teammateBoxes[0]->_name), UI::NewUIText::EscapeMarkup("[i]Cy"));
    EXPECT_FALSE(team->_teammateBoxes[1]->Shown());
    EXPECT_FALSE(team->_teammateBoxes[2]->GetGameObject()->ActiveSelf()) << "a room of three";
    const bool memberTank = team->_teammateBoxes[0]->_tabTank->Active();
    EXPECT_NE(memberTank, team->_captainBox->_tabTank->Active()) << "one tank mark";
    Picture("raid-room.png");

    // The start (50) and the captain's report of the won fight, as the raid battle sends it.
    bool started = false;
    socket->GroupRaidStart([&](const auto&) { started = true; });
    SettleSocket();
    ASSERT_TRUE(started);
    ASSERT_TRUE(StepUntil([&] { return menu->Battle()->GetGameObject()->ActiveSelf(); }));
    EXPECT_TRUE(Shown(menu->Battle()->_btnRestore)) << "the captain's way back";
    DataStructs::MultiPlayerBattleInfo fight;
    for (std::uint32_t id : {characterId, peer.id}) {
        auto& info = *fight.add_playerinfos();
        info.mutable_playerinfo()->set_id(id);
        info.mutable_playerinfo()->set_hp(100);
        info.mutable_playerinfo()->set_dealt(5000);
    }
    socket->GroupRaidReport(fight);
    SettleSocket();
    RaidBattle* battle = menu->Battle();
    ASSERT_TRUE(StepUntil([&] { return Shown(battle->_success); }));
    EXPECT_TRUE(Shown(battle->_win[0]));
    EXPECT_TRUE(Enabled(battle->_btnReward));
    EXPECT_FALSE(Shown(battle->_btnRestore));
    EXPECT_TRUE(battle->_rewards[0]->GetGameObject()->ActiveSelf()) << "the captain's rewards";
    Picture("raid-battle.png");

    // The reward button stores the captain's rewards and returns to the selection pane; the
    // peer's claim pays the assistant rewards.
    const std::int64_t before = Data::StoreSinks::GroupRoom().ItemCount(kGold);
    Click(battle->_btnReward);
    SettleSocket();
    EXPECT_GT(Data::StoreSinks::GroupRoom().ItemCount(kGold), before);
    EXPECT_FALSE(Data::UserData::Instance().GroupRoom());
    EXPECT_TRUE(page->GetGameObject()->ActiveSelf());
    const auto reward = peer.Ask<Message::GroupRaidRewardMsg>(Net::RPCCmd::GroupRaidReward);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->success()) << reward->message();
    peer.rules.ApplyReward(reward.get());
    EXPECT_GT(peer.counters.ItemCount(kGold), 0);
}

}  // namespace
}  // namespace Orvex::Raid::test
