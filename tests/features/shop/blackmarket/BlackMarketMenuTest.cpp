// The black-market page against the running local server: one cell per good with its price and
// badge, purchases and the paid refresh one at a time, the countdown fetching an expired offer,
// and a refused purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/gear/ShowTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/TowerShopTable.h"
#include "data/shop/DuelShopTable.h"
#include "data/shop/GuildShopTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/shop/TicketConfigTable.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "features/shop/blackmarket/BlackMarketFeature.h"
#include "features/shop/blackmarket/BlackMarketMenuLogic.h"
#include "features/shop/blackmarket/BlackMarketTexts.h"
#include "features/shop/blackmarket/LimitGiftMenu.h"
#include "data/core/ItemTable.h"
#include "data/shop/LimitGiftTable.h"
#include "data/shop/SaleGiftTable.h"
#include "Messages/CommonMsg.pb.h"
#include "support/LocalServerCalls.h"
#include "state/records/LimitGiftData.h"
#include "state/records/OnsaleGiftData.h"
#include "features/shop/charge/ChargeServerFixture.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "platform/ui/UiButton.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiLabel.h"
#include "state/records/BlackMarketGoodData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuFixture.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/WhetherMenu.h"
#include "features/shop/draw/DrawMenuLogic.h"
#include "state/records/GiftData.h"
#include "state/sinks/UserDataShopSink.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/CommodityBox.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/UITab.h"

namespace Orvex::BlackMarket::test {
namespace {

// The draw menu standing in for the real one: the pool it was opened on.
class BlackMarketDrawMenu : public Draw::DrawMenuLogic {
public:
    BlackMarketDrawMenu() = default;
    BlackMarketDrawMenu(const BlackMarketDrawMenu& other) = default;
    PLATFORM_CLONABLE(BlackMarketDrawMenu)
    platform::Routine Init(Param param) override {
        // The pointer form of any_cast gives null when the parameter holds another type, so a
        // wrongly typed id leaves pool at 0 instead of throwing, and the pool check in the shop
        // test then fails.
        if (!param.empty())
            if (const auto* id = std::any_cast<std::uint32_t>(&param[0]))
                pool = *id;
        // This override does not call the base Init, so it has to set the flag itself.
        Initialized = true;
        // The co_return is what makes this body a coroutine; nothing is awaited, so it finishes in
        // one go.
        co_return;
    }
    // Stays 0 when the menu is opened without an id, which differs from the 9 the shop test
    // expects.
    std::uint32_t pool = 0;
};

// The player's store whose black-market offer cannot take a sold mark, and the bars shown.
class BlackMarketThrowingSink final : public Data::UserDataShopSinkOf<Data::IShopStateSink> {
public:
    // The throw happens while a purchase reply is being written into the client's state, after the
    // server has already answered.
    void MarkBlackMarketGoodSold(std::int32_t) override {
        throw std::runtime_error("the sold mark failed");
    }
};
class BlackMarketThrowingTargets final : public Data::StateTargets {
public:
    // Hands out a pointer to a member, so the sink lives exactly as long as these targets; the
    // test keeps its own shared_ptr to them.
    Data::IShopStateSink* ShopSink() override { return &sink; }
    // Records the bar here rather than in the fixture's list, which lets a test tell through which
    // targets a message was shown.
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    BlackMarketThrowingSink sink;
    std::vector<std::string> bars;
};

// The fixture adds the black-market tables, the popups and a menu world to the charge server. A
// test signs in, opens the page with Open, clicks through Buy or a button, waits for the request
// with Posts and for its reply with Settled, then checks the page, the client's data and sometimes
// the server's stored record.
class BlackMarketPage : public Charge::test::ChargeServer {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below load tables through its row loader.
        ChargeServer::SetUp();
        rows.LoadSample<Config::TicketConfigTable>();
        // The hero-task check of a purchase.
        Config::InstallProgressionSources();
        Data::UserDataConfigsPlayer::Install();
        rows.LoadSample<Config::HeroGrowthConfigTable>();
        rows.LoadSample<Config::HeroTaskConfigTable>();
        // The base idle gold reward of the prices.
        rows.LoadSample<Config::ResEarly30Table>();
        rows.LoadSample<Config::ResPerFloorConfigTable>();
        // The seams are shared through static calls, so they are reset before the popups and the
        // feature install themselves; a later reset could drop what those two had set.
        UI::PopupSeams::Reset();
        UI::PopupMenus::RegisterAll();
        BlackMarketFeature::Install();
        // The menu world is made last, once the tables, popups and feature it may draw on are in
        // place.
        world = UI::test::MenuWorld::Make();
    }
    void TearDown() override {
        // Clears the shared seams while the base fixture is still standing, so this test's
        // handlers do not reach the next one.
        UI::PopupSeams::Reset();
        ChargeServer::TearDown();
    }
    static Data::UserData& User() { return Data::UserData::Instance(); }
    // Steps a fixed number of frames with no condition. It suits letting a coroutine finish after
    // a reply, or showing that nothing happens; for something that must happen the tests use
    // StepUntil.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            platform::ui::UiDriver::Step(1);
    }
    // Pops the page and returns the pointer handed to the callback. The result stays null if the
    // callback has not run within the ten frames, so callers assert on it before using it.
    BlackMarketMenuLogic* Open() {
        BlackMarketMenuLogic* menu = nullptr;
        world.Main->popMenu<BlackMarketMenuLogic>(
            BlackMarketMenuLogic::MenuName, [&](BlackMarketMenuLogic* m) { menu = m; }, true);
        Frames(10);
        Settled();
        return menu;
    }
    bool Settled() {
        // This is true at once when no call is outstanding. After a click, first wait for the
        // request to appear in Posts; otherwise Settled can succeed before the request has been
        // sent.
        return StepUntil([&] { return rest->NotReturnRpcCount() == 0; });
    }
    // Counts the requests the server has logged for one exact path. The count runs from the start
    // of the test, so later checks either compare with a count taken earlier or expect the running
    // total, such as 2 for the second purchase.
    std::size_t Posts(const std::string& path) {
        std::size_t n = 0;
        // The comparison binds tighter than the conditional, so a matching request adds 1 and
        // another adds 0.
        for (const auto& r : server.Requests())
            n += r.Path == "/UlmarchGame/BlackMarket/" + path ? 1 : 0;
        return n;
    }
    // Clicks good `index`'s buy button, answering a diamond question yes.
    void Buy(BlackMarketMenuLogic* menu, std::size_t index) {
        // Cells and goods share one order, so the same index picks the box here and the record
        // below.
        BlackMarketGoodBox* cell = menu->GoodsBoxes()[index];
        cell->_btnBuy.Get(cell->GetGameObject())->OnClick();
        // A good priced in another coin is bought by the click alone, so there is no question to
        // wait for.
        if ((*User().BlackMarketGoods())[static_cast<int>(index)]->CoinType() != 100003)
            return;
        UI::WhetherMenu* question = nullptr;
        // The menu can be found before its button is bound, so both are awaited. A failed ASSERT
        // here leaves just this helper, not the calling test, which goes on to its own checks.
        ASSERT_TRUE(StepUntil([&] {
            return (question = world.Main->getMenu<UI::WhetherMenu>()) && question->btnRight;
        }));
        // The right button is the yes and the left one the no; the question's buttons are pressed
        // through their event listener, not through OnClick.
        platform::ui::UiEventListener::Get(question->btnRight)->onClick.Invoke(question->btnRight);
    }
    static std::string Text(BlackMarketMenuLogic* menu,
                            platform::ui::ChildRef<platform::ui::UiLabel>& label) {
        return label.Get(menu->GetGameObject())->Text();
    }

