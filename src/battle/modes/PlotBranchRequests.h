// The plot book's branch unlock, a request beside the branch tasks' plot requests of OXRestClient.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Net {

class OXRestClient;

// "Plot"/"Unlock" with "id" (the branch's start id), interactive: an accepted reply takes `price`
// keys (never below 0), makes its "Param" the active branch task and fixes the branch battles'
// monster level and rank at the player's own; a refusal shows the server's text and changes
// nothing. `callback` hears whether the reply was accepted.
void UnlockBranchPlot(OXRestClient& rest, std::int64_t price, std::uint32_t id,
                      std::function<void(bool success)> callback);

}  // namespace Orvex::Net
