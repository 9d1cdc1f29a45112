// The raid menu on the running local server for a signed-in player with the sample gear: the
// selection pane (series of the day, attempts, level and difficulty tabs, rewards, bosses, create
// through the chooser into a room), the room pane a peer's joining redraws (cards, captain marks,
// tank mark, enter asking first when not full), and the battle pane with its marks, rewards and
// the claim that returns the menu to the selection pane.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Configs/TeamWork.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "Messages/ChatMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/SystemLimitManager.h"
#include "data/gear/ArtifactTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossRankingListTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/modes/TeamWorkTable.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "app/AppPopupSeams.h"
#include "features/gear/artifacts/ArtifactLayouts.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/modes/floorrank/FloorPlayerBox.h"
#include "features/modes/floorrank/FloorRankScreens.h"
#include "features/modes/floorrank/FloorTimeRankMenu.h"
#include "features/hero/ConfigSelectMenu.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/HeroLayouts.h"
#include "features/modes/raid/RaidFeature.h"
#include "features/modes/raid/RaidRoom.h"
#include "battle/flow/GameManager.h"
#include "data/social/ChatRules.h"
#include "data/social/FriendRules.h"
#include "app/chat/ChatClient.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/social/chat/ChatPanelMsg.h"
#include "features/modes/raid/screens/DefaultRaid.h"
#include "features/modes/raid/screens/GroupRaidInvite.h"
#include "features/modes/raid/screens/RaidApplyList.h"
#include "features/modes/raid/screens/RaidInviteLabel.h"
#include "features/modes/raid/screens/RaidListLayouts.h"
#include "features/modes/raid/screens/RaidListRules.h"
#include "features/modes/raid/screens/RaidRoomList.h"
#include "features/modes/raid/screens/TeamDetailMenuLogic.h"
#include "features/modes/raid/screens/GroupRaidTeammateBox.h"
#include "features/modes/raid/screens/RaidBattle.h"
#include "features/modes/raid/screens/RaidMenuLogic.h"
#include "features/modes/raid/screens/RaidScreenRules.h"
#include "features/modes/raid/screens/RaidScreens.h"
#include "features/modes/raid/screens/RaidTeam.h"
#include "features/modes/raid/screens/ShowRaidMonster.h"
#include "features/gear/supporters/SupporterServerFixture.h"
#include "framework/ClientTime.h"
#include "net/OXTCPManager.h"
#include "net/RefusalShow.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/web/WebRequest.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/sinks/StoreSinks.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerSession.h"
#include "RaidPeer.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ReadablePrint.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"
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
        rows.LoadSample<Config::BossRankingListTable>();
        rows.LoadSample<Config::StageTable>();
        UI::PopupSeams::Reset();
        UI::PopupMenus::RegisterAll();
        // The pictures read better in a font with the screens' Chinese texts, where there is one.
        const char* cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        if (std::filesystem::exists(cjk))
            UI::PopupMenus::SetFont(platform::ui::DynamicFont::LoadFile(cjk, "MicroHei"));
        Hero::HeroFeature::Install();
        RaidFeature::Install();
        RaidScreens::Install();
        FloorRank::FloorRankScreens::Install();
        App::AppPopupSeams::Install();  // the application's dialogs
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
        Raid::GetRoomById(*socket, 0, [&](const auto&) { answered = true; });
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

