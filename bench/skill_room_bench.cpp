// The fighting room of FightingRoom.h with skill sets beside the same room without them: the hero
// with its three hero skills (runes fitted) and the artifact's, one supporter with the death-save
// shield and two with the damage aura, thirty monsters with two stat passives and the aura;
// cool-downs run fifty times as fast and the hero uses every ready slot, each use's moments sent at
// once. 3,000 frames each; the mean frame of both, their ratio and the casts (every use and aura
// pulse that hits, the "skill cast" lines) counted.
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FightingRoom.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/PersonSkillData.h"

namespace {

using namespace Orvex::Data;
using Clock = std::chrono::steady_clock;

constexpr int Frames = 3000;

class SkillRoomFlow final : public IBattleFlow {
public:
    GameMode CurrentMode() const override { return GameMode::Ulmarch; }
    bool isRunBackGround() const override { return false; }
    bool isGameStart() const override { return true; }
    Player* ControllPlayer() const override { return nullptr; }
    void OnPlayerDie(Player&) override {}
};

std::shared_ptr<PersonSkillData> Entry(std::uint32_t id, std::int32_t level,
                                       PersonSkillData::ChildSkills children = {}) {
    auto entry = std::make_shared<PersonSkillData>();
    entry->ID = id;
    entry->level = level;
    if (!children.empty())
        entry->childSkills = std::move(children);
    return entry;
}

void Give(Person& person, const std::vector<std::shared_ptr<PersonSkillData>>& entries) {
    auto list = std::make_shared<SkillList>();
    for (const auto& entry : entries)
        list->Add(entry);
    auto* set = person.personSkill();
    set->Init(list, false, false, false);
    set->AddCoolDownRation(49);
}

struct Frames3000 {
    double frameNs = 0;
    int heroUses = 0;
    int casts = 0;  // "skill cast" lines: every use and every aura pulse that hits
};

Frames3000 RoomFrames(bool skills) {
    SkillRoomFlow flow;  // outlives the battle, which installs it
    BenchSupport::Battle battle(7);
    BattleServices::InstallFlow(&flow);
    BenchSupport::InstallNoEffects();
    // Statuses are not part of this measure: every one is refused, as a status not taking hold.
    BattleServices::InstallTryAddEffect(
        [](Person&, std::uint32_t, const std::vector<std::any>&) { return false; });
    BenchSupport::FightingRoom(battle, true);
    BattleEventLog::Begin();
    Person* hero = battle.roster.AllPlayers.front()->person;
    if (skills) {
        Give(*hero, {Entry(1305, 4, {{501, 4}, {1005, 4}}), Entry(502, 2),
                     Entry(1375, 4, {{515, 4}, {1075, 4}}),
                     Entry(144000, 3, {{4000, 3}, {4001, 3}, {4002, 3}})});
        const std::uint32_t supporters[] = {5004, 5007, 5007};
        for (int i = 1; i <= 3; ++i)
            Give(*battle.roster.AllPlayers[i]->person, {Entry(supporters[i - 1], 1)});
        for (const auto& monster : battle.roster.CurrentMonsters)
            Give(*monster.person, {Entry(2000, 1), Entry(2011, 1), Entry(5008, 1)});
    }
    Frames3000 result;
    auto& engine = platform::Engine::Instance();
    const auto start = Clock::now();
    for (int f = 0; f < Frames; ++f) {
        if (skills) {
            // Each use runs its four moments at once, so the next slot may follow.
            for (int slot = 0; slot < 4; ++slot) {
                if (!hero->TryUseSkill(slot))
                    continue;
                ++result.heroUses;
                for (const char* moment : {"AnimMsgSkilingBegine", "AnimMsgPlaySound",
                                           "AnimMsgEnableSkillDamage", "AnimMsgSkilExit"})
                    hero->GetGameObject()->SendMessage(moment);
            }
        }
        engine.Step(BenchSupport::Frame);
    }
    result.frameNs =
        std::chrono::duration<double, std::nano>(Clock::now() - start).count() / Frames;
    BattleEventLog::End();
    for (const auto& line : BattleEventLog::Lines())
        result.casts += line.find(" skill cast ") != std::string::npos ? 1 : 0;
    return result;
}

void BM_SkillRoomBesideBareRoom(benchmark::State& state) {
    for (auto _ : state) {
        const Frames3000 bare = RoomFrames(false);
        const Frames3000 withSkills = RoomFrames(true);
        state.counters["bare_frame_us"] = bare.frameNs / 1000;
        state.counters["skills_frame_us"] = withSkills.frameNs / 1000;
        state.counters["ratio"] = withSkills.frameNs / bare.frameNs;
        state.counters["casts"] = withSkills.casts;
        state.counters["hero_uses"] = withSkills.heroUses;
    }
}
BENCHMARK(BM_SkillRoomBesideBareRoom)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
