// The fixture of the battle start, teardown and respawn tests: the flow fixture on the forest map
// with the real map loader, monster manager, pools and effects, the stand-in camera, and test mode
// pairs registered under the game-mode class names. Each process notes its phases and deaths in
// `trace`; its postProc builds the hero and fills the start room, BeforeRunProc releases the
// heroes, and a death in a mode that respawns starts the respawn. The scene seams note their calls.
#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BattleTargetFakes.h"
#include "FlowFixture.h"
#include "battle/flow/BattleEffectTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleTargets.h"
#include "battle/flow/GameModeRegistry.h"
#include "battle/flow/StandInCamera.h"
#include "battle/maps/Map.h"
#include "battle/effects/EffectManager.h"
#include "battle/maps/MapManager.h"
#include "battle/maps/MapScenes.h"
#include "battle/maps/Room.h"
#include "battle/modes/IGameModePro.h"
#include "battle/monsters/FloorGenerator.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/SampleMonsters.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/MonsterTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "platform/engine/EngineLog.h"

namespace Orvex::Data::Test {

// The HUD as the flow tests see it: the fade-in and the hero's HP bar noted in `calls`, the other
// calls a test listens to through the hooks it sets.
class RecordingHud final : public BattleHudTargets {
public:
    explicit RecordingHud(std::vector<std::string>& calls) : calls_(calls) {}
    void FadeIn() override { calls_.push_back("fade in"); }
    void HidePlayerHp(bool hide) override { calls_.push_back(hide ? "hp off" : "hp on"); }
    void InitHero(Player& hero) override {
        if (initHero)
            initHero(hero);
    }
    void ResetState() override {
        if (resetState)
            resetState();
    }
    void HidePortalSlider(bool hide) override {
        if (hidePortalSlider)
            hidePortalSlider(hide);
    }
    bool OnTop() override { return onTop && onTop(); }

    std::function<void(Player&)> initHero;
    std::function<void()> resetState;
    std::function<void(bool)> hidePortalSlider;
    std::function<bool()> onTop;

private:
    std::vector<std::string>& calls_;
};

// The screen effects: the respawn's blurs noted in `calls`, the clean-up through `destroyAll`.
class RecordingEffects final : public BattleEffectTargets {
public:
    explicit RecordingEffects(std::vector<std::string>& calls) : calls_(calls) {}
    void ClearToFuzzy(platform::Camera&, float) override { calls_.push_back("blur"); }
    void FuzzyToClear(platform::Camera&, float) override { calls_.push_back("unblur"); }
    void DestroyAllEffect() override {
        if (destroyAll)
            destroyAll();
    }

    std::function<void()> destroyAll;

private:
    std::vector<std::string>& calls_;
};

// The field: the fog and the environment's change noted in `calls`, the town's menus on screen as
// `townMenusActive` says (not by default).
class RecordingField final : public BattleFieldTargets {
public:
    explicit RecordingField(std::vector<std::string>& calls) : calls_(calls) {}
    void SetFog(bool on) override { calls_.push_back(on ? "fog on" : "fog off"); }
    platform::Routine LerpToNewEnvironment(Style style) override {
        calls_.push_back("environment " + (style != nullptr ? style->scene() : "-"));
        co_return;
    }
    bool TownMenusActive() override { return townMenusActive && townMenusActive(); }

