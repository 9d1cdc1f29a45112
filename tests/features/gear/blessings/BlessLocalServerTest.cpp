// Signed in to the local server at blessing 1: the screen shows the graph and the eight sockets;
// socket 2 is punched, a piece is worn in socket 1, three rare pieces become a chosen epic piece and
// one piece is bought in the shop, each stored. The conversion panel is kept as a picture.
#include <gtest/gtest.h>

#include "BlessFixture.h"
#include "features/gear/blessings/BlessGraph.h"
#include "features/gear/blessings/BlessSuitDescriptionBox.h"
#include "features/gear/blessings/BlessSuitList.h"
#include "features/gear/blessings/BlessSuitShop.h"
#include "features/gear/blessings/BlessSuitSocketBox.h"
#include "features/gear/blessings/ConvertSuit.h"
#include "platform/ui/UiGrid.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/CommodityBox.h"

namespace Orvex::Blessings::Test {
namespace {

class BlessLocalServerTest : public BlessFixture {};

TEST_F(BlessLocalServerTest, PunchWearConvertAndBuyAreStored) {
    SignInBlessed([](CharacterDataProto& r) {
        Hold(r, kRare, 2);  // one to wear, one to convert
        Hold(r, kRare + 1, 1);
        Hold(r, kRare + 2, 1);
        r.set_diamond(100);
    });
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Graph(1), nullptr);
    EXPECT_TRUE(Shown(menu->Graph(1)));
    for (const auto& socket : menu->_soctets)
        EXPECT_NE(Of(menu, socket), nullptr);
    Snapshot("bless-suits.png");

    BlessSuitSocketBox* second = Of(menu, menu->_soctets[1]);
    Press(Of(second, second->_btnPunch));
    Step(3);
    Click(Main->getMenu<UI::WhetherMenu>()->btnCenter);
    ASSERT_TRUE(Arrived([&] { return Shown(Of(second, second->_unlockGo)); }));
    EXPECT_EQ(Stored().blesssocket(), 0b11);

    BlessSuitSocketBox* first = Of(menu, menu->_soctets[0]);
    Press(Of(first, first->_btnEquip));
    BlessSuitList* list = Of(menu, menu->_suitList);
    ASSERT_EQ(list->Boxes().size(), 1u);
    Press(Of(list->Boxes()[0], list->Boxes()[0]->_btnChoose));
    ASSERT_TRUE(Arrived([] { return UserData::Instance().BlessSuits()[0]->Value() == kRare; }));
    EXPECT_EQ(Stored().blesssuit1(), kRare);
    EXPECT_EQ(Count(Stored(), kRare), 1);
    EXPECT_TRUE(Shown(Of(first, first->_haveSuitGo)));

    // The target chosen from its list: the second epic piece offered.
    Press(Of(menu, menu->_btnForge));
    ConvertSuit* convert = Of(menu, menu->_convert);
    ASSERT_TRUE(Shown(convert));
    BlessSuitSocketBox* target = convert->Target();
    Press(Of(target, target->_btnChange));
    ASSERT_TRUE(Shown(list));
    EXPECT_FALSE(Shown(convert));
    const auto offered = list->Boxes();
    ASSERT_EQ(offered.size(), 8u);  // the proposed piece on top, the seven others below
    Press(Of(offered[2], offered[2]->_btnChoose));
    ASSERT_TRUE(Shown(convert));
    EXPECT_EQ(target->SuitID(), kEpic + 2);
    Snapshot("bless-convert.png");
    Press(Of(convert, convert->_btnConvert));
    ASSERT_TRUE(Arrived([] { return UserData::Instance().GetItemCount(kEpic + 2) == 1; }));
    EXPECT_EQ(Count(Stored(), kEpic + 2), 1);
    EXPECT_EQ(Count(Stored(), kRare), 0);
    EXPECT_EQ(Count(Stored(), kMelting), 5000 - 200 - 1000);
    Press(Of(convert, convert->_btnClose));

    Press(Of(menu, menu->_btnBuy));
    BlessSuitShop* shop = Of(menu, menu->_blessShop);
    platform::GameObject* grid = Of(shop, shop->_grid)->GetGameObject();
    ASSERT_EQ(grid->GetTransform()->ChildCount(), 2);
    auto* good =
        grid->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<UI::CommodityBox>();
    Press(Of(good, good->_btnBuy));
    ASSERT_TRUE(Arrived([&] { return !bless->rewards.empty(); }));
    EXPECT_EQ(Count(Stored(), kRare), 1);
    EXPECT_EQ(Stored().diamond(), 50);
    EXPECT_EQ(bless->rewards.size(), 1u);
}

}  // namespace
}  // namespace Orvex::Blessings::Test
