/*
 * Forwards starting and stopping of routines to the scheduler of the current world, which links
 * the running ones into this host's first_/last_ list. The host itself only walks that list or
 * checks whether it is empty.
 */
#include "platform/engine/RoutineHost.h"

#include "platform/engine/RoutineScheduler.h"

namespace platform {

RoutineHost::~RoutineHost() {
    // An idle host skips the scheduler, which is reached through the engine. Derived members are
    // already gone here, so destructors in the stopped frames must not use them.
    if (first_) {
        RoutineScheduler::Current().StopAll(*this);
    }
}

Coroutine RoutineHost::StartCoroutine(Routine routine) {
    return RoutineScheduler::Current().Start(*this, {}, std::move(routine));
}

Coroutine RoutineHost::StartCoroutine(std::string name, Routine routine) {
    return RoutineScheduler::Current().Start(*this, std::move(name), std::move(routine));
}

void RoutineHost::StopCoroutine(const Coroutine& handle) {
    RoutineScheduler::Current().StopHandle(*this, handle);
}

void RoutineHost::StopCoroutine(std::string_view name) {
    RoutineScheduler::Current().StopNamed(*this, name);
}

void RoutineHost::StopAllCoroutines() {
    if (first_) {
        RoutineScheduler::Current().StopAll(*this);
    }
}

bool RoutineHost::StartDelayedCall(float seconds, DelayedCall call, void* context, long long arg) {
    return RoutineScheduler::Current().StartDelayedCall(*this, seconds, call, context, arg);
}

bool RoutineHost::CheckCanStartCoroutines() const {
    return RoutineScheduler::Current().CheckCanStart(*this);
}

// Walks the whole list; pending delayed calls are linked there too and count.
int RoutineHost::RunningCoroutineCount() const {
    int n = 0;
    for (const RoutineState* s = first_; s; s = s->Next) {
        ++n;
    }
    return n;
}

}  // namespace platform
