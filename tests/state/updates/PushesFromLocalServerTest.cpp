// A login against the local server fills the model from the record; the pushes the server then
// sends change the store as their rows say.
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "net/OXTCPManager.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/GuestCredentials.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "support/LocalServerCalls.h"

namespace Orvex::Data {
namespace {

using Orvex::Message::CenterAuthMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::LoginMsg;
using Orvex::Net::OXTCPManager;

class MailFlags final : public StateTargets {
 public:
  void SetNewMail(bool first) override { (first ? mail : systemMail) = true; }
  bool mail = false;
  bool systemMail = false;
};

class PushesFromLocalServer : public TestSupport::LocalServerTest {
 protected:
  void TearDown() override {
    StateTargets::Install(nullptr);
    LocalServerTest::TearDown();
  }
};

TEST_F(PushesFromLocalServer, LoginFillsTheModelAndPushesChangeIt) {
  auto targets = std::make_shared<MailFlags>();
  StateTargets::Install(targets);
  const auto auth = Post<CenterAuthMsg>(
      "/UlmarchCenter/ChannelBase/Auth2",
      {{"uid", "35"}, {"token", platform::sdk::GuestCredentials::Token(platform::sdk::GuestCredentials::DefaultKey, "35")},
       {"channelId", "1"}, {"channelName", "local"}, {"deviceid", "d"}, {"prefix", "local"}});
  ASSERT_TRUE(auth.success());
  token = auth.token();
  const auto created = Post<LoginMsg>("/UlmarchGame/Login/Create",
                                      {{"deviceid", "d"}, {"channel", "local"}, {"param", R"({"Name":"Ann","Gender":true})"}});
  ASSERT_TRUE(created.success());
  ASSERT_TRUE(Post<CommonMsg>("/UlmarchGame/Dev/SampleCharacter", {{"CID", created.message()}}).success());

  auto* manager = platform::GameObject::Create("TCP")->AddComponent<OXTCPManager>();
  manager->Init("127.0.0.1", server.SocketPort(), "127.0.0.1");
  OXTCPManager::Token = token;
  bool authenticated = false;
  manager->OneTimeAuthenticatedObservable().Subscribe([&](bool) { authenticated = true; }).AddTo(subscriptions);
  manager->StartClient();
  ASSERT_TRUE(StepUntil([&] { return authenticated; }));
  auto task = manager->GetCharacterDataAsync();
  ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
  ASSERT_TRUE(task.Result());
  UserData& user = UserData::Instance();
  user.InitWithProto(*task.Result());
  EXPECT_EQ(std::to_string(user.ID()->Value()), created.message());
  EXPECT_EQ(user.Supporter(1)->Value()->ID(), 1001u);
  EXPECT_TRUE(user.RedPointSubjects().contains(RedPointCondition{601}));

  const std::string player = std::to_string(auth.account().id());
  auto push = [&](int command, const std::string& body) {
    return Post<CommonMsg>("/UlmarchGame/Dev/Push", {{"player", player}, {"command", std::to_string(command)}, {"body", body}});
  };
  ASSERT_TRUE(push(17, R"({"Message":"2"})").success());
  ASSERT_TRUE(StepUntil([&] { return targets->systemMail; }));
  EXPECT_FALSE(targets->mail);
  ASSERT_TRUE(push(20, R"({"Param":"30,980"})").success());
  ASSERT_TRUE(StepUntil([&] { return user.TotalRecharge()->Value() == 980; }));
  EXPECT_EQ(user.DailyRecharge()->Value(), 30);
  ASSERT_TRUE(push(194, R"({"Message":"lots"})").success());  // not a number: logged, nothing applied
  ASSERT_TRUE(push(30, "").success());
  ASSERT_TRUE(StepUntil([&] { return user.RedPointSubjects().at(RedPointCondition{601})->Value(); }));
  EXPECT_EQ(user.GuildBossFightChance()->Value(), 0);
}

}  // namespace
}  // namespace Orvex::Data