// A character name stored before the server refused markup in new names: the client still
// prints it as written, never as markup.
void KeptName(devserver::DevServer& server, std::uint32_t id, const std::string& name) {
    Data::CharacterDataProto record;
    ASSERT_TRUE(record.ParseFromString(server.State().FindCharacter(id)->Data));
    record.set_name(name);
    server.State().SetCharacterData(id, record.SerializeAsString());
    server.State().Execute("UPDATE characters SET name = ? WHERE id = ?", {name, std::int64_t{id}});
}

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
        // The caption the tab prints reads locked exactly while the level is not reached.
        const auto* caption = tab->TabButton->GetGameObject()->Find("Label");
        ASSERT_NE(caption, nullptr);
        const platform::Color printed = caption->GetComponent<platform::ui::UiLabel>()->GetColor();
        EXPECT_EQ(printed == page->_lockedColor, i >= 2);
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
    // The second boss's extra skills are 0 and 2011: the first box hidden, the second shown.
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
    // The member cards hold the real supporter and artifact cards.
    struct Cards {
        Cards() {
            Artifacts::ArtifactLayouts::RegisterAll();
            Supporters::SupporterCardLayouts::Install();
        }
        ~Cards() { UI::CardSeams::Reset(); }
    } cards;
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
    // The room's stamp is on the server's wall clock, which the stepped client clock trails here:
    // a second after the stamp, however long the machine took to get here.
    ASSERT_TRUE(held->Info.has_timestamp());
    Flint::ClientTime::setTime(Flint::ClientTime::FromServer(held->Info.timestamp()).AddSeconds(1));
    team->ShowLeftTime();
    const std::string left = LabelText(team->_leftTime);
    EXPECT_TRUE(left.starts_with("1:")) << left;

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

    // The small cards on a member card print their names and levels readable the moment a text
    // comes, however long it is: no shrinking to fit their box, no waiting for the frame's end (the
    // card is drawn at 0.45 of its size on the design screen).
    for (const char* path :
         {"HaveData/Artifact/Name", "HaveData/Artifact/Level", "HaveData/Supporter/Name",
          "HaveData/Supporter/Level", "HaveData/Supporter/Employed/LevelCaption"}) {
        auto* label = UI::PartAt<platform::ui::UiLabel>(first->GetGameObject(), path);
        ASSERT_NE(label, nullptr) << path;
        EXPECT_TRUE(label->GetGameObject()->ActiveInHierarchy()) << path;
        label->SetText("Lv.10 一二三四五六七八九十");
        EXPECT_EQ(label->FinalFontSize(), label->FontSize()) << path;
        EXPECT_GE(static_cast<float>(label->FinalFontSize()) * 0.45f, UI::ReadablePrint::kMinPoints)
            << path;
    }
    // Its supporter card's skill stars keep a row of their own, clear of the name, the level plate
    // and the painter's line above them, at the size the lines print.
    {
        GameObject* small = first->GetGameObject()->Find("HaveData/Supporter");
        ASSERT_NE(small, nullptr);
        const auto boxOf = [](platform::ui::UiWidget& w) {
            auto corners = w.WorldCorners();
            if (auto* label = dynamic_cast<platform::ui::UiLabel*>(&w)) {
                // A label's print may reach past its box.
                const platform::Vector2 printed = label->PrintedSize();
                const platform::Vector3 scale = w.GetTransform()->LossyScale();
                const float cx = (corners[0].x + corners[2].x) / 2;
                const float cy = (corners[0].y + corners[2].y) / 2;
                const float hw =
                    std::max(std::abs(corners[2].x - corners[0].x), printed.x * std::abs(scale.x)) /
                    2;
                const float hh =
                    std::max(std::abs(corners[2].y - corners[0].y), printed.y * std::abs(scale.y)) /
                    2;
                corners[0] = {cx - hw, cy - hh, 0};
                corners[2] = {cx + hw, cy + hh, 0};
            }
            return std::array<float, 4>{
                std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)};
        };
        const auto meet = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
            return std::min(a[2], b[2]) > std::max(a[0], b[0]) &&
                   std::min(a[3], b[3]) > std::max(a[1], b[1]);
        };
        auto* name = UI::PartAt<platform::ui::UiLabel>(small, "Name");
        ASSERT_NE(name, nullptr);
        name->SetText("火焰法师·朵拉");
        int stars = 0;
        for (auto* star : small->Find("Stars")->GetComponentsInChildren<platform::ui::UiSprite>()) {
            ++stars;
            for (auto* label : small->GetComponentsInChildren<platform::ui::UiLabel>()) {
                if (label->Text().empty())
                    continue;
                EXPECT_FALSE(meet(boxOf(*star), boxOf(*label)))
                    << star->GetGameObject()->Name() << " over " << label->GetGameObject()->Name()
                    << " \"" << label->Text() << "\"";
            }
        }
        EXPECT_GT(stars, 0);
    }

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
    Raid::SetRoomAutoAdd(*socket, true, [&] { admitting = true; });
    SettleSocket();
    ASSERT_TRUE(admitting);

    // The peer joins; the member push redraws the room pane with its card and the tank mark.
    RaidTest::Peer peer(server);
    const auto created = peer.session.SignInAndCreate("raid-peer-b", R"({"Name":"Cy"})");
    ASSERT_TRUE(created.success()) << created.message();
    peer.id = static_cast<std::uint32_t>(std::stoul(created.message()));
    KeptName(server, peer.id, "[i]Cy");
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
    Raid::StartRoom(*socket, [&](const auto&) { started = true; });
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
    Raid::ReportRoomBattle(*socket, fight);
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

