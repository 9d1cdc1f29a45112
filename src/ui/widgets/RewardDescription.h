// The reward dispatch onto an item cell: a configured reward's kind (1 item, 2 supporter,
// 3 supporter artifact, 4 fashion) picks the cell's form and its table row; other kinds leave the
// cell as it is. An id without its row raises the table's error.
#pragma once

#include <cstdint>

namespace Orvex::UI {

class ItemBox;

namespace MenuBaseExtensions {

// Nothing happens without a cell; supporter, artifact and fashion counts go as 32-bit values.
void SetDescription(ItemBox* box, std::int32_t type, std::uint32_t itemId, std::int64_t num = 1);

}  // namespace MenuBaseExtensions

}  // namespace Orvex::UI
