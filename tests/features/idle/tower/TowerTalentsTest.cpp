// The tower menu's talent and ranking tabs and the tower draw, against the running local server: the
// talent cells (price, top level, greyed when short, the rebirth talent's best floor), the layer's
// texts, the rebirth from its button to the settlement, the ranking's first page and its paging, and
// the week's draw and the bought ones. The server's refusals store nothing.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/DrawMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TowerBuyPassiveMsg.pb.h"
#include "Messages/TowerRebirthMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/results/ResultScreens.h"
#include "battle/results/SettlementMenuLogic.h"
#include "data/core/ItemTable.h"
#include "data/core/MapEntries.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerExpTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerRebirthRules.h"
#include "data/idle/TowerRebirthSkillTable.h"
#include "data/idle/TowerRewardTable.h"
#include "data/idle/TowerStageTable.h"
#include "data/idle/TowerSupporterTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "data/idle/TowerWeeklyTaskTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevReply.h"
#include "devserver/http/DevRequest.h"
#include "devserver/http/EndpointRegistry.h"
#include "features/social/rankings/RankingBox.h"
#include "features/idle/tower/TestTowerMenuLogic.h"
#include "features/idle/tower/TowerLayouts.h"
#include "features/idle/tower/TowerRankListLayer.h"
#include "features/idle/tower/TowerRequests.h"
#include "features/idle/tower/TowerTabLayouts.h"
#include "features/idle/tower/TowerTalentLayer.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/base/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiWrapContent.h"
#include "state/model/SkillData.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/ArtifactData.h"
#include "state/records/GiftData.h"
#include "state/tower/TowerRecords.h"
#include "state/tower/TowerUserData.h"
#include "devserver/state/DevCharacterRecord.h"
#include "support/CharacterRecords.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/WhetherMenu.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Tower {
namespace {

using platform::GameObject;

// Tab numbers index both the menu's tab buttons and its layer list, so ShowTab can use one number
// for the click and for the layer it returns.
constexpr int kTalentTab = 1;
constexpr int kRankTab = 2;
// The item table loaded in SetUp names this id 重生币 and gives 试炼币 to the tower coin below. Expected
// label texts follow the table's names, not the names of these constants.
constexpr std::uint32_t kTrialCoin = 100090;
constexpr std::uint32_t kTowerCoin = 100011;

// Each test gets its own local server with one signed-in character. Its tower state exists twice:
// as the server's stored record, reached through Stored and Store, and as the client's
// TowerUserData. The tests change one side or both on purpose, so it matters which helper is used.
// The client component and the direct calls share the session's token and so act for the same
// character.
class TowerTalentsTest : public UI::test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        server.Start();
        TestSupport::LocalServerSession session(server);
        // This is the first character created on the fresh server, and Stored and Store reach it
        // as character 1. Creating another one before it would point those helpers at the wrong
        // record.
        const auto created = session.SignInAndCreate("64", R"({"Name":"Talent","Gender":true})");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with rest still
        // null. TearDown runs all the same.
        ASSERT_TRUE(created.success()) << created.message();
        Tables.LoadSample<Config::SkillTable>();
        Tables.LoadSample<Config::SupportTable>();
        Tables.LoadSample<Config::ArtifactTable>();
        Tables.LoadSample<Config::BattlePointTable>();
        Tables.LoadSample<Config::BuffsPropertyTable>();
        Tables.LoadSample<Config::TowerPassiveSkillTable>();
        Tables.LoadSample<Config::TowerRebirthSkillTable>();
        Tables.LoadSample<Config::TowerStageTable>();
        Tables.LoadSample<Config::TowerRewardTable>();
        Tables.LoadSample<Config::TowerWeeklyTaskTable>();
        Tables.LoadSample<Config::TowerWeeklyBuffTable>();
        Tables.LoadSample<Config::TowerExpTable>();
        Tables.LoadSample<Config::TowerHeroUpgradeTable>();
        Tables.LoadSample<Config::TowerSupporterTable>();
        // The items are written out here rather than taken from the sample because the tests
        // compare their names with label texts, such as 重生币 as the reward for floor 10.
        Tables.Load<Config::ItemTable>(R"({"Contents": {
          "100011": {"Name": "试炼币", "Ani": "icon_tower_coin", "Type": 6, "Rank": 2},
          "100012": {"Name": "魔核", "Ani": "icon_core", "Type": 6, "Rank": 2},
          "100090": {"Name": "重生币", "Ani": "icon_trial_coin", "Type": 6, "Rank": 3}}})");
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        // The address is known only once the server has started, so the client component is set up
        // after Start and after the sign-in that yields the token.
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        calls.token = session.token;
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        // The tower data is a process-wide instance. Clearing it here and in TearDown keeps one
        // test's cores, floor and talents from showing up in the next.
        Data::TowerUserData::SetInstance(nullptr);
        TowerLayouts::RegisterMenus();
        Tower::InstallTowerRequests();
    }
    void TearDown() override {
        // The shared instances are dropped before the base fixture takes down its part, and the
        // server stops only after that. The token is a static string, so it would outlive the
        // fixture if it were not cleared.
        Data::TowerUserData::SetInstance(nullptr);
        Data::BattleResultTargets::Install(nullptr);
        PopupFixture::TearDown();
        server.Stop();
        Net::OXTCPManager::Token.clear();
    }

    template <class Cond>
    static bool StepUntil(Cond cond) {
        // The condition is checked before each frame, so one that already holds costs no frame. It
        // is evaluated again for the result, so it must bear being called repeatedly. The limit
        // counts frames, not time, and a condition that never holds ends in false rather than a
        // hang.
        for (int frame = 0; frame < 200000 && !cond(); ++frame)
            Step();
        return cond();
    }
    // Returns a parsed copy: editing it changes nothing on the server until it is passed to Store.
    // If the character is not found the record comes back empty, so its fields read as defaults.
    Data::CharacterDataProto Stored() {
        Data::CharacterDataProto record;
        if (auto stored = server.State().FindCharacter(1))
            record.ParseFromString(stored->Data);
        return record;
    }
    // Replaces the character's whole stored data and leaves the client's objects alone. Start from
    // a record read with Stored, or the fields not set are lost.
    void Store(const Data::CharacterDataProto& record) {
        server.State().SetCharacterData(1, record.SerializeAsString());
    }
    // The stored tower character changed by `change`, and the client's made anew from it.
    void ChangeTower(const std::function<void(Data::TowerCharacterDataProto&)>& change) {
        auto record = Stored();
        change(*record.mutable_towerdata());
        Store(record);
        // The old instance goes before the login so that nothing set on it by an earlier step
        // remains. Client-only changes made through StateSink are therefore lost at each call.
        Data::TowerUserData::SetInstance(nullptr);
        bool done = false;
        // Both callbacks end the wait, so a refused login also gets past the assertion below. That
        // assertion shows only that an answer came, and when it fails it leaves this helper, not
        // the calling test.
        Tower::TowerLogin(
            *rest, [&](const auto&) { done = true; }, [&](const std::string&) { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }
    // Runs a one-item list through the client's own reward applier and does not touch the server's
    // record. The count is the new holding rather than an addition: the rebirth button test passes
    // 0 to take the coin away.
    void HoldOnClient(std::uint32_t id, std::int64_t count) {
        google::protobuf::RepeatedPtrField<Data::ItemProto> items;
        auto* item = items.Add();
        item->set_id(id);
        item->set_count(count);
        Data::Rewards::UpdateItems(&items, true, "默认");
    }
    TestTowerMenuLogic* OpenTowerMenu() {
        Main->popMenu(TestTowerMenuLogic::MenuName);
        TestTowerMenuLogic* menu = nullptr;
        // The menu need not be ready when popMenu returns, so frames run until it can be found and
        // its object is active. Callers check for null before using it.
        StepUntil([&] {
            menu = Main->getMenu<TestTowerMenuLogic>();
            return menu != nullptr && menu->GetGameObject()->ActiveSelf();
        });
        return menu;
    }
    // The tab's layer shown (its layer started).
    GameObject* ShowTab(TestTowerMenuLogic* menu, int index) {
        menu->_tabs._btnTabs[index]->Set(true);
        // A few frames let the newly shown layer start and build its content. Tower data meant for
        // the first drawing must be in place before this call.
        Step(3);
        return menu->_tabs._layers[index];
    }
    TowerMenuTalentLayer* OpenTalents() {
        TestTowerMenuLogic* menu = OpenTowerMenu();
        if (menu == nullptr)
            return nullptr;
        return ShowTab(menu, kTalentTab)->GetComponent<TowerMenuTalentLayer>();
    }
    static TowerTalentItem* Cell(TowerMenuTalentLayer* layer, std::uint32_t talent) {
        // Cells are found by object name, which is the talent's id in decimal. An id without a
        // cell gives null, so tests assert on the pointer before reading labels.
        GameObject* cell = layer->_grid->GetGameObject()->Find(std::to_string(talent));
        return cell != nullptr ? cell->GetComponent<TowerTalentItem>() : nullptr;
    }
    static bool Shown(const platform::Component* c) {
        // Looks at the whole chain of parents, so a label that is active itself but sits under a
        // hidden object counts as not shown. A null component also counts as not shown.
        return c != nullptr && c->GetGameObject()->ActiveInHierarchy();
    }
    static bool Usable(const platform::ui::UiButton* button) {
        // False for a hidden button as well as for a greyed one. Where the difference matters, as
        // for a talent at its top level, the test checks Shown instead.
        return Shown(button) && button->IsEnabled();
    }
    static void Snapshot(const char* name) {
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        // The picture is only written for a person to look at. Nothing compares it, so a changed
        // look does not fail a test.
        platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name,
                                           platform::ui::UiSnapshot::Render());
    }
    // Sends one draw through the client's request code and waits for its outcome: "ok", or
    // "refused: " followed by the exception's text. Both are non-empty, which is what ends the
    // wait, so an empty result means that no answer came. The reply is copied out only on success.
    std::string DrawOnce(Message::DrawMsg* got = nullptr, std::uint32_t poolId = 1) {
        std::string heard;
        Tower::TowerDraw(
            *rest, poolId,
            [&](const Message::DrawMsg& reply) {
                heard = "ok";
                if (got != nullptr)
                    *got = reply;
            },
            [&](const Net::RestException& e) { heard = std::string("refused: ") + e.what(); });
        EXPECT_TRUE(StepUntil([&] { return !heard.empty(); }));
        return heard;
    }
    static std::int32_t BoughtDraws() {
        // Reads the client's shop records, not the server's. With no record of ID 1 the answer is
        // 0, the same as for a record with nothing bought.
        for (const auto& record : *Data::UserData::Instance().TowerShopData()) {
            if (record->ID() == 1)
                return record->BoughtTime()->Value();
        }
        return 0;
    }
    // Characters 2..n with tower best floors n, n-1, ... so that character k ranks k - 1 and the
    // caller (best floor 1) ranks last.
    void AddRankedCharacters(int count) {
        // Starts at 2 because the caller is character 1. The loop assumes the server numbers new
        // characters in the order they are made, so it must run before a test creates any others.
        for (int k = 2; k <= count; ++k) {
            TestSupport::LocalServerSession other(server);
            const auto made =
                other.SignInAndCreate("rank" + std::to_string(k),
                                      R"({"Name":"R)" + std::to_string(k) + R"(","Gender":false})");
            ASSERT_TRUE(made.success()) << made.message();
            Data::CharacterDataProto record;
            ASSERT_TRUE(record.ParseFromString(server.State().FindCharacter(k)->Data));
            record.mutable_towerdata()->set_id(static_cast<std::uint32_t>(k));
            // With count 57, character 2 gets best floor 57 and character 57 gets 2. All values
            // differ, so the order among these characters does not hang on how ties are broken.
            record.mutable_towerdata()->set_bestfloor(static_cast<std::uint32_t>(count + 2 - k));
            server.State().SetCharacterData(k, record.SerializeAsString());
        }
    }

    template <class Reply>
    Reply Post(const std::string& path, const httplib::Params& fields) {
        // Goes straight to the server, past the client's request code, so the client's tower data
        // does not follow what the call changes. This also allows requests that the client's own
        // checks would hold back.
        return calls.Post<Reply>(std::string(devserver::DevServer::kGamePath) + path, fields);
    }

    // The server is declared before calls because members are initialised in declaration order and
    // calls is built from it.
    devserver::DevServer server;
    TestSupport::LocalServerCalls calls{server, 1000};
    Net::OXRestClient* rest = nullptr;
};