// A peer of the finding tests: its bare socket signed in with its own session, its name (when
// given) one kept from before the server refused markup in new names.
void ConnectFinder(RaidTest::Peer& peer, devserver::DevServer& server, const char* uid,
                   const char* param, const char* keptName = nullptr) {
    const auto created = peer.session.SignInAndCreate(uid, param);
    ASSERT_TRUE(created.success()) << created.message();
    peer.id = static_cast<std::uint32_t>(std::stoul(created.message()));
    if (keptName != nullptr)
        KeptName(server, peer.id, keptName);
    peer.counters.player = peer.id;
    peer.counters.raidChance = 1;
    peer.counters.assistChance = 1;
    peer.Connect(server);
}

// A chat client signed in with a session's token, past its login.
Chat::ChatClient* FinderChat(const std::string& token, TestSupport::LocalServerSession& session) {
    auto* chat = platform::GameObject::Create("Chat")->AddComponent<Chat::ChatClient>();
    chat->SetTokenSource([token] { return token; });
    chat->ServerStatus = std::make_shared<Message::ChatServerStatusMsg>(
        session.Post<Message::ChatServerStatusMsg>("/UlmarchCenter/ChatCenter/GetStatus", {}));
    chat->StartClient();
    EXPECT_TRUE(
        TestSupport::LocalServerSession::StepUntil([chat] { return chat->IsAuthed.Value(); }));
    return chat;
}