    UI::test::MenuWorld world;
};

// Follows one page through its whole life: opening, a purchase with competing clicks, a paid
// refresh and an expired offer. The steps build on each other, since the refresh must clear the
// sold mark the purchase left and shows the second price because one refresh has been made.
TEST_F(BlackMarketPage, FetchesDrawsEachGoodAndBuysAndRefreshesOneAtATime) {
    // The balances are large so that a good in any of these coins can be paid for and a purchase
    // does not fail for lack of money.
    SignIn("market-page", [](Data::CharacterDataProto& r) {
        r.set_diamond(100000);
        r.set_gold(100000000);
        r.set_coin(100000);
        r.set_vippoint(0);
    });
    auto& points = User().RedPointSubjects();
    const auto flag = points.find(Data::RedPointCondition::BlackMarket_Refresh);
    // The red point is raised by hand first, so finding it off after opening proves that opening
    // turned it off. Where the subject is absent, both this step and the later check are skipped.
    if (flag != points.end() && flag->second)
        flag->second->SetValue(true);
    // The list must start empty, or the three goods found after opening would not prove that the
    // fetch brought them.
    ASSERT_EQ(User().BlackMarketGoods()->Count(), 0);

    BlackMarketMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Posts("Get"), 1u);
    // A reference to the live list, not a copy: the checks after the purchase and the refresh read
    // the current goods through it.
    const auto& goods = *User().BlackMarketGoods();
    ASSERT_EQ(goods.Count(), 3);
    auto cells = menu->GoodsBoxes();
    ASSERT_EQ(cells.size(), 3u);
    if (flag != points.end() && flag->second) {
        EXPECT_FALSE(flag->second->Value()) << "opening turns the refresh red point off";
    }
    // Taken after sign-in, since the base reward is worked out from the signed-in player's data.
    const float base = Data::OnHookCalculater::GetBaseGoldReward(User());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& good = *goods[static_cast<int>(i)];
        // The expected price comes from the same function with the good's own values, so this
        // checks that the right coin, price, discount and base reach the cell, not the formula
        // itself.
        const std::int64_t price =
            BlackMarketTexts::MarketPrice(good.CoinType(), good.Price(), good.Discount(), base);
        EXPECT_EQ(menu->ShownPrice(i), price);
        platform::GameObject* go = cells[i]->GetGameObject();
        EXPECT_EQ(cells[i]->_price.Get(go)->Text(),
                  UI::MenuBaseExtensions::ToFormattedString(price));
        // A discount of 10 means no badge; another value shows it.
        EXPECT_EQ(cells[i]->_discount.Get(go)->ActiveSelf(), good.Discount() != 10);
        EXPECT_FALSE(cells[i]->_mask.Get(go)->ActiveSelf());
    }
    // The countdown reads h:m:s of the time left; the refresh is priced by the first ticket row.
    const std::string left = Text(menu, menu->NextTime);
    // Two colons mean three parts, hours, minutes and seconds; the digits are not compared because
    // time moves on while the test runs.
    EXPECT_EQ(std::count(left.begin(), left.end(), ':'), 2) << left;
    Config::TicketConfigTable::Cost first, second;
    // The lookup counts from 1: with no refresh made the page shows the cost for time 1, and after
    // one refresh the cost for time 2. In a cost, first is the coin id and second the amount.
    ASSERT_TRUE(Config::TicketConfigTable::Instance()->GetCostByIdAndTimes(
        User(), Config::TicketType::BlackMarket, 1, first));
    ASSERT_TRUE(Config::TicketConfigTable::Instance()->GetCostByIdAndTimes(
        User(), Config::TicketType::BlackMarket, 2, second));
    EXPECT_EQ(Text(menu, menu->RefreshCost),
              UI::MenuBaseExtensions::ToFormattedString(first.second));

    // A purchase: a second good's click and a refresh while it is pending send nothing.
    const std::size_t buys = Posts("BuyItem");
    Buy(menu, 1);
    // Waits until the page is locked and the call is really in flight; without both, the two
    // attempts below could meet an idle page and prove nothing.
    ASSERT_TRUE(StepUntil([&] { return menu->Pending() && rest->NotReturnRpcCount() > 0; }));
    // Started as a coroutine directly, so it is the page's own pending state that must stop it,
    // whatever the state of the button.
    menu->StartCoroutine(menu->BuyGood(2));
    menu->_btnRefresh.Get(menu->GetGameObject())->OnClick();
    ASSERT_TRUE(Settled());
    // The reply being in does not mean the waiting coroutine has run on; two more frames let it
    // mark the good, redraw and release the lock.
    Frames(2);
    EXPECT_FALSE(menu->Pending());
    EXPECT_EQ(Posts("BuyItem"), buys + 1);
    EXPECT_EQ(Posts("Refresh"), 0u);
    EXPECT_TRUE(goods[1]->IsSold()->Value());
    EXPECT_FALSE(goods[2]->IsSold()->Value());
    // The boxes are asked for again after the purchase, so the checks do not lean on pointers
    // taken before the redraw.
    cells = menu->GoodsBoxes();
    EXPECT_TRUE(cells[1]->_mask.Get(cells[1]->GetGameObject())->ActiveSelf());
    EXPECT_FALSE(cells[1]->_btnBuy.Get(cells[1]->GetGameObject())->IsEnabled());
    ASSERT_FALSE(shown->rewards.empty());
    EXPECT_EQ(shown->rewards.back(), (std::vector<std::pair<std::uint32_t, std::int64_t>>{
                                         {goods[1]->Good(), goods[1]->Count()}}));

    // The paid refresh: charged the ticket price, a new unsold list in the same three cells, and
    // the next price shown.
    const std::int64_t diamonds = User().Diamond()->Value();
    // The checks below follow the diamond balance, so they only mean something if the first ticket
    // is priced in diamonds.
    ASSERT_EQ(first.first, 100003u);
    // Unlike a diamond good, the refresh sends its request straight from the click, with no
    // question to answer.
    menu->_btnRefresh.Get(menu->GetGameObject())->OnClick();
    ASSERT_TRUE(StepUntil([&] { return Posts("Refresh") == 1; }));
    ASSERT_TRUE(Settled());
    Frames(2);
    EXPECT_EQ(User().BlackRefreshDaily()->Value(), 1);
    EXPECT_EQ(User().Diamond()->Value(), diamonds - first.second);
    // The client's balance and the server's stored one are both compared, so a charge made on one
    // side alone would be caught.
    EXPECT_EQ(Stored().diamond(), diamonds - first.second);
    EXPECT_EQ(menu->GoodsBoxes().size(), 3u);
    for (const auto& good : goods)
        EXPECT_FALSE(good->IsSold()->Value());
    cells = menu->GoodsBoxes();
    EXPECT_FALSE(cells[1]->_mask.Get(cells[1]->GetGameObject())->ActiveSelf());
    EXPECT_EQ(Text(menu, menu->RefreshCost),
              UI::MenuBaseExtensions::ToFormattedString(second.second));

    // A passed expiry: each countdown tick asks for the offer until a reply moves the expiry.
    const std::size_t gets = Posts("Get");
    User().SetBlackExpireTime(Flint::ClientTime::Now() - platform::TimeSpan::FromSeconds(1));
    // A plain run of frames gives the countdown time to tick. More than one tick may ask before a
    // reply arrives, so the count below is checked as greater, not as exactly one more.
    Frames(40);
    ASSERT_TRUE(Settled());
    EXPECT_GT(Posts("Get"), gets);
    // The expiry is optional, so it is asserted present before it is dereferenced.
    ASSERT_TRUE(User().BlackExpireTime().has_value());
    EXPECT_GT(*User().BlackExpireTime(), Flint::ClientTime::Now());
    EXPECT_EQ(menu->GoodsBoxes().size(), 3u);
}

