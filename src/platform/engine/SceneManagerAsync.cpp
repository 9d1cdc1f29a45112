// The asynchronous side of the scene manager: load and unload operations and the scene-loaded event.
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace platform {

namespace detail {
const SceneManager::SceneBuilder* FindSceneBuilder(std::string_view name);
void NotifySceneLoaded(Scene& scene, LoadSceneMode mode);
}  // namespace detail

namespace {

// A requested load whose scene is not built yet. Name and mode are kept because NotifySceneLoaded
// gets no operation and finds it by these two.
struct PendingLoad {
    std::string Name;
    LoadSceneMode Mode;
    std::shared_ptr<AsyncOperation> Operation;
};

struct SceneEvents {
    Event<Scene*, LoadSceneMode> Loaded;
    std::vector<PendingLoad> Pending;  // asynchronous loads not built yet, in request order
};

// Made once and never deleted, so the pointer captured by the reset hook stays valid. A reset
// empties the contents and keeps the object, and the hook is added only once.
SceneEvents& Events() {
    static SceneEvents* events = [] {
        auto* made = new SceneEvents();
        Engine::Instance().AddResetHook([made] {
            made->Loaded.Clear();
            made->Pending.clear();
        });
        return made;
    }();
    return *events;
}

// Both parameters are taken by value and so live in the coroutine frame: the operation stays alive
// over the wait even if the caller drops it.
Routine UnloadNextFrame(Scene* scene, std::shared_ptr<AsyncOperation> operation) {
    co_await NextFrame{};
    // Another call may have unloaded the scene during the wait; the operation completes either
    // way.
    if (scene->IsLoaded()) {
        SceneManager::UnloadScene(scene);
    }
    operation->Complete();
}

}  // namespace

void detail::NotifySceneLoaded(Scene& scene, LoadSceneMode mode) {
    SceneEvents& events = Events();
    // A throwing handler is logged and goes no further, so the matching operation below still
    // completes.
    try {
        events.Loaded.Invoke(&scene, mode);
    } catch (...) {
        EngineLog::Exception(std::current_exception(),
                             "a scene-loaded handler of '" + scene.Name() + "'");
    }
    // Completes at most one operation per built scene, the oldest match. Two additive requests for
    // the same name are thus answered one by one, in request order.
    for (auto it = events.Pending.begin(); it != events.Pending.end(); ++it) {
        if (it->Name == scene.Name() && it->Mode == mode) {
            // Taken out and erased before Complete, so a new LoadSceneAsync made in reaction
            // cannot disturb an iterator still in use.
            auto operation = std::move(it->Operation);
            events.Pending.erase(it);
            operation->Complete();
            return;
        }
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    // Copies the name, since the next statement moves it away.
    Events().Pending.push_back({name, mode, operation});
    LoadScene(std::move(name), mode);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto operation = std::make_shared<AsyncOperation>();
    // The null test comes first, as the others need a scene.
    if (!scene || !scene->IsLoaded() || scene == DontDestroyOnLoadScene()) {
        EngineLog::Error("UnloadSceneAsync: the scene is not loaded.");
        operation->Complete();
        return operation;
    }
    RoutineRunner::Main().StartCoroutine(UnloadNextFrame(scene, operation));
    return operation;
}

bool SceneManager::IsSceneInBuild(std::string_view name) {
    return detail::FindSceneBuilder(name) != nullptr;
}

Event<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() {
    return Events().Loaded;
}

}  // namespace platform
