// Makes, loads and unloads scenes. A single-mode load replaces every loaded scene except the one that
// survives loads (DontDestroyOnLoad); it happens at the start of the next frame, like the engine's own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Event.h"

namespace platform {

class AsyncOperation;
class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    // Builds the content of a scene of that name when it is loaded.
    using SceneBuilder = std::function<void(Scene& scene)>;

    // Where new objects go; there is always one (an empty "Main" scene at start-up).
    static Scene* GetActiveScene();
    // False when the scene is not loaded.
    static bool SetActiveScene(Scene* scene);

    // A new empty loaded scene, at once.
    static Scene* CreateScene(std::string name);

    // Queues the load for the start of the next frame: unloads the other scenes (Single), makes the
    // scene, runs its builder when one is registered, and makes it active (Single).
    static void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects at once and marks it unloaded; false for the load-surviving scene.
    static bool UnloadScene(Scene* scene);

    static void RegisterSceneBuilder(std::string name, SceneBuilder builder);

    // Loaded scenes, without the load-surviving one.
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);

    // The scene of objects kept across loads.
    static Scene* DontDestroyOnLoadScene();

    // --- asynchronous loads (SceneManagerAsync.cpp) ---------------------------------------------

    // Queues the load like LoadScene; the operation completes (progress 0, then 1) in the frame the
    // scene is built, right after SceneLoaded has run for it.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the scene in the routine pass of the next frame and completes then; a scene that is not
    // loaded (or is the load-surviving one) gives an operation that is done at once, with an error logged.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    // A builder is registered under this name: the scene can be loaded.
    static bool IsSceneInBuild(std::string_view name);
    // Fired in the frame's scene step after each scene is built (single loads after the old scenes went,
    // with the new scene active). Handlers are dropped at Engine::Reset.
    static Event<Scene*, LoadSceneMode>& SceneLoaded();
};

}  // namespace platform
