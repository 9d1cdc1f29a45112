// A relation page of the friends menu over 1,000 records with cached summaries: one change of the
// record count (filter, stable sort, rebinding the shown rows) and one frame of a 60-frame fling
// of the wrapping list, each beside the raw baseline of a plain stable sort of 1,000 integers. The
// ratios of the medians (CPU time) are printed after the table; the target is under 20.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "MedianRatioReporter.h"

#include "DataStructs/SimpleUserData.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/friends/FriendMenuItem.h"
#include "features/social/friends/FriendMenuLayer.h"
#include "framework/ClientTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiWrapContent.h"
#include "state/model/UserDataIncludes.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace {

using Orvex::Data::FriendData;
using Orvex::Friends::FriendMenuItem;
using Orvex::Friends::FriendMenuLayer;
using platform::GameObject;

constexpr int kRecords = 1000;
constexpr int kRowHeight = 120;
// At 40 units a frame, 60 frames move the list 2,400 units, the height of 20 rows.
constexpr int kFlingFrames = 60;
int rebinds = 0;  // rows filled, to show that the fling reuses rows

// The seed is fixed and the generator's sequence is set by the standard, so the integers sorted
// and the friends' intimacies are the same values in every run. A thousand values drawn from 0 to
// 499 must contain duplicates, so the stable sort has ties whose order it must keep.
std::vector<int> Shuffled() {
    std::vector<int> values(kRecords);
    std::mt19937 random(7);
    for (int& v : values)
        v = static_cast<int>(random() % 500);
    return values;
}

void BM_StableSortOfIntegers(benchmark::State& state) {
    const std::vector<int> source = Shuffled();
    for (auto _ : state) {
        // Copied afresh each time, since a second sort of the same vector would meet input already
        // in order. The copy is therefore part of the baseline's time.
        std::vector<int> values = source;
        std::stable_sort(values.begin(), values.end(), std::greater<>());
        benchmark::DoNotOptimize(values.data());
    }
}

// The friends page: 1,000 mutual friends with summaries, the wrapping list with its rows.
struct RelationPage {
    platform::ui::UiScrollView* Scroll = nullptr;
    Orvex::UI::UIWrapContentExtension* List = nullptr;

