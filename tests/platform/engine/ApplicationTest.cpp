// Application facts and records, the device id, the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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

// Checks the process-wide state behind Application, SystemInfo and Screen: what is recorded, what
// a Reset of the engine clears and what outlives it. The device id tests use temporary folders as
// devices, switch the persistent data path between them and look at the files left behind, with an
// optional second store supplied through callbacks. Since some settings survive a Reset, tests
// that change them put them back or remove them before they end.
class ApplicationTest : public EngineFixture {};

TEST_F(ApplicationTest, QuitAndOpenUrlAreRecordedUntilTheEngineResets) {
    Application::OpenURL("https://example.invalid/notice?server_id=3");
    EXPECT_EQ(Application::OpenedURLs(),
              (std::vector<std::string>{"https://example.invalid/notice?server_id=3"}));
    // The request is also logged as it is made, so its line is the last one at this point.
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
    // A copy of the current facts, taken before Configure replaces them all; it is handed back at
    // the end so that later tests do not run as an Android build.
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
    // A well-formed id is 32 lowercase hexadecimal digits, and the file holds exactly these with
    // no line break after them.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Files::ReadAllText(device / SystemInfo::DeviceIdFileName), id);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);

    Paths::SetPersistentDataPath(otherDevice.Path());
    const std::string other = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_NE(other, id);
    Paths::SetPersistentDataPath(device.Path());  // what was stored is read again
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);

    // Without a second place a damaged file loses the id: it is kept aside and the loss logged.
    Files::WriteAllText(otherDevice / SystemInfo::DeviceIdFileName, "not-an-id");
    Paths::SetPersistentDataPath(otherDevice.Path());
    const std::string replaced = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_EQ(Files::ReadAllText(otherDevice / SystemInfo::DeviceIdFileName), replaced);
    const std::vector<std::string> files = Files::List(otherDevice.Path());
    // Two files are left: the rewritten id and, sorted after it because its name is longer, the
    // damaged one under a name with a "bad-" suffix. Its old content must be unchanged.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].rfind("DeviceId.txt.bad-", 0), 0u) << files[1];
    EXPECT_EQ(Files::ReadAllText(otherDevice / files[1]), "not-an-id");
}

