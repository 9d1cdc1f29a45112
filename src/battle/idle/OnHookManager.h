// OnHookManager: the idle battle of the main floor-climbing mode. The mode's generator hands over one
// record per finished fight; the manager sends the unsent records to the game server as battle
// reports, one report cycle at a time (a won floor boss forces one of its own), keeps the boss
// reward of the last won boss fight until the floor progression collects it, adds the display-only
// gains after each kill, and turns time away (the application focus rule) into the offline reward.
//
// Records are held by identity: a successful report removes exactly the records it sent, so boss
// records and records moved in from the queue while it was in flight stay for the next report.
// Each list holds at most MaxRecords; past that the oldest normal record of the list goes.
// Main thread.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/base/DateTime.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveCollection.h"

namespace Orvex::Message {
class BossReward;
class OneBattleMsg;
class ResponseMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class OnHookManager final : public Flint::FlintSingleton<OnHookManager>, public Flint::IManager {
public:
    using Record_ = std::shared_ptr<const Message::OneBattleMsg>;
    using ResponseCallback = std::function<void(const Message::ResponseMsg&)>;
    using FailCallback = std::function<void()>;
    using BossRewardCallback = std::function<void(const Message::BossReward*)>;

    static constexpr int MaxRecords = 1000;
    static constexpr double LogoutAfterMinutes = 30.0;
    static constexpr double OfflineRewardAfterMinutes = 10.0;
    static constexpr float BossRewardTimeOutSeconds = 5.0f;
    static constexpr int BossReportFailTextId = 10778;  // "网络连接不通，点击确定重新登录"
    static constexpr int EnterRankTextId = 10205;  // "您已进入{0}层英雄榜"
    static constexpr const char* OfflineRewardMenuName = "OfflineReward";

    OnHookManager() = default;
    ~OnHookManager() override;

    // Registers the manager under its name for AppManager.AddManagerByName.
    static void Install();

    bool ReportSwitch = true;

    // A fresh record carrying the smart-idle and auto-sell settings of now.
    Message::OneBattleMsg ApplyARecord() const;
    void Record(const Message::OneBattleMsg& msg);
    void Report(bool forced, ResponseCallback responseCallback = {},
                FailCallback failCallBack = {});
    void BeginObserveBattleLog();
    bool CanReport() const { return _canReport; }
    // Waits, frame by frame, for the boss reward of the last won boss fight (null when the reply
    // carried none) and hands it to `callback`; logs a time-out line every 5 s of game time.
    platform::Routine GetBossReward(BossRewardCallback callback);
    void BossReportFail();
    void ForceClear();
    void ClearAndReset() override;
    // The shown gold and experience after a normal kill of the main mode.
    void AddReward();

    // The focus rule: logout after more than 30 minutes away, the offline reward after more than 10.
    void OnApplicationFocus(bool focused) override;

    // Read-outs for the debug panel and tests.
    std::vector<Record_> BattleRecords() const;
    std::vector<Record_> QueuedRecords() const;
    bool ReceivedBossFightReward() const { return _receiveBossFightReward; }
    // Report cycles the server accepted (their replies applied) since the manager was made.
    int ReportsApplied() const { return _reportsApplied; }
    std::optional<platform::DateTime> LastUnfocusedTime() const { return _lastUnfocusedTime; }

protected:
    void OnDestroy() override;

private:
    void InnerReport(bool forced, const ResponseCallback& responseCallback,
                     const FailCallback& failCallBack);
    void Send(ResponseCallback responseCallback, bool isInteractive, FailCallback failCallBack);
    // Ends a report cycle: on success the sent records go; the queue moves to the list.
    void ResetBattleRecord(bool succeed, const std::vector<Record_>& sent);
    void Append(Record_ record);
    void Enqueue(Record_ record);
    void FetchOfflineReward();

    platform::rx::ReactiveCollection<Record_> _battleRecord;
    platform::rx::Disposable _battleLogObserver;
    std::deque<Record_> _queuedRecords;
    bool _canReport = true;
    int _reportsApplied = 0;
    bool _receiveBossFightReward = false;
    std::shared_ptr<Message::BossReward> _bossReward;
    std::optional<platform::DateTime> _lastUnfocusedTime;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // expires with this component
};

}  // namespace Orvex::Data
