// Statuses: the 34-fighter room frame (hits, buff writes, the engine step) with 30 admissions a
// frame, and with every fighter carrying a damage hook, a burn and a control switching on and off,
// beside the same room without statuses; admissions on an actor holding eight statuses beside the
// bare combine passes they make; and the status classes' frames and add-and-destroy cycles. The
// ratios are printed after the table.
#include <benchmark/benchmark.h>

#include <any>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RoomFrame.h"
#include "SampleTables.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/statuses/StatusData.h"
#include "data/hero/BuffData.h"
#include "data/hero/StatusTable.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"

namespace {

using namespace Orvex::Data;

// Keys 1-8: held for the whole run, PriorityType of Types 1-8 (one per attribute class).
// Key 20: refused by the Type 1 holder (lower priority). Key 30: the stacking status, replacing
// itself. Keys 41-45: short PriorityNo statuses of other IDs that join. Each shows an effect.
std::string BenchRows() {
    const std::uint32_t held[] = {104, 105, 113, 116, 117, 118, 119, 120};
    std::ostringstream json;
    json << "{\"Contents\":{";
    auto row = [&](std::uint32_t key, std::uint32_t id, int type, int reject, int priority,
                   int effect) {
        json << (key == 1 ? "" : ",") << '"' << key << "\":{\"ID\":" << id << ",\"Type\":" << type
             << ",\"RejectType\":" << reject << ",\"Priority\":" << priority
             << ",\"Effect\":" << effect << ",\"Icon\":\"icon\"}";
    };
    for (std::uint32_t i = 0; i < 8; ++i)
        row(i + 1, held[i], static_cast<int>(i + 1), 1, 1, 3);
    row(20, 104, 1, 1, 0, 1);
    row(30, 103, 30, 3, 1, 4);
    const std::uint32_t joining[] = {100, 101, 109, 110, 115};
    for (std::uint32_t i = 0; i < 5; ++i)
        row(41 + i, joining[i], static_cast<int>(40 + i), 3, 1, i % 2 == 0 ? 1 : 2);
    // Keys 50-53: the damage hooks 2201 and 2207, the burn 2102 and the control 1900, each
    // replacing itself.
    const std::uint32_t hooked[] = {2201, 2207, 2102, 1900};
    for (std::uint32_t i = 0; i < 4; ++i)
        row(50 + i, hooked[i], static_cast<int>(50 + i), 3, 1, 3);
    // The status classes' frames: a damage over time, a stacking one and the shield.
    row(2401, 2401, 84, 3, 1, 0);
    row(2403, 2403, 86, 3, 1, 0);
    row(400, 400, 90, 1, 1, 0);
    json << "}}";
    return json.str();
}

// The sample tables with the bench rows as the Status table (once for the run).
void LoadBenchTables() {
    BenchSupport::LoadSampleTables();
    static const bool rows = [] {
        auto bundle = Orvex::Config::ConfigReader::ReadFunc();
        const std::string bytes =
            SchemaCodec::ParseJson<Orvex::Config::Status>(BenchRows()).SerializeAsString();
        Orvex::Config::ConfigReader::SetReadFunc(
            [bundle, bytes](const std::string& name) -> std::optional<Orvex::Config::TableBytes> {
                if (name == Orvex::Config::StatusTable::TableName())
                    return bytes;
                return bundle(name);
            });
        Orvex::Config::StatusTable::ReloadConfigStatic();
        return true;
    }();
    (void)rows;
}

// A fresh engine and battle with admission installed, the bench rows in the Status table and an
// effect pool that answers every play with one shared object.
struct Battle {
    explicit Battle(bool statuses) {
        LoadBenchTables();
        BenchSupport::BeginRoomBattle(roster, host, 7);
        StatusAdmission::Install();
        pooled = platform::GameObject::Create("PooledEffect");
        BattleServices::Effects effects;
        effects.PlayEffectAtParent = [this](const std::string&, platform::Transform*, float,
                                            const platform::Vector3&, float) { return pooled; };
        effects.DestroyEffect = [](platform::GameObject*) {};
        effects.DestroyEffectImmediate = [](platform::GameObject*) {};
        BattleServices::InstallEffects(std::move(effects));
        for (int i = 0; i < 34; ++i) {
            auto* object = platform::GameObject::Create(i < 4 ? "Hero" : "Monster");
            auto* attr = object->AddComponent<PersonAttribute>();
            attr->Init(i < 4 ? &BenchSupport::RoomHeroBuffs : &BenchSupport::RoomMonsterBuffs,
                       level, 0, 0, 0, i < 4, 0, true);
            auto* person = object->AddComponent<Person>();
            person->Init(attr, {}, false, false, false, 1, Orvex::Config::ElementType::None);
            actors.push_back(person);
            if (statuses) {
                for (std::uint32_t key = 1; key <= 8; ++key)
                    person->TryAddEffect(key, Timed(0.01f, 1e6f));
            }
        }
        for (int i = 0; i < 4; ++i)
            actors[i]->RestoreHp(1e8f, 1e6f, nullptr);
    }
    ~Battle() {
        platform::Engine::Instance().Reset();
        BattleServices::Reset();
    }
    static std::vector<std::any> Timed(float amount, float duration) {
        return {std::any(amount), std::any(duration)};
    }

