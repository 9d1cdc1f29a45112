// The root component's creation, managers, config read hook, start routine (start menus, language
// sheet, cut-scene, the login step), log capture and low-memory clean-up.
#include "AppFixture.h"

#include "Messages/CommonMsg.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "app/StartMenuLogic.h"
#include "framework/AudioManager.h"
#include "platform/engine/AudioSource.h"
#include "framework/FileManager.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/i18n/Localization.h"
#include "platform/io/Files.h"

namespace Orvex::App::test {
namespace {

// Drives the app manager through the fixture's fakes: a case prepares files, settings or seams,
// creates the app, steps the engine and then reads results back from log counts, settings and
// recorded calls. What the start routine is to find has to be in place before CreateApp, since the
// routine runs as the engine is stepped. StartRoutineDone is the usual point to wait for, and it
// turns true on the paths with broken or absent input too. Cases that start the app twice reset
// the engine and rebuild the menu host in between, keeping the settings and the log.
class StartUpTest : public AppFixture {};

// A manager a later layer would install by name.
class StandInManager : public Flint::FlintSingleton<StandInManager>, public Flint::IManager {
public:
    void ClearAndReset() override { ++Resets; }
    int Resets = 0;
};

// The second object is held through a weak reference because it is gone after the step, when a raw
// pointer to it would dangle. The first manager has to stay the instance.
TEST_F(StartUpTest, SecondAppManagerDestroysItsOwnObject) {
    AppManager* first = CreateApp("First");
    platform::WeakRef<platform::GameObject> second(CreateApp("Second")->GetGameObject());
    Step();
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(AppManager::Instance(), first);
    EXPECT_EQ(Count("destroy app manager,this = "), 1);
}

TEST_F(StartUpTest, ManagersAreEnteredOnceAndPresetChildrenReused) {
    AppManager* app = CreateApp();
    // Counts are compared with this baseline, so the test doesn't depend on how many managers
    // creation itself enters.
    const std::size_t before = app->Managers().size();
    auto* a = app->AddMissingManagerObject<StandInManager>();
    auto* b = app->AddMissingManagerObject<StandInManager>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetGameObject()->Name(), "StandInManager");
    EXPECT_EQ(app->Managers().size(), before + 1);

    // A child made beforehand under the type's name is taken, and entered once.
    platform::GameObject* preset =
        platform::GameObject::Create("AudioManager", app->GetGameObject());
    auto* audio = preset->AddComponent<Flint::AudioManager>();
    EXPECT_EQ(app->AddMissingManagerObject<Flint::AudioManager>(), audio);
    EXPECT_EQ(app->AddMissingManagerObject<Flint::AudioManager>(), audio);
    // One entry for StandInManager and one for AudioManager, although four calls were made: a
    // repeated call returns the entered manager and adds nothing.
    EXPECT_EQ(app->Managers().size(), before + 2);
}

TEST_F(StartUpTest, ConfigReadHookReadsTheTypesFileOrNothing) {
    AppManager::InitConfigsReadFunc();
    const auto& hook = Orvex::Config::ConfigReader::ReadFunc();
    // Asserted rather than expected, as the lines below call the hook.
    ASSERT_TRUE(hook);
    EXPECT_FALSE(hook("MissingConfig").has_value());
    // The hook is asked for the bare type name, while the file on disk carries the .js ending.
    Flint::FileManager::WriteFile("ItemConfig.js", platform::AsBytes("{\"rows\":1}"));
    const auto bytes = hook("ItemConfig");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->View(), "{\"rows\":1}");
    // An unreadable file (here a folder of that name) reads as nothing too.
    std::filesystem::create_directories(Dir / "data" / "BrokenConfig.js");
    EXPECT_FALSE(hook("BrokenConfig").has_value());
}

TEST_F(StartUpTest, StartRoutineRunsToTheLoginStepAndNamesWhatItLacks) {
    CreateApp();
    ASSERT_TRUE(StepUntil([] { return AppManager::Instance()->StartRoutineDone(); }));
    EXPECT_TRUE(AppManager::Instance()->IsLanguageLoaded());
    EXPECT_EQ(platform::Localization::CurrentLanguage(), "Korean");
    EXPECT_EQ(LoginMenuOpens, 1);
    EXPECT_EQ(LoginMenu.Inits, 1);
    LoginMenu.Auth();
    // Comparing the whole list catches a second login as well as a wrong flag.
    EXPECT_EQ(Sdk.Logins, std::vector<bool>{false});
    EXPECT_EQ(platform::Time::targetFrameRate(), 30);
    EXPECT_TRUE(Settings.CGPlayed());
    EXPECT_TRUE(Settings.IsFirstStartGame());
    // Exactly one line per absent seam: a silent skip and a repeated message both fail. The seam's
    // text is streamed so that a failure tells which one it was.
    for (const char* seam : {"no GameManager", "no StoryManager", "no GuideManager2",
                             "no MainScene", "no OfferwallManager"}) {
        EXPECT_EQ(Count(seam), 1) << seam;
    }
    EXPECT_NE(Orvex::Net::OXTCPManager::Instance(), nullptr);
    EXPECT_NE(Orvex::Net::OXRestClient::Instance(), nullptr);
}

