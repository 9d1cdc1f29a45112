// The artifact screen: the level-1 look on the vault and the tower path, the attribute list with
// its next row, focus, masks and the vault's tip, the top level, the cost's colour, a declined
// purchase, a refused upgrade, and an artifact the player does not own.
#include <gtest/gtest.h>

#include "ArtifactFixture.h"
#include "Messages/VaultMsg.pb.h"
#include "features/gear/artifacts/ArtifactMenu.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/AttributeBox.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/KZExtensions.h"

namespace Orvex::Artifacts::Test {
namespace {

using UI::TranslationManager;

// Each test signs in first, which fills the player store, and then opens the screen. Level changes
// made while a screen is open must reach its labels without a second Initialize.
class ArtifactMenuTest : public ArtifactFixture {
protected:
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed open
    // therefore comes back as null, and each caller asserts on it before going on.
    ArtifactMenu* OpenScreen(std::uint32_t id) {
        ArtifactMenu* menu = Open<ArtifactMenu>(Main, ArtifactMenu::MenuName);
        EXPECT_NE(menu, nullptr);
        if (menu)
            menu->Initialize(id);
        return menu;
    }
    template <class T>
    static T* Part(const ArtifactMenu* menu, const platform::ui::ChildRef<T>& ref) {
        return ref.Get(menu->GetGameObject());
    }
    // Looks at the object's own active flag and not at its parents. Null counts as hidden, so a
    // negative check also passes when the part is absent.
    static bool Shown(const platform::GameObject* go) { return go && go->ActiveSelf(); }
    static bool Shown(const platform::Component* c) {
        return c && c->GetGameObject()->ActiveSelf();
    }
    // A missing row gives a marker text, so a comparison fails with a readable message instead of
    // dereferencing null.
    static std::string Progress(const ArtifactMenu* menu, std::uint32_t number) {
        const AttributeBox* row = menu->Row(number);
        return row ? Text(row->Part(row->Progress)) : "<no row>";
    }
    // A missing row also reads as unmasked; the negative checks below therefore stand beside a
    // Progress check that proves the row exists.
    static bool Masked(const ArtifactMenu* menu, std::uint32_t number) {
        const AttributeBox* row = menu->Row(number);
        return row && Shown(row->Part(row->Mask));
    }
    // Colour and count are compared in one string: 0 of 3 steps gives the colour's text followed
    // by "(0/3)".
    static std::string Tagged(const platform::Color& colour, int reached, int steps) {
        return UI::KZExtensions::Color2String(colour) + "(" + std::to_string(reached) + "/" +
               std::to_string(steps) + ")";
    }
    // Changes the level on the client without pressing the upgrade button. The proto is a local,
    // so the pointer is valid only during the call.
    static void SetLevel(std::uint32_t id, std::uint32_t level) {
        Data::ArtifactProto proto;
        proto.set_id(id);
        proto.set_level(level);
        Artifacts::SetLocalArtifactData(&proto);
    }
    // Enabled is separate from shown: a visible button can still refuse clicks.
    static bool ButtonEnabled(const ArtifactMenu* menu) {
        return Part(menu, menu->btnActivate)->GetComponent<platform::ui::UiButton>()->IsEnabled();
    }
};

TEST_F(ArtifactMenuTest, LevelOneOnTheVaultAndTheTowerPaths) {
    SignIn();  // artifact 3 came at login, at level 1
    ArtifactMenu* vault = OpenScreen(kAttributes);
    ASSERT_NE(vault, nullptr);
    const std::string name = Text(Part(vault, vault->ArtifactName));
    EXPECT_EQ(Text(Part(vault, vault->ArtifactZeroLevelName)), name);
    EXPECT_TRUE(Shown(Part(vault, vault->ArtifactZeroLevelName)));
    EXPECT_FALSE(Shown(Part(vault, vault->ArtifactName)));
    // The label counts upgrades above level 1, so level 1 leaves it empty and level 2 reads "+1".
    EXPECT_EQ(Text(Part(vault, vault->ArtifactLevel)), "");
    EXPECT_TRUE(Shown(Part(vault, vault->btnActivate)));
    // Level 1 is the first row alone: the second is the next to open, the later ones locked.
    EXPECT_EQ(Progress(vault, 2), Tagged(vault->ColorActivated, 0, 1));
    EXPECT_FALSE(Masked(vault, 2));
    // Row 2 takes one step and row 3 takes three, so level 2 completes row 2 and level 3 is the
    // first step of row 3.
    EXPECT_EQ(Progress(vault, 3), Tagged(vault->ColorInactivated, 0, 3));
    EXPECT_TRUE(Masked(vault, 3));
    EXPECT_TRUE(Masked(vault, 4));
    EXPECT_EQ(vault->Row(1), nullptr);  // the artifact's own skill is shown above the list
    // Its picture loads (by the row's icon name) in a frame's routine pass.
    Step(2);
    const auto* picture = Part(vault, vault->ArtifactBigSprite);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->Sprite2D(), nullptr);
    EXPECT_EQ(picture->Sprite2D()->Name, "artifact_" + std::to_string(kAttributes));

