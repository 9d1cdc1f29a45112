// Skill pieces beside raw baselines in the same run, each reporting both times and their ratio:
// each area shape over 30 actors beside the bare distance loop; a skill hit on a list of 30
// targets beside 30 direct skill hits; a buff write on an actor whose seven skills follow its
// values beside the same write on an actor without skills; uses of an area skill driven by timed
// messages over 30 enemies beside 30 direct skill hits per use (and beside the bare frames the uses
// take, which the engine spends whether or not a skill runs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configs/Skill.pb.h"
#include "SampleTables.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/hero/SkillTable.h"
#include "data/hero/BuffData.h"
#include "framework/FlintUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"

namespace {

using namespace Orvex::Data;
using Clock = std::chrono::steady_clock;

// Crowd lays these out as five rows of six.
constexpr int Actors = 30;

// One battle's worth of process-wide state. The services and the roster hold plain pointers to
// members of this object, so it must stay where it was built, and only one may exist at a time
// because the constructor resets the engine and the services for everybody.
struct Battle {
    Battle() {
        BenchSupport::LoadSampleTables();
        platform::Engine::Instance().Reset();
        platform::rx::MessageBroker::Default().Clear();
        BattleServices::Reset();
        BattleServices::InstallAddCharacterC(
            [](platform::GameObject*, platform::CharacterController*) {});
        BattleServices::InstallSharedHpPlayer([](const Person&) -> Person* { return nullptr; });
        roster.GameManager = &host;
        BattleServices::InstallRoster(&roster);
        BattleServices::BeginBattle(7);
    }
    // The destructor body runs before the members are destroyed, so the engine and the services
    // let go while level, roster and host still exist.
    ~Battle() {
        platform::Engine::Instance().Reset();
        BattleServices::Reset();
    }
    // Buffs go in by address, so the list passed should outlive the battle; callers here use the
    // namespace-scope Buffs. Every actor is given the battle's one level property.
    Person* Add(const std::vector<BuffData>& buffs, const platform::Vector3& at = {}) {
        auto* object = platform::GameObject::Create("Actor");
        object->GetTransform()->SetPosition(at);
        auto* person = object->AddComponent<Person>();
        person->Init(&buffs, {}, level, 1, 0, 0, 0, 0, Orvex::Config::ElementType::None,
                     MonsterRacial::None);
        person->PhysicsRadius = 0.5f;
        return person;
    }

    platform::rx::ReactiveProperty<std::uint32_t> level{1};
    BattleRoster roster;
    platform::RoutineRunner host;
};

// Shared by every actor in this file, the hero included, so both sides of each comparison start
// from equal values.
const std::vector<BuffData> Buffs{{105, 1e12f}, {110, 60}, {100, 20}, {102, 1}, {103, 1}};

// Nanoseconds per call of `work` over `calls` calls.
double PerCall(int calls, const std::function<void()>& work) {
    // The elapsed time is divided by calls, so calls must be above zero. Each call also pays for
    // one std::function invocation, which both sides of a ratio carry alike.
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i)
        work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}

// 30 actors spread over the ground around the owner at the origin.
std::vector<Person*> Crowd(Battle& battle) {
    std::vector<Person*> crowd;
    for (int i = 0; i < Actors; ++i) {
        // Columns run from x = -4.0 to 4.5 and rows from z = -4.0 to 3.6, with i / 6 an integer
        // division giving the row. Actor 14 is column 2, row 2 and stands at (-0.6, -0.2), while
        // actor 0 stands at (-4, -4), about 5.66 from the origin. A reach of 4.5 therefore takes
        // in some actors and leaves out others.
        const float x = static_cast<float>(i % 6) * 1.7f - 4.0f;
        const float z = static_cast<float>(i / 6) * 1.9f - 4.0f;
        crowd.push_back(battle.Add(Buffs, {x, 0, z}));
    }
    return crowd;
}

