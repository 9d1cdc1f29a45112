/*
 * Owns the one tutorial scene that can be built at a time and connects it to the battle through
 * the tutorial seams. InstallTutorialScenes registers the script kinds and resources and fills the
 * seams. SceneReady then tries out a map's scene, BuildScene loads it and begins its script, and
 * the remaining seams ask the running script for its state. EndTutorialScene removes the scene,
 * and uninstalling clears the seams and ends whatever is still built.
 */
#include "features/progression/guide/TutorialScenes.h"

#include <memory>
#include <stdexcept>

#include "battle/modes/IGameModeProTutorial.h"
#include "battle/monsters/TrigerStopSpawnMonster.h"
#include "features/progression/guide/FirstLoginTutorial.h"
#include "features/progression/guide/FirstLoginTutorial2.h"
#include "features/progression/guide/TutorialShared.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "features/progression/guide/timeline/TimelineSpawns.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace Orvex::Guide {
namespace {

constexpr const char* kFirstTutorialMap = "TeachMap";
constexpr const char* kSecondTutorialMap = "TeachPart";

// The single owner of the built scene, created on first use. It returns a reference so that
// callers can replace or reset the pointer itself; null means that nothing is built.
std::unique_ptr<TimelineScene>& BuiltTutorialScene() {
    static std::unique_ptr<TimelineScene> scene;
    return scene;
}

// The scene's text, or an error naming what is missing.
std::string TutorialSceneText(std::string_view map) {
    const std::string resource = TutorialSceneResource(map);
    auto text = platform::Resources::Load<platform::TextAsset>(resource);
    if (!text)
        throw std::invalid_argument("Timeline scene \"" + resource + "\": not found");
    return text->Text();
}

// Only these two maps have scripted content. For others, building returns false without a log and
// SceneReady returns true, so ordinary maps are not held up.
bool Scripted(std::string_view map) {
    return map == kFirstTutorialMap || map == kSecondTutorialMap;
}

}  // namespace

std::string TutorialSceneResource(std::string_view map) {
    return "Timelines/" + std::string(map);
}

TimelineScene* CurrentTutorialScene() {
    return BuiltTutorialScene().get();
}

void EndTutorialScene() {
    auto& scene = BuiltTutorialScene();
    // Makes a call without a scene, or a second call, do nothing; GotoBattle and uninstalling can
    // both end the same scene.
    if (!scene)
        return;
    if (platform::GameObject* root = scene->Root())
        platform::GameObject::Destroy(root);
    scene.reset();
}

bool BuildTutorialScene(const std::string& map) {
    if (!Scripted(map))
        return false;
    auto& scene = BuiltTutorialScene();
    // The old scene is removed before the new one is loaded, so two scripts are not present
    // together, and a failed load leaves nothing built.
    if (scene) {
        scene->Destroy();
        scene.reset();
    }
    try {
        // A missing text and a text that does not load both throw here, before the assignment, so
        // the pointer stays null. On success the scene is stored before its script begins, and
        // CurrentTutorialScene already returns it during Begin.
        scene = TimelineScene::Load(TutorialSceneText(map));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tutorial scene of ") + map + ": " + e.what());
        return false;
    }
    platform::GameObject* root = scene->Root();
    if (map == kFirstTutorialMap) {
        if (auto* script = root->GetComponentInChildren<FirstLoginTutorial>(true)) {
            script->Begin();
            return true;
        }
    } else if (auto* script = root->GetComponentInChildren<FirstLoginTutorial2>(true)) {
        script->Begin();
        return true;
    }
    Flint::FlintLog::LogError(
        "tutorial scene of " + map + ": no " +
        (map == kFirstTutorialMap ? "FirstLoginTutorial" : "FirstLoginTutorial2"));
    // A scene without its script cannot run the tutorial, so it counts as a failed build: it is
    // destroyed and the pointer cleared, and CurrentTutorialScene returns nullptr again.
    scene->Destroy();
    scene.reset();
    return false;
}

namespace {

// The second tutorial's two portals as its stop trigger reaches them: those of the running script,
// none outside it.
class TutorialWaveSpawners final : public Data::ITutorialWaveSpawners {
public:
    // Looks up the script on each call, so the result follows the script that is running now. It
    // is nullptr both when there is no script and when the portal object is gone.
    Data::ISpawnWaveMonsterInfo* port1() override {
        FirstLoginTutorial2* script = FirstLoginTutorial2::Instance();
        return script != nullptr ? script->port1.Get() : nullptr;
    }
    Data::ISpawnWaveMonsterInfo* port2() override {
        FirstLoginTutorial2* script = FirstLoginTutorial2::Instance();
        return script != nullptr ? script->port2.Get() : nullptr;
    }
};

// One instance with a fixed address: the installed interface is a raw pointer to it, and
// uninstalling compares against that address.
TutorialWaveSpawners& WaveSpawners() {
    static TutorialWaveSpawners spawners;
    return spawners;
}

}  // namespace

void InstallTutorialScenes() {
    RegisterFirstLoginTutorialKind();
    Data::ITutorialWaveSpawners::Install(&WaveSpawners());
    RegisterFirstLoginTutorial2Kind();
    RegisterTutorialResources();
    auto& seams = Data::TutorialSceneSeams::Current();
    seams.BuildScene = &BuildTutorialScene;
    seams.SceneReady = [](std::string_view map) {
        if (!Scripted(map))
            return true;
        // A broken scene skips the tutorial as a missing map.
        try {
            // A trial load that is destroyed at once and never stored, so checking a map does not
            // disturb a scene that is already built.
            TimelineScene::Load(TutorialSceneText(map))->Destroy();
            return true;
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("tutorial scene of ") + std::string(map) + ": " +
                                      e.what());
            return false;
        }
    };
    seams.ScriptRunning = [] {
        return FirstLoginTutorial::Instance() != nullptr ||
               FirstLoginTutorial2::Instance() != nullptr;
    };
    seams.BossDragon = []() -> Data::Monster* {
        FirstLoginTutorial* script = FirstLoginTutorial::Instance();
        return script != nullptr ? script->TakeBossDragon() : nullptr;
    };
    seams.SpawnerConfigs = []() -> std::array<std::uint32_t, 2> {
        const FirstLoginTutorial2* script = FirstLoginTutorial2::Instance();
        if (script == nullptr)
            return {};
        // A portal that is unset or already destroyed counts as 0. With the first one gone and the
        // second configured as 7, the result is {0, 7}; without a running script it is {0, 0}.
        const auto config = [](const platform::WeakRef<SpawnWaveMonsterInfo>& port) {
            return port ? port->MonsterIdInBossFightCfg() : 0u;
        };
        return {config(script->port1), config(script->port2)};
    };
}

void UninstallTutorialScenes() {
    // Withdraws the spawners only if they are still the ones installed here, so that another
    // implementation installed since stays in place.
    if (Data::ITutorialWaveSpawners::Instance() == &WaveSpawners())
        Data::ITutorialWaveSpawners::Install(nullptr);
    auto& seams = Data::TutorialSceneSeams::Current();
    seams.BuildScene = {};
    seams.SceneReady = {};
    seams.ScriptRunning = {};
    seams.BossDragon = {};
    seams.SpawnerConfigs = {};
    EndTutorialScene();
}

}  // namespace Orvex::Guide
