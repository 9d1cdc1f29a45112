/*
 * Passes the static scene calls on to the engine's world and keeps the table of scene builders.
 * Scene state lives in the world, while the builders sit in a function-local static, so a change
 * of world leaves them registered. FindSceneBuilder opens that table to code outside this unit;
 * IsSceneInBuild answers from it.
 */
#include "platform/engine/SceneManager.h"

#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace platform {

namespace {

// Asked anew on each call, so no reference to a world is held between calls.
World& TheWorld() {
    return Engine::Instance().GetWorld();
}

// Builders outlive the world: they register once, at start-up.
std::vector<std::pair<std::string, SceneManager::SceneBuilder>>& Builders() {
    static std::vector<std::pair<std::string, SceneManager::SceneBuilder>> builders;
    return builders;
}

}  // namespace

namespace detail {

const SceneManager::SceneBuilder* FindSceneBuilder(std::string_view name) {
    for (const auto& [key, builder] : Builders()) {
        // An entry with an empty function counts as not registered.
        if (key == name && builder) {
            // Points into the vector: registering a new name can move the entries, so the pointer
            // must not be kept across that.
            return &builder;
        }
    }
    return nullptr;
}

}  // namespace detail

Scene* SceneManager::GetActiveScene() {
    return TheWorld().ActiveScene();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    return TheWorld().SetActiveScene(scene);
}

Scene* SceneManager::CreateScene(std::string name) {
    return TheWorld().CreateScene(std::move(name));
}

void SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
    TheWorld().QueueLoad(std::move(name), mode);
}

bool SceneManager::UnloadScene(Scene* scene) {
    return TheWorld().UnloadScene(scene);
}

void SceneManager::RegisterSceneBuilder(std::string name, SceneBuilder builder) {
    for (auto& [key, value] : Builders()) {
        if (key == name) {
            // Replacing in place keeps each name unique, so the lookup finds the latest builder.
            value = std::move(builder);
            return;
        }
    }
    Builders().emplace_back(std::move(name), std::move(builder));
}

int SceneManager::SceneCount() {
    return static_cast<int>(TheWorld().LoadedScenes().size());
}

Scene* SceneManager::GetSceneAt(int index) {
    const auto& loaded = TheWorld().LoadedScenes();
    // The sign is tested before the cast, which would turn -1 into a huge index. With two loaded
    // scenes, 0 and 1 give a scene, -1 and 2 give nullptr.
    return index >= 0 && static_cast<size_t>(index) < loaded.size()
               ? loaded[static_cast<size_t>(index)]
               : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // When loaded scenes share a name, the first in the world's order wins.
    for (Scene* scene : TheWorld().LoadedScenes()) {
        if (scene->Name() == name) {
            return scene;
        }
    }
    return nullptr;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    return TheWorld().SurvivingScene();
}

}  // namespace platform