// Opened again, the page shows a stored list that is still valid at once and fetches an expired
// one first.
TEST_F(BlackMarketPage, AReopenedPageShowsAValidStoredListAndFetchesAnExpiredOne) {
    SignIn("market-reopen", [](Data::CharacterDataProto& r) { r.set_diamond(1000); });
    BlackMarketMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Posts("Get"), 1u);
    ASSERT_EQ(User().BlackMarketGoods()->Count(), 3);
    // Each case is an offset from now and the number of fetches reopening should cause: 3600
    // seconds ahead gives 0, one second past gives 1.
    const struct {
        const char* name;
        std::int64_t expiresInSeconds;
        std::size_t gets;
    } cases[] = {{"valid", 3600, 0}, {"expired", -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The page is closed before the expiry is moved; an open page's countdown would see the
        // passed time and send its own fetch before the count is taken.
        menu->unpopMe();
        Frames(10);
        User().SetBlackExpireTime(Flint::ClientTime::Now() +
                                  platform::TimeSpan::FromSeconds(c.expiresInSeconds));
        const std::size_t before = Posts("Get");
        // Cleared so that the assertion below proves the callback ran in this round, instead of
        // passing on the pointer from the last one.
        menu = nullptr;
        world.Main->popMenu<BlackMarketMenuLogic>(
            BlackMarketMenuLogic::MenuName, [&](BlackMarketMenuLogic* m) { menu = m; }, true);
        Frames(10);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(Settled());
        Frames(2);
        EXPECT_EQ(Posts("Get") - before, c.gets);
        EXPECT_EQ(menu->GoodsBoxes().size(), 3u);
    }
}

