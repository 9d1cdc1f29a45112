// The HTTP facade when its game server gives no reply at all: silent resends wait longer each
// time, and a background call that fails shows the retry-or-logout hint (once for all of them)
// while its caller hears the failure as before.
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
    static int Frame() { return platform::Time::frameCount(); }

    httptest::RecordingRestCallUi ui;
    OXRestClient* rest = nullptr;
};

TEST_F(ServerGoneRestTest, ResendsWaitLongerEachTimeAndTheBackgroundCallTellsThePlayer) {
    int errors = 0;
    const auto failed = [&](const RestException& e) {
        ++errors;
        EXPECT_TRUE(e.isNetworkError);
    };
    rest->Call<bool>(
        RestRequest<bool>("Test", "Report"), [](bool) { ADD_FAILURE() << "no reply expected"; },
        false, failed, nullptr, 2);
    ASSERT_TRUE(StepUntil([&] { return Sends("/Test/Report") == 2; }));
    // The first resend waited half a second (15 frames), the second waits a whole one.
    const int second = Frame();
    ASSERT_TRUE(StepUntil([&] { return Sends("/Test/Report") == 3; }));
    EXPECT_GE(Frame() - second, 29);
    ASSERT_TRUE(StepUntil([&] { return errors == 1; }));
    EXPECT_EQ(ui.Count("hint"), 1);
    EXPECT_TRUE(rest->HintOpen());

    // Another background call fails to its caller too; the hint that is up stays the only one.
    rest->Call<bool>(
        RestRequest<bool>("Test", "Other"), [](bool) {}, false, failed);
    ASSERT_TRUE(StepUntil([&] { return errors == 2; }));
    EXPECT_EQ(ui.Count("hint"), 1);

    // Confirm closes it; nothing is sent again by itself.
    ui.Confirm();
    EXPECT_FALSE(rest->HintOpen());
    Step(50);
    EXPECT_EQ(Sends("/Test/Report"), 3);
    EXPECT_EQ(Sends("/Test/Other"), 1);
    rest->Call<bool>(
        RestRequest<bool>("Test", "Other"), [](bool) {}, false, failed);
    Step(2);
    EXPECT_EQ(Sends("/Test/Other"), 2);
    ASSERT_TRUE(StepUntil([&] { return ui.Count("hint") == 2; }));

    // Cancel logs out.
    ui.Cancel();
    EXPECT_EQ(ui.Events.back(), "logout");
    EXPECT_EQ(errors, 3);
}

TEST_F(ServerGoneRestTest, AnAwaitedBackgroundCallPausesBetweenItsSendsAndTellsThePlayer) {
    const int start = Frame();
    platform::Task<bool> call = rest->CallAsync<bool>(RestRequest<bool>("Test", "Quiet"), false);
    ASSERT_TRUE(StepUntil([&] { return call.IsCompleted(); }));
    // Its three sends waited half a second, then a whole one.
    EXPECT_GE(Frame() - start, 44);
    EXPECT_TRUE(call.IsFaulted());
    EXPECT_EQ(ui.Count("hint"), 1);
    ui.Cancel();
    EXPECT_EQ(ui.Events.back(), "logout");
}

}  // namespace
}  // namespace Orvex::Net
