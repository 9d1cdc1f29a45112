// The real main battle and fuller rooms of it. The sample character's main battle after the
// auto-login (`--fast` on the in-process server, seed 7) for 600 game seconds, timed in the client's
// CPU seconds beside the same executable stepping its start menu (twenty times as many driven
// frames, as a menu frame costs little): game seconds per CPU second and µs a frame. Then rooms of
// 10, 30, 100 and 300 goblins against four sample heroes in the largest room of the forest map (its
// floors, walls and room triggers), the goblins dying and coming back in waves: µs per actor a
// frame.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FightingRoom.h"
#include "MedianRatioReporter.h"
#include "PlayClient.h"
#include "support/CheckoutPaths.h"

namespace {

namespace fs = std::filesystem;
using namespace Orvex::Data;

// CPU seconds (user and system) of one run of the client on a fresh data folder, its output
// discarded; negative when it did not exit 0.
double CpuSeconds(std::vector<std::string> args, const fs::path& data) {
    BenchSupport::ClientCommand command(::TestSupport::ClientExe().c_str(), std::move(args), data);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 01, 0);
    pid_t pid = 0;
    const int rc =
        posix_spawn(&pid, command.argv[0], &actions, nullptr, command.argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (rc != 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A data folder of this process alone: two benchmarks run at once on one machine would otherwise
// empty each other's folder under a running client.
fs::path RunFolder(const char* name) {
    return fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

constexpr double ShortRun = 30, LongRun = 630;  // game seconds; the login's cost cancels out
constexpr double Played = LongRun - ShortRun;
// A start-menu frame costs about 1 us, so its 600 s come to about 0.013 s of CPU, less than the
// spread of the client's start-up between two runs: the menu is driven twenty times as long.
constexpr double MenuPlayed = 20 * Played;

// The client's CPU seconds are the manual time and the counters; the CPU column is this process's.
void Report(benchmark::State& state, double shortCpu, double longCpu, double played) {
    if (shortCpu < 0 || longCpu < 0) {
        state.SkipWithError("a client run failed");
        return;
    }
    if (longCpu <= shortCpu) {
        state.SkipWithError("the longer client run took no more CPU than the shorter one");
        return;
    }
    const double cpu = longCpu - shortCpu;
    state.SetIterationTime(cpu);
    state.counters["client_cpu_s"] = cpu;
    state.counters["game_s_per_cpu_s"] = played / cpu;
    state.counters["us_per_frame"] = cpu * 1e6 / (played * 30);
}

// The main battle of seed 7 over the ten minutes after the first half minute.
void BM_MainBattle(benchmark::State& state) {
    const fs::path dir = RunFolder("ulmarch-main-battle-bench");
    const auto battle = [&](double seconds) {
        return CpuSeconds({"--auto-login", "--sample-gear", "--fast", "--seed", "7", "--seconds",
                           std::to_string(static_cast<int>(seconds))},
                          dir);
    };
    for (auto _ : state)
        Report(state, battle(ShortRun), battle(LongRun), Played);
    fs::remove_all(dir);
}
BENCHMARK(BM_MainBattle)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

// The same executable on its start menu, without a login: the frame loop, the UI and the server
// alone, a frame's cost over many more frames than the battle's.
void BM_StartMenu(benchmark::State& state) {
    const fs::path dir = RunFolder("ulmarch-main-battle-bench-menu");
    const auto menu = [&](double seconds) {
        return CpuSeconds({"--fast", "--frames", std::to_string(static_cast<int>(seconds * 30))},
                          dir);
    };
    for (auto _ : state)
        Report(state, menu(ShortRun), menu(ShortRun + MenuPlayed), MenuPlayed);
    fs::remove_all(dir);
}
BENCHMARK(BM_StartMenu)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

// Four heroes in the forest map's third room (26 by 10 m) and `monsters` goblins in waves: a fallen
// goblin lies two seconds, then goes, and once half a wave has gone the room fills up again.
struct ForestRoom {
    ForestRoom(BenchSupport::Battle& battle, int monsters) : battle_(battle), size_(monsters) {
        platform::Paths::SetDataPath(fs::path(::TestSupport::SourceDir()) / "assets");
        platform::MapAsset::Load("Maps/Map_Forest")->Instantiate();
        for (int i = 0; i < 4; ++i) {
            auto* o = SampleFighters::Create("Client/Characters/Player",
                                             {-3.0f + 2.0f * static_cast<float>(i), 0, 12});
            battle.Add(o, BenchSupport::RoomHeroBuffs, false)->GetComponent<PersonAttack>()->Init();
            o->AddComponent<SampleFighterOwner>()->Wire(true);
        }
        battle.roster.ControllPlayer = battle.players.front().get();
        Fill();
    }

    // One frame; returns the actors that took part.
    int Frame() {
        platform::Engine::Instance().Step(BenchSupport::Frame);
        auto& monsters = battle_.roster.CurrentMonsters;
        const int actors = 4 + static_cast<int>(monsters.size());
        for (auto it = monsters.begin(); it != monsters.end();) {
            Person* person = it->person;
            if (person->isDie() && ++fallen_[person] > 60) {
                fallen_.erase(person);
                platform::GameObject::DestroyImmediate(person->GetGameObject());
                it = monsters.erase(it);
                ++gone_;
            } else {
                ++it;
            }
        }
        if (2 * static_cast<int>(monsters.size()) <= size_)
            Fill();
        return actors;
    }
    int Gone() const { return gone_; }

private:
    void Fill() {
        for (int i = static_cast<int>(battle_.roster.CurrentMonsters.size()); i < size_; ++i) {
            const int slot = next_++ % 300;
            const bool archer = slot % 3 == 2;
            const platform::Vector3 at{-11.0f + 0.8f * static_cast<float>(slot % 28), 0,
                                       13.0f + 0.7f * static_cast<float>(slot / 28)};
            auto* o = SampleFighters::Create(
                archer ? "Client/Monsters/Goblin_Archer" : "Client/Monsters/Goblin_Melee", at);
            battle_.Add(o, BenchSupport::WaveMonsterBuffs, true)->GetComponent<PersonAttack>()->Init();
            o->AddComponent<SampleFighterOwner>()->Wire(false);
        }
    }

    BenchSupport::Battle& battle_;
    int size_;
    int next_ = 0;
    int gone_ = 0;
    std::map<Person*, int> fallen_;  // frames since it fell
};

// A model kind warns once about its clip events' missing receivers, in the warm-up, not for every
// replacement goblin; the lines are counted, not written, so the timed loop writes nothing.
void BM_ForestRoom(benchmark::State& state, int monsters) {
    BenchSupport::Battle battle(7);
    ForestRoom room(battle, monsters);
    for (int i = 0; i < 30; ++i)
        room.Frame();
    const int goneBefore = room.Gone();
    const int warnedBefore = battle.warnings.Count();
    double actors = 0;
    for (auto _ : state)
        actors += room.Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["actors"] = actors / frames;
    state.counters["deaths"] = room.Gone() - goneBefore;
    state.counters["warnings"] = battle.warnings.Count() - warnedBefore;  // in the timed loop
}
// One name per size: the reporter keeps the medians by name.
BENCHMARK_CAPTURE(BM_ForestRoom, 10, 10)->MinTime(1)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ForestRoom, 30, 30)->MinTime(1)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ForestRoom, 100, 100)
    ->MinTime(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ForestRoom, 300, 300)
    ->MinTime(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The frames a profiler counts (callgrind's --toggle-collect): out of line, so it has a name.
[[gnu::noinline]] double CountedFrames(ForestRoom& room, int frames) {
    double actors = 0;
    for (int i = 0; i < frames; ++i)
        actors += room.Frame();
    return actors;
}

// `ULMARCH_FOREST_FRAMES=N main_battle_bench M` steps the room of M goblins through N frames after
// its warm-up and exits: equal work for an instruction count, whatever the profiler's slowness.
int ProfileRoom(int monsters, int frames) {
    BenchSupport::Battle battle(7);
    ForestRoom room(battle, monsters);
    for (int i = 0; i < 30; ++i)
        room.Frame();
    const int goneBefore = room.Gone();
    const double actors = CountedFrames(room, frames);
    std::printf("forest room of %d: %d frames, %.1f actors a frame, %d deaths\n", monsters, frames,
                actors / frames, room.Gone() - goneBefore);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* frames = std::getenv("ULMARCH_FOREST_FRAMES"))
        return ProfileRoom(argc > 1 ? std::atoi(argv[1]) : 300, std::max(1, std::atoi(frames)));
    MediansReporter reporter([](const MediansReporter::Medians& medians) {
        const auto battle = medians.find("BM_MainBattle");
        const auto menu = medians.find("BM_StartMenu");
        // The client's CPU time is in the counters (the medians' own CPU time is this process's).
        if (battle != medians.end() && battle->second.Counter("us_per_frame") > 0) {
            std::printf(
                "main_battle: %.0f game s per CPU s, %.1f us a frame (target: at least 1000)\n",
                battle->second.Counter("game_s_per_cpu_s"), battle->second.Counter("us_per_frame"));
            if (menu != medians.end() && menu->second.Counter("us_per_frame") > 0) {
                const double whole = battle->second.Counter("us_per_frame");
                const double alone = menu->second.Counter("us_per_frame");
                std::printf(
                    "main_battle: start menu alone %.2f us a frame, ratio battle / menu %.1f\n",
                    alone, whole / alone);
                // A frame is 1/30 s of game time: 33.3 us of CPU for 1,000 times real time.
                std::printf(
                    "main_battle: the battle's own part %.1f us a frame, %.0f times real "
                    "time\n",
                    whole - alone, 1e6 / 30 / (whole - alone));
            }
        }
        std::vector<std::pair<int, double>> perActor;
        for (const auto& [name, median] : medians) {
            if (name.rfind("BM_ForestRoom/", 0) != 0 || median.Counter("actors") <= 0)
                continue;
            perActor.emplace_back(std::stoi(name.substr(14)),
                                  median.cpu / median.Counter("actors"));
        }
        std::sort(perActor.begin(), perActor.end());
        for (const auto& [monsters, us] : perActor)
            std::printf("main_battle: room of %d monsters %.2f us per actor a frame\n", monsters,
                        us);
        double low = 0, high = 0;
        for (const auto& [monsters, us] : perActor) {
            if (monsters >= 30) {
                low = low == 0 ? us : std::min(low, us);
                high = std::max(high, us);
            }
        }
        if (low > 0)
            std::printf("main_battle: per actor, 30 to 300 monsters: %.2f times (target: 1.5)\n",
                        high / low);
    });
    return RunInterleaved(argc, argv, reporter);
}
