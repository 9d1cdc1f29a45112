// A mail reply's gains applied through the store's view: amounts added under the reason, supporters,
// duplicate counts, supporter artifacts and fashions.
#include <gtest/gtest.h>

#include "Messages/MailRewardMsg.pb.h"
#include "UserDataSocialSinkFixture.h"
#include "data/social/MailBox.h"
#include "framework/schema/SchemaCodec.h"
#include "state/sinks/UserDataSocialSink.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data::ModelTest {
namespace {

// Applies parsed mail replies to the player store through MailBox::ApplyReward and reads the
// result back from UserData. Item rewards are amounts added to what is held, while supporters,
// duplicate counts and artifact pieces update the record with the same ID. The last test writes an
// item straight through the sink after the engine world is gone.
class SocialSinkTest : public StoreSinkTest {
protected:
    UserDataSocialSink sink;
};

TEST_F(SocialSinkTest, MailRewardsAreAddedUnderTheirReason) {
    UserData& user = UserData::Instance();
    const auto reply = SchemaCodec::ParseJson<Message::MailRewardMsg>(
        R"({"Success":true,"Rewards":[{"ID":100003,"Count":50},{"ID":200,"Count":3},
            {"ID":100001,"Count":-4}]})");
    struct Case {
        const char* reason;
        // The paid diamonds expected afterwards. The same 50 diamonds leave the 10 alone under the
        // first reason and make 60 under the second, so only the reason decides.
        std::int64_t paid;
    } cases[] = {{"邮件", 10}, {"充值", 60}};
    for (const Case& c : cases) {
        // The balances are put back on each pass, since the store keeps the result of the one
        // before.
        user.Diamond()->SetValue(100);
        user.ValuableDiamond()->SetValue(10);
        user.Gold()->SetValue(20);
        // Writes a count and does not add: the first pass leaves 4, and adding 1 and then 3 to
        // that would give 8.
        Data::Rewards::SetLocalItemData(200, 1, true);
        MailBox::ApplyReward(reply, sink, c.reason);
        EXPECT_EQ(user.Diamond()->Value(), 150) << c.reason;
        EXPECT_EQ(user.ValuableDiamond()->Value(), c.paid) << c.reason;
        EXPECT_EQ(user.GetItemCount(200), 4) << c.reason;
        EXPECT_EQ(user.Gold()->Value(), 16) << c.reason;  // amounts, a negative one taken away
    }
}

// Sends a second mail with the same IDs and checks, through the objects held from the first, that
// the records were updated in place.
TEST_F(SocialSinkTest, GrantedRecordsAddOrUpdateWhatThePlayerOwns) {
    UserData& user = UserData::Instance();
    const auto first = SchemaCodec::ParseJson<Message::MailRewardMsg>(
        R"({"Success":true,"Supporters":[{"ID":4,"Level":2}],
            "SuperfluousSupporters":[{"ID":4,"Count":1}],
            "SupporterArtifacts":[{"ID":9,"EID":3,"Level":1,"IsNew":true}],
            "Fashions":[{"ID":60}]})");
    MailBox::ApplyReward(first, sink);
    const auto supporter = user.GetSupporter(4);
    const auto piece = user.GetSupporterArtifact(9);
    ASSERT_TRUE(supporter);
    ASSERT_TRUE(piece);
    const auto again = SchemaCodec::ParseJson<Message::MailRewardMsg>(
        R"({"Success":true,"Supporters":[{"ID":4,"Level":5,"SupporterArtifact":9}],
            "SuperfluousSupporters":[{"ID":4,"Count":3}],
            "SupporterArtifacts":[{"ID":9,"EID":8,"Level":2,"Locked":true}],
            "Fashions":[{"ID":60}]})");
    MailBox::ApplyReward(again, sink);
    EXPECT_EQ(user.GetSupporter(4), supporter);
    EXPECT_EQ(supporter->Level()->Value(), 5u);
    EXPECT_EQ(supporter->SupporterArtifact()->Value(), piece);
    EXPECT_EQ(user.Supporters()->Count(), 1);
    EXPECT_EQ(user.SuperfluousSupporters()->Count(), 1);
    // The duplicate count is a total: 3 replaces 1 and does not make 4.
    EXPECT_EQ(user.GetSuperfluousSupporterCount(4), 3);
    EXPECT_EQ(user.SupporterArtifacts()->Count(), 1);
    EXPECT_EQ(piece->Level()->Value(), 2u);
    EXPECT_TRUE(piece->Locked()->Value());
    // The second mail says EID 8, but an owned piece keeps the 3 it came with.
    EXPECT_EQ(piece->EID(), 3u);
    // The second mail leaves IsNew out, which does not reset it.
    EXPECT_TRUE(piece->IsNew());
    EXPECT_EQ(user.Fashions().size(), 2u);  // mail adds each fashion it carries
}

TEST_F(SocialSinkTest, ItemWritesNeedNoRequestClient) {
    // The fixture's rest pointer must not be used from here on.
    platform::Engine::Instance().Reset();  // the request client goes with the world
    EXPECT_NO_THROW(sink.AddItem(200, 1, "邮件"));
    EXPECT_EQ(UserData::Instance().GetItemCount(200), 1);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
