// The gem requests through the local server: taking gems out of the sockets, the count check before
// a one-key compose, and composing, with the reward pop-ups they show.
#include <gtest/gtest.h>

#include "EquipmentFixture.h"
#include "Messages/GemMsg.pb.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::Equipment::Test {
namespace {

constexpr std::uint32_t kRed1 = 102001;
constexpr std::uint32_t kRed2 = 102002;

// Both helpers pass a request through Answered and return its verdict, so a test can treat an
// asynchronous call as a plain true or false.
class GemRequestsTest : public EquipmentFixture {
protected:
    bool Unload(std::uint32_t key, bool all) {
        return Answered([&](auto done) { Equipment::OneKeyGemUnload(*rest, key, all, done); });
    }
    bool Sync(std::uint32_t key, std::uint32_t count, std::uint32_t melting) {
        return Answered([&](auto done) { Equipment::GemSync(*rest, key, count, melting, done); });
    }
    // Gem A in sockets 0 and 8, gem B in socket 2; no stack of either.
    void SignInWithSockets() {
        // The record's gem fields count from 1, so gem9 is socket 8 and gem3 is socket 2. The
        // field for socket 0 is not set here: its gem A comes with the record SignIn starts from.
        SignIn([](CharacterDataProto& r) {
            r.set_gem9(kGemA);
            r.set_gem3(kGemB);
            // Without a stack of gem A the bag starts at 0, so the counts after unloading equal
            // the number of sockets emptied.
            Drop(r, kGemA);
        });
    }
};

TEST_F(GemRequestsTest, UnloadingTakesEveryGemOrOneKindIntoTheBag) {
    SignInWithSockets();
    UserData& user = UserData::Instance();
    // With the second argument false the key picks the kind. Gem A sits in two sockets, so the bag
    // goes from 0 to 2 while gem B stays where it is.
    ASSERT_TRUE(Unload(kGemA, false));
    EXPECT_EQ(user.Gem(1)->Value(), 0u);
    EXPECT_EQ(user.Gem(9)->Value(), 0u);
    EXPECT_EQ(user.Gem(3)->Value(), kGemB);
    EXPECT_EQ(user.GetItemCount(kGemA), 2);
    ExpectStoreIsStored();

    ASSERT_TRUE(Unload(kGemA, false));  // nothing matches: true, unchanged
    EXPECT_EQ(user.GetItemCount(kGemA), 2);
    ASSERT_TRUE(Unload(0, false));  // an empty socket holds no gem 0
    // Were key 0 matched against the sockets, the empty ones would pass for gems and a stack with
    // id 0 would appear in the bag.
    EXPECT_EQ(user.GetItem(0), nullptr);
    EXPECT_EQ(user.Gem(3)->Value(), kGemB);
    // With the second argument true the key no longer selects: 0 is passed, yet gem B leaves its
    // socket.
    ASSERT_TRUE(Unload(0, true));
    EXPECT_EQ(user.Gem(3)->Value(), 0u);
    EXPECT_EQ(user.GetItemCount(kGemB), 1);
    ExpectStoreIsStored();
}

TEST_F(GemRequestsTest, UnloadingAllCountsEachGemOnce) {
    SignInWithSockets();
    UserData& user = UserData::Instance();
    // Three sockets hold gems of two kinds, so one call must add 2 to one stack and 1 to the
    // other. The loop below then checks all 24 sockets for leftovers.
    ASSERT_TRUE(Unload(0, true));
    EXPECT_EQ(user.GetItemCount(kGemA), 2);
    EXPECT_EQ(user.GetItemCount(kGemB), 1);
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(user.Gem(n)->Value(), 0u) << n;
    ExpectStoreIsStored();
}

TEST_F(GemRequestsTest, SyncAdoptsOnlyTheServersTwoCounts) {
    SignIn([](CharacterDataProto& r) {
        Hold(r, kRed1, 4);
        Hold(r, kMelting, 300);
    });
    UserData& user = UserData::Instance();
    EXPECT_TRUE(Sync(kRed1, 4, 300));
    // Invented counts: the server answers its own, which the client takes; the record stays.
    const std::string before = Stored().SerializeAsString();
    // The client's own count is set to the invented 40 as well, so the return to 4 below can come
    // only from the server's answer.
    user.GetItemSafely(kRed1)->Count()->SetValue(40);
    EXPECT_FALSE(Sync(kRed1, 40, 300));
    EXPECT_EQ(user.GetItemCount(kRed1), 4);
    EXPECT_EQ(Stored().SerializeAsString(), before);
    ExpectStoreIsStored();

    // The cases share one bag and run in order, so the expected counts carry over. "false,5,120"
    // sets 5 and 120, the quoted answer then sets 6 and 121, and the later bodies must leave those
    // alone: they lack a count, have an unknown first word, or are empty. Quotes around the whole
    // body are accepted.
    struct Case {
        const char* body;
        bool agreed;
        std::int64_t gems, melting;
    };
    for (const Case& c : {Case{"\"true\"", true, 4, 300}, Case{"false,5,120", false, 5, 120},
                          Case{"\"false,6,121\"", false, 6, 121}, Case{"false", false, 6, 121},
                          Case{"false,7", false, 6, 121}, Case{"maybe,8,9", false, 6, 121},
                          Case{"", false, 6, 121}}) {
        Answer<std::string>("/Gem/Sync", c.body);
        EXPECT_EQ(Sync(kRed1, 4, 300), c.agreed) << c.body;
        EXPECT_EQ(user.GetItemCount(kRed1), c.gems) << c.body;
        EXPECT_EQ(user.GetItemCount(kMelting), c.melting) << c.body;
    }
}

TEST_F(GemRequestsTest, ComposingShowsWhatRose) {
    // One compose takes 3 gems and the 200 melting passed in the call: 3 - 3 = 0 gems, 250 - 200 =
    // 50 melting, and one gem of the next id.
    SignIn([](CharacterDataProto& r) {
        Hold(r, kRed1, 3);
        Hold(r, kMelting, 250);
    });
    UserData& user = UserData::Instance();
    EXPECT_TRUE(Answered([&](auto done) { Equipment::ComposeGem(*rest, kRed1, 200, done); }));
    EXPECT_EQ(user.GetItemCount(kRed1), 0);
    EXPECT_EQ(user.GetItemCount(kRed2), 1);
    EXPECT_EQ(user.GetItemCount(kMelting), 50);
    // The melting and the spent gems went down, so the pop-up lists the new gem alone.
    ASSERT_EQ(targets->rewards.size(), 1u);
    EXPECT_EQ(targets->rewards[0], (RecordedTargets::Items{{kRed2, 1}}));
    EXPECT_EQ(targets->titles[0], 10184);
    ExpectStoreIsStored();
    // No gems are left after the first compose, so the same call now fails and leaves one message
    // bar.
    EXPECT_FALSE(Answered([&](auto done) { Equipment::ComposeGem(*rest, kRed1, 200, done); }));
    EXPECT_EQ(targets->bars.size(), 1u);

    // (A, 0) and (B, 4) while 3 of A and 2 of B are held: only B rose, by 2.
    user.GetItemSafely(kGemA)->Count()->SetValue(3);
    user.GetItemSafely(kGemB)->Count()->SetValue(2);
    Message::GemMsg reply;
    reply.set_success(true);
    reply.set_melting(10);
    // The counts in a reply are totals that replace what is held, not amounts to add, so the
    // client has to compare them with the old counts to find what rose.
    for (auto [id, count] : {std::pair{kGemA, 0}, std::pair{kGemB, 4}}) {
        auto* gem = reply.add_gems();
        gem->set_id(id);
        gem->set_count(count);
    }
    Answer("/Gem/Compose", reply);
    EXPECT_TRUE(Answered([&](auto done) { Equipment::ComposeGem(*rest, kGemA, 0, done); }));
    EXPECT_EQ(user.GetItemCount(kGemA), 0);
    EXPECT_EQ(user.GetItemCount(kGemB), 4);
    EXPECT_EQ(user.GetItemCount(kMelting), 10);
    EXPECT_EQ(targets->rewards.back(), (RecordedTargets::Items{{kGemB, 2}}));

    // One key: the pop-up shows the target and the count asked for, none for a count of 0.
    Answer("/Gem/OneKeyCompose", reply);
    // The reply reports success in both calls below, so the number of pop-ups is kept to show that
    // a requested count of 0 adds none.
    const std::size_t shown = targets->rewards.size();
    EXPECT_TRUE(
        Answered([&](auto done) { Equipment::OneKeyGemCompose(*rest, kGemA, kGemB, 0, done); }));
    EXPECT_EQ(targets->rewards.size(), shown);
    EXPECT_TRUE(
        Answered([&](auto done) { Equipment::OneKeyGemCompose(*rest, kGemA, kGemB, 2, done); }));
    EXPECT_EQ(targets->rewards.back(), (RecordedTargets::Items{{kGemB, 2}}));
}

TEST_F(GemRequestsTest, OneKeyComposeSpendsThreeGemsAndTheCostPerGem) {
    // Two gems take 2 × 3 = 6 of the 7 held, which leaves 1. At the 200 melting used in the
    // compose test above they need 400, which the 500 covers.
    SignIn([](CharacterDataProto& r) {
        Hold(r, kRed1, 7);
        Hold(r, kMelting, 500);
    });
    EXPECT_TRUE(Sync(kRed1, 7, 500));
    EXPECT_TRUE(
        Answered([&](auto done) { Equipment::OneKeyGemCompose(*rest, kRed1, kRed2, 2, done); }));
    UserData& user = UserData::Instance();
    EXPECT_EQ(user.GetItemCount(kRed1), 1);
    EXPECT_EQ(user.GetItemCount(kRed2), 2);
    ExpectStoreIsStored();
}

}  // namespace
}  // namespace Orvex::Equipment::Test
