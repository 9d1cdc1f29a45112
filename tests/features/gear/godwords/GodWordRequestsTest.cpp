// The god-word requests and their appliers: records written in place or appended, item totals,
// refusals, the activation order that the supporter's look-up relies on, the evolve's follow-ups, and
// insert, compound, evolve and activation as the local server stores them.
#include <gtest/gtest.h>

#include "GodWordFixture.h"
#include "Messages/TavernMsg.pb.h"
#include "features/gear/godwords/GodWordRequests.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::GodWords::Test {
namespace {

using Message::TavernMsg;

class GodWordRequestsTest : public GodWordFixture {
protected:
    static GodWordMsg Reply(std::int64_t entries) {
        GodWordMsg reply;
        reply.set_success(true);
        auto* item = reply.add_items();
        item->set_id(kFirstEntry);
        item->set_count(entries);
        return reply;
    }
};

TEST_F(GodWordRequestsTest, RepliesWriteTheirGodWordInPlaceOrAppendIt) {
    SignIn();
    const auto sample = Word(kSample);
    ASSERT_TRUE(sample);
    std::vector<std::uint32_t> levels;
    std::vector<bool> third;
    auto levelWatch = sample->Level()->SkipLatestValueOnSubscribe().Subscribe(
        [&](std::uint32_t level) { levels.push_back(level); });
    auto slotWatch = sample->GetInserts()[2]->SkipLatestValueOnSubscribe().Subscribe(
        [&](bool inserted) { third.push_back(inserted); });

    // No god word in the reply: the records stay, the items are taken.
    Answer("/GodWord/Insert", Reply(7));
    GodWords::InsertGodWord(*rest, kSample, 2);
    ASSERT_TRUE(Arrived([] { return UserData::Instance().GetItemCount(kFirstEntry) == 7; }));
    EXPECT_EQ(UserData::Instance().GodWords()->Count(), 1);

    // The held id: the same object takes the slot; its level watchers hear nothing.
    GodWordMsg slot = Reply(6);
    auto* target = slot.mutable_targetgodword();
    target->set_id(kSample);
    target->set_eid(1);
    target->set_level(2);
    target->set_inserted3(true);
    Answer("/GodWord/Insert", slot);
    GodWords::InsertGodWord(*rest, kSample, 2);
    ASSERT_TRUE(Arrived([] { return UserData::Instance().GetItemCount(kFirstEntry) == 6; }));
    EXPECT_EQ(Word(kSample), sample);
    EXPECT_EQ(third, std::vector<bool>{true});
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(UserData::Instance().GetItemCount(kFirstEntry), 6);

    // A new id is appended, the collection announcing it.
    std::vector<std::uint32_t> added;
    auto addWatch = UserData::Instance().GodWords()->ObserveAdd().Subscribe(
        [&](const auto& e) { added.push_back(e.Value->Id()); });
    GodWordMsg fresh = Reply(6);
    fresh.mutable_targetgodword()->set_id(9);
    fresh.mutable_targetgodword()->set_eid(3);
    fresh.mutable_targetgodword()->set_level(1);
    bool heard = false;
    Answer("/GodWord/Compound", fresh);
    GodWords::CompoundGodWord(*rest, kFirstEntry, [&](const GodWordMsg&) { heard = true; });
    ASSERT_TRUE(Arrived([&] { return heard; }));
    EXPECT_EQ(added, std::vector<std::uint32_t>{9});
    ASSERT_TRUE(Word(9));
    EXPECT_EQ(Word(9)->Eid(), 3u);
    levelWatch.Dispose();
    slotWatch.Dispose();
    addWatch.Dispose();
}

TEST_F(GodWordRequestsTest, RefusalsChangeNothingAndARefusedEvolveShowsItsText) {
    SignIn();
    GodWordMsg refused = Reply(0);
    refused.set_success(false);
    refused.set_message("不行");
    refused.mutable_targetgodword()->set_id(kSample);
    refused.mutable_targetgodword()->set_level(3);
    for (const char* path : {"/GodWord/Insert", "/GodWord/Compound", "/GodWord/Evolve"})
        Answer(path, refused);
    const std::int64_t held = UserData::Instance().GetItemCount(kFirstEntry);
    std::optional<GodWordMsg> compounded;
    GodWords::InsertGodWord(*rest, kSample, 0);
    GodWords::CompoundGodWord(*rest, kFirstEntry, [&](const GodWordMsg& r) { compounded = r; });
    ASSERT_TRUE(Arrived([&] { return compounded.has_value(); }));
    EXPECT_EQ(compounded->message(), "不行");  // the caller hears a refusal too
    EXPECT_TRUE(targets->bars.empty());
    GodWords::EvolveGodWord(*rest, kSample);
    ASSERT_TRUE(Arrived([&] { return !targets->bars.empty(); }));
    EXPECT_EQ(targets->bars,
              std::vector<std::string>{UI::TranslationManager::GetTransResultById(10236)});
    EXPECT_EQ(Word(kSample)->GetLevel(), 2u);
    EXPECT_EQ(UserData::Instance().GetItemCount(kFirstEntry), held);
    EXPECT_TRUE(services->points.empty());
}

TEST_F(GodWordRequestsTest, AnEvolveOutsideTheActivityWindowRefreshesNoPoints) {
    SignIn();
    // Long after registration no activity point type is running.
    Flint::ClientTime::setTime(platform::DateTime::UtcNow().AddDays(3650));
    GodWordMsg evolved;
    evolved.set_success(true);
    evolved.mutable_targetgodword()->set_id(kSample);
    evolved.mutable_targetgodword()->set_eid(1);
    evolved.mutable_targetgodword()->set_level(3);
    Answer("/GodWord/Evolve", evolved);
    GodWords::EvolveGodWord(*rest, kSample);
    ASSERT_TRUE(Arrived([&] { return Word(kSample)->GetLevel() == 3u; }));
    EXPECT_TRUE(services->points.empty());
}

TEST_F(GodWordRequestsTest, ActivationAddsTheRecordBeforeTheSupporterNamesIt) {
    SignIn([](CharacterDataProto& r) { Hold(r, kMaterial, 300); });
    const auto supporter = UserData::Instance().GetSupporter(1002);
    ASSERT_TRUE(supporter);
    ASSERT_FALSE(supporter->GodWordId()->Value());
    std::vector<std::shared_ptr<GodWordData>> named;
    std::vector<bool> heldWhenNamed;
    auto watch = supporter->GodWordId()->SkipLatestValueOnSubscribe().Subscribe(
        [&](const std::shared_ptr<GodWordData>& word) {
            named.push_back(word);
            heldWhenNamed.push_back(word && UserData::Instance().GetGodWord(word->Id()) == word);
        });
    const auto& request = Supporters::SupporterCardSeams::Current().RequestActiveSupporterGodWord;
    ASSERT_TRUE(request);
    const auto reply = Await(request(1002));
    ASSERT_TRUE(reply && reply->success()) << (reply ? reply->message() : "no reply");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(heldWhenNamed, std::vector<bool>{true});
    // The server's record and the client's agree: the supporter's default suit at level 1.
    const auto record = Stored();  // the pointer below reads into it
    const auto* stored = StoredWord(record, reply->supporter().godwordid());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(named[0]->Eid(), stored->eid());
    EXPECT_EQ(named[0]->Eid(), 6u);  // a magic mage
    EXPECT_EQ(named[0]->GetLevel(), 1u);
    EXPECT_EQ(named[0]->GetInsertState(), (std::array<bool, 6>{}));

    // Asked again, the server refuses: nothing changes, the reply is still the result.
    const auto again = Await(request(1002));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->success());
    EXPECT_EQ(supporter->GodWordId()->Value(), named[0]);
    EXPECT_EQ(UserData::Instance().GodWords()->Count(), 2);
    watch.Dispose();
}

