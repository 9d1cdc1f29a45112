// The vault menu and its page of hero artifacts: which box is selected, what selecting, a locked
// box and the equip button do, the guide state, the effect templates, the supporter-artifact tab and
// the artifact red point, and a page built again.
#include <gtest/gtest.h>

#include "ArtifactFixture.h"
#include "data/progression/SystemUnlockType.h"
#include "features/gear/artifacts/AllArtifactMenu.h"
#include "features/gear/artifacts/VaultArtifactBox.h"
#include "features/gear/artifacts/VaultMenuLogic.h"
#include "platform/ui/UiGrid.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MeshWidget.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Artifacts::Test {
namespace {

using UI::TranslationManager;

// Opens the vault on differently prepared accounts and checks the selected box, the equip button's
// caption and requests, and the parts that follow user data. Each test signs in first, since the
// page reads the account, and then calls OpenVault, which sets the two pointers the other helpers
// read. Clicks go through the real widgets, followed by a step for local effects or by Arrived for
// a reply.
class VaultMenuTest : public ArtifactFixture {
protected:
    // Opens the vault and waits for its boxes.
    void OpenVault() {
        vault = Open<VaultMenuLogic>(Main, VaultMenuLogic::MenuName);
        ASSERT_NE(vault, nullptr);
        page = vault->AllArtifact();
        ASSERT_NE(page, nullptr);
        // The boxes are built over several steps, so reading them before Built is true would find
        // an unfinished page. After 30 steps the assert fails, which ends this helper but not the
        // calling test.
        for (int i = 0; i < 30 && !page->Built(); ++i)
            Step();
        ASSERT_TRUE(page->Built());
    }
    // Gives 0 when no box is selected, so a test can compare ids without handling null.
    std::uint32_t Selected() const {
        const auto* box = page->CurrentSelectedBox();
        return box ? box->ID() : 0;
    }
    std::string Caption() const { return Text(page->_btnEquipLabel.Get(page->GetGameObject())); }
    static std::string Says(std::int32_t id) { return TranslationManager::GetTransResultById(id); }