TEST_F(StartUpTest, WithoutTheLoginMenuStartUpStopsAtTheLoginStep) {
    // Cleared before the app exists, so that the start routine meets the null menu when it gets to
    // the login step.
    AppSeams::Current().LoginMenu = nullptr;
    CreateApp();
    ASSERT_TRUE(StepUntil([] { return AppManager::Instance()->StartRoutineDone(); }));
    EXPECT_EQ(Count("no CreateRoleMenu2 in this build, skipped: start-up stops at the login step"),
              1);
    EXPECT_EQ(Count("no MainScene"), 0);  // the town is built only after the login menu
}

// Scene builders outlive a test, so the count they write is not a test's local.
int cgLoads = 0;

TEST_F(StartUpTest, CutSceneOnlyOncePerInstallation) {
    // Zeroed here because the counter has namespace scope and would keep its value if the test ran
    // again in the same process.
    cgLoads = 0;
    platform::SceneManager::RegisterSceneBuilder(AppManager::CGSceneName,
                                                 [](platform::Scene&) { ++cgLoads; });
    CreateApp();
    ASSERT_TRUE(StepUntil([] { return AppManager::Instance()->StartRoutineDone(); }));
    EXPECT_EQ(cgLoads, 1);  // no player in the scene: the cut-scene ends at once
    EXPECT_TRUE(Settings.CGPlayed());

    // A second start on the same installation: the engine begins afresh while Settings still says
    // that the cut-scene was played.
    platform::Engine::Instance().Reset();
    Menus = std::make_unique<AppMenuHost>(720, 1280, platform::ui::DynamicFont::Fixed());
    Menus->SetBuilder("CreateRoleMenu2", [](platform::GameObject&, const auto&) {});
    // Assigning Menus destroyed the earlier host, so the seam must be pointed at the new one
    // before the app is created, or it would dangle.
    AppSeams::Current().Menus = Menus.get();
    CreateApp();
    ASSERT_TRUE(StepUntil([] { return AppManager::Instance()->StartRoutineDone(); }));
    // Still 1 from the first start; a replay would make it 2.
    EXPECT_EQ(cgLoads, 1);
}

