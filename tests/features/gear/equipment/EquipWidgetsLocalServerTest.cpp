// The one-key hint and the gem picker of a player signed in to the local server with the sample
// gear: the hint's buttons change what the server stores, and the store follows.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "SampleGearScreenFixture.h"
#include "data/activities/ActivitySources.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/ShowTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "features/gear/equipment/EquipWidgetLayouts.h"
#include "features/gear/equipment/GemSelect.h"
#include "features/gear/equipment/OneKeyEquipHint.h"
#include "net/OXRestClient.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/updates/StateTargets.h"
#include "support/CharacterRecords.h"
#include "support/LocalServerSession.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Equipment::Test {
namespace {

using Data::CharacterDataProto;

// Drives the equipment widgets for a signed-in player and checks the results of their buttons.
// SignIn has to run before a widget is built, because it fills the record that the expectations
// are worked out from. The hint test goes through the server: it clicks, lets Arrived confirm that
// the player store has changed, and only then compares the store with the stored record. The
// picker test stays local, with a socket property and a callback of its own.
class EquipWidgetsLocalServerTest : public SampleGearScreenFixture {
protected:
    // These are ids of pieces in the player's record, not table ids: piece 33 has the table id
    // (eid) 203.
    static constexpr std::uint32_t kWornSlot3 = 31;   // slot 3, level 1
    static constexpr std::uint32_t kRank2Slot3 = 32;  // slot 3, level 3
    static constexpr std::uint32_t kRank3Slot3 = 33;  // slot 3, level 6: the best

