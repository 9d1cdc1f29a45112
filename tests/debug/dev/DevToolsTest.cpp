// The developer display tools in a menu world: the debug panel clicked by its buttons' names, the
// frame-time label, the picture exporter, the timeline starter and the developer settings.
#include <gtest/gtest.h>

#include "debug/dev/DebugPanel.h"
#include "debug/dev/DevToolSettings.h"
#include "debug/dev/ShowFPS.h"
#include "debug/dev/TestForTimelineScene.h"
#include "debug/dev/renderPNG.h"
#include "battle/flow/GameManager.h"
#include "battle/team/Player.h"
#include "net/OXTCPManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/ui/UiLabel.h"
#include "state/model/ModelFixture.h"
#include "ui/menu/MenuFixture.h"

namespace Orvex::Debug::test {
namespace {

// Fixture for every test here: a menu world with the debug panel already open and a persistent
// data folder of its own. Tests press buttons through Click() or call the panel directly, then
// read the result from the panel, the scene or the data folder.
class DevToolsTest : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The panel is opened by its menu name, so it has to be registered first.
        DebugPanel::Register();
        panel = Open<DebugPanel>(Global, DebugPanel::MenuName);
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use panel without
        // checking it. TearDown still runs.
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // Current() hands out one shared object by reference. Assigning a default one keeps values
        // parsed by one test from reaching the next.
        DevToolSettings::Current() = DevToolSettings();
        MenuFixture::TearDown();
    }
    // Taps the panel's button of that name where it is on the screen.
    void Click(const char* name) {
        platform::GameObject* button = panel->GetGameObject()->Find(name);
        ASSERT_NE(button, nullptr) << name;
        // The tap has to land on the button itself, so a button covered by another object fails
        // here even though its handler would work.
        EXPECT_EQ(platform::ui::UiDriver::TapScreen(platform::ui::UiDriver::ScreenPointOf(button)),
                  button)
            << name;
    }

    DebugPanel* panel = nullptr;
    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the
    // whole life of the menu world.
    Data::ModelTest::PersistentFolder folder{"dev_tools"};
};

TEST_F(DevToolsTest, ThePanelCarriesItsFourteenButtonsAndAnUnknownClickDoesNothing) {
    ASSERT_EQ(DebugPanel::ButtonNames().size(), 14u);
    // Each button says what it does; its object's name is only the handler's key.
    for (const char* name : DebugPanel::ButtonNames()) {
        platform::GameObject* label = panel->GetGameObject()->Find(std::string(name) + "/Label");
        ASSERT_NE(label, nullptr) << name;
        const std::string caption = label->GetComponent<platform::ui::UiLabel>()->Text();
        EXPECT_FALSE(caption.empty()) << name;
        // A caption containing "btn" would mean the object's name had leaked into what the user
        // reads.
        EXPECT_EQ(caption.find("btn"), std::string::npos) << name << ": " << caption;
    }
    // The odd spelling is the real key. The normal spelling on the next line therefore serves as
    // the unknown name.
    EXPECT_NE(panel->GetGameObject()->Find("btnShawdonOn"), nullptr);
    panel->OnBtnClick(platform::GameObject::Create("btnShadowOn"));
    // Neither call has an expectation after it; the test passes if both simply return.
    panel->OnBtnClick(nullptr);
}

TEST_F(DevToolsTest, WithoutBattleMapCameraOrHeroOnlyTheSceneFogChanges) {
    // Fog starts off, so the later press of btnFogOn has a visible change to make.
    platform::RenderSettings::SetFog(false);
    for (const char* name : {"btnMeshOff", "btnMeshOn", "btnEffectOff", "btnLightOn", "btnLightOff",
                             "btnSwitchPlayer", "btnQuit", "btnShawdonOff"})
        Click(name);
    // Both mesh buttons were pressed, yet with no map the one-time renderer list must stay
    // unbuilt.
    EXPECT_FALSE(panel->MeshListBuilt());
    EXPECT_EQ(panel->SwitchState(), 0);  // no hero: no look applied
    Click("btnFogOn");
    EXPECT_TRUE(platform::RenderSettings::fog());
    Click("btnFogOff");
    EXPECT_FALSE(platform::RenderSettings::fog());
}

