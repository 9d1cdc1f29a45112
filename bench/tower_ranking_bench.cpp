// The tower ranking tab scrolled through 10,000 cached ranks: each frame its seven rows are filled
// for the next seven ranks from the layer's cache (no page is asked). Beside it the bare look-ups of
// the same seven ranks in a map of the same summaries; the ratio is per frame.
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "MedianRatioReporter.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "features/social/rankings/RankingBox.h"
#include "features/idle/tower/TowerRankListLayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

namespace {

using platform::GameObject;

constexpr int kRanks = 10000;
// Taken from the layer, so the page and both benchmarks follow its row count.
constexpr int kRows = Orvex::Tower::TowerRankListLayer::kRows;

// Keys start at 1, and floors fall as ranks rise: rank 1 is on floor 10000 and rank 10000 on floor
// 1.
std::map<std::uint32_t, Orvex::Data::SimpleUserData> Ranking() {
    std::map<std::uint32_t, Orvex::Data::SimpleUserData> all;
    for (int rank = 1; rank <= kRanks; ++rank) {
        Orvex::Data::SimpleUserData& player = all[static_cast<std::uint32_t>(rank)];
        player.set_id(static_cast<std::uint32_t>(rank));
        player.set_name("climber" + std::to_string(rank));
        player.set_level(3);
        player.set_floor(static_cast<std::uint32_t>(kRanks + 1 - rank));
    }
    return all;
}

// The layer with its seven rows and every rank cached.
struct TowerRankingPage {
    Orvex::Tower::TowerRankListLayer* Layer = nullptr;
    GameObject* Rows[kRows] = {};

    // Gives each row its named labels and sprites before attaching the RankingBox, so the children
    // exist by the time the box is added.
    TowerRankingPage() {
        platform::Engine::Instance().Reset();
        GameObject* root = GameObject::Create("RankLayer");
        Layer = root->AddComponent<Orvex::Tower::TowerRankListLayer>();
        for (int n = 0; n < kRows; ++n) {
            GameObject* row = GameObject::Create(std::to_string(n + 1), root);
            for (const char* label : {"Ranking", "Name", "Level", "FloorProgress", "GuildName"})
                GameObject::Create(label, row)->AddComponent<platform::ui::UiLabel>();
            for (const char* sprite : {"Crown", "Avatar"})
                GameObject::Create(sprite, row)->AddComponent<platform::ui::UiSprite>();
            row->AddComponent<Orvex::Encounters::RankingBox>();
            Rows[n] = row;
        }
        // The cache is filled before the first step, so anything the layer does in that frame
        // already has every rank.
        Layer->_cachedPRank = Ranking();
        platform::Engine::Instance().Step(1.0f / 60.0f);
    }
    // Leaves an empty engine for the next repetition; Layer and Rows point into the engine and end
    // with it.
    ~TowerRankingPage() { platform::Engine::Instance().Reset(); }
};

void BM_TowerRankingFrame(benchmark::State& state) {
    TowerRankingPage page;
    int top = 0;
    for (auto _ : state) {
        // Moves on by seven ranks and wraps below 9993, so top + n is at most 9998 and the highest
        // rank asked for is 9999, still in the cache. After 9989 comes 3, so a new pass groups the
        // ranks differently.
        top = (top + kRows) % (kRanks - kRows);
        // List indices run downwards from 0: rank 8 is passed as -7, which the look-ups below find
        // under key 7 + 0 + 1.
        for (int n = 0; n < kRows; ++n)
            page.Layer->InitializeFloorRankingBox(page.Rows[n], n, -(top + n));
    }
}

// Follows the same walk over its own copy of the ranking, so the two times differ by the work of
// filling rows.
void BM_TowerRankingLookups(benchmark::State& state) {
    const auto all = Ranking();
    int top = 0;
    for (auto _ : state) {
        top = (top + kRows) % (kRanks - kRows);
        for (int n = 0; n < kRows; ++n) {
            auto it = all.find(static_cast<std::uint32_t>(top + n + 1));
            benchmark::DoNotOptimize(it);
        }
    }
}

BENCHMARK(BM_TowerRankingFrame)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TowerRankingLookups)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // The first two strings must match the registered benchmark names, so renaming either function
    // means changing them here as well.
    MedianRatioReporter reporter("BM_TowerRankingFrame", "BM_TowerRankingLookups",
                                 "tower ranking frame of seven rows",
                                 " times the bare look-ups "
                                 "(target within 20)");
    return RunInterleaved(argc, argv, reporter);
}