    // Slot 3 wears its rank-1 piece with two better ones in the bag, slot 2 wears the sample's
    // bag piece, guide 2025 is finished; the store is filled from that record as a login does.
    void SignIn() {
        // A local copy; the edits below count only once Store is called at the end.
        CharacterDataProto record = Stored();
        TestSupport::KeepFirstSamplePieces(record);
        record.set_level(1);
        record.set_currentlevel(15);
        record.set_gold(100000);
        // Slot fields hold a piece's id. Piece 12 is not added below, so it has to be among the
        // pieces the record already keeps.
        record.set_equip2(12);
        // Each row is piece id, table id and level, so the last one adds piece 33 with eid 203 at
        // level 6. Only the first row names the tuple type; the others convert to it.
        for (const auto& [id, eid, level] :
             {std::tuple{kWornSlot3, 3u, 1u}, {kRank2Slot3, 103u, 3u}, {kRank3Slot3, 203u, 6u}}) {
            auto* piece = record.add_equips();
            piece->set_id(id);
            piece->set_eid(eid);
            piece->set_level(level);
            piece->set_quality(1);
        }
        // Wearing 31 leaves 32 and 33 unworn, which gives the hint two candidates to choose
        // between.
        record.set_equip3(kWornSlot3);
        auto* guide = record.add_guides();
        guide->set_id(OneKeyEquipHint::GuideId);
        guide->set_state(1);
        // The picker test relies on these counts: it expects "2" on the cell for 102001.
        for (const auto& [gem, count] : {std::pair{102001u, 2}, {102002u, 1}, {102011u, 3}})
            TestSupport::HoldItem(record, gem, count);
        Store(record);
    }
    // The worn pieces and slot levels the store holds are the stored record's.
    void ExpectSlotsAreStored() {
        const CharacterDataProto r = Stored();
        const auto* d = CharacterDataProto::descriptor();
        for (int n = 1; n <= 8; ++n) {
            // Reads a numbered field by its name, so "Equip" with n = 3 reads the field "Equip3".
            // The lookup is case-sensitive and takes the name as declared in the schema, not the
            // lower-case accessor equip3(); the field must exist and be a uint32.
            const auto number = [&](const std::string& family) {
                return r.GetReflection()->GetUInt32(r,
                                                    d->FindFieldByName(family + std::to_string(n)));
            };
            // The value is dereferenced for all eight slots, so a slot with nothing worn must
            // still hold a piece object whose id can be compared.
            EXPECT_EQ(UserData::Instance().Equip(n)->Value()->ID(), number("Equip")) << n;
            EXPECT_EQ(UserData::Instance().Upgrade(n)->Value(), number("Upgrade")) << n;
        }
        // Gold is compared too, so a price taken on only one side shows up here.
        EXPECT_EQ(UserData::Instance().Gold()->Value(), r.gold());
    }
};

TEST_F(EquipWidgetsLocalServerTest, TheHintEquipsTheBetterPieceThenUpgradesTheSlots) {
    SignIn();
    UserData& user = UserData::Instance();
    // A precondition of the test: the better-piece flag for slot 3 has to be on before the hint is
    // built.
    ASSERT_TRUE(user.RedPointSubjects().at(RedPointCondition::Equip_Better3)->Value());
    OneKeyEquipHint* hint = EquipWidgetLayouts::BuildOneKeyEquipHint(*canvas);
    Step();
    platform::GameObject* self = hint->GetGameObject();
    ASSERT_TRUE(self->ActiveSelf());
    ASSERT_TRUE(Shown(hint->_oneKeyEquipGo.Get(self)));

    const float rank2 = user.CalculateEquipBuff(kRank2Slot3);
    const float rank3 = user.CalculateEquipBuff(kRank3Slot3);
    const float worn = user.CalculateEquipBuff(kWornSlot3);
    // The strict order makes 33 the single best piece, with no tie to settle, and keeps the
    // difference expected below positive, as its "+" needs.
    ASSERT_GT(rank3, rank2);
    ASSERT_GT(rank2, worn);
    UI::ItemBox* piece = hint->_betterEquip.Get(self);
    EXPECT_TRUE(piece->GetGameObject()->ActiveSelf());
    // 203 is the table id of piece 33, so the name shows that the best piece is offered and not
    // merely a better one such as 32.
    EXPECT_EQ(piece->_name, Config::EquipTable::Instance()->GetName(
                                Config::EquipTable::Instance()->GetEquipConfigById(203)));
    // The gain is measured against the worn piece and rounded up: a difference of 12.25 would read
    // "+13".
    EXPECT_EQ(Text(hint->_showDiff.Get(self)),
              "+" + std::to_string(static_cast<std::int64_t>(std::ceil(rank3 - worn))));
    Snapshot("one-key-equip-hint.png");

    Click(hint->_btnEquip.Get(self)->GetGameObject());
    ASSERT_TRUE(Arrived([&] { return user.Equip(3)->Value()->ID() == kRank3Slot3; }));
    EXPECT_EQ(Stored().equip3(), kRank3Slot3);
    ExpectSlotsAreStored();
    // With 33 worn, the pieces left for slot 3 are weaker, so the equip part has nothing more to
    // offer.
    EXPECT_FALSE(Shown(hint->_oneKeyEquipGo.Get(self)));

    // The slots are below the hero's rank: the upgrade part is offered and raises them.
    ASSERT_TRUE(Shown(hint->_oneKeyUpgradeGo.Get(self)));
    // Taken before the click, as the wait below looks for a rise from this level. It does not fix
    // how far the slot rises; the comparison with the record checks the exact levels.
    const std::uint32_t before = user.Upgrade(3)->Value();
    Click(hint->_btnUpgrade.Get(self)->GetGameObject());
    ASSERT_TRUE(Arrived([&] { return user.Upgrade(3)->Value() > before; }));
    ExpectSlotsAreStored();
}

TEST_F(EquipWidgetsLocalServerTest, ThePickerListsTheBagsGemsAroundTheSocketsOwn) {
    SignIn();
    GemSelect* picker = EquipWidgetLayouts::BuildGemSelect(*canvas);
    // A property made for this test, not the player's own socket, so the pick is observed through
    // the callback alone.
    auto socket = std::make_shared<platform::rx::ReactiveProperty<std::uint32_t>>(102001u);
    // Zero means nothing picked yet; the final check fails if the callback never runs.
    std::uint32_t chosen = 0;
    picker->GemItem_OnBtnSelectClicked = [&](std::uint32_t gem) { chosen = gem; };
    picker->Init(socket);
    Step(2);
    // The socket's own gem has a cell of its own outside the grid.
    GemSelectItem* fixed = picker->EquipedGem.Get(picker->GetGameObject());
    EXPECT_EQ(Text(fixed->Count.Get(fixed->GetGameObject())), "2");
    std::vector<std::string> cells;
    for (platform::Transform* t : picker->Grid.Get(picker->GetGameObject())->GetChildList())
        cells.push_back(t->GetGameObject()->Name());
    // Counting names leaves the order of the cells and any further gems open. Three of 102011 are
    // held but one cell is expected, so cells stand for gem ids, not for single gems.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), "102001"), 0);  // the socket's own
    EXPECT_EQ(std::count(cells.begin(), cells.end(), "102011"), 1);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), "102002"), 1);
    Snapshot("gem-select.png");
    // Choosing the gem already in the socket still reports it and closes the picker, which is why
    // the snapshot is taken first.
    Click(fixed->BtnSelect.Get(fixed->GetGameObject())->GetGameObject());
    EXPECT_EQ(chosen, 102001u);
    EXPECT_FALSE(picker->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Equipment::Test
