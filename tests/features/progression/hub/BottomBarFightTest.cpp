// The bottom bar's fight button over a battle behind the town, on the forest map with the battle
// flow's phases traced: the main battle is brought back as it stands behind the switch cover; the
// tower's is ended and a new main battle starts behind the loading screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../ui/menu/MenuFixture.h"
#include "app/AppSeams.h"
#include "battle/flow/StartFixture.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/HubFeature.h"
#include "platform/engine/Task.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/PopupMenus.h"

namespace Orvex::Hub::Test {
namespace {

using Data::GameMode;

// Records the menus the fight asks the host for; opens none.
class FightTestMenus final : public App::IAppMenus {
public:
    Flint::IManager* BaseInstance() override { return nullptr; }
    std::string PrefabPath() override { return {}; }
    platform::GameObject* GroupRoot(App::MenuGroup) override { return nullptr; }
    platform::Task<platform::GameObject*> PopMenu(App::MenuGroup, std::string name, bool) override {
        Asked.push_back(name);
        co_return nullptr;
    }
    void CloseMenu(platform::GameObject*) override {}
    bool ClickBackButton(App::MenuGroup) override { return false; }
    void SetMenusShown(bool) override {}
    void SetCameraClearDepthOnly() override {}
    void ResetAutoDepth() override {}
    platform::Routine PopAllButtonMenu() override { co_return; }
    platform::Routine PopTimelineDialogMenu() override { co_return; }
    std::vector<std::string> Asked;
};

class BottomBarFightTest : public Data::Test::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        ui = UI::test::MenuWorld::Make();
        UI::PopupMenus::RegisterAll();
        HubFeature::RegisterMenus();
        ORVEX_MENU("BattleMenu", UI::test::TestBattleMenu);
        App::AppSeams::Current().Menus = &menus;
    }
    void TearDown() override {
        App::AppSeams::Current().Menus = nullptr;
        StartFixture::TearDown();
    }
    BottomBarLogic* OpenBar() {
        BottomBarLogic* opened = nullptr;
        ui.Main->popMenu<BottomBarLogic>(
            BottomBarLogic::MenuName, [&opened](BottomBarLogic* m) { opened = m; }, true);
        for (int i = 0; i < 30 && !opened; ++i)
            Step();
        return opened;
    }
    // Presses the fight button and steps until `mode` runs in front (at most 10 s).
    bool FightUntilInFront(GameMode mode) {
        BottomBarLogic* bar = OpenBar();
        EXPECT_NE(bar, nullptr);
        if (bar == nullptr)
            return false;
        bar->OnBtnFightClicked(nullptr, false);
        for (int frame = 0; frame < 300; ++frame) {
            if (manager->CurrentMode() == mode && manager->isGameStart() &&
                !manager->isRunBackGround())
                return true;
            Step();
        }
        return false;
    }

    UI::test::MenuWorld ui;
    FightTestMenus menus;
};

TEST_F(BottomBarFightTest, TheMainBattleBehindTheTownIsBroughtBackAsItStands) {
    Start(GameMode::Ulmarch, true);
    ASSERT_TRUE(manager->isRunBackGround());
    const Data::Player* hero = manager->ControllPlayer();
    Data::Test::Trace().clear();
    EXPECT_TRUE(FightUntilInFront(GameMode::Ulmarch));
    EXPECT_TRUE(Logged("restore"));
    EXPECT_EQ(manager->ControllPlayer(), hero);
    EXPECT_TRUE(Data::Test::Trace().empty()) << "no phase of a new start ran";
    EXPECT_TRUE(menus.Asked.empty()) << "no loading screen";
}

TEST_F(BottomBarFightTest, TheTowersBattleBehindTheTownIsEndedForTheMainBattle) {
    // A battle behind the town in the tower's mode.
    Start(GameMode::Ulmarch, true);
    ASSERT_TRUE(manager->isRunBackGround());
    manager->_currentMode(GameMode::TowerUlmarch);
    Data::Test::Trace().clear();
    EXPECT_TRUE(FightUntilInFront(GameMode::Ulmarch));
    EXPECT_FALSE(Logged("restore"));
    EXPECT_EQ(menus.Asked, std::vector<std::string>{"LoadingMenu2"});
    const auto& trace = Data::Test::Trace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "IGameModeProUlmarch.Dispose"), trace.end())
        << "the battle behind the town ended";
    EXPECT_NE(std::find(trace.begin(), trace.end(), "IGameModeProUlmarch.preLoad"), trace.end())
        << "a new main battle started";
}

}  // namespace
}  // namespace Orvex::Hub::Test
