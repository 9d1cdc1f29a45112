// What the hero screen asks of the equipment feature without depending on it: the one-key equip
// and the one-key refine of every slot. None is installed until the feature installs its
// requests; the hero screen then keeps those buttons hidden.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class EquipMsg;
}

namespace Orvex::Equipment {

class EquipmentSeam {
public:
    virtual ~EquipmentSeam() = default;

    // OXRestClient.OneKeyEquip; the callback may be empty.
    virtual void OneKeyEquip(std::function<void(const Message::EquipMsg&)> callback) = 0;
    // OXRestClient.OneKeyUpgrade(): every slot refined; whether the server did.
    virtual platform::Task<bool> OneKeyUpgrade() = 0;

    // The installed requests, or null. Main thread.
    static EquipmentSeam* Current();
    // Installs `seam`; null removes it.
    static void Install(std::shared_ptr<EquipmentSeam> seam);
};

// The requests through the running request client (which must be running when they are made).
class EquipmentRequests final : public EquipmentSeam {
public:
    void OneKeyEquip(std::function<void(const Message::EquipMsg&)> callback) override;
    platform::Task<bool> OneKeyUpgrade() override;

    // Installs these as the hero screen's equipment requests (the executable, once per run).
    static void Install();
};

}  // namespace Orvex::Equipment
