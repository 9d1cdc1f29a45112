// The trial's three requests beside OXRestClient: the entry (or a sweep of the current floor), the
// attempt purchase and the finished run's report. All are interactive with the default retries.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}
namespace Orvex::Message {
class PlayMethodMsg;
}

namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Trial {

using TrialReply = std::function<void(const Message::PlayMethodMsg& reply)>;

// "Trial"/"EnterTrial" with "moppingUp" and "battleCfgId". An accepted reply sets the attempts left
// and the item totals, counts a daily trial task, may refresh the hero tasks, then `callback` hears
// it; a refused one only logs the server's text.
void EnterTrial(Net::OXRestClient& rest, bool moppingUp, std::uint32_t battleCfg,
                TrialReply callback);
void OnEnterTrialReply(Net::OXRestClient& rest, const Message::PlayMethodMsg& reply);

// "Trial"/"BuyTrialTimes" without fields. An accepted reply sets diamonds, items, attempts and
// today's purchases and logs the purchase, then `callback` (may be empty) runs; a refused one only
// logs.
void BuyTrialTimes(Net::OXRestClient& rest, std::function<void()> callback = {});
bool OnBuyTrialTimesReply(const Message::PlayMethodMsg& reply);

// "Trial"/"FinishTrial" with "progress" (the run's percentage) and the two records as JSON text.
// The reply's Progress becomes the trial code (a refusal keeps the code unless it brings one) and its
// item totals are set, the hero tasks may be refreshed, then `successAction` hears every answered
// reply.
void ReportTrialProgress(Net::OXRestClient& rest, std::int32_t progress,
                         const DataStructs::DetailPlayerBattleInfo& record,
                         const DataStructs::DetailPlayerBattleInfo& recordVs,
                         TrialReply successAction);
void OnFinishTrialReply(Net::OXRestClient& rest, const Message::PlayMethodMsg& reply);

// Installs ReportTrialProgress as the answer to the trial run's TrialFinished.
void InstallTrialReport();

}  // namespace Orvex::Trial