// ---- talents ----

TEST_F(TowerTalentsTest, TalentCellsShowPriceTopLevelAndGreyWhenShort) {
    TestTowerMenuLogic* menu = OpenTowerMenu();
    ASSERT_NE(menu, nullptr);
    // The data is changed after the menu opens but before the tab is shown, so the layer's first
    // drawing already sees it. The 150 cores are exactly the first price of talent 2, which tests
    // that an equal amount is enough.
    ChangeTower([](Data::TowerCharacterDataProto& t) {
        t.set_magiccore(150);
        t.set_bestfloor(4);
        auto* top = t.add_passiveskills();  // talent 1 at its third and last level
        top->set_id(1);
        top->set_level(3);
    });
    auto* layer = ShowTab(menu, kTalentTab)->GetComponent<TowerMenuTalentLayer>();
    ASSERT_NE(layer, nullptr);

    // Never bought: no level, no description, the first price; 150 cores pay it exactly.
    TowerTalentItem* fresh = Cell(layer, 2);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(Shown(fresh->_lv));
    EXPECT_EQ(fresh->_desc->Text(), "");
    EXPECT_EQ(fresh->_cost->Text(), "150");
    EXPECT_TRUE(Usable(fresh->_upgradeBtn));

    // At the top level: the top mark and no button.
    TowerTalentItem* top = Cell(layer, 1);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(Shown(top->_alreadyMax));
    // The button must be gone, not merely grey, so this checks Shown rather than Usable.
    EXPECT_FALSE(Shown(top->_upgradeBtn));
    EXPECT_EQ(top->_lv->Text(), "3");

    // Talent 7's first level needs best floor 5: the floor tip and a grey button although 150 cores
    // are short of 500 anyway; with the cores and below the floor it stays grey.
    TowerTalentItem* rebirth = Cell(layer, 7);
    ASSERT_NE(rebirth, nullptr);
    EXPECT_TRUE(Shown(rebirth->_floortip));
    EXPECT_EQ(rebirth->_floortip->Text(), "需要最高达到5层才能升级");
    EXPECT_FALSE(Usable(rebirth->_upgradeBtn));
    // With 600 cores the price of 500 is covered, so only best floor 4 against the needed 5 can
    // keep the button grey. The sink changes the client alone; the server still holds 150.
    Data::TowerUserData::Instance()->StateSink().SetMagicCore(600);
    // Reload refreshes the existing cells, so the pointers fetched earlier remain in use.
    layer->Reload();
    EXPECT_FALSE(Usable(rebirth->_upgradeBtn));

    // Short by one: grey, and a click sends nothing.
    Data::TowerUserData::Instance()->StateSink().SetMagicCore(149);
    layer->Reload();
    EXPECT_FALSE(Usable(fresh->_upgradeBtn));
    // Calling the handler directly gets past the greyed button and tests the handler's own check.
    // The server still holds 150 cores, enough for talent 2, so a request that slipped out could
    // store a second talent and the size check below would catch it.
    fresh->OnUpgradeBtnClicked();
    // These frames give a request that should not exist time to go out and be answered.
    Step(30);
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    EXPECT_EQ(Stored().towerdata().passiveskills_size(), 1);
}

