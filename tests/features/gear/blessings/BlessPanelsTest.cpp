// The sockets, the piece list, the shop and the conversion panel of the blessing suit screen,
// against the local server.
#include <gtest/gtest.h>

#include "BlessFixture.h"
#include "Configs/BlessShop.pb.h"
#include "Configs/BlessSuitConfig.pb.h"
#include "platform/io/Files.h"
#include "features/gear/blessings/BlessSuitDescriptionBox.h"
#include "features/gear/blessings/BlessSuitList.h"
#include "features/gear/blessings/BlessSuitShop.h"
#include "features/gear/blessings/BlessSuitSocketBox.h"
#include "features/gear/blessings/ConvertSuit.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/CommodityBox.h"

namespace Orvex::Blessings::Test {
namespace {

// Presses the buttons of the blessing suit screen and compares what its panels show with the
// player's local state, the requests sent and the record the server stored. A test signs a player
// in with the sockets, pieces and level it needs, gets the menu and reaches the panels through it.
// Tests that alter a table load it before the sign-in and the menu. Replies arrive later, so a
// test waits for a change it can see before it reads stored values, and steps a few times before
// it claims that nothing was sent.
class BlessPanelsTest : public BlessFixture {
protected:
    BlessSuitSocketBox* Socket(BlessSuitMenuLogic* menu, int i) {
        return Of(menu, menu->_soctets[static_cast<std::size_t>(i)]);
    }
    UI::WhetherMenu* Question() { return Main->getMenu<UI::WhetherMenu>(); }
    // Writes a pool out as one id per copy, in the order of its entries, so it compares with a
    // plain list. Entries {A: 2, B: 0} give A, A: a count of 0 leaves no trace. The optional is
    // dereferenced without a test, so the pool must already exist.
    static std::vector<std::uint32_t> Held(const std::optional<SuitPool>& pool) {
        std::vector<std::uint32_t> ids;
        for (const auto& [id, count] : pool->Entries())
            for (int i = 0; i < count; ++i)
                ids.push_back(id);
        return ids;
    }
    // Ids come in slot order and an empty slot reads as 0, so {kEpic, 0, 0} also tells which slot
    // holds the piece.
    static std::vector<std::uint32_t> SlotIds(const ConvertSuit* convert) {
        std::vector<std::uint32_t> ids;
        for (const BlessSuitSocketBox* slot : convert->Slots())
            ids.push_back(slot->SuitID());
        return ids;
    }
};

TEST_F(BlessPanelsTest, ALockedSocketShowsItsPriceAndPunchingOpensItEmpty) {
    SignInBlessed();
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    BlessSuitSocketBox* second = Socket(menu, 1);
    EXPECT_TRUE(Shown(Of(second, second->_lockedGo)));
    EXPECT_EQ(Text(Of(second, second->_unlockCost)), "200");
    Press(Of(second, second->_btnPunch));
    Step(3);
    UI::WhetherMenu* question = Question();
    ASSERT_NE(question, nullptr);
    EXPECT_NE(Text(question->Title).find("是否花费200银星砂解锁祝福槽位?"), std::string::npos);
    Click(question->btnCenter);
    // The opening depends on the server's reply. Reading the stored record before it could still
    // find the old socket bits.
    ASSERT_TRUE(Arrived([&] { return Shown(Of(second, second->_unlockGo)); }));
    EXPECT_EQ(menu->getMenuState({}), BlessSuitMenuLogic::StatePunchedEmpty);
    EXPECT_TRUE(Shown(Of(second, second->_unlockGo)));
    EXPECT_TRUE(Shown(Of(second, second->_noSuitGo)));
    // Bit 0 is the first socket and bit 1 the second, so 0b11 is the socket already open plus the
    // one just punched. The price comes off the starting 5000: 5000 - 200 = 4800.
    EXPECT_EQ(Stored().blesssocket(), 0b11);
    EXPECT_EQ(Count(Stored(), kMelting), 4800);
}

TEST_F(BlessPanelsTest, TheEquipListPutsTheWornPieceOnTopAndGatesByTheHeroLevel) {
    // 700112 fits socket 1 here, and 700111 needs hero level 20.
    auto rows = Data::SchemaCodec::ParseJson<Config::BlessSuitConfig>(platform::Files::ReadAllText(
        TestSupport::TableRows::SampleFile(Config::BlessSuitConfigTable::TableName())));
    for (auto& e : *rows.mutable_contents()) {
        if (e.key() == kEpic)
            e.mutable_value()->set_equiprank(20);
        if (e.key() == kEpic + 1)
            e.mutable_value()->set_position(1);
    }
    tables.Load<Config::BlessSuitConfigTable>(rows);
    // Level 10 is below the 20 that kEpic now asks, so one list holds a piece out of reach and one
    // within it. Both sockets are open, so the list can be opened for either.
    SignInBlessed([](CharacterDataProto& r) {
        r.set_blesssocket(0b11);
        Wear(r, 0, kRare);
        Hold(r, kEpic, 1);
        Hold(r, kEpic + 1, 1);
        r.set_currentlevel(10);
    });
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    BlessSuitList* list = Of(menu, menu->_suitList);

    // Socket 2: nothing fitting is held.
    Press(Of(Socket(menu, 1), Socket(menu, 1)->_btnEquip));
    // The worn rare piece sits in the first socket and both held epic pieces fit there, so the
    // second has neither a piece to take off nor one to put on, and the tip shows instead of
    // boxes.
    EXPECT_EQ(menu->getMenuState({}), BlessSuitMenuLogic::StateListOpen);
    EXPECT_TRUE(Shown(Of(list, list->_noBlessTip)));
    EXPECT_EQ(list->TopBox(), nullptr);
    EXPECT_TRUE(list->Boxes().empty());
    Press(Of(list, list->_btnClose));

    // Socket 1: the worn piece on top to take off, the two held below.
    Press(Of(Socket(menu, 0), Socket(menu, 0)->_btnChange));
    EXPECT_FALSE(Shown(Of(list, list->_noBlessTip)));
    const auto boxes = list->Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(list->TopBox(), boxes[0]);
    EXPECT_EQ(Text(Of(boxes[0], boxes[0]->_btnChooseLabel)), "卸下");
    EXPECT_EQ(Text(Of(boxes[1], boxes[1]->_btnChooseLabel)), "装备上");
    BlessSuitDescriptionBox* high = boxes[1];  // 700111, in table order
    EXPECT_EQ(Text(Of(high, high->_unlockHint)), "需要20级激活");
    EXPECT_EQ(Of(high, high->_unlockHint)->GetColor(), high->_colorRed);
    EXPECT_FALSE(Of(high, high->_btnChoose)->IsEnabled());
    EXPECT_TRUE(Of(boxes[2], boxes[2]->_btnChoose)->IsEnabled());
    // The level changes while the list stays open, so the boxes must follow the value themselves
    // instead of waiting to be drawn again. 20 against 20 is enough: the bound is inclusive.
    UserData::Instance().CurrentLevel()->SetValue(20);
    EXPECT_TRUE(Of(high, high->_btnChoose)->IsEnabled());
    EXPECT_EQ(Of(high, high->_unlockHint)->GetColor(), high->_colorNormal);

    // Wearing it now: the list hides, the guide state is 0 and the server swaps the pieces.
    Press(Of(high, high->_btnChoose));
    EXPECT_FALSE(Shown(list));
    EXPECT_EQ(menu->getMenuState({}), BlessSuitMenuLogic::StateChosen);
    ASSERT_TRUE(Arrived([] { return UserData::Instance().BlessSuits()[0]->Value() == kEpic; }));
    EXPECT_EQ(Stored().blesssuit1(), kEpic);
    EXPECT_EQ(Count(Stored(), kRare), 1);
}

TEST_F(BlessPanelsTest, APieceTheTableLacksIsLoggedAndSendsNothing) {
    SignInBlessed();
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Of(menu, menu->_suitList)->EquipSuit(999);
    // Gives a request time to show up, so that the zero below means something.
    Step(5);
    EXPECT_TRUE(Logged("id999不是有效的祝福套件id"));
    EXPECT_EQ(Requests("/Equip/EquipBless"), 0u);
}

TEST_F(BlessPanelsTest, RoutesOpenTheScreenWithItsShopOrConversion) {
    SignInBlessed([](CharacterDataProto& r) { Hold(r, kRare, 1); });
    for (const std::int32_t route : {51, 52}) {
        UI::MenuBaseExtensions::ToMenu(route);
        Step(10);
        auto* menu = Main->getMenu<BlessSuitMenuLogic>();
        ASSERT_NE(menu, nullptr) << route;
        EXPECT_EQ(Shown(Of(menu, menu->_blessShop)), route == 51);
        EXPECT_EQ(Shown(Of(menu, menu->_convert)), route == 52);
        // The screen is closed and given time to go, so the next round does not find this menu
        // again.
        menu->unpopMe(false);
        Step(30);
    }
}

// With a pool passed in, a slot moves pieces rather than copying them: the one it held returns to
// the pool and the new one is taken out.
TEST_F(BlessPanelsTest, SlotModeTradesWithThePoolAndALockedSlotKeepsItsPiece) {
    SignInBlessed();
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    BlessSuitSocketBox* slot = Of(menu, menu->_convert)->Slots()[1];
    SuitPool pool;
    pool[kRare] = 1;
    pool[kRare + 1] = 1;
    slot->SetDescription(kRare, {}, &pool);
    // The first call took kRare from 1 to 0. This one puts it back, 0 to 1, and takes kRare + 1
    // from 1 to 0.
    slot->SetDescription(kRare + 1, {}, &pool);
    EXPECT_EQ(pool[kRare], 1);
    EXPECT_EQ(pool[kRare + 1], 0);
    slot->SetLock(true);
    // Id 0 asks the slot to empty; the lock makes it ignore the call. The same call after
    // unlocking returns the piece.
    slot->SetDescription(0u, {}, &pool);
    EXPECT_EQ(slot->SuitID(), kRare + 1);
    EXPECT_TRUE(Shown(Of(slot, slot->_lockGo)));
    EXPECT_FALSE(Of(slot, slot->_btnChange)->IsEnabled());
    slot->SetLock(false);
    EXPECT_FALSE(Shown(Of(slot, slot->_lockGo)));
    EXPECT_TRUE(Of(slot, slot->_btnChange)->IsEnabled());
    slot->SetDescription(0u, {}, &pool);
    EXPECT_EQ(pool[kRare + 1], 1);
}

TEST_F(BlessPanelsTest, TheShopListsItsRowAndBuysByPositionInEitherEdition) {
    Config::BlessShop rows;
    auto* row = rows.add_contents();
    row->set_key(1);
    for (std::uint32_t piece : {kRare, kRare + 1, kRare + 2}) {
        auto* good = row->mutable_value()->add_blesssuit();
        good->set_bless(piece);
        good->set_itemid(100003);
        good->set_num(50);
    }
    tables.Load<Config::BlessShopTable>(rows);
    // The editions differ here in one point: the Japanese one asks before it buys, the other buys
    // at the press. The price, the request and the result are the same.
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "japanese" : "other");
        BlessSuitShop::Japanese = japanese;
        SignInBlessed([](CharacterDataProto& r) {
            r.set_diamond(200);
            // The count starts at 0 in each round, so reaching 1 shows this round's purchase and
            // not the last one's.
            Hold(r, kRare + 1, 0);
        });
        server.ClearRequests();
        BlessSuitMenuLogic* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        Press(Of(menu, menu->_btnBuy));
        BlessSuitShop* shop = Of(menu, menu->_blessShop);
        ASSERT_TRUE(Shown(shop));
        platform::GameObject* grid = Of(shop, shop->_grid)->GetGameObject();
        std::vector<UI::CommodityBox*> goods;
        // The goods are read as the grid's children, whose order matches the shop row. That is
        // what makes goods[1] the piece at position 1.
        for (int i = 0; i < grid->GetTransform()->ChildCount(); ++i)
            goods.push_back(grid->GetTransform()
                                ->GetChild(i)
                                ->GetGameObject()
                                ->GetComponent<UI::CommodityBox>());
        ASSERT_EQ(goods.size(), 3u);
        EXPECT_EQ(Text(Of(goods[1], goods[1]->_price)), "50");
        if (japanese) {
            // Declining the question sends nothing.
            Press(Of(goods[1], goods[1]->_btnBuy));
            Step(3);
            ASSERT_NE(Question(), nullptr);
            Click(Question()->btnLeft);
            Step(5);
            EXPECT_EQ(Requests("/BlackMarket/BuyBlessSuit"), 0u);
        }
        Press(Of(goods[1], goods[1]->_btnBuy));
        Step(3);
        if (japanese)
            Click(Question()->btnRight);
        ASSERT_TRUE(Arrived([] { return UserData::Instance().GetItemCount(kRare + 1) == 1; }));
        // The request names a position counted from 0, not the piece's id: the second of the three
        // goods is index=1.
        EXPECT_EQ(server.LastRequest()->Body, "index=1");
        EXPECT_EQ(Count(Stored(), kRare + 1), 1);
        EXPECT_EQ(Stored().diamond(), 150);
        EXPECT_EQ(UserData::Instance().GetItemCount(kRare + 1), 1);
        menu->unpopMe(false);
        Step(30);
    }
}

