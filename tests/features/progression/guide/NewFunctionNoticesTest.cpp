// The new-function notices: when each shows, how it flies and closes, and that the stored set keeps
// it from showing twice.
#include <gtest/gtest.h>

#include <cmath>

#include "GuideTriggerFixture.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "features/progression/guide/NewFunctionLogic.h"
#include "features/progression/guide/NewFunctionManager.h"
#include "framework/FlintExtensions.h"
#include "framework/ITranslationProvider.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"

namespace Orvex::Guide::test {
namespace {

using Config::SystemUnlockType;

constexpr std::int64_t Flag(SystemUnlockType type) {
    return static_cast<std::int64_t>(type);
}

class NewFunctionNoticesTest : public GuideWorld {
protected:
    void SetUp() override {
        GuideWorld::SetUp();
        rows.LoadSample<Config::SystemUnlockConfigTable>();
        NewFunctionLogic::Register();
        portal = Target("BtnPortal", {-200, -500, 0}, 120);
        league = Target("BtnLeague", {250, -560, 0}, 100);
        search = Target("BtnSearchMap", {300, 400, 0}, 70);
        GuideSeams::Current().PortalButton = [this] { return portal; };
        GuideSeams::Current().LeagueButton = [this] { return league; };
        Data::BattleGuideSeam::Current().SearchMapButton = [this] { return search; };
        Data::BattleGuideSeam::Current().FullEquipHintShown = [this] { return hintShown; };
        notices =
            platform::GameObject::Create("NewFunctionManager")->AddComponent<NewFunctionManager>();
    }
    platform::Transform* Target(const char* name, platform::Vector3 at, int width) {
        auto* sprite = platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(Root, name);
        sprite->SetDimensions(width, width);
        sprite->GetTransform()->SetLocalPosition(at);
        return sprite->GetTransform();
    }
    // The notice open in the global group, else null.
    NewFunctionLogic* Notice() const { return Global->getMenu<NewFunctionLogic>(); }
    std::string NoticeText() const {
        NewFunctionLogic* notice = Notice();
        if (!notice)
            return "<none>";
        auto* label =
            notice->HolderMain()->ActiveSelf() ? notice->NameMain() : notice->NameBattle();
        return label->Text();
    }
    static std::int64_t Stored() { return Data::LocalData::Instance().SystemUnlockLocal(); }

