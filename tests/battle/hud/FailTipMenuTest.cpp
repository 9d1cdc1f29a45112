// The failure tips after a lost main-climb battle: pages by advice mask and floor, page dots, line
// breaks in the advice, the offer, and the closing by the mask before the 15 s timer.
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/FlowFixture.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/FailTipMenu.h"
#include "data/hero/FailurePanelTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/PagePoint.h"
#include "ui/widgets/PointsGroup.h"

namespace Orvex::Data::Test {
namespace {

// Runs the failure tips menu inside a small UI tree built for each test, with an advice table
// small enough to work out the expected pages by hand. A test passes an advice mask and a floor to
// Open, which sets the floor, pops the menu and steps frames until it arrives; the checks then
// read the menu's objects directly. Time moves only by stepping, so the timer test counts game
// seconds.
class FailTipMenuTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        BattleMenuLogic::Install();
        // Entry 5 is missing on purpose.
        tables.Load<Config::FailurePanelTable>(R"({"Contents":{
          "1":{"Description":"power","Skill":[0]},
          "2":{"Description":"Dodge\\nthe blows","Skill":[501],"StartFloor":5},
          "3":{"Description":"adds","Skill":[502],"StartFloor":3},
          "10":{"Description":"boss","Skill":[503],"StartFloor":4}}})");
        auto* root = platform::GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1560);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        platform::GameObject::Create("UIManager", root)->AddComponent<UI::UIManager>();
        auto* groupRoot = platform::GameObject::Create("BattleMenuGroupRoot", root);
        group = platform::GameObject::Create("BattleMenuGroup", root)
                    ->AddComponent<UI::BattleMenuUIGroupManager>();
        // The group gets its root here, before any test calls Open.
        group->GroupRoot = groupRoot->GetTransform();
    }
    void TearDown() override {
        FlowFixture::TearDown();
        // These are static registries, not members of the fixture, so whatever is left in them
        // would carry over into the next test.
        UI::MenuSeams::Reset();
        UI::MenuRoles::Reset();
        UI::PopupSeams::Reset();
    }

    // The floor is set before the menu is popped, since the pages depend on it. The menu arrives
    // through the callback, so up to ten frames are stepped for it; if it has not come by then the
    // result is null, which callers must check.
    FailTipMenu* Open(std::uint32_t mask, std::uint32_t floor) {
        UserData::Instance().Floor()->SetValue(floor);
        FailTipMenu* menu = nullptr;
        UI::MenuBase::Param param;
        param.emplace_back(mask);
        group->popMenu<FailTipMenu>(
            FailTipMenu::MenuName, [&menu](FailTipMenu* m) { menu = m; }, true, std::move(param));
        for (int frame = 0; frame < 10 && menu == nullptr; ++frame)
            Step();
        return menu;
    }
    // Stops at the first frame at or past the end, so it can overshoot by part of a frame.
    void Wait(float seconds) {
        const float end = platform::Time::time() + seconds;
        while (platform::Time::time() < end)
            Step();
    }
    // A null object counts as not shown, so a negative check also passes when the menu has no such
    // object.
    static bool Shown(const platform::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    // Takes a weak reference because the menu may be gone after closing; destroyed and inactive
    // both count as closed.
    static bool Open(const platform::WeakRef<FailTipMenu>& menu) {
        return menu && menu->GetGameObject()->ActiveInHierarchy();
    }

    UI::BattleMenuUIGroupManager* group = nullptr;
};

