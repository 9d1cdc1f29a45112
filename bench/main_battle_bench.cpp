// The real main battle and fuller rooms of it. The sample character's main battle after the
// auto-login (`--fast` on the in-process server, seed 7) for 600 game seconds, timed in the client's
// CPU seconds beside the same executable stepping its start menu (twenty times as many driven
// frames, as a menu frame costs little): game seconds per CPU second and µs a frame. The battles run
// on a returning player's data folder, where the player's settings store already exists (made
// before the timing with the defaults a new install reads, so the battle is the same): on a new
// install the battle's first settings save (the smart-idle switch, minutes in) creates the store
// with a key derivation, a cost of the install, not of the battle. The same battles on a new
// install's empty folder take turns with them and are printed beside. The same battle with rooms
// of 30: the client on the bench's copies of the application's files and the local server's tables,
// where each wave holds 30 monsters and each spawn group 30 places (the
// sample team, the HUD, the in-process server, deaths and waves as in the waves of 4), with the
// actors on the field and the cost per actor a frame beside the waves of 4's. Then the main
// mode's waves on the same map with rooms of 30 monsters: the hero alone fighting through the forest
// map's rooms as its room triggers tell the monster manager, whose main-mode generator spawns the
// next wave of 30 in the next room as the last one dies; game seconds per CPU second. Then rooms of
// 10, 30, 100 and 300 goblins against four sample heroes in the largest room of the forest map (its
// floors, walls and room triggers), the goblins dying and coming back in waves: µs per actor a
// frame.
#include "CpuTime.h"
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Configs/Stage.pb.h"
#include "FightingRoom.h"
#include "HeroBattleSeams.h"
#include "MedianRatioReporter.h"
#include "PlayClient.h"
#include "ReturningDevice.h"
#include "battle/actors/BattleMessages.h"
#include "battle/effects/EffectManager.h"
#include "battle/maps/MapManager.h"
#include "battle/maps/MapScenes.h"
#include "battle/maps/Room.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/SampleMonsters.h"
#include "battle/team/Player.h"
#include "battle/team/SampleHero.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/modes/StageTable.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "support/CheckoutPaths.h"

namespace {

namespace fs = std::filesystem;
using namespace Orvex::Data;

// CPU seconds (user and system) of one run of the client on a fresh data folder (a copy of
// `device` when it is given), its output discarded, with `extraEnvironment` ("NAME=value") beside
// this process's; negative when it did not exit 0.
double CpuSeconds(std::vector<std::string> args, const fs::path& data,
                  std::vector<std::string> extraEnvironment = {},
                  const BenchSupport::ReturningDevice* device = nullptr) {
    BenchSupport::ClientCommand command(::TestSupport::ClientExe().c_str(), std::move(args), data);
    if (device != nullptr)
        device->CopyTo(data);
    std::vector<char*> environment;
    for (std::string& entry : extraEnvironment)
        environment.push_back(entry.data());
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.push_back(*entry);
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 01, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, command.argv[0], &actions, nullptr, command.argv.data(),
                               environment.data());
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

// The actors on the field on average between `from` and `to` game seconds, read from a battle log
// ("<frame> <seconds> <event> <name> ..."): the hero and the supporters from their spawn on (a
// fallen one comes back), a monster from its spawn to its death or until a room is drawn anew (the
// team's restart after its fall and a new floor clear the monsters left).
double ActorsOnField(const fs::path& log, double from, double to) {
    std::ifstream in(log);
    std::map<std::string, double> monsters;  // name -> since
    double actorSeconds = 0;
    const auto add = [&](double since, double until) {
        actorSeconds += std::max(0.0, std::min(until, to) - std::max(since, from));
    };
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long frame = 0;
        double seconds = 0;
        std::string event, name;
        if (!(fields >> frame >> seconds >> event))
            continue;
        fields >> name;
        const bool hero = name.rfind("Player", 0) == 0 || name.rfind("support_", 0) == 0;
        if (event == "spawn" && hero) {
            add(seconds, to);
        } else if (event == "spawn") {
            if (const auto it = monsters.find(name); it != monsters.end())
                add(it->second, seconds);
            monsters[name] = seconds;
        } else if (event == "death" && !hero) {
            if (const auto it = monsters.find(name); it != monsters.end()) {
                add(it->second, seconds);
                monsters.erase(it);
            }
        } else if (event == "start-room-drawn") {
            for (const auto& [left, since] : monsters)
                add(since, seconds);
            monsters.clear();
        }
    }
    for (const auto& [name, since] : monsters)
        add(since, to);
    return to > from ? actorSeconds / (to - from) : 0;
}

