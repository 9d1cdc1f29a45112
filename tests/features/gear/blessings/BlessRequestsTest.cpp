// The blessing requests against the local server and against canned replies: what a slot reply,
// the clearing after a promotion, a conversion and a purchase write into the player's state.
#include <gtest/gtest.h>

#include "BlessFixture.h"
#include "Messages/BuyItemMsg.pb.h"
#include "data/gear/BlessReplyRules.h"
#include "features/gear/blessings/BlessRequests.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Blessings::Test {
namespace {

// Checks what blessing replies do to the player's state, partly by handing a built reply straight
// to its handler and partly by sending requests. Direct calls can be read at once, while requests
// have to go through Await or Arrived first. The slot cases share one signed-in player, so their
// order matters. The request tests also look at the pop-ups, and the conversions at the record the
// server stored.
class BlessRequestsTest : public BlessFixture {};

BlessMsg SlotReply(std::int32_t socket, std::array<std::uint32_t, 8> pieces) {
    BlessMsg reply;
    reply.set_success(true);
    reply.set_blesssocket(socket);
    // The message has eight separate fields instead of a list, so an array of member pointers lets
    // the loop set field i from pieces[i]. A 0 is written too and means an empty socket.
    const std::array setters{&BlessMsg::set_blesssuit1, &BlessMsg::set_blesssuit2,
                             &BlessMsg::set_blesssuit3, &BlessMsg::set_blesssuit4,
                             &BlessMsg::set_blesssuit5, &BlessMsg::set_blesssuit6,
                             &BlessMsg::set_blesssuit7, &BlessMsg::set_blesssuit8};
    for (std::size_t i = 0; i < 8; ++i)
        (reply.*setters[i])(pieces[i]);
    return reply;
}

TEST_F(BlessRequestsTest, SlotRepliesWriteTheWholeSlotStateAndRefusalsNothing) {
    SignInBlessed([](CharacterDataProto& r) {
        r.set_blesssocket(0b11);
        Wear(r, 1, kRare + 1);
    });
    UserData& user = UserData::Instance();
    struct Case {
        const char* name;
        BlessMsg reply;
        std::int32_t socket;
        std::array<std::uint32_t, 8> worn;
    };
    // The refusal carries open sockets and a piece for each of them, so a handler that applied a
    // failed reply would leave a visibly different state.
    BlessMsg refused = SlotReply(0xff, {kEpic, kEpic, kEpic, kEpic, kEpic, kEpic, kEpic, kEpic});
    refused.set_success(false);
    refused.set_message("已解锁");
    const Case cases[] = {
        // Punching socket 1 of a player wearing nothing there: open and empty.
        {"punch", SlotReply(0b111, {0, kRare + 1, 0, 0, 0, 0, 0, 0}), 0b111, {0, kRare + 1}},
        // The unequip request names the socket only; the reply's 0 empties it.
        {"unequip", SlotReply(0b111, {0, 0, 0, 0, 0, 0, 0, 0}), 0b111, {}},
        {"refused", refused, 0b111, {}},
    };
    // The cases run on without a new sign-in: the third expects the open sockets and empty slots
    // that the second left behind.
    for (const Case& c : cases) {
        HandleBlessMsg(c.reply);
        EXPECT_EQ(user.BlessSocket()->Value(), c.socket) << c.name;
        EXPECT_EQ(user.GetBlessSuits(), c.worn) << c.name;
    }
}

TEST_F(BlessRequestsTest, ClearingEmptiesAndClosesEverySocketAndKeepsTheBag) {
    SignInBlessed([](CharacterDataProto& r) {
        r.set_blesssocket(0xff);
        for (int i = 0; i < 8; ++i)
            Wear(r, i, kEpic + static_cast<std::uint32_t>(i));
        Hold(r, kRare, 2);
    });
    UserData& user = UserData::Instance();
    Data::BlessReplyRules::ClearBlessSuits(Data::StoreSinks::Bless());
    EXPECT_EQ(user.GetBlessSuits(), (std::array<std::uint32_t, 8>{}));
    EXPECT_EQ(user.BlessSocket()->Value(), 0);
    EXPECT_EQ(user.GetItemCount(kRare), 2);
    EXPECT_EQ(user.GetItemCount(kMelting), 5000);
}

TEST_F(BlessRequestsTest, AnEpicConversionSendsThreeIdsThenTheTargetAndStoresTheTrade) {
    SignInBlessed([](CharacterDataProto& r) { Hold(r, kEpic, 1); });
    const auto reply = Await(Forge(*rest, {kEpic, 0, 0}, kEpic + 1));
    ASSERT_TRUE(reply && reply->success()) << (reply ? reply->message() : "no reply");
    const auto sent = server.LastRequest();
    ASSERT_TRUE(sent);
    // One epic piece is enough, yet three ids go out, with 0 in the unused places. The cost is
    // 500, so 5000 falls to 4500.
    EXPECT_EQ(sent->Body, "ids=700111&ids=0&ids=0&targetid=700112");
    EXPECT_EQ(UserData::Instance().GetItemCount(kEpic), 0);
    EXPECT_EQ(UserData::Instance().GetItemCount(kEpic + 1), 1);
    EXPECT_EQ(Count(Stored(), kMelting), 4500);
    EXPECT_EQ(Count(Stored(), kEpic + 1), 1);
    EXPECT_TRUE(bless->bars.empty());
}

TEST_F(BlessRequestsTest, ARefusedConversionShowsItsFailureOnceAndChangesNothing) {
    SignInBlessed([](CharacterDataProto& r) {
        Hold(r, kRare, 2);  // one short of three rare pieces
        Wear(r, 0, kRare);
    });
    // The worn copy would make three, but worn pieces do not count, so the two in the bag are not
    // enough.
    const auto reply = Await(Forge(*rest, {kRare, kRare, kRare}, kEpic));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->success());
    EXPECT_EQ(bless->bars, (std::vector<std::string>{"转换失败"}));
    EXPECT_EQ(UserData::Instance().GetItemCount(kRare), 2);
    EXPECT_EQ(UserData::Instance().BlessSuits()[0]->Value(), kRare);
    EXPECT_EQ(Count(Stored(), kMelting), 5000);
}

TEST_F(BlessRequestsTest, APurchaseShowsTheShopRowsPieceNotTheReplysTotals) {
    SignInBlessed([](CharacterDataProto& r) { r.set_diamond(100); });
    Message::BuyItemMsg reply;
    reply.set_success(true);
    reply.set_diamond(50);
    reply.set_coin(-1);
    reply.set_diamondconsume(-1);
    // Item counts in a reply are totals: 3 is what the player holds afterwards, not what was
    // bought, and 50 matches the diamond balance.
    for (auto [id, count] : {std::pair{700012u, 3}, std::pair{100003u, 50}}) {
        auto* item = reply.add_items();
        item->set_id(id);
        item->set_count(count);
    }
    Answer("/BlackMarket/BuyBlessSuit", reply);
    BuyBlessSuit(*rest, 1);
    ASSERT_TRUE(Arrived([&] { return !bless->rewards.empty(); }));
    using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;
    ASSERT_EQ(bless->rewards.size(), 1u);
    // The pop-up shows one copy of the piece at shop position 1. Neither the total of 3 nor the
    // entry for item 100003 appears in it, while the player's state does take the totals.
    EXPECT_EQ(bless->rewards[0], (Rewards{{700012u, 1}}));
    EXPECT_EQ(bless->titles[0], 10184);
    EXPECT_EQ(UserData::Instance().GetItemCount(700012), 3);
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 50);
}

}  // namespace
}  // namespace Orvex::Blessings::Test