TEST_F(RaidMenuTest, APeersRoomIsFoundAppliedToInvitedFromAndSharedWithAFriendByChat) {
    constexpr std::int32_t kOneBoss = 65536 + 2 * 256;  // series 1, level 2, normal: a room of 3
    RaidTest::Peer cara(server), bob(server);
    ConnectFinder(cara, server, "finder-cara", R"({"Name":"Cara","Gender":true})", "[b]Cara");
    ConnectFinder(bob, server, "finder-bob", R"({"Name":"Bob"})");
    // The player and Bob are friends on the server; the client holds Bob's summary.
    SignInRaider(3, 1, 0);
    const std::uint32_t bobId = bob.id;
    auto record = Stored();
    auto* relation = record.add_friends();
    relation->set_id(bobId);
    relation->set_relation(Data::FriendRules::Friend);
    Store(record);
    ConnectSocket();
    Data::UserData::Instance().RaidAssistantChance()->SetValue(1);

    // Cara opens a room that takes applications.
    const auto created = cara.Ask<Message::GroupRoomInfo>(Net::RPCCmd::GroupRaidCreate,
                                                          RaidTest::Action(0, 0, kOneBoss));
    ASSERT_TRUE(cara.rules.ApplyCreate(created.get()));
    const std::uint32_t roomId = created->id();

    // The list tab finds it, with the captain's card escaped.
    RaidMenuLogic* menu = Open();
    ASSERT_NE(menu->_roomList.Get(), nullptr);
    RaidRoomList* list = menu->_roomList.Get();
    menu->TabToList();
    SettleSocket();
    ASSERT_TRUE(list->OnlyAvaliable());
    ASSERT_EQ(list->_data.size(), 1u);
    EXPECT_EQ(list->_data[0]->Data().id(), roomId);
    EXPECT_EQ(LabelText(list->_leftAssistantChance), "1/3");
    platform::ui::UiDriver::Step(2);
    ASSERT_EQ(list->ShowedList().size(), 1u);
    auto* row = dynamic_cast<GroupRaidRoomBox*>(list->ShowedList().begin()->second);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(LabelText(row->_captain->_name), UI::NewUIText::EscapeMarkup("[b]Cara"));
    EXPECT_FALSE(Shown(row->_captain->_btnKick));
    Picture("raid-room-list.png");
    // Without the filter the list asks for every room at once.
    Click(list->_btnOnlyAvaliable);
    EXPECT_FALSE(list->OnlyAvaliable());
    EXPECT_FALSE(Shown(list->_onlyAvaliableGo));
    SettleSocket();
    EXPECT_EQ(list->_data.size(), 1u);

    // The row opens the room's detail menu, which applies.
    Click(row->_btnInvite);
    TeamDetailMenuLogic* detail = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (detail = world.Main->getMenu<TeamDetailMenuLogic>()); }));
    Settle();
    ASSERT_TRUE(detail->Room());
    EXPECT_EQ(detail->Room()->Info.id(), roomId);
    EXPECT_TRUE(Shown(detail->_btnApply));
    EXPECT_EQ(detail->_captainBox->Shown()->ID()->Value(), cara.id);
    // A loadout whose first supporter fights in melee cannot apply; a ranged one can.
    for (const auto& loadout : *Data::UserData::Instance().BattleConfig()) {
        if (loadout && !UI::KZExtensions::IsConfigDistantSupport(*loadout)) {
            detail->OnSelect(*loadout);
            EXPECT_FALSE(Enabled(detail->_btnApply));
        }
    }
    for (const auto& loadout : *Data::UserData::Instance().BattleConfig()) {
        if (loadout && UI::KZExtensions::IsConfigDistantSupport(*loadout))
            detail->OnSelect(*loadout);
    }
    EXPECT_TRUE(Enabled(detail->_btnApply));
    Click(detail->_btnApply);
    SettleSocket();
    EXPECT_EQ(Floating(), Trans(RaidListRules::kAppliedText));
    Settle();
    EXPECT_EQ(world.Main->getMenu<TeamDetailMenuLogic>(), nullptr);

    // Cara takes the application in (47): the client's menu turns to the room pane.
    const auto held = cara.Ask<Message::GroupRoomInfo>(Net::RPCCmd::GroupRaidCheck);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->appliedplayers_size(), 1);
    EXPECT_EQ(held->appliedplayers(0), characterId);
    const auto invited = cara.Ask<Message::GroupRoomInfoMsg>(Net::RPCCmd::GroupRaidInvite,
                                                             RaidTest::Action(0, characterId, 0));
    ASSERT_TRUE(invited && invited->success()) << (invited ? invited->message() : "");
    ASSERT_TRUE(StepUntil([&] { return RaidRoom::Instance().RoomId() == roomId; }));
    Settle();
    EXPECT_TRUE(menu->RaidTeam()->GetGameObject()->ActiveSelf());

    // The player invites Bob privately: the server registers him (55), the chat forwards it once.
    Chat::ChatClient* chat = FinderChat(token, cara.session);
    ASSERT_EQ(Chat::ChatClient::Instance(), chat);
    Chat::ChatClient* bobChat = FinderChat(bob.session.token, bob.session);
    std::vector<Message::RaidInviteMsg> bobPrivate, bobPublic, ownCopies;
    bobChat->PrivateInviteMsg.Subscribe([&](const auto& m) { bobPrivate.push_back(m); })
        .AddTo(subscriptions);
    bobChat->PublicInviteMsg.Subscribe([&](const auto& m) { bobPublic.push_back(m); })
        .AddTo(subscriptions);
    chat->PrivateInviteMsg.Subscribe([&](const auto& m) { ownCopies.push_back(m); })
        .AddTo(subscriptions);
    Data::SimpleUserData bobSummary;
    bobSummary.set_id(bobId);
    bobSummary.set_name("Bob");
    bobSummary.set_level(3);
    Data::GameManager::AllFriendData()[bobId] = std::make_shared<Data::SimpleUserData>(bobSummary);

    RaidTeam* team = menu->RaidTeam();
    team->OnInviteClicked();
    GroupRaidInvite* panel = team->_invite->GetComponent<GroupRaidInvite>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !panel->FriendBoxes().empty(); }));
    EXPECT_TRUE(panel->InvitePublic());
    EXPECT_FALSE(panel->InviteGuild()) << "no guild channel";
    EXPECT_FALSE(Enabled(panel->_btnInviteGuild));
    InviteFriendBox* bobRow = panel->FriendBoxes()[0].Get();
    EXPECT_EQ(bobRow->Id(), bobId);
    bobRow->SetSelected(true);
    panel->SetInvitePublic(false);
    panel->_input->SetValue("[b]go");
    Click(panel->_btnInvite);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return !bobPrivate.empty() && !ownCopies.empty(); }));
    platform::ui::UiDriver::Step(5);
    EXPECT_EQ(bobPrivate.size(), 1u);
    EXPECT_EQ(bobPrivate[0].from(), characterId);
    EXPECT_EQ(bobPrivate[0].to(), bobId);
    EXPECT_EQ(bobPrivate[0].info().id(), roomId);
    EXPECT_EQ(ownCopies.size(), 1u);
    EXPECT_EQ(ownCopies[0].to(), bobId);
    EXPECT_EQ(Floating(), Trans(GroupRaidInvite::kSentText));

    // Bob's line: the sender, the raid, the escaped text; it opens the room by id.
    GameObject* line = platform::GameObject::Create("InviteLine");
    line->GetTransform()->SetParent(world.Main->GetTransform(), false);
    line->GetTransform()->SetLocalPosition({0, -300, 0});
    RaidListLayouts::BuildInviteLine(line);
    auto* label = line->GetComponent<RaidInviteLabel>();
    label->Init(std::make_shared<Chat::ChatPanelMsg>(bobPrivate[0]));
    EXPECT_EQ(LabelText(label->_description), " ——" + UI::NewUIText::EscapeMarkup("[b]go"));
    EXPECT_NE(LabelText(label->_name).find(Data::UserData::Instance().Name()->Value().value_or("")),
              std::string::npos);
    Picture("raid-invite-line.png");
    const auto opened = bob.Ask<Message::GroupRoomInfo>(Net::RPCCmd::GroupRaidGetRoom, [&] {
        auto id = std::make_shared<Message::SingleIdMsg>();
        id->set_id(bobPrivate[0].info().id());
        return id;
    }());
    ASSERT_TRUE(opened);

    // Bob is no member: his own invitation to the room is refused; the player's public one
    // reaches him.
    std::optional<Message::CommonMsg> refused;
    bobChat->SendInvite(bobPrivate[0], Data::ChatRules::PublicRaidInvite,
                        [&](const Message::CommonMsg& r) { refused = r; });
    ASSERT_TRUE(StepUntil([&] { return refused.has_value(); }));
    EXPECT_FALSE(refused->success());
    team->OnInviteClicked();
    ASSERT_TRUE(StepUntil([&] { return panel->GetGameObject()->ActiveSelf(); }));
    Settle();
    Click(panel->_btnInvite);
    ASSERT_TRUE(StepUntil([&] { return !bobPublic.empty(); }));
    EXPECT_EQ(bobPublic[0].from(), characterId);

    // Bob joins once the captain admits by itself.
    EXPECT_TRUE(cara.Succeeds(Net::RPCCmd::GroupRaidSetAutoAdd, RaidTest::Wanted(true)));
    const auto joined = bob.Ask<Message::GroupRoomInfoMsg>(Net::RPCCmd::GroupRaidJoin,
                                                           RaidTest::Action(opened->id(), 0, 0));
    ASSERT_TRUE(joined && joined->success());
    EXPECT_TRUE(joined->has_roominfo());
    Data::GameManager::AllFriendData().clear();

    // Cara and Bob cleared floor 1, Cara also floor 2; the player stands on floor 1. Its floor-1
    // ranking lists both, fastest first, with help offered; on floor 2 nobody's help is offered.
    for (const auto& [who, floor, seconds] :
         {std::tuple{cara.id, 1u, "30"}, std::tuple{bob.id, 1u, "25"},
          std::tuple{cara.id, 2u, "50"}}) {
        ASSERT_TRUE(Post<Message::CommonMsg>("/UlmarchGame/Dev/FloorClear",
                                             {{"player", std::to_string(who)},
                                              {"floor", std::to_string(floor)},
                                              {"seconds", seconds}})
                        .success());
    }
    auto& user = Data::UserData::Instance();
    user.Floor()->SetValue(1);
    user.SystemUnlock()->SetValue(user.SystemUnlock()->Value() |
                                  static_cast<std::int64_t>(Config::SystemUnlockType::FloorHelp));
    FloorRank::FloorTimeRankMenu* ranking = nullptr;
    world.Battle->popMenu<FloorRank::FloorTimeRankMenu>(
        FloorRank::FloorTimeRankMenu::MenuName,
        [&](FloorRank::FloorTimeRankMenu* m) { ranking = m; });
    ASSERT_TRUE(StepUntil([&] { return ranking != nullptr; }));
    SettleSocket();
    Settle();
    ASSERT_EQ(ranking->Floor(), 1u);
    const std::string floorOne[] = {"Bob", UI::NewUIText::EscapeMarkup("[b]Cara")};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        FloorRank::FloorPlayerBox* row = ranking->_boxes[i].Get();
        ASSERT_TRUE(row->GetGameObject()->ActiveSelf());
        EXPECT_EQ(LabelText(row->_name), floorOne[i]);
        EXPECT_TRUE(Shown(row->_btnHelp));
    }
    EXPECT_FALSE(ranking->_boxes[2]->GetGameObject()->ActiveSelf());
    Click(ranking->_btnArrowRight);
    SettleSocket();
    Settle();
    ASSERT_EQ(ranking->Floor(), 2u);
    FloorRank::FloorPlayerBox* second = ranking->_boxes[0].Get();
    ASSERT_TRUE(second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LabelText(second->_name), UI::NewUIText::EscapeMarkup("[b]Cara"));
    EXPECT_FALSE(Shown(second->_btnHelp));
}