// The bench's copies of the application's files and the local server's tables with rooms of 30:
// every stage's waves hold 30 monsters (18 or 22 of them melee, as the in-process rooms below),
// and every map's monster spawn group has 30 places, its own and a grid of 6 by 5 a metre apart
// around its middle. The client reads them through ULMARCH_STREAMING_ASSETS and
// ULMARCH_SERVER_TABLES.
struct FilesOf30 {
    explicit FilesOf30(const fs::path& root) : root_(root) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        const fs::path source(::TestSupport::SourceDir());
        fs::copy(source / "assets", root_ / "assets", fs::copy_options::recursive);
        fs::copy(source / "tools" / "devserver" / "data", root_ / "tables",
                 fs::copy_options::recursive);
        Rewrite(root_ / "tables" / "Stage.json", [](nlohmann::ordered_json& stages) {
            for (auto& [id, stage] : stages["Contents"].items()) {
                for (auto& level : stage["LevelEvents"]) {
                    auto& monsters = level["Monsters"];
                    monsters["MonsterNum"] = 30;
                    monsters["MonsterGroup"] = {18, 22};
                }
            }
        });
        for (const auto& entry : fs::directory_iterator(root_ / "assets" / "Resources" / "Maps")) {
            if (entry.path().extension() == ".json")
                Rewrite(entry.path(), PlacesOf30InMap);
        }
    }
    ~FilesOf30() { fs::remove_all(root_); }
    FilesOf30(const FilesOf30&) = delete;
    FilesOf30& operator=(const FilesOf30&) = delete;

    std::vector<std::string> Environment() const {
        return {"ULMARCH_STREAMING_ASSETS=" + (root_ / "assets" / "streaming").string(),
                "ULMARCH_SERVER_TABLES=" + (root_ / "tables").string()};
    }

private:
    template <class Edit>
    static void Rewrite(const fs::path& path, Edit edit) {
        nlohmann::ordered_json doc;
        {
            std::ifstream in(path);
            doc = nlohmann::ordered_json::parse(in);
        }
        edit(doc);
        std::ofstream(path) << doc.dump(1);
    }

    static void PlacesOf30InMap(nlohmann::ordered_json& map) {
        if (!map.contains("spawnPoints"))
            return;
        auto& points = map["spawnPoints"];
        std::map<std::pair<std::string, int>, std::vector<nlohmann::ordered_json>> groups;
        for (const auto& point : points) {
            if (point.value("kind", std::string()) == "monster")
                groups[{point.value("room", std::string()), point.value("group", 0)}].push_back(
                    point);
        }
        for (const auto& [key, own] : groups) {
            double middle[3] = {0, 0, 0};
            for (const auto& point : own) {
                for (int axis = 0; axis < 3; ++axis)
                    middle[axis] += point["position"][axis].get<double>() / own.size();
            }
            for (int i = static_cast<int>(own.size()); i < 30; ++i) {
                nlohmann::ordered_json place = own.front();
                place["name"] = own.front()["name"].get<std::string>() + "_x" + std::to_string(i);
                place["position"] = {middle[0] - 2.5 + i % 6, middle[1], middle[2] - 2.0 + i / 6};
                points.push_back(std::move(place));
            }
        }
    }

    fs::path root_;
};

