// The HTTP facade when its server gives no reply at all: silent resends wait longer each time, and
// a background call asks the player through the retry-or-logout hint, one hint for every call that
// meets the gone server while it is up.
#include "http_test_support.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/LoopbackPorts.h"

namespace Orvex::Net {
namespace {

class ServerGoneRestTest : public httptest::HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->SetUi(&ui);
        rest->API().SetValue("http://127.0.0.1:" +
                             std::to_string(TestSupport::ClosedLoopbackPort()) + "/UlmarchGame");
        rest->Token().SetValue("token");
        Flint::FlintLog::LogNormal = true;  // the sends' lines count them
    }

    // Sends of `resource` logged so far.
    int Sends(const std::string& resource) {
        int n = 0;
        for (const auto& line : LogLines())
            n += line.find("RPC:" + resource) != std::string::npos ? 1 : 0;
        return n;
    }

    httptest::RecordingRestCallUi ui;
    OXRestClient* rest = nullptr;
};

TEST_F(ServerGoneRestTest, ResendsPauseLongerEachTimeThenTheBackgroundCallAsks) {
    int errors = 0;
    rest->Call<bool>(
        RestRequest<bool>("Test", "Report"), [](bool) { ADD_FAILURE() << "no reply expected"; },
        false, [&](const RestException&) { ++errors; }, nullptr, 2);
    ASSERT_TRUE(StepUntil([&] { return Sends("/Test/Report") == 2; }));
    // The first resend waited half a second of real time, the second waits a whole one.
    const float second = platform::Time::realtimeSinceStartup();
    ASSERT_TRUE(StepUntil([&] { return Sends("/Test/Report") == 3; }));
    EXPECT_GE(platform::Time::realtimeSinceStartup() - second, 0.95f);
    ASSERT_TRUE(StepUntil([&] { return ui.Count("hint") == 1; }));
    EXPECT_TRUE(rest->HintOpen());

    // Another call meeting the gone server while the hint is up waits for the same answer.
    rest->Call<bool>(
        RestRequest<bool>("Test", "Other"), [](bool) {}, false);
    ASSERT_TRUE(StepUntil([&] { return Sends("/Test/Other") == 1; }));
    Step(100);
    EXPECT_EQ(ui.Count("hint"), 1);
    EXPECT_EQ(Sends("/Test/Report"), 3);

    // Confirm sends both again once, with no automatic resend after; they ask once more.
    ui.Confirm();
    EXPECT_FALSE(rest->HintOpen());
    ASSERT_TRUE(StepUntil([&] { return ui.Count("hint") == 2; }));
    Step(100);
    EXPECT_EQ(Sends("/Test/Report"), 4);
    EXPECT_EQ(Sends("/Test/Other"), 2);
    EXPECT_EQ(ui.Count("hint"), 2);

    // Cancel logs out once for both; neither hears a failure of its own.
    ui.Cancel();
    EXPECT_EQ(ui.Count("logout"), 1);
    EXPECT_FALSE(rest->HintOpen());
    Step(100);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Sends("/Test/Report"), 4);
}

TEST_F(ServerGoneRestTest, CallAsyncAsksWhenItGetsNoReplyInteractiveOrNot) {
    const float start = platform::Time::realtimeSinceStartup();
    platform::Task<bool> call = rest->CallAsync<bool>(RestRequest<bool>("Test", "Quiet"), false);
    ASSERT_TRUE(StepUntil([&] { return ui.Count("hint") == 1; }));
    // Its three sends waited half a second, then a whole one.
    EXPECT_GE(platform::Time::realtimeSinceStartup() - start, 1.45f);
    EXPECT_FALSE(call.IsCompleted());
    ui.Cancel();
    ASSERT_TRUE(StepUntil([&] { return call.IsCompleted(); }));
    EXPECT_EQ(ui.Events.back(), "logout");
    EXPECT_TRUE(call.IsFaulted());
}

}  // namespace
}  // namespace Orvex::Net
