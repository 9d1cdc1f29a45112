// The scripted guides that act on the town, over the hub's real main menu and town: the vault-unlock
// show of guide 10012 (the unlock starts when the artifact lands, the guide ends with the show) on to
// the collect and the vault guides; the camera focus handing the town to a building; the interface
// revealed after the black screen.
#include <gtest/gtest.h>

#include "../hub/HubFixture.h"
#include "GuideManagerFixture.h"
#include "app/AppSeams.h"
#include "app/bridges/NotificationManager.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "features/progression/guide/SpecialGuides.h"
#include "features/progression/guide/timeline/TimelineClips.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/MainScene.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "platform/engine/Task.h"

namespace Orvex::Guide::test {
namespace {

using Hub::MainMenuLogic;

// The menu groups as the executable's host opens them, over the fixture's managers.
class TownGuideMenus final : public App::IAppMenus {
public:
    // The manager is borrowed, not owned, so it must outlive this object and every menu task still
    // running on it.
    explicit TownGuideMenus(UI::UIManager* global) : _global(global) {}
    Flint::IManager* BaseInstance() override { return nullptr; }
    std::string PrefabPath() override { return {}; }
    platform::GameObject* GroupRoot(App::MenuGroup) override { return nullptr; }
    // Only the Global group is served: the coroutine waits for the manager to open the named menu
    // and hands back its game object. Any other group, or a menu that fails to open, gives null,
    // so a caller has to test the result.
    platform::Task<platform::GameObject*> PopMenu(App::MenuGroup group, std::string name,
                                                  bool managed) override {
        if (group != App::MenuGroup::Global)
            co_return nullptr;
        platform::Task<UI::MenuBase*> open = _global->PopMenuAwaitable<UI::MenuBase>(name, managed);
        UI::MenuBase* menu = co_await open;
        co_return menu ? menu->GetGameObject() : nullptr;
    }
    void CloseMenu(platform::GameObject*) override {}
    bool ClickBackButton(App::MenuGroup) override { return false; }
    void SetMenusShown(bool) override {}
    void SetCameraClearDepthOnly() override {}
    void ResetAutoDepth() override {}
    platform::Routine PopAllButtonMenu() override { co_return; }
    platform::Routine PopTimelineDialogMenu() override { co_return; }

private:
    UI::UIManager* _global;
};

// Runs the guides on the hub fixture's own menus, user data and local server. The guide manager is
// added by hand in SetUp, and the process-wide seams are pointed at it for the length of one test.
class SpecialGuidesTownTest : public Hub::Test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        LoadGuideRows(tables);
        TimelineClips::Register();
        RegisterSpecialGuides();
        guides = platform::GameObject::Create("GuideManager2")->AddComponent<GuideManager2>();
        guides->Init();
        // The lambda captures this fixture, while the seam is shared by the whole process.
        // TearDown empties it, or a later test would call into a destroyed fixture.
        Artifacts::VaultSeams::Current().TriggerGuide = [this](std::uint32_t id) {
            guides->TriggerGuide(id);
        };
        // The notification queue is static and outlives a test. It is emptied here and again in
        // TearDown, since the vault test expects exactly one entry in it.
        App::NotificationManager::ResetRun();
        // The town's unlock reaches the server through the artifacts' slots.
        Artifacts::InstallArtifactUnlock();
    }
    // The seams are cleared before the base fixture is torn down, so nothing can reach the guide
    // manager or a test's local menu host through them afterwards.
    void TearDown() override {
        Data::StateTargets::InstallArtifactUnlock({});
        App::AppSeams::Current().Menus = nullptr;
        Artifacts::VaultSeams::Current().TriggerGuide = nullptr;
        App::NotificationManager::ResetRun();
        HubFixture::TearDown();
    }
    // Loads a scene holding one object with one component of this kind. The settings are raw JSON
    // members without a leading comma, such as "FuzzyTime": 0.5, and are spliced in after the
    // kind. The timeline is empty and lasts 0 s, so only the guide's own logic decides how long it
    // lives. The weak reference turns false once the guide is destroyed, which is how the tests
    // see its end.
    platform::WeakRef<SpecialGuideBase> Place(const std::string& kind,
                                              const std::string& settings = "") {
        const std::string json = R"({"name": "G", "objects": [{"name": "Guide", "components": [)"
                                 R"({"kind": ")" +
                                 kind + "\"" + (settings.empty() ? "" : ", " + settings) +
                                 R"(}]}], "timeline": {"duration": 0, "tracks": []}})";
        return TimelineScene::Load(json)->Get<SpecialGuideBase>("Guide");
    }
    // Steps at 30 frames a second. Adding 0.5 before the cast rounds to the nearest frame, so a
    // product just under a whole number loses none: 0.4 s gives 12 frames, 1.5 s gives 45.
    void Seconds(float seconds) {
        platform::ui::UiDriver::Step(static_cast<int>(seconds * 30 + 0.5f));
    }
    std::string CountDown(MainMenuLogic* menu) const {
        platform::GameObject* o = menu->GetGameObject()->Find(MainMenuLogic::CountDownText);
        return o ? o->GetComponent<platform::ui::UiLabel>()->Text() : "<none>";
    }
    // Reads the button's own active flag, not that of its parents. The button must exist in the
    // menu, as the lookup is not tested for null.
    bool CountDownShown(MainMenuLogic* menu) const {
        return menu->GetGameObject()->Find(MainMenuLogic::BtnVaultCountDown)->ActiveSelf();
    }

    GuideManager2* guides = nullptr;
};

