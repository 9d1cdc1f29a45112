// The gem tab of the bag menu: socketed gems above loose ones, their counts and order, the cells
// that follow the bag, the empty states, the information panel's counts, and taking every gem out
// through the local server.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SampleGearScreenFixture.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "features/gear/equipment/GemLayer.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiToggle.h"
#include "state/model/ItemData.h"
#include "support/CharacterRecords.h"

namespace Orvex::Equipment::Test {
namespace {

using platform::GameObject;

// Index 1 is the gem tab in both BtnTabs and Layers. The toggle is set directly instead of
// clicked, and three frames let the layer fill. The search also covers inactive children. A
// missing layer gives null, which callers must check.
GemLayer* ShowGemTab(EquipMenuLogic* menu) {
    platform::ui::UiToggle* tab = menu->BtnTabs[1].Get(menu->GetGameObject());
    tab->Set(true);
    platform::ui::UiDriver::Step(3);
    GameObject* layer = menu->Layers[1].Get(menu->GetGameObject());
    return layer ? layer->GetComponentInChildren<GemLayer>(true) : nullptr;
}

std::vector<std::string> Names(const std::vector<GemItem*>& cells) {
    std::vector<std::string> names;
    for (const GemItem* cell : cells)
        names.push_back(cell->GetGameObject()->Name());
    return names;
}

// A missing label yields a marker text, so the comparison fails with a readable message instead of
// a crash.
std::string CountOf(const GemItem* cell) {
    const auto* label = cell->Count.Get(cell->GetGameObject());
    return label ? label->Text() : "<none>";
}

class GemTabTest : public EquipScreensFixture {
protected:
    // Writes the socket only and creates no bag record, which the first test relies on when it
    // checks that a zero-count record was added.
    static void Socket(int member, std::uint32_t gem) {
        UserData::Instance().Gem(member)->SetValue(gem);
    }
    // Sets the count outright instead of adding to it. GetItemSafely must return a record even for
    // a gem never held, because the result is used unchecked.
    static std::shared_ptr<Data::ItemData> Bag(std::uint32_t id, std::int64_t count) {
        auto item = UserData::Instance().GetItemSafely(id);
        item->Count()->SetValue(count);
        return item;
    }
    GemLayer* OpenTab() {
        menu = Open<EquipMenuLogic>(Main, EquipMenuLogic::MenuName);
        Step(2);
        return menu ? ShowGemTab(menu) : nullptr;
    }
    // Reads the count from the information panel, which shows the gem clicked last.
    std::string PanelCount(const GemLayer* page) {
        const GemInfo* info = page->GemInfo.Get(page->GetGameObject());
        return info ? Text(info->Count.Get(info->GetGameObject())) : "<no panel>";
    }
    EquipMenuLogic* menu = nullptr;
};

TEST_F(GemTabTest, SocketedGemsCountTheirSocketsAndLooseOnesFollowTheBag) {
    // Three sockets with the same gem share one cell whose count is 3, so cells stand for gem ids
    // and not for sockets.
    for (int member : {2, 3, 4})
        Socket(member, 102011);
    Bag(102021, 1);
    Bag(102001, 4);
    Bag(102002, 1);
    GemLayer* page = OpenTab();
    ASSERT_NE(page, nullptr);
    const auto sockets = page->SocketCells();
    ASSERT_EQ(Names(sockets), std::vector<std::string>{"102011"});
    EXPECT_EQ(CountOf(sockets[0]), "3");
    // Type 4 before type 6; within a type the higher id first.
    EXPECT_EQ(Names(page->BagCells()), (std::vector<std::string>{"102002", "102001", "102021"}));
    // Cell 1 is gem 102001, of which four are loose. Bag counts carry an "x" and socket counts do
    // not.
    EXPECT_EQ(CountOf(page->BagCells()[1]), "x4");
    // The socketed gem had no bag record: a zero-count one stands in.
    ASSERT_NE(UserData::Instance().GetItem(102011), nullptr);

    // Not in the bag: the panel shows the sockets; with 2 in the bag, the bag count.
    Click(sockets[0]->GetGameObject());
    EXPECT_EQ(PanelCount(page), "3");
    UserData::Instance().GetItem(102011)->Count()->SetValue(2);
    // The cells are fetched again instead of reusing the earlier vector, since the bag change may
    // have replaced them.
    Click(page->SocketCells()[0]->GetGameObject());
    EXPECT_EQ(PanelCount(page), "2");

    // The last loose copy used: its cell goes; a new gem appends a cell, not sorted in.
    UserData::Instance().GetItem(102021)->Count()->SetValue(0);
    // Cells follow a changed count on a later frame, so each change needs a step before the cells
    // are read.
    Step();
    EXPECT_EQ(Names(page->BagCells()), (std::vector<std::string>{"102002", "102001"}));
    Bag(102070, 1);
    Step();
    EXPECT_EQ(Names(page->BagCells()).back(), "102070");
}

TEST_F(GemTabTest, EmptyStatesHideTheBlocksWithoutGems) {
    struct Case {
        const char* name;
        bool socketed, loose;
    };
    for (const Case& c : {Case{"nothing", false, false}, Case{"only loose", false, true},
                          Case{"only socketed", true, false}}) {
        // The player's store lasts through the whole loop, so gems from the previous case must be
        // removed first.
        UserData::Instance().Clear();
        if (c.socketed)
            Socket(1, 102001);
        if (c.loose)
            Bag(102002, 1);
        GemLayer* page = OpenTab();
        ASSERT_NE(page, nullptr) << c.name;
        const GameObject* self = page->GetGameObject();
        const bool none = !c.socketed && !c.loose;
        EXPECT_EQ(Shown(page->NoGemSprite.Get(self)), none) << c.name;
        if (none) {
            EXPECT_EQ(Text(page->NoGemLabel.Get(self)), Says(GemLayer::NoGemTextId));
        }
        EXPECT_EQ(Shown(page->_tipsEquiped.Get(self)), c.socketed) << c.name;
        EXPECT_EQ(Shown(page->_tipsNotEquiped.Get(self)), c.loose) << c.name;
        // The grids are checked only when some gem exists; with none, the marker and its text are
        // what counts.
        if (!none) {
            EXPECT_EQ(Shown(page->Grid.Get(self)->GetGameObject()), c.socketed) << c.name;
            EXPECT_EQ(Shown(page->Grid2.Get(self)->GetGameObject()), c.loose) << c.name;
        }
        // The menu is closed and given time to go, so the next case opens a new one instead of
        // finding this one.
        menu->unpopMe(false);
        Step(30);
    }
}

// Unlike the tests above, this one needs the server's stored record, because unmounting is a
// request and not a local change.
class GemTabLocalServerTest : public SampleGearScreenFixture {};

TEST_F(GemTabLocalServerTest, UnmountAllEmptiesTheSocketsIntoTheBagAndRebuilds) {
    Data::CharacterDataProto record = Stored();
    record.set_gem1(0);  // the sample's own gems out of the way
    record.set_gem9(0);
    record.set_gem2(102001);
    record.set_gem3(102001);
    TestSupport::HoldItem(record, 102001, 1);
    // The record is stored before the menu opens, so the tab is built from two socketed copies and
    // one loose copy of the same gem.
    Store(record);
    auto* bag = Open<EquipMenuLogic>(Main, EquipMenuLogic::MenuName);
    ASSERT_NE(bag, nullptr);
    Step(2);
    GemLayer* page = ShowGemTab(bag);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Names(page->SocketCells()), std::vector<std::string>{"102001"});
    GameObject* all = bag->BtnUnmountAll.Get(bag->GetGameObject());
    ASSERT_TRUE(Shown(all));
    Click(all);
    // Waits until no request is outstanding; the frames after it let the page rebuild from the
    // reply.
    ASSERT_TRUE(Arrived([&] { return rest->NotReturnRpcCount() == 0; }));
    Step(3);
    const Data::CharacterDataProto stored = Stored();
    EXPECT_EQ(stored.gem2(), 0u);
    EXPECT_EQ(stored.gem3(), 0u);
    // One loose copy plus the two taken from sockets 2 and 3 makes three. The sockets are checked
    // in the server's record and the count in the player's store, so both sides must agree.
    EXPECT_EQ(UserData::Instance().GetItem(102001)->Count()->Value(), 3);
    EXPECT_TRUE(page->SocketCells().empty());
    // Stops the test here if the list is empty, since the next line reads its first cell.
    ASSERT_FALSE(page->BagCells().empty());
    EXPECT_EQ(CountOf(page->BagCells()[0]), "x3");
}

}  // namespace
}  // namespace Orvex::Equipment::Test
