// Pushes from the running local server reach the store through its own views: the push rows of the
// shop, the guild and the activities now change the signed-in player's state.
#include <gtest/gtest.h>

#include "Messages/CommonMsg.pb.h"
#include "UserDataSocialSinkFixture.h"
#include "state/model/SampleLogin.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data::ModelTest {
namespace {

// Signs a sample character in on the local server, fills the store from its record, and then has
// the server push messages to that client. Push and the progress request only start the delivery;
// the change arrives later, so tests step with StepUntil until the store shows it. The store must
// be filled first, because the pushes checked here change records that the login provides. Each
// test uses its own character name.
class SinkPushes : public SampleLogin {
protected:
    void TearDown() override {
        StateTargets::Install(nullptr);
        UserData::Instance().Clear();
        SampleLogin::TearDown();
    }
    // Success means that the server accepted the request, not that the client has applied the
    // push.
    bool Push(int command, const std::string& body) {
        return Post<Message::CommonMsg>("/UlmarchGame/Dev/Push",
                                        {{"player", std::to_string(accountId)},
                                         {"command", std::to_string(command)},
                                         {"body", body}})
            .success();
    }
    PersistentFolder folder{"state_sink_pushes"};
};

TEST_F(SinkPushes, ShopAndGuildRowsChangeTheStore) {
    // Installed before the login and taken out again in TearDown, so the recorder receives what
    // the pushes show.
    auto targets = std::make_shared<ShownTargets>();
    StateTargets::Install(targets);
    SampleCharacter("sinks1");
    const auto record = FetchRecord();
    ASSERT_TRUE(record);
    UserData& user = UserData::Instance();
    user.InitWithProto(*record);
    ASSERT_TRUE(user.GetSupporter(1001));

    // The sample's gift 5 on offer, marked bought by the push in place.
    const auto gift = user.GetLimitGift(5);
    ASSERT_TRUE(gift);
    EXPECT_FALSE(gift->IsBought()->Value());
    ASSERT_TRUE(Push(208, R"({"Key":5,"IsBought":true})"));  // SyncLimitGift
    EXPECT_TRUE(StepUntil([&] { return gift->IsBought()->Value(); }));
    // Still the object fetched before the push, so anything watching the gift hears the change.
    EXPECT_EQ(user.GetLimitGift(5), gift);

    ASSERT_TRUE(Push(205, R"({"Success":true,"GuildMissionSupporter1":1001,
                               "Supporters":[{"ID":1001,"Level":7,"InMission":true}]})"));
    // Waiting for the slot is enough: the supporter's fields come in the same push and are checked
    // without another wait.
    ASSERT_TRUE(StepUntil([&] { return user.GuildMissionSupporter(1)->Value() == 1001u; }));
    EXPECT_EQ(user.GetSupporter(1001)->Level()->Value(), 7u);
    EXPECT_TRUE(user.GetSupporter(1001)->InMission()->Value());

    // The count is taken beforehand because the sample character may already hold this item. The
    // pushed 3 must appear in the pop-up and leave the count as it was.
    const auto before = user.GetItemCount(200);
    ASSERT_TRUE(Push(213, R"({"Success":true,"Items":[{"ID":200,"Count":3}]})"));  // InviteReward
    ASSERT_TRUE(StepUntil([&] { return !targets->rewards.empty(); }));
    EXPECT_EQ(targets->rewards[0], (std::vector<std::pair<std::uint32_t, std::int64_t>>{{200, 3}}));
    EXPECT_EQ(user.GetItemCount(200), before);  // shown only
}

TEST_F(SinkPushes, TheActivityRowRewritesTheStepTheLoginRecordGave) {
    SampleCharacter("sinks1b");
    // Index 0 and step 1 address the second step of the first activity, both counted from 0.
    const auto progress = [&](std::uint32_t val) {
        return Post<Message::CommonMsg>(
                   "/UlmarchGame/Dev/ActivityProgress",
                   {{"id", "5"}, {"index", "0"}, {"step", "1"}, {"val", std::to_string(val)}})
            .success();
    };
    // Changes the record on the server, so the record fetched next must carry 2 at that step.
    ASSERT_TRUE(progress(2));  // before the login: only the stored record changes
    const auto record = FetchRecord();
    ASSERT_TRUE(record);
    UserData& user = UserData::Instance();
    user.InitWithProto(*record);
    ASSERT_EQ(user.ActivityDatas()->Count(), 1);
    const auto activity = (*user.ActivityDatas())[0];
    ASSERT_EQ(activity->Activities().size(), 1u);
    // A reference taken before the second push. Seeing 9 through it shows that the step was
    // rewritten in place.
    const auto& steps = *activity->Activities()[0]->Rewards();
    ASSERT_EQ(steps.Count(), 2);
    EXPECT_EQ(steps[1]->Val()->Value(), 2u);

    ASSERT_TRUE(progress(9));  // UpdateActivityData
    ASSERT_TRUE(StepUntil([&] { return steps[1]->Val()->Value() == 9u; }));
    // The neighbouring step keeps its value, so the push touched only the step it addressed.
    EXPECT_EQ(steps[0]->Val()->Value(), 0u);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
