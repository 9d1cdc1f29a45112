// The writer of the player's unlocked systems: one watcher per kind of unlock condition observes the
// player value its condition reads and re-tests the systems still locked under it; the systems whose
// conditions pass are requested from the game server in one batch per test, and each confirmation
// sets the flag and runs the system's unlock effect. A building system whose building the player
// already owns unlocks locally without a request.
//
// The watchers are a fixed table by condition kind ("Property" + kind); they start at every
// post-processing of the player state (login, hero promotion) and live until their list is empty
// or the player's subscriptions are cleared.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/progression/SystemUnlockType.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Data {
class UserData;
}

namespace Orvex::Guide {

class SystemUnlock {
public:
    using SystemList = std::vector<std::uint32_t>;
    // Pending unlocks in test order: system id and its completion.
    using Batch = std::vector<std::pair<std::uint32_t, std::function<void()>>>;
    using Effect = std::function<void(Data::UserData&)>;
    // A watcher's current subscription, ended once its list is empty. Held weakly: the
    // subscription's handler holds the slot, and a strong handle would keep both alive for good.
    struct Slot {
        std::weak_ptr<platform::rx::Disposable::State> Current;
        void Dispose() const {
            if (const auto state = Current.lock())
                state->Dispose();
        }
    };
    using SlotPtr = std::shared_ptr<Slot>;

    // Starts the watcher of `kind` on `systems`; false when the table has none for the kind. A
    // watcher that fails while starting is logged and the others go on.
    static bool Watch(Data::UserData& user, std::uint32_t kind, const SystemList& systems);
    static bool HasWatcher(std::uint32_t kind);
    // Makes Watch the player state's unlock watchers.
    static void Install();

    // Re-tests `systems` (replaced by the systems still locked) and sends the batch when one was
    // queued; ends `dis` (when given) once the list is empty.
    static void CheckSystems(Data::UserData& user, SystemList& systems, const SlotPtr& dis);
    // True when the system is settled for its watcher (unlocked already or now, locally).
    static bool CheckSystem(Data::UserData& user, std::uint32_t id, Batch& toCheck);
    // True when the flag is set already; else queues the system with `callback` as its effect.
    static bool SetCheckMethod(Data::UserData& user, std::uint32_t id, Batch& toCheck,
                               Effect callback);
    // The local effect of a confirmed system; empty for a system without one.
    static Effect UnlockEffect(Config::SystemUnlockType type);
};

}  // namespace Orvex::Guide
