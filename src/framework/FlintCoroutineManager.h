// FlintCoroutineManager: wraps a FlintRoutine in an engine routine that carries out its steps: engine
// waits keep their meaning, and a FlintCoroutine step holds the routine until the step is finished or
// cancelled. A cancelled step cancels the manager; a cancelled manager ends its routine at the next step
// and raises Cancelled, then Finished (a routine that ends normally raises only Finished). An error of
// the wrapped routine ends the wrapping one without either event.
//
// Every routine from Run shares the one manager own(), and so its cancel flag: once a step of any of
// them is cancelled, all of them (running or started later) end at their next step, for the whole run.
// Callers that want a routine of their own use Create.
#pragma once

#include <memory>

#include "framework/ActionEvent.h"
#include "framework/FlintRoutine.h"
#include "platform/engine/Routine.h"

namespace Flint {

class FlintCoroutineManager : public std::enable_shared_from_this<FlintCoroutineManager> {
public:
    // The wrapping routine of `routine` under the shared manager.
    static platform::Routine Run(FlintRoutine routine);
    // A new manager whose `enumerator` wraps `routine`; start the enumerator on a host (keep the manager
    // until then) and subscribe to the events or call Cancel.
    static std::shared_ptr<FlintCoroutineManager> Create(FlintRoutine routine);
    // The shared manager of Run, created at first use and never replaced.
    static FlintCoroutineManager& own();

    // Sets the cancel flag for good; it takes effect at the routine's next step (not while a step is held).
    void Cancel() { cancel = true; }

    ActionEvent Cancelled;
    ActionEvent Finished;
    platform::Routine enumerator;  // the wrapping routine built by Create

    // Clears the shared manager's cancel flag. Tests only: the game never resets it.
    static void ResetSharedCancelForTests();

private:
    struct Token {};

public:
    explicit FlintCoroutineManager(Token) {}

private:
    static std::shared_ptr<FlintCoroutineManager>& Shared();
    static platform::Routine Execute(std::weak_ptr<FlintCoroutineManager> manager,
                                     FlintRoutine routine);

    bool cancel = false;  // once true the wrapped routine stops at its next step
};

}  // namespace Flint
