// What the hero screen asks of the equipment feature without depending on it: the one-key equip
// and the one-key refine of every slot, the equipment list of one body slot, and the refining,
// evolution and fashion-list panels. None is
// installed until the feature installs its requests; the hero screen then keeps those buttons
// hidden.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Task.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
}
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
    // The equipment list panel, built (hidden) under `parent`; null where there is none.
    virtual platform::GameObject* BuildEquipList(platform::GameObject& parent) {
        (void)parent;
        return nullptr;
    }
    // Opens the list `list` (a panel BuildEquipList made) for body position `bodyPart` (0 to 7)
    // with the piece worn there; the select button of the first row offered for an empty slot,
    // or null.
    virtual platform::ui::UiButton* InitEquipList(platform::GameObject& list,
                                                  std::int32_t bodyPart) {
        (void)list, (void)bodyPart;
        return nullptr;
    }

    // The panels the hero screen shows beside its slots.
    enum class Panel { Refine, Evolve, FashionList };
    // `panel` built (hidden) under `parent`; null where there is none.
    virtual platform::GameObject* BuildPanel(Panel panel, platform::GameObject& parent) {
        (void)panel, (void)parent;
        return nullptr;
    }
    // Shows a panel BuildPanel made for the piece worn in body position `position` (0 to 7; for
    // the fashion list the fashion slot, 0 to 3). `done` follows a refine, an evolution or a
    // fashion change the server accepted; `closed` follows the panel's close.
    virtual void InitPanel(platform::GameObject& panel, std::int32_t position,
                           std::function<void()> done, std::function<void()> closed) {
        (void)panel, (void)position, (void)done, (void)closed;
    }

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
    platform::GameObject* BuildEquipList(platform::GameObject& parent) override;
    platform::ui::UiButton* InitEquipList(platform::GameObject& list,
                                          std::int32_t bodyPart) override;
    platform::GameObject* BuildPanel(Panel panel, platform::GameObject& parent) override;
    void InitPanel(platform::GameObject& panel, std::int32_t position, std::function<void()> done,
                   std::function<void()> closed) override;

    // Installs these as the hero screen's equipment requests (the executable, once per run).
    static void Install();
};

}  // namespace Orvex::Equipment
