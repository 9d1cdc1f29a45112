/*
 * Runs routines and delayed calls as RoutineState records, each linked to its host and, for
 * routines, indexed by id. Start resumes a routine at once; its awaiters call Suspend, which parks
 * the state in the frame, fixed or end-of-frame queue, or AwaitTask, which leaves it to the task.
 * The passes take a queue as a batch, resume what is ready and put the rest back. After each
 * resume, Retire collects what has ended. A state in a queue is freed by that queue, so stopping
 * it only marks it dead and destroys its frames.
 */
#include "platform/engine/RoutineScheduler.h"

#include <exception>

#include "platform/engine/CustomWait.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineScheduler& RoutineScheduler::Current() {
    return Engine::Instance().GetWorld().Routines();
}

bool RoutineScheduler::CheckCanStart(const RoutineHost& host) const {
    if (host.CanStartCoroutines()) {
        return true;
    }
    EngineLog::Error("Coroutine couldn't be started because " + host.HostDescription() +
                     " is inactive!");
    return false;
}

// Reuses a spare record when there is one; Free has already reset it to default values.
RoutineState* RoutineScheduler::NewState() {
    if (spare_.empty()) {
        return new RoutineState();
    }
    RoutineState* state = spare_.back();
    spare_.pop_back();
    return state;
}

// Resets the record for reuse, or deletes it once 1024 spares are kept. The caller must be sure
// that no queue or host list still points to it.
void RoutineScheduler::Free(RoutineState* state) {
    constexpr std::size_t Kept = 1024;
    if (spare_.size() >= Kept) {
        delete state;
        return;
    }
    *state = RoutineState{};
    spare_.push_back(state);
}

// Appends at the tail, which keeps the host's list in start order.
void RoutineScheduler::Link(RoutineHost& host, RoutineState* state) {
    state->Host = &host;
    state->Prev = host.last_;
    if (host.last_) {
        host.last_->Next = state;
    } else {
        host.first_ = state;
    }
    host.last_ = state;
}

Coroutine RoutineScheduler::Start(RoutineHost& host, std::string name, Routine routine) {
    if (!routine) {
        return {};
    }
    // On refusal the routine parameter still owns its frame and destroys it unrun.
    if (!CheckCanStart(host)) {
        return {};
    }
    auto* state = NewState();
    state->Id = ++nextId_;
    state->Name = std::move(name);
    state->Root = routine.Release();
    // Must be set before the first resume: the awaiters read the state from the promise to know
    // what to suspend.
    state->Root.promise().state = state;
    state->ResumePoint = state->Root;
    Link(host, state);
    byId_.emplace(state->Id, state);

    // The handle holds the id, not the pointer, so it stays harmless after the state has been
    // freed and reused.
    const Coroutine handle(state->Id);
    Resume(state);  // may free the state
    return handle;
}

bool RoutineScheduler::StartDelayedCall(RoutineHost& host, float seconds,
                                        void (*call)(void*, long long), void* context,
                                        long long arg) {
    if (!CheckCanStart(host)) {
        return false;
    }
    // No id is given and nothing goes into byId_, so only StopAll on the host or Clear can end a
    // delayed call early.
    auto* state = NewState();
    state->Call = call;
    state->CallContext = context;
    state->CallArg = arg;
    Link(host, state);
    // The very wait WaitForSeconds begins, so the call keeps that routine's place and frame.
    Suspend({}, state, RoutineWaitKind::Seconds, 0, Time::timeAsDouble() + seconds);
    return true;
}

// Takes the state out of its host's list, moving first_ or last_ when it was at an end, and out of
// byId_. From here on handles and names no longer find it.
void RoutineScheduler::Unlink(RoutineState* state) {
    if (RoutineHost* host = state->Host) {
        (state->Prev ? state->Prev->Next : host->first_) = state->Next;
        (state->Next ? state->Next->Prev : host->last_) = state->Prev;
        state->Host = nullptr;
        state->Prev = state->Next = nullptr;
    }
    if (state->Id != 0) {
        byId_.erase(state->Id);
    }
}

void RoutineScheduler::DestroyFrames(RoutineState* state) {
    // Destroying the root also destroys the nested routines it awaits (their owners live in its frame);
    // awaiters of tasks unregister themselves on the way.
    if (state->Root) {
        // The fields are cleared first, so code run by the frame's destructors finds no frame left
        // to destroy a second time.
        auto root = state->Root;
        state->Root = {};
        state->ResumePoint = {};
        root.destroy();
    }
}

void RoutineScheduler::Stop(RoutineState* state) {
    if (!state || state->Dead) {
        return;
    }
    // Marked dead and unlinked before the frames go, because their destructors may call Stop
    // again; that call then returns at once.
    state->Dead = true;
    Unlink(state);
    // A routine stopping itself is still executing in its frame, which cannot be destroyed under
    // it.
    if (state->Running) {
        return;  // collected when its resume returns
    }
    DestroyFrames(state);
    // A queued state is still referenced by its queue, so RunQueue frees it when it gets there.
    if (!state->Queued) {
        Free(state);
    }
}

