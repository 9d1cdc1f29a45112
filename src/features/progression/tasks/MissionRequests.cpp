// The dispatch-mission requests ("Mission": Get, Refresh, Arrange, Complete, Reward) and their
// reply handlers over the mission reply rules. Every request is interactive with no retry; a
// refusal is logged and, but for Complete, changes nothing.
#include "features/progression/tasks/TaskRequests.h"

#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/MissionMsg.pb.h"
#include "Messages/MissionRewardMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/progression/HeroTaskTriggers.h"
#include "data/progression/TaskReplies.h"
#include "features/progression/tasks/MissionRecords.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "platform/engine/Task.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"
#include "state/records/TaskData.h"
#include "state/sinks/StoreSinks.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "features/progression/tasks/HeroTaskRequests.h"

namespace Orvex::Tasks {
namespace {

using Data::UserData;
using Message::MissionMsg;
using Message::MissionRewardMsg;
using Net::CallWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;

constexpr std::int32_t kCompleteFailedText = 10198;  // "立即完成失败"

// The balance as held now. The success handlers of Complete and Reward compare a reading from
// before the reply is applied with one from after it, to learn what was spent.
std::int64_t Diamonds() {
    return UserData::Instance().Diamond()->Value();
}

// A successful board reply: totals (pages kept), the two counters, then the board.
void HandleMissionMsg(const MissionMsg& msg) {
    Data::TaskReplies::ApplyMissionBoard(msg, Data::StoreSinks::Tasks());
}

}  // namespace

// Fetches the board and hands the reply on. The caller must test success() itself, since a refusal
// comes back as an ordinary reply while a failed request throws. The client is held by reference
// across the wait and must outlive it.
platform::Task<MissionMsg> GetMissions(OXRestClient& rest) {
    const ReplyPolicy<MissionMsg> policy{
        .Rule = [](const MissionMsg& reply) { HandleMissionMsg(reply); }};
    co_return co_await Net::AwaitWith(rest, RestRequest<MissionMsg>("Mission", "Get"), policy, true,
                                      nullptr, 1);
}

// Not a coroutine, so there is nothing to await: the caller learns the outcome only through the
// two callbacks, which are moved into the policy's handlers.
void ApplyRefreshMissions(OXRestClient& rest, std::function<void()> successCallback,
                          std::function<void()> failCallback) {
    CallWith<MissionMsg>(rest, RestRequest<MissionMsg>("Mission", "Refresh"),
                         {.Rule = [](const MissionMsg& reply) { HandleMissionMsg(reply); },
                          .Succeeded =
                              [successCallback = std::move(successCallback)](const MissionMsg&) {
                                  // Either callback may be empty, and calling an empty
                                  // std::function throws std::bad_function_call.
                                  if (successCallback)
                                      successCallback();
                              },
                          .Refused =
                              [failCallback = std::move(failCallback)](const MissionMsg&) {
                                  if (failCallback)
                                      failCallback();
                              }});
}

// Sends a party on a mission and applies the answer whether it was accepted or refused. The ids
// are taken by value, so the coroutine frame owns them until the reply is in.
platform::Task<MissionMsg> ApplyArrangeSupporter(OXRestClient& rest, std::uint32_t missionId,
                                                 std::vector<std::uint32_t> supporters) {
    RestRequest<MissionMsg> request("Mission", "Arrange");
    request.AddParameter("missionid", missionId);
    // Each id is added on its own under the same parameter name, so ids 4 and 9 make two calls and
    // an empty party makes none.
    for (std::uint32_t id : supporters)
        request.AddParameter("supporters", id);
    // The arrange rule reads the outcome itself: a refusal returns the supporters.
    const auto arrange = [missionId, supporters](const MissionMsg& reply) {
        // One handler serves as both Rule and RefusalRule, so both outcomes reach this call with
        // the id and party that were sent.
        Data::TaskReplies::ApplyMissionArrange(missionId, supporters, reply,
                                               Data::StoreSinks::Tasks());
    };
    // The game log event sits in Succeeded alone, so a refused party is not logged as sent.
    const ReplyPolicy<MissionMsg> policy{
        .Rule = arrange,
        .Succeeded =
            [missionId](const MissionMsg&) { App::GameLogManager::OnGetMissionEvent(missionId); },
        .RefusalRule = arrange};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy, true, nullptr, 1);
}

