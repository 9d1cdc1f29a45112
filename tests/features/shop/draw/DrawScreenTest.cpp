// The draw menu on the menu framework with scripted replies: the page asked for, arrows, swipes and
// red points; a ten reply of one result or of none; the ten reveal's fast mode, summary and the
// first-gain steps left over; pool 4's and the tower draw's endings; the panels' taps by means of
// payment, the main pool's discount ticker and activity bar; and the pool select menu's cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "Messages/DrawMsg.pb.h"
#include "app/AppManager.h"
#include "data/shop/DrawActivityTable.h"
#include "data/shop/DrawPoolSettings.h"
#include "data/shop/DrawPoolTimeLimitTable.h"
#include "data/shop/DrawProbTable.h"
#include "features/shop/draw/DrawCircle.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/shop/draw/DrawMenuLogic.h"
#include "features/shop/draw/DrawPoolPanels.h"
#include "features/shop/draw/DrawUI.h"
#include "features/shop/draw/SelectDrawPoolMenu.h"
#include "features/shop/draw/UIShowDrawEffect.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "platform/engine/Prefab.h"
#include "platform/io/Files.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/ItemData.h"
#include "support/CheckoutPaths.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MenuSeams.h"

namespace Orvex::Draw::test {
namespace {

using Data::UserData;
using Message::DrawMsg;
using Message::DrawRewardMsg;
using platform::DateTime;
using platform::GameObject;
using platform::TimeSpan;

// Before pool 5's window; pool 9's window and pool 4's day are moved per case.
const DateTime kNow(2025, 6, 1, 12, 0, 0, platform::DateTimeKind::Utc);

// Sets only success and the rewards; the other fields keep their protobuf defaults. An empty list
// gives a successful reply with no results.
DrawMsg Reply(const std::vector<DrawRewardMsg>& results) {
    DrawMsg msg;
    msg.set_success(true);
    for (const DrawRewardMsg& r : results)
        *msg.add_rewards() = r;
    return msg;
}

// The operation calls success before it returns, ignoring the pool and the failure action. It
// holds its own copy of the reply, so a temporary may be passed in.
DrawOperation Answer(const DrawMsg& reply) {
    return
        [reply](std::uint32_t, const DrawSuccess& success, const DrawFailure&) { success(reply); };
}

// Opens the draw menu, feeds it scripted replies and records what comes up. The records are
// written only by Watch(), which runs inside Tap, Until and TapThrough; whatever appears during a
// bare Step() goes unnoticed until the next Watch().
class DrawScreenTest : public DrawUiTest {
protected:
    void SetUp() override {
        DrawUiTest::SetUp();
        Flint::ClientTime::setTime(kNow);
        // Sixty days after the server opened, pool 9's window is over. Cases that need it move
        // this time to one day back, and to 31 days back to close it again.
        Flint::ClientTime::ServerOpenTime = kNow - TimeSpan::FromDays(60);
        Tables.LoadSample<Config::DrawPoolTimeLimitTable>();
        Tables.LoadSample<Config::DrawProbTable>();  // the odds panel's
        DrawPoolSettings::Install(DrawPoolSettings::Parse(platform::Files::ReadAllText(
            ::TestSupport::SourceDir() + "/assets/Resources/ScriptableObjects/DrawPools.json")));
        DrawLayouts::RegisterMenus();
        UserData& user = UserData::Instance();
        // Two days since the unlock put pool 4's day in the past; an unlock one hour ago opens it.
        user.SetDrawUnlockTime(kNow - TimeSpan::FromDays(2));
        // A total of 1 keeps the draws from being the account's first.
        user.TotalDrawCount()->SetValue(1);
        auto& seams = DrawSeams::Current();
        seams.IsGuideFinished = [](std::uint32_t) { return true; };
        // These seams store what the menu asks of the rest of the game, so that cases can check it
        // without the real lock, building or upper bar.
        seams.SetClickLock = [this](bool allowed) { clickLock = allowed; };
        seams.ClickDrawBuilding = [this] { ++buildingClicks; };
        seams.SetUpperBarShown = [this](bool shown) { upperBar = shown; };
    }
    // The login parameters, pool settings and server open time are static and would carry over
    // into the next test of the process, so they are reset here before the base class tears down.
    void TearDown() override {
        App::AppManager::LoginMsgExtraParams.clear();
        DrawPoolSettings::Reset();
        Flint::ClientTime::ServerOpenTime = DateTime();
        DrawUiTest::TearDown();
    }

