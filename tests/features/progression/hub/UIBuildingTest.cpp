// The town widget: the two reward red points follow the stored count, the smithy has none, an
// expansion redraws the bar at once, the draw widget follows its unlock flag, and a finish shows
// its effect for 3 s with the upgrade block hidden.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "features/progression/hub/UIBuilding.h"
#include "platform/ui/UiProgressBar.h"
#include "state/updates/RedPointCondition.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Hub::Test {
namespace {

using Data::RedPointCondition;
using platform::GameObject;

// Each test builds a bare widget by hand, feeds it building records or user flags through the
// shared UserData, and reads back object visibility, the red points and the bar. The widget's
// appearance depends on both its type and the stored records, so the order of adding records and
// creating widgets matters. Most expectations after a change run without stepping the driver,
// which also proves that the widget reacts within the call that changed the state.
class UIBuildingTest : public HubFixture {
protected:
    // The children exist before UIBuilding is added, and the type is set before the driver first
    // steps. The two steps then let the widget start with everything in place.
    UIBuilding* Widget(BuildingType type) {
        GameObject* root = GameObject::Create("Widget");
        UI::LayoutParts::Child(root, "_locked");
        UI::LayoutParts::Child(root, "_unlocked");
        UI::LayoutParts::Child(root, "_upgrade");
        UI::LayoutParts::Hidden(UI::LayoutParts::Child(root, "_finishUpgrade"));
        UI::LayoutParts::Child(root, "_productProgress")
            ->AddComponent<platform::ui::UiProgressBar>();
        auto* widget = root->AddComponent<UIBuilding>();
        widget->_type = type;
        platform::ui::UiDriver::Step(2);
        return widget;
    }
    // The stored amount is set by backdating the last reward time: at 10 an hour, 6 hours give 60.
    // The building is at level 1.
    std::shared_ptr<Data::BuildingData> Add(std::uint32_t id, double hoursStored) {
        auto record = std::make_shared<Data::BuildingData>();
        record->SetID(id);
        record->Level()->SetValue(1);
        record->SetLastRewardTime(Flint::ClientTime::Now().AddHours(-hoursStored));
        UserData::Instance().Buildings()->Add(record);
        return record;
    }
    // A condition that was never registered, or has a null subject, also reads as false.
    // Registered tells that case apart.
    static bool Flag(RedPointCondition c) {
        const auto& subjects = UserData::Instance().RedPointSubjects();
        const auto it = subjects.find(c);
        return it != subjects.end() && it->second && it->second->Value();
    }
    static bool Registered(RedPointCondition c) {
        return UserData::Instance().RedPointSubjects().contains(c);
    }
    static float Bar(UIBuilding* w) {
        return w->GetGameObject()
            ->Find("_productProgress")
            ->GetComponent<platform::ui::UiProgressBar>()
            ->Value();
    }
    void SetUp() override {
        // The base set-up runs first, then the red point subjects are created, so they exist
        // before any test makes a widget.
        HubFixture::SetUp();
        UserData::Instance().InitRedPointSubjects();
    }
};

TEST_F(UIBuildingTest, TheRewardPointsFollowTheStoredCountAndTheSmithyHasNone) {
    // The tavern: 10 an hour, a storage of 100.
    struct Case {
        // With a storage of 100, 10 hours fill it exactly, 20 hours overfill it, and 1 hour gives
        // 10, so only the "any" point lights.
        double Hours;
        bool Full, Any;
    } cases[] = {{10, true, true}, {20, true, true}, {1, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        // Every case adds id 4 again, so the previous record has to go first.
        UserData::Instance().Buildings()->Clear();
        auto record = Add(4, c.Hours);
        UIBuilding* w = Widget(BuildingType::Tavern);
        EXPECT_EQ(Flag(RedPointCondition::Building_RewardTavern), c.Full) << c.Hours;
        EXPECT_EQ(Flag(RedPointCondition::Building_AnyRewardTavern), c.Any) << c.Hours;
        EXPECT_FLOAT_EQ(Bar(w), std::min(1.0f, static_cast<float>(c.Hours) / 10.0f));
        GameObject::Destroy(w->GetGameObject());
        // The step lets the destroyed widget go before the next case changes the list.
        platform::ui::UiDriver::Step(1);
    }
    // Checked by registration, since a missing point and an unlit one both read false through
    // Flag.
    ASSERT_FALSE(Registered(static_cast<RedPointCondition>(1612)));
    ASSERT_FALSE(Registered(static_cast<RedPointCondition>(1622)));
    Add(2, 5);
    UIBuilding* smithy = Widget(BuildingType::Smithy);
    EXPECT_FALSE(Registered(static_cast<RedPointCondition>(1612)));
    EXPECT_TRUE(smithy->GetGameObject()->Find("_unlocked")->ActiveSelf());
}

TEST_F(UIBuildingTest, AnExpansionRedrawsTheBarAtOnce) {
    auto record = Add(4, 6);
    UIBuilding* w = Widget(BuildingType::Tavern);
    EXPECT_FLOAT_EQ(Bar(w), 0.6f);
    record->ExpandTimes()->SetValue(1);
    // The stored 60 has not changed; a drop from 0.6 to 0.5 means the storage grew from 100 to
    // 120.
    EXPECT_FLOAT_EQ(Bar(w), 0.5f);
}

TEST_F(UIBuildingTest, TheDrawWidgetIsOwnedOnceItsFlagIsSetAndOthersWaitForTheirRecord) {
    UIBuilding* draw = Widget(BuildingType::Draw);
    UIBuilding* vault = Widget(BuildingType::Vault);
    EXPECT_TRUE(draw->GetGameObject()->Find("_locked")->ActiveSelf());
    // No record is added for the draw widget, so the flag alone opens it. The vault stays locked
    // under the same flag until record 6 arrives.
    UserData::Instance().SystemUnlock()->SetValue(
        static_cast<std::int64_t>(Config::SystemUnlockType::Draw));
    EXPECT_FALSE(draw->GetGameObject()->Find("_locked")->ActiveSelf());
    EXPECT_TRUE(draw->GetGameObject()->Find("_unlocked")->ActiveSelf());
    EXPECT_TRUE(vault->GetGameObject()->Find("_locked")->ActiveSelf());
    Add(6, 0);
    EXPECT_TRUE(vault->GetGameObject()->Find("_unlocked")->ActiveSelf());
    EXPECT_FALSE(vault->GetGameObject()->Find("_locked")->ActiveSelf());
}

TEST_F(UIBuildingTest, AFinishShowsTheEffectForThreeSecondsAndHidesTheUpgrade) {
    auto record = Add(4, 0);
    record->SetStartUpgradeTime(Flint::ClientTime::Now());
    UIBuilding* w = Widget(BuildingType::Tavern);
    EXPECT_TRUE(w->UpgradeShown());
    // Clearing the start time ends the upgrade in the record; the call after it tells the widgets
    // that building 4 changed.
    record->SetStartUpgradeTime({});
    HubFeature::OnBuildingChanged(4, false);
    GameObject* effect = w->GetGameObject()->Find("_finishUpgrade");
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_FALSE(w->UpgradeShown());
    // Still showing after 80 steps and gone after 95 in total, which brackets the three seconds.
    platform::ui::UiDriver::Step(80);
    EXPECT_TRUE(effect->ActiveSelf());
    platform::ui::UiDriver::Step(15);
    EXPECT_FALSE(effect->ActiveSelf());
    platform::ui::UiDriver::Step(40);
    // The end of the effect must not bring the upgrade block back.
    EXPECT_FALSE(w->UpgradeShown());
}

}  // namespace
}  // namespace Orvex::Hub::Test
