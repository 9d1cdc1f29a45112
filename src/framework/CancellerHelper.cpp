/*
 * Keeps one table of cancellers and decides on each request whether the stored one is handed out
 * or replaced. The token's own state decides, so a cancel needs no clean-up here.
 */
#include "framework/CancellerHelper.h"

#include <utility>

namespace Flint {

std::map<CancellerHelper::CancellerType, std::shared_ptr<Canceller>>& CancellerHelper::Cached() {
    static auto* cached =
        new std::map<CancellerType, std::shared_ptr<Canceller>>();  // _cachedCanceller
    return *cached;
}

std::shared_ptr<Canceller> CancellerHelper::Current(CancellerType type,
                                                    std::function<void()> cancelCallback) {
    auto& cached = Cached();
    auto it = cached.find(type);
    if (it == cached.end() || it->second->Token().IsCancellationRequested()) {
        auto fresh = std::make_shared<Canceller>();
        fresh->CancelCallback = std::move(cancelCallback);
        // Replaces a cancelled entry; holders of the old shared pointer keep their cancelled
        // token.
        cached[type] = fresh;
        return fresh;
    }
    Canceller& live = *it->second;
    if (cancelCallback) {
        if (live.CancelCallback) {
            // The captures are initialised before the assignment, so the old callback is moved out
            // first. With A set and B given, Cancel runs A, then B.
            live.CancelCallback = [first = std::move(live.CancelCallback),
                                   second = std::move(cancelCallback)] {
                first();
                second();
            };
        } else {
            live.CancelCallback = std::move(cancelCallback);
        }
    }
    return it->second;
}

}  // namespace Flint