    // The parameter picks the page; an empty one gives the default page. The result is null if no
    // menu came up in time, hence the ASSERT_NE around the calls.
    DrawMenuLogic* OpenMenu(UI::MenuBase::Param param = {}) {
        Main->popMenu<UI::MenuBase>("LuckyDrawMenu", {}, true, std::move(param));
        Until([&] { return Menu() && Menu()->Initialized; });
        Step(20);  // the page slides in
        return Menu();
    }
    // Looked up anew on each call, because draws such as pool 4's close the menu. It is null from
    // then on, and Part, PagePool and Draw may be used only while a menu is open.
    DrawMenuLogic* Menu() const { return Main->getMenu<DrawMenuLogic>(); }
    GameObject* Part(const std::string& path) const { return Menu()->GetGameObject()->Find(path); }
    // Null without a menu or a current page, so the endings can ask for the page after the menu
    // has closed.
    GameObject* Page() const {
        IDrawUI* ui = Menu() ? Menu()->CurrentUi() : nullptr;
        return ui ? ui->gameObject() : nullptr;
    }
    std::uint32_t PagePool() const { return Menu()->CurrentUi()->PoolId(); }
    std::string PageText(const char* name) const { return TextOf(Page(), name); }
    // Runs the page's own button handler, which draws through the rest client. Cases that use it
    // create an OXRestClient first; the others pass a scripted answer to Draw().
    void Press(const char* button) const {
        Page()->Find(button)->GetComponent<platform::ui::UiButton>()->OnClick();
        Step();
    }
    UI::WhetherMenu* Question() const { return Main->getMenu<UI::WhetherMenu>(); }
    bool CircleShown() const { return Shown(Part(DrawMenuParts::Circle)); }

    // A draw on the current page answered by `reply`, the circle tapped at once.
    void Draw(const DrawMsg& reply) {
        IDrawUI* page = Menu()->CurrentUi();
        // The page is hidden before the circle shows. TapThrough takes a visible page as the end
        // of the reveal, so with the page left up it would return at once.
        page->SetActive(false);
        Menu()->ShowDrawCircle(Answer(reply), page->PoolId());
        Tap();
    }
    // Watch() comes after the step, so that whatever the tap brought up is recorded in the same
    // call.
    void Tap() {
        Menu()->OnMaskClick();
        Step();
        Watch();
    }
    // Steps (watching) until cond holds, up to ten seconds.
    template <class Cond>
    bool Until(Cond cond) {
        // The condition is tested before each step, so one that already holds costs no frame. It
        // is evaluated once more on return, which covers the last step.
        for (int i = 0; i < 300 && !cond(); ++i) {
            Step();
            Watch();
        }
        return cond();
    }
    // Taps every half second until the page is back or the menu gone.
    bool TapThrough() {
        // 80 rounds of 15 steps are 1200 steps, about 40 seconds at 30 steps a second. False means
        // that the reveal never ended.
        for (int i = 0; i < 80; ++i) {
            if (!Menu() || Shown(Page()))
                return true;
            for (int f = 0; f < 15; ++f) {
                Step();
                Watch();
            }
            // The menu may have closed during the 15 steps, and Tap() needs one.
            if (Menu())
                Tap();
        }
        return false;
    }
    // Notes every reveal step and first-gain step as it comes up.
    void Watch() {
        // After the menu has closed nothing is recorded, and the flags in open keep their last
        // values.
        if (!Menu())
            return;
        for (const auto& kind : DrawMenuParts::Effects) {
            for (const char* name : kind) {
                const bool shown = Shown(Part(std::string(name) + "/Draw"));
                // Only the change from hidden to shown is recorded: a step visible for 40 frames
                // gives one entry, and one that hides and shows again gives two.
                if (shown && !open[name])
                    effects.emplace_back(name);
                open[name] = shown;
            }
        }
        // The step may show the next supporter in the frame it closes.
        const bool gain = Shown(Part(DrawMenuParts::FirstGain));
        const std::string name = TextOf(Part(DrawMenuParts::FirstGain), "Name");
        // Besides a step that opens, a new name in an open step counts as a new entry. Otherwise
        // two supporters in a row without a hidden frame between them would be recorded as one.
        if (gain && (!open["gain"] || firstGains.empty() || firstGains.back() != name))
            firstGains.push_back(name);
        open["gain"] = gain;
        const bool summary = Shown(Part(DrawMenuParts::Summary));
        // Counted on opening, so a summary that stays up for many frames still counts 1.
        summaries += summary && !open["summary"] ? 1 : 0;
        open["summary"] = summary;
    }
    static void SetItem(std::uint32_t id, std::int64_t count) {
        UserData::Instance().GetItemSafely(id)->Count()->SetValue(count);
    }

