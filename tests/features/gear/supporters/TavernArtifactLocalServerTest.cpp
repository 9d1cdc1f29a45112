// The line-up card's artifact slots signed in to the local server with the sample gear: an empty
// slot opens the equip screen, which moves 1002's piece onto 1001 after the question; a filled slot
// opens the detail, which upgrades its piece with the level-1 duplicate and locks it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SupporterServerFixture.h"
#include "data/gear/SupporterRecord.h"
#include "features/gear/artifacts/EquipSupporterArtifactMenu.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/artifacts/SupporterArtifactDetail.h"
#include "features/gear/artifacts/SupporterArtifactLayouts.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/TavernMenuLogic.h"
#include "features/gear/supporters/TavernPanels.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiSnapshot.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterData.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::Supporters::test {
namespace {

using Data::UserData;

// Walks one signed-in player through taking off, equipping, upgrading and locking artifacts, using
// the same buttons a player touches. Each click sends a request, so the checks wait first for the
// server's stored record and then, where the client's copy matters, for UserData to take the
// reply. The steps build on each other: slot 2 has to be emptied before it opens the equip screen,
// and the duplicate 42 has to be still there when slot 1 is opened. Menus are looked up on the
// main-menu group after enough frames for them to open.
class TavernArtifactLocalServerTest : public TavernServer {
protected:
    void SetUp() override {
        TavernServer::SetUp();
        UI::PopupMenus::RegisterAll();
        // The card seams are shared by the whole process, so they are reset before the artifact
        // layouts are installed and again in TearDown.
        SupporterCardSeams::Reset();
        Artifacts::SupporterArtifactLayouts::Install();
    }
    void TearDown() override {
        SupporterCardSeams::Reset();
        TavernServer::TearDown();
    }
    // Touches the card's artifact slot (an empty slot's card is hidden; its button still answers).
    static void TouchSlot(TeamSupporterBox* card, std::uint32_t slot) {
        // Slots count from 1 and the array from 0, so slot 2 is refs[1]. The caller must pass 1 to
        // 4, as the index is not checked.
        const std::array refs{&card->_artifact, &card->_artifact2, &card->_artifact3,
                              &card->_artifact4};
        Artifacts::SupporterArtifactBox* box = refs[slot - 1]->Get(card->GetGameObject());
        // A failed assertion leaves only this helper; the calling test goes on to its own checks.
        ASSERT_NE(box, nullptr);
        box->_btnArrange.Get(box->GetGameObject())->OnClick();
        Step(10);
    }
    // The result points into the given record and lives no longer than it. With a temporary, as in
    // StoredPiece(Stored(), 31)->level(), it must be used within the same expression.
    static const Data::SupporterArtifactProto* StoredPiece(const Data::CharacterDataProto& r,
                                                           std::uint32_t id) {
        for (const auto& a : r.supporterartifacts()) {
            if (a.id() == id)
                return &a;
        }
        return nullptr;
    }
    std::uint32_t StoredSlot(std::uint32_t supporter, std::uint32_t slot) {
        // The record is parsed again on each call, so a StepUntil condition sees the newest store.
        // The result is 0 for an empty slot and also for a supporter that is not in the record.
        const Data::CharacterDataProto record = Stored();
        for (const auto& s : record.supporters()) {
            if (s.id() == supporter)
                return Data::SupporterRecord::GetArtifactBySlot(s, slot);
        }
        return 0;
    }
};

TEST_F(TavernArtifactLocalServerTest, EquipScreenMovesAPieceAndTheDetailUpgradesAndLocks) {
    SignIn("81");
    TavernMenuLogic* tavern = OpenTavern();
    ASSERT_NE(tavern, nullptr);
    TeamSupporterBox* captain = TeamCard(tavern, 1);
    ASSERT_EQ(captain->Id(), 1001u);

    // Slot 2 holds 34: its detail takes it off, and the emptied slot opens the equip screen.
    TouchSlot(captain, 2);
    auto* worn = main->getMenu<Artifacts::SupporterArtifactDetailMenu>();
    ASSERT_NE(worn, nullptr);
    auto* wornDetail = worn->_detail.Get(worn->GetGameObject());
    ASSERT_EQ(wornDetail->Shown(), UserData::Instance().CachedSupporterArtifacts().at(34));
    auto* unequip = wornDetail->_btnUnequip.Get(wornDetail->GetGameObject());
    ASSERT_TRUE(unequip->GetGameObject()->ActiveInHierarchy());
    unequip->OnClick();
    ASSERT_TRUE(StepUntil([&] { return StoredSlot(1001, 2) == 0; }));
    ASSERT_TRUE(StepUntil(
        [] { return UserData::Instance().GetSupporter(1001)->GetArtifactBySlot(2) == 0; }));
    Step(10);

    TouchSlot(captain, 2);
    auto* equip = main->getMenu<Artifacts::EquipSupporterArtifactMenu>();
    ASSERT_NE(equip, nullptr);
    auto* view = equip->_view.Get(equip->GetGameObject());
    // The card sets the menu up once it has opened.
    ASSERT_TRUE(StepUntil([&] { return !view->Listed().empty(); }));
    // The list is filled before its cells are built, so both waits are needed before a cell can be
    // rendered or searched for.
    ASSERT_TRUE(StepUntil([&] { return equip->Built().IsCompleted(); }));
    const auto listed = view->Listed();
    EXPECT_EQ(listed[0]->Data()->ID(), 41u);  // worn by 1002, wearable: first
    Step(3);
    // The folder has to exist before the picture is written. The picture is not compared with
    // anything; only its presence is checked.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string png = std::string(ULMARCH_UI_SNAPSHOTS) + "/equip-supporter-artifact.png";
    platform::ui::UiSnapshot::WritePng(png, platform::ui::UiSnapshot::Render());
    EXPECT_TRUE(std::filesystem::exists(png));

    Artifacts::SupporterArtifactBoxTavern* cell = nullptr;
    // Listed holds the data, while this goes through the cells on show, since a click needs a live
    // cell. A cell of another type or without data is skipped.
    for (const auto& [index, item] : view->ShowedList()) {
        auto* c = dynamic_cast<Artifacts::SupporterArtifactBoxTavern*>(item);
        if (c && c->Data() && c->Data()->ID() == 41)
            cell = c;
    }
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->IsInBattle());
    cell->_btnArrange.Get(cell->GetGameObject())->OnClick();
    Step(3);
    auto* question = main->getMenu<UI::WhetherMenu>();
    ASSERT_NE(question, nullptr);
    // The equip screen stays open under the question and closes only once the move has gone
    // through.
    EXPECT_NE(main->getMenu<Artifacts::EquipSupporterArtifactMenu>(), nullptr);
    platform::GameObject* yes = question->GetTransform()->Find("btnRight")->GetGameObject();
    platform::ui::UiEventListener::Get(yes)->onClick.Invoke(yes);
    ASSERT_TRUE(StepUntil([&] { return StoredSlot(1001, 2) == 41; }));
    // Read with no further wait: when 1001 has piece 41 in the store, 1002 must already have lost
    // it, so the piece is never worn twice.
    EXPECT_EQ(StoredSlot(1002, 2), 0u);
    ASSERT_TRUE(StepUntil(
        [] { return UserData::Instance().GetSupporter(1001)->GetArtifactBySlot(2) == 41; }));
    EXPECT_EQ(main->getMenu<Artifacts::EquipSupporterArtifactMenu>(), nullptr);

