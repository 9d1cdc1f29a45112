/*
 * Destruction starts a coroutine on the main runner, which suspends until the next frame and
 * releases nothing.
 */
#include "framework/RecycleResource.h"

#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"

namespace Flint {

namespace {

platform::Routine WaitOneFrame() {
    co_await platform::NextFrame{};
}

}  // namespace

void RecycleResource::OnDestroy() {
    platform::RoutineRunner::Main().StartCoroutine(WaitOneFrame());
}

}  // namespace Flint