TEST_F(TowerTalentsTest, BuyingALevelChargesBothSidesAndRefreshesTheCells) {
    TestTowerMenuLogic* menu = OpenTowerMenu();
    ASSERT_NE(menu, nullptr);
    // 250 cores cover the first level at 100 and leave 150, which is less than the 200 for the
    // second. One purchase thus tests both the charge and the greying after it.
    ChangeTower([](Data::TowerCharacterDataProto& t) { t.set_magiccore(250); });
    auto* layer = ShowTab(menu, kTalentTab)->GetComponent<TowerMenuTalentLayer>();
    TowerTalentItem* cell = Cell(layer, 1);
    ASSERT_NE(cell, nullptr);
    Click(cell->_upgradeBtn->GetGameObject());
    // The level label changes only once the reply has been applied, so the client and server
    // figures can be read after this wait.
    ASSERT_TRUE(StepUntil([&] { return cell->_lv->Text() == "1"; }));
    EXPECT_EQ(cell->_cost->Text(), "200");
    const auto& tower = Data::TowerUserData::Instance();
    EXPECT_EQ(tower->MagicCore()->Value(), 150);
    EXPECT_EQ(tower->MagicCoreConsume()->Value(), 100);
    ASSERT_EQ(tower->PassiveSkills()->Count(), 1);
    const auto stored = Stored().towerdata();
    EXPECT_EQ(stored.magiccore(), 150);
    EXPECT_EQ(stored.magiccoreconsume(), 100);
    ASSERT_EQ(stored.passiveskills_size(), 1);
    EXPECT_EQ(stored.passiveskills(0).level(), 1u);

    // The second level (200) is more than the 150 left: the button is grey now.
    EXPECT_FALSE(Usable(cell->_upgradeBtn));
}

TEST_F(TowerTalentsTest, TheServerRefusesWhatTheCharacterCannotBuyAndStoresNothing) {
    ASSERT_NE(OpenTowerMenu(), nullptr);
    // The values leave one reason for each refusal below. 1000 cores cover talent 7's price of
    // 500, so best floor 4 is what stops it, and talent 2 is already at its last level.
    ChangeTower([](Data::TowerCharacterDataProto& t) {
        t.set_magiccore(1000);
        t.set_bestfloor(4);
        auto* top = t.add_passiveskills();
        top->set_id(2);
        top->set_level(2);
    });
    auto held = Stored().towerdata();
    // The last login is taken out of both copies because ChangeTower logs in again between them.
    // Comparing the remaining bytes covers all other tower fields at once.
    held.clear_lastlogin();
    const auto before = held.SerializeAsString();
    struct Case {
        const char* passive;
        const char* message;
    };
    for (const Case& c :
         {Case{"99", "没有该天赋"}, Case{"2", "天赋已满级"}, Case{"7", "最高层数不足"}}) {
        const auto reply =
            Post<Message::TowerBuyPassiveMsg>("/Tower/BuyPassive", {{"passiveId", c.passive}});
        EXPECT_FALSE(reply.success()) << c.passive;
        EXPECT_EQ(reply.message(), c.message) << c.passive;
    }
    // One core short of talent 1's first price of 100.
    ChangeTower([](Data::TowerCharacterDataProto& t) { t.set_magiccore(99); });
    EXPECT_EQ(
        Post<Message::TowerBuyPassiveMsg>("/Tower/BuyPassive", {{"passiveId", "1"}}).message(),
        "魔核不足");
    auto after = Stored().towerdata();
    // Undoes the test's own change to 99, so that any difference left would come from the refused
    // purchases.
    after.set_magiccore(1000);
    after.clear_lastlogin();
    EXPECT_EQ(after.SerializeAsString(), before);
    // A field that is not a number is answered with HTTP status 400, unlike the refusals above,
    // which are ordinary replies carrying a message.
    EXPECT_EQ(calls.Status(std::string(devserver::DevServer::kGamePath) + "/Tower/BuyPassive",
                           {{"passiveId", "x"}}),
              400);
    EXPECT_EQ(calls.Status(std::string(devserver::DevServer::kGamePath) + "/Tower/GetTwenty",
                           {{"start", "x"}}),
              400);
}

