// The daily, growth and hero task requests and their reply handlers: the progress report and
// refresh, the daily and active-point claims, the growth claim, and the hero-task finish
// and unlock with their line appliers. Each handler writes the reply into the signed-in player's
// state, then calls the caller's callback.
#include "features/progression/tasks/TaskRequests.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/BlessMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DailyTaskMsg.pb.h"
#include "Messages/HeroTaskMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/TaskReplies.h"
#include "features/progression/tasks/TaskSeams.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "platform/engine/Task.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreSinks.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Tasks {
namespace {

using Data::UserData;
using Message::BlessMsg;
using Message::CommonMsg;
using Message::HeroTaskMsg;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;
using Net::RestRequestLog;

constexpr std::uint32_t kPotionId = 105001;       // supporter experience potion
constexpr std::int32_t kClaimFailedText = 10234;  // "领取失败"

UserData& Player() {
    return UserData::Instance();
}

// The task's points for the guild; a task the table lacks is logged and gives none.
std::uint32_t ActiveOf(std::uint32_t taskId) {
    try {
        const auto table = Config::DailyTaskConfigTable::Instance();
        if (!table)
            throw std::logic_error("the daily task (DailyTaskConfig) table is not loaded");
        return table->GetDailyTask(taskId).active();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return 0;
    }
}

// The configured rewards of active-point level `level`; a missing level is logged and gives none.
ItemPairs ActiveRewardsOf(std::uint32_t level) {
    const auto table = Config::ActiveRewardTable::Instance();
    const auto* row = table ? table->Contents().Find(level) : nullptr;
    if (row == nullptr) {
        Flint::FlintLog::LogError("no active-point reward of level " + std::to_string(level));
        return {};
    }
    return Config::ActiveRewardTable::GetRewardsInList(row->value());
}

// A line the player lacks is added with its red point; a held one takes progress, then task id.
void UpdateHeroTasks(const google::protobuf::RepeatedPtrField<Data::HeroTaskProto>& tasks) {
    for (const Data::HeroTaskProto& line : tasks)
        Data::StoreSinks::Tasks().SetHeroTask(line);
}

}  // namespace

void DailyTaskUpdate(OXRestClient& rest, const std::string& task,
                     TaskCallback<CommonMsg> callback) {
    RestRequest<CommonMsg> request("DailyTask", "UpdateProgress");
    request.AddParameter("task", task);
    Net::CallWith<CommonMsg>(rest, std::move(request),
                             {.Settled =
                                  [callback = std::move(callback)](const CommonMsg& reply) {
                                      if (callback)
                                          callback(reply);
                                  }},
                             false);
}

void RefreshDailyTasks(OXRestClient& rest, TaskCallback<Message::DailyTaskMsg> callback) {
    Net::CallWith<Message::DailyTaskMsg>(
        rest, RestRequest<Message::DailyTaskMsg>("DailyTask", "Refresh"),
        {.Settled = std::move(callback)}, false, {}, &rest.client(), 3);
}

platform::Task<Message::TaskRewardMsg> DailyTaskComplete(OXRestClient& rest, std::uint32_t taskId) {
    RestRequest<Message::TaskRewardMsg> request("DailyTask", "Complete");
    request.AddParameter("taskId", taskId);
    const ReplyPolicy<Message::TaskRewardMsg> policy{
        .Rule =
            [taskId](const Message::TaskRewardMsg& reply) {
                const std::optional<std::uint32_t> guild = Data::TaskReplies::ApplyDailyComplete(
                    taskId, ActiveOf(taskId), reply, Data::StoreSinks::Tasks());
                if (guild)
                    Tasks::TaskSeams::SetMemberActiveOf(Player().ID()->Value(), *guild);
            },
        .Succeeded =
            [taskId](const Message::TaskRewardMsg&) {
                App::GameLogManager::FinishTaskMission(true, "00", taskId, "daily", "");
            },
        .ShowsRefusal = true,
        .ShownIn = Net::RefusalShown::InDialog};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy, true, nullptr, 1);
}

