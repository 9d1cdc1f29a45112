// The hunter entry menu in the battle group: its two pages and the close button between them, the
// day's hunt buttons, the regeneration time, the cap raise past the price list and the bonus
// below its count, with both pages kept as pictures.
#include <filesystem>
#include <string>

#include "features/modes/vitality/VitalityMenuLogic.h"
#include "data/modes/HunterTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "platform/base/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "devserver/DevServer.h"
#include "net/OXRestClient.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"
#include "support/TableRows.h"
#include "ui/menu/MenuFixture.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/UIPopMenuManager.h"

namespace Orvex::Vitality::Test {
namespace {

using Data::UserData;
using UI::TranslationManager;

// The tests lean on these numbers: ApMax 5 gives the "2/5" label, RewardCost 10 is the win count
// at which the bonus may be claimed, and 100003 is the currency named in the tips.
constexpr const char* kHunter = R"({"Contents":{"1":{"ApCd":30,"ApMax":5,"RewardCost":10,
    "RewardId":[3001],"DiamondNum":20,"HpmaxCoin":100003}}})";
// Prices exist for Times 0, 1 and 2 only, so a player with three raises behind them has run past
// the list.
constexpr const char* kTickets = R"({"Contents":[{"key":5,"value":{"Cost":[
    {"Times":0,"ItemId":100003,"ItemCount":"10"},{"Times":1,"ItemId":100003,"ItemCount":"20"},
    {"Times":2,"ItemId":100003,"ItemCount":"30"}]}}]})";

// Fixture that opens the hunter menu in the battle group over small tables of its own. No server
// is started here, so the tests drive buttons and read labels, pages and tips; the one that needs
// requests brings up its own server and client.
class VitalityMenuTest : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        UI::PopupMenus::RegisterAll();
        VitalityMenuLogic::Register();
        // Tables and the hunt count are set before the menu opens, so its pages are first drawn
        // from these values.
        tables.Load<Config::HunterTable>(kHunter);
        tables.LoadSample<Config::VipTable>();  // read beside the ticket prices
        tables.Load<Config::TicketConfigTable>(kTickets);
        UserData::Instance().VitalityHP()->SetValue(2);
        menu = Open<VitalityMenuLogic>(Battle, VitalityMenuLogic::MenuName);
        ASSERT_NE(menu, nullptr);
        Step(2);
    }
    void TearDown() override {
        UserData::Instance().Clear();
        MenuFixture::TearDown();
    }
    // Asks for the state in the hierarchy, so a page under an inactive parent counts as hidden
    // even if its own flag is on.
    static bool Shown(const platform::Behaviour* page) {
        return page->GetGameObject()->ActiveInHierarchy();
    }
    // Text of the current floating tip, or an empty string when there is no bar or it has no
    // label, so a missing tip fails a comparison instead of crashing the test.
    std::string LastBar() const {
        auto* bar = UI::UIPopMenuManager::Instance().FloatingBar();
        return bar != nullptr && bar->contentLabel != nullptr ? bar->contentLabel->Text() : "";
    }
    // The path is relative to the menu's own object and must exist, because the result of Find is
    // used directly.
    platform::GameObject* Named(const char* path) const {
        return menu->GetGameObject()->GetTransform()->Find(path)->GetGameObject();
    }
    // Renders the fixture's camera to a PNG in the snapshot folder, creating the folder if needed.
    // Nothing is compared; the pictures are there to be looked at.
    void Snapshot(const std::string& name) {
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        platform::ui::UiSnapshot::Options options;
        options.Camera = Camera;
        platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name,
                                           platform::ui::UiSnapshot::Render(options));
    }
    TestSupport::TableRows tables;
    VitalityMenuLogic* menu = nullptr;
};

TEST_F(VitalityMenuTest, CloseGoesBackFromTheRecoveryPageAndClosesTheBountyPage) {
    EXPECT_TRUE(Shown(menu->Bounty));
    EXPECT_FALSE(Shown(menu->Recovery));
    EXPECT_EQ(menu->Title->Text(), TranslationManager::GetTransResultById(10263));
    Snapshot("vitality-bounty.png");

    // The argument is the page being left, not the one to show: passing Bounty brings up Recovery.
    menu->ChangeLayer(menu->Bounty);
    Step(1);  // the page starts when first shown
    EXPECT_TRUE(Shown(menu->Recovery));
    EXPECT_EQ(menu->CloseLabel->Text(), TranslationManager::GetTransResultById(10608));
    EXPECT_EQ(menu->Recovery->HpLabel->Text(), "2/5");
    Snapshot("vitality-recovery.png");
    // One button serves both pages: on the recovery page it leads back to the bounty page, and
    // only a second press there closes the menu.
    menu->OnBtnClick(Named("btnClose"));
    EXPECT_TRUE(Shown(menu->Bounty));

    menu->OnBtnClick(Named("btnClose"));
    // Closing takes some frames, so the menu is looked up in its group only after these steps.
    Step(30);
    EXPECT_EQ(Battle->getMenu<VitalityMenuLogic>(), nullptr);
}