TEST_F(DevToolsTest, TheHerosLooksCycleAndItsLightFollowsTheLightButtons) {
    auto* manager = platform::GameObject::Create("GameManager")->AddComponent<Data::GameManager>();
    platform::GameObject* heroObject = platform::GameObject::Create("Hero");
    manager->ControllPlayer_ = heroObject->AddComponent<Data::Player>();
    auto* light =
        platform::GameObject::Create("Light", heroObject)->AddComponent<platform::Light>();
    std::vector<int> next;
    // Four presses are one more than the three looks, so the wrap back to the first shows up.
    // SwitchState() gives the look the next press will apply.
    for (int press = 0; press < 4; ++press) {
        Click("btnSwitchPlayer");
        next.push_back(panel->SwitchState());
    }
    EXPECT_EQ(next, (std::vector<int>{1, 2, 0, 1}));  // looks 0, 1, 2 and 0 were applied
    Click("btnLightOff");
    EXPECT_FALSE(light->Enabled());
    Click("btnLightOn");
    EXPECT_TRUE(light->Enabled());
    // The manager lets go of the hero before it is cleared.
    manager->ControllPlayer_ = nullptr;
    Data::GameManager::Clear();
}

TEST_F(DevToolsTest, MeshButtonsSwitchOnlyTheRenderersThatWereOnAtTheFirstPress) {
    platform::GameObject* map = platform::GameObject::Create("Map");
    auto* on = platform::GameObject::Create("Wall", map)->AddComponent<platform::MeshRenderer>();
    auto* off = platform::GameObject::Create("Hidden", map)->AddComponent<platform::MeshRenderer>();
    // Switched off before the first press, so it never enters the list and a later "on" must not
    // reveal it.
    off->SetEnabled(false);
    panel->SwitchMeshes(map, false);
    EXPECT_FALSE(on->enabled());
    // Added after the first press has built the list, so the next "off" passes it by.
    auto* later =
        platform::GameObject::Create("Later", map)->AddComponent<platform::MeshRenderer>();
    panel->SwitchMeshes(map, true);
    EXPECT_TRUE(on->enabled());
    EXPECT_FALSE(off->enabled());
    panel->SwitchMeshes(map, false);
    EXPECT_TRUE(later->enabled());  // the list is built once
    // Of the three renderers under the map, only Wall was enabled at the first press.
    EXPECT_EQ(panel->AllMesh().size(), 1u);
}

TEST_F(DevToolsTest, UiButtonsSwitchTheUiCamera) {
    Click("btnUIOff");
    EXPECT_FALSE(Camera->Enabled());
    // The UI camera is off at this point, so this goes straight to the handler instead of through
    // a screen tap.
    panel->OnBtnClick(panel->GetGameObject()->Find("btnUIOn"));
    EXPECT_TRUE(Camera->Enabled());
}

TEST_F(DevToolsTest, FrameTimeSettlesOnASteadyFrame) {
    auto* fps = platform::GameObject::Create("FPS")->AddComponent<ShowFPS>();
    platform::Engine::Instance().Step(0.02f);
    EXPECT_LT(fps->deltaTime, 0.02f);  // the smoothed value starts at 0
    // Enough equal steps for the smoothed value to reach 0.02 s within the label's rounding: 0.02
    // s is 20.0 ms, and 1 / 0.02 is 50 fps.
    for (int i = 0; i < 200; ++i)
        platform::Engine::Instance().Step(0.02f);
    ASSERT_NE(fps->Label(), nullptr);
    EXPECT_EQ(fps->Label()->Text(), "20.0 ms (50 fps)");
    // Two hundredths of 1280 in integer arithmetic: 2560 / 100 gives 25, not 25.6.
    EXPECT_EQ(fps->Label()->FontSize(), 1280 * 2 / 100);
    EXPECT_EQ(ShowFPS::Text(0.0125f), "12.5 ms (80 fps)");
}