    // This record is built by hand and passed in directly, unlike the vault path, which goes by
    // id.
    auto record = std::make_shared<Data::ArtifactData>();
    record->SetID(kAttributes);
    record->Level()->SetValue(1);
    ArtifactMenu* tower = Open<ArtifactMenu>(Battle, ArtifactMenu::TowerMenuName);
    ASSERT_NE(tower, nullptr);
    tower->Initialize(record);
    // The artifact and level match the vault screen above, where the button is shown, so it is the
    // tower path that hides it.
    EXPECT_FALSE(Shown(Part(tower, tower->btnActivate)));
}

TEST_F(ArtifactMenuTest, CompletingAnAttributeMovesTheFocusAndDropsTheMask) {
    SignIn();
    ArtifactMenu* menu = OpenScreen(kAttributes);
    ASSERT_NE(menu, nullptr);
    SetLevel(kAttributes, 2);  // the second row's single step: complete
    EXPECT_EQ(Text(Part(menu, menu->ArtifactLevel)), "+1");
    EXPECT_EQ(Progress(menu, 2), Tagged(menu->ColorActivated, 1, 1));
    EXPECT_TRUE(Shown(menu->Row(2)->Part(menu->Row(2)->LabelActivated)));
    EXPECT_EQ(Progress(menu, 3), Tagged(menu->ColorActivated, 0, 3));
    EXPECT_FALSE(Masked(menu, 3));
    EXPECT_EQ(menu->FocusedNumber(), 3u);
    SetLevel(kAttributes, 3);  // one step into the third: the focus stays there
    EXPECT_EQ(Progress(menu, 3), Tagged(menu->ColorActivated, 1, 3));
    EXPECT_EQ(menu->FocusedNumber(), 3u);
    EXPECT_TRUE(Masked(menu, 4));
}

TEST_F(ArtifactMenuTest, AtTheVaultsCapTheButtonIsOffAndTheTipNamesTheLevelNeeded) {
    // The vault level goes into the stored record before the store is filled from it, so the
    // screen opens with the cap already in force.
    SignIn([](CharacterDataProto& r) { SetVault(r, 0); });  // caps artifacts at level 1
    ArtifactMenu* menu = OpenScreen(kEquipped);             // level 3: its first row is complete
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(ButtonEnabled(menu));
    const AttributeBox* next = menu->Row(2);
    ASSERT_NE(next, nullptr);
    // The argument 1 is the vault level needed, one above the current 0.
    EXPECT_EQ(Text(next->Part(next->Tip)), TranslationManager::FormatById(10673, 1));
    EXPECT_TRUE(Shown(next->Part(next->Tip)));
    EXPECT_EQ(menu->FocusedNumber(), 2u);
}

TEST_F(ArtifactMenuTest, AtTheTopLevelTheUpgradeGivesWayToTheMark) {
    SignIn();
    // Set before the screen opens, so Initialize already meets the top level.
    SetLevel(kSecond, 40);  // its last upgrade
    ArtifactMenu* menu = OpenScreen(kSecond);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Shown(Part(menu, menu->btnActivateGo)));
    EXPECT_TRUE(Shown(Part(menu, menu->btnAllActivated)));
    // Switches the hidden upgrade object back on before the click, so the checks below cover the
    // click's own handling at the top level and not just the hiding.
    Part(menu, menu->btnActivateGo)->SetActive(true);
    Click(Part(menu, menu->btnActivate));
    Step(5);
    EXPECT_EQ(Global->getMenu<UI::WhetherMenu>(), nullptr);
    EXPECT_EQ(Requests("/Vault/Upgrade"), 0u);
}

