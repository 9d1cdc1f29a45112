// The artifact boxes: the level mark of a general and a vault box, the upgrade red point against
// the equipped artifact, the vault's cap and the material count, the locked boxes' hints, the
// default weapon's icon and an id the table does not know; the card other screens make through the
// card seams.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ArtifactFixture.h"
#include "features/gear/artifacts/VaultArtifactBox.h"
#include "platform/io/Files.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/CardSeams.h"

namespace Orvex::Artifacts::Test {
namespace {

// Builds artifact boxes from their layouts, describes them by record, id or table row, and reads
// the drawn parts back. After a box is described, the tests change the shared user store directly
// and expect the box to follow without a second description. SignIn fills that store, so it comes
// before the boxes, and changed table rows are loaded before it. The last test reaches the same
// box through the card seams, as a screen without the box's type would.
constexpr std::uint32_t kNextCostItem = 100009;  // artifact 7's upgrade from level 3 costs 40

class ArtifactBoxesTest : public ArtifactFixture {
protected:
    VaultArtifactBox* MakeBox() {
        auto* go = platform::GameObject::Create("Box", Root);
        ArtifactLayouts::BuildVaultArtifactBox(*go);
        return go->GetComponent<VaultArtifactBox>();
    }
    ArtifactBox* MakeGeneralBox() {
        auto* go = platform::GameObject::Create("Card", Root);
        ArtifactLayouts::BuildArtifactBox(*go);
        return go->GetComponent<ArtifactBox>();
    }
    // A box's part is a reference that has to be looked up under the box's own object, so the
    // helpers pass through here for each reading.
    template <class T>
    static T* Part(const ArtifactBox* box, const platform::ui::ChildRef<T>& ref) {
        return ref.Get(box->GetGameObject());
    }
    static std::string Mark(const ArtifactBox* box) { return Text(Part(box, box->Level)); }
    static bool RedPointShown(const ArtifactBox* box) {
        return Part(box, box->RedPoint)->ActiveSelf();
    }
    // Makes a record that is not put into the store, so a general box can be drawn at a chosen
    // level whatever the player owns.
    static std::shared_ptr<Data::ArtifactData> Record(std::uint32_t id, std::uint32_t level) {
        auto a = std::make_shared<Data::ArtifactData>();
        a->SetID(id);
        a->Level()->SetValue(level);
        return a;
    }
    // Returns the store's own record, so a level set on it reaches the boxes that show it. Callers
    // use the result directly, so the id has to be one the signed-in character owns.
    static std::shared_ptr<Data::ArtifactData> Owned(std::uint32_t id) {
        return Data::FindFirst(UserData::Instance().Artifacts(),
                               [id](const Data::ArtifactData& a) { return a.ID() == id; });
    }
    static void SetItem(std::uint32_t id, std::int64_t count) {
        UserData::Instance().GetItemSafely(id)->Count()->SetValue(count);
    }
};

TEST_F(ArtifactBoxesTest, LevelMarksOfAGeneralAndOfAVaultBox) {
    SignIn();
    // The mark is the level less one: level 5 reads "+4", and level 1 has no mark.
    for (auto [level, mark] : {std::pair{1u, ""}, std::pair{5u, "+4"}}) {
        ArtifactBox* box = MakeGeneralBox();
        box->SetDescription(Record(kEquipped, level));
        EXPECT_EQ(Mark(box), mark) << "level " << level;
    }
    // A vault box shows its owned level-1 artifact as "+1" until a change redraws it.
    VaultArtifactBox* vault = MakeBox();
    vault->SetDescription(kSecond, nullptr);
    EXPECT_EQ(Mark(vault), "+1");
    const auto second = Owned(kSecond);
    // Level 2 also reads 2 - 1 = "+1", the same text as before, so it takes level 3 and its "+2"
    // to show that the box was redrawn.
    second->Level()->SetValue(2);
    EXPECT_EQ(Mark(vault), "+1");
    second->Level()->SetValue(3);
    EXPECT_EQ(Mark(vault), "+2");
}

TEST_F(ArtifactBoxesTest, TheRedPointFollowsTheEquippedArtifactTheVaultAndTheMaterial) {
    SignIn([](CharacterDataProto& r) {
        SetVault(r, 0);  // no vault level yet: no upgrade allowed
        Hold(r, kNextCostItem, 40);
    });
    VaultArtifactBox* equipped = MakeBox();
    equipped->SetDescription(kEquipped, nullptr);
    VaultArtifactBox* other = MakeBox();
    other->SetDescription(kSecond, nullptr);  // holds 100 of its material, but is not worn
    // The 40 pieces held are exactly the cost, so it is the vault alone that keeps this point
    // hidden.
    EXPECT_FALSE(RedPointShown(equipped));
    EXPECT_FALSE(RedPointShown(other));

    // Building 6 is the vault whose level caps the artifacts.
    const auto vault = Data::FindFirst(UserData::Instance().Buildings(),
                                       [](const Data::BuildingData& b) { return b.ID() == 6; });
    ASSERT_TRUE(vault);
    vault->Level()->SetValue(1);  // the cap rises with no change of the artifact
    EXPECT_TRUE(RedPointShown(equipped));
    EXPECT_FALSE(RedPointShown(other));
    // One piece short of the 40 hides the point and 41 bring it back; the exact 40 was covered by
    // the check after the vault rose.
    SetItem(kNextCostItem, 39);
    EXPECT_FALSE(RedPointShown(equipped));
    SetItem(kNextCostItem, 41);
    EXPECT_TRUE(RedPointShown(equipped));

    // Equipping the other artifact moves the point.
    UserData::Instance().Artifact()->SetValue(Owned(kSecond));
    // The first artifact still has 41 pieces and the raised cap, so being taken off is what hides
    // its point.
    EXPECT_FALSE(RedPointShown(equipped));
    EXPECT_TRUE(RedPointShown(other));
}

TEST_F(ArtifactBoxesTest, LockedBoxesTellHowTheyAreGained) {
    SignIn([](CharacterDataProto& r) { r.set_floor(90); });
    int seconds = 0;
    // The countdown text is taken from a local counter held by reference, so the test decides what
    // the time reads: 59 - 0 gives "00:19:59", and one increment gives "00:19:58".
    VaultSeams::Current().CountDownText = [&seconds] {
        return "00:19:" + std::to_string(59 - seconds);
    };
    UserData& user = UserData::Instance();
    user.Artifacts()->Clear();  // artifacts 2, 3 and 7 locked too
    VaultArtifactBox* first = MakeBox();
    first->SetDescription(1, nullptr);
    auto* hint = Part(first, first->_unlockHint);
    EXPECT_EQ(hint->Text(), UI::TranslationManager::FormatById(10866, "00:19:59"));
    ++seconds;
    // Raising the counter does not touch the label; it is the stepped second that makes the box
    // read the text again.
    StepSeconds(1.0f);
    EXPECT_EQ(hint->Text(), UI::TranslationManager::FormatById(10866, "00:19:58"));
    EXPECT_FALSE(Part(first, first->_btnPlot)->ActiveSelf());
    EXPECT_FALSE(Part(first, first->BtnDetail)->ActiveSelf());

    struct Case {
        std::uint32_t id;
        bool plotButton;
        bool hintShown;
    };
    // The two ids show the opposite pairs: a hint without the plot button, and the plot button
    // without a hint. In both cases the box keeps its id but has no record.
    for (const Case& c : {Case{kSecond, false, true}, Case{kAttributes, true, false}}) {
        VaultArtifactBox* box = MakeBox();
        box->SetDescription(c.id, nullptr);
        EXPECT_EQ(Part(box, box->_btnPlot)->ActiveSelf(), c.plotButton) << c.id;
        EXPECT_EQ(Part(box, box->_unlockHint)->GetGameObject()->ActiveSelf(), c.hintShown) << c.id;
        EXPECT_EQ(box->ArtifactData(), nullptr);
        EXPECT_EQ(box->ID(), c.id);
    }
}

TEST_F(ArtifactBoxesTest, TheDefaultWeaponAndAnIdWithoutARow) {
    auto rows = nlohmann::json::parse(platform::Files::ReadAllText(
        TestSupport::TableRows::SampleFile(Config::ArtifactTable::TableName())));
    // The copy keeps the picture name of row 7 and changes the id alone, so the different sprite
    // expected for 1000 has to come from the id.
    auto weapon = rows["Contents"]["7"];
    weapon["ID"] = 1000;
    rows["Contents"]["1000"] = weapon;
    auto unsafe = rows["Contents"]["7"];
    unsafe["ID"] = 9;
    unsafe["Icon"] = "../../secret";
    rows["Contents"]["9"] = unsafe;
    // The edited rows replace the table before sign-in and before a box looks a row up.
    tables.Load<Config::ArtifactTable>(rows.dump());
    SignIn();
    ArtifactBox* box = MakeGeneralBox();
    box->SetDescription(ArtifactViews::Row(1000));
    EXPECT_EQ(Part(box, box->Icon)->SpriteName(), "sartifact1_1");
    box->SetDescription(ArtifactViews::Row(kEquipped));
    EXPECT_EQ(Part(box, box->Icon)->SpriteName(), "artifact_7");
    // A row's picture name becomes a resource path only when it is a plain name.
    box->SetDescription(ArtifactViews::Row(9));
    EXPECT_TRUE(Logged("no picture for the unsafe name \"../../secret\""));

    VaultArtifactBox* unknown = MakeBox();
    unknown->SetDescription(42, nullptr);
    // An id without a row hides the whole box instead of leaving an empty one.
    EXPECT_FALSE(unknown->GetGameObject()->ActiveSelf());
}

TEST_F(ArtifactBoxesTest, OtherScreensMakeAndDescribeTheCardThroughTheCardSeams) {
    SignIn();
    using UI::CardSeams;
    platform::GameObject* card =
        CardSeams::MakeCard("ArtifactCard", CardSeams::Current().ArtifactCard, Root);
    ASSERT_NE(card, nullptr);
    // Making the card needed just its name and the seam; the box type is asked for here to check
    // what was made.
    const auto* box = card->GetComponent<ArtifactBox>();
    ASSERT_NE(box, nullptr);
    CardSeams::Show(card, Owned(kEquipped));
    EXPECT_EQ(box->ArtifactData(), Owned(kEquipped));
    EXPECT_EQ(Mark(box), "+2");
    // The card stays tied to the record it was shown, so the new level is drawn without another
    // Show.
    Owned(kEquipped)->Level()->SetValue(4);
    EXPECT_EQ(Mark(box), "+3");
    // The player owns this artifact too, but a card described by its row must drop the earlier
    // record and show neither owned data nor a mark.
    CardSeams::ShowRow(card, kSecond);
    EXPECT_EQ(box->ID(), kSecond);
    EXPECT_EQ(box->ArtifactData(), nullptr);
    EXPECT_EQ(Mark(box), "");
    CardSeams::ShowRow(card, 42);
    EXPECT_FALSE(card->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