TEST_F(SpecialGuidesTownTest,
       TheVaultShowStartsTheUnlockOnLandingAndTheCollectLeadsToTheVaultGuides) {
    SignIn([](Data::CharacterDataProto& r) { r.clear_artifactunlocktime(); });
    // MinValue stands for an unlock that has not started. Both the stored record and the client
    // begin without one, so a time found later can only come from the show.
    UserData::Instance().SetArtifactUnlockTime(platform::DateTime::MinValue());
    Open<Hub::BottomBarLogic>(Hub::BottomBarLogic::MenuName);
    MainMenuLogic* menu = Open<MainMenuLogic>(MainMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->ArtifactAnimator(), nullptr);
    EXPECT_FALSE(CountDownShown(menu));

    // No guide id is passed, yet 10012 is expected to be finished below: this kind brings its own
    // id.
    auto guide = Place("SpecialGuide10012");
    ASSERT_TRUE(guide);
    Seconds(0.5f);
    EXPECT_TRUE(guide) << "the show runs";
    EXPECT_EQ(UserData::Instance().ArtifactUnlockTime(), platform::DateTime::MinValue())
        << "the unlock waits for the artifact to land";
    // At most 90 frames, or 3 s, on top of the 15 already stepped. The loop stops as soon as the
    // guide is gone.
    for (int frame = 0; frame < 90 && guide; ++frame)
        platform::ui::UiDriver::Step(1);
    EXPECT_FALSE(guide) << "ended with the show";
    EXPECT_TRUE(UserData::Instance().IsGuideFinished(10012));
    const platform::DateTime started = UserData::Instance().ArtifactUnlockTime();
    ASSERT_NE(started, platform::DateTime::MinValue());
    EXPECT_TRUE(CountDownShown(menu));
    const std::string left = CountDown(menu);
    // The unlock lasts 20 minutes. A second may pass between its start and this reading, so both
    // texts are right.
    EXPECT_TRUE(left == "00:20:00" || left == "00:19:59") << left;
    const auto& queued = App::NotificationManager::Queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].Time, started.AddMinutes(20).ToLocalTime());
    EXPECT_TRUE(Arrived([&] { return Stored().has_artifactunlocktime(); })) << "the server is told";

    // Before the end a tap only says the unlock runs.
    menu->OnCountDownClicked();
    EXPECT_TRUE(CountDownShown(menu));
    EXPECT_FALSE(menu->CollectArmed());

    // At the end: armed, and guide 2100 once guides run and the town is idle.
    guides->GuideEnabled = false;
    // A start moved back 21 minutes puts the 20 minute unlock one minute past its end. The label
    // must then stop at zero rather than go negative.
    UserData::Instance().SetArtifactUnlockTime(started.AddMinutes(-21));
    menu->ShowArtifactTimer();
    EXPECT_TRUE(menu->CollectArmed());
    EXPECT_EQ(CountDown(menu), "00:00:00");
    Seconds(0.5f);
    EXPECT_FALSE(Logged("TriggerGuide:2100"));
    guides->GuideEnabled = true;
    // Two frames are too few for the trigger, and the 6 frames of the next 0.2 s are enough. The
    // town has to stay idle for a short while before guide 2100 is raised.
    platform::ui::UiDriver::Step(2);
    EXPECT_FALSE(Logged("TriggerGuide:2100")) << "a town passed through is not pointed at";
    Seconds(0.2f);
    EXPECT_TRUE(Logged("TriggerGuide:2100"));

    // The collect: the button goes, the way back plays, then guide 2102.
    menu->OnCountDownClicked();
    EXPECT_FALSE(CountDownShown(menu));
    EXPECT_FALSE(Logged("TriggerGuide:2102"));
    // Guide 2102 waits for the way back to play, so it is absent right after the click and
    // expected within these 45 frames.
    Seconds(1.5f);
    EXPECT_TRUE(Logged("TriggerGuide:2102"));
}

