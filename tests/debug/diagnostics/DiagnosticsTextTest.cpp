// The report texts over a stand-in source, the error list, and which pushed names run a report.
#include <gtest/gtest.h>

#include "LogLines.h"
#include "StandInSource.h"
#include "debug/diagnostics/ShowDebugInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Debug::test {
namespace {

class DiagnosticsTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        IDiagnosticsSource::Install(source);
        diagnostics = platform::GameObject::Create("AppManager")->AddComponent<ShowDebugInfo>();
    }
    void TearDown() override {
        IDiagnosticsSource::Install(nullptr);
        platform::Engine::Instance().Reset();
    }

    std::shared_ptr<StandInSource> source = std::make_shared<StandInSource>();
    ShowDebugInfo* diagnostics = nullptr;
};

PlayerView HeroWithPath(std::size_t points) {
    PlayerView hero;
    hero.CompletePath.emplace();
    for (std::size_t i = 0; i < points; ++i)
        hero.CompletePath->push_back({static_cast<float>(i), 0.5f, -1.0f});
    return hero;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const auto begin = text.find(from);
    if (begin == std::string::npos)
        return "<no " + from + ">";
    const auto end = text.find(to, begin + from.size());
    return text.substr(begin + from.size(), end - begin - from.size());
}

TEST_F(DiagnosticsTextTest, BattleReportWithoutABattleIsOneLine) {
    EXPECT_EQ(ShowDebugInfo::BattleInfoText(*source), "当前未进行战斗");
}

TEST_F(DiagnosticsTextTest, BattleReportListsHeroPathSupportersAndMonstersInOrder) {
    source->gameStart = true;
    source->map = "Map12";
    source->hero = HeroWithPath(8);
    SupportView support;
    support.Name = "Support2";
    source->hero->Supports = {std::nullopt, support};
    MonsterView monster;
    monster.Name = "Goblin";
    source->monsters = {std::nullopt, monster};
    const std::string text = ShowDebugInfo::BattleInfoText(*source);

    EXPECT_EQ(text.rfind("\n当前战斗模式：Ulmarch\n战斗地图：Map12\nIsInEncounter：False", 0), 0u);
    // The first five of eight points, one decimal each, no separator.
    EXPECT_EQ(Between(text, "\nCompletePath=", "\n"),
              "(0.0, 0.5, -1.0)(1.0, 0.5, -1.0)(2.0, 0.5, -1.0)(3.0, 0.5, -1.0)(4.0, 0.5, -1.0)");
    // The empty slot adds nothing; the opponent heading stays without an opponent.
    EXPECT_EQ(Between(text, "-----------玩家支援者状态:-----------", "\nIsEnemyInRange"),
              "\n支援者名字：Support2");
    EXPECT_NE(text.find("\n-----------对手玩家:-----------\n-----------Monster信息:"),
              std::string::npos);
    // The missing monster writes its index line and nothing after it.
    EXPECT_NE(text.find("\n -------- monster index 0\n -------- monster index 1\nmonster name : "
                        "Goblin\nmonster type : normal"),
              std::string::npos);
}

TEST_F(DiagnosticsTextTest, PathTextsAndActorLines) {
    EXPECT_EQ(ShowDebugInfo::GetPersonPath(std::nullopt, 5), "");
    EXPECT_EQ(ShowDebugInfo::GetPersonPath(HeroWithPath(2).CompletePath, 5),
              "(0.0, 0.5, -1.0)(1.0, 0.5, -1.0)");
    PersonView person;
    person.HP = 1250.5f;
    person.HitLessMask = -2147483647 - 1;
    std::string sb;
    ShowDebugInfo::AddPersonState(sb, person);
    EXPECT_EQ(sb.rfind("\nperson 信息:\nperson.HP=1250.5\nperson.state=Idle\nElement=None", 0), 0u);
    EXPECT_NE(sb.find("\nhitLessMask=-2147483648\n"), std::string::npos);
    EXPECT_NE(sb.find("\n所在位置 Position =：(0.0, 0.0, 0.0)\n所在位置 Rotation=："),
              std::string::npos);
    EXPECT_TRUE(sb.ends_with("\nactiveInHierarchy =：True")) << sb;
}

TEST_F(DiagnosticsTextTest, MenuGroupsListTheirMenusEachWithAComma) {
    source->groups[0].AllMenus = {"A", "B"};
    source->groups[0].MenuDepth = 3;
    EXPECT_EQ(ShowDebugInfo::UIStateText(*source),
              "\nUIGroup Type = BattleMenuUIGroupManager\nMenuDepth= 3\nAllMenu=A,B,"
              "\nUIGroup Type = MainMenuUIGroupManager\nMenuDepth= 0\nAllMenu="
              "\nUIGroup Type = GlobalMenuUIGroupManager\nMenuDepth= 0\nAllMenu=");
}

