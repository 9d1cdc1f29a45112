// The drop-down list: insertion never after the last entry, unselectable entries still reported, a
// closed list neither shows nor answers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/UIShowPopUpItem.h"
#include "ui/widgets/UIShowPopUpList.h"

namespace Orvex::UI::test {

// The tests open, tap and close a drop-down list and check which entry is active, what the
// callback receives and whether entries can be seen or tapped. Init fills the list once and
// chooses an entry by index; Show opens it, and a click on an entry closes it. Closing makes the
// entries transparent and disables their colliders, so the second test reads alpha and collider
// state.
class PopUpListTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Engine::Instance().Reset(); }
    void TearDown() override { platform::Engine::Instance().Reset(); }
    // No collider is added here, though the second test finds one on each entry once the list
    // holds them.
    static UIShowPopUpItem* Entry(int id, bool selectable = true) {
        platform::GameObject* go = platform::GameObject::Create("Entry" + std::to_string(id));
        go->AddComponent<platform::ui::UiSprite>()->SetDimensions(200, 40);
        auto* item = go->AddComponent<UIShowPopUpItem>();
        item->Id = id;
        item->CanSelected = selectable;
        return item;
    }
};

TEST_F(PopUpListTest, EntriesAreChosenInsertedBeforeTheLastAndReported) {
    platform::GameObject* go = platform::GameObject::Create("Teams");
    auto* list = go->AddComponent<UIShowPopUpList>();
    list->_dropDownHolder = platform::GameObject::Create("Holder", go);
    std::vector<int> reported;
    UIShowPopUpItem* locked = Entry(3, false);
    // Index 1 picks the entry with Id 2 and also reports it, hence the 2 that heads the reported
    // list below.
    list->Init({Entry(1), Entry(2), locked}, 1,
               [&](UIShowPopUpItem* item) { reported.push_back(item->Id); });
    ASSERT_NE(list->ActiveItem(), nullptr);
    EXPECT_EQ(list->ActiveItem()->Id, 2);
    list->Init({Entry(9)}, 0, {});  // only the first Init counts
    EXPECT_EQ(list->ItemAt(0)->Id, 1);

    UIShowPopUpItem* added = Entry(4);
    // Index 5 lies past the end, so the entry goes in at 2, just before the last, and locked moves
    // from 2 to 3. The callback does not run for the insertion.
    list->InsertOneItem(added, 5, false);
    EXPECT_EQ(list->IndexOf(added), 2);
    EXPECT_EQ(list->ItemAt(3), locked);

    list->Show();
    EXPECT_TRUE(list->IsPopup());
    platform::ui::UiEventListener::Get(locked->GetGameObject())->OnClick();
    EXPECT_EQ(list->ActiveItem()->Id, 2);  // not selectable: the shown copy stays
    EXPECT_EQ(reported, (std::vector<int>{2, 3}));
    EXPECT_FALSE(list->IsPopup());
}

// A finger's tap on an entry: pressed, released (the press tint fading back), then clicked.
TEST_F(PopUpListTest, AClosedListShowsAndAnswersNothingTillItOpensAgain) {
    platform::GameObject* go = platform::GameObject::Create("Loadouts");
    auto* list = go->AddComponent<UIShowPopUpList>();
    list->_dropDownHolder = platform::GameObject::Create("Holder", go);
    std::vector<UIShowPopUpItem*> entries{Entry(1), Entry(2), Entry(3)};
    list->Init(entries, 0, {});
    // Thirty steps of 0.02 s give the fades 0.6 s to finish before alpha is read.
    const auto settle = [] {
        for (int f = 0; f < 30; ++f)
            platform::Engine::Instance().Step(0.02f);
    };
    const auto alpha = [](UIShowPopUpItem* e) {
        return e->GetGameObject()->GetComponent<platform::ui::UiSprite>()->GetColor().a;
    };
    const auto answers = [](UIShowPopUpItem* e) {
        return e->GetGameObject()->GetComponent<platform::ui::UiCollider>()->Enabled();
    };
    list->Show();
    settle();
    platform::GameObject* chosen = entries[1]->GetGameObject();
    // The order matters: the click closes the list while the press tint is still fading back, so
    // two colour changes meet on this entry, and the closing one must win.
    platform::ui::UiCamera::Notify(chosen, "OnPress", true);
    platform::ui::UiCamera::Notify(chosen, "OnPress", false);
    platform::ui::UiCamera::Notify(chosen, "OnClick");
    EXPECT_FALSE(list->IsPopup());
    settle();
    for (UIShowPopUpItem* e : entries) {
        EXPECT_LT(alpha(e), 0.01f) << e->Id;  // the tapped one too, whose press tint ended
        // A transparent entry with an enabled collider could still take taps.
        EXPECT_FALSE(answers(e)) << e->Id;
    }
    UIShowPopUpItem* added = Entry(4);
    list->InsertOneItem(added, 0, false);  // into the closed list: folded at once
    settle();
    EXPECT_LT(alpha(added), 0.01f);
    EXPECT_FALSE(answers(added));

    list->Show();
    settle();
    // The entries vector belongs to the test and does not grow with the list, so the inserted
    // entry is named separately.
    for (UIShowPopUpItem* e : {entries[0], entries[1], entries[2], added}) {
        EXPECT_GT(alpha(e), 0.99f) << e->Id;
        EXPECT_TRUE(answers(e)) << e->Id;
    }
}

}  // namespace Orvex::UI::test
