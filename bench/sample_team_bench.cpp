// The sample team fast-forwarded: the fighting room of FightingRoom.h (the hero, three supporters,
// 30 goblins) where the supporters carry the sample character's skills (1001: active 5007 and six
// talents; 1002: active 5004; 1009: active 6130, passive 6131 and six talents) and an assister
// (1061) uses support skill 6051 on the hero, with statuses admitted as in the game; beside the same
// room with the supporters' and the assister's skill lists empty. 60 game seconds on driven frames
// of 1/30 s each; the rooms take turns, seven runs each, and the medians are reported (the ratio on CPU time). Prints game seconds per wall second
// (target: at least 100) and the frame ratio to the room without the skills (target: at most 1.3).
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FightingRoom.h"
#include "HeroBattleSeams.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillTeamSeams.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/statuses/StatusEventLog.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/engine/Routine.h"

namespace {

using namespace Orvex::Data;
using Clock = std::chrono::steady_clock;

constexpr int kSeconds = 60;
constexpr int kFrames = kSeconds * 30;
constexpr int kRuns = 7;

// What the supporter skills ask of the supporter's own component: always in reach and attacking
// (the room's fighters swing all the time), the skill's animation done at once.
struct BenchSupporter final : Flint::FlintBehaviour, ISkillSupporter {
    Person* SupportPerson() const override { return GetComponent<Person>(); }
    Player* AttachPlayer() const override { return nullptr; }
    bool IsEnemyInRange() const override { return true; }
    bool IsInAttackAnim() const override { return true; }
    SkillAttackType AtkType() const override { return atkType; }
    platform::Event<bool>& InAttackState() override { return inAttack; }
    std::uint32_t SupporterId() const override { return id; }
    platform::Routine UseSkill() override { co_return; }
    bool IsInSkill() const override { return inSkill; }
    void SetIsInSkill(bool value) override { inSkill = value; }
    bool IsMoveLocked() const override { return moveLocked; }
    void SetMoveLocked(bool value) override { moveLocked = value; }

    std::uint32_t id = 0;
    SkillAttackType atkType = SkillAttackType::Physical;
    platform::Event<bool> inAttack;
    bool inSkill = false;
    bool moveLocked = false;
};

struct BenchAssister final : Flint::FlintBehaviour, ISkillAssister {
    Person* AttachPerson() const override { return assisted; }
    std::uint32_t SupporterId() const override { return 1061; }
    SkillAttackType AtkType() const override { return SkillAttackType::Magic; }

    Person* assisted = nullptr;
};

std::shared_ptr<PersonSkillData> Entry(std::uint32_t id) {
    if (id == 0)
        return nullptr;
    auto entry = std::make_shared<PersonSkillData>();
    entry->ID = id;
    entry->level = 1;
    return entry;
}

// Slots as the supporter's list has them: active, passive, artifact skill, then six talents.
void Give(Person& person, const std::vector<std::uint32_t>& slots) {
    auto list = std::make_shared<SkillList>();
    for (const std::uint32_t id : slots)
        list->Add(Entry(id));
    person.personSkill()->Init(list, false, false, false);
}

struct Team {
    std::uint32_t id;
    SkillAttackType atkType;
    std::vector<std::uint32_t> slots;
};

const Team kTeam[] = {
    {1001, SkillAttackType::Physical, {5007, 0, 0, 10570, 10580, 10590, 10610, 10640, 10740}},
    {1002, SkillAttackType::Physical, {5004}},
    {1009, SkillAttackType::Magic, {6130, 6131, 0, 10600, 10620, 10650, 10680, 10700, 10720}},
};

// The process's CPU seconds: the machine is shared, so the ratio is taken on CPU time.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Run {
    double wall = 0;
    double cpu = 0;
    int casts = 0;     // "skill cast" lines
    int statuses = 0;  // statuses admitted
    int monstersLeft = 0;
};

Run Play(bool skills) {
    BenchSupport::RunningBattle flow;  // outlives the battle, which installs it
    BenchSupport::Battle battle(7);
    BattleServices::InstallFlow(&flow);
    BenchSupport::InstallNoEffects();
    StatusAdmission::Install();
    BenchSupport::FightingRoom(battle, true);
    Person* hero = battle.roster.AllPlayers.front()->person;
    for (int i = 1; i <= 3; ++i) {
        Person& supporter = *battle.roster.AllPlayers[i]->person;
        auto* seam = supporter.GetGameObject()->AddComponent<BenchSupporter>();
        seam->id = kTeam[i - 1].id;
        seam->atkType = kTeam[i - 1].atkType;
        Give(supporter, skills ? kTeam[i - 1].slots : std::vector<std::uint32_t>{});
    }
    auto* assisterObject = platform::GameObject::Create("Assister");
    assisterObject->AddComponent<BenchAssister>()->assisted = hero;
    const std::vector<BuffData> assisterBuffs{
        {105, 1000}, {100, 10}, {110, 20}, {102, 1}, {103, 1}};
    auto* assister = battle.Add(assisterObject, assisterBuffs, false);
    Give(*assister, skills ? std::vector<std::uint32_t>{6051} : std::vector<std::uint32_t>{});

    Run run;
    const auto previousSink = StatusEventLog::SetSink([&run](const StatusEvent& e) {
        run.statuses += e.kind == StatusEvent::Kind::Admitted ? 1 : 0;
    });
    BattleEventLog::Begin();
    auto& engine = platform::Engine::Instance();
    const auto start = Clock::now();
    const double cpuStart = CpuSeconds();
    for (int f = 0; f < kFrames; ++f)
        engine.Step(BenchSupport::Frame);
    run.cpu = CpuSeconds() - cpuStart;
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& monster : battle.roster.CurrentMonsters)
        run.monstersLeft += monster.person->HP() > 0 ? 1 : 0;
    BattleEventLog::End();
    StatusEventLog::SetSink(previousSink);
    for (const auto& line : BattleEventLog::Lines())
        run.casts += line.find(" skill cast ") != std::string::npos ? 1 : 0;
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Side {
    double wall = 0, cpu = 0;
    Run last;
};

}  // namespace

int main() {
    // The two rooms take turns, so a slow phase of the machine falls on both.
    std::vector<double> wall[2], cpu[2];
    Side side[2];
    for (int i = 0; i < kRuns; ++i) {
        for (int s = 0; s < 2; ++s) {
            side[s].last = Play(s == 0);
            wall[s].push_back(side[s].last.wall);
            cpu[s].push_back(side[s].last.cpu);
        }
    }
    for (int s = 0; s < 2; ++s) {
        side[s].wall = Median(wall[s]);
        side[s].cpu = Median(cpu[s]);
    }
    const Side& withSkills = side[0];
    const Side& bare = side[1];
    std::printf(
        "sample team: %.0f game s per wall s (%d game s in %.3f wall s, %.1f us CPU a frame; %d "
        "casts, %d statuses admitted, %d of 30 goblins left)\n",
        kSeconds / withSkills.wall, kSeconds, withSkills.wall, withSkills.cpu / kFrames * 1e6,
        withSkills.last.casts, withSkills.last.statuses, withSkills.last.monstersLeft);
    std::printf(
        "without supporter skills: %.0f game s per wall s (%.1f us CPU a frame; %d of 30 goblins "
        "left); frame ratio %.3f (targets: at least 100 game s per wall s, ratio at most 1.3)\n",
        kSeconds / bare.wall, bare.cpu / kFrames * 1e6, bare.last.monstersLeft,
        withSkills.cpu / bare.cpu);
    return 0;
}