    // Builds the page in the engine and the user data shared by the whole process, so only one
    // page may exist at a time.
    RelationPage() {
        platform::Engine::Instance().Reset();
        Flint::ClientTime::setTime(
            platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
        const std::vector<int> intimacy = Shuffled();
        auto& user = Orvex::Data::UserData::Instance();
        for (int i = 0; i < kRecords; ++i) {
            // IDs run from 1 to 1,000 while the intimacies are indexed from 0: friend 1 takes
            // intimacy[0]. The summary is filed under the same ID as the record.
            const auto id = static_cast<std::uint32_t>(i + 1);
            auto f = std::make_shared<FriendData>();
            f->SetID(id);
            f->SetRelation(FriendData::Friend);
            f->Intimacy()->SetValue(intimacy[static_cast<std::size_t>(i)]);
            user.Friends()->Add(f);
            auto summary = std::make_shared<Orvex::Data::SimpleUserData>();
            summary->set_id(id);
            summary->set_name("player" + std::to_string(id));
            summary->set_level(3);
            Orvex::Data::GameManager::AllFriendData()[id] = summary;
        }
        GameObject* view = GameObject::Create("Sv");
        auto* panel = view->AddComponent<platform::ui::UiPanel>();
        panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
        // The view is 800 units high, so about 800 / 120 = 6.7 rows fit in it, a small part of the
        // 1,000 records.
        panel->SetBaseClipRegion({0, 0, 660, 800});
        Scroll = view->AddComponent<platform::ui::UiScrollView>();
        Scroll->SetMovement(platform::ui::UiScrollView::Movement::Vertical);
        GameObject* grid = GameObject::Create("Grid", view);
        grid->AddComponent<platform::ui::UiWrapContent>()->ItemSize = kRowHeight;
        List = grid->AddComponent<Orvex::UI::UIWrapContentExtension>();
        GameObject* templ = GameObject::Create("ItemPref", view);
        for (const char* label : {"name", "lv", "lv2", "atk", "status", "status2"})
            GameObject::Create(label, templ)->AddComponent<platform::ui::UiLabel>();
        templ->AddComponent<FriendMenuItem>();
        // Switched off so that the template does not show as a row itself.
        templ->SetActive(false);
        List->_pref = templ;
        // The list works through three callbacks: the first does nothing here, the second fills a
        // row from an entry and the third supplies the entries. The last two must agree on the
        // type held in std::any, exactly std::shared_ptr<FriendData>, or the any_cast throws.
        List->Init(
            [](GameObject*) {},
            [](GameObject* row, const std::any& entry) {
                ++rebinds;
                if (auto* cell = row->GetComponent<FriendMenuItem>())
                    cell->Init(std::any_cast<std::shared_ptr<FriendData>>(entry));
            },
            [] {
                // A new vector is built on each call, so the filtering and sorting done by
                // PageRecords are paid for whenever the list asks for its entries.
                std::vector<std::any> entries;
                for (const auto& f : FriendMenuLayer::PageRecords(FriendMenuLayer::FRIENDS, true))
                    entries.emplace_back(f);
                return entries;
            });
        // The first fill and one frame happen here, so that the benchmarks time a page already
        // built.
        List->OnCountChanged();
        platform::Engine::Instance().Step(1.0f / 60.0f);
    }
    // The friends and summaries live outside the page and the constructor only adds to them. Left
    // in place, they would still be there when the next repetition adds its own 1,000.
    ~RelationPage() {
        Orvex::Data::UserData::Instance().Clear();
        Orvex::Data::GameManager::AllFriendData().clear();
        platform::Engine::Instance().Reset();
    }
};

void BM_RelationPageCountChange(benchmark::State& state) {
    RelationPage page;
    // The number of records stays at 1,000; the handler is called directly, with no engine frame
    // in between.
    for (auto _ : state)
        page.List->OnCountChanged();
}

void BM_RelationPageFlingFrame(benchmark::State& state) {
    RelationPage page;
    // Drops the rows counted while the page was being built, leaving those of the fling.
    rebinds = 0;
    int frame = 0;
    float direction = 1.0f;
    for (auto _ : state) {
        // A row's height of 120 goes by every three frames.
        page.Scroll->MoveRelative({0, direction * 40.0f, 0});
        platform::Engine::Instance().Step(1.0f / 60.0f);
        // Turns back after every 60 frames, so the list swings over the same 20 rows however many
        // iterations the library chooses, and does not run on towards an end.
        if (++frame == kFlingFrames) {
            frame = 0;
            direction = -direction;
        }
    }
    state.counters["rows_filled_per_frame"] =
        benchmark::Counter(static_cast<double>(rebinds) / static_cast<double>(state.iterations()));
}

// The repetitions are what yield a median, which the ratios below are made from; without
// aggregates no ratio would be printed.
BENCHMARK(BM_StableSortOfIntegers)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RelationPageCountChange)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RelationPageFlingFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// Two ratios: the second reporter line is printed by a second pass over the same runs.
class TwoRatios final : public benchmark::ConsoleReporter {
public:
    // Runs may arrive over several calls, so each ratio keeps what it has found until Finalize
    // prints it below the table.
    void ReportRuns(const std::vector<Run>& runs) override {
        count_.ReportRuns(runs);
        fling_.ReportRuns(runs);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        count_.Print();
        fling_.Print();
    }

private:
    struct Ratio {
        std::string Numerator;
        std::string Label;
        // Zero means that the median has not been seen yet.
        double Top = 0, Bottom = 0;
        void ReportRuns(const std::vector<Run>& runs) {
            for (const Run& run : runs) {
                // Skips the mean, the deviation and other aggregates, which carry the same
                // function name and would overwrite the median.
                if (run.aggregate_name != "median")
                    continue;
                if (run.run_name.function_name == Numerator)
                    Top = run.GetAdjustedCPUTime();
                else if (run.run_name.function_name == "BM_StableSortOfIntegers")
                    Bottom = run.GetAdjustedCPUTime();
            }
        }
        void Print() const {
            // If a filter leaves out either benchmark, its time stays zero and the line is
            // omitted, which also avoids dividing by zero. Medians of 300,000 and 20,000 would
            // print 15.00.
            if (Top > 0 && Bottom > 0)
                std::printf("%s: %.2f times the stable sort (target under 20)\n", Label.c_str(),
                            Top / Bottom);
        }
    };
    // The first string must match the benchmark function's name exactly; after a rename the line
    // would silently disappear.
    Ratio count_{"BM_RelationPageCountChange", "count change", 0, 0};
    Ratio fling_{"BM_RelationPageFlingFrame", "fling frame", 0, 0};
};

}  // namespace

int main(int argc, char** argv) {
    TwoRatios reporter;
    return RunInterleaved(argc, argv, reporter);
}
