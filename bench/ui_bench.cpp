// Costs of the widget toolkit on a screen's scale: hit tests over many colliders, the end-of-frame
// refill and rebuild of a panel, laying out a long label and scrolling a wrapped list.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/UiWrapContent.h"

namespace {

using namespace platform;
using namespace platform::ui;

// Starts every benchmark from an empty engine, so pointers from an earlier screen must not be used
// after this call. The display and the root's manual size are both 720 by 1280, which keeps widget
// units and pixels at the same scale.
GameObject* BuildScreen() {
    Engine::Instance().Reset();
    platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UiRoot>()->SetManualSize(720, 1280);
    GameObject::Create("Camera", root)->AddComponent<UiCamera>();
    return root;
}

// A hit test at one point over `range(0)` widget colliders in a 25-column grid.
void BM_HitTest(benchmark::State& state) {
    GameObject* root = BuildScreen();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("Cell" + std::to_string(i), root);
        // Cells are 26 wide at a spacing of 28, leaving gaps of 2. With 1,000 cells the columns
        // run from x = -340 to 332 and the 40 rows from y = -600 to 492.
        o->GetTransform()->SetLocalPosition(
            {static_cast<float>(i % 25 * 28 - 340), static_cast<float>(i / 25 * 28 - 600), 0});
        o->AddComponent<UiWidget>()->SetDimensions(26, 26);
        o->AddComponent<UiCollider>();
    }
    // One frame passes before the timing, so start-up work isn't charged to the first hit test.
    Engine::Instance().Step(0.016f);
    UiCamera::Hit hit;
    for (auto _ : state) {
        // The point is the middle of the display. Cell 537 (column 12, row 21), at (-4, -12), lies
        // nearest the grid's origin.
        benchmark::DoNotOptimize(UiCamera::Raycast({360, 640}, hit));
    }
    // Counts colliders, not rays: one iteration with 1,000 cells adds 1,000 items.
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Instance().Reset();
}
BENCHMARK(BM_HitTest)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The end-of-frame pass when every one of `range(0)` pictures changed colour.
void BM_PanelRefillAndRebuild(benchmark::State& state) {
    GameObject* root = BuildScreen();
    auto texture = UiImage::Named("Icons", 512, 512);
    std::vector<UiTexture*> widgets;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* t = GameObject::Create("Icon", root)->AddComponent<UiTexture>();
        t->SetMainTexture(texture);
        // Spreads the pictures over three depths, though they share one texture.
        t->SetDepth(i % 3);
        widgets.push_back(t);
    }
    // The first build happens here, outside the timing, so the loop measures updates to a panel
    // that already exists.
    UiPanel::UpdateAll();
    float shade = 0.0f;
    for (auto _ : state) {
        // Climbs by 0.01 until it passes 0.5, then returns to 0, so two frames in a row never set
        // the same colour. The setters are timed along with the update.
        shade = shade > 0.5f ? 0.0f : shade + 0.01f;
        for (UiTexture* t : widgets)
            t->SetColor({1, shade, 1, 1});
        UiPanel::UpdateAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Instance().Reset();
}
BENCHMARK(BM_PanelRefillAndRebuild)->Arg(500)->Unit(benchmark::kMicrosecond);

// Wrapping and printing a 400-character label with the fixed-metrics font.
void BM_LabelLayout(benchmark::State& state) {
    GameObject* root = BuildScreen();
    auto* label = GameObject::Create("Label", root)->AddComponent<UiLabel>();
    label->SetTrueTypeFont(DynamicFont::Fixed());
    label->SetDimensions(600, 2000);
    label->SetOverflowMethod(UiLabel::Overflow::ClampContent);
    std::string text;
    // A piece has 19 characters, 11 of them colour tags, so the 40 pieces hold 760 characters, of
    // which 320 are left once the tags are taken out.
    for (int i = 0; i < 40; ++i)
        text += "word" + std::to_string(i % 10) + " [ff0000]x[-] ";
    label->SetText(text);
    for (auto _ : state) {
        // Without a change marked, the layout from the previous pass could be kept and the loop
        // would time nothing.
        label->MarkAsChanged();
        label->ProcessText();
        benchmark::DoNotOptimize(label->Printed().Glyphs.size());
    }
    Engine::Instance().Reset();
}
BENCHMARK(BM_LabelLayout)->Unit(benchmark::kMicrosecond);

// One frame of scrolling a 1000-entry list shown by 16 wrapped rows (each with a label).
void BM_WrappedScroll(benchmark::State& state) {
    GameObject* root = BuildScreen();
    GameObject* list = GameObject::Create("List", root);
    auto* panel = list->AddComponent<UiPanel>();
    panel->SetClipping(UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 600, 800});
    auto* view = list->AddComponent<UiScrollView>();
    view->SetMovement(UiScrollView::Movement::Vertical);
    GameObject* content = GameObject::Create("Content", list);
    auto* wrap = content->AddComponent<UiWrapContent>();
    wrap->ItemSize = 60;
    // Entries are numbered downwards from 0 to -999, so the callback negates the index: -5 becomes
    // "Row 5".
    wrap->MinIndex = -999;
    wrap->OnInitializeItem = [](GameObject* row, int, int real) {
        row->GetComponent<UiLabel>()->SetText("Row " + std::to_string(-real));
    };
    auto font = DynamicFont::Fixed();
    // Sixteen rows of 60 cover 960 units against a clip height of 800, which leaves spare rows to
    // move to the other end as the list scrolls.
    for (int i = 0; i < 16; ++i) {
        GameObject* row = GameObject::Create("Row" + std::to_string(i), content);
        row->GetTransform()->SetLocalPosition({0, -60.0f * static_cast<float>(i), 0});
        auto* label = row->AddComponent<UiLabel>();
        label->SetTrueTypeFont(font);
        label->SetDimensions(500, 50);
    }
    Engine::Instance().Step(0.016f);
    float direction = -25.0f;
    for (auto _ : state) {
        const float y = list->GetTransform()->LocalPosition().y;
        // Turns the scroll round at either end. The first move down from 0 gives -25, so the next
        // frame heads up; past 50000 it heads back down. One move of 25 returns to the range, so
        // the direction doesn't flip twice. 50000 units are about 833 rows, within the 1,000.
        if (y > 50000.0f || y < 0.0f)
            direction = -direction;
        view->MoveRelative({0, direction, 0});
        // The step is timed with the move, so the result is the cost of a whole engine frame.
        Engine::Instance().Step(0.016f);
    }
    Engine::Instance().Reset();
}
BENCHMARK(BM_WrappedScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
