// The bag menu, the equipment list and the slot panel of a player signed in to the local server
// with the sample gear: the bag expansion, a change from the list, and a punch and a gem put into
// the opened socket through the picker, each against the stored record.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "SampleGearScreenFixture.h"
#include "battle/buffs/BuffsManager.h"
#include "data/activities/ActivitySources.h"
#include "data/core/ItemTable.h"
#include "data/gear/ShowTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "features/gear/equipment/EquipDetailMenu.h"
#include "features/gear/equipment/EquipInfoBase.h"
#include "features/gear/equipment/EquipList.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "features/gear/equipment/GemSelect.h"
#include "net/OXRestClient.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/NumberFormat.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "state/model/ItemData.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/updates/StateTargets.h"
#include "support/CharacterRecords.h"
#include "support/LocalServerSession.h"

namespace Orvex::Equipment::Test {
namespace {

using Data::CharacterDataProto;
using platform::GameObject;

class EquipScreensLocalServerTest : public SampleGearScreenFixture {
protected:
    static constexpr std::uint32_t kGem = 102001;

    // Rank 3 (above the sockets' level rule), diamonds for an expansion, melting material for a
    // punch and two gems; the store filled from that record as a login does.
    void SignIn() {
        CharacterDataProto record = Stored();
        record.set_level(3);
        record.set_currentlevel(15);
        record.set_diamond(1000);
        TestSupport::HoldItem(record, 100004, 1000);
        TestSupport::HoldItem(record, kGem, 2);
        Store(record);
    }
    void ConfirmDialog() {
        auto* dialog = Global->getMenu<UI::CommonMenuLogic>();
        ASSERT_NE(dialog, nullptr);
        dialog->BtnOKClicked(nullptr);
    }
    // What the screens changed is what the server stored.
    void ExpectStoreIsStored() {
        const CharacterDataProto r = Stored();
        UserData& u = UserData::Instance();
        EXPECT_EQ(u.BagExpansion()->Value(), r.bagexpansion());
        EXPECT_EQ(u.EquipSocket()->Value(), r.equipsocket());
        EXPECT_EQ(u.Diamond()->Value(), r.diamond());
        EXPECT_EQ(u.Equip(1)->Value()->ID(), r.equip1());
        EXPECT_EQ(u.Equip(2)->Value()->ID(), r.equip2());
        EXPECT_EQ(u.Gem(17)->Value(), r.gem17());
        for (const auto& item : r.items())
            EXPECT_EQ(u.GetItemCount(item.id()), item.count()) << "item " << item.id();
    }
};

TEST_F(EquipScreensLocalServerTest, TheBagExpandsAListChangesSlotTwoAndASocketIsPunchedAndFilled) {
    SignIn();
    UserData& user = UserData::Instance();
    // The bottom bar's bag button opens the menu by name on the main-menu group.
    auto* menu = Open<EquipMenuLogic>(Main, EquipMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    Step(2);
    const GameObject* self = menu->GetGameObject();
    std::vector<std::string> cells;
    for (platform::Transform* t : menu->EquipGrid.Get(self)->GetChildList())
        cells.push_back(t->GetGameObject()->Name());
    EXPECT_EQ(cells, (std::vector<std::string>{"2", "3", "101", "102", "201", "302"}));
    EXPECT_EQ(Text(menu->BagContent.Get(self)), "6/50");

    // The expansion: the price is held, the question confirmed, the server stores it.
    Click(menu->BtnBagExpand.Get(self));
    Step();
    const auto items = Config::ItemTable::Instance();
    EXPECT_EQ(DialogText(), UI::TranslationManager::FormatById(
                                10397, 100, items->GetName(items->GetItemById(100003))));
    ConfirmDialog();
    ASSERT_TRUE(Arrived([&] { return user.BagExpansion()->Value() == 1; }));
    EXPECT_EQ(Stored().bagexpansion(), 1);
    EXPECT_EQ(Text(menu->BagContent.Get(self)), "6/60");
    EXPECT_EQ(BarText(), Says(10398));

    // A cell's detail over the bag.
    Click(menu->EquipGrid.Get(self)->GetTransform()->GetChild(4)->GetGameObject());
    Step(2);
    auto* detail = Main->getMenu<EquipDetailMenu>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Text(detail->_equipLevel.Get(detail->GetGameObject())), "1");
    Snapshot("equip-menu-detail.png");
    detail->CloseWindow();
    StepSeconds(1);

    // Slot 2 is empty: the list offers its pieces, strongest first; the first is worn.
    EquipList* list = EquipScreenLayouts::BuildEquipList(*canvas);
    list->Init(user.Equip(2)->Value(), 1);
    Step();
    auto rows = list->EquipGridBig.Get(list->GetGameObject())->GetChildList();
    ASSERT_EQ(rows.size(), 3u);  // pieces 12, 15 and 16
    auto* first = rows.front()->GetGameObject()->GetComponent<EquipListItem>();
    const std::uint32_t picked = first->Piece()->ID();
    EXPECT_EQ(picked, 16u);  // rank 4
    Click(first->BtnSelect.Get(first->GetGameObject())->GetGameObject());
    ASSERT_TRUE(Arrived([&] { return user.Equip(2)->Value()->ID() == picked; }));
    EXPECT_EQ(Stored().equip2(), picked);
    EXPECT_FALSE(list->GetGameObject()->ActiveSelf());
    GameObject::DestroyImmediate(list->GetGameObject());

    // Slot 1's third socket: punched for its price, then filled through the picker.
    EquipInfoBase* panel = EquipScreenLayouts::BuildEquipInfo(*canvas);
    Step();
    panel->Init(user.Equip(1)->Value(), 0);
    GameObject* hole = panel->GemHoles[2].Get(panel->GetGameObject());
    ASSERT_TRUE(Shown(hole->Find("punchCost")));
    const std::int64_t melting = user.GetItemCount(100004);
    Click(hole);
    Step();
    ConfirmDialog();
    ASSERT_TRUE(Arrived([&] { return (user.EquipSocket()->Value() >> 16 & 1) != 0; }));
    EXPECT_TRUE(Shown(hole->Find("attr/btnPlus")));
    EXPECT_EQ(user.GetItemCount(100004), melting - 300);
    EXPECT_EQ(Stored().equipsocket(), user.EquipSocket()->Value());

    Click(hole);
    Step(2);
    GemSelect* picker = panel->GemSelect.Get(panel->GetGameObject());
    ASSERT_TRUE(Shown(picker->GetGameObject()));
    GemSelectItem* cell = nullptr;
    for (platform::Transform* t : picker->GridBig.Get(picker->GetGameObject())->GetChildList()) {
        if (t->GetGameObject()->Name() == std::to_string(kGem))
            cell = t->GetGameObject()->GetComponent<GemSelectItem>();
    }
    ASSERT_NE(cell, nullptr);
    Click(cell->BtnSelect.Get(cell->GetGameObject())->GetGameObject());
    ASSERT_TRUE(Arrived([&] { return user.Gem(17)->Value() == kGem; }));
    Step();
    EXPECT_EQ(Stored().gem17(), kGem);
    EXPECT_FALSE(Shown(hole->Find("attr/btnPlus")));
    const float withGems = user.CalculateEquipBuff(11) +
                           static_cast<float>(Data::BuffsManager::CalcBattlePowerGem(102001) +
                                              Data::BuffsManager::CalcBattlePowerGem(102002) +
                                              Data::BuffsManager::CalcBattlePowerGem(kGem));
    EXPECT_EQ(Text(panel->ATK.Get(panel->GetGameObject())),
              platform::NumberFormat::Format(withGems));
    ExpectStoreIsStored();
}

}  // namespace
}  // namespace Orvex::Equipment::Test