TEST_F(TowerTalentsTest, TheLayerTextsFollowTheWeekTheBestFloorAndTheShownFloor) {
    TestTowerMenuLogic* menu = OpenTowerMenu();
    ASSERT_NE(menu, nullptr);
    // Week 1's targets are floors 3, 6 and 10; best floor 10 has reached the highest.
    ChangeTower([](Data::TowerCharacterDataProto& t) {
        t.set_bestfloor(10);
        t.set_floor(1);
    });
    auto* layer = ShowTab(menu, kTalentTab)->GetComponent<TowerMenuTalentLayer>();
    ASSERT_NE(layer, nullptr);
    // The layer drew its texts when it was shown, so a change of week made afterwards needs
    // ReloadTexts to appear.
    Data::TowerUserData::Instance()->SetCurrentWeek(1);
    layer->ReloadTexts();
    EXPECT_EQ(layer->_firstTaskFloor->Text(), "本周第一次到达10层时获得试炼奖励:");
    EXPECT_EQ(layer->_rewardItemName->Text(), "重生币");
    EXPECT_EQ(layer->_rewardItemCount->Text(), "×1");
    // With no target above best floor 10, the text stays on the last one, floor 10, and marks it
    // done.
    EXPECT_EQ(layer->_isFinished->Text(), "(已完成)");
    // Floor 1: nothing passed yet, so the preview is 0; floor 10 is the first with a higher multiple;
    // no rebirth talent: 1 + 30 capped at the top floor 10.
    EXPECT_EQ(layer->_rebirthReward->Text(), "×0 （1倍）");
    EXPECT_TRUE(Shown(layer->_nextMilepost));
    EXPECT_EQ(layer->_turnedTimes->Text(), "10层——魔核数量翻1.5倍");
    // Without the cap the target would be 1 + 30 = 31, beyond the last floor of the stage table,
    // and no rebirth could ever be reached.
    EXPECT_EQ(layer->_targetFloor, 10u);
    EXPECT_EQ(layer->_rebirthTip->Text(), "目前重生马上会获得（至少达到10层才能重生）");
    EXPECT_FALSE(Usable(layer->_btnRebirth));  // floor 1 is below 10

    // Best floor 4: the next target above it, not yet done.
    Data::TowerUserData::Instance()->StateSink().SetBestFloor(4);
    layer->ReloadTexts();
    EXPECT_EQ(layer->_firstTaskFloor->Text(), "本周第一次到达6层时获得试炼奖励:");
    EXPECT_EQ(layer->_isFinished->Text(), "(未完成)");

    // Week 0: the week label falls back to "30", the reward labels keep their texts.
    Data::TowerUserData::Instance()->SetCurrentWeek(0);
    layer->ReloadTexts();
    EXPECT_EQ(layer->_firstTaskFloor->Text(), "30");
    EXPECT_EQ(layer->_rewardItemName->Text(), "试炼币");  // floor 6's, from the refresh before
}

TEST_F(TowerTalentsTest, RebirthFiguresFollowTheTalentTable) {
    // A rebirth table without row 0: no rebirth talent means the first row's start floor itself.
    Tables.Load<Config::TowerRebirthSkillTable>(R"({"Contents": {
      "1": {"StartFloor": 3, "BoxCount": 1, "NeedFloor": 5, "StartRank": 1},
      "2": {"StartFloor": 40, "BoxCount": 2, "NeedFloor": 8, "StartRank": 2}}})");
    // The rules take the tables as arguments, so the replaced rebirth table can be tested here
    // without a menu or a request.
    const auto rebirths = Config::TowerRebirthSkillTable::Instance();
    const auto stages = Config::TowerStageTable::Instance();  // floors 1 to 10
    using Rules = Config::TowerRebirthRules;
    EXPECT_EQ(Rules::TargetFloor(0, *rebirths, *stages), 3u);
    EXPECT_EQ(Rules::TargetFloor(1, *rebirths, *stages), 10u);  // 3 + 30 capped at floor 10
    EXPECT_EQ(Rules::RestartFloor(0, *rebirths), 1u);
    // The restart floor is the row's own start floor. It is not capped at the stage table's last
    // floor, 10, as the target floor is.
    EXPECT_EQ(Rules::RestartFloor(2, *rebirths), 40u);
    // Only level 0 may lack a row. A higher level without one throws, so callers must pass a level
    // the table holds.
    EXPECT_THROW(Rules::RestartFloor(3, *rebirths), std::runtime_error);
    // Boss rewards of the floors passed (floor 5's 10 from floor 6 on), times the floor's multiple.
    EXPECT_EQ(Rules::RebirthReward(1, *stages), 0.0f);
    // Floor 5 counts only once it has been passed, so standing on it still gives 0. At floor 6 the
    // reward is 10 × 1, and at floor 10 it is 10 × 1.5 = 15.
    EXPECT_EQ(Rules::RebirthReward(5, *stages), 0.0f);
    EXPECT_EQ(Rules::RebirthReward(6, *stages), 10.0f);
    EXPECT_EQ(Rules::RebirthReward(10, *stages), 15.0f);
}

