// The friend records and what the friend replies and pushes write into them, without a server.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/FriendMsg.pb.h"
#include "features/social/friends/FriendRecords.h"
#include "features/social/mail/UserMailView.h"
#include "framework/ClientTime.h"
#include "platform/engine/Engine.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::Social::test {
namespace {

using Data::FriendData;
using Data::UserData;
using Friends::FriendRecords;

// Calls the record functions directly with the values that a reply or push would carry, then reads
// the user data they changed. The clock is fixed, and a time that was never set equals MinValue,
// so comparing with MinValue tells whether something was stamped.
class FriendRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        Flint::ClientTime::setTime(
            platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
    }
    void TearDown() override { UserData::Instance().Clear(); }

    // The store and the caller share one record, so a test can watch later changes through the
    // returned pointer without looking it up again.
    static std::shared_ptr<FriendData> Held(std::uint32_t id, std::uint32_t relation) {
        auto f = std::make_shared<FriendData>();
        f->SetID(id);
        f->SetRelation(relation);
        UserData::Instance().Friends()->Add(f);
        return f;
    }
};

TEST_F(FriendRecordsTest, RelationAndItsWatchableCopyMoveTogetherAlsoWhenFilledFromTheWire) {
    FriendData fresh;
    // A new record counts as deleted, and the watchable copy already agrees before any setter has
    // run.
    EXPECT_EQ(fresh.Relation(), FriendData::Deleted);
    EXPECT_EQ(fresh.ReactiveRelation()->Value(), FriendData::Deleted);
    EXPECT_EQ(fresh.LastSend(), platform::DateTime::MinValue());
    fresh.SetRelation(FriendData::Friend);
    EXPECT_EQ(fresh.ReactiveRelation()->Value(), FriendData::Friend);

    // The login fill and a server record copy members by name: the relation must reach the
    // watchers too, or the derived views never see it.
    Data::FriendProto wire;
    wire.set_id(7);
    wire.set_relation(9);
    wire.set_intimacy(30);
    wire.mutable_lastsend()->set_seconds(1'700'000'000);
    const auto filled = Data::Proto2Local<FriendData>(&wire);
    EXPECT_EQ(filled->Relation(), 9u);
    // The plain value alone would not be enough: views watch the reactive copy, so the fill has to
    // update both.
    EXPECT_EQ(filled->ReactiveRelation()->Value(), 9u);
    EXPECT_EQ(filled->Intimacy()->Value(), 30);
    EXPECT_NE(filled->LastSend(), platform::DateTime::MinValue());
}

TEST_F(FriendRecordsTest, InteractionsHashByEveryMember) {
    Data::FriendInteractionData a, b;
    // Two separate objects with equal members must hash alike; the parameter list added to one of
    // them afterwards has to change its hash.
    for (auto* i : {&a, &b}) {
        i->SetID(2);
        i->SetFriendId(5);
        i->SetFromMe(true);
        i->SetTime(platform::DateTime(2026, 3, 10, 8, 0, 0, platform::DateTimeKind::Utc));
    }
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    b.SetParams({1});
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());
}

// One step of the relation table: the relation held before, the act with its parameter, and the
// relation expected after it. A missing "before" means that the act has to create the record
// itself.
struct RelationCase {
    std::optional<std::uint32_t> before;  // none: no record yet
    std::uint32_t act;
    const char* param;
    std::uint32_t after;
    bool stamped;  // LastSupportRaidTime set to now
};

