// Single draws from a pool of 4 draw types x 200 goods with three weight steps each, and a pity rule
// advanced by every draw: the draw type, the good, its count and the pity progress per draw (the
// target is below 2 microseconds a draw).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Configs/DrawProb.pb.h"
#include "DataStructs/UserData.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/shop/DrawProbTable.h"
#include "data/shop/DrawRecords.h"

namespace {

using Orvex::Config::DrawProb;
using Orvex::Config::DrawProbTable;
using Orvex::Config::DrawTypeRules;

// Builds pool 1 in memory and passes it through serialised bytes to ConfigReader::Build. Good ids
// run from 1000 * (t + 1), so the four draw types hold 1000-1199, 2000-2199, 3000-3199 and
// 4000-4199 without overlap.
std::shared_ptr<const DrawProbTable> BigPool() {
    DrawProb rows;
    auto* entry = rows.add_contents();
    entry->set_key(1);
    auto* pool = entry->mutable_value();
    const std::uint32_t types[] = {1, 3, 5, 2};
    for (int t = 0; t < 4; ++t) {
        auto* row = pool->add_pool();
        row->set_id(types[t]);
        row->set_rank(5 - t);
        // The four draw types get 10, 30, 50 and 70. These sum to 160, so they are relative
        // weights and not percentages.
        row->set_prob(10 + 20 * t);
        for (int g = 0; g < 200; ++g) {
            auto* good = row->add_goods();
            good->set_id(static_cast<std::uint32_t>(1000 * (t + 1) + g));
            good->set_mincount(1);
            good->set_maxcount(5);
            for (int step = 0; step < 3; ++step) {
                auto* p = good->add_probcount();
                p->set_count(step * 50);
                // Stays within 1 to 7, so no step has a zero weight: good 0 gets 1, 2, 3 and good
                // 6 gets 7, 1, 2.
                p->set_prob(1 + (g + step) % 7);
            }
        }
    }
    auto* rule = pool->add_security();
    rule->set_id(1);
    rule->set_count(90);
    rule->add_poolid(1);
    rule->set_goodsid(1000);
    return Orvex::Config::ConfigReader::Build<DrawProbTable>(rows.SerializeAsString());
}

void BM_SingleDrawWithPity(benchmark::State& state) {
    const auto table = BigPool();
    const auto& pool = table->GetPoolById(1);
    const auto& rule = pool.Pool().security(0);
    Orvex::Data::DrawCountProto record;
    std::int32_t drawCount = 0;
    std::int64_t units = 0;
    for (auto _ : state) {
        const auto& row = pool.RandomDrawType({});
        // The count passed in sweeps 0 to 149, so the steps at 0, 50 and 100 all come into play.
        const auto& good = DrawTypeRules::RandomReward(row, drawCount % 150, {});
        units += DrawTypeRules::RandomCount(good);
        Orvex::Data::DrawRecords::IncreaseProgress(record, rule.id());
        // Only the progress is kept here: at 90 it returns to zero, and the rule's good is not
        // handed out.
        if (Orvex::Data::DrawRecords::TryGetSecurityProgress(record, rule.id()) >= rule.count())
            Orvex::Data::DrawRecords::SetSecurityProgress(record, rule.id(), 0);
        ++drawCount;
        benchmark::DoNotOptimize(units);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SingleDrawWithPity)->Iterations(100000);

}  // namespace
