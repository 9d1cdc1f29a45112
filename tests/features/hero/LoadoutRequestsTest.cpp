// The four loadout requests against the running local server: a slot bought, renamed, saved and
// applied changes the stored record and the player's copy alike; the buy's "name,id" text and its
// fallbacks; observers see the current set-up's snapshot before its name; the purchase report's
// price; apply with things the player lacks; refusals change nothing and skip the callback.
#include <gtest/gtest.h>

#include "HeroScreenFixture.h"
#include "framework/schema/SchemaCodec.h"
#include "ui/localization/TranslationManager.h"
#include "features/hero/HeroRequests.h"

namespace Orvex::Hero::Test {
namespace {

using Message::BuyItemMsg;

// OtherSetUp and FirstSetUp are passed to SignIn as patches of the stored record and undo each
// other: both write the same seven fields. A field added to one has to be added to the other, or a
// value from the first patch outlives the second.
class LoadoutRequestsTest : public HeroScreenFixture {
protected:
    // The stored record's set-up changed to another one: the team's first two swapped, the first
    // two skills swapped, artifact 2, and the gem moved from socket 1 to socket 3.
    static void OtherSetUp(CharacterDataProto& r) {
        r.set_supporter1(1009);
        r.set_supporter2(1001);
        r.set_skill1(502);
        r.set_skill2(501);
        r.set_artifact(2);
        r.set_gem1(0);
        r.set_gem3(102001);
    }
    static void FirstSetUp(CharacterDataProto& r) {
        r.set_supporter1(1001);
        r.set_supporter2(1009);
        r.set_skill1(501);
        r.set_skill2(502);
        r.set_artifact(7);
        r.set_gem1(102001);
        r.set_gem3(0);
    }
};

TEST_F(LoadoutRequestsTest, ASlotIsBoughtRenamedSavedAndAppliedOnTheServer) {
    SignIn([](CharacterDataProto& r) { r.set_diamond(1000); });
    UserData& user = UserData::Instance();
    std::vector<std::pair<std::string, std::uint32_t>> seen;
    // Name and id are copied at the moment of the add, so that what the observer saw can be told
    // apart from what the loadout holds once the reply has been handled.
    auto watch = user.BattleConfig()->ObserveAdd().Subscribe(
        [&seen](const auto& added) { seen.emplace_back(added.Value->name(), added.Value->id()); });

    Send([&](auto done) { Hero::BuyOneConfigSlot(*rest, done); });
    // Ended here so that whatever the later sign-ins and saves add cannot reach the list, which is
    // expected to hold one entry.
    watch.Dispose();
    ASSERT_EQ(user.BattleConfig()->Count(), 1);
    EXPECT_EQ(Loadout(0)->name(), "配置1");
    EXPECT_EQ(Loadout(0)->id(), 1u);
    EXPECT_EQ(Loadout(0)->skill1(), 501u);
    // The snapshot of the current set-up reached observers before the reply named it.
    ASSERT_EQ(seen.size(), 1u);
    // Id 0 and text 10019 belong to the unnamed snapshot; id 1 and the name checked above came
    // afterwards from the reply.
    EXPECT_EQ(seen[0].second, 0u);
    EXPECT_EQ(seen[0].first, UI::TranslationManager::GetTransResultById(10019));
    // The first slot costs 100, so 1000 becomes 900, on the client and in the record alike.
    EXPECT_EQ(user.Diamond()->Value(), 900);
    EXPECT_EQ(Stored().diamond(), 900);
    EXPECT_TRUE(Logged("Offerwall purchase 购买配置槽位1 x1"));

    // The 1 is the loadout's id, not its index: the loadout with id 1 stands at index 0.
    Send([&](auto done) { Hero::ModifyConfigName(*rest, "Tank", 1, done); });
    EXPECT_EQ(Loadout(0)->name(), "Tank");
    EXPECT_EQ(Stored().battleconfig(0).name(), "Tank");

    // Saving takes the server's view of the current set-up, whatever the client holds.
    SignIn(OtherSetUp);
    Send([&](auto done) { Hero::UpdateConfig(*rest, 1, done); });
    // Saving replaces the set-up inside the loadout but must keep the name given before.
    EXPECT_EQ(Loadout(0)->name(), "Tank");
    EXPECT_EQ(Loadout(0)->skill1(), 502u);
    EXPECT_EQ(Loadout(0)->supporter1(), 1009u);
    EXPECT_EQ(Loadout(0)->artifact(), 2u);
    EXPECT_EQ(Stored().battleconfig(0).skill1(), 502u);

    // Puts the first set-up back into the record. Without this the player would already wear the
    // saved set-up, and the checks after ApplyConfig would hold even if it did nothing.
    SignIn(FirstSetUp);
    Send([&](auto done) { Hero::ApplyConfig(*rest, 1, done); });
    ASSERT_TRUE(user.Supporter(1)->Value());
    EXPECT_EQ(user.Supporter(1)->Value()->ID(), 1009u);
    EXPECT_EQ(user.Supporter(2)->Value()->ID(), 1001u);
    ASSERT_TRUE(user.Skill(1)->Value());
    EXPECT_EQ(user.Skill(1)->Value()->ID(), 502u);
    ASSERT_TRUE(user.Artifact()->Value());
    EXPECT_EQ(user.Artifact()->Value()->ID(), 2u);
    // Sockets hold plain item ids with 0 for an empty one, unlike the supporter, skill and
    // artifact slots, which hold pointers.
    EXPECT_EQ(user.Gem(1)->Value(), 0u);
    EXPECT_EQ(user.Gem(3)->Value(), 102001u);
    const CharacterDataProto stored = Stored();
    EXPECT_EQ(stored.supporter1(), 1009u);
    EXPECT_EQ(stored.skill1(), 502u);
    EXPECT_EQ(stored.gem3(), 102001u);
    // No fixed number is expected for the gem: the client's count only has to agree with the
    // record's after the move between sockets.
    EXPECT_EQ(user.GetItemCount(102001), Count(stored, 102001));
}

TEST_F(LoadoutRequestsTest, TheBuyTextNamesTheLoadoutOrFallsBackToTheCount) {
    struct Case {
        const char* message;
        std::string name;
        std::uint32_t id;
    };
    SignIn();
    int stored = 0;
    // All four replies fall in one sign-in, so the count grows from 1 to 4. "Tank,5" brings its
    // own id; "Solo" has none and takes the count 2, the empty text takes 3, and "Odd,x" keeps its
    // name but takes 4 because "x" is no number.
    for (const Case& c : {Case{"Tank,5", "Tank", 5}, Case{"Solo", "Solo", 2}, Case{"", "", 3},
                          Case{"Odd,x", "Odd", 4}}) {
        SCOPED_TRACE(c.message);
        BuyItemMsg reply;
        reply.set_success(true);
        reply.set_message(c.message);
        Answer("/BattleConfig/BuyOneSlot", reply);
        Send([&](auto done) { Hero::BuyOneConfigSlot(*rest, done); });
        // The macro evaluates its arguments once, so stored goes up by one in each pass; the
        // newest loadout is then at index stored - 1.
        ASSERT_EQ(UserData::Instance().BattleConfig()->Count(), ++stored);
        EXPECT_EQ(Loadout(stored - 1)->name(), c.name);
        EXPECT_EQ(Loadout(stored - 1)->id(), c.id);
    }
    // The text whose id could not be read is also left in the log.
    EXPECT_TRUE(Logged("Odd,x"));
}

TEST_F(LoadoutRequestsTest, ABuyWhoseCostCountDidNotChangeReportsNoPrice) {
    // The same 300 as the count in the reply's cost item below, so the difference that would give
    // the price is 0.
    SignIn([](CharacterDataProto& r) { r.set_diamond(300); });
    BuyItemMsg reply;
    reply.set_success(true);
    reply.set_message("Free,1");
    auto* cost = reply.add_items();
    cost->set_id(100003);
    cost->set_count(300);
    Answer("/BattleConfig/BuyOneSlot", reply);
    Send([&](auto done) { Hero::BuyOneConfigSlot(*rest, done); });
    // The slot is still added; only the purchase line is left out of the log.
    EXPECT_EQ(UserData::Instance().BattleConfig()->Count(), 1);
    EXPECT_FALSE(Logged("Offerwall purchase 购买配置槽位"));
}

TEST_F(LoadoutRequestsTest, ApplyingWhatThePlayerLacksEmptiesThoseSlots) {
    SignIn();
    Message::UserDataMsg reply;
    reply.set_success(true);
    CharacterDataProto& rec = *reply.mutable_userdata();
    // Starting from a copy of the stored record keeps the rest of the reply valid, so only the
    // fields set below can cause a difference.
    rec = Stored();
    rec.set_artifact(99);
    rec.set_supporter1(4242);
    rec.set_assistsupporter0(4343);
    rec.set_skill1(9999);
    // A skill the player does own, beside the unknown 9999: one missing skill must not empty its
    // neighbour.
    rec.set_skill2(502);
    Answer("/BattleConfig/ApplyConfig", reply);
    Send([&](auto done) { Hero::ApplyConfig(*rest, 1, done); });
    UserData& user = UserData::Instance();
    // The slots end up empty instead of keeping what they held before the reply.
    EXPECT_FALSE(user.Artifact()->Value());
    EXPECT_FALSE(user.Supporter(1)->Value());
    EXPECT_FALSE(user.AssistSupporter(0)->Value());
    EXPECT_FALSE(user.Skill(1)->Value());
    ASSERT_TRUE(user.Skill(2)->Value());
    EXPECT_EQ(user.Skill(2)->Value()->ID(), 502u);
}

TEST_F(LoadoutRequestsTest, ARefusalChangesNothingAndSkipsTheCallback) {
    SignIn([](CharacterDataProto& r) { r.set_diamond(50); });
    // The real server refuses: the price of the first slot is 100 diamonds.
    bool called = false;
    // Called directly and not through Send, whose done callback a refusal never runs. Replied then
    // makes sure the answer has come, since called would also be false if nothing had arrived yet.
    Hero::BuyOneConfigSlot(*rest, [&called] { called = true; });
    ASSERT_TRUE(Replied("/BattleConfig/BuyOneSlot"));
    EXPECT_FALSE(called);
    EXPECT_EQ(UserData::Instance().BattleConfig()->Count(), 0);
    EXPECT_TRUE(Logged("货币不足"));

    // Only the message is set in these three replies; success keeps its default of false, which
    // makes each a refusal.
    Message::CommonMsg refused;
    refused.set_message("no");
    Message::DbSimpleUserDataMsg refusedSave;
    refusedSave.set_message("no");
    Message::UserDataMsg refusedApply;
    refusedApply.set_message("no");
    Answer("/BattleConfig/ModifyName", refused);
    Answer("/BattleConfig/Update", refusedSave);
    Answer("/BattleConfig/ApplyConfig", refusedApply);
    // The refused purchase left the list empty, so a loadout is put straight into the client's
    // copy, with the id 1 that the three requests name.
    auto kept = std::make_shared<Data::DbSimpleUserData>();
    kept->set_id(1);
    kept->set_name("Keep");
    UserData::Instance().BattleConfig()->Add(kept);
    const std::uint32_t supporter = UserData::Instance().Supporter(1)->Value()->ID();
    Hero::ModifyConfigName(*rest, "New", 1, [&called] { called = true; });
    Hero::UpdateConfig(*rest, 1, [&called] { called = true; });
    Hero::ApplyConfig(*rest, 1, [&called] { called = true; });
    ASSERT_TRUE(Replied("/BattleConfig/ApplyConfig"));
    EXPECT_FALSE(called);
    EXPECT_EQ(Loadout(0)->name(), "Keep");
    EXPECT_EQ(UserData::Instance().Supporter(1)->Value()->ID(), supporter);
}

TEST_F(LoadoutRequestsTest, TheServerRefusesLongNamesAndStoresShortOnesAsSent) {
    SignIn([](CharacterDataProto& r) { r.set_diamond(1000); });
    Send([&](auto done) { Hero::BuyOneConfigSlot(*rest, done); });
    bool renamed = false;
    Hero::ModifyConfigName(*rest, "SixSix", 1, [&renamed] { renamed = true; });
    ASSERT_TRUE(Replied("/BattleConfig/ModifyName"));
    EXPECT_FALSE(renamed);
    EXPECT_EQ(Stored().battleconfig(0).name(), "配置1");
    // Five characters but nine bytes in UTF-8. It is accepted where the six letters of "SixSix"
    // were refused, so the limit counts characters and not bytes. The tag is stored as it was
    // typed.
    Send([&](auto done) { Hero::ModifyConfigName(*rest, "<b>坦克", 1, done); });
    EXPECT_EQ(Stored().battleconfig(0).name(), "<b>坦克");
}

}  // namespace
}  // namespace Orvex::Hero::Test