// The server's answer is replaced after the page has opened, so the list is fetched as usual and
// only the purchase is refused.
TEST_F(BlackMarketPage, ARefusedPurchaseShowsTheServersMessageAndLeavesTheGoodUnsold) {
    SignIn("market-refused", [](Data::CharacterDataProto& r) {
        r.set_diamond(100000);
        r.set_gold(100000000);
        r.set_coin(100000);
    });
    BlackMarketMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GoodsBoxes().size(), 3u);
    // The path is registered without the game prefix that Posts puts in front when it counts.
    server.Endpoints().AddRaw(
        devserver::DevService::Game, "/BlackMarket/BuyItem", [](const devserver::DevRequest&) {
            return devserver::DevReply::Text(R"({"Success":false,"Message":"售罄"})");
        });
    Buy(menu, 0);
    ASSERT_TRUE(StepUntil([&] { return Posts("BuyItem") == 1; }));
    ASSERT_TRUE(Settled());
    Frames(2);
    EXPECT_FALSE(menu->Pending());
    EXPECT_FALSE((*User().BlackMarketGoods())[0]->IsSold()->Value());
    ASSERT_FALSE(shown->bars.empty());
    // The bar is the general failure text with the server's message joined straight after it.
    EXPECT_EQ(shown->bars.back(), UI::TranslationManager::GetTransResultById(10208) + "售罄");
}

