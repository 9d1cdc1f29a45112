// Supporter artifact records on supporters: the appliers, the list wrapper's filter and sort rules,
// and the equip, upgrade and lock requests against canned replies and as the local server stores
// them.
#include <gtest/gtest.h>

#include "ArtifactFixture.h"
#include "Configs/SupportArtifact.pb.h"
#include "Messages/TavernMsg.pb.h"
#include "data/gear/EquipSupporterArtifactMsg.h"
#include "data/gear/SupporterRecord.h"
#include "data/hero/CombatPointBatch.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "platform/rx/MessageBroker.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "state/records/SupporterData.h"
#include "state/sinks/StoreAppliers.h"

namespace Orvex::Artifacts::Test {
namespace {

using Config::SupporterCareer;
using Data::SortType;
using Data::SupporterArtifactDataForUI;
using Message::TavernMsg;

// Counts the combat-power batches that replies run.
class CountingBatch final : public Data::CombatPointBatch {
public:
    // The writes must run here, before returning, because the reply's changes are inside them; a
    // batch that only counted would leave the store unchanged. One call is one batch, however many
    // records it writes.
    void Run(const std::function<void()>& writes) override {
        ++runs;
        writes();
    }
    int runs = 0;
};

// Watches the two side effects of equip replies, the combat-power batches and the broker messages,
// through a counting batch and a subscription that copies each message. Piece and Wrapper read the
// client's store, while StoredPiece and StoredSlot read a character record such as the one the
// local server keeps. Comparing both sides shows whether a request changed the client and the
// server alike.
class SupporterArtifactRecordsTest : public ArtifactFixture {
protected:
    static constexpr std::uint32_t kWorn = 31;       // 3101, level 2, on 1001 slot 1
    static constexpr std::uint32_t kDuplicate = 42;  // 3101, level 1, free
    static constexpr std::uint32_t kOnSecond = 41;   // 3106 (General, slot 2), on 1002 slot 2
    static constexpr std::uint32_t kAboveRank = 43;  // 3107 (Warrior, slot 2), rank 5
    static constexpr std::uint32_t kMage = 44;       // 3103 (Mage, slot 2)

    void SetUp() override {
        ArtifactFixture::SetUp();
        // Installed per test, so runs starts at 0 each time.
        Data::CombatPointBatch::Install(batch);
        messageWatch = platform::rx::MessageBroker::Default()
                           .Receive<Data::EquipSupporterArtifactMsg>()
                           .Subscribe([this](const auto& m) { messages.push_back(m); });
    }
    void TearDown() override {
        // The default broker outlives the fixture and the callback captures this, so the
        // subscription ends first. The batch is then uninstalled before the base fixture is torn
        // down.
        messageWatch.Dispose();
        Data::CombatPointBatch::Install(nullptr);
        ArtifactFixture::TearDown();
    }

    static std::shared_ptr<Data::SupporterArtifactData> Piece(std::uint32_t id) {
        return UserData::Instance().GetSupporterArtifact(id);
    }
    // Looks the id up without inserting, so asking for an unknown piece gives null and leaves the
    // cache as it was.
    static std::shared_ptr<SupporterArtifactDataForUI> Wrapper(std::uint32_t id) {
        const auto& cache = UserData::Instance().CachedSupporterArtifacts();
        const auto found = cache.find(id);
        return found == cache.end() ? nullptr : found->second;
    }
    static Data::SupporterArtifactProto Proto(std::uint32_t id, std::uint32_t eid,
                                              std::uint32_t level, bool locked) {
        Data::SupporterArtifactProto p;
        p.set_id(id);
        p.set_eid(eid);
        p.set_level(level);
        p.set_locked(locked);
        return p;
    }
    // The result points into the record passed in. With a temporary such as Stored() it must be
    // used within the same expression. Null means that the record has no such piece.
    static const Data::SupporterArtifactProto* StoredPiece(const CharacterDataProto& record,
                                                           std::uint32_t id) {
        for (const auto& a : record.supporterartifacts()) {
            if (a.id() == id)
                return &a;
        }
        return nullptr;
    }
    // 0 stands for an empty slot and also for a supporter the record lacks.
    static std::uint32_t StoredSlot(const CharacterDataProto& record, std::uint32_t supporter,
                                    std::uint32_t slot) {
        for (const auto& s : record.supporters()) {
            if (s.id() == supporter)
                return Data::SupporterRecord::GetArtifactBySlot(s, slot);
        }
        return 0;
    }

