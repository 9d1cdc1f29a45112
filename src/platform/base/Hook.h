// A value-returning multicast hook: every attached handler runs in attachment order and the last
// one's result is the answer (no chaining of results). With no handler there is no answer.
#pragma once

#include <optional>

#include "platform/base/HandlerList.h"

namespace platform {

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> : public HandlerList<R(Args...)> {
public:
    std::optional<R> Invoke(const Args&... args) const {
        std::optional<R> result;
        this->VisitLive([&](const auto& entry) { result = entry.handler(args...); });
        return result;
    }
};

}  // namespace platform