void RoutineScheduler::StopAll(RoutineHost& host) {
    // Starts from the head each time, as Stop unlinks it and the destructors it runs may remove
    // others; a saved next pointer could dangle.
    while (host.first_) {
        Stop(host.first_);
    }
}

void RoutineScheduler::StopNamed(RoutineHost& host, std::string_view name) {
    std::vector<std::uint64_t> ids;
    for (RoutineState* s = host.first_; s; s = s->Next) {
        if (s->Name == name) {
            ids.push_back(s->Id);
        }
    }
    // Stopping runs frame destructors that may stop others: look each one up again.
    for (std::uint64_t id : ids) {
        auto it = byId_.find(id);
        if (it != byId_.end() && it->second->Host == &host) {
            Stop(it->second);
        }
    }
}

void RoutineScheduler::StopHandle(RoutineHost& host, const Coroutine& handle) {
    auto it = byId_.find(handle.Id());
    // The host check keeps one host from stopping another's routine through its handle.
    if (it != byId_.end() && it->second->Host == &host) {
        Stop(it->second);
    }
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    return id != 0 && byId_.count(id) != 0;
}

// Ends everything and releases the records. nextId_ is not reset, so handles from before cannot
// match routines started later.
void RoutineScheduler::Clear() {
    while (!byId_.empty()) {
        Stop(byId_.begin()->second);
    }
    for (auto* queue : {&frameQueue_, &fixedQueue_, &endQueue_}) {
        for (RoutineState* s : *queue) {
            Stop(s);  // a delayed call, which no handle names; the routines are dead by now
            // Stop leaves queued states allocated, so deleting here does not free them twice.
            delete s;
        }
        queue->clear();
    }
    // Comes last, since the stops above may have added records to the spares.
    for (RoutineState* s : spare_) {
        delete s;
    }
    spare_.clear();
    fixedStepsDone_ = 0;
}

// Records where to resume and what to wait for, then queues the state. The frame may be that of a
// nested child, so ResumePoint can differ from Root.
void RoutineScheduler::Suspend(std::coroutine_handle<> frame, RoutineState* state,
                               RoutineWaitKind kind, int count, double until, CustomWait* custom) {
    state->ResumePoint = frame;
    state->Kind = kind;
    // Both marks are taken on every wait, and Ready compares them with the current frame and step
    // counts.
    state->FrameMark = Time::frameCount();
    state->StepMark = fixedStepsDone_;
    state->Count = count;
    state->Until = until;
    state->Custom = custom;
    state->Queued = true;
    switch (kind) {
        case RoutineWaitKind::EndOfFrame:
            endQueue_.push_back(state);
            break;
        case RoutineWaitKind::FixedSteps:
            fixedQueue_.push_back(state);
            break;
        default:
            frameQueue_.push_back(state);
            break;
    }
}

// Joins no queue: the task resumes the routine, and a stop in the meantime frees the state at
// once.
void RoutineScheduler::AwaitTask(RoutineState* state, std::coroutine_handle<> frame) {
    state->ResumePoint = frame;
    state->Kind = RoutineWaitKind::Task;
}

void RoutineScheduler::ResumeFromTask(RoutineState* state) {
    if (!state->Dead && !state->Running) {
        Resume(state);
    }
}

void RoutineScheduler::Resume(RoutineState* state) {
    state->Running = true;
    state->Kind = RoutineWaitKind::None;
    if (auto* call = state->Call) {
        // The call may stop its own host; Running is set, so the state survives until Retire.
        state->Call = nullptr;
        // Only the plain call needs a catch: a routine's exception is stored in its promise and
        // logged by Retire.
        try {
            call(state->CallContext, state->CallArg);
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "delayed call");
        }
    } else {
        state->ResumePoint.resume();
    }
    state->Running = false;
    Retire(state);
}

// Runs after every resume. A state that is neither dead nor finished has begun another wait and is
// left alone; a delayed call has no root and so ends after its single call.
void RoutineScheduler::Retire(RoutineState* state) {
    if (!state->Dead && (!state->Root || state->Root.done())) {
        // The error must be read before DestroyFrames, since it lives in the root's promise.
        if (auto error = state->Root ? state->Root.promise().error : nullptr) {
            EngineLog::Exception(error, state->Name.empty() ? "routine" : "routine " + state->Name);
        }
        state->Dead = true;
        Unlink(state);
    }
    if (state->Dead) {
        DestroyFrames(state);
        // A routine can stop itself and then still begin a wait, which leaves it dead but queued.
        if (!state->Queued) {
            Free(state);
        }
    }
}