    std::shared_ptr<CountingBatch> batch = std::make_shared<CountingBatch>();
    std::vector<Data::EquipSupporterArtifactMsg> messages;
    platform::rx::Disposable messageWatch;
};

TEST_F(SupporterArtifactRecordsTest, AppliersUpdateInPlaceOrAppendKeepingTheFirstWrapper) {
    SignIn();
    auto& pieces = *UserData::Instance().SupporterArtifacts();
    const auto held = Piece(kWorn);
    ASSERT_TRUE(held);
    const int before = pieces.Count();
    int adds = 0;
    auto addWatch = pieces.ObserveAdd().Subscribe([&](const auto&) { ++adds; });

    // An owned id: level and lock change, kind and new flag stay, nothing is added.
    auto changed = Proto(kWorn, 4001, 3, true);
    // Set on purpose, together with the other kind 4001, to show that an update takes neither of
    // them over.
    changed.set_isnew(true);
    Data::StoreAppliers::SetLocalSupporterArtifact(changed);
    // The same object must still be held, not an equal copy, so that whoever keeps the pointer
    // sees the new level and lock.
    EXPECT_EQ(Piece(kWorn), held);
    EXPECT_EQ(held->GetLevel(), 3u);
    EXPECT_TRUE(held->Locked()->Value());
    EXPECT_EQ(held->EID(), 3101u);
    EXPECT_FALSE(held->IsNew());
    EXPECT_EQ(adds, 0);

    // Added as new with an owned id: a second record, the map keeps the first's wrapper.
    const auto wrapper = Wrapper(kWorn);
    // This applier does not look for an existing id. The list grows by one, but the cache has one
    // entry per id and keeps the wrapper of the first record.
    Data::StoreAppliers::AddSupporterArtifact(Proto(kWorn, 3001, 1, false));
    EXPECT_EQ(pieces.Count(), before + 1);
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(Wrapper(kWorn), wrapper);
    EXPECT_EQ(Wrapper(kWorn)->Data(), held);
    // The callback refers to the local counter, so it is released before the test ends.
    addWatch.Dispose();
}

TEST_F(SupporterArtifactRecordsTest, FilterAndSortRules) {
    SignIn();
    const auto general = Wrapper(kOnSecond);  // rank 4, General, slot 2
    const auto mage = Wrapper(kMage);         // rank 3, Mage, slot 2
    ASSERT_TRUE(general && mage && general->Cfg() && mage->Cfg());
    // Mage is off and General is left out, which separates "set to false" from "not in the map".
    const SupporterArtifactDataForUI::CareerFilter others{{SupporterCareer::Warrior, true},
                                                          {SupporterCareer::Assassin, true},
                                                          {SupporterCareer::Mage, false},
                                                          {SupporterCareer::Archer, true},
                                                          {SupporterCareer::Oracle, true}};
    struct Case {
        const char* name;
        SupporterArtifactDataForUI::QualityFilter quality;
        SupporterArtifactDataForUI::CareerFilter career;
        std::vector<std::uint32_t> slots;
        bool general, mage;
    } cases[] = {
        {"empty career map", {}, {}, {2}, false, false},
        {"empty quality map", {}, {{SupporterCareer::Mage, true}}, {2}, true, true},
        {"General passes a map of the other five", {}, others, {2}, true, false},
        {"quality false", {{4, false}}, {{SupporterCareer::Mage, true}}, {2}, false, true},
        {"slot not listed", {}, {{SupporterCareer::Mage, true}}, {1, 3}, false, false},
        {"no slots", {}, {{SupporterCareer::Mage, true}}, {}, false, false},
    };
    // Every case sets all filters again on the same two wrappers, so nothing carries over. IsMatch
    // needs quality, career and slot to agree. With quality 4 off, the rank 4 General piece fails,
    // while the rank 3 Mage piece has no entry and passes. An empty quality map accepts
    // everything, but an empty career map or slot list accepts nothing.
    for (const Case& c : cases) {
        for (const auto& w : {general, mage}) {
            w->ApplyFilter(c.quality, {}, c.career);
            w->ApplySlot(c.slots);
        }
        EXPECT_EQ(general->IsMatch(), c.general) << c.name;
        EXPECT_EQ(mage->IsMatch(), c.mage) << c.name;
    }

    general->SetInBattle(true);
    // Special puts worn pieces apart: 1 when in battle, 0 otherwise.
    EXPECT_EQ(general->GetSortOrder(SortType::Special), 1);
    EXPECT_EQ(mage->GetSortOrder(SortType::Special), 0);
    EXPECT_EQ(general->GetSortOrder(SortType::Rank), 1);
    // The table's rank, 4 for this piece, comes back under Quality; Rank gives a different number,
    // 1.
    EXPECT_EQ(general->GetSortOrder(SortType::Quality), 4);
    // Sorting by ID uses the kind 3106, not the piece's own id 41.
    EXPECT_EQ(general->GetSortOrder(SortType::ID), 3106);
    // Sort types that mean nothing for these pieces give 0, so they do not affect the order.
    for (auto other :
         {SortType::SkillLevel, SortType::CombatPoint, SortType::Artifact, SortType::Profession})
        EXPECT_EQ(general->GetSortOrder(other), 0);

    // A kind the table lacks: no row, never matched; the preview convention.
    auto lost = std::make_shared<Data::SupporterArtifactData>();
    lost->SetEID(9999);
    SupporterArtifactDataForUI unknown(lost);
    unknown.ApplyFilter({}, {}, others);
    EXPECT_EQ(unknown.Cfg(), nullptr);
    EXPECT_FALSE(unknown.IsMatch());
    const auto preview = SupporterArtifactDataForUI::Preview(3106);
    // A preview has no owned record, so its id is made from the kind: 3106 * 10000 = 31060000.
    EXPECT_EQ(preview->Data()->ID(), 31060000u);
    EXPECT_EQ(preview->Data()->GetLevel(), 1u);
    EXPECT_FALSE(preview->InBattle());
}

TEST_F(SupporterArtifactRecordsTest, EquipRepliesPublishOnlyOnSuccessAndSkipUnknownSupporters) {
    SignIn();
    // Refused, naming 1001 with slot 2 set: applied in one batch, marks recomputed, no message.
    TavernMsg refused;
    refused.set_message("无法装备");
    auto* first = refused.add_supporters();
    first->set_id(1001);
    first->set_supporterartifact2(kDuplicate);
    // The handler is called directly, without a request, so the reply can hold combinations chosen
    // by the test. success is not set and so reads as false.
    Artifacts::HandleEquipSupporterArtifactMsg(refused, 1001, kDuplicate, 2);
    EXPECT_EQ(batch->runs, 1);
    EXPECT_TRUE(messages.empty());
    // The mark shows that the supporter data was applied although the reply was a refusal.
    EXPECT_TRUE(Wrapper(kDuplicate)->InBattle());

    // Accepted, naming a supporter the player lacks: only the held one applies.
    TavernMsg accepted;
    accepted.set_success(true);
    auto* known = accepted.add_supporters();
    known->set_id(1001);
    known->set_supporterartifact2(kMage);
    accepted.add_supporters()->set_id(1999);
    Artifacts::HandleEquipSupporterArtifactMsg(accepted, 1001, kMage, 2);
    // Two supporters are named, yet the reply adds a single batch: 1 + 1 = 2.
    EXPECT_EQ(batch->runs, 2);
    EXPECT_FALSE(UserData::Instance().GetSupporter(1999));
    // The handler applies what the reply says without checking career; the server test below has
    // this same Mage piece refused for 1001.
    EXPECT_EQ(UserData::Instance().GetSupporter(1001)->GetArtifactBySlot(2), kMage);
    // 44 has replaced 42 in slot 2, so the recomputed marks must also clear the old piece.
    EXPECT_FALSE(Wrapper(kDuplicate)->InBattle());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].supporterId, 1001u);
    EXPECT_EQ(messages[0].artifactId, kMage);
    EXPECT_EQ(messages[0].slot, 2u);
}

