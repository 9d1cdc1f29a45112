// The supporter-artifact sale on the local server with the sample gear: what it lists and in which
// order, the material estimate, the question above rank 3, the sale through the server (materials
// stored, pieces gone, the page's counter down), a refused forged sale and a reply naming pieces the
// player lacks.
#include <gtest/gtest.h>

#include "Messages/TavernMsg.pb.h"
#include "SupporterArtifactListFixture.h"
#include "data/gear/SupportArtifactTable.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/SellSupporterArtifactMenu.h"
#include "platform/ui/UiButton.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::Artifacts::Test {
namespace {

using Config::SupportArtifactTable;

class SellSupporterArtifactTest : public SupporterArtifactListFixture {
protected:
    SellSupporterArtifactMenu* OpenSale() {
        Click(page->_btnSell.Get(page->GetGameObject())->GetGameObject());
        for (int i = 0; i < 30 && !Main->getMenu<SellSupporterArtifactMenu>(); ++i)
            Step();
        Step();
        sale = Main->getMenu<SellSupporterArtifactMenu>();
        saleView = sale ? sale->_view.Get(sale->GetGameObject()) : nullptr;
        return sale;
    }
    void Toggle(std::uint32_t id) {
        Press(CellOf(*saleView, id));
        Step();
    }
    std::vector<std::int32_t> Estimate() const {
        return {sale->MaterialCount(1).Value(), sale->MaterialCount(2).Value(),
                sale->MaterialCount(3).Value(), sale->MaterialCount(4).Value()};
    }
    void Submit() {
        Click(sale->_btnSubmit.Get(sale->GetGameObject())->GetGameObject());
        Step(2);
    }
    std::size_t Sales() const { return Requests("/Tavern/SellSupporterArtifact"); }

