// What routines run on: starts them, keeps the ones still running and stops them by handle, by name or
// all at once. Behaviour is one (its routines end when it is disabled, deactivated or destroyed);
// RoutineRunner is the plain one, independent of scene objects.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace platform {

class RoutineHost {
public:
    RoutineHost() = default;
    // A copy hosts nothing yet.
    RoutineHost(const RoutineHost&) {}
    RoutineHost& operator=(const RoutineHost&) = delete;
    virtual ~RoutineHost();

    // Runs the routine at once up to its first wait, in the caller's frame. Returns an empty handle
    // (and logs) when the host cannot run routines now; a routine that ended without waiting gives a
    // handle that is not running.
    Coroutine StartCoroutine(Routine routine);
    // The same, under a name that StopCoroutine(name) finds.
    Coroutine StartCoroutine(std::string name, Routine routine);

    void StopCoroutine(const Coroutine& handle);
    // Stops every running routine started under this name.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Routines of this host that are running now.
    int RunningCoroutineCount() const;

    // Calls `call(context, arg)` once `seconds` of game time have passed, in the frame pass and at
    // the place in it where a routine awaiting WaitForSeconds{seconds} started now would resume,
    // without a coroutine frame; stopped with the host's routines (StopAllCoroutines, a disabled
    // Behaviour). False (and logged) when the host cannot run routines now.
    using DelayedCall = void (*)(void* context, long long arg);
    bool StartDelayedCall(float seconds, DelayedCall call, void* context, long long arg);
    // Whether StartCoroutine would run a routine now; a refusal is logged as StartCoroutine logs it.
    bool CheckCanStartCoroutines() const;

protected:
    // Whether StartCoroutine may run routines now; a Behaviour requires its object active.
    virtual bool CanStartCoroutines() const { return true; }
    // Names the host in the log line of a refused start.
    virtual std::string HostDescription() const { return "routine runner"; }

private:
    friend class RoutineScheduler;

    RoutineState* first_ = nullptr;  // running routines of this host, in start order
    RoutineState* last_ = nullptr;
};

}  // namespace platform
