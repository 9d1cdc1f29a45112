/*
 * Hands the routine to RunCancellable through a factory, or returns a one-frame routine for a
 * cancelled token.
 */
#include "framework/IEnumeratorExtension.h"

#include <memory>
#include <utility>

#include "platform/rx/FromRoutine.h"

namespace Flint {

platform::Routine IEnumeratorExtension::Start(platform::Routine routine,
                                              platform::rx::CancellationToken token) {
    if (token.IsCancellationRequested())
        return Empty();
    // The factory moves the routine out of this shared holder, so it can deliver it once.
    auto held = std::make_shared<platform::Routine>(std::move(routine));
    return platform::rx::RunCancellable([held] { return std::move(*held); }, std::move(token));
}

platform::Routine IEnumeratorExtension::Empty() {
    co_await platform::NextFrame{};
}

}  // namespace Flint