TEST_F(DevToolsTest, TheExporterWritesA512SquarePngIntoTheDataFolderAndRefusesPaths) {
    auto* camera = platform::GameObject::Create("Virtual")->AddComponent<platform::Camera>();
    auto* exporter = platform::GameObject::Create("Export")->AddComponent<renderPNG>();
    exporter->virtuCamera = camera;
    ASSERT_TRUE(exporter->renderTex());
    const auto png = platform::Files::ReadAllBytes(platform::Paths::PersistentDataPath() /
                                                   "myRenderTexture.png");
    // The size check guards the reads below, the last of which touches byte 23.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");
    // PNG stores its integers with the high byte first. For 512 the bytes are 0, 0, 2, 0, and 2 <<
    // 8 gives 512. Width starts at byte 16 and height at byte 20, after the 8-byte signature and
    // the header chunk's length and type.
    const auto be32 = [&](std::size_t at) {
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    EXPECT_EQ(be32(16), 512);
    EXPECT_EQ(be32(20), 512);
    // One name climbs out of the folder, one goes into a subfolder and one is empty; renderTex()
    // must return false for each.
    for (const char* bad : {"../escape", "sub/dir", ""}) {
        exporter->imageName = bad;
        EXPECT_FALSE(exporter->renderTex()) << bad;
    }
    // This is where "../escape" would have ended up, so the refusal is checked on disk as well as
    // by the return value.
    EXPECT_FALSE(platform::Files::Exists(platform::Paths::PersistentDataPath().parent_path() /
                                         "escape.png"));
}

TEST_F(DevToolsTest, TheTimelineStarterPlaysItsTimelineAfterTheDialogueMenuExists) {
    // The timeline lasts 2 seconds, so it is still playing when the test looks after half a
    // second.
    platform::Resources::Register("Timelines/Sample", [] {
        return platform::TextAsset::Create("Sample", R"({"duration": 2, "tracks": []})");
    });
    platform::Resources::Register("Timelines/Broken",
                                  [] { return platform::TextAsset::Create("Broken", "{"); });
    TestForTimelineScene* starter = TestForTimelineScene::BuildScene("Timelines/Sample");
    ASSERT_NE(starter, nullptr);
    platform::PlayableDirector* director = starter->Director.Get();
    // The director's object stays inactive right after the build; it becomes active only once the
    // world has been stepped.
    EXPECT_FALSE(director->GetGameObject()->ActiveSelf());
    StepSeconds(0.5f);
    EXPECT_TRUE(director->GetGameObject()->ActiveSelf());
    EXPECT_EQ(director->state(), platform::PlayState::Playing);
    // Nothing is registered under this name, while Broken exists but holds cut-off JSON. Both give
    // null instead of a half-built scene.
    EXPECT_EQ(TestForTimelineScene::BuildScene("Timelines/Missing"), nullptr);
    EXPECT_EQ(TestForTimelineScene::BuildScene("Timelines/Broken"), nullptr);
}

TEST_F(DevToolsTest, SettingsRefuseBadAddressesAndTokens) {
    DevToolSettings& settings = DevToolSettings::Current();
    // In the raw string the \n is a JSON escape, so the parsed token holds a real line break. Each
    // bad value is refused without failing the whole parse.
    settings.Parse(R"({"BaseAddress": "ftp://lan/", "Token": "12\n3", "Looks": [["a", "b"]]})");
    EXPECT_EQ(settings.BaseAddress(), "");  // no request client either
    EXPECT_EQ(settings.Token(), "");
    EXPECT_EQ(settings.Looks()[0].first, "Flint/HeroUnlitProbe");
    // The refused token must not appear in the log either.
    EXPECT_FALSE(Logged("12\n3"));
    settings.Parse(R"({"BaseAddress": "http://127.0.0.1:8080/UlmarchGame", "Token": "123"})");
    // The address was given without a final slash, and the setting adds one.
    EXPECT_EQ(settings.BaseAddress(), "http://127.0.0.1:8080/UlmarchGame/");
    EXPECT_EQ(settings.Token(), "123");
    // Text that does not parse leaves the earlier values in place.
    settings.Parse("not json");
    EXPECT_EQ(settings.Token(), "123");
}

}  // namespace
}  // namespace Orvex::Debug::test
