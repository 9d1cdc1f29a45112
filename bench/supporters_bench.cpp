// The supporter list's sort: 2,000 tavern cards in a grid and 50 re-layout requests in one frame,
// then the sort by [Special, CombatPoint, Quality, ID] the grid's next update runs, beside a bare
// std::stable_sort of the same cards' keys taken out beforehand (the raw baseline of the same run;
// "ratio" is requests and sort over raw). "update_us" is the whole grid update (sort and layout) and
// "sorts" the layouts the 50 requests cost in that frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "SampleTables.h"
#include "features/gear/supporters/SortableSupporterMenu.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/widgets/SorterAndFilter.h"

namespace {

using Orvex::Data::SortType;
using Orvex::Data::SupporterData;
using Orvex::Supporters::SupporterBoxTavern;
using Orvex::UI::SorterAndFilter;
using Keys = std::array<std::int32_t, 4>;

constexpr int kCards = 2000;
constexpr int kRequests = 50;
const std::vector<SortType> kChain{SortType::Special, SortType::CombatPoint, SortType::Quality,
                                   SortType::ID};

struct List {
    platform::ui::UiGrid* grid = nullptr;
    SorterAndFilter* sorter = nullptr;
    std::vector<std::shared_ptr<SupporterData>> records;  // the cards show them
    std::vector<Keys> keys;                               // the cards' keys, in child order
};

// Cards of the sample supporters at ranks spread over the table, on bare objects.
List BuildList() {
    BenchSupport::LoadSampleTables();
    platform::Engine::Instance().Reset();
    List list;
    platform::GameObject* root = platform::GameObject::Create("AllSupporters");
    list.grid = platform::GameObject::Create("Grid", root)->AddComponent<platform::ui::UiGrid>();
    list.grid->SetCellSize(160, 230);
    list.grid->SetMaxPerLine(4);
    list.sorter = root->AddComponent<SorterAndFilter>();
    list.sorter->_targetGrid.Set(list.grid);
    auto* menu = root->AddComponent<Orvex::Supporters::SortableSupporterMenu>();
    menu->_sorter.Set(list.sorter);
    menu->Init();
    menu->ChangeSortType();  // combat power
    for (int i = 0; i < kCards; ++i) {
        auto sd = std::make_shared<SupporterData>();
        sd->SetID(1001 + static_cast<std::uint32_t>((i * 7) % 8));
        sd->Exp()->SetValue(static_cast<std::uint32_t>((i * 733) % 6000));
        sd->SkillLevel()->SetValue(1 + static_cast<std::uint32_t>(i % 5));
        sd->SetRank();
        auto* card = platform::GameObject::Create("Card", list.grid->GetGameObject())
                         ->AddComponent<SupporterBoxTavern>();
        card->Init(0, list.sorter, 0);
        card->SetDescription(sd, {});
        menu->AddBox(card, false);
        list.records.push_back(std::move(sd));
        Keys k{};
        for (std::size_t t = 0; t < kChain.size(); ++t)
            k[t] = card->GetSortOrder(kChain[t]);
        list.keys.push_back(k);
    }
    for (int frame = 0; frame < 3; ++frame)
        platform::Engine::Instance().Step(1.0f / 30.0f);
    return list;
}

void BM_SupporterListResort(benchmark::State& state) {
    List list = BuildList();
    int layouts = 0;
    list.grid->OnReposition.Subscribe([&layouts] { ++layouts; });

    // Raw: the same keys, largest first key by key, in one stable sort.
    double raw = 0;
    int rawRuns = 0;
    for (int i = 0; i < 20; ++i) {
        std::vector<Keys> keys = list.keys;
        const auto start = std::chrono::steady_clock::now();
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Keys& a, const Keys& b) { return a > b; });
        raw += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(keys.data());
        ++rawRuns;
    }

    double sorting = 0;  // the requests and the one sort
    double frame = 0;    // the same with the grid's layout of the sorted cells
    int frames = 0;
    for (auto _ : state) {
        layouts = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRequests; ++i)
            list.sorter->MarkDirty();
        benchmark::DoNotOptimize(list.grid->GetChildList());  // the sort the update runs
        const auto sorted = std::chrono::steady_clock::now();
        list.grid->Update();  // the grid's own update at the next frame: sorts and lays out
        const auto end = std::chrono::steady_clock::now();
        sorting += std::chrono::duration<double>(sorted - start).count();
        frame += std::chrono::duration<double>(end - sorted).count();
        ++frames;
        benchmark::DoNotOptimize(layouts);
    }
    state.counters["sort_us"] = sorting / frames * 1e6;
    state.counters["update_us"] = frame / frames * 1e6;
    state.counters["raw_us"] = raw / rawRuns * 1e6;
    state.counters["ratio"] = (sorting / frames) / (raw / rawRuns);
    state.counters["sorts"] = layouts;
    platform::Engine::Instance().Reset();
}
BENCHMARK(BM_SupporterListResort)->Unit(benchmark::kMicrosecond);

}  // namespace