std::vector<std::string> BattleArgs(double seconds, const fs::path& log) {
    return {"--auto-login", "--sample-gear",
            "--fast",       "--no-follow",
            "--seed",       "7",
            "--seconds",    std::to_string(static_cast<int>(seconds)),
            "--battle-log", log.string()};
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The main battle of seed 7 over the ten minutes after the first half minute, on the sample's files
// (`files` null: waves of 4) or the bench's, on a returning player's folder; the actors on the field
// are read from the longer run's battle log. The same runs on a new install's folder, in turn with
// them, are the fresh_ counters; their battle log must be the returning player's.
void MainBattle(benchmark::State& state, const char* name, const FilesOf30* files) {
    const fs::path dir = RunFolder(name);
    const fs::path log = dir.string() + ".log", freshLog = dir.string() + "-fresh.log";
    const std::vector<std::string> environment =
        files != nullptr ? files->Environment() : std::vector<std::string>{};
    const BenchSupport::ReturningDevice device(
        dir.string() + "-device", [&](const fs::path& first) {
            CpuSeconds(BattleArgs(ShortRun, first.string() + ".log"), first, environment);
            fs::remove(first.string() + ".log");
        });
    if (!device.Made()) {
        state.SkipWithError("the returning player's settings store was not made");
        return;
    }
    const auto battle = [&](double seconds, const fs::path& to,
                            const BenchSupport::ReturningDevice* from) {
        return CpuSeconds(BattleArgs(seconds, to), dir, environment, from);
    };
    static int round = 0;
    for (auto _ : state) {
        // The folders take turns at going first, so neither always runs on a warmer machine.
        const bool freshFirst = round++ % 2 == 1;
        double freshShort = 0, freshLong = 0;
        const auto fresh = [&] {
            freshShort = battle(ShortRun, freshLog, nullptr);
            freshLong = battle(LongRun, freshLog, nullptr);
        };
        if (freshFirst)
            fresh();
        const double shortCpu = battle(ShortRun, log, &device);
        const double longCpu = battle(LongRun, log, &device);
        if (!freshFirst)
            fresh();
        Report(state, shortCpu, longCpu, Played);
        if (FileText(log) != FileText(freshLog))
            state.SkipWithError("the returning player's battle is not the new install's");
        if (freshShort > 0 && freshLong > freshShort) {
            state.counters["fresh_game_s_per_cpu_s"] = Played / (freshLong - freshShort);
            state.counters["fresh_us_per_frame"] = (freshLong - freshShort) * 1e6 / (Played * 30);
        }
        const double actors = ActorsOnField(log, ShortRun, LongRun);
        state.counters["actors"] = actors;
        if (actors > 0 && longCpu > shortCpu)
            state.counters["us_per_actor_frame"] =
                (longCpu - shortCpu) * 1e6 / (Played * 30) / actors;
        if (actors > 0 && freshLong > freshShort)
            state.counters["fresh_us_per_actor_frame"] =
                (freshLong - freshShort) * 1e6 / (Played * 30) / actors;
    }
    fs::remove_all(dir);
    fs::remove(log);
    fs::remove(freshLog);
}

void BM_MainBattle(benchmark::State& state) {
    MainBattle(state, "ulmarch-main-battle-bench", nullptr);
}
BENCHMARK(BM_MainBattle)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

// The same battle with rooms of 30.
void BM_MainBattleRoomsOf30(benchmark::State& state) {
    const FilesOf30 files(RunFolder("ulmarch-main-battle-bench-files"));
    MainBattle(state, "ulmarch-main-battle-bench-30", &files);
}
BENCHMARK(BM_MainBattleRoomsOf30)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond);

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

// The bench's data: the sample stages with rooms of 30 monsters a wave, two thirds of them melee
// (the sample's waves hold 4).
void StagesOf30() {
    const auto& sampleRead = Orvex::Config::ConfigReader::ReadFunc();
    const auto sample = sampleRead ? sampleRead("Stage") : std::nullopt;
    Orvex::Config::Stage stages;
    if (!sample || !stages.ParseFromString(std::string(sample->View())))
        return;
    for (auto& entry : *stages.mutable_contents()) {
        for (auto& level : *entry.mutable_value()->mutable_levelevents()) {
            auto* monsters = level.mutable_monsters();
            monsters->set_monsternum(30);
            monsters->clear_monstergroup();
            monsters->add_monstergroup(18);
            monsters->add_monstergroup(22);
        }
    }
    auto bytes = std::make_shared<const std::string>(stages.SerializeAsString());
    auto restore = sampleRead;
    Orvex::Config::ConfigReader::SetReadFunc(
        [bytes, restore](const std::string& name) -> std::optional<Orvex::Config::TableBytes> {
            if (name == "Stage")
                return Orvex::Config::TableBytes::Borrowed(*bytes);
            return restore ? restore(name) : std::nullopt;
        });
    Orvex::Config::StageTable::ReloadConfigStatic();
    Orvex::Config::ConfigReader::SetReadFunc(std::move(restore));
}

