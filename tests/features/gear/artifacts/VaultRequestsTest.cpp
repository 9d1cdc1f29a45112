// The vault requests and appliers against the local server: records updated in place, the
// equipped artifact named by a reply, a refused upgrade, the wait menu, a reply that does not
// read, and equip, upgrade, condition unlock at login and the timed unlock as they are stored.
#include <gtest/gtest.h>

#include "ArtifactFixture.h"
#include "Messages/VaultMsg.pb.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "platform/base/TimeSpan.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Artifacts::Test {
namespace {

using Message::VaultMsg;

// Exercises the artifact requests and the code that applies their replies. Most tests sign a
// character in, send a request and wait with Answered or Arrived, because replies come back later.
// Results are then read on two sides: the client's in UserData through Held and Equipped, the
// server's in the record that Stored returns. Answer scripts the reply for one path and has to be
// called before the request that should meet it.
class VaultRequestsTest : public ArtifactFixture {
protected:
    static std::shared_ptr<Data::ArtifactData> Held(std::uint32_t id) {
        return Data::FindFirst(UserData::Instance().Artifacts(),
                               [id](const Data::ArtifactData& a) { return a.ID() == id; });
    }
    // 0 stands for no artifact equipped, so an expected 0 means the property holds null.
    static std::uint32_t Equipped() {
        const auto& a = UserData::Instance().Artifact()->Value();
        return a ? a->ID() : 0;
    }
    static VaultMsg Reply(std::uint32_t equipped) {
        VaultMsg reply;
        reply.set_success(true);
        reply.set_equipedartifact(equipped);
        return reply;
    }
};

TEST_F(VaultRequestsTest, RepliesNameTheEquippedArtifactAndAddNewOnesAtTheEnd) {
    struct Case {
        const char* what;
        VaultMsg reply;
        std::uint32_t equipped;
    };
    // This reply both carries artifact 5 and names it as equipped. The expected 5 needs the
    // artifact list applied before the equipped id is looked up; the other way round 5 would be
    // unowned and, like 99, leave none equipped.
    VaultMsg added = Reply(5);
    auto* entry = added.add_artifacts();
    entry->set_id(5);
    entry->set_level(4);
    // It names an artifact the character owns, so only the success flag keeps the equipped one
    // from changing.
    VaultMsg refused = Reply(kSecond);
    refused.set_success(false);
    const std::vector<Case> cases{
        {"0 keeps the equipped one", Reply(0), kEquipped},
        {"an unowned id leaves none equipped", Reply(99), 0},
        {"a refused reply changes nothing", refused, kEquipped},
        {"a new artifact named by the same reply", added, 5},
    };
    // Signing in again puts the equipped artifact back, otherwise the none left by id 99 would
    // carry into the refused case. The case with the new artifact has to stay last, as the checks
    // below the loop read the state it leaves.
    for (const Case& c : cases) {
        SignIn();
        Artifacts::HandleVaultMsg(c.reply);
        EXPECT_EQ(Equipped(), c.equipped) << c.what;
    }
    // 7 and 2 of the record, 3 unlocked at login, then 5 of the reply.
    const auto& all = *UserData::Instance().Artifacts();
    ASSERT_EQ(all.Count(), 4);
    EXPECT_EQ(all[3]->ID(), 5u);
    EXPECT_EQ(all[3]->Level()->Value(), 4u);  // the reply's level, not a new record's 1
    EXPECT_EQ(UserData::Instance().Artifact()->Value(), all[3]);
}

TEST_F(VaultRequestsTest, ALevelIsWrittenIntoTheWatchedRecord) {
    SignIn();
    const auto record = Held(kEquipped);
    ASSERT_TRUE(record);
    std::vector<std::uint32_t> seen;
    // The level held at subscription is skipped, so `seen` starts empty and takes only later
    // changes.
    auto watch = record->Level()->SkipLatestValueOnSubscribe().Subscribe(
        [&](std::uint32_t level) { seen.push_back(level); });
    Data::ArtifactProto proto;
    proto.set_id(kEquipped);
    proto.set_level(5);
    Artifacts::SetLocalArtifactData(&proto);
    Artifacts::SetLocalArtifactData(&proto);  // unchanged: nobody hears it
    Artifacts::SetLocalArtifactData(nullptr);
    // The level goes from 3 to 5 on the first call; the repeat and the null add no entry.
    EXPECT_EQ(seen, std::vector<std::uint32_t>{5});
    // The same object as before the update: replacing it would leave subscribers such as `watch`
    // on a record that is no longer written to.
    EXPECT_EQ(Held(kEquipped), record);
    EXPECT_EQ(UserData::Instance().Artifact()->Value(), record);
    EXPECT_EQ(UserData::Instance().Artifacts()->Count(), 3);
    // The callback refers to the local `seen` while the record lives on in UserData, so the
    // subscription must end before the test returns.
    watch.Dispose();
}

TEST_F(VaultRequestsTest, ARefusedUpgradeTakesTheServersCountsAndShowsTheLack) {
    SignIn();
    VaultMsg refused;
    refused.set_message("材料不足");
    auto* item = refused.add_items();
    item->set_id(kMaterial);
    item->set_count(3);
    Answer("/Vault/Upgrade", refused);
    bool called = false;
    Artifacts::UpgradeArtifact(*rest, kEquipped, [&] { called = true; });
    ASSERT_TRUE(Arrived([&] { return !targets->bars.empty(); }));
    EXPECT_EQ(targets->bars,
              std::vector<std::string>{UI::TranslationManager::GetTransResultById(10202)});
    EXPECT_EQ(UserData::Instance().GetItemCount(kMaterial), 3);
    EXPECT_FALSE(called);
    EXPECT_EQ(Held(kEquipped)->Level()->Value(), 3u);
}

TEST_F(VaultRequestsTest, OnlyTheUpgradeAndTheUnlockShowTheWaitMenu) {
    SignIn();
    // Each name doubles as the last part of the request path, and a call runs only when the loop
    // below reaches it.
    const std::vector<std::pair<const char*, std::function<void()>>> requests{
        {"Equip", [&] { Artifacts::EquipArtifact(*rest, kSecond); }},
        {"BeginUnlock", [&] { Artifacts::BeginUnlockArtifact(*rest); }},
        {"Upgrade", [&] { Artifacts::UpgradeArtifact(*rest, kSecond, {}); }},
        {"UnlockArtifact", [&] { Artifacts::UnlockArtifact(*rest, kAttributes, {}); }},
    };
    const std::vector<int> counted{0, 0, 1, 1};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        requests[i].second();
        // Read straight after the call, because the count returns to 0 once the reply is in. The
        // waits below let that happen, so the next request starts from 0.
        EXPECT_EQ(rest->NotReturnRpcCount(), counted[i]) << requests[i].first;
        ASSERT_TRUE(Answered(std::string("/Vault/") + requests[i].first)) << requests[i].first;
        ASSERT_TRUE(Arrived([&] { return rest->NotReturnRpcCount() == 0; })) << requests[i].first;
    }
}