TEST_F(RaidMenuTest, TheCaptainsApplicantsSortAndAJoinRefusalLeadsToTheTeamTab) {
    SignInRaider(3, 1, 0);
    ConnectSocket();
    RaidMenuLogic* menu = Open();
    RaidApplyList* apply = menu->_applyList.Get();
    ASSERT_NE(apply, nullptr);
    // Three applicants, the last the strongest.
    Message::GroupRoomInfo info = Room(characterId, {characterId}, 4, kTwoBosses);
    for (std::uint64_t id : {characterId + 1, characterId + 2, characterId + 3})
        info.add_appliedplayers(id);
    Join(info);
    for (std::uint32_t i = 1; i <= 3; ++i) {
        Data::SimpleUserData summary = Data::UserData::Instance().ToSimpleData();
        summary.set_id(characterId + i);
        summary.set_combatpoint(i == 3 ? 9000 : 100);
        RaidRoom::Instance().Rules().CacheApplicant(summary);
    }
    apply->SortData();
    const auto order = [&] {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : apply->_data)
            ids.push_back(entry->Data()->ID()->Value() - characterId);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<std::uint32_t>{3, 2, 1}));
    apply->SetSorter(Data::SortType::CombatPoint);
    EXPECT_EQ(order(), (std::vector<std::uint32_t>{3, 2, 1}));
    EXPECT_EQ(LabelText(apply->_sortLabel), Trans(10897));
    apply->_data.clear();
    apply->SetSorter(Data::SortType::CombatPoint);  // the same sort: nothing redone
    EXPECT_TRUE(apply->_data.empty());

    // The player's own room shows no apply button.
    UI::MenuBase::Param param;
    param.emplace_back(Data::GroupRoomData::From(info));
    TeamDetailMenuLogic* detail = nullptr;
    world.Main->popMenu<TeamDetailMenuLogic>(
        TeamDetailMenuLogic::MenuName, [&](TeamDetailMenuLogic* m) { detail = m; }, true,
        std::move(param));
    ASSERT_TRUE(StepUntil([&] { return detail != nullptr; }));
    EXPECT_FALSE(Shown(detail->_btnApply));
    // The captain alone: the average is the captain's own combat power as its record holds it
    // (the sample character's, never zero; this fixture's own store computes none).
    const std::string recommend = LabelText(detail->_recommendTeam);
    EXPECT_NE(recommend.find("平均战力："), std::string::npos) << recommend;
    EXPECT_EQ(recommend.find("平均战力：0"), std::string::npos) << recommend;

    // A room on the server, then a peer's: the application is refused with "已有队伍", whose hint
    // leads to the raid menu's team tab.
    bool made = false;
    Raid::CreateRoom(*socket, 0, 65536 + 2 * 256,
                     [&](bool answered, const auto&) { made = answered; });
    SettleSocket();
    ASSERT_TRUE(made);
    RaidTest::Peer dan(server);
    ConnectFinder(dan, server, "finder-dan", R"({"Name":"Dan"})");
    const auto other = dan.Ask<Message::GroupRoomInfo>(Net::RPCCmd::GroupRaidCreate,
                                                       RaidTest::Action(0, 0, 65536 + 2 * 256));
    ASSERT_TRUE(other);
    detail->InitRoom(
        std::make_shared<const Data::GroupRoomData>(Data::GroupRoomData::From(*other)));
    EXPECT_TRUE(Shown(detail->_btnApply));
    // Without assist chances the hint comes first; the application follows its confirmation.
    Data::UserData::Instance().RaidAssistantChance()->SetValue(0);
    Data::UserData::Instance().DailyRaidAssistTime()->SetValue(10);
    menu->TabToList();
    Click(detail->_btnApply);
    EXPECT_TRUE(Shown(detail->_hint));
    EXPECT_EQ(LabelText(detail->_hintLabel), Trans(RaidListRules::kNoAssistsText));
    Click(detail->_btnConfirm);
    SettleSocket();
    EXPECT_TRUE(Shown(detail->_hint));
    EXPECT_EQ(LabelText(detail->_hintLabel), Trans(RaidListRules::kAlreadyInRoomText));
    EXPECT_FALSE(menu->_tabTeam->Active());
    Click(detail->_btnConfirm);
    Settle();
    EXPECT_EQ(world.Main->getMenu<TeamDetailMenuLogic>(), nullptr);
    EXPECT_TRUE(menu->_tabTeam->Active());
}