// Thirty places at each monster spawn point of the map, a grid of 6 by 5 a metre apart around the
// point (the map's own six among them where they fall on it): the bench's places, the map's rooms.
void PlacesOf30(const std::vector<Room*>& rooms) {
    for (Room* room : rooms) {
        for (platform::Transform* point : room->MonsterPoints()) {
            const platform::Vector3 middle = point->Position();
            for (int i = point->ChildCount(); i < 30; ++i) {
                auto* place = platform::GameObject::Create(
                    point->GetGameObject()->Name() + "_" + std::to_string(i),
                    point->GetGameObject());
                place->GetTransform()->SetPosition(
                    middle + platform::Vector3{-2.5f + static_cast<float>(i % 6), 0,
                                               -2.0f + static_cast<float>(i / 6)});
            }
        }
    }
}

// The main mode's waves on the forest map with rooms of 30: the sample hero, the monster manager
// with the main mode's generator on the bench's stages, the map's rooms with 30 places at each
// spawn point. Counts the waves spawned, the monsters fallen and the rooms the hero entered.
struct RoomsOf30 {
    RoomsOf30() : battle(7) {
        StagesOf30();
        platform::Paths::SetDataPath(fs::path(::TestSupport::SourceDir()) / "assets");
        SampleHero::Register();
        SampleMonsters::Register();
        BattleServices::InstallFlow(&flow);
        BattleServices::InstallStats(&stats);
        MapScenes::Register();
        maps = platform::GameObject::Create("MapManager")->AddComponent<MapManager>();
        BattleServices::InstallMapManager(maps);
        EffectManager::AddTo(*platform::GameObject::Create("GameManager"));
        // The client's own effect templates: without them each appearance, hit and death logs a
        // failed load in place of the effect the game plays.
        EffectManager::RegisterSampleTemplates();
        monsters = platform::GameObject::Create("Monsters")->AddComponent<MonsterManager>();
        auto load = battle.host.StartCoroutine(maps->GenerateAsync({}, "Map_Forest", {}));
        while (load.IsRunning())
            platform::Engine::Instance().Step(BenchSupport::Frame);
        Room* start = maps->StartRoom();
        std::vector<Room*> rooms = start->ConnectedRooms();
        rooms.push_back(start);
        PlacesOf30(rooms);

        auto& broker = platform::rx::MessageBroker::Default();
        broker.Receive<MessageParamSpawnNewMonsters>()
            .Subscribe([this](const MessageParamSpawnNewMonsters&) { ++waves; })
            .AddTo(counts);
        broker.Receive<MessageParamDie>()
            .Subscribe([this](const MessageParamDie& e) {
                if (e.target != nullptr && e.target->IsMonster)
                    ++deaths;
            })
            .AddTo(counts);
        broker.Receive<MessageParamEnterDoor>()
            .Subscribe([this](const MessageParamEnterDoor&) { ++entries; })
            .AddTo(counts);

        auto model = std::make_shared<UserData>();
        *model->AllBuff() = {{105, 1e12f}, {100, 60}, {102, 1}, {103, 1}};
        auto* object =
            platform::Resources::Load<platform::Prefab>("Client/Characters/Player")->Instantiate();
        object->GetTransform()->SetPosition(start->SpawnPosPlayer()->Position());
        hero = object->AddComponent<Player>();
        hero->InitData = model;
        hero->Init();
        flow.hero = hero;
        entry.person = hero->person();
        battle.roster.AllPlayers = {&entry};
        battle.roster.ControllPlayer = &entry;
        monsters->SetIMonster(&generator);
        monsters->Init();
        monsters->GenerateMonsterForStartRoom(start, 1);
        hero->StartRun();
    }
    ~RoomsOf30() {
        counts.Dispose();
        monsters->DestroyInterface();
        monsters->SetIMonster(nullptr);
    }
    // One frame; returns the actors in the battle.
    int Frame() {
        platform::Engine::Instance().Step(BenchSupport::Frame);
        return 1 + static_cast<int>(monsters->CurrentMonsters().size());
    }

