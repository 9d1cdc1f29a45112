// The equipment and fashion requests through the local server: each reply written into the store,
// which then holds what the server stored; replies the server would not give come from an answer
// put in its place.
#include <gtest/gtest.h>

#include "EquipmentFixture.h"
#include "Messages/EquipMsg.pb.h"
#include "Messages/FashionMsg.pb.h"
#include "Messages/MeltMsg.pb.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "features/gear/equipment/EquipRequests.h"
#include "state/sinks/StoreAppliers.h"

namespace Orvex::Equipment::Test {
namespace {

using Message::CommonMsg;
using Message::CommonMsgWithParam;
using Message::CommonMsgWithParamList;

// Has to differ from kGemA, because the socket test tells the gem put in from the gem that comes
// back by their ids.
constexpr std::uint32_t kGemC = 102011;

class EquipRequestsTest : public EquipmentFixture {
protected:
    bool Insert(std::uint32_t socket, std::uint32_t gem) {
        return Answered([&](auto done) { Equipment::InsertGemToEquip(*rest, socket, gem, done); });
    }
    template <class Send>
    static CommonMsg Common(Send send) {
        return Sent<CommonMsg>(send);
    }
    // Gives -1 when there is no such task, so a missing task cannot be mistaken for one that
    // stands at 0.
    static std::int32_t DailyTask(std::uint32_t type) {
        for (const auto& task : *UserData::Instance().DailyTasks()) {
            if (task->ID() == type)
                return task->Value()->Value();
        }
        return -1;
    }
};

TEST_F(EquipRequestsTest, AGemGoesIntoAnEmptySocketReplacesAnotherOrComesOut) {
    SignIn([](CharacterDataProto& r) {
        r.set_equipsocket(0x103);  // sockets 0, 1 and 8
        // Two of gem C are held and the loose stack of A is removed, so a later A in the bag can
        // only have come out of a socket.
        Hold(r, kGemC, 2);
        Drop(r, kGemA);
    });
    UserData& user = UserData::Instance();

    ASSERT_TRUE(Insert(1, kGemC));  // empty: nothing back, one leaves
    // The gem member is the socket number plus one, so socket 1 is read through Gem(2).
    EXPECT_EQ(user.Gem(2)->Value(), kGemC);
    EXPECT_EQ(user.GetItemCount(kGemC), 1);
    EXPECT_EQ(user.GetItem(kGemA), nullptr);
    ExpectStoreIsStored();

    // Socket 0 still holds A. The last C goes in, its count falls from 1 to 0, and A returns with
    // a count of 1.
    ASSERT_TRUE(Insert(0, kGemC));  // over A: A back as a new stack
    EXPECT_EQ(user.Gem(1)->Value(), kGemC);
    EXPECT_EQ(user.GetItemCount(kGemA), 1);
    EXPECT_EQ(user.GetItemCount(kGemC), 0);
    ExpectStoreIsStored();

    // Sending the gem a socket already holds works as a switch: the socket reads 0 and C is back
    // in the bag.
    ASSERT_TRUE(Insert(0, kGemC));  // the same gem comes out
    EXPECT_EQ(user.Gem(1)->Value(), 0u);
    EXPECT_EQ(user.GetItemCount(kGemC), 1);
    ExpectStoreIsStored();

    // Forged: a closed socket, a gem not held.
    const std::string before = Stored().SerializeAsString();
    // Socket 2 is not among the bits of 0x103. The next request names an open socket but a gem
    // that is not in the bag.
    EXPECT_FALSE(Insert(2, kGemC));
    EXPECT_FALSE(Insert(1, kGemA + 5));
    // The whole record is compared in serialised form, so a refused request that changed any field
    // at the server would show.
    EXPECT_EQ(Stored().SerializeAsString(), before);
    ExpectStoreIsStored();
}

TEST_F(EquipRequestsTest, PiecesAreWornOnlyInTheirOwnSlot) {
    SignIn();
    UserData& user = UserData::Instance();
    // The request counts positions from 0 and the store counts slots from 1, so position 1 is
    // checked through Equip(2).
    const auto change = [&](std::uint32_t pos, std::uint32_t piece) {
        return Answered([&](auto done) { Equipment::ChangeEquip(*rest, pos, piece, done); });
    };
    EXPECT_TRUE(change(1, kBagPiece));
    EXPECT_EQ(user.Equip(2)->Value()->ID(), kBagPiece);
    // The bag list leaves out worn pieces, so it is empty once the spare piece is on.
    EXPECT_TRUE(user.EquipsInBag().empty());
    ExpectStoreIsStored();

    // Forged: a piece of another slot, a piece not owned.
    const std::string before = Stored().SerializeAsString();
    EXPECT_FALSE(change(0, kBagPiece));
    EXPECT_FALSE(change(2, 99));
    EXPECT_EQ(Stored().SerializeAsString(), before);
    ExpectStoreIsStored();

    // A true for a piece the player does not own leaves the slot; a word that is no bool is false.
    Answer<bool>("/Equip/ChangeEquip", true);
    // The caller is still told true, as the server answered, but the store looks the piece up
    // first and keeps the slot when it is not owned.
    EXPECT_TRUE(change(1, 99));
    EXPECT_EQ(user.Equip(2)->Value()->ID(), kBagPiece);
    Answer<std::string>("/Equip/ChangeEquip", "sure");
    EXPECT_FALSE(change(1, kWornPiece));
    EXPECT_EQ(user.Equip(2)->Value()->ID(), kBagPiece);
}

TEST_F(EquipRequestsTest, OneKeyEquipReleasesTheQueueFirstAndEmptiesUnownedSlots) {
    SignIn();
    UserData& user = UserData::Instance();
    google::protobuf::RepeatedPtrField<Data::EquipProto> won;
    Data::EquipProto* piece = won.Add();
    piece->set_id(21);
    piece->set_eid(3);
    // The flag true puts the piece into the queue instead of the owned list, which is why the
    // count stays at 2.
    Data::StoreAppliers::AddEquips(&won, true);  // a battle report's
    ASSERT_EQ(user.EquipQueue().size(), 1u);
    EXPECT_EQ(user.Equips()->Count(), 2);

    Message::EquipMsg reply;
    reply.set_success(true);
    reply.set_equip1(0);    // nothing
    reply.set_equip2(999);  // not owned
    // Piece 21 can be worn only if the queue is released into the owned pieces before the slots
    // are written; in the other order it would count as not owned and slot 3 would end up empty.
    reply.set_equip3(21);   // the piece just won
    // The bag piece belongs to slot 2, as the test above shows. The reply is written as it was
    // sent, without checking the slot again.
    reply.set_equip4(kBagPiece);
    Answer("/Equip/OneKeyEquip", reply);
    std::optional<Message::EquipMsg> got;
    Equipment::OneKeyEquip(*rest, [&](const Message::EquipMsg& r) { got = r; });
    ASSERT_TRUE(Arrived([&] { return got.has_value(); }));
    EXPECT_TRUE(user.EquipQueue().empty());
    // The two pieces from the start plus the released one.
    EXPECT_EQ(user.Equips()->Count(), 3);
    EXPECT_EQ(user.Equip(1)->Value()->ID(), 0u);
    EXPECT_EQ(user.Equip(2)->Value()->ID(), 0u);
    EXPECT_EQ(user.Equip(3)->Value()->ID(), 21u);
    EXPECT_EQ(user.Equip(4)->Value()->ID(), kBagPiece);
    EXPECT_EQ(user.EquipsInBag().size(), 1u);  // piece 11, taken off
}

TEST_F(EquipRequestsTest, TheAppliersAddRemoveAndRecalculateAsTold) {
    SignIn();
    UserData& user = UserData::Instance();
    const auto& better2 = user.RedPointSubjects().at(Data::RedPointCondition::Equip_Better2);
    ASSERT_TRUE(better2->Value());  // slot 2 is empty and piece 12 fits it
    // Switched off by hand, so that a later true can only come from a new calculation.
    better2->SetValue(false);

    Data::StoreAppliers::AddEquips(nullptr, false);
    google::protobuf::RepeatedPtrField<Data::EquipProto> pieces;
    Data::StoreAppliers::AddEquips(&pieces, false);
    EXPECT_FALSE(better2->Value());  // nothing added, nothing recalculated
    pieces.Add()->set_id(31);
    pieces.Mutable(0)->set_eid(2);
    Data::StoreAppliers::AddEquips(&pieces, true);
    EXPECT_FALSE(better2->Value());  // queued pieces wait without a red point
    EXPECT_EQ(user.Equips()->Count(), 2);
    // A new id makes this a different piece from the queued 31. It goes straight into the owned
    // list, and this time the red point is worked out again.
    pieces.Mutable(0)->set_id(32);
    Data::StoreAppliers::AddEquips(&pieces, false);
    EXPECT_TRUE(better2->Value());
    EXPECT_EQ(user.Equips()->Count(), 3);

    Data::StoreAppliers::RemoveEquip(kWornPiece);  // worn: stays
    EXPECT_EQ(user.Equips()->Count(), 3);
    // Id 77 is not owned and is passed over. The other two leave, 3 - 2 = 1, and with no piece
    // left for slot 2 the red point goes out.
    const std::uint32_t ids[] = {kBagPiece, 32, 77};
    Data::StoreAppliers::RemoveEquips(ids);
    EXPECT_EQ(user.Equips()->Count(), 1);
    EXPECT_FALSE(better2->Value());
}

TEST_F(EquipRequestsTest, FashionsAreBoughtOnceAndWornOrTakenOffInTheirSlot) {
    SignIn([](CharacterDataProto& r) { r.set_coin(1200); });
    UserData& user = UserData::Instance();
    int bought = 0;
    std::vector<std::string> failures;
    const auto buy = [&](std::uint32_t id) {
        // Either callback may answer, so the wait is for one more outcome of any kind. The count
        // is taken before sending, because the answer might otherwise already be included in it.
        const int before = bought + static_cast<int>(failures.size());
        Equipment::BuyFashion(
            *rest, id, [&] { ++bought; }, [&](const std::string& m) { failures.push_back(m); });
        // In a lambda a failed ASSERT ends only the lambda, not the test, which is why the counts
        // are checked again after each purchase.
        ASSERT_TRUE(Arrived([&] { return bought + static_cast<int>(failures.size()) > before; }));
    };
    buy(1);
    ASSERT_EQ(bought, 1);
    ASSERT_EQ(targets->titleBars.size(), 1u);
    // The bar text ends with the mark that closes a colour tag in the label's markup.
    EXPECT_EQ(targets->titleBars[0].second.substr(targets->titleBars[0].second.size() - 3), "[-]");
    buy(1);  // owned: refused
    EXPECT_EQ(failures.size(), 1u);
    ExpectStoreIsStored();

    const auto wear = [&](std::uint32_t pos, std::uint32_t id) {
        return Common([&](auto done) { Equipment::ChangeFashion(*rest, pos, id, done); });
    };
    EXPECT_TRUE(wear(0, 1).success());
    EXPECT_EQ(user.Fashion(1)->Value()->ID(), 1u);
    ExpectStoreIsStored();
    // Sending the fashion that is already worn takes it off, as with the gems.
    EXPECT_TRUE(wear(0, 1).success());  // the worn one comes off
    EXPECT_EQ(user.Fashion(1)->Value()->ID(), 0u);
    ExpectStoreIsStored();
    EXPECT_FALSE(wear(1, 1).success());  // another slot's
    EXPECT_FALSE(wear(0, 5).success());  // not owned
    // One bar for each of the two refusals; the successful changes raised none.
    EXPECT_EQ(targets->bars.size(), 2u);
    ExpectStoreIsStored();

    // A reply that lists an owned fashion again adds nothing; a success for a fashion not owned
    // leaves the slot.
    Message::FashionMsg again;
    again.set_success(true);
    // The reply repeats the current balances, so that only the fashion list is under test.
    again.set_diamond(user.Diamond()->Value());
    again.set_diamondconsume(user.DiamondConsume()->Value());
    again.add_fashions()->set_id(1);
    Answer("/Fashion/BuyFashion", again);
    const std::size_t owned = user.Fashions().size();
    buy(1);
    EXPECT_EQ(user.Fashions().size(), owned);
    CommonMsg yes;
    yes.set_success(true);
    Answer("/Equip/ChangeFashion", yes);
    // The slot was empty, so the first answer puts fashion 1 on. The second also says success, but
    // fashion 3 is not owned and 1 has to stay.
    EXPECT_TRUE(wear(0, 1).success());
    EXPECT_TRUE(wear(0, 3).success());
    EXPECT_EQ(user.Fashion(1)->Value()->ID(), 1u);
}

TEST_F(EquipRequestsTest, AMeltCountsThePiecesSent) {
    SignIn();
    UserData& user = UserData::Instance();
    std::optional<Message::MeltMsg> melted;
    Equipment::MeltEquip(*rest, {kBagPiece}, [&](const Message::MeltMsg& r) { melted = r; });
    ASSERT_TRUE(Arrived([&] { return melted.has_value(); }));
    ASSERT_TRUE(melted->success()) << melted->message();
    EXPECT_EQ(DailyTask(6), 1);
    EXPECT_EQ(user.GetMeltCount(), 1);
    ExpectStoreIsStored();

    Message::MeltMsg one;
    one.set_success(true);
    // The reply names a single piece although three are sent below. The task goes from 1 to 4, so
    // it counts the request and not the reply.
    one.add_delectedequips(kBagPiece);
    Answer("/Equip/AdvancedMelt", one);
    melted.reset();
    Equipment::MeltEquip(*rest, {41, 42, 43}, [&](const Message::MeltMsg& r) { melted = r; });
    ASSERT_TRUE(Arrived([&] { return melted.has_value(); }));
    EXPECT_EQ(DailyTask(6), 4);
}

TEST_F(EquipRequestsTest, EveryRefinedSlotComesFromOneKeyUpgradeAllsParam) {
    SignIn([](CharacterDataProto& r) { r.set_gold(1000); });
    UserData& user = UserData::Instance();
    struct Case {
        const char* param;
        bool taken;
        std::array<std::uint32_t, 8> levels;
        std::int64_t gold;
    };
    // The text holds eight levels and then the gold, nine values in all. A gold of 3000000000 does
    // not fit 32 bits. The last three cases lack the gold, have a word in its place or carry a
    // negative level, and they expect the values of the second case to remain, so the order of the
    // cases matters.
    for (const Case& c : {
             Case{"12,12,10,9,8,7,7,5,123456", true, {12, 12, 10, 9, 8, 7, 7, 5}, 123456},
             Case{"1,1,1,1,1,1,1,1,3000000000", true, {1, 1, 1, 1, 1, 1, 1, 1}, 3000000000},
             Case{"2,2,2,2,2,2,2,2", false, {1, 1, 1, 1, 1, 1, 1, 1}, 3000000000},
             Case{"2,2,2,2,2,2,2,2,x", false, {1, 1, 1, 1, 1, 1, 1, 1}, 3000000000},
             Case{"2,2,2,2,2,2,2,-2,5", false, {1, 1, 1, 1, 1, 1, 1, 1}, 3000000000},
         }) {
        CommonMsgWithParam reply;
        reply.set_success(true);
        reply.set_param(c.param);
        Answer("/Equip/OneKeyUpgrade2", reply);
        // The reply says success in every case; a parameter that cannot be read in full still
        // makes the result false.
        EXPECT_EQ(Await(Equipment::OneKeyUpgrade(*rest)), c.taken) << c.param;
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(user.Upgrade(n)->Value(), c.levels[static_cast<std::size_t>(n - 1)])
                << c.param;
        EXPECT_EQ(user.Gold()->Value(), c.gold) << c.param;
    }
    // Only the two accepted replies count for the task.
    EXPECT_EQ(DailyTask(5), 2);
}

TEST_F(EquipRequestsTest, SlotsRefineAndEvolveAtTheTablePrices) {
    SignIn([](CharacterDataProto& r) {
        r.set_gold(10000);
        r.set_upgrade2(10);  // at the first evolution boundary
        r.set_equip2(kBagPiece);
        Hold(r, kGemC, 1);
        Hold(r, 100007, 50);  // the first evolution's meteor iron
    });
    UserData& user = UserData::Instance();
    // Slot 1 refines one level for 10 gold, then by one key up to 10 for 20 + ... + 100.
    EXPECT_TRUE(Common([&](auto done) { Equipment::EquipUpgrade(*rest, 0, 10, done); }).success());
    EXPECT_EQ(user.Upgrade(1)->Value(), 1u);
    EXPECT_EQ(targets->goldUsed, std::vector<std::int64_t>{10});
    ExpectStoreIsStored();
    EXPECT_TRUE(
        Common([&](auto done) { Equipment::OneKeyUpgrade(*rest, 0, 540, 9, done); }).success());
    EXPECT_EQ(user.Upgrade(1)->Value(), 10u);
    ExpectStoreIsStored();
    // Two requests count as 2, although they raised the slot by ten levels.
    EXPECT_EQ(DailyTask(5), 2);

    // At the boundary refining is refused; the evolution's price map with an entry for item 0
    // takes nothing for it.
    EXPECT_FALSE(
        Common([&](auto done) { Equipment::EquipUpgrade(*rest, 1, 110, done); }).success());
    EXPECT_EQ(targets->bars.size(), 1u);
    const std::map<std::int32_t, std::int64_t> price{{0, 7}, {100001, 5000}, {100007, 50}};
    EXPECT_TRUE(
        Common([&](auto done) { Equipment::EvolveEquip(*rest, 1, price, done); }).success());
    EXPECT_EQ(user.EquipEvolveLevel(2)->Value(), 1u);
    // The success bar is the evolution's own text ("装备进阶成功").
    ASSERT_EQ(targets->bars.size(), 2u);
    EXPECT_EQ(targets->bars.back(), UI::TranslationManager::GetTransResultById(10196));
    EXPECT_NE(targets->bars.back(), UI::TranslationManager::GetTransResultById(10194));
    // The price entry for item 0 must not create a stack of that item either.
    EXPECT_EQ(user.GetItem(0), nullptr);
    ExpectStoreIsStored();
    EXPECT_TRUE(Common([&](auto done) { Equipment::EquipUpgrade(*rest, 1, 110, done); }).success());
    ExpectStoreIsStored();

    // Every slot at once: the levels and the gold the server answers.
    EXPECT_TRUE(Await(Equipment::OneKeyUpgrade(*rest)));
    // The slot already stood at 11 after the last single step, so anything above that comes from
    // this request.
    EXPECT_GT(user.Upgrade(2)->Value(), 11u);
    ExpectStoreIsStored();
}

TEST_F(EquipRequestsTest, PunchingOpensOneSocketForItsCost) {
    SignIn([](CharacterDataProto& r) {
        r.set_equipsocket(1);
        Hold(r, kMelting, 250);
    });
    UserData& user = UserData::Instance();
    EXPECT_TRUE(Common([&](auto done) { Equipment::Punch(*rest, 9, 200, done); }).success());
    // Socket 9 adds bit 512 to the 1 that was already set.
    EXPECT_EQ(user.EquipSocket()->Value(), 513);
    EXPECT_EQ(user.GetItemCount(kMelting), 50);
    ExpectStoreIsStored();

    const std::string before = Stored().SerializeAsString();
    EXPECT_FALSE(
        Common([&](auto done) { Equipment::Punch(*rest, 9, 200, done); }).success());  // open
    // Only 50 of the 250 are left, too little for another 200.
    EXPECT_FALSE(
        Common([&](auto done) { Equipment::Punch(*rest, 10, 200, done); }).success());  // unpaid
    EXPECT_EQ(Stored().SerializeAsString(), before);
    ExpectStoreIsStored();
}

TEST_F(EquipRequestsTest, TheBagExpandsForTheTicketPriceAndAnUnreadableParamChangesNothing) {
    SignIn([](CharacterDataProto& r) { r.set_diamond(150); });
    UserData& user = UserData::Instance();
    int redraws = 0;
    // Leaving out the current value makes the counter start at the first real change. The
    // expansion is expected to publish slot 1 exactly once, although no piece changes.
    auto watch =
        user.Equip(1)->SkipLatestValueOnSubscribe().Subscribe([&](const auto&) { ++redraws; });
    std::optional<CommonMsgWithParamList> reply;
    Equipment::EquipBagExpand(*rest, [&](const CommonMsgWithParamList& r) { reply = r; });
    ASSERT_TRUE(Arrived([&] { return reply.has_value(); }));
    ASSERT_TRUE(reply->success()) << reply->message();
    EXPECT_EQ(user.BagExpansion()->Value(), 1);
    EXPECT_EQ(user.Diamond()->Value(), 50);
    EXPECT_EQ(redraws, 1);
    ExpectStoreIsStored();

    // These are a price that is not JSON, a bag count that is no number and a list without the
    // count. Each comes with success, yet neither the bag nor the diamonds may move, not even
    // where the price part alone can be read.
    for (const auto& params : {std::vector<std::string>{"not json", "3"},
                               std::vector<std::string>{R"({"ID":100003,"Count":"1"})", "x"},
                               std::vector<std::string>{R"({"ID":100003,"Count":"1"})"}}) {
        CommonMsgWithParamList bad;
        bad.set_success(true);
        for (const auto& p : params)
            bad.add_param(p);
        Answer("/Equip/ExpandBag", bad);
        reply.reset();
        Equipment::EquipBagExpand(*rest, [&](const CommonMsgWithParamList& r) { reply = r; });
        ASSERT_TRUE(Arrived([&] { return reply.has_value(); }));
        EXPECT_EQ(user.BagExpansion()->Value(), 1) << params[0];
        EXPECT_EQ(user.Diamond()->Value(), 50) << params[0];
    }
    // The callback writes to a local counter by reference, so it has to be detached before the
    // counter goes out of scope.
    watch.Dispose();
}

}  // namespace
}  // namespace Orvex::Equipment::Test
