// The market screen signed in to the local server: its tabs, the gold pack, resource lots through
// the count dialog, a gift up to its limit, and a paid pack celebrated while the market is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/core/ItemTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "data/shop/GoldPackRule.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/ShowTable.h"
#include "data/shop/ResourceTable.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/gear/equipment/FashionBox.h"
#include "features/shop/charge/ChargeServerFixture.h"
#include "features/shop/market/MarketEquipSeams.h"
#include "features/shop/market/MarketFeature.h"
#include "features/shop/market/SuperMarketMenuLogic.h"
#include "features/shop/market/WholeSaleMenu.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiSnapshot.h"
#include "state/records/GiftData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuFixture.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/CommodityBox.h"
#include "ui/widgets/GiftBox.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "Configs/Gift.pb.h"
#include "ui/widgets/UITab.h"
#include "Messages/CommonMsg.pb.h"
#include "support/LocalServerCalls.h"
#include "features/shop/charge/ChargeRequests.h"

namespace Orvex::Market::test {
namespace {

// Plays the market menu in a test menu world against the local server and compares three views of
// each purchase: the widgets, the client's UserData and the server's Stored() record. A press
// opens a question or count dialog, the answer sends a request, the reply writes UserData, and the
// menu's celebration then hands its rewards to `shown`, where the tests read them. Set-up has to
// load the tables and install the feature before a test signs in and opens the menu. Replies and
// effects need stepped frames, so checks follow a wait on a condition or a fixed frame count.
class MarketScreen : public Charge::test::ChargeServer {
protected:
    void SetUp() override {
        ChargeServer::SetUp();
        rows.LoadSample<Config::ResEarly30Table>();
        rows.LoadSample<Config::ResPerFloorConfigTable>();
        rows.LoadSample<Config::ResourceTable>();
        rows.LoadSample<Config::ShowTable>();
        rows.LoadSample<Config::ArtifactTable>();  // the look the fashion tab takes
        // Reset comes before the registrations, so that it drops what an earlier test left without
        // clearing what this one installs. TearDown resets again for the next test.
        UI::PopupSeams::Reset();
        UI::PopupMenus::RegisterAll();
        MarketFeature::Install();
        world = UI::test::MenuWorld::Make();
    }
    void TearDown() override {
        UI::PopupSeams::Reset();
        ChargeServer::TearDown();
    }
    // The argument counts frames, not time. Fixed waits have to outlast the celebration they
    // follow, or the rewards will not have been recorded yet.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            platform::ui::UiDriver::Step(1);
    }
    // Returns null if the menu's callback has not run within the ten frames, so callers assert on
    // the result. The callback writes to a local by reference and therefore has to run before this
    // returns.
    SuperMarketMenuLogic* Open() {
        SuperMarketMenuLogic* market = nullptr;
        world.Main->popMenu<SuperMarketMenuLogic>(
            SuperMarketMenuLogic::MenuName, [&](SuperMarketMenuLogic* m) { market = m; }, true);
        Frames(10);
        return market;
    }
    // Collects cells in child order and skips children without the component, so an index here can
    // differ from the child's index in the grid. The pointers belong to the menu's objects and
    // last only as long as those do.
    template <class Cell>
    static std::vector<Cell*> Cells(SuperMarketMenuLogic* market,
                                    platform::ui::ChildRef<platform::ui::UiGrid>& grid) {
        std::vector<Cell*> cells;
        platform::Transform* t = grid.Get(market->GetGameObject())->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i)
            if (auto* c = t->GetChild(i)->GetGameObject()->GetComponent<Cell>())
                cells.push_back(c);
        return cells;
    }
    // Answers the open question yes, once it is there.
    bool Yes() {
        UI::WhetherMenu* question = nullptr;
        // Waits for the button as well as the menu, because the press below needs both. If the
        // question never comes, the result is false and nothing is pressed.
        if (!StepUntil([&] {
                return (question = world.Main->getMenu<UI::WhetherMenu>()) && question->btnRight;
            }))
            return false;
        platform::ui::UiEventListener::Get(question->btnRight)->onClick.Invoke(question->btnRight);
        return true;
    }
    // Waits for the client's side: the server can have stored a purchase before its reply is
    // handled here. With no request under way it is true at once, so after a press, wait first for
    // a sign that the purchase went through.
    bool Settled() {
        return StepUntil([&] { return rest->NotReturnRpcCount() == 0; });
    }
    static Data::UserData& User() { return Data::UserData::Instance(); }

    UI::test::MenuWorld world;
};

