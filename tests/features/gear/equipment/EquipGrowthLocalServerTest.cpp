// The refining, evolution, fashion and melting panels of a player signed in to the local server
// with the sample gear (hero level 10 within rank 1, the gold of ten refines, fashions of two
// slots, six bag pieces of mixed quality), each step against the stored record.
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "SampleGearScreenFixture.h"
#include "features/gear/equipment/EquipEvo.h"
#include "features/gear/equipment/EquipFashion.h"
#include "features/gear/equipment/EquipPanelLayouts.h"
#include "features/gear/equipment/EquipRefine.h"
#include "features/gear/equipment/FashionDetailMenu.h"
#include "features/gear/equipment/MeltMenu.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "state/model/ItemData.h"
#include "state/records/FashionData.h"
#include "support/CharacterRecords.h"

namespace Orvex::Equipment::Test {
namespace {

using Data::CharacterDataProto;
using platform::GameObject;

class EquipGrowthLocalServerTest : public SampleGearScreenFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because Stored and Store work on the player and server it
        // prepares.
        SampleGearScreenFixture::SetUp();
        EquipPanelLayouts::RegisterAll();
        Store(Stored());
    }
    // Compares the client's values with the record on the server, so a step that changed only one
    // of the two fails here. It is meant to be called after the server's answer has arrived.
    void ExpectStoreIsStored() {
        const CharacterDataProto r = Stored();
        UserData& u = UserData::Instance();
        EXPECT_EQ(u.Gold()->Value(), r.gold());
        EXPECT_EQ(u.Upgrade(1)->Value(), r.upgrade1());
        EXPECT_EQ(u.EquipEvolveLevel(1)->Value(), r.equipevolvelevel1());
        // A slot can hold no fashion object at all, which is read as id 0 to match the record's
        // value for nothing worn.
        EXPECT_EQ(u.Fashion(1)->Value() ? u.Fashion(1)->Value()->ID() : 0u, r.fashion1());
        EXPECT_EQ(u.MeltCount(), r.meltcount());
        EXPECT_EQ(u.Equips()->Count(), r.equips_size());
        for (const auto& item : r.items())
            EXPECT_EQ(u.GetItemCount(item.id()), item.count()) << "item " << item.id();
    }
    static void Press(platform::ui::UiButton* button) { Click(button->GetGameObject()); }
};

// The steps depend on each other: the slot must stand at 10 before it can evolve, and only the
// evolution lets it be refined to 11.
TEST_F(EquipGrowthLocalServerTest, SlotOneIsRefinedToItsBoundaryAndEvolvedThenRefinedOnce) {
    UserData& user = UserData::Instance();
    ASSERT_EQ(user.CurrentLevel()->Value(), 10u);
    EquipRefine* refine = EquipPanelLayouts::BuildEquipRefine(*canvas);
    int refined = 0;
    refine->OnEquipRefined = [&] { ++refined; };
    refine->Init(user.Equip(1)->Value(), 0);
    Step();
    Press(refine->BtnOneKeyRefine.Get(refine->GetGameObject()));
    // The answer comes some frames after the press, so the test waits for the panel's callback
    // instead of checking at once.
    ASSERT_TRUE(Arrived([&] { return refined == 1; }));
    EXPECT_EQ(user.Upgrade(1)->Value(), 10u);
    // Levels 1 to 10 cost 10, 20 and so on up to 100, which adds up to 550 and leaves 100 of the
    // 650 gold.
    EXPECT_EQ(user.Gold()->Value(), 650 - 550);
    ExpectStoreIsStored();

    // The evolution's costs: gold and the meteor iron the record is given.
    CharacterDataProto record = Stored();
    record.set_gold(record.gold() + 5000);
    TestSupport::HoldItem(record, 100007, 50);
    Store(record);
    EquipEvo* evo = EquipPanelLayouts::BuildEquipEvo(*canvas);
    int evolved = 0;
    evo->OnEquipEvolved = [&] { ++evolved; };
    evo->Init(user.Equip(1)->Value(), 0);
    Step(2);
    // Mats[1] is the second cost cell. Holding exactly the 50 needed already gives the colour for
    // enough.
    EXPECT_EQ(TextAt(evo->Mats[1].Get(evo->GetGameObject()), "Count"), "[00ac0a]50[-]/50");
    Press(evo->BtnEvo.Get(evo->GetGameObject()));
    ASSERT_TRUE(Arrived([&] { return evolved == 1; }));
    EXPECT_EQ(user.EquipEvolveLevel(1)->Value(), 1u);
    ExpectStoreIsStored();

    // A single refine past the boundary now, at hero level 11 and with its 110 gold held.
    record = Stored();
    // The record held 100 gold, was given 5000 and is back at 100, so the evolution took exactly
    // 5000.
    ASSERT_EQ(record.gold(), 100);
    // The hero's level caps the slot's level, so it must rise to 11 as well. The 110 gold is
    // exactly the price of level 11.
    record.set_currentlevel(11);
    record.set_gold(110);
    Store(record);
    // A new login makes new level fields: a new panel watches them.
    refine = EquipPanelLayouts::BuildEquipRefine(*canvas);
    // The new panel has no callback yet. It counts into the same variable, so its first refine
    // brings the count to 2.
    refine->OnEquipRefined = [&] { ++refined; };
    refine->Init(user.Equip(1)->Value(), 0);
    EXPECT_EQ(refine->Price(), 110);
    Press(refine->BtnRefine.Get(refine->GetGameObject()));
    ASSERT_TRUE(Arrived([&] { return refined == 2; }));
    EXPECT_EQ(user.Upgrade(1)->Value(), 11u);
    EXPECT_EQ(user.Gold()->Value(), 0);
    // The label already shows the price of level 12, although no gold is left to pay it.
    EXPECT_EQ(TextAt(refine->GetGameObject(), "BtnRefine/cost"), "120");
    ExpectStoreIsStored();
}

