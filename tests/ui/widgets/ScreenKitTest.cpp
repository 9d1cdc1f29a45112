// The screen kit: a part by path, show/hide and texts, each a no-op on a missing root, child,
// component or destroyed target.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::UI::test {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;

// Exercises the helpers that find a part below a root by path and then show it, hide it or write
// its text. The fixture builds one small tree, Root over Row, with a labelled child and a bare one
// under Row, so that lookups can fail at different steps. The same helpers are called with raw
// pointers, paths and weak references. Calls with a missing target are made in between, and the
// test has to run on past them.
class ScreenKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        Root = GameObject::Create("Root");
        Row = GameObject::Create("Row", Root);
        Label = GameObject::Create("Name", Row)->AddComponent<UiLabel>();
        Bare = GameObject::Create("Bare", Row);
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    GameObject* Root = nullptr;
    GameObject* Row = nullptr;
    UiLabel* Label = nullptr;
    GameObject* Bare = nullptr;
};

TEST_F(ScreenKitTest, PartAtAnswersNoneForEveryMissingStep) {
    struct Case {
        const char* what;
        GameObject* root;
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {"no root", nullptr, "Row/Name", false},
        {"no child at the path", Root, "Row/Missing", false},
        {"a child without the component", Root, "Row/Bare", false},
        {"a nested label", Root, "Row/Name", true},
    };
    for (const Case& c : cases) {
        // The trace adds the case's description to a failure, since the cases share one
        // expectation.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PartAt<UiLabel>(c.root, c.path), c.found ? Label : nullptr);
    }
    // Asking for a GameObject gives the child itself, so an object without the wanted component
    // can still be reached.
    EXPECT_EQ(PartAt<GameObject>(Root, "Row/Bare"), Bare);
    EXPECT_EQ(ChildAt(Root, "Row"), Row);
    EXPECT_EQ(ChildAt(nullptr, "Row"), nullptr);
    EXPECT_EQ(PartAt<platform::ui::UiSprite>(Root, "Row/Name"), nullptr);
}

TEST_F(ScreenKitTest, ShowHidesObjectsComponentsAndReferencesWhileTheyLive) {
    ShowAt(Root, "Row/Bare", false);
    EXPECT_FALSE(Bare->ActiveSelf());
    // Given a component, Show switches the whole object that carries it, not just the component.
    Show(Label, false);
    EXPECT_FALSE(Label->GetGameObject()->ActiveSelf());
    platform::WeakRef<GameObject> ref = Bare;
    Show(ref, true);
    EXPECT_TRUE(Bare->ActiveSelf());

    // Bare dangles from here on. The weak reference notices the destruction and the path no longer
    // resolves, so the calls below use those two instead of the raw pointer.
    GameObject::DestroyImmediate(Bare);
    Show(ref, true);  // a destroyed target is skipped, not touched
    ShowAt(Root, "Row/Bare", true);
    ShowAt(nullptr, "Row", false);
    Show(static_cast<GameObject*>(nullptr), true);
    Show(static_cast<UiLabel*>(nullptr), true);
    // The call with a null root asked to hide "Row". Row being active still shows that it was not
    // looked up anywhere else.
    EXPECT_TRUE(Row->ActiveSelf());
}

TEST_F(ScreenKitTest, SetTextWritesTheLabelAndSkipsWhatIsMissing) {
    SetTextAt(Root, "Row/Name", "甲");
    EXPECT_EQ(Label->Text(), "甲");
    platform::WeakRef<UiLabel> ref = Label;
    SetText(ref, "乙");
    EXPECT_EQ(Label->Text(), "乙");

    SetTextAt(Root, "Row/Bare", "丙");
    SetTextAt(nullptr, "Row/Name", "丙");
    SetText(static_cast<UiLabel*>(nullptr), "丙");
    // This destroys the label together with its object, so Label must not be read afterwards. The
    // last check compares the lookup with null instead.
    GameObject::DestroyImmediate(Label->GetGameObject());
    SetText(ref, "丙");
    EXPECT_EQ(PartAt<UiLabel>(Root, "Row/Name"), nullptr);
}

}  // namespace
}  // namespace Orvex::UI::test
