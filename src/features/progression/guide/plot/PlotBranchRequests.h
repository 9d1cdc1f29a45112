// The plot book's and the branch tasks' requests of the game server ("Plot"): the branch unlock,
// the claim (in the plot book's form and the short one), the won task's report, the item task's
// report after a cleared wave, and the branch task claimed last.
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
}

namespace Orvex::Guide {

// "Unlock" with "id" (the branch's start id), interactive: an accepted reply takes `price` keys
// (never below 0), makes its "Param" the active branch task and fixes the branch battles' monster
// level and rank at the player's own; a refusal shows the server's text and changes nothing.
// `callback` hears whether the reply was accepted.
void UnlockBranchPlot(Net::OXRestClient& rest, std::int64_t price, std::uint32_t id,
                      std::function<void(bool success)> callback);

// "MarkFinished" with "id" and "trunk", not interactive, sent once, as the plot book claims: every
// reply reaches `claimed` with what an accepted one gained (each changed item's new total less its
// count before) and, for a branch, whether the chapter's first reward is an artifact. An accepted
// reply whose plot record does not parse applies nothing and arrives with Success false.
using PlotClaimed =
    std::function<void(const Message::SuperMarketGiftMsg& reply,
                       const std::vector<Data::ItemProto>& gained, bool artifactFirst)>;
void MarkFinishedPlot(Net::OXRestClient& rest, std::uint32_t id, bool trunk, PlotClaimed claimed);
// The short form: an accepted reply's plot record and items are applied and `claimed` hears true; a
// refusal (logged) hears false; a transport failure reaches nobody. For a branch, BranchSuccessId()
// becomes the claimed task.
void MarkFinishedPlot(Net::OXRestClient& rest, std::uint32_t id, bool trunk,
                      std::function<void(bool)> claimed);
// The branch task claimed last (0 before any claim).
std::uint32_t BranchSuccessId();

// "ReportBranchFinished" with "id", not interactive: an accepted reply marks the task won;
// `answered` runs once on any outcome, a refusal or a transport failure too.
void ReportBranchFinish(Net::OXRestClient& rest, std::uint32_t id, std::function<void()> answered);
// "ReportBranchGetItem": an accepted reply's items become the new totals and `accepted` hears the
// count of its last record; a refused one or one without items reaches nobody.
void ReportBranchGetItem(Net::OXRestClient& rest, std::function<void(std::int64_t count)> accepted);

}  // namespace Orvex::Guide
