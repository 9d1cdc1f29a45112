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

class RedPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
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
    RedPointHelper* helper =
        Marker({RedPointCondition::Equip_Better3, RedPointCondition::Equip_Better4,
                static_cast<RedPointCondition>(999999)});  // not in the store
    EXPECT_FALSE(helper->HasRedPoint());
    Flag(RedPointCondition::Equip_Better3, true);
    Flag(RedPointCondition::Equip_Better4, true);
    EXPECT_TRUE(helper->HasRedPoint());
    Flag(RedPointCondition::Equip_Better3, false);
    EXPECT_TRUE(helper->HasRedPoint());
    Flag(RedPointCondition::Equip_Better4, false);
    EXPECT_FALSE(helper->HasRedPoint());
    EXPECT_EQ(RedPointManager::Instance()->GetActivated(helper->conditions).size(), 0u);
    Flag(RedPointCondition::Equip_Better4, true);
    EXPECT_EQ(RedPointManager::Instance()->GetActivated(helper->conditions),
              std::vector<RedPointCondition>{RedPointCondition::Equip_Better4});

    // Hidden: no marker; shown again: the current state.
    helper->GetGameObject()->SetActive(false);
    EXPECT_FALSE(helper->HasRedPoint());
    helper->GetGameObject()->SetActive(true);
    EXPECT_TRUE(helper->HasRedPoint());
}

TEST_F(RedPointTest, AnEmptyListHidesAndAFalseGateKeepsTheMarker) {
    RedPointHelper* empty = Marker({});
    empty->sprite->SetActive(true);
    empty->Register(true);
    EXPECT_FALSE(empty->HasRedPoint());

    RedPointHelper* gated = Marker({RedPointCondition::Equip_Better5});
    bool open = false;
    gated->Condition = [&open] { return open; };
    Flag(RedPointCondition::Equip_Better5, true);
    EXPECT_FALSE(gated->HasRedPoint());  // kept as it was
    open = true;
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

    UITab* Tab(const std::string& name, bool active) {
        platform::GameObject* go = platform::GameObject::Create(name);
        auto* tab = go->AddComponent<UITab>();
        tab->_groupId = 7;
        tab->_active = active;
        tab->ModifyObject = true;
        platform::GameObject* page = platform::GameObject::Create(name + "Page");
        tab->SetAttachedObject(page);
        tab->OnValueChange.Subscribe(
            [this, name](bool v) { Events.push_back(name + (v ? "+" : "-")); });
        return tab;
    }
    std::vector<std::string> Events;
};

TEST_F(TabTest, ActivatingATabDeactivatesTheOtherFirst) {
    UITab* a = Tab("A", true);
    UITab* b = Tab("B", false);
    platform::ui::UiDriver::Step();
    EXPECT_EQ(UITab::GetCurrentTab(7), a);
    b->SetActive(true);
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
    EXPECT_EQ(UITab::GetCurrentTab(12345), nullptr);
}

}  // namespace
}  // namespace Orvex::UI::test