// The rule needs the level's rewards read before it writes the claimed level: the handler reads
// the reply whole in the policy's Settled step.
void DailyTaskActiveReward(
    OXRestClient& rest, std::function<void(const CommonMsg&, const ItemPairs& rewards)> callback) {
    Net::CallWith<CommonMsg>(
        rest, RestRequest<CommonMsg>("DailyTask", "GetActiveReward"),
        {.Settled = [callback = std::move(callback)](const CommonMsg& reply) {
            ItemPairs rewards;
            if (reply.success()) {
                rewards = ActiveRewardsOf(Player().DailyTaskRewardGet()->Value() + 1);
            }
            Data::TaskReplies::ApplyActiveReward(reply, rewards, Data::StoreSinks::Tasks());
            if (reply.success())
                Player().RecalculateDailyTasks();
            if (callback)
                callback(reply, rewards);
        }});
}

platform::Task<BlessMsg> GrowthTaskComplete(OXRestClient& rest, std::uint32_t taskId) {
    RestRequest<BlessMsg> request("GrowthTask", "Complete");
    request.AddParameter("taskId", taskId);
    const ReplyPolicy<BlessMsg> policy{
        .Rule =
            [taskId](const BlessMsg& reply) {
                auto& lines = *Player().GrowthTasks();
                auto line = Data::FindFirst(
                    Player().GrowthTasks(),
                    [taskId](const Data::GrowthData& g) { return g.ID() == taskId; });
                if (!line) {
                    line = std::make_shared<Data::GrowthData>();
                    line->SetID(taskId);
                    lines.Add(line);
                }
                for (const Data::ItemProto& item : reply.items())
                    Data::Rewards::SetLocalItemData(item.id(), item.count(), false, "成长任务");
                line->Reward()->SetValue(line->Reward()->Value() + 1);
            },
        .ShowsRefusal = true};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy, true, nullptr, 1);
}

// The caller hears a copy of the reply that lists only the potions gained, which the policy's
// steps (each reading the reply as sent) cannot hand over: the handler reads the reply whole in the
// Settled step.
void FinishHeroTask(OXRestClient& rest, std::uint32_t id, TaskCallback<HeroTaskMsg> callback) {
    RestRequest<HeroTaskMsg> request("HeroTask", "FinishTask");
    request.AddParameter("taskid", id);
    Net::CallWith<HeroTaskMsg>(
        rest, std::move(request),
        {.Settled =
             [&rest, callback = std::move(callback)](const HeroTaskMsg& received) {
                 HeroTaskMsg reply = received;
                 if (reply.success()) {
                     // The reply's counts are totals: the plot book animates the potions gained.
                     std::optional<Data::ItemProto> gained;
                     for (const Data::ItemProto& item : reply.items()) {
                         if (item.id() != kPotionId)
                             continue;
                         if (item.count() > 0) {
                             gained.emplace();
                             gained->set_id(kPotionId);
                             gained->set_count(item.count() - Player().GetItemCount(kPotionId));
                         }
                         break;
                     }
                     UpdateHeroTasks(reply.tasks());
                     Data::Rewards::UpdateItems(&reply.items(), true, "魔法书");
                     Data::Rewards::UpdateSuperfluousSupporters(reply.superfluoussupporter(),
                                                                false);
                     if (reply.has_supporter())
                         Data::Rewards::SetLocalSupporterData(reply.supporter().id(),
                                                              &reply.supporter());
                     if (gained) {
                         reply.clear_items();
                         *reply.add_items() = *gained;
                     }
                 } else {
                     UI::KZExtensions::PopFloatingBar(
                         UI::TranslationManager::GetTransResultById(kClaimFailedText));
                     UpdateHeroTasks(reply.tasks());
                 }
                 if (callback)
                     callback(reply);
             }},
        false);
}

void UnlockHeroTask(OXRestClient& rest, std::uint32_t id, TaskCallback<HeroTaskMsg> callback) {
    RestRequest<HeroTaskMsg> request("HeroTask", "UnlockTask");
    request.AddParameter("taskid", id);
    // The lines apply either way.
    const auto lines = [](const HeroTaskMsg& reply) { UpdateHeroTasks(reply.tasks()); };
    Net::CallWith<HeroTaskMsg>(
        rest, std::move(request),
        {.Rule = lines, .RefusalRule = lines, .Settled = std::move(callback)}, false);
}

}  // namespace Orvex::Tasks