    platform::rx::ReactiveProperty<std::uint32_t> level{1};
    BattleRoster roster;
    platform::RoutineRunner host;
    platform::GameObject* pooled = nullptr;
    std::vector<Person*> actors;
};

// Every actor carries a damage hook (2201 or 2207 against the one that hits it) and a burn from
// the fifth after it.
void AddHooksAndBurns(const std::vector<Person*>& actors) {
    for (std::size_t i = 0; i < actors.size(); ++i) {
        auto* attacker = actors[(i + 5) % actors.size()];
        if (i % 2 == 0)
            actors[i]->TryAddEffect(50, Battle::Timed(0.1f, 1e6f));
        else
            actors[i]->TryAddEffect(
                51, {std::any(0.1f), std::any(1e6f), std::any(std::vector<Person*>{attacker})});
        actors[i]->TryAddEffect(52, {std::any(1.0f), std::any(0.0f), std::any(1e6f),
                                     std::any(attacker), std::any(false)});
    }
}

// range(0) 0: the room alone; 1: with 30 admissions a frame (10 refused, 10 stacking
// replacements, 10 joins) beside eight timed statuses held by every actor; 2: the eight held
// statuses alone (their countdowns and time masks); 3: a damage hook and a burn on every actor and
// a three-frame control put on two actors a frame, so controls start and end all the time.
void BM_StatusRoomFrame(benchmark::State& state) {
    const bool statuses = state.range(0) == 1;
    const bool hooks = state.range(0) == 3;
    Battle battle(state.range(0) == 1 || state.range(0) == 2);
    if (hooks)
        AddHooksAndBurns(battle.actors);
    std::size_t n = 0, a = 0, join = 0;
    for (auto _ : state) {
        if (hooks) {
            for (int i = 0; i < 2; ++i)
                battle.actors[a++ % 34]->TryAddEffect(53, {std::any(0.1f)});
        }
        if (statuses) {
            for (int i = 0; i < 10; ++i) {
                battle.actors[a++ % 34]->TryAddEffect(20, Battle::Timed(0.01f, 1));
                battle.actors[a++ % 34]->TryAddEffect(30, Battle::Timed(0.01f, 2));
                battle.actors[a++ % 34]->TryAddEffect(41 + join++ % 5, Battle::Timed(0.01f, 0.1f));
            }
        }
        BenchSupport::RoomFrame(battle.actors, n);
    }
    std::size_t held = 0;
    for (auto* actor : battle.actors)
        held += actor->StatusCount();
    state.counters["statuses_per_actor"] = static_cast<double>(held) / 34;
}
BENCHMARK(BM_StatusRoomFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// 10 000 stacking replacements on an actor holding eight statuses.
void BM_Admissions(benchmark::State& state) {
    Battle battle(true);
    auto* actor = battle.actors.front();
    const auto param = Battle::Timed(0.01f, 2);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(actor->TryAddEffect(30, param));
        platform::Engine::Instance().Step(1.0f / 30);  // the replaced ones are freed
    }
}
BENCHMARK(BM_Admissions)->Unit(benchmark::kMicrosecond);

// The comparisons alone: 10 000 passes of CombineTwo over eight held records and the newcomer.
void BM_AdmissionsRawBaseline(benchmark::State& state) {
    std::vector<StatusData> held;
    for (std::int32_t type = 1; type <= 8; ++type)
        held.emplace_back(100 + type, type, 1, 1);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            StatusData newcomer(103, 30, 3, 1);
            for (auto& record : held)
                StatusData::CombineTwo(record, newcomer);
            benchmark::DoNotOptimize(newcomer.combineResult);
        }
    }
}
BENCHMARK(BM_AdmissionsRawBaseline)->Unit(benchmark::kMicrosecond);