// A diamond good asks first: a no sends nothing and frees the page for the next click, which buys.
TEST_F(BlackMarketPage, ADeclinedDiamondGoodSendsNothingAndFreesThePage) {
    SignIn("market-declined", [](Data::CharacterDataProto& r) {
        r.set_diamond(100000);
        r.set_gold(100000000);
        r.set_coin(100000);
    });
    BlackMarketMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    const auto& goods = *User().BlackMarketGoods();
    int index = 0;
    while (index < goods.Count() && goods[index]->CoinType() != 100003)
        ++index;
    // If the search runs off the end, the test stops here instead of indexing past the list.
    ASSERT_LT(index, goods.Count()) << "the sample list holds a diamond good";
    BlackMarketGoodBox* cell = menu->GoodsBoxes()[static_cast<std::size_t>(index)];
    cell->_btnBuy.Get(cell->GetGameObject())->OnClick();
    UI::WhetherMenu* question = nullptr;
    // Also waits for the question to be active on screen, so the answer goes to a dialog that is
    // actually open.
    ASSERT_TRUE(StepUntil([&] {
        return (question = world.Main->getMenu<UI::WhetherMenu>()) && question->btnLeft &&
               question->GetGameObject()->ActiveInHierarchy();
    }));
    platform::ui::UiEventListener::Get(question->btnLeft)->onClick.Invoke(question->btnLeft);
    // There is no request to wait for after a no, so a fixed run of frames gives a wrong one the
    // chance to show up.
    Frames(10);
    EXPECT_FALSE(menu->Pending());
    EXPECT_EQ(Posts("BuyItem"), 0u);

    // The same good is clicked again, so a lock left by the declined question would show as a
    // missing request.
    Buy(menu, static_cast<std::size_t>(index));
    ASSERT_TRUE(StepUntil([&] { return Posts("BuyItem") == 1; }));
    ASSERT_TRUE(Settled());
    Frames(2);
    EXPECT_FALSE(menu->Pending());
    EXPECT_TRUE(goods[index]->IsSold()->Value());
}

// A reply the store throws on while it is written: the purchase fails for the page, which takes
// the next click instead of staying locked.
TEST_F(BlackMarketPage, AReplyThatCannotBeWrittenLeavesThePageUsable) {
    SignIn("market-throw", [](Data::CharacterDataProto& r) {
        r.set_diamond(100000);
        r.set_gold(100000000);
        r.set_coin(100000);
    });
    BlackMarketMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GoodsBoxes().size(), 3u);
    const auto& goods = *User().BlackMarketGoods();
    // Swapped in after the page has opened, so opening writes through the normal targets and only
    // the purchase reply meets the throw.
    auto throwing = std::make_shared<BlackMarketThrowingTargets>();
    Data::StateTargets::Install(throwing);
    Buy(menu, 0);
    ASSERT_TRUE(StepUntil([&] { return Posts("BuyItem") == 1; }));
    ASSERT_TRUE(Settled());
    Frames(2);
    // The normal targets come back before the second purchase, which has to be able to mark its
    // good as sold.
    Data::StateTargets::Install(shown);
    EXPECT_FALSE(menu->Pending());
    // The failure is shown as a refusal is (its text escaped), not through the store's targets.
    EXPECT_TRUE(throwing->bars.empty());
    ASSERT_FALSE(shown->bars.empty());
    EXPECT_EQ(shown->bars.back(), UI::TranslationManager::GetTransResultById(10208));
    Buy(menu, 1);
    ASSERT_TRUE(StepUntil([&] { return Posts("BuyItem") == 2; }));
    ASSERT_TRUE(Settled());
    Frames(2);
    EXPECT_FALSE(menu->Pending());
    EXPECT_TRUE(goods[1]->IsSold()->Value());
}

