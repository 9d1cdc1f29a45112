// Signed in to the local server: the pool select menu's card of pool 1 opens the draw menu, whose
// main pool page draws the account's free single, a single for a ticket after its question and a
// ten-draw at the first day's discount (badge and countdown shown), the first tap putting the ten
// reveal into fast mode; the page returns after the summary and the store agrees with the server on
// every spending. A failed diamond check and a refusal leave the page usable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DrawFixture.h"
#include "DrawServerFixture.h"
#include "data/shop/DrawPoolSettings.h"
#include "data/shop/DrawPoolTimeLimitTable.h"
#include "devserver/state/DevCharacterRecord.h"
#include "features/shop/draw/DrawCircle.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/shop/draw/DrawMenuLogic.h"
#include "features/shop/draw/DrawUI.h"
#include "features/shop/draw/SelectDrawPoolMenu.h"
#include "framework/ClientTime.h"
#include "platform/engine/Screen.h"
#include "platform/io/Files.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "support/CheckoutPaths.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::Draw::test {
namespace {

using Data::CharacterDataProto;
using Data::UserData;

// Plays whole visits to the draw menu against the local server and compares the page, the client's
// store and the server's record after the spendings. SetUp prepares the menu world, pool settings
// and seams; SignInForDraws then fixes the unlock time and the client's clock, and only after that
// is a menu opened. A draw runs from Press through the question, if one is asked, and a mask tap
// for the circle to the server's reply, then TapUntilPageBack. FramesUntil waits for things on the
// game clock, StepUntil for replies.
class DrawMenuTest : public DrawServerTest {
protected:
    void SetUp() override {
        DrawServerTest::SetUp();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiCamera::ResetInputState();
        // StepSeconds counts with the same 30 frames a second; changing one without the other
        // makes the timed waits wrong.
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        // Seams and roles are reset before the menu world is made and the menus are registered, so
        // the resets cannot wipe what the later steps set up.
        UI::MenuSeams::Reset();
        UI::MenuRoles::Reset();
        UI::AutoDepthLogic::Init();
        UI::PopupSeams::Reset();
        world = UI::test::MenuWorld::Make();
        UI::PopupMenus::RegisterAll();
        // Has to come before the three hooks set at the end of SetUp, which a later reset would
        // drop.
        DrawSeams::Reset();
        ResetCancellers();
        // Reads the pool settings from the project's own assets, not from a test copy, so a change
        // to that file can change what these tests see.
        DrawPoolSettings::Install(DrawPoolSettings::Parse(platform::Files::ReadAllText(
            ::TestSupport::SourceDir() + "/assets/Resources/ScriptableObjects/DrawPools.json")));
        DrawLayouts::RegisterMenus();
        Supporters::SupporterCardLayouts::RegisterPictures();
        rows.LoadSample<Config::DrawPoolTimeLimitTable>();
        clips.Use();
        auto& seams = DrawSeams::Current();
        // Only guide 2045 counts as unfinished, and only until TriggerGuide has run once.
        seams.IsGuideFinished = [this](std::uint32_t id) { return id != 2045 || guided; };
        seams.TriggerGuide = [this](std::uint32_t id) {
            // A repeated trigger adds another entry, so the size of the list shows whether the
            // guide was started twice.
            triggered.push_back(id);
            guided = true;
        };
        // The optional is empty until the menu first calls this, so comparing it with false also
        // proves that the call was made.
        seams.SetClickLock = [this](bool allowed) { clickLock = allowed; };
    }
    void TearDown() override {
        ResetCancellers();
        // The hooks set in SetUp hold this fixture's pointer, so they are dropped before it goes
        // away.
        DrawSeams::Reset();
        DrawPoolSettings::Reset();
        UI::PopupSeams::Reset();
        UI::MenuSeams::Reset();
        DrawServerTest::TearDown();
    }
    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }
    // Rounds to the nearest frame: 1.0 s gives 30 frames, and 0.5 s gives 15.5, cut to 15.
    static void StepSeconds(float s) { Step(static_cast<int>(s * 30.0f + 0.5f)); }
    // Frames on the game clock (the server's StepUntil does not advance it), up to ten seconds.
    template <class Cond>
    static bool FramesUntil(Cond cond) {
        // 300 frames of 1/30 s make the ten seconds. The condition is asked before each step, so
        // one that already holds costs no frame, and once more at the end to see what the last
        // frame did.
        for (int i = 0; i < 300 && !cond(); ++i)
            Step();
        return cond();
    }

