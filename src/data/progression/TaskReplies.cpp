/*
 * Turns server replies into calls on the player's state sink; the functions keep no state of their
 * own. Most check the success flag first and leave the state alone on a refusal, but the daily
 * refresh has no such check and some refusals still change state. Mission completion ends by
 * running the same code as a board reply, so both update the totals, counters and board alike. The
 * order of the sink calls matters where a later call replaces what an earlier one reads.
 */
#include "data/progression/TaskReplies.h"

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DailyTaskMsg.pb.h"
#include "Messages/HeroTaskMsg.pb.h"
#include "Messages/MissionMsg.pb.h"
#include "Messages/MissionRewardMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"

namespace Orvex::Data {

namespace {

void ApplyLines(const Message::HeroTaskMsg& reply, ITaskStateSink& sink) {
    for (const HeroTaskProto& line : reply.tasks())
        sink.SetHeroTask(line);
}

}  // namespace

// Updates only tasks the player already holds; a task id the sink does not know is skipped, not
// added.
void TaskReplies::ApplyDailyRefresh(const Message::DailyTaskMsg& reply, ITaskStateSink& sink) {
    for (const TaskInfoProto& task : reply.tasks()) {
        if (sink.HasDailyTask(task.id()))
            sink.SetDailyTask(task.id(), task.value(), task.reward());
    }
}

// An empty result has three causes: a refused claim, a task without a record, or a player outside
// a guild. Only the last two still apply the item totals.
std::optional<std::uint32_t> TaskReplies::ApplyDailyComplete(std::uint32_t taskId,
                                                             std::uint32_t active,
                                                             const Message::TaskRewardMsg& reply,
                                                             ITaskStateSink& sink) {
    if (!reply.success())
        return std::nullopt;
    std::optional<std::uint32_t> guildActive;
    if (sink.HasDailyTask(taskId)) {
        sink.SetDailyTaskRewarded(taskId);
        if (sink.InGuild())
            guildActive = sink.AddGuildActivity(active);
    }
    sink.SetItemCounts(reply.items());
    return guildActive;
}

void TaskReplies::ApplyActiveReward(
    const Message::CommonMsg& reply,
    const std::vector<std::pair<std::uint32_t, std::int64_t>>& rewards, ITaskStateSink& sink) {
    if (!reply.success()) {
        sink.LogError(reply.message());
        return;
    }
    // These are amounts to add, unlike the item counts of the other replies, which are set.
    // Applying one reply twice would therefore grant the items twice.
    for (const auto& [id, count] : rewards)
        sink.AddItem(id, count, "活跃奖励");
    // The count goes up only after the items are granted; with 2 claims counted it becomes 3,
    // which moves the caller on to row 4.
    sink.SetDailyTaskRewardGet(sink.DailyTaskRewardGet() + 1);
}

void TaskReplies::ApplyHeroTaskUpdate(const Message::HeroTaskMsg& reply, ITaskStateSink& sink) {
    if (!reply.success()) {
        sink.LogError(reply.message());
        return;
    }
    ApplyLines(reply, sink);
}

void TaskReplies::ApplyHeroTaskUnlock(std::uint32_t firstStoryId, const Message::HeroTaskMsg& reply,
                                      ITaskStateSink& sink) {
    // The lines go in before the story starts, so the story plays over the updated tasks.
    ApplyLines(reply, sink);
    if (reply.success())
        sink.PlayStory(firstStoryId);
}

namespace {

// A reply without a board would otherwise empty the player's; it keeps the board as it is.
template <class Reply>
void SetBoardIfSent(const Reply& reply, ITaskStateSink& sink) {
    if (reply.has_missions())
        sink.SetMissionBoard(reply.missions());
    else
        sink.LogError("mission reply without Missions: the board is kept");
}

}  // namespace

void TaskReplies::ApplyMissionBoard(const Message::MissionMsg& reply, ITaskStateSink& sink) {
    if (!reply.success()) {
        sink.LogError(reply.message());
        return;
    }
    sink.SetTotals(reply.gold(), reply.diamond(), reply.coin(), reply.diamondconsume());
    sink.SetMissionCounters(reply.missionrefresh(), reply.missionarrangecount());
    SetBoardIfSent(reply, sink);
}

void TaskReplies::ApplyMissionArrange(std::uint32_t missionId,
                                      const std::vector<std::uint32_t>& supporters,
                                      const Message::MissionMsg& reply, ITaskStateSink& sink) {
    if (!reply.success()) {
        sink.LogError(reply.message());
        return;
    }
    // Only the arranged mission is taken from the reply; the rest of the held board stays. A reply
    // without a board reads as an empty one, so the loop does nothing.
    for (const auto& e : reply.missions().missions()) {
        if (e.key() == missionId)
            sink.SetMission(e.value());
    }
    // The supporters come from the caller's request, not from the reply.
    for (std::uint32_t id : supporters)
        sink.SetSupporterAway(id, true);
    sink.SetMissionArrangeCount(reply.missionarrangecount());
}

void TaskReplies::ApplyMissionComplete(std::uint32_t missionId, const Message::MissionMsg& reply,
                                       ITaskStateSink& sink) {
    if (!reply.success()) {
        sink.LogError(reply.message());
        // A refusal still brings the coin and diamond totals, which are taken over while the board
        // and the supporters stay as they were.
        sink.SetCoinAndDiamond(reply.coin(), reply.diamond());
        return;
    }
    // The supporters are read from the held board, so this has to run before ApplyMissionBoard
    // replaces it. A mission the player does not hold frees nobody, but the reply is still
    // applied.
    if (const OneMissionDataProto* mission = sink.GetMission(missionId)) {
        for (std::uint32_t id : mission->supporters()) {
            if (sink.OwnsSupporter(id))
                sink.SetSupporterAway(id, false);
        }
    }
    // Success is already established here, so the refusal branch of ApplyMissionBoard is not
    // taken.
    ApplyMissionBoard(reply, sink);
}

void TaskReplies::ApplyMissionReward(const Message::MissionRewardMsg& reply, ITaskStateSink& sink) {
    if (!reply.success()) {
        sink.LogError(reply.message());
        return;
    }
    sink.ShowRewards(reply.rewards());
    sink.SetTotals(reply.gold(), reply.diamond(), reply.coin(), reply.diamondconsume());
    // The refresh and arrange counters are not part of this reply's update; they keep their
    // values.
    SetBoardIfSent(reply, sink);
    sink.SetItemCounts(reply.items());
    for (const SupporterProto& s : reply.supporters())
        sink.SetSupporter(s);
    sink.SetMissionTotals(reply.missioncount(), reply.totalmissioncount(), reply.page());
}

}  // namespace Orvex::Data
