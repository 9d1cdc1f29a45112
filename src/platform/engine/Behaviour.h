// A script component: the engine calls its callbacks in the frame order documented in Engine.cpp, it hosts
// routines (stopped when it is disabled, its object deactivated or destroyed) and delayed calls by name.
//
// Callbacks: Awake once, on the first activation of its object (at AddComponent when already active);
// OnEnable each time it becomes enabled and active; Start once, before its first FixedUpdate or Update;
// FixedUpdate, Update, LateUpdate each frame; OnDisable on disable, deactivation or destroy, before
// OnDestroy; OnDestroy when destroyed after having been awoken; the application callbacks on every
// live behaviour. An exception thrown by a callback is logged and stops nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/RoutineHost.h"

namespace platform {

class Behaviour : public Component, public RoutineHost {
public:
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // In the Update pass (see SetUpdating).
    bool Updating() const { return !updateIdle_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults tell the world that this behaviour's class does not define the callback, so the
    // frame passes stop calling it (and skip a pass that nobody needs).
    virtual void FixedUpdate() { Lacks(FixedUpdateBit); }
    virtual void Update() { Lacks(UpdateBit); }
    virtual void LateUpdate() { Lacks(LateUpdateBit); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}

    // Calls this behaviour's operation `name` (see OperationTable) after `seconds` of game time, in the
    // delayed-call pass of a later frame; logs and does nothing when there is no such operation.
    // Pending calls survive disabling and stopping routines; destroying the behaviour drops them.
    void Invoke(std::string name, float seconds);
    // The same, then every `repeatRate` seconds until cancelled (repeatRate <= 0: once).
    void InvokeRepeating(std::string name, float seconds, float repeatRate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    Behaviour() = default;
    // A copy keeps the enabled flag; it starts un-awoken, with no routines and no pending calls.
    Behaviour(const Behaviour& other)
        : Component(other), RoutineHost(other), enabled_(other.enabled_) {}

    bool CanStartCoroutines() const override;
    std::string HostDescription() const override;

    // Takes this behaviour out of the Update pass while its Update has nothing to do (false), or puts
    // it back (true) in the place it held, so the pass keeps its order: put back during the pass, it
    // runs in that pass when its place comes after the running one. Kept across disable and enable.
    void SetUpdating(bool updating);

private:
    friend class World;

    enum : std::uint8_t { FixedUpdateBit = 1, UpdateBit = 2, LateUpdateBit = 4 };
    void Lacks(std::uint8_t callback);

    std::uint8_t lacks_ = 0;  // per-frame callbacks found not defined (their default ran)
    bool enabled_ = true;
    bool awoken_ = false;      // Awake has run
    bool started_ = false;     // Start has run
    bool live_ = false;        // OnEnable has run and OnDisable has not (in the frame lists)
    bool updateIdle_ = false;  // out of the Update pass (SetUpdating)
    int listIndex_ = -1;       // slot in the world's list of live behaviours
    int callSlots_[3] = {-1, -1, -1};  // slots in the world's lists of each per-frame callback
};

}  // namespace platform