TEST_F(MarketScreen, OpensWithItsTabsAndListsAndBuysGoldResourcesAndAGift) {
    // 1000 diamonds pay for everything below: 60 for the gold pack, 60 for three resource lots and
    // 100 for each of three gifts, which leaves 580.
    SignIn("market-screen", [](Data::CharacterDataProto& r) { r.set_diamond(1000); });
    SuperMarketMenuLogic* market = Open();
    ASSERT_NE(market, nullptr);
    const platform::GameObject* root = market->GetGameObject();
    // The sample's Charge row 24: five tabs.
    const float xs[] = {-274, -137, 0, 137};
    // Four tabs stand 137 apart, centred on the second gap's right end at 0; the fifth is only
    // checked for being shown.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(market->_tabFunctions[i].Get(root)->GetTransform()->LocalPosition().x, xs[i]);
    EXPECT_TRUE(market->_tabFunctions[4].Get(root)->GetGameObject()->ActiveSelf());
    // Cards, the gold pack and the seven diamond packs; every gift has a record.
    EXPECT_EQ(market->_chargeGrid.Get(root)->GetTransform()->ChildCount(), 10);
    EXPECT_EQ(User().Gifts()->Count(), 3);
    const auto gifts = Cells<UI::GiftBox>(market, market->_giftgrid);
    ASSERT_EQ(gifts.size(), 3u);
    // Pressing a gift shows its offer's description in the gift tooltip.
    gifts.front()->OnPressed();
    UI::ItemInfoLogic* tip = UI::ItemInfoLogic::Instance();
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->GiftDesc, nullptr);
    ASSERT_NE(gifts.front()->_giftcfg, nullptr);
    EXPECT_EQ(tip->GiftDesc->Text(), gifts.front()->_giftcfg->desc());

    // The gold pack: asked for the amount of the rule, 60 diamonds, counted on both sides.
    const float base = Data::OnHookCalculater::GetBaseGoldReward(User());
    EXPECT_EQ(market->GoldAmount(), Config::GoldPackRule::Amount(base, 0, 0));
    // Taken before the press, so that the gain can be told from the gold already held.
    const std::int64_t gold = User().Gold()->Value();
    auto charge = Cells<UI::CommodityBox>(market, market->_chargeGrid);
    ASSERT_FALSE(charge.empty());
    // Its price in diamonds reads beside the diamond's icon; the diamond packs' in yuan need none.
    const auto priceIcon = [](const UI::CommodityBox* cell) {
        return cell->GetGameObject()
            ->Find("PriceIcon")
            ->GetComponent<platform::ui::UiSprite>()
            ->SpriteName();
    };
    EXPECT_EQ(priceIcon(charge.front()), "icon_diamond");
    EXPECT_EQ(priceIcon(charge.back()), "");
    charge.front()->_btnBuy.Get(charge.front()->GetGameObject())->OnClick();  // the gold cell
    ASSERT_TRUE(Yes());
    // The server's count shows that the purchase was made; only after Settled() have the client's
    // values been written too.
    ASSERT_TRUE(StepUntil([&] { return Stored().totalgoldbuytimes() == 1; }));
    ASSERT_TRUE(Settled());
    // Relies on GoldAmount() still giving the amount just bought, although the purchase count has
    // moved from 0 to 1 by now.
    EXPECT_EQ(User().Gold()->Value(), gold + market->GoldAmount());
    EXPECT_EQ(User().TotalGoldBuyTimes()->Value(), 1);
    // 1000 less the pack's 60.
    EXPECT_EQ(User().Diamond()->Value(), 940);
    Frames(60);  // the celebration's 1.2 s
    ASSERT_FALSE(shown->rewards.empty());
    EXPECT_EQ(
        shown->rewards.back(),
        (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100001, market->GoldAmount()}}));

    // Three lots of 100007 through the count dialog.
    const std::int64_t held = User().GetItemCount(100007);
    // The cells are taken to stand in the table's order, so the row index found below also picks
    // the cell. The assertion after the search stops a missing row, or one past the three cells,
    // from being used as an index.
    auto resources = Cells<UI::CommodityBox>(market, market->_resourceGrid);
    ASSERT_EQ(resources.size(), 3u);
    const auto& all = Config::ResourceTable::Instance()->GetAllResourcesConfig();
    std::size_t lot = 0;
    while (lot < all.size() && all[lot]->itemid() != 100007)
        ++lot;
    ASSERT_LT(lot, resources.size());
    resources[lot]->_btnBuy.Get(resources[lot]->GetGameObject())->OnClick();
    WholeSaleMenu* dialog = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (dialog = world.Main->getMenu<WholeSaleMenu>()); }));
    // The count is entered as text, as the input field would pass it. Three lots of 500 make 1500,
    // and at 20 diamonds a lot they cost 60, taking 940 to 880.
    dialog->OnNumInput("3");
    dialog->_btnBuy.Get(dialog->GetGameObject())->OnClick();
    ASSERT_TRUE(StepUntil([&] { return User().GetItemCount(100007) == held + 1500; }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(User().Diamond()->Value(), 880);
    EXPECT_EQ(shown->rewards.back(),
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100007, 1500}}));

    // Gift 1 to its turn's limit of 3, then refused on the client with nothing sent.
    UI::GiftBox* first = gifts.front();
    // A baseline, since the gold pack and the resource lots have already added rewards of their
    // own.
    const std::size_t popped = shown->rewards.size();
    for (int bought = 1; bought <= 3; ++bought) {
        // `first` was collected before any purchase, so this also relies on the gift cells being
        // updated in place and not rebuilt.
        first->BtnBuy.Get(first->GetGameObject())->OnClick();
        ASSERT_TRUE(Yes());
        // Gift 1 is the only gift bought so far, so its record is the first one stored. Waiting
        // for the exact count keeps each pass from accepting the previous pass's result.
        ASSERT_TRUE(StepUntil(
            [&] { return Stored().gifts_size() > 0 && Stored().gifts(0).boughttime() == bought; }));
        ASSERT_TRUE(Settled());
        Frames(50);  // the celebration's 1.5 s
    }
    // Each purchase's rewards are shown once, by the market's celebration.
    ASSERT_EQ(shown->rewards.size(), popped + 3);
    EXPECT_EQ(shown->rewards.back(),
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100007, 500}}));
    // With 3 of 3 bought, the cell covers itself with its mask.
    EXPECT_TRUE(first->Mask.Get(first->GetGameObject())->ActiveSelf());
    const auto posts = server.Requests().size();
    auto record = User().Gifts()->operator[](0);
    EXPECT_EQ(record->BoughtTime()->Value(), 3);
    // Starts the purchase routine directly, without the cell's button, to reach the routine's own
    // limit check. No question is answered, because the refusal comes before one is needed.
    market->StartCoroutine(market->BuyGift(record));
    Frames(2);
    ASSERT_FALSE(shown->bars.empty());
    EXPECT_EQ(shown->bars.back(), UI::TranslationManager::GetTransResultById(10829));
    // An unchanged request count proves that the refusal was made without asking the server.
    EXPECT_EQ(server.Requests().size(), posts);
}

