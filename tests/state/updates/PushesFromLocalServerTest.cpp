// A login against the local server fills the model from the record; the pushes the server then
// sends change the store as their rows say.
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LibraryMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "net/OXTCPManager.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/GuestCredentials.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "data/progression/SystemUnlockType.h"
#include "state/model/ModelFixture.h"
#include "state/model/SampleLogin.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::Data {
namespace {

using Orvex::Message::CenterAuthMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::LoginMsg;
using Orvex::Net::OXTCPManager;

// Logs a sample character in on the local server, fills UserData from the fetched record and has
// the server send pushes through its Dev/Push route. A push arrives separately from the reply to
// that request, so the tests step the engine until the model or a StateTargets double shows its
// effect. MailFlags and ChargeReports are such doubles, installed by the tests that need them and
// removed in TearDown. The last two tests cover a second login on the same device and the server's
// own answers.
class MailFlags final : public StateTargets {
public:
    void SetNewMail(bool first) override { (first ? mail : systemMail) = true; }
    bool mail = false;
    bool systemMail = false;
};

class ChargeReports final : public StateTargets {
public:
    void GiftChargeCallBack(const Message::MailRewardMsg& m) override { gifts.push_back(m.id()); }
    // The price is in hundredths: 3000 for gift 5 is reported as an amount of 30. Other ids have
    // no price.
    std::optional<std::int32_t> ChargePrice(std::uint32_t id) override {
        return id == 5 ? std::optional<std::int32_t>(3000) : std::nullopt;
    }
    void OnChargeSuccess(const std::string& order, const std::string& purchase, std::int32_t amount,
                         const std::string& currency, std::int32_t, const std::string&,
                         std::int32_t) override {
        charges.push_back(order + " " + purchase + " " + std::to_string(amount) + " " + currency);
    }
    std::vector<std::uint32_t> gifts;
    std::vector<std::string> charges;
};

class PushesFromLocalServer : public ModelTest::SampleLogin {
protected:
    void TearDown() override {
        StateTargets::Install(nullptr);
        SampleLogin::TearDown();
    }
    ModelTest::PersistentFolder folder{"state_local_server"};
};

TEST_F(PushesFromLocalServer, LoginFillsTheModelAndPushesChangeIt) {
    auto targets = std::make_shared<MailFlags>();
    StateTargets::Install(targets);
    const std::uint32_t id = SampleCharacter("35");
    const auto record = FetchRecord();
    ASSERT_TRUE(record);
    UserData& user = UserData::Instance();
    user.InitWithProto(*record);
    EXPECT_EQ(user.ID()->Value(), id);
    EXPECT_EQ(user.Supporter(1)->Value()->ID(), 1001u);
    EXPECT_TRUE(user.RedPointSubjects().contains(RedPointCondition{601}));

    const std::string player = std::to_string(accountId);
    // Success here says only that the server accepted the request, not that the client has applied
    // the push; that needs a StepUntil or a later check.
    auto push = [&](int command, const std::string& body) {
        return Post<CommonMsg>(
            "/UlmarchGame/Dev/Push",
            {{"player", player}, {"command", std::to_string(command)}, {"body", body}});
    };
    ASSERT_TRUE(push(17, R"({"Message":"2"})").success());
    ASSERT_TRUE(StepUntil([&] { return targets->systemMail; }));
    EXPECT_FALSE(targets->mail);
    ASSERT_TRUE(push(20, R"({"Param":"30,980"})").success());
    // One push carries both amounts, daily before total, so once the total has arrived the daily
    // value can be read without further waiting.
    ASSERT_TRUE(StepUntil([&] { return user.TotalRecharge()->Value() == 980; }));
    EXPECT_EQ(user.DailyRecharge()->Value(), 30);
    ASSERT_TRUE(
        push(194, R"({"Message":"lots"})").success());  // not a number: logged, nothing applied
    ASSERT_TRUE(push(30, "").success());
    ASSERT_TRUE(
        StepUntil([&] { return user.RedPointSubjects().at(RedPointCondition{601})->Value(); }));
    // Read only after the later push 30 has shown its effect, which gives the unreadable push 194
    // time to arrive and be rejected.
    EXPECT_EQ(user.GuildBossFightChance()->Value(), 0);
}

TEST_F(PushesFromLocalServer, GiftChargeIsReportedInTaiwanDollars) {
    auto targets = std::make_shared<ChargeReports>();
    StateTargets::Install(targets);
    SampleCharacter("35d");
    const auto record = FetchRecord();
    ASSERT_TRUE(record);
    UserData::Instance().InitWithProto(*record);
    const auto reply =
        Post<CommonMsg>("/UlmarchGame/Dev/Push", {{"player", std::to_string(accountId)},
                                                  {"command", "215"},
                                                  {"body", R"({"ID":5,"Message":"P-7"})"}});
    ASSERT_TRUE(reply.success());
    ASSERT_TRUE(StepUntil([&] { return !targets->charges.empty(); }));
    EXPECT_EQ(targets->gifts, std::vector<std::uint32_t>{5});
    EXPECT_EQ(targets->charges, std::vector<std::string>{"5 P-7 30 TWD"});
}

TEST_F(PushesFromLocalServer, AnAcknowledgedRedPointStaysOffAfterARelogin) {
    SampleCharacter("35b");
    auto record = FetchRecord();
    ASSERT_TRUE(record);
    // Added with OR so that the unlocks already in the sample record are kept.
    record->set_systemunlock(
        record->systemunlock() |
        static_cast<std::int64_t>(Config::SystemUnlockType::SupporterArtifact));
    UserData& user = UserData::Instance();
    user.InitWithProto(*record);
    // Looks the flag up again on every call, because a reference taken before Clear could be stale
    // after the second login.
    const auto flag = [&] {
        return user.RedPointSubjects().at(RedPointCondition::Smithy_Build_New)->Value();
    };
    ASSERT_TRUE(flag());  // raised once on this device
    user.RedPointSubjects().at(RedPointCondition::Smithy_Build_New)->SetValue(false);
    user.UpdateBClassRedpoint({RedPointCondition::Smithy_Build_New});

    user.Clear();
    // Drops the local data held in memory, so the second login has to read the acknowledged state
    // from the file. The server record is the same both times and cannot be what keeps the flag
    // off.
    LocalData::Unload();
    user.InitWithProto(*record);
    EXPECT_EQ(user.ID()->Value(), record->id());
    EXPECT_FALSE(flag());
}

TEST_F(PushesFromLocalServer, LocalServerAnswersWhatPostProcessingSends) {
    // The model is never filled in this test: requests are posted directly, and only the server's
    // replies and its stored record count.
    SampleCharacter("35c");
    const auto begun = Post<CommonMsg>("/UlmarchGame/Vault/BeginUnlock", {});
    EXPECT_TRUE(begun.success()) << begun.message();
    EXPECT_FALSE(Post<CommonMsg>("/UlmarchGame/Vault/BeginUnlock", {}).success());  // once

    // The sample research is due: completed once, then there is none.
    const auto done =
        Post<Message::LibraryMsg>("/UlmarchGame/Library/FinishResearch", {{"runeId", "1201"}});
    ASSERT_TRUE(done.success()) << done.message();
    EXPECT_TRUE(done.targetrune().isdone());
    EXPECT_FALSE(
        Post<Message::LibraryMsg>("/UlmarchGame/Library/FinishResearch", {{"runeId", "1201"}})
            .success());
    // Fetched after the requests, to show that the server stored their results and did not just
    // answer them: no rune is in research and the unlock time is set.
    const auto record = FetchRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->researchingrune(), 0u);
    EXPECT_TRUE(record->has_artifactunlocktime());
}

}  // namespace
}  // namespace Orvex::Data