TEST_F(EquipGrowthLocalServerTest, AFashionIsWornTakenOffAndPreviewed) {
    UserData& user = UserData::Instance();
    EquipListFashion* list = EquipPanelLayouts::BuildFashionList(*canvas);
    GameObject* self = list->GetGameObject();
    int closed = 0;
    // The list calls this once a choice has gone through, so the count also tells when the
    // server's answer has been handled.
    list->OnBtnCloseClicked = [&] { ++closed; };
    list->Init(user.Fashion(1)->Value(), 0);
    Step();
    // With nothing worn the rows stand in the big grid. Once a fashion is worn, that one moves to
    // its own cell and the others are listed in the smaller grid.
    auto rows = list->_gridBig.Get(self)->GetChildList();
    ASSERT_EQ(rows.size(), 1u);  // fashion 6, the head slot's; 7 is a weapon
    auto* row = rows[0]->GetGameObject()->GetComponent<EquipListFashionItem>();
    Click(row->_btnSelect.Get(row->GetGameObject()));
    ASSERT_TRUE(Arrived([&] { return closed == 1; }));
    EXPECT_EQ(user.Fashion(1)->Value()->ID(), 6u);
    EXPECT_FALSE(self->ActiveSelf());
    ExpectStoreIsStored();

    list->Init(user.Fashion(1)->Value(), 0);
    Step();
    // Fashion 6 was the only row for this slot and is now the worn one, so no other row remains.
    EXPECT_TRUE(list->_grid.Get(self)->GetChildList().empty());
    EquipListFashionItem* current = list->_currentPref.Get(self);
    // The same button that put a fashion on takes it off when it belongs to the worn one. The slot
    // then holds an object with id 0.
    Click(current->_btnSelect.Get(current->GetGameObject()));
    ASSERT_TRUE(Arrived([&] { return closed == 2; }));
    EXPECT_EQ(user.Fashion(1)->Value()->ID(), 0u);
    ExpectStoreIsStored();

    // The preview takes a row of the show table, wrapped in std::any, so it can show fashion 7
    // although the player does not wear it.
    const auto shows = Config::ShowTable::Instance();
    Main->popMenu<FashionDetailMenu>(FashionDetailMenu::MenuName, {}, true,
                                     {std::any(shows->GetShowConfig(7))});
    Step(3);
    auto* preview = Main->getMenu<FashionDetailMenu>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsInFashion());
    Snapshot("fashion-preview.png");
}

TEST_F(EquipGrowthLocalServerTest, SixPiecesAreMeltedWithTheEffectAndThePanelRefreshes) {
    UserData& user = UserData::Instance();
    MeltMenu* menu = EquipPanelLayouts::BuildMeltMenu(*canvas);
    menu->Init();
    Step();
    ASSERT_EQ(menu->EquipsInBag().size(), 6u);
    std::vector<std::uint32_t> order;
    for (const auto& piece : menu->EquipsInBag())
        order.push_back(piece->ID());
    // The panel sorts the pieces by its own rule, not by id, so the whole sequence is compared.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{13, 15, 17, 14, 16, 12}));
    // Read before the melting, because the later check asks only that the amount has grown.
    const std::int64_t material = user.GetItemCount(100004);
    Press(menu->btnMelt.Get(menu->GetGameObject()));
    ASSERT_TRUE(Arrived([&] { return user.MeltCount() == 1; }));
    // The effects start after the answer has arrived, so one more step is needed before they can
    // be counted.
    Step();
    int effects = 0;
    // Passing false leaves out inactive objects, so only players that are showing count: one for
    // each of the six pieces.
    for (auto* player : menu->GetGameObject()->GetComponentsInChildren<MeltEffectPlayer>(false))
        effects += player != nullptr;
    EXPECT_EQ(effects, 6);
    // Clicks stay blocked while the effects play and are allowed again once they have ended.
    EXPECT_FALSE(menu->EnableClick());
    StepSeconds(2);
    EXPECT_TRUE(menu->EnableClick());
    EXPECT_TRUE(menu->EquipsInBag().empty());
    EXPECT_TRUE(Shown(menu->NoEquipTip.Get(menu->GetGameObject())));
    EXPECT_FALSE(menu->btnMelt.Get(menu->GetGameObject())->IsEnabled());
    EXPECT_GT(user.GetItemCount(100004), material);
    EXPECT_EQ(menu->GetGameObject()->GetComponentsInChildren<MeltEffectPlayer>(false).size(), 0u);
    const CharacterDataProto r = Stored();
    ASSERT_EQ(r.equips_size(), 1);
    // Piece 11 was not among the six offered, so it must be the one left in the record.
    EXPECT_EQ(r.equips(0).id(), 11u);
    ExpectStoreIsStored();
}

}  // namespace
}  // namespace Orvex::Equipment::Test
