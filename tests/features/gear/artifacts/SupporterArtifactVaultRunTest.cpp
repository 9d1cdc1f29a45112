// A session on the local server with the sample gear through the vault's supporter-artifact page:
// filtered to slot 2, two free pieces sold for their materials, the handbook opened with the kinds
// held in their got look, and a PNG of the page.
#include <gtest/gtest.h>

#include "SupporterArtifactListFixture.h"
#include "data/gear/SupportArtifactTable.h"
#include "features/gear/artifacts/ArtifactHandBook.h"
#include "features/gear/artifacts/SellSupporterArtifactMenu.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::Artifacts::Test {
namespace {

class SupporterArtifactVaultRunTest : public SupporterArtifactListFixture {};

TEST_F(SupporterArtifactVaultRunTest, FilterSellAndTheHandBook) {
    SignIn();
    OpenPage();
    Filter(AllQualities(), {}, AllCareers(), {{2, true}});
    EXPECT_EQ(Ids(view->Listed()), (std::vector<std::uint32_t>{34, 41, 52, 43, 44}));
    Snapshot("supporter-artifact-page.png");

    Click(page->_btnSell.Get(page->GetGameObject())->GetGameObject());
    ASSERT_TRUE(Arrived([&] { return Main->getMenu<SellSupporterArtifactMenu>() != nullptr; }));
    Step(2);
    auto* sale = Main->getMenu<SellSupporterArtifactMenu>();
    auto* saleView = sale->_view.Get(sale->GetGameObject());
    for (std::uint32_t id : {42u, 44u}) {
        Press(CellOf(*saleView, id));
        Step();
    }
    Click(sale->_btnSubmit.Get(sale->GetGameObject())->GetGameObject());
    ASSERT_TRUE(Arrived([] { return !UserData::Instance().GetSupporterArtifact(44); }));
    Step();
    const CharacterDataProto stored = Stored();
    EXPECT_EQ(Count(stored, Config::SupportArtifactTable::MATERIAL_B_ID), 40);
    EXPECT_EQ(stored.supporterartifacts_size(), 12);
    EXPECT_EQ(Ids(view->Listed()), (std::vector<std::uint32_t>{34, 41, 52, 43}));
    EXPECT_EQ(Bag(), "12/500");

    auto* book = SupporterArtifactLayouts::BuildHandBook(*page->GetGameObject());
    book->Show();
    ASSERT_TRUE(Arrived([&] { return book->Ready().IsCompleted(); }));
    Step(2);
    const auto& got = UserData::Instance().CachedSupporterArtifactHandBooks();
    int white = 0;
    for (const auto& [index, item] : book->ShowedList()) {
        auto* cell = dynamic_cast<ArtifactHandBookBox*>(item);
        ASSERT_NE(cell, nullptr);
        const float red = cell->_icon.Get(cell->GetGameObject())->GetColor().r;
        EXPECT_EQ(red == 1.0f, got.contains(cell->UIData()->Data())) << cell->UIData()->Data();
        white += red == 1.0f ? 1 : 0;
    }
    // Every kind the sample gear held, the sold ones included, is recorded.
    EXPECT_EQ(white, 11);
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