// range(0): 0 circle, 1 fan, 2 rectangle.
void BM_AreaBesideDistanceLoop(benchmark::State& state) {
    // The comparison times itself inside a single benchmark iteration, so the results are the
    // counters; the time the framework reports also includes building the battle.
    constexpr int Calls = 200000;
    for (auto _ : state) {
        Battle battle;
        auto* owner = battle.Add(Buffs);
        const auto crowd = Crowd(battle);
        // Held as the base type so that one timed call serves all three shapes.
        SkillRange* range = nullptr;
        switch (state.range(0)) {
            case 0: {
                auto* circle = owner->GetGameObject()->AddComponent<SkillRangeCircle>();
                circle->Center = owner->GetTransform();
                circle->Radius = 4;
                range = circle;
                break;
            }
            case 1: {
                auto* fan = owner->GetGameObject()->AddComponent<SkillRangeFan>();
                fan->Center = owner->GetTransform();
                fan->Radius = 4;
                fan->Degree = 120;
                range = fan;
                break;
            }
            default: {
                auto* rectangle = owner->GetGameObject()->AddComponent<SkillRangeRectangle>();
                rectangle->Center = owner->GetTransform();
                rectangle->Length = 3;
                rectangle->Width = 5;
                range = rectangle;
                break;
            }
        }
        const double areaNs =
            PerCall(Calls, [&] { benchmark::DoNotOptimize(range->GetEnemyInRange(crowd)); });
        // The baseline is the same circle test for every shape: flat distance up to 4 plus the
        // actor's radius of 0.5. For the fan and the rectangle the ratio thus compares their own
        // geometry with a plain distance check, not with a hand-written version of the same shape.
        const double rawNs = PerCall(Calls, [&] {
            const platform::Vector3 center = owner->GetTransform()->Position();
            std::vector<Person*> found;
            for (auto* p : crowd) {
                if (Flint::FlintUtils::DistanceIgnoreY(p->GetTransform()->Position(), center) <=
                    4 + p->PhysicsRadius)
                    found.push_back(p);
            }
            benchmark::DoNotOptimize(found);
        });
        state.counters["area_ns"] = areaNs;
        state.counters["raw_ns"] = rawNs;
        state.counters["area_over_raw"] = areaNs / rawNs;
    }
}
BENCHMARK(BM_AreaBesideDistanceLoop)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Both passes hit the same 30 targets with the same attribute, 20,000 * 30 = 600,000 hits each.
// The list pass goes first, so the direct pass starts on targets that have already been hit.
void BM_DamageListBesideDirectHits(benchmark::State& state) {
    constexpr int Calls = 20000;
    for (auto _ : state) {
        Battle battle;
        auto* owner = battle.Add(Buffs);
        const auto targets = Crowd(battle);
        SkillAttribute attr;
        attr.Init(0, 1, owner->PersonAttr(), 0);
        const double listNs = PerCall(Calls, [&] {
            benchmark::DoNotOptimize(
                SkillDamage::TakeDamageList(owner, attr, targets, 7, false, false));
        });
        const double directNs = PerCall(Calls, [&] {
            for (auto* target : targets) {
                // Declared anew for each hit, so no target starts with the previous one's result.
                bool isDie = false;
                benchmark::DoNotOptimize(
                    target->TakeSkillDamage(attr.SkillAttack, owner, isDie, false, false, false));
            }
        });
        state.counters["list_ns"] = listNs;
        state.counters["direct_ns"] = directNs;
        state.counters["list_over_direct"] = listNs / directNs;
    }
}
BENCHMARK(BM_DamageListBesideDirectHits)->Iterations(1)->Unit(benchmark::kMillisecond);

