/*
 * Turns server replies into ordered calls on the sink: state setters run first and the change
 * notice follows, so a listener reads the new values. Nothing is kept here between calls; the key
 * count and the plot record are read back through the sink. Each handler first passes Refused,
 * which ends it on a failed reply. Plot numbers and records that arrive as text are parsed before
 * the plot is touched, while a building reward's count is parsed after the building is updated.
 */
#include "data/progression/ProgressionReplies.h"

#include <algorithm>
#include <charconv>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuildingMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {

namespace {

// Accepts text only when the whole of it is one number in the range of Number: "12x" fails because
// parsing stops before the end, and for an unsigned Number "-1" fails too. Leading spaces and a
// plus sign are refused as well.
template <class Number>
bool ParseDecimal(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool Refused(bool success, const std::string& message, IProgressionStateSink& sink) {
    if (success)
        return false;
    sink.LogError(message);
    return true;
}

}  // namespace

void ProgressionReplies::ApplyBuilding(BuildingRequest request, const Message::BuildingMsg& reply,
                                       IProgressionStateSink& sink) {
    if (Refused(reply.success(), reply.message(), sink))
        return;
    if (request == BuildingRequest::Upgrade) {
        sink.SetGold(reply.gold());
        sink.SetCoin(reply.coin());
    }
    sink.SetItemCounts(reply.items());
    sink.SetBuilding(reply.targetbuilding());
    // A finish that leaves the start time out ends the upgrade all the same.
    if (request == BuildingRequest::FinishUpgrade && !reply.targetbuilding().has_startupgradetime())
        sink.EndBuildingUpgrade(reply.targetbuilding().id());
    sink.OnBuildingChanged(reply.targetbuilding().id(), request == BuildingRequest::Upgrade);
    if (request == BuildingRequest::GetReward) {
        std::int32_t count = 0;
        // The count travels in the reply's message and the item id in its first item. Items and
        // building are already applied here, so a bad count costs only the reward pop-up.
        if (reply.items_size() == 0 || !ParseDecimal(reply.message(), count)) {
            sink.LogError("building reward count is not a number: \"" + reply.message() + "\"");
            return;
        }
        sink.PopReward(reply.items(0).id(), count);
    }
}

void ProgressionReplies::ApplyGuideFinished(std::uint32_t id, const Message::CommonMsg& reply,
                                            IProgressionStateSink& sink) {
    if (Refused(reply.success(), reply.message(), sink))
        return;
    sink.OnGuideReported(id);
}

bool ProgressionReplies::ApplyPlotUnlock(std::int64_t price,
                                         const Message::CommonMsgWithParam& reply,
                                         IProgressionStateSink& sink) {
    if (Refused(reply.success(), reply.message(), sink))
        return false;
    std::uint32_t task = 0;
    if (!ParseDecimal(reply.param(), task)) {
        sink.LogError("branch unlock names no task: \"" + reply.param() + "\"");
        return false;
    }
    // With 3 keys and a price of 5 the difference is -2, which the clamp turns into 0.
    sink.SetItemCount(BranchKeyItemId,
                      std::max<std::int64_t>(0, sink.GetItemCount(BranchKeyItemId) - price));
    sink.Plot().set_branchactive(task);
    sink.OnPlotChanged();
    return true;
}

bool ProgressionReplies::ApplyReportBranchFinished(const Message::CommonMsg& reply,
                                                   IProgressionStateSink& sink) {
    if (Refused(reply.success(), reply.message(), sink))
        return false;
    sink.Plot().set_isbranchsuccess(true);
    sink.OnPlotChanged();
    return true;
}

bool ProgressionReplies::ApplyPlotMarkFinished(bool trunk, bool success, const std::string& message,
                                               IProgressionStateSink& sink) {
    if (Refused(success, message, sink))
        return false;
    // Parsed into a separate record, so a failure leaves the player's plot as it was.
    PlotDataProto returned;
    try {
        returned = SchemaCodec::ParseJson<PlotDataProto>(message);
    } catch (const SchemaError& e) {
        sink.LogError(std::string("plot record does not parse: ") + e.what());
        return false;
    }
    PlotDataProto& plot = sink.Plot();
    if (trunk) {
        plot.set_mainactive(returned.mainactive());
    } else if (returned.branchfinished_size() != plot.branchfinished_size()) {
        // A list as long as the player's brings nothing new, whatever its entries.
        for (std::uint32_t branch : returned.branchfinished()) {
            // Entries are only appended: with 1, 2 held and 2, 3, 4 returned, the list becomes 1,
            // 2, 3, 4.
            if (std::find(plot.branchfinished().begin(), plot.branchfinished().end(), branch) ==
                plot.branchfinished().end()) {
                plot.add_branchfinished(branch);
            }
        }
    }
    if (!trunk) {
        plot.set_branchactive(returned.branchactive());
        // Clears what ApplyReportBranchFinished set, so the next active branch does not start as
        // won.
        plot.set_isbranchsuccess(false);
    }
    sink.OnPlotChanged();
    return true;
}

}  // namespace Orvex::Data
