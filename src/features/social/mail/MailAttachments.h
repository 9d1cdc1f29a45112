// What the mail list's cells and the mail detail show of one attachment: whether it gets a slot at
// all (items of item-table type 36 or 37 do not) and its icon, looked up by kind with a fallback
// through the supporter, supporter-artifact and fashion tables when a lookup fails.
#pragma once

#include <cstdint>

namespace platform::ui {
class UiSprite;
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
};

}  // namespace Orvex::Mail