    // Signs in after the draw system opened for the player 23 hours ago (the client's clock).
    void SignInForDraws(const std::string& uid, std::int64_t diamonds,
                        const std::function<void(CharacterDataProto&)>& edit = {}) {
        // By the real clock the system opened one hour ago, by the client's 23 hours ago, which
        // puts the client 22 hours ahead. Both lie within the first day, so the discount applies
        // on either side.
        unlock = platform::DateTime::UtcNow() - platform::TimeSpan::FromHours(1);
        SignInToDraw(uid, diamonds, [&](CharacterDataProto& r) {
            // Written before edit runs, so a test can still replace it.
            devserver::SetTimestamp(r.mutable_drawunlocktime(), unlock);
            if (edit)
                edit(r);
        });
        // The store gets the same moment as the server's record, so page and server count the
        // first day from one start.
        UserData::Instance().SetDrawUnlockTime(unlock);
        Flint::ClientTime::setTime(unlock + platform::TimeSpan::FromHours(23));
    }
    DrawMenuLogic* OpenDrawMenu() {
        world.Main->popMenu<UI::MenuBase>("LuckyDrawMenu");
        // The menu exists before its page is ready, so both are asked for; the null check has to
        // stand first.
        FramesUntil([&] { return Menu() != nullptr && Menu()->Initialized; });
        Step(20);  // the page slides in
        return Menu();
    }
    DrawMenuLogic* Menu() const { return world.Main->getMenu<DrawMenuLogic>(); }
    UI::WhetherMenu* Question() const { return world.Main->getMenu<UI::WhetherMenu>(); }
    // Null while no draw menu is open or it has no current page. PageText and Press use the result
    // unchecked, so they need an open menu.
    platform::GameObject* Page() const {
        IDrawUI* ui = Menu() ? Menu()->CurrentUi() : nullptr;
        return ui ? ui->gameObject() : nullptr;
    }
    std::string PageText(const char* name) const {
        platform::GameObject* go = Page()->Find(name);
        return go ? go->GetComponent<platform::ui::UiLabel>()->Text() : "<none>";
    }
    void Press(const char* button) const {
        // Calls the handler directly instead of aiming a pointer, so it also works on a button
        // that is hidden or covered. Tests that care about visibility check it themselves.
        Page()->Find(button)->GetComponent<platform::ui::UiButton>()->OnClick();
        Step();
    }
    // Taps the click mask every half second until the page is back.
    bool TapUntilPageBack(int maxTaps = 60) {
        // Each round is 15 frames, a tap and one frame more, so 60 rounds give the reveal 960
        // frames, or 32 seconds.
        for (int i = 0; i < maxTaps; ++i) {
            // The page counts as back when it is active, ShowState is not negative and the summary
            // is hidden. The i > 0 forces at least one tap, so a page still standing before the
            // reveal starts is not taken for its return.
            if (Page() && Page()->ActiveSelf() && Menu()->ShowState() >= 0 &&
                !Menu()->GetGameObject()->Find(DrawMenuParts::Summary)->ActiveSelf() && i > 0)
                return true;
            StepSeconds(0.5f);
            Menu()->OnMaskClick();
            Step();
        }
        return false;
    }

    UI::test::MenuWorld world;
    platform::DateTime unlock;
    DrawClips clips;
    bool guided = false;
    std::vector<std::uint32_t> triggered;
    std::optional<bool> clickLock;
};

