// FlintNotification: an event bus that calls a named handler on every listener component registered
// for an event key. Handlers are found by name in the listener kind's operation table
// (platform::OperationTable): a handler taking a FlintEvent receives {sender, arg}, one taking nothing is
// called without arguments. A missing handler or a failing call is logged and the walk goes on.
//
//   const platform::OperationTable* Operations() const override {
//       static const platform::OperationTable table = platform::OperationTable(FlintBehaviour::Operations())
//           .Add("OnRefresh", &MyMenu::OnRefresh);   // void OnRefresh(FlintEvent) or void OnRefresh()
//       return &table;
//   }
#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/EventKey.h"
#include "framework/FlintEvent.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Component;
}

namespace Flint {

class FlintNotification {
public:
    // The bus, created on first access and never replaced.
    static FlintNotification& Instance();

    // Appends the listener to the key's list (a listener may stand in it more than once).
    void AddListener(platform::Component* listener, const EventKey& eventType);
    // Removes the first occurrence; nothing when the key has no list or the listener is not in it.
    void RemoveListener(platform::Component* listener, const EventKey& eventType);
    // Calls `methodName` on each listener of the key, in order, over a copy of the list: listeners
    // added or removed by a handler do not change the walk; destroyed listeners are dropped.
    void Post(platform::Component* sender, const EventKey& eventType, std::string_view methodName,
              const std::any& arg = {});

    // Listeners of the key now, destroyed ones included; 0 when the key has no list.
    std::size_t ListenerCount(const EventKey& eventType) const;

private:
    struct Listener {
        platform::Component* identity;               // compared only, never followed once destroyed
        platform::WeakRef<platform::Component> ref;  // empty once the listener is destroyed
    };
    struct KeyHash {
        std::size_t operator()(const EventKey& k) const { return k.Hash(); }
    };

    FlintNotification() = default;

    std::unordered_map<EventKey, std::vector<Listener>, KeyHash>
        lists;  // lists are emptied, never removed
};

}  // namespace Flint