TEST_F(MarketScreen, APaidPackIsCelebratedByTheOpenMarketAndShortDiamondsTurnToCharges) {
    SignIn("market-charge", [](Data::CharacterDataProto& r) { r.set_diamond(10); });
    SuperMarketMenuLogic* market = Open();
    ASSERT_NE(market, nullptr);
    const platform::GameObject* root = market->GetGameObject();
    // Moves off the first tab, so that the switch back to it by the seam can be seen.
    market->_tabFunctions[2].Get(root)->SetState(true, false);
    // With a market open the seam reports true, and it is this open menu that changes its tab.
    EXPECT_TRUE(UI::PopupSeams::Current().SuperMarketToCharge(nullptr));
    EXPECT_TRUE(market->_tabFunctions[0].Get(root)->Active());

    // The order is placed and paid outside the menu's buttons, so whatever the market shows next
    // comes from the payment notice alone.
    Charge::ApplyAnOrder(*rest, 2);
    ASSERT_TRUE(PaidAndNoticed(1));
    ASSERT_TRUE(StepUntil([&] { return User().IsDiamondCharged(2)->Value(); }));
    // Checked before any further fixed wait, because the effect is only up while the celebration
    // runs.
    EXPECT_TRUE(market->_effectDiamond.Get(root)->ActiveSelf());  // the market's own routine
    Frames(60);
    ASSERT_FALSE(shown->rewards.empty());
    // Pack 2 holds 300 diamonds and a first charge doubles them, hence 600.
    EXPECT_EQ(shown->rewards.back(),
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100003, 600}}));
    EXPECT_FALSE(market->_effectDiamond.Get(root)->ActiveSelf());

    // The directory has to exist before the picture is written. The picture is only saved, not
    // compared, and it is taken after the effect has gone so that the tab itself is in view.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    platform::ui::UiSnapshot::Options options;
    options.Camera = world.Camera;
    platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/market-charge-tab.png",
                                       platform::ui::UiSnapshot::Render(options));
}

