// Red-point markers over the player's flags, and tab groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/RedPointManager.h"
#include "ui/widgets/UITab.h"

namespace Orvex::UI::test {
namespace {

using Data::RedPointCondition;
using Data::UserData;

// Checks markers that follow the flags in UserData and tabs that share a group id. The marker
// tests set flags through the shared subjects, which pass the change to helpers registered for
// them, and then read HasRedPoint without another driver step. The tab tests log value changes by
// name, so both the result and the order of a switch can be compared. Both halves work on
// process-wide state, so each fixture resets the engine before and after a test, and the objects
// are configured before the first driver step.
class RedPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        // The subjects must exist before a test calls Flag or Marker, because flags are looked up
        // by condition and helpers are registered for them. The manager comes last, on an object
        // made after the reset.
        UserData::Instance().InitRedPointSubjects();
        platform::GameObject::Create("RedPoints")->AddComponent<RedPointManager>();
    }
    void TearDown() override {
        platform::Engine::Instance().Reset();
        UserData::Instance().Clear();
    }
    static void Flag(RedPointCondition c, bool value) {
        UserData::Instance().RedPointSubjects().at(c)->SetValue(value);
    }
    // The Dot child exists before the helper is added, and the conditions are filled in before the
    // driver step, so the helper's first frame already sees its full list.
    static RedPointHelper* Marker(std::vector<RedPointCondition> conditions) {
        platform::GameObject* button = platform::GameObject::Create("Button");
        platform::GameObject::Create("Dot", button);
        auto* helper = button->AddComponent<RedPointHelper>();
        helper->conditions = std::move(conditions);
        platform::ui::UiDriver::Step();
        return helper;
    }
};

TEST_F(RedPointTest, TheMarkerShowsWhileAnyConditionIsSet) {
    // The third condition has no subject. It must neither break the registration nor count as set,
    // so the other two alone decide the marker.
    RedPointHelper* helper =
        Marker({RedPointCondition::Equip_Better3, RedPointCondition::Equip_Better4,
                static_cast<RedPointCondition>(999999)});  // not in the store
    EXPECT_FALSE(helper->HasRedPoint());
    // The conditions combine as an "or": with both flags set, clearing the first leaves the marker
    // on, and clearing the second turns it off.
    Flag(RedPointCondition::Equip_Better3, true);
    Flag(RedPointCondition::Equip_Better4, true);
    EXPECT_TRUE(helper->HasRedPoint());
    Flag(RedPointCondition::Equip_Better3, false);
    EXPECT_TRUE(helper->HasRedPoint());
    Flag(RedPointCondition::Equip_Better4, false);
    EXPECT_FALSE(helper->HasRedPoint());
    EXPECT_EQ(RedPointManager::Instance()->GetActivated(helper->conditions).size(), 0u);
    // GetActivated filters the list it is given down to the conditions now set, so the result
    // grows from no entries to just Equip_Better4.
    Flag(RedPointCondition::Equip_Better4, true);
    EXPECT_EQ(RedPointManager::Instance()->GetActivated(helper->conditions),
              std::vector<RedPointCondition>{RedPointCondition::Equip_Better4});

    // Hidden: no marker; shown again: the current state.
    helper->GetGameObject()->SetActive(false);
    EXPECT_FALSE(helper->HasRedPoint());
    // Equip_Better4 stayed set while the object was hidden. The marker must come back from that
    // stored value, since no flag changes here to trigger it.
    helper->GetGameObject()->SetActive(true);
    EXPECT_TRUE(helper->HasRedPoint());
}

TEST_F(RedPointTest, AnEmptyListHidesAndAFalseGateKeepsTheMarker) {
    RedPointHelper* empty = Marker({});
    // The sprite is switched on by hand, so the check after registering cannot pass merely because
    // the sprite was off from the start.
    empty->sprite->SetActive(true);
    empty->Register(true);
    EXPECT_FALSE(empty->HasRedPoint());

    RedPointHelper* gated = Marker({RedPointCondition::Equip_Better5});
    bool open = false;
    // The gate captures the local by reference, so it reads the value open has at each call and
    // need not be assigned again when open changes.
    gated->Condition = [&open] { return open; };
    Flag(RedPointCondition::Equip_Better5, true);
    EXPECT_FALSE(gated->HasRedPoint());  // kept as it was
    open = true;
    // Changing a plain bool notifies nobody. The flag goes off and on again so that the marker is
    // evaluated with the gate open.
    Flag(RedPointCondition::Equip_Better5, false);
    Flag(RedPointCondition::Equip_Better5, true);
    EXPECT_TRUE(gated->HasRedPoint());

    // A forced registration replaces the subscription and leaves the registered mark alone.
    gated->Conditions()[0] = RedPointCondition::Equip_Better6;
    gated->Register(true);
    EXPECT_TRUE(gated->Registered());
    EXPECT_FALSE(gated->HasRedPoint());
}

class TabTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Engine::Instance().Reset(); }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    // Builds a tab of group 7 with a page of its own. Group, start state and page are in place
    // before the test's first driver step. ModifyObject is on, and the tests expect the page to be
    // shown and hidden along with the tab.
    UITab* Tab(const std::string& name, bool active) {
        platform::GameObject* go = platform::GameObject::Create(name);
        auto* tab = go->AddComponent<UITab>();
        tab->_groupId = 7;
        tab->_active = active;
        tab->ModifyObject = true;
        platform::GameObject* page = platform::GameObject::Create(name + "Page");
        tab->SetAttachedObject(page);
        // The name is captured by value because the callback runs long after this call has
        // returned. Activation is logged as "A+" and deactivation as "A-".
        tab->OnValueChange.Subscribe(
            [this, name](bool v) { Events.push_back(name + (v ? "+" : "-")); });
        return tab;
    }
    std::vector<std::string> Events;
};

TEST_F(TabTest, ActivatingATabDeactivatesTheOtherFirst) {
    UITab* a = Tab("A", true);
    UITab* b = Tab("B", false);
    // The step lets the tab built with _active set become the current one of its group.
    platform::ui::UiDriver::Step();
    EXPECT_EQ(UITab::GetCurrentTab(7), a);
    b->SetActive(true);
    // The old tab reports before the new one. The listeners were attached before the driver step,
    // so a log of exactly two entries also shows that set-up raised no event for A.
    EXPECT_EQ(Events, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_EQ(UITab::GetCurrentTab(7), b);
    EXPECT_FALSE(a->AttachedObject()->ActiveSelf());
    EXPECT_TRUE(b->AttachedObject()->ActiveSelf());
    b->SetActive(true);  // no change: nothing raised
    EXPECT_EQ(Events.size(), 2u);
    b->SetState(true, true);  // forced: raised again
    EXPECT_EQ(Events.back(), "B+");

    // The active tab hidden: the first visible one takes over.
    b->GetGameObject()->SetActive(false);
    UITab::CheckGroup(7);
    EXPECT_EQ(UITab::GetCurrentTab(7), a);
    // A group without tabs gives null, so a caller has to check the result.
    EXPECT_EQ(UITab::GetCurrentTab(12345), nullptr);
}

// The tab whose page shows wears the selected picture at its button's own colour (its button is
// disabled meanwhile, which would only grey it and read as locked), also when its screen made it
// current at set-up; the others keep their own picture. A tab with a look of its own keeps it.
TEST_F(TabTest, TheCurrentTabShowsTheSelectedPictureNotAGreyedButton) {
    // The three colour channels differ on purpose: a grey tint with equal channels could not match
    // both the red 0.8 and the blue 0.6 checked below. ownLook goes into ModifyButton, which marks
    // a tab that keeps its own picture.
    const auto tab = [](const std::string& name, bool active, bool ownLook) {
        platform::GameObject* go = platform::GameObject::Create(name);
        auto* sprite = go->AddComponent<platform::ui::UiSprite>();
        sprite->SetSpriteName("tab_bg");
        sprite->SetColor(platform::ui::Color(0.8f, 0.7f, 0.6f, 1.0f));
        auto* t = go->AddComponent<UITab>();
        t->_groupId = 9;
        t->_active = active;
        t->TabButton = go->AddComponent<platform::ui::UiButton>();
        t->ModifyButton = ownLook;
        return t;
    };
    const auto picture = [](UITab* t) {
        return t->GetGameObject()->GetComponent<platform::ui::UiSprite>()->SpriteName();
    };
    UITab* a = tab("A", true, false);
    UITab* b = tab("B", false, false);
    UITab* own = tab("Own", false, true);
    platform::ui::UiDriver::Step();
    EXPECT_EQ(picture(a), "tab_selected");  // current from its set-up
    EXPECT_EQ(picture(b), "tab_bg");

    b->SetActive(true);
    // Twenty frames let the tween finish before the colour is read. This fixture sets no frame
    // length, so the wait is counted in frames, not in seconds.
    for (int i = 0; i < 20; ++i)
        platform::ui::UiDriver::Step();  // the colour tweens
    EXPECT_EQ(picture(b), "tab_selected");
    EXPECT_EQ(picture(a), "tab_bg");
    const platform::ui::Color shown =
        b->GetGameObject()->GetComponent<platform::ui::UiSprite>()->GetColor();
    EXPECT_NEAR(shown.r, 0.8f, 1e-3f);
    EXPECT_NEAR(shown.b, 0.6f, 1e-3f);

    // Own becomes current but keeps "tab_bg" because ModifyButton is set, while B, no longer
    // current, must go back from the selected picture to its own.
    own->SetActive(true);
    EXPECT_EQ(picture(own), "tab_bg");
    EXPECT_EQ(picture(b), "tab_bg");
}

}  // namespace
}  // namespace Orvex::UI::test