// The tower shop's three rows: the draw ticket covered and out of stock without last week's
// ticket, a limited row bought to its limit with the coin label following, an unlimited row with
// no limit shown; the guild and duel tabs list their rows, a fashion with its slot.
TEST_F(BlackMarketPage, FixedShopsListTheirRowsAndSellTowerRowsToTheirLimit) {
    rows.LoadSample<Config::TowerShopTable>();
    rows.LoadSample<Config::GuildShopTable>();
    rows.LoadSample<Config::DuelShopTable>();
    rows.LoadSample<Config::ShowTable>();
    // The tower coin is item 100011; the 1000 held here is what the label shows first and what the
    // five purchases draw on.
    SignIn("market-shops", [](Data::CharacterDataProto& r) {
        r.set_gold(100000000);
        auto* coin = r.add_items();
        coin->set_id(100011);
        coin->set_count(1000);
    });
    BlackMarketMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    // The shop index follows the tab order: 1 is the tower shop, 2 the guild shop and 3 the duel
    // shop.
    EXPECT_EQ(menu->ShopBoxes(2).size(), 2u);
    ASSERT_EQ(menu->ShopBoxes(3).size(), 2u);
    auto tower = menu->ShopBoxes(1);
    ASSERT_EQ(tower.size(), 4u);  // the draw ticket, two materials, the trial coin
    const auto text = [](platform::ui::UiLabel* label) { return label->Text(); };
    // Asks the page for the boxes on each use, because a purchase may redraw them, and at() throws
    // on a short list where plain indexing would read past it.
    const auto cellOf = [&](std::size_t i) {
        tower = menu->ShopBoxes(1);
        return tower.at(i);
    };
    {
        UI::CommodityBox* ticket = cellOf(0);
        platform::GameObject* go = ticket->GetGameObject();
        // The label shows what is left out of the limit between colour tags. Here 1 of 1 is left
        // and the row is still covered, so the cover comes from the missing ticket, and its text
        // differs from the one of a row bought to its limit.
        EXPECT_EQ(text(ticket->_limit.Get(go)), "[01DD01]1[-]/1");
        EXPECT_TRUE(ticket->_mask.Get(go)->ActiveSelf());
        EXPECT_EQ(text(ticket->_soldOutLabel.Get(go)),
                  UI::TranslationManager::GetTransResultById(10716));
        UI::CommodityBox* open = cellOf(2);
        EXPECT_FALSE(open->_limit.Get(open->GetGameObject())->GetGameObject()->ActiveSelf());
        EXPECT_EQ(text(open->_countLabel.Get(open->GetGameObject())), " x 20");
        UI::CommodityBox* fashion = menu->ShopBoxes(3)[1];
        EXPECT_TRUE(fashion->_slot.Get(fashion->GetGameObject())->GetGameObject()->ActiveSelf());
        EXPECT_EQ(text(fashion->_countLabel.Get(fashion->GetGameObject())), "");
    }
    platform::ui::UiLabel* coin = menu->_towerCoin.Get(menu->GetGameObject());
    EXPECT_EQ(coin->Text(), UI::MenuBaseExtensions::ToFormattedString(std::int64_t{1000}));

    // Row 2: ten of 100007 for 50 coins, five times; no question for a coin price.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        UI::CommodityBox* row = cellOf(1);
        row->_btnBuy.Get(row->GetGameObject())->OnClick();
        ASSERT_TRUE(
            StepUntil([&] { return Posts("BuyTowerShopItem") == static_cast<std::size_t>(n); }));
        ASSERT_TRUE(Settled());
        Frames(2);
        EXPECT_EQ(world.Main->getMenu<UI::WhetherMenu>(), nullptr);
        // The record count stays at 1 through all five purchases: later ones raise the same
        // record's bought count, from 1 to 5.
        ASSERT_EQ(User().TowerShopData()->Count(), 1) << "the first purchase adds the record";
        EXPECT_EQ((*User().TowerShopData())[0]->BoughtTime()->Value(), n);
        ASSERT_FALSE(shown->rewards.empty());
        EXPECT_EQ(shown->rewards.back(),
                  (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100007, 10}}));
    }
    UI::CommodityBox* soldOut = cellOf(1);
    platform::GameObject* go = soldOut->GetGameObject();
    // Five bought out of a limit of 5 leaves 0, in another colour tag than a row with stock.
    EXPECT_EQ(text(soldOut->_limit.Get(go)), "[FF4C4C]0[-]/5");
    EXPECT_TRUE(soldOut->_mask.Get(go)->ActiveSelf());
    EXPECT_EQ(text(soldOut->_soldOutLabel.Get(go)),
              UI::TranslationManager::GetTransResultById(10447));
    coin = menu->_towerCoin.Get(menu->GetGameObject());
    // Five purchases at 50 coins take 250 from the 1000.
    EXPECT_EQ(coin->Text(), UI::MenuBaseExtensions::ToFormattedString(std::int64_t{750}));
    // No frame is stepped between this change and the check, so the label must follow the count
    // directly and not on a later update.
    User().GetItemSafely(100011)->Count()->SetValue(40);
    EXPECT_EQ(coin->Text(), UI::MenuBaseExtensions::ToFormattedString(std::int64_t{40}))
        << "the label follows changes made elsewhere";

    // The draw ticket opens the draw menu on the tower's pool and draws there; the shop is not asked.
    BlackMarketDrawMenu* draw = nullptr;
    ORVEX_MENU("LuckyDrawMenu", BlackMarketDrawMenu);
    User().GetItemSafely(100011)->Count()->SetValue(100);
    UI::CommodityBox* ticket = cellOf(0);
    ticket->_btnBuy.Get(ticket->GetGameObject())->OnClick();
    ASSERT_TRUE(StepUntil([&] { return (draw = world.Main->getMenu<BlackMarketDrawMenu>()); }));
    Frames(5);
    // Still the five material purchases from above: the ticket click added no shop request.
    EXPECT_EQ(Posts("BuyTowerShopItem"), 5u);
    EXPECT_EQ(draw->pool, 9u);
    EXPECT_TRUE(StepUntil([&] { return draw->GetGameObject()->ActiveSelf(); }));
}