    // Empty until the menu calls the seam, so a check against true or false also fails when the
    // call never came.
    std::optional<bool> clickLock, upperBar;
    int buildingClicks = 0;
    std::vector<std::string> effects, firstGains;
    // What was visible at the last Watch(), by effect name, plus "gain" and "summary". A name not
    // seen before reads as false, that is, hidden.
    std::map<std::string, bool> open;
    int summaries = 0;
};

TEST_F(DrawScreenTest, ThePageAskedForArrowsSwipesAndRedPoints) {
    // Pools 1 to 3 are open; pool 4's day is over.
    const std::pair<UI::MenuBase::Param, std::uint32_t> opens[] = {
        {{}, 1u},
        {{std::any(std::int32_t{2})}, 1u},
        {{std::any(std::uint32_t{4})}, 1u},
        {{std::any(std::uint32_t{3})}, 3u},
    };
    // std::any matches the exact type only, so the int32_t 2 is not taken as a pool id and opens
    // page 1, although pool 2 is open. The uint32_t 4 has the right type but names a closed pool
    // and falls back to page 1 too. Only the uint32_t 3 gets its page.
    for (const auto& [param, pool] : opens) {
        ASSERT_NE(OpenMenu(param), nullptr);
        EXPECT_EQ(PagePool(), pool);
        Menu()->unpopMe();
        // The old menu needs time to close; until it has gone, Menu() could still find it in the
        // next round.
        Step(30);
    }

    UserData::Instance().DailyFreeFriendDrawCount()->SetValue(1);
    SetItem(100018, 95);
    SetItem(108001, 2);
    ASSERT_NE(OpenMenu({std::any(std::uint32_t{2})}), nullptr);
    EXPECT_EQ(Menu()->Pools(), (std::vector<std::uint32_t>{1, 2, 3}));
    // Opening the menu sets the click lock seam to false; closing it after a draw sets it back to
    // true.
    EXPECT_EQ(clickLock, false);
    EXPECT_TRUE(Shown(Part(DrawMenuParts::ArrowLeft)));
    EXPECT_TRUE(Shown(Part(DrawMenuParts::ArrowRight)));
    // Page 2 is the middle one of three, so the left counter stands for pool 1 alone and the right
    // one for pool 3 alone.
    EXPECT_EQ(TextOf(Menu()->GetGameObject(), DrawMenuParts::RedPointCountLeft), "2");
    EXPECT_EQ(TextOf(Menu()->GetGameObject(), DrawMenuParts::RedPointCountRight), "6");

    Menu()->OnMaskDrag({0.8f, 0});
    Menu()->OnMaskDragEnd();
    EXPECT_EQ(PagePool(), 2u) << "a short swipe turns nothing";
    // A drag to negative x goes on to the next page, and the page turns only if the drag was long
    // enough: 0.8 is not, 3 is.
    Menu()->OnMaskDrag({-3, 0});
    Menu()->OnMaskDragEnd();
    EXPECT_EQ(PagePool(), 3u);
    EXPECT_TRUE(Shown(Part(DrawMenuParts::ArrowLeft)));
    EXPECT_FALSE(Shown(Part(DrawMenuParts::ArrowRight)));
    // Page 3 is the last, so nothing remains to count on the right: the arrow and red point are
    // hidden and the number is back at 0.
    EXPECT_FALSE(Shown(Part(DrawMenuParts::RedPointRight)));
    EXPECT_EQ(TextOf(Menu()->GetGameObject(), DrawMenuParts::RedPointCountRight), "0");
    Menu()->OnMaskDrag({-3, 0});
    Menu()->OnMaskDragEnd();
    EXPECT_EQ(PagePool(), 3u) << "no page beyond the last";
    // Two calls without a step between them must both count: page 3 to 2 to 1.
    Menu()->ArrowLeft();
    Menu()->ArrowLeft();
    Step(20);
    EXPECT_EQ(PagePool(), 1u);
    EXPECT_FALSE(Shown(Part(DrawMenuParts::ArrowLeft)));
    EXPECT_TRUE(Shown(Part(DrawMenuParts::ArrowRight)));
    EXPECT_EQ(Menu()->CachedUi(3), nullptr) << "two pages away: destroyed";

    // A swipe while a draw runs (the page hidden) turns nothing.
    Menu()->CurrentUi()->SetActive(false);
    Menu()->OnMaskDrag({-3, 0});
    Menu()->OnMaskDragEnd();
    EXPECT_EQ(PagePool(), 1u);
}

// The info button shows the odds panel of the page on show, over it; its close button hides it.
TEST_F(DrawScreenTest, TheInfoButtonShowsThePoolsOddsUntilClosed) {
    ASSERT_NE(OpenMenu(), nullptr);
    GameObject* odds = Part(DrawMenuParts::Info_);
    ASSERT_NE(odds, nullptr);
    EXPECT_FALSE(Shown(odds));
    // The button is reached through its event listener, as a tap would reach it.
    platform::ui::UiEventListener::Get(Menu()->BtnInfo())->OnClick();
    Step();
    EXPECT_TRUE(Shown(odds));
    platform::ui::UiEventListener::Get(odds->Find("BtnClose"))->OnClick();
    Step();
    EXPECT_FALSE(Shown(odds));
}

TEST_F(DrawScreenTest, ATenReplyOfOneResultIsRevealedAsASingleDraw) {
    ASSERT_NE(OpenMenu(), nullptr);
    // One reward in the reply is enough to pick the single reveal, whatever the request was: one
    // effect, the first-gain step and no summary.
    Draw(Reply({NewSupporter(1001)}));
    ASSERT_TRUE(TapThrough());
    EXPECT_EQ(effects, std::vector<std::string>{"RareSupporter"});
    EXPECT_EQ(firstGains, std::vector<std::string>{"Supporter_Name_1001"});
    EXPECT_EQ(summaries, 0);
    // The upper bar is shown again once the reveal is over.
    EXPECT_EQ(upperBar, true);
    // Every reveal step fades and hides the menu's own circle, not the template's.
    for (const auto& kind : DrawMenuParts::Effects) {
        for (const char* name : kind) {
            // The circle reference is resolved from the step's own object, so each step is checked
            // for itself: one that resolved to another circle would leave the menu's own circle on
            // screen.
            auto* step = Part(name)->GetComponent<UIShowDrawEffect>();
            EXPECT_EQ(step->_circle.Get(step->GetGameObject()),
                      Part(DrawMenuParts::Circle)->GetComponent<DrawCircle>())
                << name;
        }
    }
    EXPECT_FALSE(CircleShown());
}

TEST_F(DrawScreenTest, AReplyOfNoResultsShowsAnEmptySummaryThenThePage) {
    ASSERT_NE(OpenMenu(), nullptr);
    Draw(Reply({}));
    // With no results there is nothing to reveal, so the summary comes up without any effect
    // before it.
    ASSERT_TRUE(Until([&] { return summaries == 1; }));
    // Every cell must be hidden, as a cell left visible would show a result that the reply does
    // not have.
    for (int i = 0; i < DrawLayouts::SummaryCells; ++i)
        EXPECT_FALSE(
            Shown(Part(std::string(DrawMenuParts::Summary) + "/Cells/Cell" + std::to_string(i))));
    ASSERT_TRUE(TapThrough());
    EXPECT_TRUE(effects.empty());
    EXPECT_TRUE(Shown(Page()));
}

TEST_F(DrawScreenTest, FastModeThenTheSummaryThenTheFirstGainsPassedOver) {
    ASSERT_NE(OpenMenu(), nullptr);
    // Five results, traced below: the item 100003 is revealed in full, the supporter 1002 in the
    // short form, and 1001, 100001 and 1003 are passed over.
    Draw(Reply({ItemResult(100003, 10, 10), NewSupporter(1002), NewSupporter(1001),
                ItemResult(100001, 5, 5), NewSupporter(1003)}));
    // The first tap must fall while the first reveal is running, since it is that tap which
    // switches the rest to the fast mode.
    ASSERT_TRUE(Until([&] { return Menu()->ShowState() == 1; }));
    Tap();
    EXPECT_EQ(Menu()->ClickTimes(), 1);
    // The epic supporter still shows, in the short form; the low results do not.
    ASSERT_TRUE(Until([&] { return Shown(Part("EpicSupporter/Draw")); }));
    // The short form shows the Draw part without the Effect part.
    EXPECT_FALSE(Shown(Part("EpicSupporter/Effect")));
    // The second tap skips the remaining reveals and goes straight to the summary.
    Tap();
    EXPECT_EQ(Menu()->ClickTimes(), 2);
    ASSERT_TRUE(Until([&] { return summaries == 1; }));
    // First gains wait until the summary has been tapped away, so none may have appeared yet.
    EXPECT_TRUE(firstGains.empty());
    ASSERT_TRUE(TapThrough());
    EXPECT_EQ(effects, (std::vector<std::string>{"EpicItem", "EpicSupporter"}));
    // All three new supporters get their step, in the order of the reply, although two of them had
    // no reveal.
    EXPECT_EQ(firstGains, (std::vector<std::string>{"Supporter_Name_1002", "Supporter_Name_1001",
                                                    "Supporter_Name_1003"}));
    EXPECT_EQ(summaries, 1);
    EXPECT_TRUE(Shown(Page()));
}

TEST_F(DrawScreenTest, PoolFoursTenDrawAndTheTowerDrawCloseTheMenu) {
    // An unlock one hour ago puts now inside pool 4's day, so its page can be asked for.
    UserData::Instance().SetDrawUnlockTime(kNow - TimeSpan::FromHours(1));
    ASSERT_NE(OpenMenu({std::any(std::uint32_t{4})}), nullptr);
    ASSERT_EQ(PagePool(), 4u);
    Draw(Reply({ItemResult(100001, 5, 5), ItemResult(100002, 5, 5)}));
    // Here the reveal ends because the menu closes, which TapThrough accepts just as it does a
    // page that is back.
    ASSERT_TRUE(TapThrough());
    Step(30);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(buildingClicks, 1) << "the draw building's menu again";
    EXPECT_EQ(clickLock, true);
    EXPECT_EQ(upperBar, true);

    // The tower draw takes its operation from this seam and not from a page.
    DrawSeams::Current().TowerDraw = Answer(Reply({NewSupporter(1004)}));
    ASSERT_NE(OpenMenu(), nullptr);
    // TowerDraw() hides the page and shows the circle by itself, so the case taps once where
    // Draw() would have done so.
    Menu()->TowerDraw();
    EXPECT_FALSE(Shown(Page()));
    Tap();
    ASSERT_TRUE(TapThrough());
    Step(30);
    EXPECT_EQ(Menu(), nullptr);
    // The list still holds entries from pool 4's draw, so only the last one is compared.
    EXPECT_EQ(effects.back(), "LegendarySupporter");
    // Still 1 from pool 4's draw: the tower's ending closes the menu without clicking the draw
    // building.
    EXPECT_EQ(buildingClicks, 1);
}

TEST_F(DrawScreenTest, TheMainPoolsSingleTakesTheMonthCardsPriceWithoutAQuestion) {
    UserData& user = UserData::Instance();
    user.Diamond()->SetValue(100);  // enough for 75, not for 150
    // The button sends a real request through this client. No reply is scripted, so a visible
    // circle is the sign that the draw was sent.
    GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
    struct Case {
        bool Card;
        std::int32_t Free;
        const char* Price;
    };
    // The 75 price needs both a running month card and a free draw left. With either one missing,
    // the price is 150.
    for (const Case& c : {Case{true, 1, "75"}, Case{true, 0, "150"}, Case{false, 1, "150"}}) {
        SCOPED_TRACE(std::to_string(c.Card) + " " + std::to_string(c.Free));
        // The smallest date lies before now, so it stands for a player without a card.
        user.SetMonthCardCutOff(c.Card ? kNow.AddDays(3) : DateTime::MinValue());
        user.DailyFreeDrawCount()->SetValue(c.Free);
        ASSERT_NE(OpenMenu(), nullptr);
        EXPECT_EQ(PageText(DrawUIParts::DiamondCost), c.Price);
        Press(DrawPanelParts::SingleDraw);
        if (std::string(c.Price) == "75") {
            EXPECT_EQ(Question(), nullptr);
            EXPECT_TRUE(Until([&] { return CircleShown(); })) << "sent without a question";
        } else {
            ASSERT_NE(Question(), nullptr);
            // The question names the price, "spend 150 diamonds?", and appears although only 100
            // are held: the balance does not keep it from being asked.
            EXPECT_NE(Question()->Title->Text().find("是否花费150钻石"), std::string::npos);
            // The left button is the no.
            platform::ui::UiEventListener::Get(Question()->btnLeft)->OnClick();
            EXPECT_TRUE(Until([&] { return Shown(Page()); })) << "a no shows the page again";
            EXPECT_FALSE(CircleShown());
        }
        Menu()->unpopMe();
        Step(30);
    }
}

TEST_F(DrawScreenTest, TheFriendPageAndTheMainTenDrawTicketSendWithoutAQuestion) {
    GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
    // 30 of this item pay for one friend draw, so the page sends without asking.
    SetItem(100018, 30);
    ASSERT_NE(OpenMenu({std::any(std::uint32_t{2})}), nullptr);
    Press(DrawPanelParts::Draw);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_FALSE(Shown(Page()));
    EXPECT_TRUE(CircleShown());
    Menu()->unpopMe();
    Step(30);

    // One ten-draw ticket is enough; no diamonds are set in this case.
    SetItem(108003, 1);
    ASSERT_NE(OpenMenu(), nullptr);
    Press(DrawPanelParts::TenDraw);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_TRUE(CircleShown());
}

TEST_F(DrawScreenTest, ARaidPoolTakesItsTicketAtOnceElseAsksAndRefusesPastItsWindow) {
    // The server opened one day ago, which puts now inside pool 9's window.
    Flint::ClientTime::ServerOpenTime = kNow - TimeSpan::FromDays(1);
    GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
    struct Case {
        const char* Button;
        std::uint32_t Ticket;
        const char* Question;
    };
    // Each button has a ticket of its own: 300008 stands for the single, or 150 diamonds, and
    // 300009 for the ten-draw, or 1400.
    for (const Case& c : {Case{DrawPanelParts::SingleDraw, 300008, "是否花费150钻石"},
                          Case{DrawPanelParts::TenDraw, 300009, "是否花费1400钻石"}}) {
        SCOPED_TRACE(c.Button);
        ASSERT_NE(OpenMenu({std::any(std::uint32_t{9})}), nullptr);
        ASSERT_EQ(PagePool(), 9u);
        // The same button is pressed twice in one menu, first without a ticket and then with one,
        // so the ticket alone makes the difference.
        SetItem(c.Ticket, 0);
        Press(c.Button);
        ASSERT_NE(Question(), nullptr) << "no ticket: the diamond question";
        EXPECT_NE(Question()->Title->Text().find(c.Question), std::string::npos);
        platform::ui::UiEventListener::Get(Question()->btnLeft)->OnClick();
        // Waits for the question to be gone as well as for the page, or the check after the next
        // press could find the old question.
        ASSERT_TRUE(Until([&] { return Shown(Page()) && !Question(); }));

        SetItem(c.Ticket, 1);
        Press(c.Button);
        EXPECT_EQ(Question(), nullptr);
        EXPECT_TRUE(CircleShown()) << "a ticket: sent at once";
        Menu()->unpopMe();
        Step(30);
    }

    // Past the window (the page still open): the expiry bar on both buttons, nothing sent.
    ASSERT_NE(OpenMenu({std::any(std::uint32_t{9})}), nullptr);
    // Moved only after the page is open. With the window already over, the menu would not open on
    // pool 9, and the check made at the press would not be reached.
    Flint::ClientTime::ServerOpenTime = kNow - TimeSpan::FromDays(31);
    for (const char* button : {DrawPanelParts::SingleDraw, DrawPanelParts::TenDraw}) {
        Press(button);
        // The bar reads "expired". The page stays up and no question appears, so the window is
        // tested ahead of ticket and price.
        EXPECT_EQ(BarText(), "已过期");
        EXPECT_TRUE(Shown(Page()));
        EXPECT_FALSE(CircleShown());
        EXPECT_EQ(Question(), nullptr);
    }
}

class SelectPoolTest : public DrawScreenTest {
protected:
    SelectDrawPoolMenu* Select() const { return Main->getMenu<SelectDrawPoolMenu>(); }
    // The pools in the order the menu lists its cards, which is what the sorting case compares.
    std::vector<std::uint32_t> CardPools() const {
        std::vector<std::uint32_t> pools;
        for (IDrawSelect* card : Select()->Cards())
            pools.push_back(card->PoolId());
        return pools;
    }
    void OpenSelect(const char* name = "SelectPoolMenu") {
        Main->popMenu<UI::MenuBase>(name);
        ASSERT_TRUE(Until([&] { return Select() && Select()->Initialized; }));
        StepSeconds(1.0f);  // every card is placed
    }
};

// A card template of a pool with its sort key.
std::shared_ptr<platform::Prefab> Card(std::uint32_t pool, std::int32_t order) {
    // The builder captures by value, because pool and order are gone once Card() has returned,
    // while the prefab can still be built from it.
    return platform::Prefab::Build("Card" + std::to_string(pool), [=](GameObject& root) {
        auto* card = root.AddComponent<DrawPoolSelector>();
        card->_poolId = pool;
        card->_sortOrder = order;
    });
}

TEST_F(SelectPoolTest, CardsBySortKeyWithTiesInTemplateOrderAndNoneWhenNoPoolIsOpen) {
    int guides = 0;
    UI::MenuSeams::Current().CheckUnfinishedGuide = [&guides] { ++guides; };
    // Registered under a name of its own, so the regular SelectPoolMenu keeps its templates for
    // the second half of the case.
    ORVEX_MENU("TiedPoolMenu", SelectDrawPoolMenu, [](GameObject& root, SelectDrawPoolMenu& menu) {
        DrawLayouts::BuildSelectPoolMenu(root, menu);
        // The key -1 puts pool 1 first although it comes last here. Pools 3 and 2 tie at 0 and
        // keep this order, so 3 stands before 2; a sort by id or an unstable one could swap them.
        menu._selectPoolPrefabs = {Card(3, 0), Card(2, 0), Card(5, 0), Card(1, -1)};
    });
    OpenSelect("TiedPoolMenu");
    EXPECT_EQ(CardPools(), (std::vector<std::uint32_t>{1, 3, 2})) << "pool 5 is not open";
    EXPECT_EQ(guides, 1) << "pool 1's card resumes the guide";
    Select()->unpopMe();
    Step(30);

    // Every pool's window is over.
    Tables.Load<Config::DrawPoolTimeLimitTable>(R"({"Contents": {
      "1": {"PoolStartTime": "2020-01-01 00:00:00", "PoolEndTime": "2021-01-01 00:00:00"},
      "2": {"PoolStartTime": "2020-01-01 00:00:00", "PoolEndTime": "2021-01-01 00:00:00"},
      "3": {"PoolStartTime": "2020-01-01 00:00:00", "PoolEndTime": "2021-01-01 00:00:00"}}})");
    // The menu must still open and initialize with nothing to list, since OpenSelect waits for
    // that.
    OpenSelect();
    EXPECT_TRUE(Select()->Cards().empty());
}