    std::function<bool()> townMenusActive;

private:
    std::vector<std::string>& calls_;
};

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class TraceProcess : public IGameModePro {
public:
    explicit TraceProcess(std::string name, bool respawns = true)
        : name(std::move(name)), respawns(respawns) {}
    platform::Routine preLoad(Progress onProgress) override {
        Note("preLoad");
        if (onProgress) {
            onProgress(0.5f);
            onProgress(1);
        }
        co_return;
    }
    platform::Routine postProc(Progress onProgress, int floor) override {
        Note("postProc");
        auto* manager = GameManager::Instance();
        manager->ControllPlayer()->Init();
        auto* monsters = MonsterManager::Instance();
        monsters->Init();
        monsters->GenerateMonsterForStartRoom(BattleServices::MapManager().StartRoom(),
                                              floor > 0 ? floor : 1);
        if (onProgress)
            onProgress(1);
        co_return;
    }
    platform::Routine lastProc(Progress) override {
        Note("lastProc");
        co_return;
    }
    platform::Routine BeforeRunProc(Progress) override {
        Note("BeforeRunProc");
        GameManager::Instance()->AllPlayerRun();
        if (beforeRun)
            beforeRun();
        co_return;
    }
    void onPlayerDie(Player& player) override {
        Note("onPlayerDie");
        if (respawns)
            GameManager::Instance()->ReSpawn(&player);
    }
    void onMonsterDie(Monster&) override {}
    void Dispose() override { Note("Dispose"); }

    void Note(const std::string& what) { Trace().push_back(name + "." + what); }
    std::string name;
    bool respawns;
    std::function<void()> beforeRun;  // a test's last word before the fighting starts
};

class TraceGenerator final : public IMonsterManager {
public:
    explicit TraceGenerator(std::string name) : name(std::move(name)) {}
    bool GenerateMonster(Room* room, platform::Transform* at, int floor) override {
        return floor_.GenerateMonster(room, at, floor);
    }
    bool GenerateBoss(Room* room, platform::Transform* at, int floor) override {
        return floor_.GenerateBoss(room, at, floor);
    }
    void KillMonster(Monster& monster) override { floor_.KillMonster(monster); }
    void Start() override { floor_.Start(); }
    void Destroy() override {
        Trace().push_back(name + ".Destroy");
        floor_.Destroy();
    }
    std::string name;

private:
    FloorGenerator floor_;
};

class StartFixture : public FlowFixture {
protected:
    void SetUp() override {
        Trace().clear();
        for (const char* name :
             {"IGameModeProUlmarch", "IGameModeFirstInUlmarch", "IGameModeProVsPlayer",
              "IGameModeProSubStory", "IGameModeProVsBoss", "IGameModeProMystery"}) {
            GameModeRegistry::RegisterProcess(
                name, [name] { return std::make_shared<TraceProcess>(name); });
        }
        for (const char* name : {"IMonsterUlmarch", "IMonsterVSBoss", "IMonsterMystery"}) {
            GameModeRegistry::RegisterGenerator(
                name, [name] { return std::make_shared<TraceGenerator>(name); });
        }
        FlowFixture::SetUp();
        BattleServices::InstallRoster(&manager->Roster);
        tables.LoadSample<Config::MonsterPropertyTable>();
        tables.LoadSample<Config::MonsterTable>();
        tables.LoadSample<Config::StageTable>();
        tables.LoadSample<Config::MapStyleConfigTable>();
        SampleMonsters::Register();
        StandInCamera::Register();
        MapScenes::Register();
        maps = platform::GameObject::Create("MapManager")->AddComponent<MapManager>();
        BattleServices::InstallMapManager(maps);
        EffectManager::RegisterSampleTemplates();
        EffectManager::AddTo(*manager->GetGameObject());
        // The effects played at a parent (the spawn effect among them) are recorded by name.
        auto installed = BattleServices::InstalledEffects();
        installed.PlayEffectAtParent = [this, play = installed.PlayEffectAtParent](
                                           const std::string& effect, platform::Transform* parent,
                                           float duration, const platform::Vector3& offset,
                                           float scale) {
            played.push_back(effect);
            return play(effect, parent, duration, offset, scale);
        };
        BattleServices::InstallEffects(std::move(installed));
        monsters = platform::GameObject::Create("MonsterManager")->AddComponent<MonsterManager>();
        // The signed-in player is the sample hero of the fixture, strong enough to clear a room.
        *UserData::Instance().AllBuff() = {{105, 1e6f}, {100, 50}, {102, 1}, {103, 1}};
        field = std::make_shared<RecordingField>(calls);
        BattleFieldTargets::Install(field);
        recordingHud = std::make_shared<RecordingHud>(calls);
        BattleHudTargets::Install(recordingHud.get());
        Hub().showMainMenuButton = [this](bool on) {
            calls.push_back(on ? "main menu on" : "main menu off");
        };
        recordingEffects = std::make_shared<RecordingEffects>(calls);
        BattleEffectTargets::Install(recordingEffects);
        // A routine that throws ends with an exception line, not an error: keep both.
        platform::EngineLog::SetSink([this](platform::LogType level, const std::string& line) {
            if (level == platform::LogType::Error || level == platform::LogType::Exception)
                engineErrors.push_back(line);
        });
        Step();
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& e : errors)
                std::cerr << "error: " << e << "\n";
            for (const auto& e : engineErrors)
                std::cerr << "engine: " << e << "\n";
            std::cerr << BattleEventLog::Text();
        }
        BattleTargets::Reset();
        GameModeRegistry::Reset();
        FlowFixture::TearDown();
    }

    // Runs a start to its end (at most 10 s of frames); the progress values land in `progress`.
    void Start(GameMode mode, bool background = false, std::uint32_t battleCfgId = 0,
               std::shared_ptr<UserData> useData = nullptr) {
        progress.clear();
        // The mode entry points take the floor from the signed-in player before they start.
        manager->_currentFloor = static_cast<std::int32_t>(UserData::Instance().Floor()->Value());
        auto routine = manager->StartGame(
            mode, "Map_Forest", nullptr, [this](float p) { progress.push_back(p); }, background,
            battleCfgId, std::move(useData));
        auto running = manager->StartCoroutine(std::move(routine));
        for (int frame = 0; frame < 300 && running.IsRunning(); ++frame)
            Step();
        ASSERT_FALSE(running.IsRunning());
    }

    StandInCamera* Camera() const { return dynamic_cast<StandInCamera*>(manager->_playerCamera); }

    bool Logged(const std::string& kind) const {
        for (const auto& line : BattleEventLog::Lines()) {
            if (line.find(" " + kind) != std::string::npos)
                return true;
        }
        return false;
    }

    // The room the last respawn placed the hero in, by the name it logged.
    Room* RespawnRoom() {
        std::string name;
        for (const auto& line : BattleEventLog::Lines()) {
            const auto at = line.find(" respawn Player ");
            if (at != std::string::npos)
                name = line.substr(at + 16);
        }
        for (auto* room : maps->CurrentMap() != nullptr ? maps->CurrentMap()->AllRooms()
                                                        : std::vector<Room*>{}) {
            if (room->Name() == name)
                return room;
        }
        return nullptr;
    }
    static void ExpectAtSpawnPoint(Player& hero, Room& room) {
        ASSERT_NE(room.SpawnPosPlayer(), nullptr);
        const auto want = room.SpawnPosPlayer()->Position();
        const auto got = hero.GetTransform()->Position();
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }

    MapManager* maps = nullptr;
    std::vector<std::string> played;  // effects played at a parent, in order
    MonsterManager* monsters = nullptr;
    std::vector<float> progress;
    std::vector<std::string> calls;
    std::shared_ptr<RecordingHud> recordingHud;
    std::shared_ptr<RecordingEffects> recordingEffects;
    std::shared_ptr<RecordingField> field;
};

}  // namespace Orvex::Data::Test