TEST_F(GodWordRequestsTest, SixInsertsACompoundAndAnEvolveAsStored) {
    SignIn([](CharacterDataProto& r) {
        HoldEntries(r, 1);
        Hold(r, kFirstEntry + 5, 0);  // the sixth entry is crafted
        Hold(r, kFirstEntry + 4, 2);
        Hold(r, 100004, 100);
    });
    bool crafted = false;
    GodWords::CompoundGodWord(*rest, kFirstEntry + 5,
                              [&](const GodWordMsg& r) { crafted = r.success(); });
    ASSERT_TRUE(Arrived([&] { return crafted; }));
    EXPECT_EQ(UserData::Instance().GetItemCount(kFirstEntry + 5), 1);
    EXPECT_EQ(UserData::Instance().GetItemCount(kFirstEntry + 4), 1);
    EXPECT_EQ(UserData::Instance().GetItemCount(100004), 40);
    EXPECT_EQ(Count(Stored(), 100004), 40);

    const auto sample = Word(kSample);
    for (std::int32_t slot = 0; slot < 6; ++slot) {
        GodWords::InsertGodWord(*rest, kSample, slot);
        ASSERT_TRUE(Arrived([&] { return sample->GetInsertState()[slot]; })) << slot;
    }
    EXPECT_EQ(StoredWord(Stored(), kSample)->inserted6(), true);
    EXPECT_EQ(UserData::Instance().GetItemCount(kFirstEntry), 0);

    GodWords::EvolveGodWord(*rest, kSample);
    ASSERT_TRUE(Arrived([&] { return sample->GetLevel() == 3u; }));
    EXPECT_EQ(Word(kSample), sample);
    EXPECT_EQ(sample->GetInsertState(), (std::array<bool, 6>{}));  // the new level starts empty
    const auto record = Stored();  // the pointer below reads into it
    const auto* stored = StoredWord(record, kSample);
    EXPECT_EQ(stored->level(), 3u);
    EXPECT_FALSE(stored->inserted1());

    // Level 3 is the sample's top: a further evolve is refused.
    GodWords::EvolveGodWord(*rest, kSample);
    ASSERT_TRUE(Arrived([&] { return !targets->bars.empty(); }));
    EXPECT_EQ(StoredWord(Stored(), kSample)->level(), 3u);
}

}  // namespace
}  // namespace Orvex::GodWords::Test
