#pragma once

// A routine as a stream: each subscription starts a new routine from `factory` on `host`
// (by default the shared RoutineRunner::Main(), which belongs to no scene object), at once up
// to its first wait. When the routine ends the stream gives one Unit and completes; an error
// the routine raises ends the stream with it; disposing stops the routine. A host that refuses
// to run routines (an inactive behaviour) fails the stream.

#include <functional>

#include "platform/engine/RoutineHost.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/rx/CancellationToken.h"
#include "platform/rx/Observable.h"

namespace platform::rx {

Observable<Unit> FromRoutine(std::function<Routine()> factory);
Observable<Unit> FromRoutine(std::function<Routine()> factory, RoutineHost& host);

// A routine to await that runs `factory`'s routine on `host` under `token`: it ends when that
// routine ends and rethrows its error; once the token is cancelled it ends at once and the
// inner routine is stopped, never advanced again. An already cancelled token ends it at once
// without starting anything.
Routine RunCancellable(std::function<Routine()> factory, CancellationToken token);
Routine RunCancellable(std::function<Routine()> factory, CancellationToken token,
                       RoutineHost& host);

}  // namespace platform::rx