// The pool list names each summons once: the two friend pools, open side by side, share the first
// one's card.
TEST_F(SelectPoolTest, TheListNamesEachSummonsOnce) {
    // One day after the opening, pool 9 is open as well, so the list holds more than the three
    // regular pools.
    Flint::ClientTime::ServerOpenTime = kNow - TimeSpan::FromDays(1);
    OpenSelect();
    std::vector<std::string> titles;
    for (IDrawSelect* card : Select()->Cards())
        titles.push_back(TextOf(card->gameObject(), "Title"));
    // adjacent_find compares neighbours only, so equal titles must be sorted next to each other.
    // The unsorted list is kept for the failure message.
    std::vector<std::string> sorted = titles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << ::testing::PrintToString(titles);
    const auto pools = CardPools();
    // Pool 2 stands for both friend pools: it has a card and pool 3 has none, although both are
    // open.
    EXPECT_NE(std::find(pools.begin(), pools.end(), 2u), pools.end());
    EXPECT_EQ(std::find(pools.begin(), pools.end(), 3u), pools.end());
}

TEST_F(SelectPoolTest, APoolClosedBeforeTheTapOpensTheDefaultPage) {
    // Pool 9 must be open while the cards are built, or there would be no card to tap.
    Flint::ClientTime::ServerOpenTime = kNow - TimeSpan::FromDays(1);
    OpenSelect();
    IDrawSelect* raid = nullptr;
    for (IDrawSelect* card : Select()->Cards())
        raid = card->PoolId() == 9 ? card : raid;
    // Stays null when pool 9 got no card, and the tap below needs one.
    ASSERT_NE(raid, nullptr);
    // Position 1 is taken before its pool is checked; the assertion after it keeps the red point
    // checks from reading another pool's card.
    GameObject* friends = Select()->Cards().at(1)->gameObject();
    ASSERT_EQ(Select()->Cards().at(1)->PoolId(), 2u);
    EXPECT_FALSE(Shown(friends->Find(DrawSelectParts::RedPoint)));
    EXPECT_EQ(TextOf(friends, DrawSelectParts::RedPointCount), "0");
    // The window closes while the card is still on screen, so the tap asks for a pool that is no
    // longer open.
    Flint::ClientTime::ServerOpenTime = kNow - TimeSpan::FromDays(31);
    raid->gameObject()
        ->Find(DrawSelectParts::Confirm)
        ->GetComponent<platform::ui::UiButton>()
        ->OnClick();
    // The tap replaces the select menu with the draw menu, which finds pool 9 closed and falls
    // back to page 1, as it does for any closed pool asked for above.
    ASSERT_TRUE(Until([&] { return Menu() && Menu()->Initialized; }));
    EXPECT_EQ(Select(), nullptr);
    EXPECT_EQ(PagePool(), 1u);
}

}  // namespace
}  // namespace Orvex::Draw::test
