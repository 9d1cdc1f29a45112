// Selling a stack and opening the bag's item bags through the local server, with the pop-ups each
// shows.
#include <gtest/gtest.h>

#include "EquipmentFixture.h"
#include "Messages/BuyItemMsg.pb.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::Equipment::Test {
namespace {

using Message::BuyItemMsg;
using Message::CommonMsgWithParam;

// Sells items and opens bags through the local server, then checks the player's totals, the
// pop-ups and the stored record after each kind of request. A test signs in with the stacks it
// needs and spends them step by step, so later checks rely on what earlier ones left. Refusals are
// tested by comparing the record or the number of pop-ups with a copy taken just before. Canned
// answers come last in a test, for replies that local state must ignore or take as totals.
constexpr std::uint32_t kMonsterMaterial = 101001;  // sells for 200 gold
constexpr std::uint32_t kBlessPiece = 700011;       // sells for its price, 100
constexpr std::uint32_t kElementBag = 103010;
constexpr std::uint32_t kFire = 103001;
constexpr std::uint32_t kGemBag1 = 102101;  // gems of level 1
constexpr std::uint32_t kBlueGem1 = 102011;
constexpr std::uint32_t kGodWordBag = 106010;

class BagRequestsTest : public EquipmentFixture {
protected:
    struct Sale {
        CommonMsgWithParam reply;
        std::optional<Data::ItemProto> proceeds;
    };
    Sale Sell(std::uint32_t item, std::int64_t count) {
        std::optional<Sale> sale;
        Equipment::SellItem(
            *rest, item, count, [&](const CommonMsgWithParam& r, const Data::ItemProto* p) {
                // The proceeds come as a pointer that may be null. They are copied into an
                // optional so the test can read them after the callback has returned.
                sale = Sale{r, p ? std::optional<Data::ItemProto>(*p) : std::nullopt};
            });
        EXPECT_TRUE(Arrived([&] { return sale.has_value(); }));
        // If no reply came, the expectation above has failed and an empty Sale is returned, whose
        // reply reads as not successful.
        return sale.value_or(Sale{});
    }
};

TEST_F(BagRequestsTest, ASaleAddsTheProceedsAndTakesTheStack) {
    SignIn([](CharacterDataProto& r) {
        r.set_gold(0);
        Hold(r, kMonsterMaterial, 8);
        Hold(r, kBlessPiece, 2);
        Hold(r, 102001, 1);
    });
    UserData& user = UserData::Instance();
    const Sale sold = Sell(kMonsterMaterial, 5);
    ASSERT_TRUE(sold.reply.success()) << sold.reply.message();
    ASSERT_TRUE(sold.proceeds);
    EXPECT_EQ(sold.proceeds->id(), 100001u);
    // Five at 200 gold make 1000, and 8 - 5 leaves 3. The two pieces sold next add 2 * 100, for
    // 1200.
    EXPECT_EQ(sold.proceeds->count(), 1000);
    EXPECT_EQ(user.Gold()->Value(), 1000);
    EXPECT_EQ(user.GetItemCount(kMonsterMaterial), 3);
    ExpectStoreIsStored();
    EXPECT_TRUE(Sell(kBlessPiece, 2).reply.success());
    EXPECT_EQ(user.Gold()->Value(), 1200);
    ExpectStoreIsStored();

    // A gem does not sell, nor more than is held: nothing changes and the bar says why.
    const std::string before = Stored().SerializeAsString();
    // Only 3 of the material are left after the first sale, so asking for 4 is one too many.
    for (const auto& [item, count] : {std::pair{102001u, 1}, std::pair{kMonsterMaterial, 4}}) {
        const Sale refused = Sell(item, count);
        EXPECT_FALSE(refused.reply.success());
        EXPECT_FALSE(refused.proceeds);
    }
    EXPECT_EQ(targets->bars.size(), 2u);
    EXPECT_EQ(Stored().SerializeAsString(), before);
    ExpectStoreIsStored();

    // Proceeds that do not read apply nothing.
    CommonMsgWithParam unreadable;
    unreadable.set_success(true);
    // The reply reports success, but its parameter cannot be read as proceeds. The item must then
    // stay as well, or the player would lose it for nothing: still 3 held and 1200 gold.
    unreadable.set_param("250 gold");
    Answer("/SuperMarket/SellItem", unreadable);
    EXPECT_FALSE(Sell(kMonsterMaterial, 1).proceeds);
    EXPECT_EQ(user.GetItemCount(kMonsterMaterial), 3);
    EXPECT_EQ(user.Gold()->Value(), 1200);
}

TEST_F(BagRequestsTest, ChoiceBagsShowTheChoiceAndCountAsked) {
    SignIn([](CharacterDataProto& r) {
        Hold(r, kElementBag, 3);
        Hold(r, kFire, 7);
        Hold(r, kGemBag1, 2);
    });
    UserData& user = UserData::Instance();
    EXPECT_TRUE(Sent<BuyItemMsg>([&](auto done) {
                    Equipment::OpenElementBag(*rest, kFire, 3, done);
                }).success());
    // Three bags give three pieces on top of the 7 held. The pop-up shows the 3 gained, not the
    // total of 10.
    EXPECT_EQ(user.GetItemCount(kFire), 10);
    EXPECT_EQ(user.GetItemCount(kElementBag), 0);
    EXPECT_EQ(targets->rewards.back(), (RecordedTargets::Items{{kFire, 3}}));
    ExpectStoreIsStored();

    EXPECT_TRUE(Sent<BuyItemMsg>([&](auto done) {
                    Equipment::OpenGemBag(*rest, kGemBag1, kBlueGem1, 2, done);
                }).success());
    EXPECT_EQ(user.GetItemCount(kBlueGem1), 2);
    EXPECT_EQ(targets->rewards.back(), (RecordedTargets::Items{{kBlueGem1, 2}}));
    ExpectStoreIsStored();

    // A gem of another level, a bag not held: refused, shown, nothing stored.
    const std::string before = Stored().SerializeAsString();
    const std::size_t shown = targets->rewards.size();
    EXPECT_FALSE(Sent<BuyItemMsg>([&](auto done) {
                     Equipment::OpenGemBag(*rest, kGemBag1, 102012, 1, done);
                 }).success());
    EXPECT_FALSE(Sent<BuyItemMsg>([&](auto done) {
                     Equipment::OpenElementBag(*rest, kFire, 1, done);
                 }).success());
    EXPECT_EQ(targets->rewards.size(), shown);
    // One bar for each refusal. The plain bags in the next test differ: a refusal there shows
    // none.
    EXPECT_EQ(targets->bars.size(), 2u);
    EXPECT_EQ(Stored().SerializeAsString(), before);
}

TEST_F(BagRequestsTest, PlainBagsShowOnlyWhatRose) {
    SignIn([](CharacterDataProto& r) {
        Hold(r, kGodWordBag, 2);
        Hold(r, 106011, 1);
        Hold(r, 109001, 1);
        Hold(r, 104000, 1);
    });
    UserData& user = UserData::Instance();
    BuyItemMsg reply = Await(Equipment::OpenGodWordBag(*rest, kGodWordBag, 2));
    ASSERT_TRUE(reply.success()) << reply.message();
    EXPECT_EQ(user.GetItemCount(kGodWordBag), 0);
    // One 106011 was held before, so its total is now 3, yet the pop-up lists 2: it shows the rise
    // over the old count and not the total.
    EXPECT_EQ(targets->rewards.back(), (RecordedTargets::Items{{106011, 2}, {106012, 2}}));
    ExpectStoreIsStored();
    EXPECT_TRUE(Await(Equipment::OpenSkillBookBag(*rest, 109001, 1)).success());
    EXPECT_EQ(targets->rewards.back(), (RecordedTargets::Items{{109011, 2}}));
    EXPECT_TRUE(Await(Equipment::OpenBuildMaterialBag(*rest)).success());
    EXPECT_EQ(targets->rewards.back(), (RecordedTargets::Items{{104011, 5}}));
    ExpectStoreIsStored();

    // Refused: only logged, the caller reads the reply.
    const std::size_t shown = targets->rewards.size();
    // Both bags were used up above, so this request is refused.
    reply = Await(Equipment::OpenGodWordBag(*rest, kGodWordBag, 1));
    EXPECT_FALSE(reply.success());
    EXPECT_TRUE(targets->bars.empty());

    // Nothing rising: the totals are set, no pop-up.
    BuyItemMsg fell;
    // The reply sets 106011 to 1 while 3 are held. The lower total is taken over as it stands, and
    // since no count rose the number of pop-ups stays the same.
    fell.set_success(true);
    auto* bag = fell.add_items();
    bag->set_id(106011);
    bag->set_count(1);
    Answer("/SuperMarket/OpenSkillBookBag", fell);
    EXPECT_TRUE(Await(Equipment::OpenSkillBookBag(*rest, 109001, 1)).success());
    EXPECT_EQ(user.GetItemCount(106011), 1);
    EXPECT_EQ(targets->rewards.size(), shown);
}

}  // namespace
}  // namespace Orvex::Equipment::Test
