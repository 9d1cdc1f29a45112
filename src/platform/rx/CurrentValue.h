#pragma once

// The common part of BehaviorSubject and ReactiveProperty: a current value and its subscribers.

#include <memory>
#include <utility>

#include "platform/rx/Observer.h"
#include "platform/rx/SubscriberList.h"

namespace platform::rx::detail {

template <class T>
struct CurrentValue {
    explicit CurrentValue(T v) : value(std::move(v)) {}

    // The subscribe function that delivers the current value first. The observer is listed
    // before that, so a write made by its first handler call reaches it too.
    static auto SubscribeWithCurrent(std::shared_ptr<CurrentValue> core) {
        return [core = std::move(core)](const Observer<T>& o) {
            auto d = core->list.Add(o);
            if (!d.IsDisposed())
                o.OnNext(core->value);
            return d;
        };
    }

    T value;
    SubscriberList<T> list;
};

}  // namespace platform::rx::detail
