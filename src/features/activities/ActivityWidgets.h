// The activity pages' shared widgets: the reward cell of one configured reward (an item, a
// supporter, a supporter artifact or a fashion) with its detail pop-up and a reward tier row.
#pragma once

#include <cstdint>

namespace platform {
class GameObject;
}

namespace Orvex::Activities {

// Fills the cell `newItem` ("iconBg" with its item, supporter or artifact card, "fashionIconBg" with
// "icon", the "desc" count) for reward kind 1 item, 2 supporter, 3 supporter artifact or 4
// fashion; another kind leaves the cell as it is. Supporters, artifacts and fashions open their
// detail in the main-menu group on a press (a fashion only with `fashionClick`).
void ShowType4Reward(std::int32_t itemType, std::uint32_t itemId, std::int64_t num,
                     platform::GameObject* newItem, bool fashionClick = true);

// A reward tier row's state: claimed (button hidden, "finish" shown, key 5000 + index), reached
// (coloured claim button, red point, 1000 + index) or not yet (grey, 3000 + index); the key is the
// row's name, which its grid sorts by.
void ShowTierRow(platform::GameObject* row, std::int32_t index, bool claimed, bool reached);

// The first-gain detail of artifact kind `itemId` at level 1.
void OpenArtifactDetail(std::uint32_t itemId);

}  // namespace Orvex::Activities
