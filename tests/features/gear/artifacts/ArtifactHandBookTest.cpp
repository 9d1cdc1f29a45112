// The supporter-artifact handbook with the sample gear: the kinds within the equip-level limit in
// wearing-rank order, its filters, the hide button and the build tab it stands in for, the got look
// following the store while open, and the detail of a kind at level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SupporterArtifactListFixture.h"
#include "data/core/SystemLimitTable.h"
#include "features/gear/artifacts/ArtifactHandBook.h"
#include "features/gear/artifacts/SupporterArtifactDetail.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Artifacts::Test {
namespace {

using Config::SupporterCareer;

class ArtifactHandBookTest : public SupporterArtifactListFixture {
protected:
    // The handbook on the open vault, with a stand-in for the build tab, shown and set up.
    void ShowBook() {
        OpenPage();
        book = SupporterArtifactLayouts::BuildHandBook(*vault->GetGameObject());
        buildTab = UI::LayoutParts::Child(vault->GetGameObject(), "BuildTab");
        book->_build.Set(buildTab);
        book->Show();
        ASSERT_TRUE(Arrived([&] { return book->Ready().IsCompleted(); }));
        Step(2);
    }
    ArtifactHandBookBox* Cell(std::uint32_t kind) const {
        for (const auto& [index, item] : book->ShowedList()) {
            auto* cell = dynamic_cast<ArtifactHandBookBox*>(item);
            if (cell && cell->UIData() && cell->UIData()->Data() == kind)
                return cell;
        }
        return nullptr;
    }
    static bool White(const ArtifactHandBookBox& cell) {
        const auto colour = cell._icon.Get(cell.GetGameObject())->GetColor();
        const auto frame = cell._qualityFrame.Get(cell.GetGameObject())->GetColor();
        return colour.r == 1.0f && frame.r == 1.0f && colour.g == 1.0f && colour.b == 1.0f;
    }
    static bool Cyan(const ArtifactHandBookBox& cell) {
        const auto colour = cell._icon.Get(cell.GetGameObject())->GetColor();
        const auto frame = cell._qualityFrame.Get(cell.GetGameObject())->GetColor();
        return colour.r == 0.0f && frame.r == 0.0f && colour.g == 1.0f && colour.b == 1.0f;
    }

    ArtifactHandBookView* book = nullptr;
    platform::GameObject* buildTab = nullptr;
};

TEST_F(ArtifactHandBookTest, KindsWithinTheLimitByWearingRankAndTheirFilters) {
    // The limit 40 leaves out the rank-50 kinds 5001 and 5002, though 56 is a 5002.
    std::string limits = platform::Files::ReadAllText(
        TestSupport::TableRows::SampleFile(Config::SystemLimitTable::TableName()));
    const std::string key = "\"SupporterArtifactLimit\": 300";
    ASSERT_NE(limits.find(key), std::string::npos);
    limits.replace(limits.find(key), key.size(), "\"SupporterArtifactLimit\": 40");
    tables.Load<Config::SystemLimitTable>(limits);
    SignIn();
    ShowBook();
    const std::vector<std::uint32_t> all{3101, 3102, 3103, 3104, 3105, 3106, 3108,
                                         3109, 3107, 3001, 3002, 4001, 4002};
    EXPECT_EQ(book->Listed(), all);
    EXPECT_FALSE(buildTab->ActiveSelf());
    EXPECT_TRUE(book->GetGameObject()->ActiveSelf());

    struct Case {
        const char* what;
        Quality quality;
        Career career;
        Slot slot;
        std::vector<std::uint32_t> listed;
    };
    const Case cases[] = {
        {"empty career map", AllQualities(), {}, AllSlots(), {}},
        {"no key for slots 3 and 4",
         AllQualities(),
         AllCareers(),
         {{1, false}, {2, false}},
         {3104, 3105, 3108, 3109, 3002, 4002}},
        {"rank 3 off", {{3, false}}, AllCareers(), AllSlots(), {3106, 4001, 4002}},
        {"Warrior off",
         AllQualities(),
         {{SupporterCareer::Warrior, false}},
         AllSlots(),
         {3102, 3103, 3104, 3105, 3106, 3109, 3001, 3002, 4001, 4002}},
    };
    auto* sorter = book->_filter.Get(book->GetGameObject());
    for (const Case& c : cases) {
        sorter->SetFilterType(c.quality, {}, c.career, c.slot);
        EXPECT_EQ(book->Listed(), c.listed) << c.what;
    }

    // Hiding brings the build tab back; showing again reuses the kinds.
    Click(book->_btnHide.Get(book->GetGameObject())->GetGameObject());
    Step();
    EXPECT_FALSE(book->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(buildTab->ActiveSelf());
    book->Show();
    Step();
    EXPECT_EQ(book->AllKinds().size(), all.size());
}

TEST_F(ArtifactHandBookTest, AFirstPieceOfAKindTurnsItsCellWhiteAndTheDetailShowsLevelOne) {
    SignIn();
    ShowBook();
    UserData& user = UserData::Instance();
    auto* owned = Cell(3104);  // piece 53
    auto* missing = Cell(4002);
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(White(*owned));
    EXPECT_TRUE(Cyan(*missing));

    // A reward of a 4002: the open handbook shows it got; a second one adds no entry.
    const int entries = user.SupporterArtifactHandBook()->Count();
    user.SupporterArtifacts()->Add(Piece(80, 4002));
    EXPECT_TRUE(White(*Cell(4002)));
    EXPECT_EQ(user.SupporterArtifactHandBook()->Count(), entries + 1);
    user.SupporterArtifacts()->Add(Piece(81, 4002));
    EXPECT_EQ(user.SupporterArtifactHandBook()->Count(), entries + 1);

    // The detail of a kind never held, at level 1.
    Press(Cell(5001));
    Step(3);
    auto* detail = Main->getMenu<SupporterArtifactDetailMenu>();
    ASSERT_NE(detail, nullptr);
    const auto& shown = detail->_detail.Get(detail->GetGameObject())->Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Data()->EID(), 5001u);
    EXPECT_EQ(shown->Data()->ID(), 0u);
    EXPECT_EQ(shown->Data()->Level()->Value(), 1u);
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