// The player state's own targets reach the vault through the slots the area's registration fills.
TEST_F(VaultRequestsTest, TheStateTargetsUnlockThroughTheArtifactsSlots) {
    SignIn();
    Data::StateTargets plain;
    plain.BeginUnlockArtifact();
    ASSERT_TRUE(Answered("/Vault/BeginUnlock"));
    plain.UnlockArtifact(kAttributes);
    EXPECT_TRUE(Answered("/Vault/UnlockArtifact"));
}

TEST_F(VaultRequestsTest, AReplyThatIsNoVaultReplyChangesNothing) {
    SignIn();
    // Sent as raw text, since a VaultMsg could not hold these values: a word where the flag
    // belongs and a list where the id does. The reply is dropped as a whole, so the 2 in the list
    // equips nothing.
    Answer<std::string>("/Vault/Equip", R"({"Success":"perhaps","EquipedArtifact":[2]})");
    Artifacts::EquipArtifact(*rest, kSecond);
    ASSERT_TRUE(Answered("/Vault/Equip"));
    EXPECT_EQ(Equipped(), kEquipped);
}

TEST_F(VaultRequestsTest, EquipUpgradeUnlocksAndTheVaultCapAsStored) {
    // Promoted: the timed unlock starts; below floor 29, where no boss asks for artifact 1 yet.
    SignIn([](CharacterDataProto& r) {
        r.set_level(2);
        r.set_floor(28);
    });
    UserData& user = UserData::Instance();
    // Artifact 3's condition holds at login; artifact 1 waits for its timed unlock.
    ASSERT_NE(Held(kAttributes), nullptr);
    EXPECT_EQ(targets->unlocks, std::vector<std::uint32_t>{kAttributes});
    EXPECT_EQ(StoredLevel(Stored(), kAttributes), 1u);
    EXPECT_EQ(Held(kAttributes)->Level()->Value(), 1u);
    EXPECT_EQ(targets->begins, 1);
    ASSERT_TRUE(Answered("/Vault/BeginUnlock"));
    EXPECT_TRUE(Stored().has_artifactunlocktime());

    Artifacts::EquipArtifact(*rest, kSecond);
    ASSERT_TRUE(Arrived([&] { return Equipped() == kSecond; }));
    EXPECT_EQ(user.Artifact()->Value(), Held(kSecond));
    EXPECT_EQ(Stored().artifact(), kSecond);

    bool upgraded = false;
    Artifacts::UpgradeArtifact(*rest, kSecond, [&] { upgraded = true; });
    ASSERT_TRUE(Arrived([&] { return upgraded; }));
    // One copy of the record, so level and material count come from the same moment: one level up
    // and 100 - 10 = 90 left.
    const CharacterDataProto stored = Stored();
    EXPECT_EQ(StoredLevel(stored, kSecond), 2u);
    EXPECT_EQ(Count(stored, kMaterial), 90);  // artifact 2's first upgrade costs 10
    EXPECT_EQ(user.GetItemCount(kMaterial), 90);
    EXPECT_EQ(Held(kSecond)->Level()->Value(), 2u);

    // Collected before its 20 minutes, artifact 1 is refused; after them it comes.
    bool collected = false;
    Artifacts::UnlockArtifact(*rest, 1, [&] { collected = true; });
    // The count runs over the whole test: the first answer was artifact 3's unlock at login, this
    // refusal is the second.
    ASSERT_TRUE(Answered("/Vault/UnlockArtifact", 2));
    EXPECT_FALSE(collected);
    EXPECT_EQ(Held(1), nullptr);
    CharacterDataProto record = Stored();
    // Instead of waiting, the stored time is moved back by 21 x 60 = 1260 seconds, just past the
    // 1200 that 20 minutes take.
    record.mutable_artifactunlocktime()->set_seconds(record.artifactunlocktime().seconds() -
                                                     21 * 60);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    Artifacts::UnlockArtifact(*rest, 1, [&] { collected = true; });
    ASSERT_TRUE(Arrived([&] { return collected; }));
    ASSERT_NE(Held(1), nullptr);
    EXPECT_EQ(StoredLevel(Stored(), 1), 1u);

    // Without the vault's level the server allows no upgrade.
    record = Stored();
    // `record` was read again above because the whole character is written back; the earlier copy
    // would drop artifact 1, unlocked since.
    SetVault(record, 0);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    Artifacts::UpgradeArtifact(*rest, kSecond, {});
    ASSERT_TRUE(Answered("/Vault/Upgrade", 2));
    EXPECT_EQ(StoredLevel(Stored(), kSecond), 2u);
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
