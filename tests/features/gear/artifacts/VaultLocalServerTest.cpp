// A session on the sample gear against the local server, as the vault's screens drive it: the vault
// opens on the equipped artifact 7, equips artifact 2, opens its screen and upgrades it once (the
// stored level and material), then the main menu's unlock animation starts artifact 1's timed
// unlock and, its 20 minutes over, collects it. Snapshots of the vault and of the artifact screen.
#include <filesystem>

#include <gtest/gtest.h>

#include "ArtifactFixture.h"
#include "features/gear/artifacts/AllArtifactMenu.h"
#include "features/gear/artifacts/ArtifactMenu.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/PlayArtifactAnim.h"
#include "features/gear/artifacts/VaultArtifactBox.h"
#include "features/gear/artifacts/VaultMenuLogic.h"
#include "platform/engine/Time.h"

namespace Orvex::Artifacts::Test {
namespace {

class VaultLocalServerTest : public ArtifactFixture {};

TEST_F(VaultLocalServerTest, EquipUpgradeAndTheTimedUnlockOfTheSampleGear) {
    SignIn([](CharacterDataProto& r) { r.set_level(2); });
    auto* vault = Open<VaultMenuLogic>(Main, VaultMenuLogic::MenuName);
    ASSERT_NE(vault, nullptr);
    AllArtifactMenu* page = vault->AllArtifact();
    for (int i = 0; i < 30 && !page->Built(); ++i)
        Step();
    ASSERT_TRUE(page->Built());
    ASSERT_NE(page->CurrentSelectedBox(), nullptr);
    EXPECT_EQ(page->CurrentSelectedBox()->ID(), kEquipped);
    Snapshot("vault.png");

    VaultArtifactBox* second = page->Box(kSecond);
    Click(second->GetGameObject());
    Step();
    Click(page->_btnEquip.Get(page->GetGameObject()));
    ASSERT_TRUE(Arrived([&] { return second->InBattle(); }));
    EXPECT_EQ(Stored().artifact(), kSecond);

    Click(second->BtnDetail.Get(second->GetGameObject()));
    ArtifactMenu* screen = nullptr;
    for (int i = 0; i < 60 && !screen; ++i) {
        Step();
        screen = Main->getMenu<ArtifactMenu>();
    }
    ASSERT_NE(screen, nullptr);
    Step(5);
    ASSERT_NE(screen->Artifact(), nullptr);
    EXPECT_EQ(screen->Artifact()->ID(), kSecond);
    Click(screen->btnActivate.Get(screen->GetGameObject()));
    ASSERT_TRUE(Arrived([&] { return screen->Artifact()->Level()->Value() == 2; }));
    Step();
    EXPECT_TRUE(screen->_upgradeEffect.Get(screen->GetGameObject())->ActiveSelf());
    const CharacterDataProto stored = Stored();
    EXPECT_EQ(StoredLevel(stored, kSecond), 2u);
    EXPECT_EQ(Count(stored, kMaterial), 90);
    EXPECT_EQ(Text(screen->ArtifactLevel.Get(screen->GetGameObject())), "+1");
    Snapshot("artifact.png");

    // The main menu's part: the flight's end starts the 20-minute unlock of artifact 1.
    VaultSeams::Current().StartArtifactTimer = [] {
        UserData::Instance().SetArtifactUnlockTime(Flint::ClientTime::Now());
        Artifacts::BeginUnlockArtifact(*Net::OXRestClient::Instance());
    };
    std::vector<std::uint32_t> guides;
    VaultSeams::Current().TriggerGuide = [&](std::uint32_t id) { guides.push_back(id); };
    auto* mainMenu = platform::GameObject::Create("MainMenu", Root);
    auto* icon = platform::GameObject::Create("VaultIcon", mainMenu);
    PlayArtifactAnim* anim = ArtifactLayouts::AddUnlockAnimation(*mainMenu, *icon);
    CharacterDataProto record = Stored();
    record.clear_artifactunlocktime();  // as before the tutorial's step
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    anim->StartCoroutine(anim->Play());
    StepSeconds(1.5f);
    ASSERT_TRUE(Answered("/Vault/BeginUnlock", 2));  // the login's and the animation's
    ASSERT_TRUE(Stored().has_artifactunlocktime());

    record = Stored();
    record.mutable_artifactunlocktime()->set_seconds(record.artifactunlocktime().seconds() -
                                                     21 * 60);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    Artifacts::UnlockArtifact(*rest, 1, {});
    anim->PlayBack();
    ASSERT_TRUE(Arrived([&] { return StoredLevel(Stored(), 1) == 1; }));
    StepSeconds(1.5f);
    EXPECT_EQ(guides, std::vector<std::uint32_t>{PlayArtifactAnim::NextGuide});
    ASSERT_TRUE(Arrived([&] {
        return Data::FindFirst(UserData::Instance().Artifacts(),
                               [](const Data::ArtifactData& a) { return a.ID() == 1; }) != nullptr;
    }));
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