    Data::ModelTest::PersistentFolder folder{"guide_notices"};
    NewFunctionManager* notices = nullptr;
    platform::Transform* portal = nullptr;
    platform::Transform* league = nullptr;
    platform::Transform* search = nullptr;
    bool hintShown = false;
};

// The language sheet knows the trial's term only.
class TrialTerm final : public Flint::ITranslationProvider {
public:
    std::string GetTransResultById(std::int32_t id) override { return std::to_string(id); }
    std::string GetTermTranslation(std::string_view term) override {
        return term == "func_Trial" ? "试练" : std::string(term);
    }
};

TEST_F(NewFunctionNoticesTest, TrialThenGuildEachShowThreeSecondsFlyAndTheNextFollows) {
    TrialTerm terms;
    Flint::FlintExtensions::SetTranslationProvider(&terms);
    struct Uninstall {
        ~Uninstall() { Flint::FlintExtensions::SetTranslationProvider(nullptr); }
    } uninstall;
    UserData::Instance().SystemUnlock()->SetValue(Flag(SystemUnlockType::Trial) |
                                                  Flag(SystemUnlockType::Guild));
    OpenMainMenu();
    notices->Init();
    // Chosen and stored before it shows; the next waits for it.
    EXPECT_EQ(Stored(), Flag(SystemUnlockType::Trial));
    Step(2);
    ASSERT_TRUE(Notice());
    EXPECT_EQ(NoticeText(), "试练");  // the system's name in the player's language

    StepSeconds(2.8f);
    ASSERT_TRUE(Notice());
    EXPECT_EQ(Stored(), Flag(SystemUnlockType::Trial));
    // In flight: a copy of the icon moves onto the portal and shrinks to half.
    StepSeconds(0.45f);
    ASSERT_TRUE(Notice());
    EXPECT_FALSE(Notice()->SpriteMain()->Enabled());
    platform::GameObject* copy = Notice()
                                     ->GetTransform()
                                     ->GetChild(Notice()->GetTransform()->ChildCount() - 1)
                                     ->GetGameObject();
    const platform::Vector3 aim =
        Notice()->GetTransform()->InverseTransformPoint(portal->Position());
    auto* move = copy->GetComponent<platform::ui::TweenPosition>();
    auto* shrink = copy->GetComponent<platform::ui::TweenScale>();
    ASSERT_TRUE(move && shrink);
    EXPECT_NEAR(move->To.x, aim.x, 0.01f);
    EXPECT_NEAR(move->To.y, aim.y, 0.01f);
    EXPECT_FLOAT_EQ(shrink->To.x, NewFunctionLogic::TownFlyScale);
    EXPECT_LT(copy->GetTransform()->LocalPosition().y, 40.0f);
    EXPECT_GT(copy->GetTransform()->LocalPosition().y, aim.y);

    StepSeconds(0.3f);
    EXPECT_FALSE(Notice());
    EXPECT_EQ(notices->SystemUnlockLocal.Value(), Flag(SystemUnlockType::Trial));
    EXPECT_EQ(Stored(), Flag(SystemUnlockType::Trial));
    StepSeconds(0.3f);
    ASSERT_TRUE(Notice());
    EXPECT_EQ(NoticeText(), "func_Guild");
    EXPECT_EQ(Stored(), Flag(SystemUnlockType::Trial) | Flag(SystemUnlockType::Guild));
    StepSeconds(4.0f);
    EXPECT_FALSE(Notice());
    EXPECT_FALSE(notices->NoticeRunning());
}

// The icon flies over the town onto the portal: the notice lays a veil between the town and itself
// for the whole flight, so the names it crosses read as under it, and a finger on the town while it
// shows lands on the veil.
TEST_F(NewFunctionNoticesTest, TheNoticeFliesOverTheTownOnAVeilThatTakesTheTaps) {
    platform::ui::UiTools::AddWidgetCollider(portal->GetGameObject());
    auto* name =
        platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(portal->GetGameObject(), "Name");
    name->SetDimensions(100, 30);
    UserData::Instance().SystemUnlock()->SetValue(Flag(SystemUnlockType::Trial));
    OpenMainMenu();
    notices->Init();
    Step(2);
    ASSERT_TRUE(Notice());
    StepSeconds(3.3f);  // into the flight
    NewFunctionLogic* notice = Notice();
    ASSERT_TRUE(notice);
    platform::GameObject* copy =
        notice->GetTransform()->GetChild(notice->GetTransform()->ChildCount() - 1)->GetGameObject();
    ASSERT_NE(copy->GetComponent<platform::ui::TweenPosition>(), nullptr);
    platform::GameObject* veil = notice->GetGameObject()->Find("Veil");
    ASSERT_NE(veil, nullptr);
    ASSERT_TRUE(veil->ActiveInHierarchy());

    // Drawn over the town, under the flying icon.
    const auto* veilWidget = veil->GetComponent<platform::ui::UiWidget>();
    const auto* icon = copy->GetComponent<platform::ui::UiWidget>();
    EXPECT_GT(platform::ui::UiPanel::Find(veil->GetTransform())->Depth(),
              platform::ui::UiPanel::Find(name->GetTransform())->Depth());
    EXPECT_LT(veilWidget->Depth(), icon->Depth());
    // The whole screen, and the portal's tap with it.
    const auto corners = veilWidget->WorldCorners();
    const platform::Vector2 low = Camera->WorldToScreenPoint(corners[0]);
    const platform::Vector2 high = Camera->WorldToScreenPoint(corners[2]);
    EXPECT_LE(low.x, 0.0f);
    EXPECT_LE(low.y, 0.0f);
    EXPECT_GE(high.x, 720.0f);
    EXPECT_GE(high.y, 1280.0f);
    platform::ui::UiCamera::Hit hit;
    ASSERT_TRUE(platform::ui::UiCamera::Raycast(
        platform::ui::UiDriver::ScreenPointOf(portal->GetGameObject()), hit));
    EXPECT_EQ(hit.Object, veil);

    StepSeconds(0.5f);
    EXPECT_FALSE(Notice());
    ASSERT_TRUE(platform::ui::UiCamera::Raycast(
        platform::ui::UiDriver::ScreenPointOf(portal->GetGameObject()), hit));
    EXPECT_EQ(hit.Object, portal->GetGameObject());
}

// A full-screen menu opened over a notice hides it for a while: the notice still flies and closes
// on time, and is not shown again for good when the others come back.
TEST_F(NewFunctionNoticesTest, ANoticeHiddenByAFullScreenMenuStillClosesOnTime) {
    UserData::Instance().SystemUnlock()->SetValue(Flag(SystemUnlockType::Trial));
    OpenMainMenu();
    notices->Init();
    Step(2);
    ASSERT_TRUE(Notice());
    UI::UIManager* base = UI::UIManager::BaseInstance();
    ASSERT_TRUE(base);
    base->HideAllMenusExceptWhen([](UI::MenuBase*) { return false; });
    ASSERT_FALSE(Notice()->GetGameObject()->ActiveSelf());
    StepSeconds(1.0f);
    base->RevertAllMenus();
    ASSERT_TRUE(Notice());
    EXPECT_TRUE(Notice()->GetGameObject()->ActiveSelf());
    StepSeconds(3.0f);
    EXPECT_FALSE(Notice());
    EXPECT_FALSE(notices->NoticeRunning());
}

TEST_F(NewFunctionNoticesTest, NoNoticeOverAnOpenMenuOrWithoutTheMainMenu) {
    UserData::Instance().SystemUnlock()->SetValue(Flag(SystemUnlockType::Rune));
    notices->Init();
    Step(3);
    EXPECT_FALSE(Notice());
    EXPECT_EQ(Stored(), 0);

    UI::MenuBase* main = OpenMainMenu();
    UI::MenuBase* other = Open<UI::test::TestMenu>(Main, "OtherMenu");
    notices->CheckNewFunOnMainMenu();
    Step(3);
    EXPECT_FALSE(Notice());
    // The stacked menu closing brings the depth back to 0, which checks again.
    Main->unpopMenu(other, false);
    Step(3);
    ASSERT_TRUE(Notice());
    EXPECT_EQ(NoticeText(), "func_Rune");
    (void)main;
}

// The login's pop-ups close one and open the next: in between no menu is open, yet a held notice
// waits for the release, and a logout drops the hold.
TEST_F(NewFunctionNoticesTest, AHeldNoticeWaitsForTheReleaseBetweenTwoMenus) {
    UserData::Instance().SystemUnlock()->SetValue(Flag(SystemUnlockType::Rune));
    UI::MenuBase* main = OpenMainMenu();
    notices->HoldTownNotices(true);
    notices->Init();
    UI::MenuBase* first = Open<UI::test::TestMenu>(Main, "OtherMenu");
    Step(3);
    Main->unpopMenu(first, false);
    Step(3);
    EXPECT_FALSE(Notice()) << "between two pop-ups";
    EXPECT_EQ(Stored(), 0);
    notices->HoldTownNotices(false);
    Step(3);
    ASSERT_TRUE(Notice());
    EXPECT_EQ(NoticeText(), "func_Rune");

    notices->HoldTownNotices(true);
    notices->ClearAndReset();
    EXPECT_FALSE(notices->TownNoticesHeld());
    (void)main;
}

TEST_F(NewFunctionNoticesTest, ANoticeInTheStoreNeverShowsAgainWhateverTheStoredValue) {
    for (const auto& [stored, shown] :
         {std::pair<std::int64_t, std::string>{-1, "<none>"},
          {Flag(SystemUnlockType::Trial), "func_Guild"},
          {Flag(SystemUnlockType::Trial) | Flag(SystemUnlockType::Guild), "<none>"}}) {
        Data::LocalData::Instance().SetSystemUnlockLocal(stored);
        Data::LocalData::Instance().Save();
        Data::LocalData::Unload();  // a new login reads the file
        UserData::Instance().SystemUnlock()->SetValue(Flag(SystemUnlockType::Trial) |
                                                      Flag(SystemUnlockType::Guild));
        UI::MenuBase* main = OpenMainMenu();
        notices->Init();
        Step(2);
        EXPECT_EQ(NoticeText(), shown) << stored;
        StepSeconds(4.0f);
        notices->ClearAndReset();
        EXPECT_EQ(notices->SystemUnlockLocal.Value(), 0);
        Main->unpopMenu(main, false);
        Step();
    }
}

TEST_F(NewFunctionNoticesTest, TheSearchNoticeWaitsForTheMainModeAndTheClosedHint) {
    UserData::Instance().SystemUnlock()->SetValue(Flag(SystemUnlockType::Search));
    notices->Init();
    notices->CheckNewFunOnBattle();  // no battle HUD
    Step(3);
    EXPECT_FALSE(Notice());

    OpenBattleMenu();
    // The full-equipment hint shows; then a tower battle.
    hintShown = true;
    notices->CheckNewFunOnBattle();
    Step(3);
    hintShown = false;
    mode = GameMode::TowerUlmarch;
    notices->CheckNewFunOnBattle();
    Step(3);
    EXPECT_FALSE(Notice());
    EXPECT_EQ(Stored(), 0);

    mode = GameMode::Ulmarch;
    notices->CheckNewFunOnBattle();
    Step(1);
    EXPECT_EQ(Stored(), 0);  // two frames later
    Step(5);
    ASSERT_TRUE(Notice());
    EXPECT_TRUE(Notice()->HolderBattle()->ActiveSelf());
    EXPECT_EQ(Notice()->SpriteBattle()->SpriteName(), "icon_blessingBox");
    EXPECT_EQ(NoticeText(), "func_Search");

    // The frame flies and shrinks to the button's width: 70 of 140.
    StepSeconds(3.2f);
    ASSERT_TRUE(Notice());
    platform::GameObject* frame = Notice()
                                      ->GetTransform()
                                      ->GetChild(Notice()->GetTransform()->ChildCount() - 1)
                                      ->GetGameObject();
    auto* shrink = frame->GetComponent<platform::ui::TweenScale>();
    ASSERT_TRUE(shrink);
    EXPECT_FLOAT_EQ(shrink->To.x, 0.5f);
    StepSeconds(0.3f);
    EXPECT_FALSE(Notice());
    EXPECT_EQ(notices->SystemUnlockLocal.Value(), Flag(SystemUnlockType::Search));
}

}  // namespace
}  // namespace Orvex::Guide::test