TEST_F(DiagnosticsTextTest, FightReportSkipsZeroValues) {
    source->attributes = {{1, 100.0f}, {2, 0.0f}, {5, 0.5f}};
    EXPECT_EQ(ShowDebugInfo::FightReportText(*source), "Id=1,value=100,Id=5,value=0.5,");
    source->attributes = {{1, 0.0f}};
    EXPECT_EQ(ShowDebugInfo::FightReportText(*source), "");
}

TEST_F(DiagnosticsTextTest, CameraAndVersionTexts) {
    EXPECT_EQ(ShowDebugInfo::CameraStateText(*source), "\n主城相机=True\nUI相机=True\n战斗相机=无");
    source->battleCamera = false;
    EXPECT_EQ(ShowDebugInfo::CameraStateText(*source),
              "\n主城相机=True\nUI相机=True\n战斗相机=False");
    platform::ApplicationInfo app;
    app.Version = "2.3.1";
    app.Platform = platform::RuntimePlatform::Android;
    platform::Application::Configure(app);
    EXPECT_EQ(ShowDebugInfo::VersionText(), "App版本号：2.3.1\nplatform：Android");
    platform::Application::Configure({});
}

TEST_F(DiagnosticsTextTest, SystemReportHasItsElevenLabelsWithoutTheOwnersDeviceName) {
    const std::string text = ShowDebugInfo::SystemInfoText();
    std::size_t at = 0;
    for (const char* label : {"\n设备模型：", "\n设备名称：\n设备类型：", "\n显卡设备名称：",
                              "\n显卡厂商：", "\n显存（M）：", "\n操作系统：", "\nCPU处理核数：",
                              "\nCPU类型：", "\n内存大小：", "\n是否支持多线程渲染：False"}) {
        const auto found = text.find(label, at);
        ASSERT_NE(found, std::string::npos) << label;
        at = found;
    }
    EXPECT_EQ(text.find("ulmarch-device"), std::string::npos);
}

TEST_F(DiagnosticsTextTest, ErrorListKeepsTheLastTenErrorAndExceptionLinesOldestFirst) {
    diagnostics->LogCallback("a warning", "", static_cast<int>(platform::LogType::Warning));
    diagnostics->LogCallback("a line", "", static_cast<int>(platform::LogType::Log));
    for (int i = 0; i < 11; ++i) {
        const auto level = i % 2 ? platform::LogType::Exception : platform::LogType::Error;
        diagnostics->LogCallback("error " + std::to_string(i), "at", static_cast<int>(level));
    }
    const auto& list = diagnostics->LastTop10ErrLog();
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front(), "error 1\nat");
    EXPECT_EQ(list.back(), "error 10\nat");
}

// Without a socket manager a report that was built ends in one "not sent" warning; a name
// outside the seven, or a report whose read is missing, builds nothing.
TEST_F(DiagnosticsTextTest, OnlyTheSevenExactNamesRunAReport) {
    LogLines log;
    for (const char* name : {"ReportBug", "ReportInfo", "ShowBattleinfo", "ExeMethod", ""})
        diagnostics->ExeMethod(name);
    EXPECT_EQ(log.Count("Report not sent"), 0);
    EXPECT_EQ(log.Count("not reported"), 0);
    for (const char* name : {"OpenFightReport", "ShowSystemInfo", "ShowVer", "ShowBattleInfo",
                             "ShowCameraState", "ShowHookManager", "ShowUIState"})
        diagnostics->ExeMethod(name);
    EXPECT_EQ(log.Count("Report not sent"), 7);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(DiagnosticsTextTest, AReportMeetingAMissingObjectLogsAnErrorAndSendsNothing) {
    source->gameStart = true;  // a started battle without its hero
    source->missing = {"town camera"};
    LogLines log;
    diagnostics->ShowBattleInfo();
    diagnostics->ShowCameraState();
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_EQ(log.Count("ShowBattleInfo not reported: the controlled hero"), 1);
    EXPECT_EQ(log.Count("Report not sent"), 0);
    IDiagnosticsSource::Install(nullptr);
    diagnostics->ShowUIState();
    EXPECT_EQ(log.Errors(), 3);
}

}  // namespace
}  // namespace Orvex::Debug::test