// The vault guide's tap as the overlay passes it on: the button's click, then the guide's step.
TEST_F(SpecialGuidesTownTest, TheVaultGuideFinishesOnlyWhenTheServerUnlocksTheArtifact) {
    // Writes the start of the unlock, in whole Unix seconds, and floor 20 into the given record.
    // It serves both the sign-in and the later change of the stored record.
    const auto stamp = [](Data::CharacterDataProto& r, platform::DateTime at) {
        const std::int64_t seconds = at.ToUnixTimeSeconds();
        r.mutable_artifactunlocktime()->set_seconds(seconds);
        r.set_floor(20);
    };
    // The server started the unlock a minute ago; the client's clock counts it done.
    SignIn([&](Data::CharacterDataProto& r) {
        stamp(r, platform::DateTime::UtcNow().AddMinutes(-1));
    });
    // By the server's record 19 of the 20 minutes remain, while the client is one minute past the
    // end. This gap lets the button be armed and the server still refuse.
    UserData::Instance().SetArtifactUnlockTime(Flint::ClientTime::Now().AddMinutes(-21));
    // The guide as the trigger left it, unfinished; the overlay itself is not part of this fixture.
    guides->GuideEnabled = false;
    UserData::Instance().AddGuide(2100);
    Open<Hub::BottomBarLogic>(Hub::BottomBarLogic::MenuName);
    MainMenuLogic* menu = Open<MainMenuLogic>(MainMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->CollectArmed());

    // The order matters: the click sends the unlock request first, so the completion that follows
    // finds it pending and is held until the reply.
    const auto tap = [&] {
        menu->OnCountDownClicked();
        guides->markGuideComplete(2100);
    };
    // Reads the stored record afresh on each call, so it can be polled. State 1 counts as
    // finished, and a guide absent from the record counts as unfinished.
    const auto serverFinished = [&] {
        const Data::CharacterDataProto stored = Stored();
        for (const auto& g : stored.guides())
            if (g.id() == 2100)
                return g.state() == 1;
        return false;
    };
    tap();
    EXPECT_FALSE(CountDownShown(menu));
    // No call left open means the refusal has been handled, so the checks below see its outcome
    // and not the moment before it.
    ASSERT_TRUE(Arrived([&] { return rest->NotReturnRpcCount() == 0; }));
    EXPECT_FALSE(UserData::Instance().IsGuideFinished(2100)) << "refused: not finished";
    EXPECT_FALSE(serverFinished());
    EXPECT_TRUE(CountDownShown(menu)) << "the button is back";
    EXPECT_TRUE(menu->CollectArmed()) << "and offered again";

    // Once the server's time has run the same tap unlocks, and only then the guide is finished.
    Data::CharacterDataProto record = Stored();
    stamp(record, platform::DateTime::UtcNow().AddMinutes(-21));
    // This replaces the whole stored record. It is therefore built from the current one, with only
    // the start time and the floor rewritten.
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    tap();
    EXPECT_FALSE(UserData::Instance().IsGuideFinished(2100)) << "held until the reply";
    ASSERT_TRUE(Arrived([&] { return rest->NotReturnRpcCount() == 0; }));
    EXPECT_TRUE(UserData::Instance().IsGuideFinished(2100));
    EXPECT_TRUE(Arrived([&] { return serverFinished(); }));
    EXPECT_FALSE(CountDownShown(menu));
}