TEST_F(TowerTalentsTest, TheRebirthTalentsTextTurnsPercentFloorsIntoFloorsLongestFirst) {
    // Level 1's value 2 fills the template to 回到200%层 跳过2%层, and both parts must read 2层.
    // Shortening %层 before 00%层 would leave 200层 in the first part. The table is replaced before
    // the menu opens so that the cells are drawn from it.
    Tables.Load<Config::SkillTable>(R"({"Contents": {"9007": {"Name": "重生", "Icon": "s7",
      "Description": "回到{0}00%层 跳过{0}%层",
      "Properties": [{"SkillLevel": 1, "SkillValue": [{"Order": 1, "Value": [2]}]},
                     {"SkillLevel": 2, "SkillValue": [{"Order": 1, "Value": [3]}]}]}}})");
    TestTowerMenuLogic* menu = OpenTowerMenu();
    ASSERT_NE(menu, nullptr);
    ChangeTower([](Data::TowerCharacterDataProto& t) {
        auto* owned = t.add_passiveskills();
        owned->set_id(7);
        owned->set_level(1);
    });
    auto* layer = ShowTab(menu, kTalentTab)->GetComponent<TowerMenuTalentLayer>();
    TowerTalentItem* cell = Cell(layer, 7);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->_desc->Text(), "回到2层 跳过2层");
    // The next level's value is 3. The label's text includes its markup, so the empty colour tags
    // after each floor belong to the expected string.
    EXPECT_EQ(cell->_nextDesc->Text(), "下一级:回到3层[ffffff00][-] 跳过3层[ffffff00][-]");
}

// ---- rebirth ----

TEST_F(TowerTalentsTest, TheRebirthButtonNeedsTheThresholdAndATrialCoin) {
    TestTowerMenuLogic* menu = OpenTowerMenu();
    ASSERT_NE(menu, nullptr);
    // Floor 9 is stored on the server and loaded by the client, while the coin that follows exists
    // on the client alone. The last check of this test relies on the server never having been
    // given one.
    ChangeTower([](Data::TowerCharacterDataProto& t) { t.set_floor(9); });
    HoldOnClient(kTrialCoin, 1);
    auto* layer = ShowTab(menu, kTalentTab)->GetComponent<TowerMenuTalentLayer>();
    ASSERT_NE(layer, nullptr);
    // One floor below the threshold 10: grey, and a click opens nothing.
    EXPECT_FALSE(Usable(layer->_btnRebirth));
    // The direct call gets past the grey button, so it is the handler that must refuse to open the
    // dialog.
    layer->OnRebirthBtnClicked();
    Step(10);
    EXPECT_EQ(Dialog(), nullptr);

    // At the threshold the click asks, naming floor 1 (no rebirth talent).
    Data::TowerUserData::Instance()->StateSink().SetFloor(10);
    layer->OnRebirthBtnClicked();
    ASSERT_TRUE(StepUntil([&] { return Dialog() != nullptr; }));
    EXPECT_NE(Dialog()->Title->Text().find("目前重生会回到1层，是否确定要重生?"),
              std::string::npos);

    // Without a trial coin the text refresh greys the button whatever the floor.
    Dialog()->unpopMe();
    Step(5);
    auto* fresh = OpenTowerMenu();
    ASSERT_NE(fresh, nullptr);
    HoldOnClient(kTrialCoin, 0);
    auto* again = ShowTab(fresh, kTalentTab)->GetComponent<TowerMenuTalentLayer>();
    again->ReloadTexts();
    EXPECT_FALSE(Usable(again->_btnRebirth));
    auto record = Stored();
    // With the server's floor at the threshold, the missing coin is the only ground left for
    // refusing.
    record.mutable_towerdata()->set_floor(10);
    Store(record);
    EXPECT_EQ(Post<Message::TowerRebirthMsg>("/Tower/Rebirth", {}).message(), "试炼币不足");
}

// The mirror image of the coin refusal: the server holds the coin here and floor 9 is one short.
// Comparing the whole record also shows that the coin was not taken.
TEST_F(TowerTalentsTest, ARebirthBelowTheThresholdIsRefusedWithNothingStored) {
    ASSERT_NE(OpenTowerMenu(), nullptr);
    auto record = Stored();
    record.mutable_towerdata()->set_floor(9);
    TestSupport::HoldItem(record, kTrialCoin, 1);
    Store(record);
    const auto reply = Post<Message::TowerRebirthMsg>("/Tower/Rebirth", {});
    EXPECT_FALSE(reply.success());
    EXPECT_EQ(Stored().SerializeAsString(), record.SerializeAsString());
}

TEST_F(TowerTalentsTest, RepliesThatAreNotJsonChangeNothing) {
    ASSERT_NE(OpenTowerMenu(), nullptr);
    // 500 cores and floor 10 would allow a purchase and meet the rebirth threshold, so unchanged
    // values are due to the unreadable replies and not to a lack of means.
    ChangeTower([](Data::TowerCharacterDataProto& t) {
        t.set_magiccore(500);
        t.set_floor(10);
    });
    // Atomic because the handlers need not run on the thread that steps the frames.
    std::atomic<int> asked = 0;
    for (const char* resource : {"/Tower/BuyPassive", "/Tower/Rebirth"}) {
        server.Endpoints().AddRaw(devserver::DevService::Game, resource,
                                  [&asked](const devserver::DevRequest&) {
                                      ++asked;
                                      return devserver::DevReply::Text("not a reply");
                                  });
    }
    bool succeeded = false;
    Tower::BuyPassive(*rest, 1, [&] { succeeded = true; });
    Tower::TowerRebirth(*rest, [&](double) { succeeded = true; });
    // This shows only that both requests reached the server. The extra frames below let the client
    // take in the replies before its state is checked.
    ASSERT_TRUE(StepUntil([&] { return asked == 2; }));
    Step(30);
    const auto& tower = Data::TowerUserData::Instance();
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(tower->MagicCore()->Value(), 500);
    EXPECT_EQ(tower->Floor()->Value(), 10u);
    EXPECT_EQ(tower->PassiveSkills()->Count(), 0);
}

// ---- rankings ----

struct ScriptedRanking {
    Message::TopTwentyMsg top;
    // Starts are kept in the order asked, so a test can check both which pages were requested and
    // that none was requested twice.
    std::vector<std::int32_t> asked;
    // Holds one unanswered page request. Until Answer is called the layer stays in its waiting
    // state, which is what lets a test look at the held list.
    std::function<void(const Message::TwentyPlayerMsg&)> pending;