TEST_F(RaidMenuTest, TheInvitationTextIsCutBackToTenChatUnits) {
    SignInRaider(3, 1, 0);
    RaidMenuLogic* menu = Open();
    GameObject* invite = menu->GetGameObject()->Find("TeamPage/RaidTeam/Invite");
    GroupRaidInvite* panel = invite != nullptr ? invite->GetComponent<GroupRaidInvite>() : nullptr;
    ASSERT_NE(panel, nullptr);
    panel->Bind();  // the room pane was never shown
    platform::ui::UiInputField* input = panel->_input.Get();
    ASSERT_NE(input, nullptr);
    std::string wide, narrow;
    for (int i = 0; i < 10; ++i)
        wide += "字";
    for (int i = 0; i < 20; ++i)
        narrow += "a";
    const struct {
        std::string before, typed, after;
        bool refused;
    } cases[] = {
        {wide, wide + "字", wide, true},            // eleven wide characters
        {"", narrow, narrow, false},                // twenty narrow ones make ten units
        {narrow, narrow + "b", narrow, true},       // a twenty-first
        {"", narrow + "\n", narrow + "\n", false},  // a line break counts nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        input->SetValue(c.before);
        input->SetValue(c.typed);
        EXPECT_EQ(input->Value(), c.after);
        if (c.refused) {
            EXPECT_EQ(Floating(),
                      UI::TranslationManager::FormatById(GroupRaidInvite::kTooLongText, 10));
        }
    }
}