    // Slot 1 holds 31: its detail upgrades it with the duplicate 42, then locks it.
    TouchSlot(captain, 1);
    auto* detailMenu = main->getMenu<Artifacts::SupporterArtifactDetailMenu>();
    ASSERT_NE(detailMenu, nullptr);
    auto* detail = detailMenu->_detail.Get(detailMenu->GetGameObject());
    // The detail picks the duplicate by itself on opening, so the upgrade button can be clicked
    // straight away.
    ASSERT_EQ(detail->SelectedArtifactId(), 42u);
    detail->_btnUpgrade.Get(detail->GetGameObject())->OnClick();
    // The disappearance of 42 marks the upgrade as stored, because the duplicate is used up by it.
    // The new level of 31 is then read without waiting.
    ASSERT_TRUE(StepUntil([&] { return StoredPiece(Stored(), 42) == nullptr; }));
    EXPECT_EQ(StoredPiece(Stored(), 31)->level(), 3u);
    ASSERT_TRUE(
        StepUntil([] { return UserData::Instance().GetSupporterArtifact(31)->GetLevel() == 3; }));
    EXPECT_FALSE(UserData::Instance().GetSupporterArtifact(42));
    detail->_btnLock.Get(detail->GetGameObject())->OnClick();
    ASSERT_TRUE(StepUntil([&] { return StoredPiece(Stored(), 31)->locked(); }));
}

}  // namespace
}  // namespace Orvex::Supporters::test
