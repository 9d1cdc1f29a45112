// What the mail list's cells and the mail detail show of a mail's attachments: which get a slot
// (items of item-table type 36 or 37 do not), the slots themselves, and each icon, looked up by
// kind with a fallback through the supporter, supporter-artifact and fashion tables when a lookup
// fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"

namespace platform::ui {
class UiGrid;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class MailData;
}

namespace Orvex::Mail {

struct MailAttachments {
    static constexpr std::uint32_t HiddenItemTypeA = 36;
    static constexpr std::uint32_t HiddenItemTypeB = 37;

    // False for an item whose item-table type is 36 or 37; a failed lookup is logged and shown.
    static bool HasSlot(std::int32_t kind, std::uint32_t id);
    // The sprite of attachment (kind, id); an id no table knows leaves the sprite as it was,
    // logged.
    static void SetIcon(std::int32_t kind, std::uint32_t id, platform::ui::UiSprite* sprite);
    // The name a player reads for attachment (kind, id); empty when its table does not know it.
    static std::string NameOf(std::int32_t kind, std::uint32_t id);

    // The grid's slots from position 0 for the mail's attachments: the slot at a position (a clone
    // of `pref` when the grid has none there) is shown and handed to `fill` with the attachment's
    // index; slots of hidden attachments and past the last are hidden. Then the grid repositions.
    static void FillSlots(const Data::MailData& mail, platform::ui::UiGrid& grid,
                          const platform::GameObject& pref,
                          const std::function<void(platform::GameObject*, std::size_t)>& fill);

    // The component T of the child at `path`, or null.
    template <class T>
    static T* Child(platform::GameObject* parent, const char* path) {
        platform::GameObject* go = parent != nullptr ? parent->Find(path) : nullptr;
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace Orvex::Mail