    static Data::SimpleUserData Player(std::uint32_t rank) {
        Data::SimpleUserData player;
        player.set_id(rank);
        player.set_name("P" + std::to_string(rank));
        // Floors fall as ranks rise. The subtraction is unsigned, so ranks must not exceed 100;
        // the highest used here is 64, which gives 36.
        player.set_floor(100 - rank);
        return player;
    }
    void Rank(std::uint32_t from, std::uint32_t to) {
        // An end below the start adds nothing, so Rank(1, 0) describes an empty ranking.
        for (std::uint32_t r = from; r <= to; ++r)
            Data::MapEntries::Set(top.mutable_rankingdata(), r, Player(r));
    }
    void Install(TowerRankListLayer& layer) {
        // The first page is answered inside the call itself, while later pages wait for Answer.
        // Both functions capture this object, so it must live for as long as the layer may call
        // them.
        layer.TopPage = [this](auto answer) { answer(top); };
        layer.Pages = [this](std::int32_t start, auto answer) {
            asked.push_back(start);
            pending = std::move(answer);
        };
    }
    // Answers the pending page with ranks from..to (none for an empty range).
    void Answer(std::uint32_t from, std::uint32_t to) {
        Message::TwentyPlayerMsg page;
        for (std::uint32_t r = from; r <= to; ++r)
            Data::MapEntries::Set(page.mutable_rankingdata(), r, Player(r));
        // The callback is moved out and the slot cleared before it runs, because handling a page
        // may at once ask for the next one and fill the slot again. Clearing it afterwards would
        // lose that request. A page must be pending when this is called.
        auto answer = std::move(pending);
        pending = nullptr;
        answer(page);
    }
};

// These tests exercise the layer's paging alone. ScriptedRanking stands in for its requests, so a
// test decides what each page holds and when it arrives.
class TowerRankListTest : public TowerTalentsTest {
protected:
    // A ranking layer built in the tower menu's layout, with its requests scripted.
    TowerRankListLayer* Layer(ScriptedRanking& script) {
        if (OpenTowerMenu() == nullptr)
            return nullptr;
        GameObject* go = GameObject::Create("RankLayer");
        go->GetTransform()->SetParent(
            Main->getMenu<TestTowerMenuLogic>()->GetGameObject()->GetTransform(), false);
        TowerTabLayouts::BuildRankLayer(*go);
        auto* layer = go->GetComponent<TowerRankListLayer>();
        // The script goes in before the first frames run, because the layer fetches its first page
        // in them. The rows are ready when this returns.
        script.Install(*layer);
        Step(2);
        return layer;
    }
    static Encounters::RankingBox* Row(TowerRankListLayer* layer, int n) {
        // The number is the row object's name, not a rank. Rows are reused, so row 1 may show rank
        // 5 or 21.
        GameObject* row = layer->_FPWrap->GetGameObject()->Find(std::to_string(n));
        return row != nullptr ? row->GetComponent<Encounters::RankingBox>() : nullptr;
    }
    static bool Scrollable(TowerRankListLayer* layer) {
        // The scroll view sits on the parent of the wrapping list. It is disabled while a page is
        // awaited, which keeps the list still.
        return layer->_FPWrap->GetTransform()
            ->Parent()
            ->GetGameObject()
            ->GetComponent<platform::ui::UiScrollView>()
            ->Enabled();
    }
};

TEST_F(TowerRankListTest, AShortFirstPageKeepsOneRowPerEntryAndTheOwnRow) {
    struct Case {
        std::uint32_t entries;
    };
    for (const Case c : {Case{3}, Case{0}}) {
        ScriptedRanking script;
        script.Rank(1, c.entries);
        script.top.set_totalcount(static_cast<std::int32_t>(c.entries));
        // Rank 0 means unranked, and the own row then shows 未上榜 instead of a number.
        script.top.set_selfrank(0);
        TowerRankListLayer* layer = Layer(script);
        ASSERT_NE(layer, nullptr);
        // A row object exists only for ranks that have an entry, so with three entries Row finds 1
        // to 3 and gives null for the rest.
        for (int n = 1; n <= TowerRankListLayer::kRows; ++n)
            EXPECT_EQ(Row(layer, n) != nullptr, n <= static_cast<int>(c.entries)) << n;
        if (c.entries == 3) {
            EXPECT_EQ(Row(layer, 3)->Name->Text(), "P3");
        }
        // With so few entries there is nothing to recycle, so the wrapping is switched off.
        EXPECT_FALSE(layer->_FPWrap->Enabled());
        EXPECT_TRUE(layer->_list->ActiveSelf());
        EXPECT_EQ(layer->_selfTowerBox->Ranking->Text(), "未上榜");
        EXPECT_TRUE(script.asked.empty());
        // The layer goes before the script it points into leaves scope at the end of this pass.
        // The menu is closed too, so the next pass starts from a new one.
        GameObject::DestroyImmediate(layer->GetGameObject());
        Main->getMenu<TestTowerMenuLogic>()->unpopMe();
        Step(5);
    }
}

TEST_F(TowerRankListTest, MissingRanksAskTheirPageOnceWithTheListHeldStill) {
    ScriptedRanking script;
    script.Rank(1, 20);
    script.top.set_totalcount(57);
    script.top.set_selfrank(57);
    TowerRankListLayer* layer = Layer(script);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->_FPWrap->Enabled());
    // List positions run downwards from 0, and rank = 1 - position. With 57 entries the last
    // position is 1 - 57 = -56.
    EXPECT_EQ(layer->_FPWrap->MinIndex, -56);  // ranks 1 to 57
    GameObject* row = Row(layer, 1)->GetGameObject();

    // A cached rank is filled without a request.
    layer->InitializeFloorRankingBox(row, 0, -4);
    EXPECT_EQ(Row(layer, 1)->Name->Text(), "P5");
    EXPECT_TRUE(script.asked.empty());

    // Rank 21 asks start 21; the list is held until the page arrives.
    layer->_FPWrap->SetEnabled(false);  // the row keeps the rank it is given
    layer->InitializeFloorRankingBox(row, 0, -20);
    // The starts seen in these tests fit rank / 20 * 20 + 1 in whole numbers: 21 gives 21, but 60
    // gives 61 and 40 gives 41. A rank divisible by 20 therefore misses its own page at first and
    // needs a second request.
    EXPECT_EQ(script.asked, std::vector<std::int32_t>{21});
    EXPECT_FALSE(Scrollable(layer));
    script.Answer(21, 40);
    EXPECT_TRUE(Scrollable(layer));
    EXPECT_EQ(Row(layer, 1)->Name->Text(), "P21");

    // Rank 60 of a longer list: start 61 lacks it, so its own page (41) once, then an empty row and
    // never a third request.
    layer->InitializeFloorRankingBox(row, 0, -59);
    script.Answer(61, 64);
    // The request for 41 was made while the page from 61 was being handled, without another call
    // from the test.
    EXPECT_EQ(script.asked, (std::vector<std::int32_t>{21, 61, 41}));
    script.Answer(41, 50);
    EXPECT_EQ(Row(layer, 1)->Name->Text(), "");
    EXPECT_EQ(Row(layer, 1)->Ranking->Text(), "60");
    layer->InitializeFloorRankingBox(row, 0, -59);
    // Both possible starts have been asked by now, so the rank stays an empty row. Without this
    // memory a gap in the ranking would be requested again each time the row came into view.
    EXPECT_EQ(script.asked.size(), 3u);
    EXPECT_TRUE(Scrollable(layer));
}

