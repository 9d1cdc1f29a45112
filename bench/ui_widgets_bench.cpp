// Costs of the shared widgets: a recycled list of 10,000 entries during a 60-frame fling, beside the
// same panel moved as far with its few sprites and no list (the raw baseline of the same run; "ratio"
// is list frame over raw frame); "shown" and "pool" are the most views seen shown and pooled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace {

using namespace platform;
using namespace Orvex::UI;

// A row that holds a shared pointer to its entry and shows or hides its own game object: Init
// stores the entry and activates, OnReuse deactivates.
class BenchRow : public Behaviour, public IReusableItem<int> {
public:
    BenchRow() = default;
    // Copies the Behaviour part only. data_ starts out null in a clone, so a new row has no entry
    // until Init gives it one.
    BenchRow(const BenchRow& other) : Behaviour(other) {}
    PLATFORM_CLONABLE(BenchRow)
    void Init(std::shared_ptr<IReusableData<int>> data) override {
        data_ = std::move(data);
        GetGameObject()->SetActive(true);
    }
    // Hides the row but keeps data_, so UIData goes on returning the last entry until the next
    // Init.
    void OnReuse() override { GetGameObject()->SetActive(false); }
    // Destroys the whole game object and not just this component, so the row's widget goes with
    // it.
    void OnDestory() override { GameObject::Destroy(GetGameObject()); }
    ui::UiWidget* Widget() const override { return GetGameObject()->GetComponent<ui::UiWidget>(); }
    std::shared_ptr<IReusableData<int>> UIData() const override { return data_; }
    void Refresh() override {}

private:
    std::shared_ptr<IReusableData<int>> data_;
};

// Opens the base's _data so the benchmark can fill the entries directly, before it calls Init and
// MarkDirty.
class BenchList : public ReuseItemScrollView<int> {
public:
    BenchList() = default;
    BenchList(const BenchList& other) = default;
    PLATFORM_CLONABLE(BenchList)
    std::vector<Data>& Entries() { return _data; }
};

// The raw run and the list run both build their scene here, so they move under the same screen and
// clip window.
ui::UiPanel* BuildPanel() {
    Engine::Instance().Reset();
    Screen::SetDisplay({720, 1280, 60}, 320.0f);
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<ui::UiRoot>()->SetManualSize(720, 1280);
    GameObject::Create("Camera", root)->AddComponent<ui::UiCamera>();
    auto* panel = GameObject::Create("List", root)->AddComponent<ui::UiPanel>();
    panel->SetClipping(ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({300, -400, 600, 800});
    return panel;
}

// Returns the seconds of the whole fling, not of one frame. Each move comes before its step, so
// the step works on the new position; 60 moves of 60 units travel 3,600 units, or 36 cell heights
// of 100.
double FlingSeconds(const std::function<void(float)>& move) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60; ++frame) {
        move(60.0f);
        Engine::Instance().Step(1.0f / 30.0f);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RecycledListFling(benchmark::State& state) {
    ui::UiPanel* raw = BuildPanel();
    for (int i = 0; i < 24; ++i)
        GameObject::Create("Sprite", raw->GetGameObject())
            ->AddComponent<ui::UiSprite>()
            ->SetDimensions(280, 90);
    const double baseline = FlingSeconds([raw](float dy) {
        raw->GetTransform()->SetLocalPosition(raw->GetTransform()->LocalPosition() +
                                              Vector3{0, dy, 0});
        // The clip offset moves against the panel by the same amount, so the window stays in place
        // while the content slides: after one frame the panel is 60 up and the offset 60 down.
        raw->SetClipOffset({raw->ClipOffset().x, raw->ClipOffset().y - dy});
    });

    // Resets the engine, so the raw panel must have been measured by now; only the baseline is
    // kept.
    ui::UiPanel* panel = BuildPanel();
    GameObject* templ = GameObject::Create("RowTemplate");
    templ->AddComponent<ui::UiSprite>()->SetDimensions(280, 90);
    templ->AddComponent<BenchRow>();
    // The template stays inactive; a row switches its own object on in Init.
    templ->SetActive(false);
    auto* list = panel->GetGameObject()->AddComponent<BenchList>();
    list->_targetPanel = panel;
    list->_itemTemplate = templ;
    list->_coloumLimit = 2;
    list->_cellWidth = 300;
    list->_cellHeight = 100;
    for (int i = 0; i < 10000; ++i)
        list->Entries().push_back(std::make_shared<ReusableData<int>>(i));
    list->Init();
    list->MarkDirty();
    std::size_t shown = 0;
    int pool = 0;
    double total = 0;
    int flings = 0;
    for (auto _ : state) {
        total += FlingSeconds([&](float dy) {
            list->MoveRelative({0, dy, 0});
            // Sampled after each move, so the peaks within a fling are caught and not just the
            // state at its end. The sampling is part of the measured time.
            shown = std::max(shown, list->ShowedList().size());
            pool = std::max(pool, list->PoolCount());
        });
        ++flings;
        // Returns to the top outside the timed part, so each fling starts at the same place and
        // covers the same entries.
        list->ToTop(false);
    }
    // Three flings taking 0.36 s in total give 0.36 / 180 * 1000 = 2 ms a frame. The ratio below
    // needs no frame count, as both of its sides are whole flings.
    state.counters["ms_per_frame"] = total / (flings * 60.0) * 1000.0;
    state.counters["ratio"] = total / flings / baseline;
    state.counters["shown"] = static_cast<double>(shown);
    state.counters["pool"] = pool;
}
BENCHMARK(BM_RecycledListFling)->Unit(benchmark::kMillisecond);

}  // namespace
