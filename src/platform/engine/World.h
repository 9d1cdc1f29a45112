// Everything the engine runs (internal): the scene objects and scenes, the flat lists of live behaviours the
// frame passes walk, the destroy queue, delayed calls, real-clock delays and the routine scheduler.
// Engine::Reset replaces it with a fresh one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Task.h"

namespace platform {

class Behaviour;
class Component;
class GameObject;
class Scene;
class Transform;

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Destroys every object (with their callbacks), routine, suspended task and timer.
    void Shutdown();

    RoutineScheduler& Routines() { return routines_; }

    // --- objects --------------------------------------------------------------------------------

    GameObject* CreateObject(std::string name, GameObject* parent, Scene* scene);
    // After a component joined its object: Awake and OnEnable when due.
    void Attached(Component& component);
    // Runs the activation callbacks of a subtree whose activity in the hierarchy changed.
    void SetHierarchyActive(GameObject& root, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    // The behaviour's class turned out not to define a per-frame callback (Behaviour's bits).
    void Lacks(Behaviour& behaviour, std::uint8_t callback);
    // Behaviour::SetUpdating.
    void SetUpdateIdle(Behaviour& behaviour, bool idle);

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);

    // Instance ids of the live behaviours (enabled on active objects), started ones first.
    std::vector<int> LiveBehaviourIds() const;

    // --- frame passes ---------------------------------------------------------------------------

    void RunStarts();
    void FixedUpdatePass();
    void UpdatePass();
    void InvokePass();
    void LateUpdatePass();
    void DestroyPass();
    void Compact();
    void RunDelays();
    void RunSceneLoads();

    // --- delayed calls --------------------------------------------------------------------------

    void AddInvoke(Behaviour& behaviour, std::string name, double delay, double repeat);
    // All of the behaviour's pending calls when `name` is null.
    void CancelInvoke(Behaviour& behaviour, const std::string_view* name);
    bool IsInvoking(const Behaviour& behaviour, const std::string_view* name) const;

    void AddDelay(double seconds, std::shared_ptr<detail::TaskState<void>> state);

    // --- scenes ---------------------------------------------------------------------------------

    Scene* ActiveScene() const { return activeScene_; }
    bool SetActiveScene(Scene* scene);
    Scene* CreateScene(std::string name);
    void QueueLoad(std::string name, LoadSceneMode mode) {
        pendingLoads_.push_back({std::move(name), mode});
    }
    bool UnloadScene(Scene* scene);
    const std::vector<Scene*>& LoadedScenes() const { return loaded_; }
    Scene* SurvivingScene() const { return surviving_; }
    // Loaded scenes, then the surviving one: the order of scene-wide searches.
    std::vector<Scene*> SearchOrder() const;

    // --- clones ---------------------------------------------------------------------------------

    GameObject* Clone(const GameObject& templ, GameObject* parent);

private:
    struct Invocation {
        int BehaviourId;
        std::string Name;
        double Due;     // scaled game time
        double Repeat;  // <= 0: once
        int FrameMark;  // frame it was scheduled in (never fires in that frame)
        bool Cancelled;
    };
    struct Delay {
        double Due;  // real clock
        std::shared_ptr<detail::TaskState<void>> State;
    };
    struct SceneLoad {
        std::string Name;
        LoadSceneMode Mode;
    };

    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b);
    void AddToLists(Behaviour& b);
    void RemoveFromLists(Behaviour& b);
    void FreeTree(GameObject* object);
    void DestroyCallbacks(GameObject& object);
    void Place(GameObject& object, GameObject* parent, Scene* scene);
    GameObject* CloneTree(const GameObject& source, GameObject* parent, Scene* scene);
    template <int Callback>
    void Pass(const char* context);
    // A started behaviour joins the lists of the callbacks its class does not lack; leaves one.
    void JoinCalls(Behaviour& b);
    void LeaveCall(Behaviour& b, int callback);

    std::vector<std::unique_ptr<GameObject>> objects_;  // every live object, in no particular order
    std::vector<Behaviour*> pendingStart_;              // live, Start not run yet (null: left)
    std::vector<Behaviour*> updating_;  // live and started, in start order (null: left)
    int holes_ = 0;                     // nulls in the two lists
    // Per callback (FixedUpdate, Update, LateUpdate), the entries of `updating_` that define it, in
    // the same order: the passes walk these dense lists and read no behaviour that has nothing to do.
    // An idle entry of the Update list keeps its place with its lowest bit set (never read).
    std::vector<Behaviour*> calls_[3];  // null: left, until Compact
    int callHoles_ = 0;                 // left entries in the three lists
    std::vector<int> destroyQueue_;     // instance ids, destroyed at the end of the frame
    std::vector<Invocation> invokes_;
    std::mutex delayMutex_;
    std::vector<Delay> delays_;  // guarded by delayMutex_

    std::vector<std::unique_ptr<Scene>> scenes_;  // every scene made, kept until reset
    std::vector<Scene*> loaded_;                  // loaded scenes in load order
    Scene* activeScene_ = nullptr;
    Scene* surviving_ = nullptr;  // objects kept across loads
    int nextSceneHandle_ = 1;
    std::vector<SceneLoad> pendingLoads_;

    RoutineScheduler routines_;
};

}  // namespace platform