TEST_F(TowerRankListTest, RankFortyAsksFortyOneThenTwentyOneOnceOnly) {
    ScriptedRanking script;
    script.Rank(1, 20);
    script.top.set_totalcount(57);
    TowerRankListLayer* layer = Layer(script);
    ASSERT_NE(layer, nullptr);
    layer->_FPWrap->SetEnabled(false);
    GameObject* row = Row(layer, 2)->GetGameObject();
    layer->InitializeFloorRankingBox(row, 0, -39);
    script.Answer(41, 57);
    // Rank 40 is the last entry of the page that starts at 21, so the first answer, 41 to 57,
    // cannot hold it.
    EXPECT_EQ(script.asked, (std::vector<std::int32_t>{41, 21}));
    script.Answer(21, 40);
    EXPECT_EQ(Row(layer, 2)->Name->Text(), "P40");
    // These are ranks 40, 21 and 46, one or more from each page fetched, so all are filled from
    // the cache.
    for (int realIndex : {-39, -20, -45})
        layer->InitializeFloorRankingBox(row, 0, realIndex);
    EXPECT_EQ(script.asked.size(), 2u);
}

// ---- the tower draw ----

TEST_F(TowerTalentsTest, TheWeeksDrawComesFirstThenEachDrawCountsAsBought) {
    ASSERT_NE(OpenTowerMenu(), nullptr);
    // The finished week's task gave the ticket; 60 tower coins buy two more draws at 30.
    auto record = Stored();
    auto& week = *record.mutable_towerdata()->mutable_weekreward();
    week.set_week(1);
    week.set_progress(1);
    week.set_isdrawn(false);
    TestSupport::HoldItem(record, kTowerCoin, 60);
    Store(record);
    Data::TowerUserData::SetInstance(nullptr);
    // An empty change is used for its login alone: it rebuilds the client's tower data from the
    // record stored above.
    ChangeTower([](Data::TowerCharacterDataProto&) {});
    ASSERT_FALSE(Data::TowerUserData::Instance()->WeekReward()->isdrawn());

    // The weekly draw is used up first even though another pool is named, so no coin is spent and
    // no bought draw is counted.
    EXPECT_EQ(DrawOnce(nullptr, 5), "ok");
    EXPECT_TRUE(Data::TowerUserData::Instance()->WeekReward()->isdrawn());
    EXPECT_EQ(BoughtDraws(), 0);
    EXPECT_TRUE(Stored().towerdata().weekreward().isdrawn());
    EXPECT_EQ(devserver::Holding(Stored(), kTowerCoin), 60);

    EXPECT_EQ(DrawOnce(), "ok");
    EXPECT_EQ(BoughtDraws(), 1);
    EXPECT_EQ(DrawOnce(), "ok");
    EXPECT_EQ(BoughtDraws(), 2);
    // Two bought draws at 30 each use up the 60 coins exactly.
    EXPECT_EQ(devserver::Holding(Stored(), kTowerCoin), 0);
    EXPECT_EQ(Data::UserData::Instance().GetItemCount(kTowerCoin), 0);

    // Short of the price: refused with the server's message, nothing changed on either side.
    const auto before = Stored().SerializeAsString();
    EXPECT_EQ(DrawOnce(), "refused: 试炼币不足");
    EXPECT_EQ(BoughtDraws(), 2);
    EXPECT_EQ(Stored().SerializeAsString(), before);
}

TEST_F(TowerTalentsTest, TheDrawSendsNoFieldWhateverThePool) {
    ASSERT_NE(OpenTowerMenu(), nullptr);
    // Starts at -1 so that a request which never reached the handler cannot pass for one that
    // carried no pool id.
    std::atomic<int> fields = -1;
    server.Endpoints().AddRaw(devserver::DevService::Game, "/Draw/TowerDraw",
                              [&fields](const devserver::DevRequest& r) {
                                  fields = 0;
                                  for (const auto& [key, value] : r.Fields())
                                      fields += key == "poolId" ? 1 : 0;
                                  Message::DrawMsg refused;
                                  // The reply leaves its success flag unset, so the client treats
                                  // it as a refusal and passes on the message.
                                  refused.set_message("不能抽奖");
                                  return devserver::DevReply::Json(refused);
                              });
    EXPECT_EQ(DrawOnce(nullptr, 7), "refused: 不能抽奖");
    EXPECT_EQ(fields, 0);
    EXPECT_EQ(BoughtDraws(), 0);
}

