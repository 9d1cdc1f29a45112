// Status classes: 30 monsters each carrying a damage-over-time status, a three-stack stacking one
// and a shield while they take 10 hits a second, 10 s at 30 frames a second, beside the same
// frames without statuses (the difference per frame is printed); and 10 000 add-and-destroy
// cycles of the damage-over-time status beside adding and removing a bare component.
#include <benchmark/benchmark.h>

#include <any>
#include <cstdio>
#include <string>
#include <vector>

#include "RoomFrame.h"
#include "SampleTables.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusAdmission.h"
#include "data/hero/BuffData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/rx/ReactiveProperty.h"

namespace {

using namespace Orvex::Data;

constexpr int FRAMES = 30 * 10;

// The local server's Status rows (keys 2401, 2403 and 400), 30 monsters and the hero that hits them.
struct Room {
    Room() {
        BenchSupport::LoadSampleTables();
        BenchSupport::BeginRoomBattle(roster, host, 7);
        BenchSupport::InstallNoEffects();
        StatusAdmission::Install();
        hero = Make("Hero", BenchSupport::RoomHeroBuffs);
        for (int i = 0; i < 30; ++i)
            monsters.push_back(Make("Monster", BenchSupport::RoomMonsterBuffs));
    }
    ~Room() {
        platform::Engine::Instance().Reset();
        BattleServices::Reset();
    }
    Person* Make(const char* name, const std::vector<BuffData>& buffs) {
        auto* object = platform::GameObject::Create(name);
        auto* attr = object->AddComponent<PersonAttribute>();
        attr->Init(&buffs, level, 0, 0, 0, false, 0, true);
        auto* person = object->AddComponent<Person>();
        person->Init(attr, {}, false, false, false, 1, Orvex::Config::ElementType::None);
        return person;
    }
    std::vector<std::any> Dot(float duration) const {
        return {std::any(1.0f), std::any(duration), std::any(hero), std::any(false)};
    }
    void PutStatuses() {
        for (auto* m : monsters) {
            m->TryAddEffect(2401, Dot(1e6f));
            for (int s = 0; s < 3; ++s)
                m->TryAddEffect(2403,
                                {std::any(1.0f), std::any(1e6f), std::any(3), std::any(hero)});
            m->TryAddEffect(
                400, {std::any(1e9f), std::any(1e6f), std::any(0.0f), std::any(std::string())});
        }
    }
    // 10 s: a monster is hit every third frame by each third of the room, 10 hits a second each.
    void TenSeconds() {
        for (int frame = 0; frame < FRAMES; ++frame) {
            for (std::size_t i = frame % 3; i < monsters.size(); i += 3)
                monsters[i]->TakeDamage(10, hero, false, false, true);
            platform::Engine::Instance().Step(1.0f / 30);
        }
    }

    platform::rx::ReactiveProperty<std::uint32_t> level{1};
    BattleRoster roster;
    platform::RoutineRunner host;
    Person* hero = nullptr;
    std::vector<Person*> monsters;
};

// range(0) 0: the frames alone; 1: with the statuses on every monster.
void BM_StatusClassesTenSeconds(benchmark::State& state) {
    Room room;
    if (state.range(0) == 1)
        room.PutStatuses();
    for (auto _ : state)
        room.TenSeconds();
}
BENCHMARK(BM_StatusClassesTenSeconds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DotAddAndDestroy(benchmark::State& state) {
    Room room;
    auto* target = room.monsters.front();
    const auto param = room.Dot(5);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            target->TryAddEffect(2401, param);
            target->RemoveAllStatus();
        }
        platform::Engine::Instance().Step(1.0f / 30);  // the ended ones are freed
    }
}
BENCHMARK(BM_DotAddAndDestroy)->Unit(benchmark::kMillisecond);

class Bare final : public platform::Behaviour {};

// The baseline: 10 000 bare behaviours added to and removed from an object.
void BM_BareComponentAddRemove(benchmark::State& state) {
    Room room;
    auto* object = room.monsters.front()->GetGameObject();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            platform::Component::DestroyImmediate(object->AddComponent<Bare>());
        platform::Engine::Instance().Step(1.0f / 30);
    }
}
BENCHMARK(BM_BareComponentAddRemove)->Unit(benchmark::kMillisecond);

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const double ms = run.GetAdjustedRealTime();
            if (name == "BM_StatusClassesTenSeconds/0")
                bare_ = ms;
            else if (name == "BM_StatusClassesTenSeconds/1")
                statuses_ = ms;
            else if (name == "BM_DotAddAndDestroy")
                cycles_ = ms;
            else if (name == "BM_BareComponentAddRemove")
                components_ = ms;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (bare_ > 0 && statuses_ > 0)
            std::printf(
                "status work per frame: %.4f ms (target < 0.1), frames with / without: %.2f\n",
                (statuses_ - bare_) / FRAMES, statuses_ / bare_);
        if (cycles_ > 0 && components_ > 0)
            std::printf(
                "10 000 add-and-destroy cycles: %.2f ms (target < 20), / bare component "
                "add and remove: %.2f\n",
                cycles_, cycles_ / components_);
    }

private:
    double bare_ = 0, statuses_ = 0, cycles_ = 0, components_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