// A diamond-priced row asks first (no sends nothing); a refused purchase shows the failure text alone.
TEST_F(BlackMarketPage, ADiamondShopRowAsksFirstAndARefusalShowsTheFailure) {
    // Replaces the table with a single row priced in 100003, loaded before the page opens, so the
    // duel tab holds exactly one box.
    rows.Load<Config::DuelShopTable>(R"({"Contents": {"1": {"ItemType": 1, "ItemId": 100007,
        "Limit": 0, "Num": "10", "CoinId": 100003, "Price": "50"}}})");
    // The 500 diamonds cover the price of 50, so the click reaches the question.
    SignIn("market-duel-diamonds", [](Data::CharacterDataProto& r) {
        r.set_diamond(500);
        r.set_gold(100000000);
    });
    BlackMarketMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ShopBoxes(3).size(), 1u);
    const auto& row = Config::DuelShopTable::Instance()->GetCommodity(1);
    // Clicks the row and waits for a visible question. It uses EXPECT because ASSERT cannot be
    // used in a lambda that returns a value; callers therefore assert that the result is not null.
    const auto ask = [&] {
        UI::CommodityBox* cell = menu->ShopBoxes(3)[0];
        cell->_btnBuy.Get(cell->GetGameObject())->OnClick();
        UI::WhetherMenu* question = nullptr;
        EXPECT_TRUE(StepUntil([&] {
            return (question = world.Main->getMenu<UI::WhetherMenu>()) && question->btnRight &&
                   question->GetGameObject()->ActiveInHierarchy();
        }));
        return question;
    };
    UI::WhetherMenu* question = ask();
    ASSERT_NE(question, nullptr);
    const std::string asked =
        UI::TranslationManager::Format(UI::TranslationManager::GetTransResultById(10681),
                                       row.price(), BlackMarketMenuLogic::GetName(row), row.num());
    // Searches for the sentence inside the title, so extra text around it does not fail the check.
    EXPECT_NE(question->Title->Text().find(asked), std::string::npos) << question->Title->Text();
    platform::ui::UiEventListener::Get(question->btnLeft)->onClick.Invoke(question->btnLeft);
    Frames(10);
    EXPECT_EQ(Posts("BuyDuelShopItem"), 0u);

    // The local server's own row 1 costs duel coins the player lacks: refused.
    question = ask();
    ASSERT_NE(question, nullptr);
    platform::ui::UiEventListener::Get(question->btnRight)->onClick.Invoke(question->btnRight);
    ASSERT_TRUE(StepUntil([&] { return Posts("BuyDuelShopItem") == 1; }));
    ASSERT_TRUE(Settled());
    Frames(2);
    ASSERT_FALSE(shown->bars.empty());
    // The bar must equal the failure text exactly, with nothing from the server joined on.
    EXPECT_EQ(shown->bars.back(), UI::TranslationManager::GetTransResultById(10208));
    // A refused purchase must leave no purchase record behind on the client.
    EXPECT_EQ(User().DuelShopData()->Count(), 0);
}

TEST_F(BlackMarketPage, TabRoutesSwitchTheTabGroup) {
    SignIn("market-tabs");
    BlackMarketMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    const platform::GameObject* root = menu->GetGameObject();
    // The position of a route here is the index of the tab it should open.
    const char* routes[] = {"TabToBlackMarket", "TabToTowerShop", "TabToGuildShop",
                            "TabToDuelShop"};
    // Tab 0 comes last so that it has to be switched back to from another tab.
    for (std::size_t on : {1u, 3u, 2u, 0u}) {
        SCOPED_TRACE(routes[on]);
        UI::PopupSeams::Current().RouteFollowUp(*menu, routes[on], 0);
        // Every tab is checked after every route, so a tab that stays on beside the new one is
        // caught, not just a missing switch.
        for (std::size_t i = 0; i < menu->_tabs.size(); ++i) {
            EXPECT_EQ(menu->_tabs[i].Get(root)->Active(), i == on);
            EXPECT_EQ(menu->_tabs[i].Get(root)->AttachedObject()->ActiveSelf(), i == on)
                << "only the tab's own page shows";
        }
    }
}

