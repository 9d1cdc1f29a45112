// Start-up against the local server in-process: the device-guide steps it records, and captured log
// lines, which reach it through the socket with their secrets masked.
#include "AppFixture.h"

#include <thread>

#include "devserver/DevServer.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/engine/SystemInfo.h"

namespace Orvex::App::test {
namespace {

class LocalServerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Server.Start();
        Orvex::Net::OXRestClient::SetCenterAddress(
            Orvex::Net::OXRestClient::SwitchServer::内网测试服, Server.CenterUrl());
    }
    void TearDown() override {
        AppFixture::TearDown();
        Server.Stop();
        Orvex::Net::OXTCPManager::Token.clear();
    }
    // Frames until `done` holds; the server answers on its own threads.
    static bool Wait(const std::function<bool()>& done) { return StepUntilServed(done); }
    std::vector<devserver::DevState::Row> Rows(const std::string& sql) {
        try {
            return Server.State().Select(sql);
        } catch (const std::exception&) {
            return {};  // the table is made on first use
        }
    }

    devserver::DevServer Server;
};

TEST_F(LocalServerTest, StartUpReportsItsDeviceGuideSteps) {
    AppManager* app = CreateApp();
    ASSERT_TRUE(Wait([&] {
        return app->StartRoutineDone() && Rows("SELECT Step FROM DeviceGuide").size() == 2;
    }));
    const auto rows = Rows("SELECT Device, Step, Count FROM DeviceGuide ORDER BY Step");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(rows[0][0]), platform::SystemInfo::DeviceUniqueIdentifier());
    EXPECT_EQ(std::get<std::int64_t>(rows[0][1]), 90003);
    EXPECT_EQ(std::get<std::int64_t>(rows[1][1]), 90004);
    EXPECT_EQ(std::get<std::int64_t>(rows[1][2]), 1);
}

TEST_F(LocalServerTest, CapturedErrorLinesReachTheServerMaskedOnlyWhileTheMaskAllowsIt) {
    AppManager* app = CreateApp();
    auto* tcp = app->AddMissingManagerObject<Orvex::Net::OXTCPManager>();
    const std::uint32_t account = Server.State().FindOrCreateAccount("capture", "Local");
    Orvex::Net::OXTCPManager::Token = Server.State().IssueToken(account);
    tcp->Init("127.0.0.1", Server.SocketPort(), "127.0.0.1");
    tcp->StartClient();
    // The start-up's own error lines (a menu the test registers no kind for) come before the mask.
    ASSERT_TRUE(Wait([&] { return tcp->IsAuthed().Value() && app->StartRoutineDone(); }));

    Flint::FlintLog::LogError("before the mask");
    app->CaptureLogMask = 1;
    Flint::FlintLog::LogWarning("a warning is never sent");
    Flint::FlintLog::LogError("upload failed Token=0123456789abcdef");
    ASSERT_TRUE(Wait([&] { return Rows("SELECT Message FROM CapturedLog").size() == 1; }));
    const std::string line = std::get<std::string>(Rows("SELECT Message FROM CapturedLog")[0][0]);
    EXPECT_NE(line.find("upload failed"), std::string::npos);
    EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos);
    tcp->Stop();
}

}  // namespace
}  // namespace Orvex::App::test