TEST_F(SupporterArtifactRecordsTest, UpgradeReplyNamingAnUnownedPieceStillAppliesTheTarget) {
    SignIn();
    const int before = UserData::Instance().SupporterArtifacts()->Count();
    TavernMsg reply;
    reply.set_success(true);
    // The player holds no piece 999. Its removal must do nothing and must not keep the upgraded
    // piece from being applied.
    reply.add_soldsupporterartifacts(999);
    *reply.mutable_supporterartifact() = Proto(kWorn, 3001, 3, false);
    Answer("/Tavern/UpgradeArtifact", reply);
    Artifacts::UpgradeSupporterArtifact(*rest, kWorn, {999});
    ASSERT_TRUE(Arrived([] { return Piece(kWorn)->GetLevel() == 3; }));
    // Nothing was removed for 999, and the target was updated in place, not added again.
    EXPECT_EQ(UserData::Instance().SupporterArtifacts()->Count(), before);
}

TEST_F(SupporterArtifactRecordsTest, LocalServerEquipsMovesUpgradesAndLocks) {
    SignIn();
    // Fetched before the move, so the later check also shows that this same object was updated.
    const auto second = UserData::Instance().GetSupporter(1002);
    // Moving 1002's piece onto 1001: both records and both supporters change.
    Artifacts::RequestEquipSupporterArtifact(*rest, 1001, kOnSecond, 2);
    // The message is published only for an accepted reply, so its arrival means that the move went
    // through.
    ASSERT_TRUE(Arrived([&] { return messages.size() == 1; }));
    EXPECT_EQ(StoredSlot(Stored(), 1001, 2), kOnSecond);
    EXPECT_EQ(StoredSlot(Stored(), 1002, 2), 0u);
    EXPECT_EQ(second->GetArtifactBySlot(2), 0u);
    EXPECT_TRUE(Wrapper(kOnSecond)->InBattle());

    // Above the rank, of another career or of another slot: refused, nothing stored.
    std::size_t sent = 1;
    // Each pair breaks one rule first: 43 is above the rank, 44 is of another career, and the last
    // one also asks for slot 3 although 44 belongs to slot 2.
    for (auto [piece, slot] :
         {std::pair{kAboveRank, 2u}, std::pair{kMage, 2u}, std::pair{kMage, 3u}}) {
        // Read just before each request, because slot 2 now holds the piece moved above and slot 3
        // has its own content.
        const std::uint32_t worn = StoredSlot(Stored(), 1001, slot);
        Artifacts::RequestEquipSupporterArtifact(*rest, 1001, piece, slot);
        // A refusal changes nothing that could be waited for, so the test waits for the answer
        // count. The accepted move was number 1, and these are 2, 3 and 4.
        ASSERT_TRUE(Answered("/Tavern/EquipSupporterArtifact", ++sent));
        EXPECT_EQ(StoredSlot(Stored(), 1001, slot), worn) << piece;
    }
    EXPECT_EQ(messages.size(), 1u);

    // Upgrading 31 with its level-1 duplicate; then locking it.
    Artifacts::UpgradeSupporterArtifact(*rest, kWorn, {kDuplicate});
    ASSERT_TRUE(Arrived([] { return Piece(kWorn)->GetLevel() == 3; }));
    EXPECT_FALSE(Piece(kDuplicate));
    EXPECT_EQ(StoredPiece(Stored(), kWorn)->level(), 3u);
    EXPECT_EQ(StoredPiece(Stored(), kDuplicate), nullptr);
    Artifacts::LockSupporterArtifact(*rest, kWorn, true);
    ASSERT_TRUE(Arrived([] { return Piece(kWorn)->Locked()->Value(); }));
    // The client shows the lock, and the server's record must hold it too.
    EXPECT_TRUE(StoredPiece(Stored(), kWorn)->locked());
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