TEST_F(SpecialGuidesTownTest, TheCameraFocusHandsTheTownToTheBuildingAndEnds) {
    Hub::MainScene* town = Hub::HubFeature::BuildTown();
    MainMenuLogic* menu = Open<MainMenuLogic>(MainMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    // The town is built before the menu opens, and the menu must refer to this very scene, since
    // the guide's effect is checked on both.
    ASSERT_EQ(menu->GetMainScene(), town);
    // The town must be free beforehand, or finding it taken after the guide would prove nothing.
    ASSERT_TRUE(town->IsFree());
    auto guide = Place("SpecialGuide40020", R"("_currentGuideId": 40020, "TargetBuilding": 3)");
    for (int frame = 0; frame < 5 && guide; ++frame)
        platform::ui::UiDriver::Step(1);
    EXPECT_FALSE(guide);
    EXPECT_TRUE(Logged("事件 - 主城场景镜头聚焦播放完毕"));
    EXPECT_FALSE(Logged("no town scene"));
    EXPECT_FALSE(town->IsFree()) << "owned until a building menu gives it back";
    EXPECT_FALSE(menu->GetGameObject()->Find(MainMenuLogic::BuildingName)->ActiveSelf());
    EXPECT_TRUE(UserData::Instance().IsGuideFinished(40020));
}

TEST_F(SpecialGuidesTownTest, TheRevealOpensTheUpperBarAndShowsTheButtonBarUnlockedWithoutTheBook) {
    SignIn();
    // The guide reaches the menus through the seam, so this host passes its requests on to the
    // fixture's global manager. Without it the upper bar could not open here.
    TownGuideMenus menus(Global);
    App::AppSeams::Current().Menus = &menus;
    Hub::AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    // Sets the state the guide has to undo: further down the layer must be unlocked and its button
    // root active.
    layer->SetActiveAndLock(false);
    auto guide = Place("SpecialGuide49999", R"("FuzzyTime": 0.5)");
    // The black screen takes 0.5 s. After 12 frames (0.4 s) the bar must still be missing, and
    // after 9 more (0.7 s in all) it must be open.
    Seconds(0.4f);
    EXPECT_EQ(Global->getMenu("UpperBar"), nullptr) << "behind the black screen first";
    Seconds(0.3f);
    EXPECT_NE(Global->getMenu("UpperBar"), nullptr);
    EXPECT_FALSE(layer->Locked());
    EXPECT_TRUE(layer->GetGameObject()->Find("ButtonRoot")->ActiveSelf());
    EXPECT_FALSE(layer->GetGameObject()->Find(Hub::AllButtonMenuLogic::BtnMagicBook)->ActiveSelf());
    // The reveal is not the end of the guide: it lives on for a while and must be gone within the
    // next 30 frames.
    EXPECT_TRUE(guide);
    for (int frame = 0; frame < 30 && guide; ++frame)
        platform::ui::UiDriver::Step(1);
    EXPECT_FALSE(guide);
    EXPECT_TRUE(Logged("动画 - 黑屏然后显示播放完毕"));
    EXPECT_TRUE(UserData::Instance().IsGuideFinished(49999));
}

}  // namespace
}  // namespace Orvex::Guide::test
