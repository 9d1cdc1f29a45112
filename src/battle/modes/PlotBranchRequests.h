// The plot book's branch unlock, a request beside the branch tasks' plot requests of OXRestClient.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Orvex::Data {
class ItemProto;
}
namespace Orvex::Message {
class SuperMarketGiftMsg;
}

namespace Orvex::Net {

class OXRestClient;

// "Plot"/"Unlock" with "id" (the branch's start id), interactive: an accepted reply takes `price`
// keys (never below 0), makes its "Param" the active branch task and fixes the branch battles'
// monster level and rank at the player's own; a refusal shows the server's text and changes
// nothing. `callback` hears whether the reply was accepted.
void UnlockBranchPlot(OXRestClient& rest, std::int64_t price, std::uint32_t id,
                      std::function<void(bool success)> callback);

// "Plot"/"MarkFinished" as the plot book claims (OXRestClient.MarkFinishedPlot's own form): every
// reply reaches `claimed` with what an accepted one gained (each changed item's new total less its
// count before) and, for a branch, whether the chapter's first reward is an artifact. An accepted
// reply whose plot record does not parse applies nothing and arrives with Success false.
using PlotClaimed =
    std::function<void(const Message::SuperMarketGiftMsg& reply,
                       const std::vector<Data::ItemProto>& gained, bool artifactFirst)>;
void MarkFinishedPlot(OXRestClient& rest, std::uint32_t id, bool trunk, PlotClaimed claimed);

}  // namespace Orvex::Net