TEST_F(BlessPanelsTest, WithoutRowsTheBuyButtonIsOffAndOnlyTheButtonsShow) {
    SignInBlessed([](CharacterDataProto& r) { r.set_level(3); });  // blessing 4: neither row
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Of(menu, menu->_btnBuy)->IsEnabled());
    EXPECT_FALSE(Shown(Socket(menu, 0)));
    EXPECT_FALSE(Shown(Of(menu, menu->_convert)));
    EXPECT_EQ(menu->Graph(4), nullptr);
    // Nothing to page or convert: the arrows stay away, the conversion is greyed with its tip,
    // and its route does not open an unprepared panel (which no button would close).
    EXPECT_FALSE(Shown(Of(menu, menu->_btnArrowLeft)));
    EXPECT_FALSE(Shown(Of(menu, menu->_btnArrowRight)));
    for (platform::ui::UiButton* button : {Of(menu, menu->_btnForge), Of(menu, menu->_btnBuy)}) {
        EXPECT_FALSE(button->IsEnabled());
        EXPECT_TRUE(Shown(button->GetGameObject()->Find(BlessSuitMenuLogic::LockTipName)));
    }
    // The direct call stands in for the route and passes by the greyed button, so Forge itself has
    // to refuse.
    menu->Forge();
    EXPECT_FALSE(Shown(Of(menu, menu->_convert)));
}