// Both actors start from the same buffs and get the same writes; they differ only in the seven
// attributes initialised from the skilled actor's values.
void BM_BuffWriteWithSevenSkills(benchmark::State& state) {
    constexpr int Calls = 200000;
    for (auto _ : state) {
        Battle battle;
        auto* bare = battle.Add(Buffs);
        auto* skilled = battle.Add(Buffs);
        // Declared after battle, so the attributes are destroyed before the actor they follow. The
        // unique_ptr keeps each one at a fixed address while the vector grows.
        std::vector<std::unique_ptr<SkillAttribute>> skills;
        for (int i = 0; i < 7; ++i) {
            skills.push_back(std::make_unique<SkillAttribute>());
            skills.back()->Init(8, 1.5f, skilled->PersonAttr(), 10);
        }
        // Makes a writer that alternates +0.01 and -0.01, so the additions cancel in pairs instead
        // of piling up over 200,000 calls. The sign lives inside the returned lambda, which is why
        // it is mutable and why each actor's writer starts again with plus.
        auto write = [](PersonAttribute& attr) {
            float sign = 1;
            return [&attr, sign]() mutable {
                attr.AddBuffValue(127, sign * 0.01f);
                sign = -sign;
            };
        };
        const double skilledNs = PerCall(Calls, write(*skilled->PersonAttr()));
        const double bareNs = PerCall(Calls, write(*bare->PersonAttr()));
        state.counters["seven_skills_ns"] = skilledNs;
        state.counters["no_skills_ns"] = bareNs;
        state.counters["seven_over_none"] = skilledNs / bareNs;
    }
}
BENCHMARK(BM_BuffWriteWithSevenSkills)->Iterations(1)->Unit(benchmark::kMillisecond);

// A circle skill of radius 10 whose use sends its own moments by the clock, one frame apart.
class TimedAreaSkill final : public SkillBase {
public:
    // The base Init has to come first: cfgData has been moved from by the next line, so the area
    // is read back through SkillCfg().
    void Init(Person* owner, std::shared_ptr<const Orvex::Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        _skillRange = SkillRangeCircle::FromArea(*owner, *SkillCfg());
    }
    void Used() override {
        SkillBase::Used();
        constexpr float F = 1.0f / 30;
        // The moments fall at 0, 1, 2, 3 and 4 thirtieths of a second. F equals the step the
        // benchmark drives the engine with, so a use needs about four frames to reach its last
        // moment.
        messages.SendMsgOneDamage(0, F, 2 * F, 3 * F, 4 * F, _person);
    }

private:
    // A member and not a local of Used, because the later moments are still due after Used has
    // returned.
    SendSkillMsgManual messages;
};

// Gives constant answers, so the game counts as started throughout and a death has no effect on
// the flow.
class BenchFlow final : public IBattleFlow {
public:
    GameMode CurrentMode() const override { return GameMode::Ulmarch; }
    bool isRunBackGround() const override { return false; }
    bool isGameStart() const override { return true; }
    Player* ControllPlayer() const override { return nullptr; }
    void OnPlayerDie(Player&) override {}
};

