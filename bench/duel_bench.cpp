// The duel ranking's recycled list scrolled through a ranking of 10,000: each step moves the list
// by one row, so one row comes into view and is filled from the loaded ranks or, every twentieth,
// from a block of twenty answered in process (the merge, the blocked scrolling and the refill
// included; the replies are made once beforehand and handed over shared, as a reply reaches the
// list ready-made: the client copies each block once out of the transport, 20 rows). Beside
// it the bare fill of one ranking row; the ratio is per shown row (the jump back to the top at the
// end of the list fills every row once more).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "MedianRatioReporter.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "features/modes/duel/DuelMenuLogic.h"
#include "features/social/rankings/RankingBox.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWrapContent.h"

namespace {

using Orvex::Encounters::RankingBox;
using platform::GameObject;

constexpr int kRanks = 10000;
constexpr int kRowHeight = 110;

std::vector<Orvex::Data::SimpleUserData> Summaries() {
    std::vector<Orvex::Data::SimpleUserData> all(kRanks + 1);
    for (int rank = 1; rank <= kRanks; ++rank) {
        all[rank].set_id(static_cast<std::uint32_t>(rank));
        all[rank].set_name("player" + std::to_string(rank));
        all[rank].set_level(3);
        all[rank].set_combatpoint(static_cast<std::uint32_t>(100000 - rank));
    }
    return all;
}

void Row(GameObject* row) {
    for (const char* label : {"Ranking", "Name", "Level", "CombatPoint", "GuildName"})
        GameObject::Create(label, row)->AddComponent<platform::ui::UiLabel>();
    for (const char* sprite : {"Crown", "Avatar", "LevelIcon"})
        GameObject::Create(sprite, row)->AddComponent<platform::ui::UiSprite>();
    row->AddComponent<RankingBox>();
}

// The ranking page: the scroll view, the recycled list of six rows and the menu that fills them.
struct RankingPage {
    std::vector<Orvex::Data::SimpleUserData> All = Summaries();
    std::vector<Orvex::Duel::DuelMenuLogic::Block> Replies;  // block n: ranks 20n+1..20n+20
    platform::ui::UiScrollView* Scroll = nullptr;
    Orvex::Duel::DuelMenuLogic* Menu = nullptr;
    int Filled = 0;
    int Moved = 0;

    RankingPage() {
        platform::Engine::Instance().Reset();
        GameObject* view = GameObject::Create("Sv");
        auto* panel = view->AddComponent<platform::ui::UiPanel>();
        panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0, 660, 560});
        Scroll = view->AddComponent<platform::ui::UiScrollView>();
        Scroll->SetMovement(platform::ui::UiScrollView::Movement::Vertical);
        GameObject* list = GameObject::Create("Wrap", view);
        auto* wrap = list->AddComponent<platform::ui::UiWrapContent>();
        wrap->ItemSize = kRowHeight;
        for (int n = 1; n <= Orvex::Duel::DuelMenuLogic::kRows; ++n)
            Row(GameObject::Create(std::to_string(n), list));
        Menu = GameObject::Create("DuelMenu")->AddComponent<Orvex::Duel::DuelMenuLogic>();
        Menu->UIWrap = wrap;
        Menu->_totalCount = kRanks;
        for (int start = 1; start <= kRanks; start += 20) {
            auto block = std::make_shared<Orvex::Message::TwentyPlayerMsg>();
            for (int rank = start; rank < start + 20 && rank <= kRanks; ++rank) {
                auto* e = block->add_rankingdata();
                e->set_key(static_cast<std::uint32_t>(rank));
                *e->mutable_value() = All[static_cast<std::size_t>(rank)];
            }
            Replies.push_back(std::move(block));
        }
        Menu->Blocks = [this](std::int32_t start,
                              std::function<void(Orvex::Duel::DuelMenuLogic::Block)> done) {
            done(Replies[static_cast<std::size_t>((start - 1) / 20)]);
        };
        wrap->MinIndex = 1 - kRanks;
        wrap->MaxIndex = 0;
        wrap->OnInitializeItem = [this](GameObject* row, int wrapIndex, int realIndex) {
            ++Filled;
            Menu->InitializeRankingBox(row, wrapIndex, realIndex);
        };
        platform::Engine::Instance().Step(1.0f / 60.0f);
    }
    ~RankingPage() { platform::Engine::Instance().Reset(); }

    // One row further down; back to the top (and an empty ranking) at the end of the list.
    void Step() {
        if (++Moved >= kRanks - Orvex::Duel::DuelMenuLogic::kRows) {
            Moved = 0;
            Scroll->ResetPosition();
            Menu->_rankingData.clear();
        }
        Scroll->MoveRelative({0, static_cast<float>(kRowHeight), 0});
    }
};

void BM_DuelRankingScrollRow(benchmark::State& state) {
    RankingPage page;
    page.Filled = 0;
    for (auto _ : state)
        page.Step();
    state.counters["rows_per_step"] =
        static_cast<double>(page.Filled) / static_cast<double>(state.iterations());
}

void BM_RankingBoxFill(benchmark::State& state) {
    RankingPage page;
    GameObject* row = page.Menu->UIWrap->GetGameObject()->Find("1");
    auto* box = row->GetComponent<RankingBox>();
    int rank = 0;
    for (auto _ : state) {
        rank = rank % kRanks + 1;
        box->SetContents(rank, page.All[static_cast<std::size_t>(rank)]);
    }
}

BENCHMARK(BM_DuelRankingScrollRow)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RankingBoxFill)->Repetitions(5)->ReportAggregatesOnly(true);

// The ratio per shown row: the scroll step's median over the rows it filled, beside the bare
// fill's median.
void PerRowRatio(const MediansReporter::Medians& medians) {
    const auto step = medians.find("BM_DuelRankingScrollRow");
    const auto fill = medians.find("BM_RankingBoxFill");
    if (step == medians.end() || fill == medians.end())
        return;
    const double rowsPerStep = step->second.Counter("rows_per_step");
    if (step->second.cpu > 0 && fill->second.cpu > 0 && rowsPerStep > 0)
        std::printf(
            "duel ranking scroll per shown row: %.2f times the bare row fill "
            "(%.2f rows per step; target within 2)\n",
            step->second.cpu / rowsPerStep / fill->second.cpu, rowsPerStep);
}

}  // namespace

int main(int argc, char** argv) {
    MediansReporter reporter(PerRowRatio);
    return RunInterleaved(argc, argv, reporter);
}
