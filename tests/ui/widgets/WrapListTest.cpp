// The wrapping list binder: rows up to 15, wrapping beyond, rows moved into free slots on shrinking,
// an empty list without rows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWrapContent.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace Orvex::UI::test {

class WrapListTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::GameObject* root = platform::GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        platform::GameObject* view = platform::GameObject::Create("Friends", root);
        auto* panel = view->AddComponent<platform::ui::UiPanel>();
        panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, -300, 400, 600});
        view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
            platform::ui::UiScrollView::Movement::Vertical);
        platform::GameObject* content = platform::GameObject::Create("Content", view);
        auto* wrap = content->AddComponent<platform::ui::UiWrapContent>();
        wrap->ItemSize = 100;
        // Created without a parent, so the template is not among the content's children when
        // ChildCount is checked.
        Template = platform::GameObject::Create("Row");
        Template->AddComponent<platform::ui::UiSprite>()->SetDimensions(300, 90);
        Template->SetActive(false);
        List = content->AddComponent<UIWrapContentExtension>();
        List->_pref = Template;
        // The callbacks capture the fixture and, in this order, count a new row, bind a row to an
        // entry, supply the entries and count the reports of an empty list.
        List->Init([this](platform::GameObject*) { ++added; },
                   [this](platform::GameObject* row, const std::any& e) {
                       // Keyed by row name; any_cast throws unless the entry holds an int, as the
                       // supplier below makes it.
                       bound[row->Name()] = std::any_cast<int>(e);
                   },
                   [this] {
                       std::vector<std::any> out;
                       // Built from the fixture's number on each call, so a test changes the list
                       // by setting entries and then causing a rebuild.
                       for (int i = 0; i < entries; ++i)
                           out.emplace_back(i);
                       return out;
                   },
                   [this] { ++empty; });
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& c : List->Children())
            names.push_back(c->GetGameObject()->Name());
        return names;
    }

    platform::GameObject* Template = nullptr;
    UIWrapContentExtension* List = nullptr;
    int entries = 0;
    int added = 0;
    int empty = 0;
    std::map<std::string, int> bound;
};

TEST_F(WrapListTest, RowsGrowUpToFifteenThenWrapAndAnEmptyListHasNone) {
    entries = 3;
    List->OnCountChanged();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"0", "1", "2"}));
    // Rows run downward by ItemSize, so the third sits at 2 * -100.
    EXPECT_EQ(List->Children()[2]->LocalPosition().y, -200.0f);
    // operator[] makes a missing name 0, so the 2 can come only from the bind callback.
    EXPECT_EQ(bound["2"], 2);
    EXPECT_FALSE(List->UIWrapContent->Enabled());

    entries = 40;
    List->OnCountChanged();
    EXPECT_EQ(List->Children().size(), 15u);
    // This is the total over both calls: the first 3 rows stay and 12 join them; building all of
    // them again would count more.
    EXPECT_EQ(added, 15);
    EXPECT_TRUE(List->UIWrapContent->Enabled());
    // Indexes run from 0 downward, so 40 entries end at -(40 - 1) = -39.
    EXPECT_EQ(List->UIWrapContent->MinIndex, -39);

    entries = 0;
    List->OnCountChanged();
    EXPECT_TRUE(List->Children().empty());
    // The rows must have left the content itself, with no step between, and not only the binder's
    // own list.
    EXPECT_EQ(List->UIWrapContent->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(empty, 1);
}

TEST_F(WrapListTest, ObservingACollectionRebuildsOnEachCountChange) {
    platform::rx::ReactiveCollection<int> friends;
    List->Observe(friends);
    // Observing an empty collection already reports it once, before any change.
    EXPECT_EQ(empty, 1);
    // Set before Add, which rebuilds within the call. The collection only signals the change: it
    // holds one item, yet two rows appear because the supplier gives two entries.
    entries = 2;
    friends.Add(1);
    EXPECT_EQ(List->Children().size(), 2u);
}

}  // namespace Orvex::UI::test
