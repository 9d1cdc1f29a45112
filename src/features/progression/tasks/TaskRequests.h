// The task area's requests over the request client: the daily, growth and hero tasks and the
// dispatch missions. A reply is written into the player's state before the callback or the awaiting
// screen hears it; a refusal changes nothing but what its request keeps for failures. A transport
// failure after the tries ends a request with its callback uncalled, or faults an awaited one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::Message {
class BlessMsg;
class CommonMsg;
class DailyTaskMsg;
class HeroTaskMsg;
class MissionMsg;
class MissionRewardMsg;
class TaskRewardMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net
namespace platform {
template <class T>
class Task;
}

namespace Orvex::Tasks {

template <class Msg>
using TaskCallback = std::function<void(const Msg&)>;
using ItemPairs = std::vector<std::pair<std::uint32_t, std::int64_t>>;

// ---- Daily, growth and hero tasks ----
// "id,value" reported at once; not interactive, no retry; the callback may be empty.
void DailyTaskUpdate(Net::OXRestClient& rest, const std::string& task,
                     TaskCallback<Message::CommonMsg> callback);
// The server's progress, handed over unapplied; not interactive, three sends.
void RefreshDailyTasks(Net::OXRestClient& rest, TaskCallback<Message::DailyTaskMsg> callback);
// Claims a finished daily task (interactive, one send): the record, the totals and the guild's
// points; a refusal shows its Message in a dialog; the reply comes back as sent.
platform::Task<Message::TaskRewardMsg> DailyTaskComplete(Net::OXRestClient& rest,
                                                         std::uint32_t taskId);
// Claims the next active-point level (interactive); the reply carries no items, so its configured
// rewards are granted here and handed over too (empty for a refusal).
void DailyTaskActiveReward(
    Net::OXRestClient& rest,
    std::function<void(const Message::CommonMsg&, const ItemPairs& rewards)> callback);
// Claims the current step of growth line `taskId` (interactive, one send): an accepted claim adds
// the reply's items, which are what it granted, and moves the line on; a refusal's text is shown;
// the reply comes back as sent.
platform::Task<Message::BlessMsg> GrowthTaskComplete(Net::OXRestClient& rest, std::uint32_t taskId);
// Finishes line `id`'s task: on success the rewards go into the state and, when potions 105001
// came, the reply handed over lists only that gain; a refusal shows 10234. Lines apply either way.
void FinishHeroTask(Net::OXRestClient& rest, std::uint32_t id,
                    TaskCallback<Message::HeroTaskMsg> callback);
void UnlockHeroTask(Net::OXRestClient& rest, std::uint32_t id,
                    TaskCallback<Message::HeroTaskMsg> callback);

// ---- Dispatch missions ----
// The board (interactive, one send): an accepted reply replaces it; the reply comes back as sent.
platform::Task<Message::MissionMsg> GetMissions(Net::OXRestClient& rest);
// The board paid anew (interactive, no error callback, no extra tries): `successCallback` for an
// accepted reply, `failCallback` for a refusal.
void ApplyRefreshMissions(Net::OXRestClient& rest, std::function<void()> successCallback,
                          std::function<void()> failCallback);
// Sends a party on mission `missionId` (interactive, one send): "missionid", then one "supporters"
// pair per id in order; the reply comes back as sent.
platform::Task<Message::MissionMsg> ApplyArrangeSupporter(Net::OXRestClient& rest,
                                                          std::uint32_t missionId,
                                                          std::vector<std::uint32_t> supporters);
// Finishes a running mission at once for diamonds (interactive, one send); a refusal still takes
// the server's mission and diamonds and shows its line. The reply comes back as sent.
platform::Task<Message::MissionMsg> RequestCompleteMission(Net::OXRestClient& rest,
                                                           std::uint32_t missionid);
// Collects a finished mission's reward (interactive, one send): costType 0 the normal collection, 1
// the doubled one; the reply comes back as sent.
platform::Task<Message::MissionRewardMsg> ApplyMissionReward(Net::OXRestClient& rest,
                                                             std::uint32_t missionid,
                                                             std::int32_t costType);

}  // namespace Orvex::Tasks
