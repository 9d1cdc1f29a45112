// The vault's supporter-artifact page on the local server with the sample gear: the filterable
// list's filters and order, its one-frame-late rebuild of a frame's additions and removals, a
// level-up and an equip change shown in place, the bag counter and the cell's detail.
#include <gtest/gtest.h>

#include "SupporterArtifactListFixture.h"
#include "data/gear/EquipSupporterArtifactMsg.h"
#include "features/gear/artifacts/SupporterArtifactDetail.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiPanel.h"

namespace Orvex::Artifacts::Test {
namespace {

using Config::SupporterCareer;

// Changes the filter or the player's pieces under an open page and compares the listed ids, the
// visible cells and the bag text. Updates reach the page by two paths. Additions and removals wait
// for the next frame and share one rebuild, so those tests call Step before they look. Filter
// changes, level changes and equip messages show at once, without a step. Every test signs in
// before it opens the page.
class SupporterArtifactPageTest : public SupporterArtifactListFixture {};

TEST_F(SupporterArtifactPageTest, FiltersAndOrder) {
    SignIn([](CharacterDataProto& r) { AddPiece(r, 60, 3002, 1); });
    OpenPage();
    // Before any filter: every piece, worn and locked ones too; 55 and 60 (one kind and level)
    // in ascending id.
    std::vector<std::uint32_t> all = AllInOrder();
    all.push_back(60);
    EXPECT_EQ(Ids(view->Listed()), all);
    EXPECT_EQ(Shown(*view).front(), 56u);

    // Only Warrior is on and General has no entry. So 41 (General) stays listed while 44 (Mage)
    // drops out.
    const Career noGeneral{{SupporterCareer::Warrior, true},
                           {SupporterCareer::Assassin, false},
                           {SupporterCareer::Mage, false},
                           {SupporterCareer::Archer, false},
                           {SupporterCareer::Oracle, false}};
    const std::vector<std::uint32_t> slot2{34, 41, 52, 43, 44};
    struct Case {
        const char* what;
        Quality quality;
        Element element;
        Career career;
        Slot slot;
        std::vector<std::uint32_t> listed;
    };
    const Case cases[] = {
        {"everything on", AllQualities(), {}, AllCareers(), AllSlots(), all},
        {"slot 2", AllQualities(), {}, AllCareers(), {{1, false}, {2, true}}, slot2},
        {"no slot true", AllQualities(), {}, AllCareers(), {{1, false}, {2, false}}, {}},
        {"empty career map", AllQualities(), {}, {}, AllSlots(), {}},
        {"General passes a map without it",
         AllQualities(),
         {},
         noGeneral,
         AllSlots(),
         {56, 34, 41, 51, 31, 33, 32, 43, 42, 55, 60}},
        {"an element map changes nothing",
         AllQualities(),
         {{Config::ElementType::Fire, false}, {Config::ElementType::Water, false}},
         AllCareers(),
         AllSlots(),
         all},
        {"quality 4 off",
         {{4, false}},
         {},
         AllCareers(),
         AllSlots(),
         {56, 54, 51, 52, 31, 33, 32, 43, 53, 44, 42, 55, 60}},
        {"unexpected keys pass",
         {{99, false}},
         {},
         {{static_cast<SupporterCareer>(42), false}},
         {{2, true}, {99, true}},
         slot2},
    };
    // The cases share one open page, so each filter must fully replace the one before: "everything
    // on" lists 15 pieces, and later cases bring them back after an empty list. With only quality
    // 4 set to false, 34 and 41 go and the qualities missing from the map stay.
    for (const Case& c : cases) {
        Filter(c.quality, c.element, c.career, c.slot);
        EXPECT_EQ(Ids(view->Listed()), c.listed) << c.what;
        // At most six cells are visible: 15 listed pieces show 6, the five of slot 2 show 5, and
        // an empty list shows none.
        EXPECT_EQ(Shown(*view).size(), std::min<std::size_t>(c.listed.size(), 6)) << c.what;
    }
}

TEST_F(SupporterArtifactPageTest, AFramesAdditionsAndRemovalsCostOneRebuildAFrameLater) {
    SignIn();
    OpenPage();
    Filter(AllQualities(), {}, AllCareers(), {{2, true}});
    UserData& user = UserData::Instance();
    // Read after the filter is set, so that only the store changes below are counted.
    const std::uint64_t before = view->Rebuilds();
    const std::string bag = Bag();
    // The counter covers all held pieces, not just the five that pass the filter.
    EXPECT_EQ(bag, "14/500");
    // A reward of three pieces and a sale of one in the same frame.
    user.SupporterArtifacts()->Add(Piece(70, 4001, 2));
    user.SupporterArtifacts()->Add(Piece(71, 3102));
    user.SupporterArtifacts()->Add(Piece(72, 3101));  // slot 1: filtered out
    user.SupporterArtifacts()->Remove(user.GetSupporterArtifact(42));
    EXPECT_EQ(view->Rebuilds(), before);
    EXPECT_EQ(Bag(), bag);
    Step();
    EXPECT_EQ(view->Rebuilds(), before + 1);
    // The rebuild keeps the slot 2 filter and sorts the newcomers in: 70 goes to the front and 71
    // to the end.
    EXPECT_EQ(Ids(view->Listed()), (std::vector<std::uint32_t>{70, 34, 41, 52, 43, 44, 71}));
    // 14 + 3 - 1 = 16; piece 72 counts although the filter hides it.
    EXPECT_EQ(Bag(), "16/500");
    // Idle frames must not rebuild again.
    Step(3);
    EXPECT_EQ(view->Rebuilds(), before + 1);
}

TEST_F(SupporterArtifactPageTest, ALevelUpMovesThePieceInPlaceAndAnEquipChangeReshows) {
    SignIn();
    OpenPage();
    auto* panel = view->_targetPanel.Get();
    // Scrolls one row down. Piece 31 has index 6, just past the six cells (0 to 5) shown at the
    // top, so it is visible only after this move. A jump back to the top would also show up in the
    // offset below.
    view->MoveRelative({0, 200, 0});
    const platform::Vector2 scrolled = panel->ClipOffset();
    ASSERT_EQ(CellOf(*view, 31) != nullptr, true);
    // 31 (quality 3, level 2) overtakes 54 at level 5.
    UserData::Instance().GetSupporterArtifact(31)->Level()->SetValue(5);
    std::vector<std::uint32_t> moved{56, 34, 41, 31, 54, 51, 52, 33, 32, 43, 53, 44, 42, 55};
    EXPECT_EQ(Ids(view->Listed()), moved);
    EXPECT_EQ(panel->ClipOffset().y, scrolled.y);
    EXPECT_EQ(view->ShowedList().begin()->first, 1);
    // The first visible index is 1, which is 34. Piece 31 moved from index 6 to 3, so it is the
    // third visible cell.
    EXPECT_EQ(Shown(*view).front(), 34u);
    EXPECT_EQ(Shown(*view)[2], 31u);

    // An equip change re-shows the cells without reordering: 52 worn now shows its mark.
    UserData& user = UserData::Instance();
    user.GetSupporter(1001)->SupporterArtifact2()->SetValue(user.GetSupporterArtifact(52));
    // The marks are recomputed before the message goes out, since the cells shown again on that
    // message display them.
    user.MarkSupporterArtifactCache();
    platform::rx::MessageBroker::Default().Publish(Data::EquipSupporterArtifactMsg{1001, 52, 2});
    EXPECT_EQ(Ids(view->Listed()), moved);
    auto* cell = CellOf(*view, 52);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->IsInBattle());
}

TEST_F(SupporterArtifactPageTest, TheBagCountsPastFiveHundredAndACellOpensItsDetail) {
    SignIn([](CharacterDataProto& r) {
        // Ids 1000 to 1486 are 487 pieces, and 14 + 487 = 501.
        for (std::uint32_t id = 1000; id < 1487; ++id)
            AddPiece(r, id, 3101, 1);
    });
    OpenPage();
    EXPECT_EQ(Bag(), "501/500");
    // Adding to the store is not stopped at 500; the piece is kept and counted.
    UserData::Instance().SupporterArtifacts()->Add(Piece(2000, 3102));
    Step();
    EXPECT_EQ(Bag(), "502/500");
    EXPECT_NE(UserData::Instance().GetSupporterArtifact(2000), nullptr);

    // 56 sorts first, so its cell is visible even among 502 pieces.
    Press(CellOf(*view, 56));
    Step(3);
    auto* detail = Main->getMenu<SupporterArtifactDetailMenu>();
    ASSERT_NE(detail, nullptr);
    const auto& shown = detail->_detail.Get(detail->GetGameObject())->Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Data()->ID(), 56u);
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