TEST_F(FailTipMenuTest, TheMaskAndTheFloorPickThePages) {
    // Bit n of the mask names table entry n + 1, and an entry counts from its StartFloor on. Mask
    // 4 at floor 3 is bit 2, entry 3, which starts at exactly 3, while the boss entry starts at 4:
    // one page. Mask 6 at floor 10 adds entries 2 and 3 to the boss page: three pages.
    struct Case {
        std::uint32_t mask, floor;
        bool defaultPage, boss;
        int pages, dots;
    } cases[] = {
        {1, 50, true, false, 1, 0},                      // combat power only
        {7, 50, true, false, 1, 0},                      // bit 0 wins over the advice bits
        {2, 2, true, false, 1, 0},                       // below entry 2's and the boss's floors
        {6, 10, false, true, 3, 3},                      // boss, entries 2 and 3
        {4, 3, false, false, 1, 0},                      // one page: no dots
        {(1u << 4) | (1u << 9), 50, false, true, 1, 0},  // no entry 5, bit 9 names nothing
        {(1u << 4) | (1u << 9), 2, true, false, 1, 0},   // and with nothing else: the default page
    };
    for (const Case& c : cases) {
        FailTipMenu* menu = Open(c.mask, c.floor);
        ASSERT_NE(menu, nullptr);
        const std::string at =
            "mask " + std::to_string(c.mask) + " floor " + std::to_string(c.floor);
        EXPECT_EQ(Shown(menu->BattleLowTip()), c.defaultPage) << at;
        EXPECT_EQ(Shown(menu->BossTip()), c.boss) << at;
        EXPECT_EQ(menu->ShownPages(), c.pages) << at;
        EXPECT_EQ(menu->PointGroup()->PointCount(), c.dots) << at;
        EXPECT_FALSE(Shown(menu->FluctAD())) << at;
        // The default and boss pages say their advice table entries (1 and 10).
        const auto text = [](platform::GameObject* page) {
            return page->GetComponentInChildren<platform::ui::UiLabel>(true)->Text();
        };
        if (c.defaultPage) {
            EXPECT_EQ(text(menu->BattleLowTip()), "power") << at;
        }
        if (c.boss) {
            EXPECT_EQ(text(menu->BossTip()), "boss") << at;
        }
        // Each case closes its menu and steps a frame, so the next one opens afresh on the same
        // group.
        menu->unpopMe(false);
        Step();
    }
}

TEST_F(FailTipMenuTest, AdviceForLaterFloorsComesFirstOnItsOwnLines) {
    FailTipMenu* menu = Open(6, 10);
    ASSERT_NE(menu, nullptr);
    platform::GameObject* dodge = menu->AdviceTip(0);
    platform::GameObject* adds = menu->AdviceTip(1);
    ASSERT_TRUE(Shown(dodge));
    ASSERT_TRUE(Shown(adds));
    // The table's JSON holds an escaped backslash followed by n, so the loaded text has those two
    // characters; the label must show a real line break.
    EXPECT_EQ(dodge->GetComponentInChildren<platform::ui::UiLabel>()->Text(), "Dodge\nthe blows");
    // Both names equal 2000 minus the entry's StartFloor: 2000 - 5 and 2000 - 3. In ascending
    // order the later floor therefore comes first.
    EXPECT_EQ(dodge->Name(), "1995");
    EXPECT_EQ(adds->Name(), "1997");
    EXPECT_LT(dodge->GetTransform()->LocalPosition().x, adds->GetTransform()->LocalPosition().x);
    // The dots follow the centred page (the boss page, then the two advice pages).
    menu->OnCenterFinish(adds);
    // Points count from 0: boss 0, dodge 1, adds 2.
    EXPECT_TRUE(menu->PointGroup()->Point(2)->IsActive());
    EXPECT_FALSE(menu->PointGroup()->Point(0)->IsActive());
}

TEST_F(FailTipMenuTest, TheOfferFollowsTheFirstCharge) {
    FailTipMenu* menu = Open(1, 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(menu->FirstCharge()));
    EXPECT_FALSE(Shown(menu->LimitGift()));
    menu->unpopMe(false);
    Step();
    // The flag changes while no menu is open, so the second Open has to read it afresh.
    UserData::Instance().FirstChargeRewardGet()->SetValue(true);
    menu = Open(1, 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Shown(menu->FirstCharge()));
    EXPECT_FALSE(Shown(menu->LimitGift())) << "no limited gift on offer";
}

TEST_F(FailTipMenuTest, ClosedByTheMaskTheTimerDoesNothingLater) {
    platform::WeakRef<FailTipMenu> menu = Open(1, 1);
    ASSERT_TRUE(Open(menu));
    Wait(5);
    ASSERT_TRUE(Open(menu));
    menu->BtnMask()->GetComponent<platform::ui::UiButton>()->OnClick();
    Step();
    EXPECT_FALSE(Open(menu));
    // Opened again before the first timer ends: that timer must not close the new screen.
    platform::WeakRef<FailTipMenu> again = Open(2, 2);
    ASSERT_TRUE(Open(again));
    // The first menu opened about 5 s before this one, so after 11 s its 15 s are over, while the
    // second menu still has about 4 s left. The next 5 s take that one past its own end.
    Wait(11);
    EXPECT_TRUE(Open(again)) << "the first screen's timer found it closed";
    Wait(5);
    EXPECT_FALSE(Open(again)) << "its own timer closed it at 15 s";
}

}  // namespace
}  // namespace Orvex::Data::Test
