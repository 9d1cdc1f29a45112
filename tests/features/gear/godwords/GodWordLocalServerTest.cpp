// Signed in to the local server with the sample gear: the vault's god-word page fills the six slots
// of god word 5 (the last entry crafted through the source panel), evolves it, and supporter 1002's
// line-up card activates a god word and opens its detail menu. The page is kept as a picture.
#include <gtest/gtest.h>

#include "GodWordFixture.h"
#include "data/progression/SystemUnlockType.h"
#include "features/gear/artifacts/VaultMenuLogic.h"
#include "features/gear/godwords/GodWordEntry.h"
#include "features/gear/godwords/GodWordMenu.h"
#include "features/gear/godwords/ShowGodWordEvolve.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "features/gear/godwords/GodWordBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::GodWords::Test {
namespace {

using platform::GameObject;

class GodWordLocalServerTest : public GodWordFixture {};

TEST_F(GodWordLocalServerTest, SixSlotsAnEvolveAndAnActivationFromTheLineUp) {
    SignIn([](CharacterDataProto& r) {
        HoldEntries(r, 1);
        Hold(r, kFirstEntry + 4, 2);  // one more for crafting the sixth
        Hold(r, kFirstEntry + 5, 0);
        Hold(r, 100004, 100);
        Hold(r, kMaterial, 300);  // the activation's 200
        r.set_systemunlock(r.systemunlock() |
                           static_cast<std::int64_t>(Config::SystemUnlockType::GodWord));
    });
    auto* vault = Open<Artifacts::VaultMenuLogic>(Main, Artifacts::VaultMenuLogic::MenuName);
    ASSERT_NE(vault, nullptr);
    Click(vault->TabGodWord.Get(vault->GetGameObject())->GetGameObject());
    Step();
    auto* tab = dynamic_cast<GodWordMenu*>(vault->_godWord.Get(vault->GetGameObject()));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->LastSelectedId(), kSample);
    Snapshot("godword-tab.png");

    ShowGodWordEntry* entry = tab->_entry.Get(tab->GetGameObject());
    GodWordEntryDetail* detail = entry->_detail.Get(entry->GetGameObject());
    const auto sample = Word(kSample);
    for (int slot = 0; slot < 6; ++slot) {
        Tap(Go(entry, entry->_entries[static_cast<std::size_t>(slot)]));
        ASSERT_TRUE(detail->GetGameObject()->ActiveSelf()) << slot;
        if (slot == 5) {
            Press(detail->_btnGet.Get(detail->GetGameObject()));
            GodWordEntryApproach* approach = detail->_approach.Get(detail->GetGameObject());
            Press(approach->_btnCompound.Get(approach->GetGameObject()));
            ASSERT_TRUE(Arrived([&] { return detail->GetGameObject()->ActiveSelf(); }));
        }
        Press(detail->_btnInsert.Get(detail->GetGameObject()));
        ASSERT_TRUE(Arrived([&] { return sample->GetInsertState()[slot]; })) << slot;
    }
    ShowGodWordEvolve* evolve = tab->_evolve.Get(tab->GetGameObject());
    Press(evolve->_btnEvolve.Get(evolve->GetGameObject()));
    ASSERT_TRUE(Arrived([&] { return sample->GetLevel() == 3u; }));
    EXPECT_EQ(StoredWord(Stored(), kSample)->level(), 3u);
    EXPECT_EQ(Count(Stored(), 100004), 40);
    Snapshot("godword-tab-evolved.png");
    vault->Return();
    Step(30);

    // Supporter 1002 (team slot 3) has none: its card activates one and opens it.
    GameObject* lineUp = GameObject::Create("LineUp", Root);
    lineUp->AddComponent<platform::ui::UiPanel>();
    Supporters::TeamSupporterBox* card =
        Supporters::SupporterCardLayouts::AddTeamCard(lineUp, "Team3");
    card->Init(UserData::Instance().Supporter(3));
    Step();
    Press(card->_godWord.Get(card->GetGameObject())->BtnArrange());
    Step(3);
    auto* question = Main->getMenu<UI::WhetherMenu>();
    ASSERT_NE(question, nullptr);
    Click(question->btnRight);
    ASSERT_TRUE(Arrived([&] { return Main->getMenu<GodWordDetailMenu>() != nullptr; }));
    const auto activated = UserData::Instance().GetSupporter(1002)->GodWordId()->Value();
    ASSERT_TRUE(activated);
    EXPECT_EQ(activated->Eid(), StoredWord(Stored(), activated->Id())->eid());
    EXPECT_EQ(Count(Stored(), kMaterial), 100);
}

}  // namespace
}  // namespace Orvex::GodWords::Test