TEST_F(RaidMenuTest, AnInvitationTheChatRefusesShowsItsServerTextOnceThroughTheRefusalStep) {
    SignInRaider(3, 1, 0);
    RaidMenuLogic* menu = Open();
    GameObject* invite = menu->GetGameObject()->Find("TeamPage/RaidTeam/Invite");
    GroupRaidInvite* panel = invite != nullptr ? invite->GetComponent<GroupRaidInvite>() : nullptr;
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> refusals;
    const Net::RefusalShow previous =
        Net::SetRefusalShow([&](const std::string& text) { refusals.push_back(text); });
    const std::string before = Floating();
    Message::CommonMsg refused;
    refused.set_message("[b]对方已在队伍中");
    // The public and guild roads' reply, then the private road's: server text, never by hand.
    panel->OnReceive(refused);
    panel->OnPrivateReceive(refused, {}, Message::RaidInviteMsg());
    EXPECT_EQ(refusals, (std::vector<std::string>{"[b]对方已在队伍中", "[b]对方已在队伍中"}));
    EXPECT_EQ(Floating(), before);
    Message::CommonMsg accepted;
    accepted.set_success(true);
    panel->OnReceive(accepted);
    EXPECT_EQ(refusals.size(), 2u);
    EXPECT_EQ(Floating(), Trans(GroupRaidInvite::kSentText));
    Net::SetRefusalShow(previous);
}