TEST_F(StartUpTest, StartMenusInNameOrderEachAfterThePreviousClosedShowOnceSkipped) {
    std::vector<std::string> shown;
    platform::AssetBundle::RegisterPrefabKind(
        "TestStartMenu", [](platform::GameObject& root, platform::ByteView) {
            root.AddComponent<StartMenuLogic>()->Duration = 1.0f;
        });
    const std::string payload;
    // Written as Notice, Age, Brand, which is not name order, so showing them in bundle order
    // would fail the check at the end.
    platform::Files::WriteAllBytes(
        Dir / "streaming" / "startmenu",
        platform::AssetBundleFile::Write({
            platform::AssetBundleFile::Prefab("Notice.prefab", "TestStartMenu",
                                              platform::AsBytes(payload)),
            platform::AssetBundleFile::Prefab("Age.prefab", "TestStartMenu",
                                              platform::AsBytes(payload)),
            platform::AssetBundleFile::Prefab("Brand.prefab", "TestStartMenu",
                                              platform::AsBytes(payload)),
        }));
    // The key is the prefab's name followed by ShowOnce. Set beforehand, it makes Brand count as
    // already shown, which leaves Age and then Notice.
    platform::PlayerPrefs::SetInt("BrandShowOnce", 1);
    CreateApp();
    // Which start menu is up, frame by frame.
    for (int frame = 0; frame < 200 && !AppManager::Instance()->StartRoutineDone(); ++frame) {
        Step();
        auto menus = platform::GameObject::FindObjectsOfType<StartMenuLogic>();
        // Two menus up in the same frame would mean that one opened before the previous had
        // closed.
        ASSERT_LE(menus.size(), 1u);
        if (!menus.empty()) {
            std::string name = menus.front()->GetGameObject()->Name();
            // A menu stays up for many frames, so a name is added only when it differs from the
            // last one: the list holds changes, not frames.
            if (shown.empty() || shown.back() != name)
                shown.push_back(name);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Age(Clone)", "Notice(Clone)"}));
}

TEST_F(StartUpTest, BadStartMenuBundleAndLanguageSheetAreLoggedAndStartUpGoesOn) {
    platform::Files::WriteAllText(Dir / "streaming" / "startmenu", "ULAB not really");
    platform::Files::WriteAllText(Dir / "streaming" / "Quillo.oxcfg", "%%% not base64 %%%");
    // A language other than the Korean a good sheet leads to, so the check below can tell that a
    // failed load leaves the current choice alone.
    platform::Localization::SetCurrentLanguage("English");
    CreateApp();
    ASSERT_TRUE(StepUntil([] { return AppManager::Instance()->StartRoutineDone(); }));
    EXPECT_EQ(Count("start menu bundle: "), 1);
    EXPECT_EQ(Count("Local Language load failed."), 1);
    EXPECT_EQ(platform::Localization::CurrentLanguage(), "English");
    // Loaded means here that the language step is over, not that a sheet was read; code waiting on
    // it is released after a failure too.
    EXPECT_TRUE(AppManager::Instance()->IsLanguageLoaded());

    // A missing bundle and sheet: the same.
    platform::Engine::Instance().Reset();
    std::filesystem::remove(Dir / "streaming" / "startmenu");
    std::filesystem::remove(Dir / "streaming" / "Quillo.oxcfg");
    Menus = std::make_unique<AppMenuHost>(720, 1280, platform::ui::DynamicFont::Fixed());
    AppSeams::Current().Menus = Menus.get();
    CreateApp();
    ASSERT_TRUE(StepUntil([] { return AppManager::Instance()->StartRoutineDone(); }));
    // The log runs on across the engine reset: one failure from the broken sheet and one from the
    // missing sheet make 2.
    EXPECT_EQ(Count("Local Language load failed."), 2);
}

TEST_F(StartUpTest, LanguageSheetShowsKoreanAndASourceWhereKoreanIsMissing) {
    CreateApp();
    ASSERT_TRUE(StepUntil([] { return AppManager::Instance()->IsLanguageLoaded(); }));
    EXPECT_EQ(platform::Localization::TryGetTermTranslation("10499").value_or(""), "로딩 중");
    // A term with nothing to show gives no value rather than an empty text, so a caller can tell
    // the two apart.
    EXPECT_FALSE(platform::Localization::TryGetTermTranslation("10872").has_value());
}

TEST_F(StartUpTest, LowMemoryFreesAtMostOncePer10SecondsAndNeverInTheFirst10) {
    AppManager* app = CreateApp();
    int frees = 0;
    // The notification must be logged once whether or not anything is freed, so the time limit
    // applies to the freeing and not to the log line.
    auto lowMemory = [&] {
        const int before = Count("OnLowMemory");
        platform::Engine::Instance().LowMemory();
        EXPECT_EQ(Count("OnLowMemory"), before + 1);
        (void)app;
    };
    // A town that does nothing but count DestroyAllEffect, the call by which a clean-up is seen
    // here. It writes to the test's local through a reference.
    struct Town : ITownScene {
        int& Frees;
        explicit Town(int& f) : Frees(f) {}
        platform::Routine GenerateMainSceneAsync(std::string) override { co_return; }
        bool Exists() override { return false; }
        void MoveCameraOnLogin() override {}
        void ShowMe(bool) override {}
        void RevertCameraToMainCastle() override {}
        void RevertFromLogin() override {}
        void SetCameraEnabled(bool) override {}
        void SetTeachMode(bool) override {}
        void DestroyAllEffect() override { ++Frees; }
    } town(frees);
    AppSeams::Current().Town = &town;
    Steps(30 * 5);  // 5 s
    lowMemory();
    EXPECT_EQ(frees, 0);
    Steps(30 * 6);  // 11 s
    lowMemory();
    EXPECT_EQ(frees, 1);
    Steps(30 * 5);  // 16 s
    lowMemory();
    EXPECT_EQ(frees, 1);
    Steps(30 * 6);  // 22 s
    // The 10 seconds run from the last clean-up, not from the last notification: 22 s is 11 s
    // after the one at 11 s, but only 6 s after the call turned down at 16 s.
    lowMemory();
    EXPECT_EQ(frees, 2);
    // The town is a local of this test, so the seam must let go of it before it goes out of scope.
    AppSeams::Current().Town = nullptr;
}

TEST_F(StartUpTest, CaptureMaskReadsTheDecimalTextOrZero) {
    auto body = [](const std::string& text) {
        Orvex::Message::CommonMsg msg;
        msg.set_message(text);
        return msg.SerializeAsString();
    };
    EXPECT_EQ(AppManager::ParseCaptureMask(body("1")), 1u);
    // The largest value 32 unsigned bits hold; one more, in the list below, is out of range and
    // gives 0.
    EXPECT_EQ(AppManager::ParseCaptureMask(body("4294967295")), 4294967295u);
    // The whole text has to be a number in range: "1x" gives 0, not the 1 that a parser stopping
    // at the first bad character would return.
    for (const char* bad : {"", "abc", "-1", "1x", "4294967296"})
        EXPECT_EQ(AppManager::ParseCaptureMask(body(bad)), 0u) << bad;
    // Not a readable message at all: every byte has its continuation bit set, so the first field
    // tag never ends. That gives 0 like a bad text does.
    EXPECT_EQ(AppManager::ParseCaptureMask("\xff\xff\xff"), 0u);
}

}  // namespace
}  // namespace Orvex::App::test