TEST_F(FriendRecordsTest, FollowUnfollowBlockAndUnblockGoThroughTheTransitions) {
    // Act 4 follows with "1" and unfollows with "0"; act 6 blocks and unblocks in the same way.
    // Following from 1 gives 4 without a stamp, while following from 16 or without a record gives
    // 2 and sets the time. Unfollowing leads back from 4 to 1 and from 2 to 16. Blocking turns 4
    // into 9 but 2 into 8, and unblocking 9 gives 1.
    const RelationCase cases[] = {
        {1, 4, "1", 4, false}, {9, 4, "1", 4, false},  {16, 4, "1", 2, true}, {{}, 4, "1", 2, true},
        {4, 4, "0", 1, false}, {2, 4, "0", 16, false}, {4, 6, "1", 9, false}, {2, 6, "1", 8, false},
        {9, 6, "0", 1, false}, {{}, 6, "1", 8, false},
    };
    std::uint32_t id = 100;
    for (const RelationCase& c : cases) {
        // Each case gets an id of its own, since the records of earlier cases stay in the same
        // store.
        ++id;
        if (c.before)
            Held(id, *c.before);
        FriendRecords::ApplyGet(UserData::Instance(), id, c.act, c.param);
        const auto record = FriendRecords::Find(UserData::Instance(), id);
        ASSERT_TRUE(record) << id;
        EXPECT_EQ(record->Relation(), c.after)
            << "from " << c.before.value_or(0) << " act " << c.act << " " << c.param;
        // Checked in both directions: a case that is not marked as stamped must leave the time at
        // MinValue.
        EXPECT_EQ(record->LastSupportRaidTime() != platform::DateTime::MinValue(), c.stamped) << id;
    }
}

TEST_F(FriendRecordsTest, TheSecondRenameCostsFiveHundredDiamondsTheFirstNothing) {
    UserData& user = UserData::Instance();
    user.Diamond()->SetValue(1200);
    // The rename count decides the price. At 0 the 1200 diamonds stay; at 1 the second rename
    // takes 500 and leaves 700. The id is 0 because the act concerns the player and no partner.
    FriendRecords::ApplyGet(user, 0, FriendRecords::ActRename, "Anna");
    EXPECT_EQ(user.Name()->Value(), std::optional<std::string>("Anna"));
    EXPECT_EQ(user.Diamond()->Value(), 1200);
    FriendRecords::ApplyGet(user, 0, FriendRecords::ActRename, "Anne");
    EXPECT_EQ(user.Diamond()->Value(), 700);
    EXPECT_EQ(user.NameChangeCount()->Value(), 2);
    FriendRecords::ApplyGet(user, 0, FriendRecords::ActMood, "[ff0000]hi[-]");
    EXPECT_EQ(user.Mood()->Value(), std::optional<std::string>("[ff0000]hi[-]"));
}

TEST_F(FriendRecordsTest, FloatingTextsFollowActParamAndSuccess) {
    // The parameter separates following from unfollowing within act 4, and the last argument says
    // whether the act succeeded.
    EXPECT_EQ(FriendRecords::GetTextId(4, "1", true), 10212);
    EXPECT_EQ(FriendRecords::GetTextId(4, "0", false), 10213);
    EXPECT_EQ(FriendRecords::GetTextId(6, "0", true), 10215);
    EXPECT_EQ(FriendRecords::GetTextId(7, "0", false), 10220);
    EXPECT_EQ(FriendRecords::GetTextId(9, "x", true), 10223);
    // Act 5 has no text of its own and gives 0, even for a success.
    EXPECT_EQ(FriendRecords::GetTextId(5, "1", true), 0);
}

