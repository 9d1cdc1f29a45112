// The vault's filterable supporter-artifact list over 1,000 owned pieces when a reward adds 30 in
// one frame: the next frame's rebuild (filter, order, entries and the visible cells bound again:
// that frame less a frame without events), beside one bare filter-and-sort of the 1,030 wrappers
// (ApplyFilter, ApplySlot and a stable sort on the three keys read in the comparator; the raw
// baseline of the same run; "ratio" is the rebuild over raw).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "SampleTables.h"
#include "features/gear/artifacts/AllSupporterArtifactMenu.h"
#include "features/gear/artifacts/FilterableSupporterArtifactView.h"
#include "features/gear/artifacts/SupporterArtifactLayouts.h"
#include "framework/AtlasManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "state/model/SortType.h"
#include "state/model/UserData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"

namespace {

using Orvex::Data::SortType;
using Orvex::Data::SupporterArtifactData;
using Orvex::Data::UserData;
using Wrapper = std::shared_ptr<Orvex::Data::SupporterArtifactDataForUI>;

constexpr int kOwned = 1000;
constexpr int kReward = 30;
constexpr float kFrame = 1.0f / 30.0f;

std::shared_ptr<SupporterArtifactData> Piece(std::uint32_t id) {
    static const std::uint32_t kinds[] = {3001, 3002, 4001, 4002, 5001,
                                          5002, 3101, 3103, 3105, 3107};
    auto piece = std::make_shared<SupporterArtifactData>();
    piece->SetID(id);
    piece->SetEID(kinds[id % 10]);
    piece->Level()->SetValue(1 + (id * 7) % 5);
    return piece;
}

void BM_FilterableListRewardFrame(benchmark::State& state) {
    BenchSupport::LoadSampleTables();
    platform::Engine::Instance().Reset();
    UserData& user = UserData::Instance();
    user.Clear();
    // Filled as a login does, so that the store keeps its wrappers of added pieces.
    Orvex::Data::CharacterDataProto record;
    for (std::uint32_t id = 1; id <= kOwned; ++id) {
        const auto piece = Piece(id);
        auto* stored = record.add_supporterartifacts();
        stored->set_id(id);
        stored->set_eid(piece->EID());
        stored->set_level(piece->GetLevel());
    }
    user.InitWithProto(record);
    // The executable always holds the atlas manager (cards ask it for their icons).
    platform::GameObject::Create("Atlases")->AddComponent<Flint::AtlasManager>();
    platform::GameObject* root = platform::GameObject::Create("Root");
    auto* view =
        Orvex::Artifacts::SupporterArtifactLayouts::BuildAllSupporterArtifactPage(*root)->View();
    view->Init({});
    const std::map<std::uint32_t, bool> quality{
        {1, true}, {2, true}, {3, true}, {4, true}, {5, true}};
    const std::map<Orvex::Config::SupporterCareer, bool> careers{
        {Orvex::Config::SupporterCareer::Warrior, true},
        {Orvex::Config::SupporterCareer::General, true}};
    const std::map<std::uint32_t, bool> slots{{1, true}, {2, true}, {3, true}, {4, true}};
    view->OnSetFilter(quality, {}, careers, slots);
    platform::Engine::Instance().Step(kFrame);

    double frame = 0;
    double idle = 0;
    double raw = 0;
    int runs = 0;
    std::uint32_t next = kOwned + 1;
    std::vector<std::shared_ptr<SupporterArtifactData>> added;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& piece : added)
            user.SupporterArtifacts()->Remove(piece);
        added.clear();
        platform::Engine::Instance().Step(kFrame);
        // A frame without events: what every frame costs apart from the rebuild.
        auto start = std::chrono::steady_clock::now();
        platform::Engine::Instance().Step(kFrame);
        idle += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < kReward; ++i) {
            added.push_back(Piece(next++));
            user.SupporterArtifacts()->Add(added.back());
        }
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        platform::Engine::Instance().Step(kFrame);
        frame += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        std::vector<Wrapper> all;
        for (const auto& [id, w] : user.CachedSupporterArtifacts())
            all.push_back(w);
        start = std::chrono::steady_clock::now();
        std::vector<Wrapper> passed;
        for (const auto& w : all) {
            w->ApplyFilter(quality, {}, careers);
            w->ApplySlot({1, 2, 3, 4});
            if (w->IsMatch())
                passed.push_back(w);
        }
        std::stable_sort(passed.begin(), passed.end(), [](const Wrapper& a, const Wrapper& b) {
            for (SortType key : {SortType::Quality, SortType::Rank, SortType::ID}) {
                if (a->GetSortOrder(key) != b->GetSortOrder(key))
                    return a->GetSortOrder(key) > b->GetSortOrder(key);
            }
            return false;
        });
        raw += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(passed.data());
        ++runs;
    }
    state.counters["frame_us"] = frame / runs * 1e6;
    state.counters["idle_frame_us"] = idle / runs * 1e6;
    state.counters["rebuild_us"] = (frame - idle) / runs * 1e6;
    state.counters["raw_us"] = raw / runs * 1e6;
    state.counters["ratio"] = (frame - idle) / raw;
    state.counters["rebuilds"] = static_cast<double>(view->Rebuilds());
    user.Clear();
    platform::Engine::Instance().Reset();
}
BENCHMARK(BM_FilterableListRewardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
