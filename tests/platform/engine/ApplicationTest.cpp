// Application facts and records, the device id, the screen.
#include <gtest/gtest.h>

#include "../io/TempFolder.h"
#include "EngineFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SleepTimeout.h"
#include "platform/engine/SystemInfo.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"

namespace platform::test {
namespace {

class ApplicationTest : public EngineFixture {};

TEST_F(ApplicationTest, QuitAndOpenUrlAreRecordedUntilTheEngineResets) {
    Application::OpenURL("https://example.invalid/notice?server_id=3");
    EXPECT_EQ(Application::OpenedURLs(),
              (std::vector<std::string>{"https://example.invalid/notice?server_id=3"}));
    EXPECT_EQ(Logged.back(), "Application.OpenURL: https://example.invalid/notice?server_id=3");
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_EQ(Application::QuitCount(), 1);
    EXPECT_TRUE(Application::QuitRequested());
    Engine::Instance().Reset();
    EXPECT_TRUE(Application::OpenedURLs().empty());
    EXPECT_EQ(Application::QuitCount(), 0);
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, ConfiguredFactsAreWhatTheApplicationReports) {
    const ApplicationInfo before = Application::Info();
    ApplicationInfo info;
    info.Version = "2.3.1";
    info.Identifier = "com.example.kr";
    info.Platform = RuntimePlatform::Android;
    Application::Configure(info);
    EXPECT_EQ(Application::Version(), "2.3.1");
    EXPECT_EQ(Application::Identifier(), "com.example.kr");
    EXPECT_TRUE(Application::IsMobilePlatform());
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Application::Configure(before);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ApplicationTest, TheDeviceIdIsMadeOnceAndReadBackAfterARestart) {
    TempFolder device;
    TempFolder otherDevice;
    Paths::SetPersistentDataPath(device.Path());
    const std::string id = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Files::ReadAllText(device / SystemInfo::DeviceIdFileName), id);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);

    Paths::SetPersistentDataPath(otherDevice.Path());
    const std::string other = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_NE(other, id);
    Paths::SetPersistentDataPath(device.Path());  // what was stored is read again
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);

    Files::WriteAllText(otherDevice / SystemInfo::DeviceIdFileName, "not-an-id");
    Paths::SetPersistentDataPath(otherDevice.Path());
    const std::string replaced = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_EQ(Files::ReadAllText(otherDevice / SystemInfo::DeviceIdFileName), replaced);
}

TEST_F(ApplicationTest, ScreenResolutionRequestsAreRecordedAndTheSafeAreaScales) {
    Screen::SetDisplay({2400, 1080, 60}, 400.0f);
    Screen::SetDisplaySafeArea(Rect(80.0f, 0.0f, 2240.0f, 1080.0f));
    Screen::SetResolution(1200, 540, true);
    EXPECT_EQ(Screen::Width(), 1200);
    EXPECT_EQ(Screen::Height(), 540);
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution{2400, 1080, 60}));
    EXPECT_EQ(Screen::SafeArea(), Rect(40.0f, 0.0f, 1120.0f, 540.0f));
    Logged.clear();
    Screen::SetResolution(0, 540, true);
    EXPECT_EQ(Logged.size(), 1u);
    EXPECT_EQ(Screen::ResolutionRequests(), (std::vector<Resolution>{{1200, 540, 60}}));
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::SleepTimeout(), SleepTimeout::NeverSleep);

    Engine::Instance().Reset();
    EXPECT_EQ(Screen::Width(), 2400);
    EXPECT_TRUE(Screen::ResolutionRequests().empty());
    EXPECT_EQ(Screen::SleepTimeout(), SleepTimeout::SystemSetting);
    Screen::SetDisplay({1280, 720, 60}, 320.0f);
}

}  // namespace
}  // namespace platform::test