    // Both belong to the vault opened last; OpenVault must run again after the vault is closed.
    VaultMenuLogic* vault = nullptr;
    AllArtifactMenu* page = nullptr;
};

TEST_F(VaultMenuTest, TheEquippedArtifactIsSelectedElseArtifactOneWhenOwned) {
    struct Case {
        const char* what;
        bool equipped;
        bool ownsFirst;
        std::uint32_t selected;
        std::int32_t state;
        std::size_t equipSent;  // by the equip button
    };
    // The state is the id plus 2 for the equipped artifact, 7 + 2 = 9. It stays 0 in the second
    // row although artifact 1 is selected. Only that row sends a request, because its selected
    // artifact is not yet equipped.
    for (const Case& c : {Case{"the equipped one", true, false, kEquipped, 9, 0},
                          Case{"none equipped, artifact 1 owned", false, true, 1, 0, 1},
                          Case{"neither", false, false, 0, 0, 0}}) {
        // The request count runs on from row to row, so each row measures from its own start.
        const std::size_t sent = Requests("/Vault/Equip");
        SignIn([&](CharacterDataProto& r) {
            r.set_artifact(c.equipped ? kEquipped : 0);
            // Drops the sample artifacts, so that a row owns exactly the ones added here.
            r.clear_artifacts();
            for (std::uint32_t id : {kEquipped, kSecond}) {
                auto* a = r.add_artifacts();
                a->set_id(id);
                a->set_level(id == kEquipped ? 3 : 1);
            }
            if (c.ownsFirst)
                r.add_artifacts()->set_id(1);
        });
        OpenVault();
        EXPECT_EQ(Selected(), c.selected) << c.what;
        EXPECT_EQ(vault->state, c.state) << c.what;
        // With nothing selected the equip button does nothing.
        Click(page->_btnEquip.Get(page->GetGameObject()));
        // For a row expecting no request this holds at once, so the step and the exact comparison
        // after it are what catch one too many.
        ASSERT_TRUE(Arrived([&] { return Requests("/Vault/Equip") >= sent + c.equipSent; }));
        Step();
        EXPECT_EQ(Requests("/Vault/Equip"), sent + c.equipSent) << c.what;
        // The vault is closed and given time to go before the next row signs in and opens another.
        vault->Return();
        Step(30);
    }
}

TEST_F(VaultMenuTest, SelectingAndEquipping) {
    SignIn();
    OpenVault();
    EXPECT_EQ(Caption(), Says(AllArtifactMenu::EquippedCaption));
    EXPECT_TRUE(page->Box(kEquipped)->InBattle());
    // A locked box changes neither the selection nor the caption.
    Click(page->Box(1)->GetGameObject());
    Step();
    EXPECT_EQ(Selected(), kEquipped);
    EXPECT_EQ(Caption(), Says(AllArtifactMenu::EquippedCaption));
    // Equipping the equipped artifact sends nothing.
    Click(page->_btnEquip.Get(page->GetGameObject()));
    Step();
    EXPECT_EQ(Requests("/Vault/Equip"), 0u);

    Click(page->Box(kAttributes)->GetGameObject());  // unlocked at login
    Step();
    EXPECT_EQ(Selected(), kAttributes);
    EXPECT_EQ(vault->state, 5);  // the id plus 2
    EXPECT_EQ(Caption(), Says(AllArtifactMenu::EquipCaption));
    Click(page->_btnEquip.Get(page->GetGameObject()));
    EXPECT_EQ(Caption(), Says(AllArtifactMenu::EquippedCaption));  // before the reply
    ASSERT_TRUE(Arrived([&] { return page->Box(kAttributes)->InBattle(); }));
    EXPECT_FALSE(page->Box(kEquipped)->InBattle());
    EXPECT_EQ(Stored().artifact(), kAttributes);
    EXPECT_FALSE(Text(page->_battlePointLabel.Get(page->GetGameObject())).empty());
}

// Artifact 1 is not owned, so it has no effect despite a template at its place. Artifacts 2 and 3
// are owned and take the second and third templates. Artifact 7 is owned too, but as the fourth
// box it finds no template left.
TEST_F(VaultMenuTest, BoxesPastTheEffectTemplatesGetNone) {
    SignIn();
    OpenVault();
    // Table order 1, 2, 3, 7 and three effect templates: only owned boxes show theirs.
    const std::vector<std::pair<std::uint32_t, int>> effects{
        {1, 0}, {kSecond, 1}, {kAttributes, 1}, {kEquipped, 0}};
    for (auto [id, count] : effects) {
        VaultArtifactBox* box = page->Box(id);
        ASSERT_NE(box, nullptr) << id;
        EXPECT_EQ(box->GetGameObject()->Name(), "artifact" + std::to_string(id));
        const auto* parent = box->_effectParent.Get(box->GetGameObject());
        EXPECT_EQ(parent->GetTransform()->ChildCount(), count) << id;
    }
}

TEST_F(VaultMenuTest, TheSupporterArtifactTabFollowsTheSystemAndTheRedPointIsAcknowledged) {
    SignIn();
    UserData& user = UserData::Instance();
    // Starts with the system locked and the red point lit, so that the changes checked below have
    // something to change.
    user.SystemUnlock()->SetValue(0);
    const auto flag = user.RedPointSubjects().at(Data::RedPointCondition::Artifact_UpgradeTo10);
    flag->SetValue(true);
    OpenVault();
    // Opening the vault is enough to clear the flag; no click is needed.
    EXPECT_FALSE(flag->Value());
    ASSERT_TRUE(vault->TabFunction2);
    EXPECT_FALSE(vault->TabFunction2->GetGameObject()->ActiveSelf());
    // Set while the vault is open and checked without a step, so the tab must follow the value
    // itself and not just read it on opening.
    user.SystemUnlock()->SetValue(
        static_cast<std::int64_t>(Config::SystemUnlockType::SupporterArtifact));
    EXPECT_TRUE(vault->TabFunction2->GetGameObject()->ActiveSelf());
}

TEST_F(VaultMenuTest, APageBuiltAgainStartsEmpty) {
    SignIn();
    OpenVault();
    // Runs Init a second time on a page that already holds its boxes.
    page->Init();
    for (int i = 0; i < 30 && !page->Built(); ++i)
        Step();
    Step();
    auto* grid = page->_grid.Get(page->GetGameObject());
    // Four boxes, for artifacts 1, 2, 3 and 7. Eight would mean that the first set had stayed in
    // the grid.
    EXPECT_EQ(grid->GetTransform()->ChildCount(), 4);
    EXPECT_EQ(Selected(), kEquipped);
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
