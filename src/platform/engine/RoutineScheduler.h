// The engine's routine scheduler (internal): keeps every started routine, queues it by the kind of its
// current wait and resumes it in the frame pass that wait belongs to.
#pragma once

#include <coroutine>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace platform {

class CustomWait;
class RoutineHost;

enum class RoutineWaitKind {
    None,
    Frame,
    Frames,
    Seconds,
    Realtime,
    Custom,
    EndOfFrame,
    FixedSteps,
    Task
};

// One started routine: its coroutine chain, its host and what it waits for.
class RoutineState {
public:
    std::uint64_t Id = 0;
    std::string Name;  // for StopCoroutine(name); empty when started unnamed
    RoutineHost* Host = nullptr;
    RoutineState* Prev = nullptr;  // the host's list
    RoutineState* Next = nullptr;
    Routine::Handle Root;                 // owned: destroying it destroys nested routines too
    std::coroutine_handle<> ResumePoint;  // the innermost suspended frame

    RoutineWaitKind Kind = RoutineWaitKind::None;
    int FrameMark = 0;             // frame count when the wait began
    long long StepMark = 0;        // fixed steps done when the wait began
    int Count = 0;                 // frames or fixed steps to let pass
    double Until = 0;              // clock value a timed wait ends at
    CustomWait* Custom = nullptr;  // the awaited custom wait (lives in the frame)

    // A delayed call instead of a coroutine (Root empty, Id 0: no handle names it).
    void (*Call)(void*, long long) = nullptr;
    void* CallContext = nullptr;
    long long CallArg = 0;

    bool Queued = false;   // held by one of the scheduler's queues
    bool Dead = false;     // ended or stopped; freed once out of the queues
    bool Running = false;  // being resumed right now
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    static RoutineScheduler& Current();

    Coroutine Start(RoutineHost& host, std::string name, Routine routine);
    bool StartDelayedCall(RoutineHost& host, float seconds, void (*call)(void*, long long),
                          void* context, long long arg);
    bool CheckCanStart(const RoutineHost& host) const;
    void Stop(RoutineState* state);
    void StopAll(RoutineHost& host);
    void StopNamed(RoutineHost& host, std::string_view name);
    void StopHandle(RoutineHost& host, const Coroutine& handle);
    bool IsRunning(std::uint64_t id) const;
    // Stops everything and frees every state (Engine::Reset).
    void Clear();

    // Called by the waits from their await_suspend.
    void Suspend(std::coroutine_handle<> frame, RoutineState* state, RoutineWaitKind kind,
                 int count = 0, double until = 0, CustomWait* custom = nullptr);
    void AwaitTask(RoutineState* state, std::coroutine_handle<> frame);
    void ResumeFromTask(RoutineState* state);

    // Frame passes.
    void RunFramePass();
    void RunFixedPass();  // after one fixed step's FixedUpdate
    void RunEndOfFramePass();

    std::size_t RunningCount() const { return byId_.size(); }

private:
    void Resume(RoutineState* state);
    void Link(RoutineHost& host, RoutineState* state);
    // States come from and go back to a short free list: a routine's start allocates no state.
    RoutineState* NewState();
    void Free(RoutineState* state);
    void Retire(RoutineState* state);  // after a resume: collect an ended or stopped routine
    void Unlink(RoutineState* state);
    static void DestroyFrames(RoutineState* state);
    // `frame` and `time`: the frame's count and game time, read once a pass.
    bool Ready(RoutineState* state, int frame, double time) const;
    template <class Ready>
    void RunQueue(std::vector<RoutineState*>& queue, std::vector<RoutineState*>& scratch,
                  Ready ready);
    // RunQueue with the waits' own test, on the clock read once.
    void RunWaits(std::vector<RoutineState*>& queue, std::vector<RoutineState*>& scratch);

    // Counted over every world of the run: a handle kept across Engine::Reset never names a
    // routine of the new world.
    static inline std::uint64_t nextId_ = 0;
    long long fixedStepsDone_ = 0;
    std::unordered_map<std::uint64_t, RoutineState*> byId_;  // started, not ended, not stopped
    std::vector<RoutineState*> frameQueue_;                  // frame, seconds, predicate waits
    std::vector<RoutineState*> fixedQueue_;
    std::vector<RoutineState*> endQueue_;
    std::vector<RoutineState*> frameScratch_;
    std::vector<RoutineState*> fixedScratch_;
    std::vector<RoutineState*> endScratch_;
    std::vector<RoutineState*> spare_;
};

}  // namespace platform