TEST_F(MarketScreen, TheEquipmentScreensSwitchTheOpenMarketToItsFashionTab) {
    SignIn("market-to-fashion");
    SuperMarketMenuLogic* market = Open();
    ASSERT_NE(market, nullptr);
    const platform::GameObject* root = market->GetGameObject();
    using Seams = Equipment::EquipScreenSeams;
    MarketEquipSeams::Install();
    // The handler is installed only around this call and removed straight after, so that it does
    // not stay in place for other tests. Keep anything that could return early out from between
    // the three lines.
    Seams::Call("TabToFashion", Seams::Current().TabToFashion, *market);
    MarketEquipSeams::Uninstall();
    Frames(2);
    EXPECT_TRUE(market->_tabFunctions[3].Get(root)->Active());
    // The old tab is checked as well, since switching must leave just the chosen one of the two
    // active.
    EXPECT_FALSE(market->_tabFunctions[0].Get(root)->Active());
}

TEST_F(MarketScreen, FashionTabTriesOnRevertsAndBuys) {
    SignIn("market-fashion", [](Data::CharacterDataProto& r) {
        // 1000 coins cover row 1's price of 500, and would cover it a second time, so the later
        // refusal cannot come from a lack of coins.
        r.set_coin(1000);
        r.set_fashion1(0);
    });
    SuperMarketMenuLogic* market = Open();
    ASSERT_NE(market, nullptr);
    const platform::GameObject* root = market->GetGameObject();
    const auto shows = Config::ShowTable::Instance();
    EXPECT_EQ(market->_gridHead.Get(root)->GetTransform()->ChildCount(), 7);
    // Reads the label anew at each call, because the caption changes with every step below.
    auto caption = [&] { return market->_btnRevertAndWearLabel.Get(root)->Text(); };
    auto tr = [](std::int32_t id) { return UI::TranslationManager::GetTransResultById(id); };
    const std::string before = caption();
    market->OnRevert();  // nothing tried on yet
    EXPECT_FALSE(market->InFashion());
    EXPECT_EQ(caption(), before);

    // Row 6: slot 1, no bonus.
    market->OnPreviewFashionClick(shows->GetShowConfig(6));
    EXPECT_TRUE(market->_previewGo.Get(root)->ActiveSelf());
    // Only the look on show changes here; trying on neither asks a question nor buys.
    EXPECT_EQ(market->ShownLook().fashion1(), 6u);
    EXPECT_EQ(market->_fashionbuff.Get(root)->Text(), "");
    EXPECT_EQ(caption(), tr(10827));
    // OnRevert works as a toggle once something has been tried on: the first call goes back to the
    // worn look, 0, and the second brings row 6 back. The caption changes along with it, between
    // 10827 and 10826.
    market->OnRevert();
    EXPECT_EQ(market->ShownLook().fashion1(), 0u);
    EXPECT_EQ(caption(), tr(10826));
    market->OnRevert();
    EXPECT_EQ(market->ShownLook().fashion1(), 6u);
    EXPECT_EQ(caption(), tr(10827));

    // Row 1 for 500 coins: bought, its cell owned at once; bought again: 10828, nothing sent.
    const Config::OneShowConfig* first = shows->GetShowConfig(1);
    // The purchase is a routine that pauses on its question, so it has to be started as a
    // coroutine before Yes() can answer.
    market->StartCoroutine(market->OnBuyFashionClick(first));
    ASSERT_TRUE(Yes());
    ASSERT_TRUE(StepUntil([&] { return Stored().fashions_size() > 0; }));
    ASSERT_TRUE(Settled());
    // Gives the menu time to refresh and reorder its cells after the reply.
    Frames(2);
    Equipment::FashionBox* cell = market->FashionCell(1);
    ASSERT_NE(cell, nullptr);
    // The sort number is 0 for an owned fashion and 1 for one still for sale.
    EXPECT_EQ(cell->SortNumber(), 0);
    // Owned fashions go after the ones still for sale, the rest keeping their order.
    platform::ui::UiGrid* grid = market->_gridHead.Get(root);
    // Read through the grid's own child order, which is the order being tested, and not through
    // the order of the transform's children.
    std::vector<std::int32_t> order;
    for (int i = 0; i < grid->GetTransform()->ChildCount(); ++i)
        order.push_back(grid->GetChild(i)
                            ->GetGameObject()
                            ->GetComponent<Equipment::FashionBox>()
                            ->SortNumber());
    // Sorted when read backwards means never rising when read forwards, so the 1s come first and
    // the 0s last.
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend())) << "for sale first";
    // The number of cells for sale equals the position of the first owned one. With row 1 the only
    // one owned among seven, the order is six 1s and a 0: the count is 6 and so is the cell's
    // index.
    EXPECT_EQ(std::count(order.begin(), order.end(), 1), grid->GetIndex(cell->GetTransform()));
    const auto posts = server.Requests().size();
    market->StartCoroutine(market->OnBuyFashionClick(first));
    Frames(2);
    ASSERT_FALSE(shown->bars.empty());
    EXPECT_EQ(shown->bars.back(), tr(10828));
    // The second attempt ends with the message alone; no request leaves the client.
    EXPECT_EQ(server.Requests().size(), posts);
}

