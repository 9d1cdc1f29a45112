// The re-spring scroll view: a short list resting off the view's top-left corner springs back to it; a
// list with more active entries, or one larger than the view, is left where it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FlintLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/UIReSpringScrollView.h"

namespace Orvex::UI::test {

class ReSpringTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                if (level == platform::LogType::Error)
                    errors.emplace_back(line);
            });
        Root = platform::GameObject::Create("UI Root");
        Root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        platform::GameObject::Create("Camera", Root)->AddComponent<platform::ui::UiCamera>();
        View = platform::GameObject::Create("Rewards", Root);
        Panel = View->AddComponent<platform::ui::UiPanel>();
        Panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
        Panel->SetClipSoftness({0, 0});
        Panel->SetBaseClipRegion({0, 0, 400, 200});  // left edge -200, top edge 100
        Scroll = View->AddComponent<platform::ui::UiScrollView>();
        Scroll->SetMovement(platform::ui::UiScrollView::Movement::Horizontal);
        platform::GameObject* g = platform::GameObject::Create("Grid", View);
        Grid = g->AddComponent<platform::ui::UiGrid>();
        Grid->SetCellSize(100, 80);  // entries side by side from the grid's origin
    }
    void TearDown() override {
        Flint::FlintLog::SetSink({});
        platform::Engine::Instance().Reset();
    }

    // Entries 100 wide and 80 tall laid out by the grid, whose origin sits at (x, -20) in the view.
    void AddEntries(float x, int count, int inactive = -1) {
        Grid->GetTransform()->SetLocalPosition({x, -20, 0});
        for (int i = 0; i < count; ++i) {
            platform::GameObject* e =
                platform::GameObject::Create("Entry" + std::to_string(i), Grid->GetGameObject());
            e->AddComponent<platform::ui::UiSprite>()->SetDimensions(100, 80);
            e->SetActive(i != inactive);
        }
    }
    UIReSpringScrollView* AddReSpring() {
        auto* r = View->AddComponent<UIReSpringScrollView>();
        platform::ui::UiDriver::Step(1);  // starts it
        return r;
    }
    platform::ui::SpringPanel* Spring() const {
        return View->GetComponent<platform::ui::SpringPanel>();
    }

    std::vector<std::string> errors;
    platform::GameObject* Root = nullptr;
    platform::GameObject* View = nullptr;
    platform::ui::UiPanel* Panel = nullptr;
    platform::ui::UiScrollView* Scroll = nullptr;
    platform::ui::UiGrid* Grid = nullptr;
};

TEST_F(ReSpringTest, ShortContentSpringsToTheLeftEdgeAlongItsAxisOnly) {
    AddEntries(0.4f, 1);  // left edge at -49.6: 150.4 right of the view's left edge
    AddReSpring();
    Scroll->OnMomentumMove.Invoke();
    ASSERT_NE(Spring(), nullptr);
    EXPECT_TRUE(Spring()->Enabled());
    EXPECT_FLOAT_EQ(Spring()->Target.x, -150.0f);  // -150.4 rounded
    EXPECT_FLOAT_EQ(Spring()->Target.y, 0.0f);     // the view does not move vertically
    EXPECT_FLOAT_EQ(Spring()->Strength, 8.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ReSpringTest, LeavesManyEntriesLargeContentAndContentAtTheCorner) {
    struct Case {
        const char* name;
        float x;  // the first entry's centre
        int count;
        int inactive;
        int activeCount;
        bool springs;
    };
    const std::vector<Case> cases{
        {"two active above one", 0, 2, -1, 1, false},
        {"two with one inactive", 0, 2, 1, 1, true},
        {"two allowed", 0, 2, -1, 2, true},
        {"wider than the view", 0, 5, -1, 5, false},
        {"already at the corner", -150, 1, -1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AddEntries(c.x, c.count, c.inactive);
        auto* r = AddReSpring();
        r->mActiveCount = c.activeCount;
        r->ReSpring();
        EXPECT_EQ(Spring() != nullptr, c.springs);
        TearDown();
    }
}

TEST_F(ReSpringTest, AnEmptyGridListCountsNoEntriesAndTheBoxIsKept) {
    AddEntries(0, 1);
    auto* r = AddReSpring();
    r->grid = std::vector<platform::WeakRef<platform::ui::UiGrid>>{};
    r->ReSpring();  // no entries: at most one, so it springs
    ASSERT_NE(Spring(), nullptr);
    const platform::Vector3 first = Spring()->Target;
    Grid->GetTransform()->GetChild(0)->SetLocalPosition({100, -20, 0});
    r->ReSpring();
    EXPECT_FLOAT_EQ(Spring()->Target.x, first.x);  // the box of the first call
}

TEST_F(ReSpringTest, WithoutAScrollViewItLogsAndStaysInactive) {
    platform::GameObject* bare = platform::GameObject::Create("Bare", Root);
    auto* r = bare->AddComponent<UIReSpringScrollView>();
    platform::ui::UiDriver::Step(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UIScrollView"), std::string::npos);
    r->ReSpring();
    EXPECT_EQ(bare->GetComponent<platform::ui::SpringPanel>(), nullptr);
}

TEST(ReSpringConstrainRect, PutsTheLeftAndTopEdgesOnTheArea) {
    using V = platform::Vector2;
    // fits: left edge to the area's left, top edge to the area's top
    V m = UIReSpringScrollView::ConstrainRect({10, -50}, {60, -10}, {-100, -100}, {100, 100});
    EXPECT_FLOAT_EQ(m.x, -110);
    EXPECT_FLOAT_EQ(m.y, 110);
    // wider and taller than the area: the excess is added before aligning
    m = UIReSpringScrollView::ConstrainRect({0, -300}, {300, 0}, {-100, -100}, {100, 100});
    EXPECT_FLOAT_EQ(m.x, 0);
    EXPECT_FLOAT_EQ(m.y, 200);
}

}  // namespace Orvex::UI::test
