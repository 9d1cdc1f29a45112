// The equipment list's Init over 500 bag pieces of one body slot (each piece's power once, the
// stable sort, the rows cloned and filled with their attribute lines), beside 500 bare
// UserData.CalculateEquipBuff calls of the same pieces (the raw baseline of the same run; "ratio" is
// Init over raw).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "SampleTables.h"
#include "features/gear/equipment/EquipList.h"
#include "features/gear/equipment/EquipScreenLayouts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"

namespace {

using Orvex::Data::EquipData;
using Orvex::Data::UserData;

constexpr int kPieces = 500;

void BM_EquipListInit(benchmark::State& state) {
    BenchSupport::LoadSampleTables();
    platform::Engine::Instance().Reset();
    UserData& user = UserData::Instance();
    user.Clear();
    // Slot 1 kinds of ranks 1 to 5 at spread levels.
    const std::uint32_t kinds[] = {1, 101, 201, 301, 401};
    for (int i = 0; i < kPieces; ++i) {
        auto piece = std::make_shared<EquipData>();
        piece->SetID(static_cast<std::uint32_t>(1000 + i));
        piece->SetEID(kinds[i % 5]);
        piece->SetLevel(static_cast<std::uint32_t>(1 + (i * 7) % 40));
        user.Equips()->Add(piece);
    }
    platform::GameObject* root = platform::GameObject::Create("Root");
    Orvex::Equipment::EquipList* list = Orvex::Equipment::EquipScreenLayouts::BuildEquipList(*root);

    double raw = 0;
    int rawRuns = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        float sum = 0;
        for (const auto& piece : *user.Equips())
            sum += user.CalculateEquipBuff(piece->ID());
        raw += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(sum);
        ++rawRuns;
    }

    double init = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list->Init(nullptr, 0);
        init += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        // The rows the Init destroyed go at the frame's end.
        platform::Engine::Instance().Step(1.0f / 30.0f);
    }
    state.counters["init_us"] = init / runs * 1e6;
    state.counters["raw_us"] = raw / rawRuns * 1e6;
    state.counters["ratio"] = (init / runs) / (raw / rawRuns);
    user.Clear();
    platform::Engine::Instance().Reset();
}
BENCHMARK(BM_EquipListInit)->Unit(benchmark::kMillisecond);

}  // namespace