TEST_F(ArtifactMenuTest, TheCostFollowsTheMaterialAndADeclinedPurchaseSendsNothing) {
    tables.Load<Config::PriceTable>(R"({"Contents": {"100008": 2.0}})");
    // Holding 5 against a cost of 10 leaves 5 lacking, which turns the cost red and makes the
    // click offer a purchase.
    SignIn([](CharacterDataProto& r) { Hold(r, kMaterial, 5); });
    ArtifactMenu* menu = OpenScreen(kAttributes);  // its first upgrade costs 10
    ASSERT_NE(menu, nullptr);
    auto* cost = Part(menu, menu->btnActivateNum);
    EXPECT_EQ(cost->Text(), "10");
    EXPECT_EQ(cost->GetColor(), platform::Color(1, 0, 0, 1));
    Click(Part(menu, menu->btnActivate));
    Step(5);
    UI::WhetherMenu* dialog = Global->getMenu<UI::WhetherMenu>();
    ASSERT_NE(dialog, nullptr);  // buying the 5 lacking with diamonds
    Click(dialog->btnClose);
    // Leaves frames for a request to reach the server, since a zero count taken at once would
    // prove little.
    Step(30);
    EXPECT_EQ(Requests("/Vault/Upgrade"), 0u);
    // Exactly the cost is enough: 10 held for 10 turns the open screen's label white.
    UserData::Instance().GetItemSafely(kMaterial)->Count()->SetValue(10);
    EXPECT_EQ(cost->GetColor(), platform::Color(1, 1, 1, 1));
}

TEST_F(ArtifactMenuTest, ARefusedUpgradePlaysNoEffect) {
    SignIn();
    Message::VaultMsg refused;
    refused.set_message("材料不足");
    // Replaces the server's reply for this path; it must be in place before the click.
    Answer("/Vault/Upgrade", refused);
    ArtifactMenu* menu = OpenScreen(kAttributes);
    ASSERT_NE(menu, nullptr);
    // The sample gear's 100 of the material cover the cost of 10, so the click goes to the server
    // instead of the purchase dialog.
    Click(Part(menu, menu->btnActivate));
    // The refusal is known to have arrived once a floating bar is recorded; checking the effect
    // earlier could pass before any reply.
    ASSERT_TRUE(Arrived([&] { return !targets->bars.empty(); }));
    Step();
    EXPECT_FALSE(Shown(Part(menu, menu->_upgradeEffect)));
    EXPECT_EQ(menu->Artifact()->Level()->Value(), 1u);
}

TEST_F(ArtifactMenuTest, AnArtifactNotOwnedShowsItsFirstLevelAndSendsNothing) {
    SignIn();
    // SignIn has waited for the login's replies, so this count is a stable baseline.
    const std::size_t sent = Requests("/Vault/");  // the login's unlock of artifact 3
    ArtifactMenu* menu = OpenScreen(1);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Artifact(), nullptr);
    EXPECT_EQ(menu->Artifact()->Level()->Value(), 1u);
    // The screen shows a level 1 artifact of its own, and opening it must not add that artifact to
    // the player's store.
    EXPECT_EQ(Data::FindFirst(UserData::Instance().Artifacts(),
                              [](const Data::ArtifactData& a) { return a.ID() == 1; }),
              nullptr);
    EXPECT_FALSE(Shown(Part(menu, menu->btnActivate)));
    Step(5);
    EXPECT_EQ(Requests("/Vault/"), sent);
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