TEST_F(BlessPanelsTest, WithABlessingTheConversionIsOpenAndItsTipHidden) {
    SignInBlessed();
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    platform::ui::UiButton* forge = Of(menu, menu->_btnForge);
    EXPECT_TRUE(forge->IsEnabled());
    EXPECT_FALSE(Shown(forge->GetGameObject()->Find(BlessSuitMenuLogic::LockTipName)));
}

TEST_F(BlessPanelsTest, OpeningConversionFillsRarePiecesAndProposesAMissingEpic) {
    SignInBlessed([](CharacterDataProto& r) {
        // Four rare pieces are one more than the slots take, so kRare + 3 stays in the pool. One
        // epic is held and one worn; both count as owned, which makes kEpic + 2 the first one
        // missing.
        for (std::uint32_t i = 0; i < 4; ++i)
            Hold(r, kRare + i, 1);
        Hold(r, kEpic, 1);
        Wear(r, 1, kEpic + 1);
    });
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ConvertSuit* convert = Of(menu, menu->_convert);
    menu->Forge();
    ASSERT_TRUE(Shown(convert));
    EXPECT_EQ(SlotIds(convert), (std::vector<std::uint32_t>{kRare, kRare + 1, kRare + 2}));
    EXPECT_EQ(Text(Of(convert, convert->_convertCost)), "1000");
    EXPECT_EQ(convert->Target()->SuitID(), kEpic + 2);
    EXPECT_EQ(convert->EpicSuitsAlreadyHave(), (std::vector<std::uint32_t>{kEpic, kEpic + 1}));

    // An epic piece chosen for the second slot goes into the first; the others empty and lock.
    convert->SelectSuit(kEpic, convert->Slots()[1]);
    EXPECT_EQ(SlotIds(convert), (std::vector<std::uint32_t>{kEpic, 0, 0}));
    // One epic piece is a full offer by itself, so the other slots lock and the cost drops from
    // 1000 for three rare pieces to 500.
    EXPECT_TRUE(convert->Slots()[1]->Lock() && convert->Slots()[2]->Lock());
    EXPECT_EQ(Text(Of(convert, convert->_convertCost)), "500");
    // The three rare pieces are back beside the fourth. kEpic is absent because it lies in the
    // slot, and kEpic + 1 because a worn piece does not enter the pool.
    EXPECT_EQ(Held(convert->Pool()),
              (std::vector<std::uint32_t>{kRare, kRare + 1, kRare + 2, kRare + 3}));
    convert->SelectSuit(kRare, convert->Slots()[0]);
    EXPECT_FALSE(convert->Slots()[1]->Lock());
    EXPECT_EQ(Text(Of(convert, convert->_convertCost)), "1000");

    // Closing empties the slots; opening again fills them anew.
    Press(Of(convert, convert->_btnClose));
    EXPECT_FALSE(Shown(convert));
    EXPECT_EQ(SlotIds(convert), (std::vector<std::uint32_t>{0, 0, 0}));
    menu->Forge();
    EXPECT_EQ(SlotIds(convert), (std::vector<std::uint32_t>{kRare, kRare + 1, kRare + 2}));
}