// A gift paid with money arrives by push: with the market open it is celebrated there (the rewards
// shown once, after the effect); with none open, an empty reward list shows nothing. Both write
// the purchase record.
TEST_F(MarketScreen, APushedGiftIsCelebratedByTheOpenMarketOrShownOnlyWithRewards) {
    SignIn("market-push53");
    // A second caller beside the client, with rpc ids starting from 60000 to keep them apart from
    // the client's own. It needs the token that signing in has just produced, so it cannot be set
    // up earlier.
    TestSupport::LocalServerCalls direct{server, 60000};
    direct.token = token;
    // Has the server push command 53 to this account with the given JSON as its body. The result
    // only tells that the server took the push; the client handles it later, hence the waits after
    // each call.
    const auto push = [&](const std::string& body) {
        return direct
            .Post<Message::CommonMsg>(
                "/UlmarchGame/Dev/Push",
                {{"player", std::to_string(accountId)}, {"command", "53"}, {"body", body}})
            .success();
    };
    // Gives -1 when there is no record, which sets a missing gift apart from one bought 0 times.
    const auto boughtOf = [&](std::uint32_t id) {
        for (const auto& gift : *User().Gifts())
            if (gift->ID() == id)
                return gift->BoughtTime()->Value();
        return -1;
    };
    SuperMarketMenuLogic* market = Open();
    ASSERT_NE(market, nullptr);
    const std::size_t popped = shown->rewards.size();
    ASSERT_TRUE(push(R"({"Success":true,"ID":2,"BoughtTime":1,"Message":"P-1",)"
                     R"("Rewards":[{"ID":100001,"Count":500}]})"));
    // The record is written as the push is handled, ahead of the reward pop-up, so the effect can
    // be examined between the two.
    ASSERT_TRUE(StepUntil([&] { return boughtOf(2) == 1; }));
    platform::GameObject* effect = market->_effectGift.Get(market->GetGameObject());
    EXPECT_TRUE(effect->ActiveSelf()) << "the market celebrates";
    EXPECT_EQ(shown->rewards.size(), popped) << "no pop-up before the effect ends";
    Frames(60);
    EXPECT_FALSE(effect->ActiveSelf());
    ASSERT_EQ(shown->rewards.size(), popped + 1);
    EXPECT_EQ(shown->rewards.back(),
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100001, 500}}));

    market->unpopMe();
    Frames(5);
    // The second half depends on this: with a market still current, the push would be celebrated
    // there again.
    ASSERT_EQ(SuperMarketMenuLogic::Current(), nullptr);
    ASSERT_TRUE(push(R"({"Success":true,"ID":2,"BoughtTime":2,"Message":"P-2"})"));
    ASSERT_TRUE(StepUntil([&] { return boughtOf(2) == 2; }));
    // Waits as long as the celebration did above, so that a late pop-up would still be caught.
    Frames(60);
    EXPECT_EQ(shown->rewards.size(), popped + 1) << "nothing shown without rewards";
    ASSERT_TRUE(push(R"({"Success":true,"ID":2,"BoughtTime":3,"Message":"P-3",)"
                     R"("Rewards":[{"ID":100001,"Count":7}]})"));
    // Without a market there is no effect to wait for, so the pop-up itself is the signal. The
    // total is two: one from the open market and this one.
    ASSERT_TRUE(StepUntil([&] { return shown->rewards.size() == popped + 2; }));
    EXPECT_EQ(shown->rewards.back(),
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100001, 7}}));
    EXPECT_EQ(boughtOf(2), 3);
}

}  // namespace
}  // namespace Orvex::Market::test
