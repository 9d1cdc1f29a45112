/*
 * Drives a FlintRoutine from inside an engine routine, one step at a time. Execute does the work
 * for both entry points: Run hands it the shared manager, Create a new one whose enumerator holds
 * the result. The manager's cancel flag is set from outside by Cancel or from inside by a
 * cancelled step.
 */
#include "framework/FlintCoroutineManager.h"

#include <utility>

namespace Flint {

std::shared_ptr<FlintCoroutineManager>& FlintCoroutineManager::Shared() {
    // Allocated and never deleted, so the manager outlasts static destruction at exit.
    static auto* shared = new std::shared_ptr<FlintCoroutineManager>(
        std::make_shared<FlintCoroutineManager>(Token{}));
    return *shared;
}

FlintCoroutineManager& FlintCoroutineManager::own() {
    return *Shared();
}

void FlintCoroutineManager::ResetSharedCancelForTests() {
    own().cancel = false;
}

platform::Routine FlintCoroutineManager::Run(FlintRoutine routine) {
    return Execute(Shared(), std::move(routine));
}

std::shared_ptr<FlintCoroutineManager> FlintCoroutineManager::Create(FlintRoutine routine) {
    auto manager = std::make_shared<FlintCoroutineManager>(Token{});
    // A weak reference, so an enumerator that is never started does not keep its manager for ever.
    manager->enumerator = Execute(manager, std::move(routine));
    return manager;
}

platform::Routine FlintCoroutineManager::Execute(std::weak_ptr<FlintCoroutineManager> manager,
                                                 FlintRoutine routine) {
    const std::shared_ptr<FlintCoroutineManager> m = manager.lock();
    if (!m)
        co_return;
    // The flag is tested before MoveNext, so a cancelled manager runs no more of the wrapped code.
    while (!m->cancel && routine && routine.MoveNext()) {
        const FlintRoutine::Step& step = routine.Current();
        if (step.GetKind() == FlintRoutine::Step::Kind::NextFrame) {
            co_await platform::NextFrame{};
            continue;
        }
        if (step.GetKind() == FlintRoutine::Step::Kind::Wait) {
            co_await step.MakeWait();
            continue;
        }
        const std::shared_ptr<FlintCoroutine> c = step.Coroutine();
        // Tested before finished(), so a step that is already both counts as cancelled.
        if (c->cancel()) {
            m->cancel = true;
            break;
        }
        // Checked at once, then after each end of frame; the manager's own Cancel waits for the step.
        while (!c->finished()) {
            if (c->cancel()) {
                m->cancel = true;
                // Leaves only the inner loop; the outer condition then sees the flag.
                break;
            }
            co_await platform::EndOfFrame{};
        }
    }
    if (m->cancel && m->Cancelled.HasHandlers())
        m->Cancelled.Invoke();
    if (m->Finished.HasHandlers())
        m->Finished.Invoke();
}

}  // namespace Flint