// Completes a mission at once. Both outcomes apply the reply to the held data, but only an
// accepted one first drops unowned supporters and can log a purchase, and only a refused one shows
// the floating message.
platform::Task<MissionMsg> RequestCompleteMission(OXRestClient& rest, std::uint32_t missionid) {
    RestRequest<MissionMsg> request("Mission", "Complete");
    request.AddParameter("missionid", missionid);
    // The second type argument is the type Before returns. The policy hands that balance to
    // Succeeded, which runs when the held one may already have changed.
    const ReplyPolicy<MissionMsg, std::int64_t> policy{
        .Before = [](const MissionMsg&) { return Diamonds(); },
        .Rule =
            [missionid](const MissionMsg& reply) {
                // Goes ahead of the reply's own changes, so that they are applied to a record
                // listing only supporters the player owns.
                Tasks::MissionRecords::DropUnownedSupporters(missionid);
                Data::TaskReplies::ApplyMissionComplete(missionid, reply,
                                                        Data::StoreSinks::Tasks());
            },
        .Succeeded =
            [](const MissionMsg&, const std::int64_t& diamonds) {
                // The amount comes from the balance, not from a price: 500 before and 450 after
                // logs a purchase of 50. An unchanged or higher balance logs none.
                if (const std::int64_t now = Diamonds(); now < diamonds)
                    App::GameLogManager::OnPurchase("立即完成远征任务", 1,
                                                    static_cast<double>(diamonds - now));
            },
        // A refusal still carries the server's mission and diamonds.
        .RefusalRule =
            [missionid](const MissionMsg& reply) {
                // Read before the reply is applied, because RefusalRule is not handed the value
                // from Before and the next call may change the held balance.
                const std::int64_t diamonds = Diamonds();
                Data::TaskReplies::ApplyMissionComplete(missionid, reply,
                                                        Data::StoreSinks::Tasks());
                if (reply.diamond() > diamonds)
                    App::GameLogManager::TDGetReward("委托奖励", diamonds, -1);
            },
        .Refused =
            [](const MissionMsg&) {
                UI::KZExtensions::PopFloatingBar(
                    UI::TranslationManager::GetTransResultById(kCompleteFailedText));
            }};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy, true, nullptr, 1);
}

// Collects the reward of a mission. MissionRewardMenu passes a costType of 0 for the plain reward
// and 1 for the doubled one. The task, activity and log updates sit in Succeeded, so a refusal
// triggers none of them.
platform::Task<MissionRewardMsg> ApplyMissionReward(OXRestClient& rest, std::uint32_t missionid,
                                                    std::int32_t costType) {
    RestRequest<MissionRewardMsg> request("Mission", "Reward");
    request.AddParameter("missionid", missionid);
    request.AddParameter("costType", costType);
    const ReplyPolicy<MissionRewardMsg, std::int64_t> policy{
        .Before = [](const MissionRewardMsg&) { return Diamonds(); },
        .Rule =
            [](const MissionRewardMsg& reply) {
                Data::TaskReplies::ApplyMissionReward(reply, Data::StoreSinks::Tasks());
            },
        .Succeeded =
            [&rest, missionid](const MissionRewardMsg&, const std::int64_t& diamonds) {
                // The callback keeps a reference to the client, which must therefore still exist
                // whenever the trigger runs it.
                Config::HeroTaskTriggers::After(Config::HeroTaskAction::MissionReward, {},
                                                [&rest] { UpdateHeroTaskProgress(rest); });
                UserData::Instance().UpdateDailyTask(
                    static_cast<std::uint32_t>(Data::TaskData::Type::Expedition), 1);
                // The same test as for Complete: a balance that went from 300 to 280 logs 20, and
                // one that did not fall logs no purchase.
                if (const std::int64_t now = Diamonds(); now < diamonds)
                    App::GameLogManager::OnPurchase("远征任务双倍奖励", 1,
                                                    static_cast<double>(diamonds - now));
                constexpr auto points =
                    static_cast<std::int32_t>(Config::ActivityPointType::Mission);
                // One value both decides whether a refresh is due and names the state to refresh,
                // so the two stay in step.
                if (Config::ConfigsExtensions::ShouldUpdateActivityPoint(points))
                    Data::UserDataServices::Current().RefreshActivityPointState(points);
                App::GameLogManager::OnFinishMissionEvent(missionid);
            }};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy, true, nullptr, 1);
}

}  // namespace Orvex::Tasks