TEST_F(DrawMenuTest, ThePoolCardOpensTheMainPoolWhichDrawsFreeThenByTicketThenAtTheDiscount) {
    // A total of 0 draws makes the first single free, the one ticket pays for the second, and the
    // 2000 diamonds are left for the ten-draw.
    SignInForDraws("401", 2000, [](CharacterDataProto& r) {
        r.set_totaldrawcount(0);
        auto* ticket = r.add_items();
        ticket->set_id(108001);
        ticket->set_count(1);
    });
    world.Main->popMenu<UI::MenuBase>("SelectPoolMenu");
    // The cards arrive after the menu itself, so both are waited for.
    ASSERT_TRUE(FramesUntil([&] {
        auto* select = world.Main->getMenu<SelectDrawPoolMenu>();
        return select && select->Cards().size() >= 2;
    }));
    SelectDrawPoolMenu* select = world.Main->getMenu<SelectDrawPoolMenu>();
    IDrawSelect* mainCard = nullptr;
    // Keeps the earlier find when a card is not pool 1, so the order of the cards does not matter.
    // Without a match the pointer stays null and the assert stops the test.
    for (IDrawSelect* card : select->Cards())
        mainCard = card->PoolId() == 1 ? card : mainCard;
    ASSERT_NE(mainCard, nullptr);
    EXPECT_EQ(mainCard->gameObject()
                  ->Find("RedPoint/Count")
                  ->GetComponent<platform::ui::UiLabel>()
                  ->Text(),
              "1");
    mainCard->gameObject()
        ->Find(DrawSelectParts::Confirm)
        ->GetComponent<platform::ui::UiButton>()
        ->OnClick();
    ASSERT_TRUE(FramesUntil([&] { return Menu() != nullptr && Menu()->Initialized; }));
    Step(20);
    EXPECT_EQ(world.Main->getMenu<SelectDrawPoolMenu>(), nullptr);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Menu()->CurrentUi()->PoolId(), 1u);
    EXPECT_EQ(clickLock, false);

    // The account's first draw: free, no question, the ticket kept.
    EXPECT_TRUE(Page()->Find(DrawUIParts::FreeSingle)->ActiveSelf());
    Press(DrawPanelParts::SingleDraw);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_FALSE(Page()->ActiveSelf());
    Menu()->OnMaskClick();  // the circle sends at once
    // The total goes from 0 to 1 once the reply has reached the store; only then do the taps
    // through the reveal begin.
    ASSERT_TRUE(StepUntil([&] { return UserData::Instance().TotalDrawCount()->Value() == 1; }));
    ASSERT_TRUE(TapUntilPageBack());
    EXPECT_EQ(triggered, std::vector<std::uint32_t>{2045});
    EXPECT_EQ(Stored().diamond(), 2000);

    // The ticket, after its question.
    EXPECT_TRUE(Page()->Find(DrawPanelParts::UseTicket)->ActiveSelf());
    Press(DrawPanelParts::SingleDraw);
    ASSERT_NE(Question(), nullptr);
    // Searches the title for the sentence instead of comparing it whole, so other text around it
    // does no harm.
    EXPECT_NE(Question()->Title->Text().find(
                  "是否使用1张英雄召唤券兑换小经验药水×2\n并获赠1次召唤机会？"),
              std::string::npos);
    // The right button is the one that confirms; the draw goes on from here.
    platform::ui::UiEventListener::Get(Question()->btnRight)->OnClick();
    Step();
    Menu()->OnMaskClick();
    ASSERT_TRUE(StepUntil([&] { return UserData::Instance().TotalDrawCount()->Value() == 2; }));
    ASSERT_TRUE(TapUntilPageBack());
    // The ticket is gone and the diamonds are untouched, so this draw was paid for once and in one
    // currency.
    EXPECT_EQ(UserData::Instance().GetItemCount(108001), 0);
    EXPECT_EQ(Stored().diamond(), 2000);
    EXPECT_EQ(triggered.size(), 1u) << "the guide only while unfinished";
    // No ticket of either kind left: no count stands beside the diamond markers to read as a price.
    for (const char* count : {DrawPanelParts::TicketCount, DrawPanelParts::TenTicketCount})
        EXPECT_FALSE(Page()->Find(count)->ActiveInHierarchy()) << count;

    // The first day's ten-draw discount: badge, price and the hour left.
    Flint::ClientTime::setTime(unlock + platform::TimeSpan::FromHours(23));
    Page()->GetComponent<DrawUI>()->ShowConsume(0);
    EXPECT_TRUE(Page()->Find(DrawUIParts::Discount)->ActiveSelf());
    EXPECT_EQ(PageText(DrawUIParts::DiscountPrice), "700");
    EXPECT_EQ(PageText(DrawUIParts::DiscountTime), "01:00:00");
    // The picture is taken now because the ten-draw below removes the discount badge.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string png = std::string(ULMARCH_UI_SNAPSHOTS) + "/draw-main-pool.png";
    platform::ui::UiSnapshot::WritePng(png, platform::ui::UiSnapshot::Render());
    EXPECT_GT(std::filesystem::file_size(png), 0u);

    Press(DrawPanelParts::TenDraw);
    ASSERT_NE(Question(), nullptr);
    EXPECT_NE(Question()->Title->Text().find("是否花费700钻石"), std::string::npos);
    platform::ui::UiEventListener::Get(Question()->btnRight)->OnClick();
    // The mask tap is meant for the circle, so the test first waits until the circle is showing.
    ASSERT_TRUE(FramesUntil(
        [&] { return Menu()->GetGameObject()->Find(DrawMenuParts::Circle)->ActiveSelf(); }));
    Menu()->OnMaskClick();
    ASSERT_TRUE(StepUntil(
        [&] { return UserData::Instance().TotalTenConsecutivelyDrawCount()->Value() == 1; }));
    // ShowState 1 means the reveal is running. Tapping only now makes this the reveal's first tap:
    // ClickTimes is 1 although the mask was already tapped for the circle.
    ASSERT_TRUE(FramesUntil([&] { return Menu()->ShowState() == 1; }));
    Menu()->OnMaskClick();  // fast mode
    EXPECT_EQ(Menu()->ClickTimes(), 1);
    ASSERT_TRUE(TapUntilPageBack());
    EXPECT_FALSE(Page()->Find(DrawUIParts::Discount)->ActiveSelf()) << "one ten-draw: no discount";

    const CharacterDataProto stored = Stored();
    // Free draw 0, ticket draw 0, ten-draw 700: 2000 - 700 = 1300.
    EXPECT_EQ(stored.diamond(), 1300);
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), stored.diamond());
    EXPECT_EQ(UserData::Instance().DiamondConsume()->Value(), stored.diamondconsume());
    EXPECT_EQ(UserData::Instance().Supporters()->Count(), stored.supporters_size());

    Menu()->unpopMe();
    // Thirty frames are one second, time for the menu to close and allow clicks again.
    Step(30);
    EXPECT_EQ(clickLock, true);
}