TEST_F(VitalityMenuTest, TheDayDecidesTheHuntButtons) {
    VitalityMenuLayer& page = *menu->Bounty;
    // The day is passed in, which keeps the test independent of the date it runs on. Sunday offers
    // both hunts, Monday the first alone and Saturday the second alone; on Monday the tip stands
    // in for the missing second button.
    page.ShowDay(static_cast<int>(platform::DayOfWeek::Sunday));
    EXPECT_TRUE(page.Buttons[0]->ActiveSelf() && page.Buttons[1]->ActiveSelf());
    EXPECT_FALSE(page.Tips[0]->ActiveSelf() || page.Tips[1]->ActiveSelf());
    page.ShowDay(static_cast<int>(platform::DayOfWeek::Monday));
    EXPECT_TRUE(page.Buttons[0]->ActiveSelf());
    EXPECT_FALSE(page.Buttons[1]->ActiveSelf());
    EXPECT_TRUE(page.Tips[1]->ActiveSelf());
    page.ShowDay(static_cast<int>(platform::DayOfWeek::Saturday));
    EXPECT_FALSE(page.Buttons[0]->ActiveSelf());
    EXPECT_TRUE(page.Buttons[1]->ActiveSelf());

    EXPECT_EQ(VitalityMenuLayer::TimeText(75 * 60, 30), "00h:15m");
    EXPECT_EQ(VitalityMenuLayer::TimeText(3 * 3600 + 5 * 60, 240), "03h:05m");
}

TEST_F(VitalityMenuTest, NoCapRaiseLeftAndTooFewWinsForTheBonusOnlyShowATip) {
    // Three raises are already made and the list ends at Times 2, so there is no price for a
    // fourth.
    UserData::Instance().VitalityExpansion()->SetValue(3);
    menu->OnBtnClick(Named("Recovery/btnAdd"));
    Step(2);
    EXPECT_EQ(LastBar(), TranslationManager::GetTransResultById(10609));

    // One win below the RewardCost of 10, the closest count that must still be turned down.
    UserData::Instance().VitalitySucessCount()->SetValue(9);
    menu->Bounty->OnBtnBonusClicked(nullptr);
    Step(2);
    EXPECT_EQ(LastBar(), TranslationManager::GetTransResultById(10605));
}

// Without the price's currency and with too few diamonds, the offers end in a tip and send nothing.
TEST_F(VitalityMenuTest, AHuntOrACapRaiseThePlayerCannotPayEndsInATip) {
    // Both offers are priced in item 100003, which this player has none of, so the same text is
    // expected twice.
    const std::string short_ = "100003" + TranslationManager::GetTransResultById(10526);
    // With no hunt stored, the hunt button leads to a dialog offering to pay, and the tip comes
    // only after its OK.
    UserData::Instance().VitalityHP()->SetValue(0);
    menu->OnBtnClick(Named("Bounty/btn0"));
    Step(2);
    auto* dialog = Global->getMenu<UI::CommonMenuLogic>();
    ASSERT_NE(dialog, nullptr);
    dialog->BtnOKClicked(dialog->BtnOK);
    Step(2);
    EXPECT_EQ(LastBar(), short_);
    EXPECT_NE(Battle->getMenu<VitalityMenuLogic>(), nullptr);  // the menu stays

    // Both offers end in the same text, so time is given for the first tip to pass before the
    // second is checked.
    Step(60);
    menu->OnBtnClick(Named("Recovery/btnAdd"));
    Step(2);
    // Looked up afresh, since the pointer from the first offer belongs to a dialog that was
    // already confirmed.
    dialog = Global->getMenu<UI::CommonMenuLogic>();
    ASSERT_NE(dialog, nullptr);
    dialog->BtnOKClicked(dialog->BtnOK);
    Step(2);
    EXPECT_EQ(LastBar(), short_);
}

TEST_F(VitalityMenuTest, TheBonusIsClaimedAtTheWinsItNeeds) {
    devserver::DevServer server;
    server.Start();
    TestSupport::LocalServerSession session(server);
    ASSERT_TRUE(session.SignInAndCreate("85", R"({"Name":"Bonus","Gender":true})").success());
    // The client is not handed to the menu; it only has to exist with its address and token set
    // before the bonus button is pressed.
    auto* rest = platform::GameObject::Create("Net")->AddComponent<Net::OXRestClient>();
    rest->API().SetValue(server.ApiUrl());
    rest->Token().SetValue(session.token);
    // Counts on the server's side, so a click that sends nothing can be told apart from one that
    // is refused.
    const auto bonuses = [&server] { return server.CountRequests("/UlmarchGame/Vitality/Bonus"); };

    UserData::Instance().VitalitySucessCount()->SetValue(9);
    menu->Bounty->OnBtnBonusClicked(nullptr);
    Step(2);
    EXPECT_EQ(bonuses(), 0u);
    UserData::Instance().VitalitySucessCount()->SetValue(10);
    menu->Bounty->OnBtnBonusClicked(nullptr);
    // Nine wins sent nothing, so the single request seen here must come from the click at ten.
    EXPECT_TRUE(TestSupport::LocalServerCalls::StepUntil([&] { return bonuses() == 1; }));
    // The server counts no wins of its own: refused, the count stays.
    EXPECT_TRUE(TestSupport::LocalServerCalls::StepUntil(
        [rest] { return rest->NotReturnRpcCount() == 0; }));
    EXPECT_EQ(UserData::Instance().VitalitySucessCount()->Value(), 10);
    server.Stop();
}

}  // namespace
}  // namespace Orvex::Vitality::Test