TEST_F(FriendRecordsTest, AGreetingWithoutANumberKeepsTheIntimacyAndLogsTheRest) {
    UserData& user = UserData::Instance();
    const auto friendRecord = Held(5, FriendData::Friend);
    friendRecord->Intimacy()->SetValue(3);
    FriendRecords::ApplyGreet(user, 5, "12");
    EXPECT_EQ(friendRecord->Intimacy()->Value(), 12);
    EXPECT_NE(friendRecord->LastSend(), platform::DateTime::MinValue());
    // Text that is no number must not reset the intimacy, so it stays at 12. The greeting itself
    // still counts and is logged, which is why the log below holds three entries.
    FriendRecords::ApplyGreet(user, 5, "lots");
    EXPECT_EQ(friendRecord->Intimacy()->Value(), 12);
    // A stranger: the log and the count move, no record is made.
    FriendRecords::ApplyGreet(user, 6, "2");
    EXPECT_FALSE(FriendRecords::Find(user, 6));
    // Stops the test before the third entry is read, in case there are fewer.
    ASSERT_EQ(user.Interactions()->Count(), 3);
    const auto& last = *(*user.Interactions())[2];
    // Log ids run from 0, so the third greeting has id 2.
    EXPECT_EQ(last.ID(), 2u);
    EXPECT_TRUE(last.FromMe());
    EXPECT_EQ(last.FriendId(), 6u);
    EXPECT_EQ(user.GreetCount()->Value(), 3);
}

TEST_F(FriendRecordsTest, ANewFanLightsTheRedPointOnlyBelowFiftyFriends) {
    // The two sides of the boundary: with 49 friends the new fan lights the point, with 50 it does
    // not.
    for (const int friends : {49, 50}) {
        UserData& user = UserData::Instance();
        // Both rounds run inside one test without a TearDown between them, so the friends of the
        // first round have to be removed here.
        user.Clear();
        auto flag = Data::MakeReactive<bool>(false);
        user.RedPointSubjects()[Data::RedPointCondition::NewFans] = flag;
        // Ids from 1000 upwards cannot collide with the sender 7, who must be unknown before the
        // push.
        for (int i = 0; i < friends; ++i)
            Held(static_cast<std::uint32_t>(1000 + i), FriendData::Friend);
        Message::FriendMsg push;
        push.set_senderid(7);
        push.set_param(FriendData::Fans);
        FriendRecords::ChangeRelation(user, push);
        EXPECT_EQ(flag->Value(), friends == 49) << friends;
        // The friend count affects only the red point; the fan is recorded and stamped in both
        // rounds.
        const auto added = FriendRecords::Find(user, 7);
        ASSERT_TRUE(added);
        EXPECT_EQ(added->Relation(), FriendData::Fans);
        EXPECT_NE(added->LastSupportRaidTime(), platform::DateTime::MinValue());
    }
}

TEST_F(FriendRecordsTest, TheInteractionPushKeepsNoParameters) {
    Data::FriendInteractionProto push;
    push.set_id(2);
    push.set_friendid(8);
    // The push does carry a parameter, so the empty list below shows that it is left out on
    // purpose and was not merely absent.
    push.add_params(4);
    push.mutable_time()->set_seconds(1'700'000'000);
    FriendRecords::AddInteraction(UserData::Instance(), push);
    const auto& entry = *(*UserData::Instance().Interactions())[0];
    EXPECT_TRUE(entry.Params().empty());
    // A pushed interaction was started by the other side, in contrast to a greeting sent through
    // ApplyGreet.
    EXPECT_FALSE(entry.FromMe());
    EXPECT_EQ(entry.FriendId(), 8u);
}

TEST_F(FriendRecordsTest, AListedMailIsStoredUnreadWithItsAttachmentKinds) {
    Data::MailProto wire;
    wire.set_id(3);
    // The wire says that the mail has been read, and the stored mail must say unread all the same.
    wire.set_isread(true);
    wire.set_title("t");
    // Ids and counts are parallel lists, so index 0 describes one attachment: 2 of item 10.
    wire.add_itemid(10);
    wire.add_itemcount(2);
    const auto mail = Mail::UserMailView::FromProto(wire);
    EXPECT_FALSE(mail->IsRead()->Value());
    EXPECT_EQ(mail->Title(), "t");
    EXPECT_EQ(mail->KindOf(0), 1);  // an empty ItemType: items
    EXPECT_EQ(mail->ItemCount(), std::vector<std::int64_t>{2});
}

}  // namespace
}  // namespace Orvex::Social::test
