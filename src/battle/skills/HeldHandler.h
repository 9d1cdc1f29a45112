// One handler on an event or hook of a component (an actor, its attack driver, its skill set), taken
// off by Detach or with its holder (a skill destroyed before it woke gets no SkillDestroy), and left
// alone once the component is gone.
#pragma once

#include <functional>

#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

template <class Owner, class Signature>
class HeldHandler {
public:
    HeldHandler() = default;
    HeldHandler(const HeldHandler&) = delete;
    HeldHandler& operator=(const HeldHandler&) = delete;
    ~HeldHandler() { Detach(); }

    // Detaches any handler held before; `list` is a member of `owner`.
    void Attach(Owner& owner, platform::HandlerList<Signature>& list,
                std::function<Signature> handler) {
        Detach();
        _owner = &owner;
        _list = &list;
        _token = list.Subscribe(std::move(handler));
    }
    void Detach() {
        if (_owner.Get() != nullptr && _token != 0)
            _list->Unsubscribe(_token);
        _owner = platform::WeakRef<Owner>();  // no Set: Owner may be incomplete here
        _list = nullptr;
        _token = 0;
    }
    bool Attached() const { return _token != 0 && _owner.Get() != nullptr; }

private:
    platform::WeakRef<Owner> _owner;
    platform::HandlerList<Signature>* _list = nullptr;  // read only while _owner lives
    platform::SubscriptionToken _token = 0;
};

}  // namespace Orvex::Data