// Runs a skill along the game's own path: a config row is served to the skill table, the registry
// maps it to TimedAreaSkill, the hero is initialised with it in slot 0, and each use is driven to
// its exit by engine steps. The row and the class must be in place before hero->Init is given the
// skill list.
void BM_TimedAreaSkillBesideDirectHits(benchmark::State& state) {
    constexpr int Uses = 10000;
    constexpr std::uint32_t Entry = 9600;
    for (auto _ : state) {
        Battle battle;
        BenchFlow flow;
        BattleServices::InstallFlow(&flow);
        Orvex::Config::Skill rows;
        auto* row = rows.add_contents();
        // Two ids are at work: the skill list names the row by its key, 9600, while the row's
        // skill id, 960, selects the class registered below.
        row->set_key(Entry);
        auto& skill = *row->mutable_value();
        skill.set_skillid(960);
        auto* values = skill.add_properties()->add_skillvalue();
        values->add_value(1);
        values->add_staticvalue(0);
        auto* area = skill.add_area();
        area->set_shapetype(2);
        // The farthest enemy stands at (4.5, -4), about 6.0 from the origin, so a radius of 10
        // covers all 30 and a use can be set against 30 direct hits.
        area->add_shapevalue(10);
        const auto previous = Orvex::Config::ConfigReader::ReadFunc();
        const std::string bytes = rows.SerializeAsString();
        // Only the skill table is replaced; other names still go to the previous reader. The
        // lambda refers to bytes and previous, so both must live until the reader is put back.
        Orvex::Config::ConfigReader::SetReadFunc(
            [&](const std::string& name) -> std::optional<Orvex::Config::TableBytes> {
                if (name == Orvex::Config::SkillTable::TableName())
                    return Orvex::Config::TableBytes::Borrowed(bytes);
                return previous(name);
            });
        // Makes the table read again, now through the replaced reader.
        Orvex::Config::SkillTable::ReloadConfigStatic();
        // Kept in a named object that lasts to the end of the iteration; a temporary would be gone
        // before the hero is initialised.
        const SkillRegistry::TestEntries classes(
            {{960, "TimedAreaSkill", &MakeSkillComponent<TimedAreaSkill>}});

        auto list = std::make_shared<SkillList>();
        auto entry = std::make_shared<PersonSkillData>();
        entry->ID = Entry;
        entry->level = 1;
        list->Add(entry);
        // Built by hand instead of through battle.Add, which passes an empty skill list.
        auto* hero = platform::GameObject::Create("Hero")->AddComponent<Person>();
        hero->Init(&Buffs, list, battle.level, 1, 0, 0, 0, 0, Orvex::Config::ElementType::None,
                   MonsterRacial::None);
        hero->GetGameObject()->AddComponent<PersonAttack>();
        for (auto* enemy : Crowd(battle))
            battle.roster.CurrentMonsters.push_back({enemy, RosterMonster::MonsterType::normal});

        int frames = 0;
        int unfinished = 0;
        const auto start = Clock::now();
        for (int i = 0; i < Uses; ++i) {
            // A refused use counts as unfinished and steps no frames.
            if (!hero->TryUseSkill(0)) {
                ++unfinished;
                continue;
            }
            // Stops as soon as the hero leaves the skill. The cap of ten frames, against the four
            // or so a use needs, keeps a use that never exits from looping forever.
            for (int f = 0; f < 10 && hero->isInSkill; ++f, ++frames)
                platform::Engine::Instance().Step(1.0f / 30);
            unfinished += hero->isInSkill ? 1 : 0;
        }
        const double useNs =
            std::chrono::duration<double, std::nano>(Clock::now() - start).count() / Uses;
        // Prices the same number of frames with no use started, then spreads them over the uses.
        // With 50,000 frames for 10,000 uses at 200 ns a frame, that is 5 frames or 1,000 ns per
        // use.
        const double framesNs =
            PerCall(frames, [] { platform::Engine::Instance().Step(1.0f / 30); }) * frames / Uses;

        SkillAttribute attr;
        attr.Init(0, 1, hero->PersonAttr(), 0);
        // Collected before timing, so the direct pass measures the hits and not the walk through
        // the roster's entries.
        std::vector<Person*> targets;
        for (const auto& monster : battle.roster.CurrentMonsters)
            targets.push_back(monster.person);
        const double directNs = PerCall(Uses, [&] {
            for (auto* target : targets) {
                bool isDie = false;
                benchmark::DoNotOptimize(
                    target->TakeSkillDamage(attr.SkillAttack, hero, isDie, false, false, false));
            }
        });
        // Put back before bytes goes out of scope, then reloaded so that later benchmarks do not
        // find this row in the table.
        Orvex::Config::ConfigReader::SetReadFunc(previous);
        Orvex::Config::SkillTable::ReloadConfigStatic();
        // Refused or cut-off uses would make the mean look cheaper than a full use, so the run is
        // marked as failed. The call does not leave the function, and the counters below are still
        // set.
        if (unfinished > 0)
            state.SkipWithError("a use did not run to its exit");
        state.counters["use_ns"] = useNs;
        state.counters["frames_ns"] = framesNs;
        state.counters["direct_ns"] = directNs;
        state.counters["use_over_direct"] = useNs / directNs;
        // Leaves out what the engine spends on frames anyway. With 9,000 ns a use, 1,000 ns of
        // frames and 4,000 ns of direct hits, use_over_direct is 2.25 and this is 2.0.
        state.counters["skill_over_direct"] = (useNs - framesNs) / directNs;
    }
}
BENCHMARK(BM_TimedAreaSkillBesideDirectHits)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