// An unlocked limited gift and the open on-sale entry are listed, the entry not yet open is not; the
// gift is bought from its box, which closes the menu and shows the row's rewards.
TEST_F(BlackMarketPage, TheGiftMenuListsWhatIsOnOfferAndBuysAGift) {
    rows.LoadSample<Config::LimitGiftTable>();
    rows.LoadSample<Config::SaleGiftTable>();
    SignIn("gift-menu", [](Data::CharacterDataProto& r) {
        r.set_diamond(100);
        r.clear_limitgifts();  // the sample's gift 5: the unlock below brings it
        // The times are in whole seconds; the nanoseconds are read because the call fills both,
        // and are not used.
        std::int64_t now = 0;
        std::int32_t nanos = 0;
        platform::DateTime::UtcNow().ToTimestamp(now, nanos);
        auto* set = r.add_onsalegifts();
        set->set_key(2);
        // Entry 0 opened a minute ago and entry 1 opens in an hour. Both end in two hours, so the
        // start time alone decides which is listed.
        for (std::int32_t id : {0, 1}) {
            auto* entry = set->add_gifts();
            entry->set_id(id);
            entry->mutable_starttime()->set_seconds(id == 0 ? now - 60 : now + 3600);
            entry->mutable_endtime()->set_seconds(now + 7200);
        }
    });
    // A second caller that talks to the server directly, outside the client; with the player's
    // token its request acts on the same account.
    TestSupport::LocalServerCalls direct{server, 60000};
    direct.token = token;
    ASSERT_TRUE(direct.Post<Message::CommonMsg>("/UlmarchGame/Dev/UnlockLimitGift", {{"key", "5"}})
                    .success());
    // The unlock was answered to the direct caller, so the test waits for the gift to reach the
    // client's own data before using it.
    ASSERT_TRUE(StepUntil([&] { return User().GetLimitGift(5) != nullptr; }));
    auto& points = User().RedPointSubjects();
    const auto flag = points.find(Data::RedPointCondition::Limit_Gift);
    ASSERT_NE(flag, points.end());
    EXPECT_TRUE(flag->second->Value());

    LimitGiftMenu* menu = nullptr;
    world.Main->popMenu<LimitGiftMenu>(
        LimitGiftMenu::MenuName, [&](LimitGiftMenu* m) { menu = m; }, true);
    Frames(10);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(flag->second->Value()) << "opening turns the gift red point off";
    platform::ui::UiGrid* grid = menu->_grid.Get(menu->GetGameObject());
    std::vector<LimitGiftBox*> boxes;
    // Children of the grid without a gift box component are skipped.
    for (int i = 0; i < grid->GetTransform()->ChildCount(); ++i)
        if (auto* box =
                grid->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<LimitGiftBox>())
            boxes.push_back(box);
    // Two boxes are gift 5 and the on-sale entry already open; a third would mean the later entry
    // was listed too.
    ASSERT_EQ(boxes.size(), 2u);
    const auto* row = Config::LimitGiftTable::Instance()->GetLimitGiftConfig(5);
    LimitGiftBox* gift = nullptr;
    // The box is found by its localized title, so the test does not depend on the order in which
    // the grid lists them.
    for (LimitGiftBox* box : boxes)
        if (box->_title.Get(box->GetGameObject())->Text() ==
            Flint::FlintExtensions::ToLocalization(row->name()))
            gift = box;
    ASSERT_NE(gift, nullptr);
    platform::GameObject* go = gift->GetGameObject();
    EXPECT_EQ(gift->_cost.Get(go)->Text(), std::to_string(row->price()));
    // The price stands beside its currency's icon (the diamond's in the sample).
    platform::GameObject* coin = go->Find("CostIcon");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->ActiveSelf());
    EXPECT_EQ(coin->GetComponent<platform::ui::UiSprite>()->SpriteName(),
              Config::ItemTable::Instance()->GetItemById(row->coinid()).ani());
    EXPECT_EQ(gift->_discount.Get(go)->Text(), BlackMarketTexts::GiftBadge(row->discount()));
    // The box has a fixed set of reward slots: those below the row's reward count are shown and
    // the rest hidden. With two rewards, slots 0 and 1 are on.
    for (std::size_t i = 0; i < gift->_rewardItems.size(); ++i)
        EXPECT_EQ(gift->_rewardItems[i].Get(go)->GetGameObject()->ActiveSelf(),
                  static_cast<int>(i) < row->reward_size());
    EXPECT_FALSE(gift->_leftTime.Get(go)->Text().empty());

    // A past end shows zeros and turns the buy button off.
    gift->ShowCountDown(platform::TimeSpan::FromSeconds(-1));
    // One second past the end is shown as zero, not as a negative time.
    EXPECT_EQ(gift->_leftTime.Get(go)->Text(), "00:00:00");
    EXPECT_FALSE(gift->_btnBuy.Get(go)->IsEnabled());

    // The purchase may destroy the menu, so it is held weakly; a plain pointer could not be tested
    // afterwards.
    platform::WeakRef<LimitGiftMenu> open = menu;
    // The countdown call above switched the button off, so it is switched on again for the real
    // purchase.
    gift->_btnBuy.Get(go)->SetIsEnabled(true);
    gift->_btnBuy.Get(go)->OnClick();
    ASSERT_TRUE(StepUntil([&] { return User().GetLimitGift(5)->IsBought()->Value(); }));
    ASSERT_TRUE(Settled());
    Frames(5);
    // The server's own balance is checked: the 100 diamonds given at sign-in less the row's price.
    EXPECT_EQ(Stored().diamond(), 100 - row->price());
    ASSERT_FALSE(shown->rewards.empty());
    std::vector<std::pair<std::uint32_t, std::int64_t>> expected;
    // The rewards are compared in the row's order, so a missing, extra or reordered one fails the
    // check.
    for (const auto& reward : row->reward())
        expected.emplace_back(reward.item(), static_cast<std::int64_t>(reward.num()));
    EXPECT_EQ(shown->rewards.back(), expected);
    // The null test comes first so that a destroyed menu is not dereferenced; a menu that is
    // merely hidden counts as closed as well.
    EXPECT_TRUE(!open || !open->GetGameObject()->ActiveInHierarchy()) << "the menu closes";
}

}  // namespace
}  // namespace Orvex::BlackMarket::test
