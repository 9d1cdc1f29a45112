#include "framework/IEnumeratorExtension.h"

#include <exception>
#include <memory>
#include <utility>

#include "platform/engine/Coroutine.h"
#include "platform/engine/RoutineRunner.h"

namespace Flint {

namespace {

struct Outcome {
    bool done = false;
    std::exception_ptr error;
};

platform::Routine Track(platform::Routine routine, std::shared_ptr<Outcome> outcome) {
    try {
        co_await std::move(routine);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

// Stops the wrapped routine when the waiting one ends early or is itself stopped.
struct StopOnExit {
    platform::Coroutine handle;
    ~StopOnExit() {
        if (handle.IsRunning()) platform::RoutineRunner::Main().StopCoroutine(handle);
    }
};

}  // namespace

platform::Routine IEnumeratorExtension::Start(platform::Routine routine, CancellationToken token) {
    if (token.IsCancellationRequested()) return Empty();
    return RunUnder(std::move(routine), std::move(token));
}

platform::Routine IEnumeratorExtension::Empty() { co_await platform::NextFrame{}; }

platform::Routine IEnumeratorExtension::RunUnder(platform::Routine routine, CancellationToken token) {
    auto outcome = std::make_shared<Outcome>();
    StopOnExit guard{platform::RoutineRunner::Main().StartCoroutine(Track(std::move(routine), outcome))};
    co_await platform::WaitUntil([&] { return outcome->done || token.IsCancellationRequested(); });
    if (outcome->error) std::rethrow_exception(outcome->error);
}

}  // namespace Flint
