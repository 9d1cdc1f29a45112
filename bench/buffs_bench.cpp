// The buff aggregate: a one-key equip of eight slots on the sample gear (eight recomputes with
// their announcements, the hero's conversion of each, and the batch's closing recompute with one
// pop-up and its lines) beside the same eight writes each followed by a bare combat-power
// calculation. The ratio of the medians (CPU time) is printed after the table. The aggregate
// values the supporters once for the batch (nothing they read changes), the baseline at every
// calculation.
#include <benchmark/benchmark.h>

#include "MedianRatioReporter.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../tests/battle/buffs/PopGate.h"
#include "SampleTables.h"
#include "battle/buffs/BuffsManager.h"
#include "data/hero/BattlePointPopGate.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/BuffData.h"
#include "data/hero/CombatPointBatch.h"
#include "data/hero/MessageParamBuffChange.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"

namespace {

using namespace Orvex::Data;

std::shared_ptr<EquipData> Piece(std::uint32_t id, std::uint32_t eid) {
    auto piece = std::make_shared<EquipData>();
    piece->SetID(id);
    piece->SetEID(eid);
    piece->SetLevel(3);
    return piece;
}

std::shared_ptr<SupporterArtifactData> SupporterPiece(std::uint32_t id, std::uint32_t eid) {
    auto piece = std::make_shared<SupporterArtifactData>();
    piece->SetID(id);
    piece->SetEID(eid);
    piece->Level()->SetValue(2);
    return piece;
}

// The signed-in player with the sample gear: rank 1 at level 15, two sets of eight pieces in the
// bag (the rank-1 and the rank-2 kinds), upgrades, gems, two skills, artifact 7, supporters 1001
// (with artifact 31 and god word 5) and 1002 in the line-up.
struct SignedIn {
    SignedIn() {
        BenchSupport::LoadSampleTables();
        platform::Engine::Instance().Reset();
        platform::rx::MessageBroker::Default().Clear();
        UserData& user = UserData::Instance();
        user.Clear();
        user.CurrentLevel()->SetValue(15);
        for (std::uint32_t slot = 1; slot <= 8; ++slot) {
            rankOne[slot - 1] = Piece(10 + slot, slot);
            rankTwo[slot - 1] = Piece(20 + slot, 100 + slot);
            user.Equips()->Add(rankOne[slot - 1]);
            user.Equips()->Add(rankTwo[slot - 1]);
            user.Upgrade(static_cast<int>(slot))->SetValue(slot);
        }
        user.Gem(1)->SetValue(102001);
        user.Gem(9)->SetValue(102002);
        for (auto [id, level] : {std::pair{501u, 4u}, std::pair{502u, 2u}}) {
            auto skill = std::make_shared<SkillData>();
            skill->SetID(id);
            skill->Level()->SetValue(level);
            user.Skills()->Add(skill);
        }
        user.Skill(1)->SetValue((*user.Skills())[0]);
        user.Skill(2)->SetValue((*user.Skills())[1]);
        auto artifact = std::make_shared<ArtifactData>();
        artifact->SetID(7);
        artifact->Level()->SetValue(3);
        user.Artifacts()->Add(artifact);
        user.Artifact()->SetValue(artifact);
        auto word = std::make_shared<GodWordData>();
        word->SetId(5);
        word->SetEid(1);
        word->Level()->SetValue(2);
        user.GodWords()->Add(word);
        for (auto [id, slot] : {std::pair{1001u, 1}, std::pair{1002u, 3}}) {
            auto supporter = std::make_shared<SupporterData>();
            supporter->SetID(id);
            supporter->Level()->SetValue(3);
            if (id == 1001) {
                supporter->SupporterArtifact()->SetValue(SupporterPiece(31, 3001));
                supporter->GodWordId()->SetValue(word);
            }
            user.Supporters()->Add(supporter);
            user.Supporter(slot)->SetValue(supporter);
        }
        // A row the tables lack throws here: the aggregate would only log each failed recompute,
        // and the bench would time the log.
        Orvex::Config::BattlePointRules::BuffDictionary sheet;
        Orvex::Config::BattlePointRules::CalculateBattlePoint(user, &sheet);
    }
    ~SignedIn() {
        UserData::Instance().Clear();
        platform::Engine::Instance().Reset();
        platform::rx::MessageBroker::Default().Clear();
    }

    std::array<std::shared_ptr<EquipData>, 8> rankOne, rankTwo;
};

void BM_OneKeyEquipEightSlots(benchmark::State& state) {
    SignedIn signedIn;
    BattlePointPopGate::Install(std::make_shared<Orvex::Data::Test::PopGate>());
    std::size_t lines = 0;
    BuffsManager::SetPopup(
        [&lines](const std::string&, const std::vector<BattlePointChange>& changes) {
            lines += changes.size();
        });
    auto* manager = platform::GameObject::Create("BuffsManager")->AddComponent<BuffsManager>();
    BuffsManager::Install();
    // The hero in battle converts every announced aggregate.
    platform::rx::CompositeDisposable hero;
    std::size_t converted = 0;
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamBuffChange>()
        .Subscribe([&converted](const MessageParamBuffChange& m) {
            converted += BuffsManager::ConvertToPlayerBuff(*m.newBuff, false).size();
        })
        .AddTo(hero);
    manager->Init();
    UserData& user = UserData::Instance();
    bool second = false;
    for (auto _ : state) {
        const auto& set = second ? signedIn.rankTwo : signedIn.rankOne;
        second = !second;
        CombatPointBatch::Apply([&] {
            for (int n = 1; n <= 8; ++n)
                user.Equip(n)->SetValue(set[static_cast<std::size_t>(n - 1)]);
        });
    }
    state.counters["lines_per_batch"] =
        static_cast<double>(lines) / static_cast<double>(state.iterations());
    state.counters["combat_point"] = user.CombatPoint()->Value();
    benchmark::DoNotOptimize(converted);
    hero.Dispose();
    BuffsManager::SetPopup({});
    CombatPointBatch::Install(nullptr);
    BattlePointPopGate::Install(nullptr);
}
BENCHMARK(BM_OneKeyEquipEightSlots)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same writes without the aggregate: each slot dressed in turn and the character valued after
// each, as the eight recomputes of the batch value it.
void BM_EightBareCalculations(benchmark::State& state) {
    SignedIn signedIn;
    UserData& user = UserData::Instance();
    Orvex::Config::BattlePointRules::BuffDictionary sheet;
    bool second = false;
    for (auto _ : state) {
        const auto& set = second ? signedIn.rankTwo : signedIn.rankOne;
        second = !second;
        for (int n = 1; n <= 8; ++n) {
            user.Equip(n)->SetValue(set[static_cast<std::size_t>(n - 1)]);
            sheet.clear();
            benchmark::DoNotOptimize(
                Orvex::Config::BattlePointRules::CalculateBattlePoint(user, &sheet));
        }
    }
}
BENCHMARK(BM_EightBareCalculations)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    MedianRatioReporter reporter("BM_OneKeyEquipEightSlots", "BM_EightBareCalculations",
                                 "one-key equip of eight slots / eight bare calculations",
                                 " (target <= 1.2)");
    return RunInterleaved(argc, argv, reporter);
}