bool RoutineScheduler::Ready(RoutineState* s, int frame, double time) const {
    switch (s->Kind) {
        case RoutineWaitKind::Frame:
            return frame > s->FrameMark;
        case RoutineWaitKind::Frames:
            // Waiting 3 frames from frame 10 is ready in frame 13.
            return frame >= s->FrameMark + s->Count;
        case RoutineWaitKind::Seconds:
            // The frame test makes even a wait of 0 seconds last until a later frame.
            return frame > s->FrameMark && time >= s->Until;
        case RoutineWaitKind::Realtime:
            return frame > s->FrameMark && Time::realtimeSinceStartupAsDouble() >= s->Until;
        case RoutineWaitKind::Custom:
            return !s->Custom->KeepWaiting();
        case RoutineWaitKind::FixedSteps:
            return fixedStepsDone_ >= s->StepMark + s->Count;
        case RoutineWaitKind::EndOfFrame:
            return true;
        default:
            return false;
    }
}

template <class ReadyTest>
void RoutineScheduler::RunQueue(std::vector<RoutineState*>& queue,
                                std::vector<RoutineState*>& scratch, ReadyTest ready) {
    // Waits begun while the batch runs land in `queue` and belong to a later pass.
    scratch.swap(queue);
    queue.clear();
    for (RoutineState* s : scratch) {
        // Covers states stopped earlier as well as those stopped by a routine that ran before them
        // in this batch.
        if (s->Dead) {
            Free(s);
            continue;
        }
        bool go = false;
        try {
            go = ready(s);
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "routine wait");
            // The batch no longer needs the state, and clearing the flag lets Stop free it.
            s->Queued = false;
            Stop(s);
            continue;
        }
        if (go) {
            // Cleared before resuming, because the routine may begin its next wait inside Resume
            // and set the flag again.
            s->Queued = false;
            Resume(s);
        } else {
            queue.push_back(s);
        }
    }
    scratch.clear();
}

void RoutineScheduler::RunWaits(std::vector<RoutineState*>& queue,
                                std::vector<RoutineState*>& scratch) {
    // Read once, so the whole batch is tested against the same frame and game time.
    const int frame = Time::frameCount();
    const double time = Time::timeAsDouble();
    RunQueue(queue, scratch,
             [this, frame, time](RoutineState* s) { return Ready(s, frame, time); });
}

void RoutineScheduler::RunFramePass() {
    RunWaits(frameQueue_, frameScratch_);
}

void RoutineScheduler::RunFixedPass() {
    // Counted before the waits are tested: a one-step wait begun at count 7 is ready in the pass
    // that makes it 8.
    ++fixedStepsDone_;
    RunWaits(fixedQueue_, fixedScratch_);
}

void RoutineScheduler::RunEndOfFramePass() {
    RunQueue(endQueue_, endScratch_, [](RoutineState*) { return true; });
}

// --- the waits --------------------------------------------------------------------------------------

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, routine.promise().state, RoutineWaitKind::Frame);
}

void WaitFrames::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, routine.promise().state, RoutineWaitKind::Frames,
                                        Count);
}

void EndOfFrame::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, routine.promise().state,
                                        RoutineWaitKind::EndOfFrame);
}

void NextFixedStep::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, routine.promise().state,
                                        RoutineWaitKind::FixedSteps, 1);
}

void WaitFixedSteps::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, routine.promise().state,
                                        RoutineWaitKind::FixedSteps, Count);
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
    // The deadline is fixed when the wait begins: 2 seconds from time 12.5 gives 14.5, and the
    // first frame pass at or after that resumes it.
    RoutineScheduler::Current().Suspend(routine, routine.promise().state, RoutineWaitKind::Seconds,
                                        0, Time::timeAsDouble() + Seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, routine.promise().state, RoutineWaitKind::Realtime,
                                        0, Time::realtimeSinceStartupAsDouble() + Seconds);
}

void CustomWait::Suspend(std::coroutine_handle<> frame, RoutineState* state) noexcept {
    RoutineScheduler::Current().Suspend(frame, state, RoutineWaitKind::Custom, 0, 0, this);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    if (auto parent = self.promise().continuation) {
        return parent;
    }
    // A root has no parent, so control returns to Resume, where Retire finds the root done.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    // The child shares its parent's state, so its waits suspend the whole routine and stopping the
    // routine ends both. Returning the child's handle starts it right away.
    child.promise().state = parent.promise().state;
    child.promise().continuation = parent;
    return child;
}

namespace detail {

void RoutineAwaitsTask(RoutineState* routine, std::coroutine_handle<> frame) {
    RoutineScheduler::Current().AwaitTask(routine, frame);
}

void ResumeRoutineFromTask(RoutineState* routine, std::coroutine_handle<>) {
    RoutineScheduler::Current().ResumeFromTask(routine);
}

}  // namespace detail

}  // namespace platform