    SellSupporterArtifactMenu* sale = nullptr;
    SellSupporterArtifactView* saleView = nullptr;
};

TEST_F(SellSupporterArtifactTest, ListsTheFreePiecesLowestFirstAndEstimatesTheirMaterials) {
    // Kind 3102 gives 4 of material A: 0.8 at level 1 (truncated to 0), 4 at level 5.
    auto rows = Data::SchemaCodec::ParseJson<Config::SupportArtifact>(platform::Files::ReadAllText(
        TestSupport::TableRows::SampleFile(SupportArtifactTable::TableName())));
    for (auto& entry : *rows.mutable_contents()) {
        if (entry.key() == 3102)
            entry.mutable_value()->set_materialamin(4);
    }
    tables.Load<SupportArtifactTable>(rows);
    SignIn([](CharacterDataProto& r) {
        for (auto& piece : *r.mutable_supporterartifacts()) {
            if (piece.id() == 52)
                piece.set_level(1);
        }
        AddPiece(r, 57, 3102, 5);
    });
    OpenPage();
    ASSERT_NE(OpenSale(), nullptr);
    // Worn 31, 34 and 41 and locked 51 and 55 are never listed.
    EXPECT_EQ(Ids(saleView->Listed()),
              (std::vector<std::uint32_t>{42, 52, 44, 53, 43, 54, 57, 56}));
    EXPECT_EQ(saleView->SelectDictionary.size(), 8u);
    EXPECT_EQ(Text(sale->_material1Label.Get(sale->GetGameObject())), "x0");

    Toggle(52);
    EXPECT_EQ(Estimate(), (std::vector<std::int32_t>{0, 20, 20, 20}));
    Toggle(57);
    EXPECT_EQ(Estimate(), (std::vector<std::int32_t>{4, 120, 120, 120}));
    EXPECT_EQ(Text(sale->_material2Label.Get(sale->GetGameObject())), "x120");
    Toggle(52);
    Toggle(57);
    EXPECT_EQ(Estimate(), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_FALSE(saleView->SelectDictionary.at(52));

    // A filter re-filters the same pieces, lowest first.
    sale->_filter.Get(sale->GetGameObject())
        ->SetFilterType(AllQualities(), {}, AllCareers(), {{2, true}});
    EXPECT_EQ(Ids(saleView->Listed()), (std::vector<std::uint32_t>{52, 44, 43, 57}));

    // Nothing selected: nothing is sent and the menu stays.
    Submit();
    EXPECT_EQ(Sales(), 0u);
    EXPECT_NE(Main->getMenu<SellSupporterArtifactMenu>(), nullptr);
}

TEST_F(SellSupporterArtifactTest, SellsThroughTheServerForItsMaterials) {
    SignIn();
    OpenPage();
    ASSERT_NE(OpenSale(), nullptr);
    // Rank 3 pieces go without a question and the menu closes before the reply.
    for (std::uint32_t id : {42u, 44u, 52u})
        Toggle(id);
    Submit();
    EXPECT_EQ(Main->getMenu<UI::WhetherMenu>(), nullptr);
    EXPECT_EQ(Main->getMenu<SellSupporterArtifactMenu>(), nullptr);
    UserData& user = UserData::Instance();
    ASSERT_TRUE(Arrived([&] { return !user.GetSupporterArtifact(52); }));
    Step();
    for (std::uint32_t id : {42u, 44u, 52u})
        EXPECT_EQ(user.GetSupporterArtifact(id), nullptr) << id;
    // Levels 1, 1 and 2 at 100 of each minimum: 20 + 20 + 40 of each material.
    const CharacterDataProto stored = Stored();
    for (std::uint32_t material :
         {SupportArtifactTable::MATERIAL_A_ID, SupportArtifactTable::MATERIAL_D_ID}) {
        EXPECT_EQ(Count(stored, material), 80) << material;
        EXPECT_EQ(user.GetItemCount(material), 80) << material;
    }
    EXPECT_EQ(stored.supporterartifacts_size(), 11);
    EXPECT_EQ(Bag(), "11/500");
    EXPECT_EQ(Ids(view->Listed()).size(), 11u);

    // A forged sale of a worn piece is refused and changes nothing.
    Artifacts::SellSupporterArtifact(*rest, {31, 43});
    ASSERT_TRUE(Answered("/Tavern/SellSupporterArtifact", 2));
    EXPECT_NE(user.GetSupporterArtifact(31), nullptr);
    EXPECT_NE(user.GetSupporterArtifact(43), nullptr);
    EXPECT_EQ(Stored().supporterartifacts_size(), 11);
}

TEST_F(SellSupporterArtifactTest, APieceAboveRankThreeAsksFirst) {
    SignIn();
    OpenPage();
    ASSERT_NE(OpenSale(), nullptr);
    Toggle(43);
    Toggle(56);  // rank 5
    Submit();
    auto* question = Main->getMenu<UI::WhetherMenu>();
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->Title, nullptr);
    EXPECT_NE(question->Title->Text().find(UI::TranslationManager::GetTransResultById(
                  SellSupporterArtifactMenu::kHighQualityQuestionTextId)),
              std::string::npos);
    // No keeps the menu and its selection.
    Click(UI::UIManager::CurrentBackButton());
    Step(2);
    EXPECT_EQ(Sales(), 0u);
    ASSERT_NE(Main->getMenu<SellSupporterArtifactMenu>(), nullptr);
    EXPECT_TRUE(saleView->SelectDictionary.at(56));
    Submit();
    question = Main->getMenu<UI::WhetherMenu>();
    ASSERT_NE(question, nullptr);
    Click(question->GetTransform()->Find("btnRight")->GetGameObject());
    Step(2);
    EXPECT_EQ(Main->getMenu<SellSupporterArtifactMenu>(), nullptr);
    ASSERT_TRUE(Arrived([] { return !UserData::Instance().GetSupporterArtifact(56); }));
    EXPECT_EQ(UserData::Instance().GetSupporterArtifact(43), nullptr);
}

TEST_F(SellSupporterArtifactTest, AReplyNamingPiecesThePlayerLacksRemovesTheHeldOnesOnly) {
    SignIn();
    Message::TavernMsg reply;
    reply.set_success(true);
    reply.add_soldsupporterartifacts(42);
    reply.add_soldsupporterartifacts(999);
    Answer("/Tavern/SellSupporterArtifact", reply);
    Artifacts::SellSupporterArtifact(*rest, {42, 999});
    UserData& user = UserData::Instance();
    ASSERT_TRUE(Arrived([&] { return !user.GetSupporterArtifact(42); }));
    EXPECT_EQ(user.GetSupporterArtifact(42), nullptr);
    EXPECT_EQ(user.SupporterArtifacts()->Count(), 13);
    EXPECT_EQ(user.CachedSupporterArtifacts().size(), 13u);
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
