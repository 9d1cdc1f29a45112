// Other players' fights fast-forwarded on driven frames of 1/30 s: a world boss fight of 60 s
// (the hero, its 3 supporters and 3 other players' actors against one boss, each other actor's
// damage fed to the boss once a second as its push lands) and a duel of a hero with 4 assisters a
// side, each beside the same arena with the drivers and owners off (the bare frame cost): game
// seconds per wall second and the ratio to the bare frames. The target is at least 100 game
// seconds per wall second. Wall times are the median of five runs.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "FightingRoom.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "platform/engine/Engine.h"

namespace {

using BenchSupport::Battle;
using BenchSupport::Frame;
using Clock = std::chrono::steady_clock;

constexpr int kSeconds = 60;
constexpr int kFrames = kSeconds * 30;

struct Arena {
    int allies;
    int monsters;
    // Runs once a game second, given the allies and the monsters.
    std::function<void(const std::vector<Orvex::Data::Person*>&,
                       const std::vector<Orvex::Data::Person*>&)>
        everySecond;
};

// Wall seconds of kFrames frames of the arena, fighting or bare.
double Play(const Arena& arena, bool fighting) {
    Battle battle(7);
    BenchSupport::FightingRoom(battle, fighting, arena.allies, arena.monsters);
    std::vector<Orvex::Data::Person*> allies, monsters;
    for (auto* p : battle.roster.AllPlayers)
        allies.push_back(p->person);
    for (const auto& m : battle.roster.CurrentMonsters)
        monsters.push_back(m.person);
    auto& engine = platform::Engine::Instance();
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        if (fighting && arena.everySecond && f % 30 == 0)
            arena.everySecond(allies, monsters);
        engine.Step(Frame);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(const Arena& arena, bool fighting) {
    std::array<double, 5> runs{};
    for (double& r : runs)
        r = Play(arena, fighting);
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

void Report(const char* name, const Arena& arena) {
    const double fight = Median(arena, true);
    const double bare = Median(arena, false);
    const double rate = kSeconds / fight;
    const double bareRate = kSeconds / bare;
    std::printf("%s: %.0f game s per wall s (%d game s in %.3f wall s, %.1f us a frame)\n", name,
                rate, kSeconds, fight, fight / kFrames * 1e6);
    std::printf(
        "%s: bare arena %.0f game s per wall s (%.1f us a frame); ratio %.3f (target: at least 100 "
        "game s per wall s)\n",
        name, bareRate, bare / kFrames * 1e6, rate / bareRate);
}

}  // namespace

int main() {
    // The last three allies are the other players; the boss is the one monster.
    Report("world boss with three other players",
           {7, 1, [](const auto& allies, const auto& monsters) {
                for (std::size_t i = allies.size() - 3; i < allies.size(); ++i)
                    monsters[0]->TakeDamage(allies[i]->PersonAttr()->AttackValue, allies[i], false,
                                            false, true);
            }});
    Report("duel of four assisters a side", {5, 5, {}});
    return 0;
}