    BenchSupport::Battle battle;
    BenchSupport::RunningBattle flow;
    BenchSupport::NoStats stats;
    MapManager* maps = nullptr;
    MonsterManager* monsters = nullptr;
    IMonsterUlmarch generator;
    Player* hero = nullptr;
    RosterPlayer entry;
    platform::rx::CompositeDisposable counts;
    int waves = 0, deaths = 0, entries = 0;
};

// CPU seconds of this process so far, user and system.
double ProcessCpuSeconds() {
    return CpuSeconds(RUSAGE_SELF);
}

// Rooms of 30 for 120 game seconds after a warm-up of 10 (a room of 30 takes the hero about a
// minute), timed in this process's CPU seconds (user and system): game seconds per CPU second and
// µs a frame, with the waves, deaths and room entries in those frames.
void BM_RoomsOf30(benchmark::State& state) {
    constexpr int WarmFrames = 300, Frames = 3600;
    for (auto _ : state) {
        RoomsOf30 rooms;
        for (int i = 0; i < WarmFrames; ++i)
            rooms.Frame();
        const int waves = rooms.waves, deaths = rooms.deaths, entries = rooms.entries;
        double actors = 0;
        const double start = ProcessCpuSeconds();
        for (int i = 0; i < Frames; ++i)
            actors += rooms.Frame();
        const double cpu = ProcessCpuSeconds() - start;
        state.SetIterationTime(cpu);
        state.counters["actors"] = actors / Frames;
        state.counters["waves"] = rooms.waves - waves;
        state.counters["deaths"] = rooms.deaths - deaths;
        state.counters["room_entries"] = rooms.entries - entries;
        state.counters["game_s_per_cpu_s"] = Frames / 30.0 / cpu;
        state.counters["us_per_frame"] = cpu * 1e6 / Frames;
    }
}
BENCHMARK(BM_RoomsOf30)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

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
            battle_.Add(o, BenchSupport::WaveMonsterBuffs, true)
                ->GetComponent<PersonAttack>()
                ->Init();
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
            std::printf(
                "main_battle: on a new install's folder %.0f game s per CPU s, %.1f us a "
                "frame\n",
                battle->second.Counter("fresh_game_s_per_cpu_s"),
                battle->second.Counter("fresh_us_per_frame"));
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
        if (const auto rooms = medians.find("BM_MainBattleRoomsOf30");
            rooms != medians.end() && rooms->second.Counter("us_per_frame") > 0) {
            std::printf(
                "main_battle: the client's battle with rooms of 30, %.0f game s per CPU s, %.1f us "
                "a frame, %.1f actors on the field (target: at least 1000)\n",
                rooms->second.Counter("game_s_per_cpu_s"), rooms->second.Counter("us_per_frame"),
                rooms->second.Counter("actors"));
            std::printf(
                "main_battle: rooms of 30 on a new install's folder %.0f game s per CPU s, "
                "%.1f us a frame\n",
                rooms->second.Counter("fresh_game_s_per_cpu_s"),
                rooms->second.Counter("fresh_us_per_frame"));
            if (battle != medians.end() && battle->second.Counter("us_per_actor_frame") > 0) {
                const double four = battle->second.Counter("us_per_actor_frame");
                const double thirty = rooms->second.Counter("us_per_actor_frame");
                std::printf(
                    "main_battle: per actor a frame, rooms of 30 %.2f us, waves of 4 %.2f us "
                    "(%.1f actors): %.2f times (target: at most 1.5)\n",
                    thirty, four, battle->second.Counter("actors"), thirty / four);
                const double freshFour = battle->second.Counter("fresh_us_per_actor_frame");
                const double freshThirty = rooms->second.Counter("fresh_us_per_actor_frame");
                if (freshFour > 0)
                    std::printf(
                        "main_battle: per actor a frame on a new install's folder, rooms of 30 "
                        "%.2f us, waves of 4 %.2f us: %.2f times\n",
                        freshThirty, freshFour, freshThirty / freshFour);
            }
        }
        if (const auto rooms = medians.find("BM_RoomsOf30");
            rooms != medians.end() && rooms->second.Counter("us_per_frame") > 0) {
            std::printf(
                "main_battle: the hero alone in rooms of 30, %.0f game s per CPU s, %.1f us a "
                "frame, %.1f actors\n",
                rooms->second.Counter("game_s_per_cpu_s"), rooms->second.Counter("us_per_frame"),
                rooms->second.Counter("actors"));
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