TEST_F(BlessPanelsTest, IncompleteOrUnfitSelectionsSendNothing) {
    SignInBlessed([](CharacterDataProto& r) {
        for (std::uint32_t i = 0; i < 3; ++i)
            Hold(r, kRare + i, 1);
        for (std::uint32_t i = 0; i < 8; ++i)
            Hold(r, kEpic + i, 1);
        Hold(r, 310001, 1);  // a rank-2 item
    });
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ConvertSuit* convert = Of(menu, menu->_convert);
    // Every epic piece held: no target, nothing sent.
    menu->Forge();
    EXPECT_EQ(convert->Target()->SuitID(), 0u);
    Press(Of(convert, convert->_btnConvert));
    // A rank-2 piece in a rare conversion.
    convert->SelectTargetSuit(kEpic, convert->Target());
    // With a null pool the piece is placed without a trade, past the choice the panel would offer.
    convert->Slots()[2]->SetDescription(310001u, BlessSuitSocketBox::SlotClick{}, nullptr);
    Press(Of(convert, convert->_btnConvert));
    Step(10);
    EXPECT_EQ(Requests("/Equip/Forge"), 0u);
}

TEST_F(BlessPanelsTest, ASuccessPlaysItsEffectOnTheUnscaledClockThenProposesTheNextTarget) {
    SignInBlessed([](CharacterDataProto& r) {
        for (std::uint32_t i = 0; i < 3; ++i)
            Hold(r, kRare + i, 1);
    });
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ConvertSuit* convert = Of(menu, menu->_convert);
    convert->_playEffectTime = 1.0f;
    // Scaled time stands still from here on, so the effect can end only if it counts unscaled
    // time.
    platform::Time::SetTimeScale(0.0f);
    menu->Forge();
    Press(Of(convert, convert->_btnConvert));
    platform::GameObject* effect = Of(convert, convert->_effectRare);
    ASSERT_TRUE(Arrived([&] { return Shown(effect); }));
    EXPECT_EQ(Count(Stored(), kEpic), 1);
    EXPECT_EQ(Count(Stored(), kMelting), 4000);
    // While the effect plays, the trade is already stored and the slots are empty, but filling
    // them again is blocked and the success bar is held back.
    EXPECT_FALSE(Of(convert, convert->_btnOneKeyAdd)->IsEnabled());
    EXPECT_EQ(SlotIds(convert), (std::vector<std::uint32_t>{0, 0, 0}));
    EXPECT_TRUE(bless->bars.empty());
    // Forty steps outlast the effect time of 1 set above. The scale returns to 1 right after,
    // since it is shared by the whole engine.
    Step(40);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(Shown(effect));
    EXPECT_TRUE(Of(convert, convert->_btnOneKeyAdd)->IsEnabled());
    EXPECT_EQ(bless->bars, (std::vector<std::string>{"转换成功"}));
    // kEpic is owned now, so the proposal moves on to the next id.
    EXPECT_EQ(convert->Target()->SuitID(), kEpic + 1);
}

}  // namespace
}  // namespace Orvex::Blessings::Test