TEST_F(DrawMenuTest, AFailedDiamondCheckOrARefusalBringsThePageBack) {
    // A total of 1 means the free first draw is used up. No ticket is given, and 100 diamonds are
    // fewer than the 150 the question names.
    SignInForDraws("402", 100, [](CharacterDataProto& r) { r.set_totaldrawcount(1); });
    ASSERT_NE(OpenDrawMenu(), nullptr);
    // Recording starts before the first press, so the empty form further down proves that no
    // request was sent.
    RecordForm("/Draw/Single");
    // The shop is open under the draw menu: the lack turns to its charge tab, the menu stays.
    int charges = 0;
    UI::PopupSeams::Current().SuperMarketToCharge = [&charges](UI::MenuBase*) {
        ++charges;
        return true;
    };
    Press(DrawPanelParts::SingleDraw);
    ASSERT_NE(Question(), nullptr);
    EXPECT_NE(Question()->Title->Text().find("150"), std::string::npos);
    // The lack of diamonds shows only after confirming: the question comes up even though the
    // player cannot pay.
    platform::ui::UiEventListener::Get(Question()->btnRight)->OnClick();
    StepSeconds(1.0f);
    EXPECT_EQ(charges, 1);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(Page()->ActiveSelf()) << "no shop opened over the menu: the page is back";
    EXPECT_TRUE(Menu()->BtnReturn()->ActiveSelf());
    EXPECT_TRUE(FormOf("/Draw/Single").empty());

    // The store believes in diamonds the server no longer has: refused, the page back.
    UserData::Instance().Diamond()->SetValue(1000);
    Press(DrawPanelParts::SingleDraw);
    platform::ui::UiEventListener::Get(Question()->btnRight)->OnClick();
    ASSERT_TRUE(FramesUntil(
        [&] { return Menu()->GetGameObject()->Find(DrawMenuParts::Circle)->ActiveSelf(); }));
    Menu()->OnMaskClick();
    // The page coming back is the sign that the refusal has been dealt with; the circle is checked
    // one frame later.
    ASSERT_TRUE(StepUntil([&] { return Page()->ActiveSelf(); }));
    Step();
    EXPECT_FALSE(Menu()->GetGameObject()->Find(DrawMenuParts::Circle)->ActiveSelf());
    // Neither side moved: the server still has its 100 diamonds, and the store still has the 1
    // draw from sign-in.
    EXPECT_EQ(Stored().diamond(), 100);
    EXPECT_EQ(UserData::Instance().TotalDrawCount()->Value(), 1);
}

}  // namespace
}  // namespace Orvex::Draw::test
