// The kinds of item (the Type of an item row and the key of the item type table). Numbers without a
// member (14, 21, 23, 24, 29, 31, 34 to 37) may still stand in a row and are kept as they are.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class ItemType : std::uint32_t {
    Gold = 1,
    Coin = 2,
    Diamond = 3,
    MeltMaterial = 4,
    Page = 5,
    BlessMaterial = 6,
    EquipMaterial = 7,
    ArtifactMaterial = 8,
    GemBag = 9,
    BuildArtifactMaterial = 10,
    MonsterMaterial = 11,
    Gem = 12,
    SupporterMaterial = 13,
    ExpPotion = 15,
    PlayMethodTicket = 16,
    VipPoint = 17,
    SupporterTicket = 18,
    VitilityPotion = 19,
    BlessSuit = 20,
    RandomSuppoterArtifact = 22,
    RandomGodWord = 25,
    GodWordEntry = 26,
    StoryItem = 27,
    FriendCoin = 28,
    ActivityItem = 30,
    Coin_Rebirth = 32,
    GemBox = 33,
    SupporterChip = 38,
    SupporterPassiveItem = 39,
    BuildMaterialBag = 40,
    ActivityBox = 100,
};

}  // namespace Orvex::Config
