// Writes the game server's blessing replies into the player's state: opening a chest card, removing
// a chest, and the blessing-slot operations (with growth-task and seven-day rewards, which share
// their reply); and the two readings of their fields that the blessing menus share.
#pragma once

#include <cstdint>
#include <string_view>

namespace Orvex::Message {
class BlessChestMsg;
class BlessMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class BlessChestProto;
class IBlessStateSink;

class BlessReplyRules {
public:
    // PunchBless, EquipBless, UnequipBless and Forge give item totals; GrowthTaskComplete and
    // SevenDaysCarnival give items gained.
    enum class BlessOperation {
        PunchBless,
        EquipBless,
        UnequipBless,
        Forge,
        GrowthTaskComplete,
        SevenDaysCarnival
    };

    static constexpr std::uint32_t LastArtifactCardId = 100000;

    // A chest record: a new ID is a new chest; a known one takes IsShow and, by position, each card's Got.
    static void ApplyChest(const BlessChestProto& chest, IBlessStateSink& sink);
    // The balances (those of 0 or more), the chest, OtherRewards, Reward and RewardArtifact; a refused
    // reply logs Message and still updates the chest it carries.
    static bool ApplyBlessChestMsg(const Message::BlessChestMsg& msg, IBlessStateSink& sink);
    static bool ApplyBlessChestJson(std::string_view json, IBlessStateSink& sink);
    // "BlessChest" "Remove": the chest goes whether or not the reply reports success.
    static void ApplyBlessChestRemove(std::uint32_t chestId, IBlessStateSink& sink);

    // The whole slot state (socket and all eight pieces, an empty one included), then the items.
    static bool ApplyBlessMsg(BlessOperation operation, const Message::BlessMsg& msg,
                              IBlessStateSink& sink);
    static bool ApplyBlessJson(BlessOperation operation, std::string_view json,
                               IBlessStateSink& sink);
    // Every socket empty and closed; the bag is not touched. A promotion that moves the current
    // blessing on clears them.
    static void ClearBlessSuits(IBlessStateSink& sink);

    // A card of 100000 or below is a supporter artifact; above, an item.
    static bool IsArtifactCard(std::uint32_t cardId) { return cardId <= LastArtifactCardId; }
    // Slot index 0 to 7 is unlocked in the socket's bit set.
    static bool IsSlotUnlocked(std::int32_t socket, int index) {
        return index >= 0 && index < 8 && ((static_cast<std::uint32_t>(socket) >> index) & 1u) != 0;
    }
};

}  // namespace Orvex::Data