// The id kept in its file and in a second place: whichever holds a well-formed id wins (the file
// first) and the other is written again; only both damaged make a new id, with the file kept aside.
TEST_F(ApplicationTest, TheDeviceIdSurvivesADamagedFileOrCopyAndOnlyBothLoseIt) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    const std::string other = "fedcba9876543210fedcba9876543210";
    struct Case {
        const char* name;
        std::optional<std::string> file, copy;  // none: absent
        bool copyThrows;
        std::optional<std::string> expected;  // none: a new id
        // Also true when the id itself survives but the second place could not be read, since that
        // too logs an error.
        bool lost;                            // an error logged (and a damaged file kept aside)
    };
    // The file decides whenever it is well formed, even against a different valid copy. Uppercase
    // digits count as garbled, so there the copy supplies the id. A first start makes a new id
    // without an error, because nothing was there to lose.
    const Case cases[] = {
        {"first start", std::nullopt, std::nullopt, false, std::nullopt, false},
        {"intact", id, id, false, id, false},
        {"copy missing", id, std::nullopt, false, id, false},
        {"copy garbled", id, "x", false, id, false},
        {"copy unreadable", id, std::nullopt, true, id, true},
        {"copies differ: the file wins", id, other, false, id, false},
        {"file empty", "", id, false, id, false},
        {"file garbled", "0123456789ABCDEF0123456789ABCDEF", id, false, id, false},
        {"file missing", std::nullopt, id, false, id, false},
        {"both garbled", "garbled", "x", false, std::nullopt, true},
        {"file garbled, no copy", "\n", std::nullopt, false, std::nullopt, true},
        {"copy garbled, no file", std::nullopt, "x", false, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case also forces a new read, as the id is otherwise kept for the
        // folder it came from.
        TempFolder device;
        Paths::SetPersistentDataPath(device.Path());
        const std::filesystem::path file = device / SystemInfo::DeviceIdFileName;
        if (c.file)
            Files::WriteAllText(file, *c.file);
        std::optional<std::string> copy = c.copy;
        int copyWrites = 0;
        // These callbacks refer to variables of this loop pass, so each pass has to install its
        // own before the id is asked for, and the last pair is removed after the loop.
        SystemInfo::SetDeviceIdCopy({
            .Read = [&]() -> std::optional<std::string> {
                if (c.copyThrows)
                    throw std::runtime_error("store damaged");
                return copy;
            },
            .Write =
                [&](const std::string& written) {
                    copy = written;
                    ++copyWrites;
                },
        });
        // Errors from earlier cases would otherwise be found by the search below.
        Logged.clear();

        const std::string got = SystemInfo::DeviceUniqueIdentifier();
        if (c.expected) {
            EXPECT_EQ(got, *c.expected);
        } else {
            EXPECT_EQ(got.size(), 32u);
            EXPECT_NE(got, id);
        }
        // Both places hold the id afterwards, written only where they did not.
        EXPECT_EQ(Files::ReadAllText(file), got);
        EXPECT_EQ(copy, got);
        // No write is expected only if the copy could be read and already equalled the result, as
        // in "intact" or "file missing". With "copies differ" the other id is overwritten, which
        // counts as one write.
        EXPECT_EQ(copyWrites, c.copy == got && !c.copyThrows ? 0 : 1);
        const bool errorLogged =
            std::any_of(Logged.begin(), Logged.end(), [](const std::string& line) {
                return line.find("could not be read") != std::string::npos ||
                       line.find("damaged in both") != std::string::npos;
            });
        EXPECT_EQ(errorLogged, c.lost);
        const std::vector<std::string> files = Files::List(device.Path());
        const bool keptAside = files.size() == 2;
        // A damaged file is set aside only when a new id replaces it. In "file garbled" the copy
        // restores the id and the file is simply overwritten; in "copy garbled, no file" there is
        // no file to keep.
        EXPECT_EQ(keptAside, c.lost && c.file.has_value() && !c.expected);
        if (keptAside) {
            EXPECT_EQ(Files::ReadAllText(device / files[1]), *c.file);
        }
        EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), got);  // read once per folder
    }
    // Without this, later tests would call into variables that no longer exist.
    SystemInfo::SetDeviceIdCopy({});
}

TEST_F(ApplicationTest, ScreenResolutionRequestsAreRecordedAndTheSafeAreaScales) {
    Screen::SetDisplay({2400, 1080, 60}, 400.0f);
    Screen::SetDisplaySafeArea(Rect(80.0f, 0.0f, 2240.0f, 1080.0f));
    // Half the display in both directions, so the safe area is halved too: x 80 becomes 40 and
    // width 2240 becomes 1120. The current resolution still reports the display itself.
    Screen::SetResolution(1200, 540, true);
    EXPECT_EQ(Screen::Width(), 1200);
    EXPECT_EQ(Screen::Height(), 540);
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution{2400, 1080, 60}));
    EXPECT_EQ(Screen::SafeArea(), Rect(40.0f, 0.0f, 1120.0f, 540.0f));
    Logged.clear();
    // A width of 0 is refused with one log line and leaves no request behind; the list keeps the
    // earlier entry, whose rate of 60 comes from the display.
    Screen::SetResolution(0, 540, true);
    EXPECT_EQ(Logged.size(), 1u);
    EXPECT_EQ(Screen::ResolutionRequests(), (std::vector<Resolution>{{1200, 540, 60}}));
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::SleepTimeout(), SleepTimeout::NeverSleep);

    // Reset drops the requested resolution but not the display, so the width goes back to 2400.
    Engine::Instance().Reset();
    EXPECT_EQ(Screen::Width(), 2400);
    EXPECT_TRUE(Screen::ResolutionRequests().empty());
    EXPECT_EQ(Screen::SleepTimeout(), SleepTimeout::SystemSetting);
    // The display outlives a Reset, so it is set again here for the tests that follow.
    Screen::SetDisplay({1280, 720, 60}, 320.0f);
}

}  // namespace
}  // namespace platform::test