// The status classes: 30 monsters each carrying a damage-over-time status, a three-stack
// stacking one and a shield while they take 10 hits a second, 10 s at 30 frames a second, beside
// the same frames without statuses; and 10 000 add-and-destroy cycles of the damage-over-time
// status beside adding and removing a bare component.
constexpr int FRAMES = 30 * 10;

// The bench rows (keys 2401, 2403 and 400), 30 monsters and the hero that hits them.
struct Room {
    Room() {
        LoadBenchTables();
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
BENCHMARK(BM_StatusClassesTenSeconds)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_DotAddAndDestroy)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_BareComponentAddRemove)->Unit(benchmark::kMicrosecond);

// Prints the room frame with statuses over the one without, and the admissions over the bare
// passes, after the usual table.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const double ns = run.GetAdjustedRealTime();
            if (name == "BM_StatusRoomFrame/0")
                room_ = ns;
            else if (name == "BM_StatusRoomFrame/1")
                roomWithStatuses_ = ns;
            else if (name == "BM_StatusRoomFrame/2")
                roomHeldOnly_ = ns;
            else if (name == "BM_StatusRoomFrame/3")
                roomHooks_ = ns;
            else if (name == "BM_Admissions")
                admissions_ = ns;
            else if (name == "BM_AdmissionsRawBaseline")
                bare_ = ns;
            else if (name == "BM_StatusClassesTenSeconds/0")
                tenSeconds_ = ns;
            else if (name == "BM_StatusClassesTenSeconds/1")
                tenSecondsWithStatuses_ = ns;
            else if (name == "BM_DotAddAndDestroy")
                cycles_ = ns;
            else if (name == "BM_BareComponentAddRemove")
                components_ = ns;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (room_ > 0 && roomWithStatuses_ > 0)
            std::printf("room frame with statuses / without: %.2f (target <= 1.5)\n",
                        roomWithStatuses_ / room_);
        if (room_ > 0 && roomHeldOnly_ > 0)
            std::printf("room frame with the held statuses alone / without: %.2f\n",
                        roomHeldOnly_ / room_);
        if (room_ > 0 && roomHooks_ > 0)
            std::printf(
                "room frame with damage hooks, burns and controls / without: %.2f (target <= "
                "1.6)\n",
                roomHooks_ / room_);
        if (admissions_ > 0 && bare_ > 0)
            std::printf("admissions / bare combine passes: %.2f\n", admissions_ / bare_);
        if (tenSeconds_ > 0 && tenSecondsWithStatuses_ > 0)
            std::printf(
                "status classes' work per frame: %.4f ms (target < 0.1), frames with / "
                "without: %.2f\n",
                (tenSecondsWithStatuses_ - tenSeconds_) / 1e3 / FRAMES,
                tenSecondsWithStatuses_ / tenSeconds_);
        if (cycles_ > 0 && components_ > 0)
            std::printf(
                "10 000 add-and-destroy cycles: %.2f ms (target < 20), / bare component add "
                "and remove: %.2f\n",
                cycles_ / 1e3, cycles_ / components_);
    }

private:
    double room_ = 0, roomWithStatuses_ = 0, roomHeldOnly_ = 0, roomHooks_ = 0, admissions_ = 0,
           bare_ = 0, tenSeconds_ = 0, tenSecondsWithStatuses_ = 0, cycles_ = 0, components_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
