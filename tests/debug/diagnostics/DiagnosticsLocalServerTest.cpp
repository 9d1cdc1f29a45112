// Server-asked reports and bug reports against the local server: what reaches its tables, the
// report gate on the game clock, and what the server refuses.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "DiagnosticsServerFixture.h"
#include "LogLines.h"
#include "platform/engine/Application.h"
#include "support/CheckoutPaths.h"

namespace Orvex::Debug::test {
namespace {

constexpr int kShowDebugInfoPush = 35;

std::string Golden(const std::string& name) {
    std::ifstream in(::TestSupport::SourceDir() + "/tests/debug/diagnostics/golden/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
        body.pop_back();
    return body;
}

class DiagnosticsLocalServerTest : public DiagnosticsServer {};

TEST_F(DiagnosticsLocalServerTest, PushedReportsReachTheServerWithTheCharacterId) {
    ConnectSocket();
    platform::ApplicationInfo app;
    app.Version = "2.3.1";
    app.Platform = platform::RuntimePlatform::Android;
    platform::Application::Configure(app);
    LogLines log;
    // Names outside the seven run nothing; the good ones after them prove the order.
    Push(kShowDebugInfoPush, "ReportBug");
    Push(kShowDebugInfoPush, "ShowBattleinfo");
    Push(kShowDebugInfoPush, "ShowVer");
    Push(kShowDebugInfoPush, "ShowSystemInfo");
    Push(kShowDebugInfoPush, "ShowBattleInfo");
    ASSERT_TRUE(StepUntil([&] { return DebugReports().size() >= 3; }));
    platform::Application::Configure({});

    const std::string id = std::to_string(characterId) + ":";
    const auto rows = DebugReports();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], id + "App版本号：2.3.1\nplatform：Android");
    EXPECT_EQ(rows[1].rfind(id + "\n设备模型：Headless\n设备名称：\n", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2], id + "当前未进行战斗");
    ASSERT_TRUE(StepUntil([&] { return log.Count("Success Reported") == 3; }));
}

TEST_F(DiagnosticsLocalServerTest, AFailedSendIsOneWarningAndNeverAnError) {
    LogLines log;
    diagnostics->ShowVer();  // before the socket login
    ASSERT_TRUE(StepUntil([&] { return log.Count("Report not sent") == 1; }));
    ConnectSocket();
    std::string huge;
    for (int i = 0; huge.size() < 300000; ++i)
        huge += std::to_string(i * 7919u % 104729u);  // hardly compressible
    diagnostics->ReportInfo(huge);
    ASSERT_TRUE(StepUntil([&] { return log.Count("Report not sent") == 2; }));
    EXPECT_EQ(log.Count("Success Reported"), 0);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_TRUE(diagnostics->LastTop10ErrLog().empty());
    EXPECT_TRUE(DebugReports().empty());
}

TEST_F(DiagnosticsLocalServerTest, AFiledReportIsStoredAsItsGoldenJson) {
    auto& user = Data::UserData::Instance();
    user.Gold()->SetValue(1500);
    user.Level()->SetValue(12);
    user.Exp()->SetValue(340.5);
    source->map = "Map3";
    source->hero.emplace();
    source->hero->Supports = {std::nullopt};
    MonsterView monster;
    monster.Name = "Slime";
    source->monsters = {monster, std::nullopt};
    source->groups[1].AllMenus = {"MainMenu", "BottomBar"};
    for (int i = 1; i <= 12; ++i)
        diagnostics->LogCallback("error " + std::to_string(i), "stack",
                                 static_cast<int>(platform::LogType::Error));
    LogLines log;
    ASSERT_TRUE(diagnostics->ReportBug("the hero walks through walls"));
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    const auto rows = BugReports();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], Golden("BugReport.json"));
    EXPECT_EQ(log.Count("Bug Reported Success!" + rows[0]), 1);
}

TEST_F(DiagnosticsLocalServerTest, KeysOfEmptyFieldsAreLeftOut) {
    ASSERT_TRUE(diagnostics->ReportBug(""));  // no hero, no errors, no tower character
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    StepSeconds(2.2f);
    Data::TowerUserData::SetInstance(std::make_shared<Data::TowerUserData>());
    Data::TowerUserData::Instance()->Floor()->SetValue(7);
    ASSERT_TRUE(diagnostics->ReportBug("tower"));
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    const auto rows = BugReports();
    ASSERT_EQ(rows.size(), 2u);
    for (const char* key :
         {"\"playerState\"", "-----------地图:", "\"bugDescription\"", "\"lastTop10ErrLog\"",
          "\"towerFloor\"", "\"vsPlayerState\"", "\"towerExp\""})
        EXPECT_EQ(rows[0].find(key), std::string::npos) << key;
    EXPECT_NE(rows[1].find("\"towerFloor\":7"), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find("\"bugDescription\":\"tower\""), std::string::npos);
}

// The gate closes on the server's confirmation and opens two seconds after the filing; a late
// confirmation closes it for two seconds of its own.
TEST_F(DiagnosticsLocalServerTest, TheGateFollowsConfirmationAndCountdown) {
    struct Case {
        float confirmAt;  // seconds after the filing
        float refusedAt;  // a filing then is refused
        float opensAt;    // the gate opens again
    };
    for (const Case c : {Case{0.5f, 1.0f, 2.0f}, Case{2.5f, 2.5f, 4.5f}}) {
        SCOPED_TRACE(c.confirmAt);
        HoldBugReports();
        ASSERT_TRUE(diagnostics->ReportBug("first"));
        StepSeconds(c.confirmAt);
        Release();
        StepSeconds(c.refusedAt - c.confirmAt);
        EXPECT_FALSE(diagnostics->ReportBug("refused"));
        StepSeconds(c.opensAt - c.refusedAt - 0.2f);
        EXPECT_FALSE(diagnostics->CanReport());
        StepSeconds(0.3f);
        EXPECT_TRUE(diagnostics->ReportBug("accepted"));
        ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
        StepSeconds(2.2f);
        ASSERT_TRUE(diagnostics->CanReport());
    }
    EXPECT_EQ(BugReports().size(), 4u);
}

TEST_F(DiagnosticsLocalServerTest, ARefusedReportLeavesTheGateOpen) {
    HoldBugReports(false);
    ASSERT_TRUE(diagnostics->ReportBug("refused by the server"));
    StepSeconds(0.5f);
    Release();
    EXPECT_TRUE(diagnostics->CanReport());
    EXPECT_TRUE(diagnostics->ReportBug("again"));
}

TEST_F(DiagnosticsLocalServerTest, AFailingReadSendsNothingAndKeepsTheGate) {
    source->missing = {"menus"};
    LogLines log;
    EXPECT_FALSE(diagnostics->ReportBug("no menus"));
    EXPECT_EQ(log.Count("ReportBug Err:menus is missing"), 1);
    EXPECT_TRUE(diagnostics->CanReport());
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    StepSeconds(0.5f);
    EXPECT_TRUE(BugReports().empty());
}

TEST_F(DiagnosticsLocalServerTest, TheServerRefusesAMalformedReport) {
    calls.token = token;
    EXPECT_EQ(calls.Status("/UlmarchGame/BugReport/Record", {{"msg", "{\"userId\": \"x"}}), 400);
    EXPECT_EQ(calls.Status("/UlmarchGame/BugReport/Record", {{"msg", "[1, 2]"}}), 400);
    EXPECT_TRUE(BugReports().empty());
}

}  // namespace
}  // namespace Orvex::Debug::test
