// What the client applies from the replies of the building, guide and plot requests, against a small
// sink the player store implements. A reply whose Success is false logs its Message as an error and
// applies nothing.
#pragma once

#include <cstdint>
#include <string>

#include "data/core/IItemCountSink.h"
#include "google/protobuf/repeated_ptr_field.h"

namespace Orvex::Data {
class BuildingProto;
class ItemProto;
class PlotDataProto;
}  // namespace Orvex::Data
namespace Orvex::Message {
class BuildingMsg;
class CommonMsg;
class CommonMsgWithParam;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IProgressionStateSink : public IItemCountSink {
public:
    virtual ~IProgressionStateSink() = default;

    virtual void SetGold(std::int64_t total) = 0;
    virtual void SetCoin(std::int64_t total) = 0;
    virtual std::int64_t GetItemCount(std::uint32_t id) const = 0;
    // Copies the reply's record into the player's one (adding it when missing); a time the reply
    // leaves out stays as it was.
    virtual void SetBuilding(const BuildingProto& building) = 0;
    // The building's upgrade is over: its start time becomes unset.
    virtual void EndBuildingUpgrade(std::uint32_t id) { (void)id; }
    // After an upgrade start (`upgradeStarted`) or any other building change: timers, production
    // display, red points.
    virtual void OnBuildingChanged(std::uint32_t id, bool upgradeStarted) = 0;
    virtual void PopReward(std::uint32_t itemId, std::int32_t count) = 0;
    virtual PlotDataProto& Plot() = 0;
    virtual void OnPlotChanged() = 0;
    virtual void OnGuideReported(std::uint32_t id) = 0;  // a guide the server accepted as finished
    virtual void LogError(const std::string& text) = 0;
};

enum class BuildingRequest { Upgrade, FinishUpgrade, BuyExpandTimes, GetReward };

class ProgressionReplies {
public:
    static constexpr std::uint32_t BranchKeyItemId = 100008;  // the plot book's unlock currency

    static void ApplyBuilding(BuildingRequest request, const Message::BuildingMsg& reply,
                              IProgressionStateSink& sink);

    // "/Guide/MarkFinished" and "/Guide/MarkFinishedForce" for guide `id`.
    static void ApplyGuideFinished(std::uint32_t id, const Message::CommonMsg& reply,
                                   IProgressionStateSink& sink);

    // "/Plot/Unlock" of a branch at `price`: the key items go down by it (not below 0) and the branch
    // task in Param becomes active. A Param that is no unsigned 32-bit number applies nothing.
    static bool ApplyPlotUnlock(std::int64_t price, const Message::CommonMsgWithParam& reply,
                                IProgressionStateSink& sink);
    // "/Plot/ReportBranchFinished": the active branch task is won.
    static bool ApplyReportBranchFinished(const Message::CommonMsg& reply,
                                          IProgressionStateSink& sink);
    // "/Plot/MarkFinished" with its Success and Message (the new plot record as JSON): for the trunk
    // MainActive follows it; for a branch the finished list gains what it lacks when the reply's
    // list is of another length, BranchActive follows and the won flag is cleared. A Message that
    // does not parse applies nothing.
    static bool ApplyPlotMarkFinished(bool trunk, bool success, const std::string& message,
                                      IProgressionStateSink& sink);
};

}  // namespace Orvex::Data