// Signed in to the local server: a talent level bought, a rebirth at the threshold with its
// settlement, the ranking of 57 tower characters read page by page, and the week's draw.
TEST_F(TowerTalentsTest, BuyRebirthRankAndDrawAgainstTheLocalServer) {
    Data::ResultScreens::Install();
    // The session in SetUp created the character on the server only. The own ranking row takes its
    // name from the client's user data, so the name is set here as well.
    Data::UserData::Instance().Name()->SetValue("Talent");
    AddRankedCharacters(57);
    TestTowerMenuLogic* menu = OpenTowerMenu();
    ASSERT_NE(menu, nullptr);
    auto record = Stored();
    // The coin is needed on both sides: the client's button looks at its own holding, and the
    // server checks and spends the stored one. ChangeTower reads the record back before editing
    // it, so the coin stored here is kept.
    TestSupport::HoldItem(record, kTrialCoin, 1);
    Store(record);
    HoldOnClient(kTrialCoin, 1);
    ChangeTower([](Data::TowerCharacterDataProto& t) {
        t.set_magiccore(100);
        t.set_floor(10);
        t.set_bestfloor(10);
        // The third skill and the supporter are set only so that the rebirth has something to
        // clear. The weekly reward is prepared for the draw at the end.
        t.mutable_skill3()->set_id(501);
        t.mutable_skill3()->set_level(2);
        t.mutable_supporter1()->set_id(1003);
        t.mutable_supporter1()->set_level(1);
        t.mutable_weekreward()->set_week(1);
        t.mutable_weekreward()->set_progress(1);
    });

    // One level of talent 1 for all 100 cores.
    auto* talents = ShowTab(menu, kTalentTab)->GetComponent<TowerMenuTalentLayer>();
    TowerTalentItem* cell = Cell(talents, 1);
    ASSERT_NE(cell, nullptr);
    Click(cell->_upgradeBtn->GetGameObject());
    ASSERT_TRUE(StepUntil([&] { return cell->_lv->Text() == "1"; }));
    // All cores are spent before the rebirth, so the 15 found after it come from the rebirth
    // alone.
    EXPECT_EQ(Stored().towerdata().magiccore(), 0);

    // The rebirth at floor 10 with the trial coin: 15 cores (floor 5's boss 10, times 1.5), floor 1,
    // the starting slots on both sides, the coin spent, and the settlement of the cores.
    ASSERT_TRUE(Usable(talents->_btnRebirth));
    Click(talents->_btnRebirth->GetGameObject());
    ASSERT_TRUE(StepUntil([&] { return Dialog() != nullptr; }));
    Click(Dialog()->btnRight);
    Data::SettlementMenuLogic* settlement = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        // The settlement opens under the global menus, not under the main ones where the tower
        // menu lives.
        settlement = Global->getMenu<Data::SettlementMenuLogic>();
        return settlement != nullptr;
    }));
    EXPECT_EQ(settlement->MenuType(), Data::SettlementType::TowerRebirth);
    EXPECT_EQ(Dialog(), nullptr);
    const auto& tower = Data::TowerUserData::Instance();
    EXPECT_EQ(tower->MagicCore()->Value(), 15);
    EXPECT_EQ(tower->Floor()->Value(), 1u);
    // The rebirth sends the current floor back to 1 but keeps the best floor, which the ranking
    // and the talent conditions use.
    EXPECT_EQ(tower->BestFloor()->Value(), 10u);
    EXPECT_EQ(tower->Artifact()->Value()->ID(), 1000u);
    EXPECT_EQ(tower->Skill(1)->Value()->ID(), 1u);
    EXPECT_EQ(tower->Skill(2)->Value()->ID(), 3u);
    EXPECT_EQ(tower->Skill(3)->Value(), nullptr);
    EXPECT_EQ(tower->Supporter(1)->Value(), nullptr);
    EXPECT_EQ(Data::UserData::Instance().GetItemCount(kTrialCoin), 0);
    const auto stored = Stored();
    EXPECT_EQ(stored.towerdata().magiccore(), 15);
    EXPECT_EQ(stored.towerdata().floor(), 1u);
    EXPECT_EQ(stored.towerdata().skill2().id(), 3u);
    EXPECT_FALSE(stored.towerdata().has_skill3());
    EXPECT_FALSE(stored.towerdata().has_supporter1());
    EXPECT_EQ(stored.towerdata().passiveskills_size(), 1);  // the talents stay
    EXPECT_EQ(devserver::Holding(stored, kTrialCoin), 0);
    settlement->unpopMe();
    Step(10);

    // The ranking: the first 20 at once, then each missing page from its start.
    auto* ranking = ShowTab(menu, kRankTab)->GetComponent<TowerRankListLayer>();
    ASSERT_NE(ranking, nullptr);
    ASSERT_TRUE(StepUntil([&] { return ranking->_cachedPRank.size() == 20; }));
    // The same request is made directly to compare it with what the layer shows. The caller's best
    // floor is 10 here: characters 2 to 48 stand higher with 57 to 11 and character 49 ties on 10,
    // so the own rank is read from the reply rather than written as a number.
    const auto top = Post<Message::TopTwentyMsg>("/Tower/GetTopTwenty", {});
    EXPECT_EQ(top.totalcount(), 57);
    EXPECT_EQ(ranking->_FPWrap->MinIndex, -56);
    EXPECT_EQ(ranking->_selfTowerBox->Ranking->Text(), std::to_string(top.selfrank()));
    EXPECT_EQ(ranking->_selfTowerBox->Name->Text(), "Talent");
    Snapshot("tower-ranking.png");
    ranking->_FPWrap->SetEnabled(false);  // each row keeps the rank it is given below
    GameObject* row = ranking->_FPWrap->GetGameObject()->Find("1");
    ASSERT_NE(row, nullptr);
    for (const int rank : {21, 41}) {
        // The position is 1 - rank, so rank 21 is asked for as -20 and rank 41 as -40. Each is the
        // first of its page, so one request is enough.
        ranking->InitializeFloorRankingBox(row, 0, 1 - rank);
        ASSERT_TRUE(StepUntil(
            [&] { return ranking->_cachedPRank.contains(static_cast<std::uint32_t>(rank)); }));
        Step(2);
        EXPECT_EQ(row->GetComponent<Encounters::RankingBox>()->Ranking->Text(),
                  std::to_string(rank));
    }
    // 20 ranks from the first page, 20 from start 21 and 17 from start 41. The first page has its
    // own request and so does not appear among the asked starts.
    EXPECT_EQ(ranking->_cachedPRank.size(), 57u);
    EXPECT_EQ(ranking->_askedStarts, (std::set<std::int32_t>{21, 41}));

    // The week's draw: taken on both sides, no tower coins spent.
    EXPECT_EQ(DrawOnce(), "ok");
    // The weekly reward was set before the rebirth, so this also shows that the rebirth leaves it
    // in place.
    EXPECT_TRUE(tower->WeekReward()->isdrawn());
    EXPECT_TRUE(Stored().towerdata().weekreward().isdrawn());
    EXPECT_EQ(BoughtDraws(), 0);
}

}  // namespace
}  // namespace Orvex::Tower
