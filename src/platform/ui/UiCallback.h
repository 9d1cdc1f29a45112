// A multicast callback member of a toolkit component (Event from base) that copies as empty: when an
// object tree is cloned, the copy's components start without the handlers code attached at run time.
// Replace swaps every handler for one (the "set" form); Subscribe adds one (the "add" form).
#pragma once

#include <utility>

#include "platform/base/Event.h"

namespace platform::ui {

template <class... Args>
class UiCallback : public Event<Args...> {
public:
    using Handler = typename Event<Args...>::Handler;

    UiCallback() = default;
    UiCallback(const UiCallback&) : Event<Args...>() {}
    UiCallback& operator=(const UiCallback&) { return *this; }

    // Drops every handler and keeps only this one (none when it is empty).
    SubscriptionToken Replace(Handler handler) {
        this->Clear();
        return this->Subscribe(std::move(handler));
    }
};

}  // namespace platform::ui
