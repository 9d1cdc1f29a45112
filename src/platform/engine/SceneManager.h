// Makes, loads and unloads scenes. A single-mode load replaces every loaded scene except the one that
// survives loads (DontDestroyOnLoad); it happens at the start of the next frame, like the engine's own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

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
};

}  // namespace platform