TEST_F(RaidMenuTest, AStartTheServerRefusesShowsItsTextThroughTheRefusalStepAndStartsNothing) {
    SignInRaider(3, 1, 0);
    ConnectSocket();
    std::vector<std::string> refusals;
    const Net::RefusalShow previous =
        Net::SetRefusalShow([&](const std::string& text) { refusals.push_back(text); });
    const std::string before = Floating();
    bool started = false;
    // No room of the player's own: the server answers that only a captain starts.
    Raid::StartRoom(*socket, [&](const auto&) { started = true; });
    SettleSocket();
    EXPECT_FALSE(started);
    EXPECT_EQ(refusals, std::vector<std::string>{"不是队长"});
    EXPECT_EQ(Floating(), before) << "never shown on the bar by hand";
    Net::SetRefusalShow(previous);
}

// The report that wins the raid, refused by the server (no fight of the player's own is running):
// the server's text in the dialog the player closes, as the executable shows it, never on the bar;
// a boss's report before the last shows nothing.
TEST_F(RaidMenuTest, AWinReportTheServerRefusesShowsItsTextInADialog) {
    SignInRaider(3, 1, 0);
    ConnectSocket();
    Net::SetRefusalDialog([](const std::string& text) {
        UI::KZExtensions::PopCommonMenu(UI::NewUIText::EscapeMarkup(text));
    });
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    const std::string before = Floating();
    std::vector<bool> settled;
    const auto heard = [&](const std::shared_ptr<const Message::CommonMsg>& reply) {
        settled.push_back(reply->success());
    };
    Raid::ReportRoomBattle(*socket, DataStructs::MultiPlayerBattleInfo{}, heard);
    SettleSocket();
    EXPECT_EQ(global->getMenu<UI::CommonMenuLogic>(), nullptr) << "a boss before the last";

    Raid::ReportRoomWin(*socket, DataStructs::MultiPlayerBattleInfo{}, heard);
    SettleSocket();
    EXPECT_EQ(settled, (std::vector<bool>{false, false}));
    auto* dialog = global->getMenu<UI::CommonMenuLogic>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->Content, nullptr);
    EXPECT_EQ(dialog->Content->Text(), "没有进行中的战斗");
    EXPECT_EQ(Floating(), before) << "never on the bar";
    Picture("raid-win-refused.png");
    Click(dialog->BtnOK);
    platform::ui::UiDriver::Step(3);
    EXPECT_EQ(global->getMenu<UI::CommonMenuLogic>(), nullptr);
    Net::SetRefusalDialog({});
}

}  // namespace
}  // namespace Orvex::Raid::test
