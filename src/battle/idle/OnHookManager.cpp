/*
 * Collects the results of idle fights, reports them to the server in batches, and handles rewards
 * for time away. Record puts a fight into _battleRecord, or into _queuedRecords while a report is
 * under way; an observer on the first list triggers Send, and the reply goes through
 * ResetBattleRecord, which removes what was sent and moves the queue over. _canReport is false
 * while a report is out and holds back unforced ones. A won boss fight forces its own report,
 * whose reward GetBossReward waits for. Callbacks test _alive before they touch the manager.
 */
#include "battle/idle/OnHookManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "Messages/OnHookMsg.pb.h"
#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/bridges/GameLogManager.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/GameManager.h"
#include "battle/idle/IdleGuideTargets.h"
#include "battle/idle/OfflineRewardMenu.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/idle/OnHookCalculater.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "state/local/LocalSettings.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "battle/idle/IdleRequests.h"

namespace Orvex::Data {
namespace {

using Flint::FlintLog;
using Flint::FlintLogType;
using Message::BattleHookMsg;
using Message::OneBattleMsg;
using Message::ResponseMsg;

UserData& User() {
    return UserData::Instance();
}

std::string FloorText() {
    return std::to_string(User().Floor()->Value());
}

void WarnFull(const char* list) {
    FlintLog::LogWarning(std::string("idle battle: ") + list + " holds " +
                         std::to_string(OnHookManager::MaxRecords) +
                         " records, the oldest normal record is dropped");
}

// The login's offline-reward step: the reply asked for at login, kept for its menu.
class LoginOfflineReward final : public App::IOfflineReward {
public:
    platform::Task<void> Fetch() override {
        // Clears the reply of an earlier login first, so a skipped or failed request cannot show
        // an old reward.
        _reply.reset();
        auto* rest = Net::OXRestClient::Instance();
        // A default LastReport means no report time is known, so there is no span to ask a reward
        // for.
        if (rest == nullptr || User().LastReport() == platform::DateTime())
            co_return;
        try {
            _reply = co_await IdleRequests::GetOfflineRewardAsync(*rest);
        } catch (const std::exception& e) {
            // The failure ends here and _reply stays empty, so login goes on and HasOfflineReward
            // answers false.
            FlintLog::LogWarning(std::string("idle battle: no offline reward at login: ") +
                                 e.what());
        }
    }
    bool HasOfflineReward() override { return _reply && _reply->success(); }
    void InitOfflineReward(platform::GameObject* menu) override {
        auto* reward = menu != nullptr ? menu->GetComponent<OfflineRewardMenu>() : nullptr;
        if (reward != nullptr && _reply)
            reward->Initialize(*_reply);
    }

private:
    std::optional<ResponseMsg> _reply;
};

}  // namespace

// The subscription is disposed both here and in OnDestroy, so whichever runs first ends it.
OnHookManager::~OnHookManager() {
    _battleLogObserver.Dispose();
}

void OnHookManager::OnDestroy() {
    _battleLogObserver.Dispose();
}

void OnHookManager::Install() {
    App::AppManager::InstallManager("OnHookManager", [](App::AppManager& app) -> Flint::IManager* {
        return app.AddMissingManagerObject<OnHookManager>();
    });
    App::AppSeams::Current().BeginObserveBattleLog = [] {
        if (OnHookManager* manager = Instance())
            manager->BeginObserveBattleLog();
    };
    OfflineRewardMenu::Register();
    // Static because the seam keeps a bare pointer to it, which must stay valid after Install
    // returns.
    static LoginOfflineReward offline;
    App::AppSeams::Current().OfflineReward = &offline;
}

// Starts a record with the player's current idle settings: the smart flag and one auto-sell entry
// per stored flag, in stored order. The fight's own results are not set here.
OneBattleMsg OnHookManager::ApplyARecord() const {
    OneBattleMsg msg;
    LocalSettings& settings = LocalSettings::Instance();
    msg.set_smart(settings.SmartOnHook());
    for (bool flag : settings.AutoSellFlags())
        msg.add_autosellsetting(flag);
    return msg;
}

// Past the cap the oldest normal record goes; boss records are kept, they carry the floors.
void OnHookManager::Append(Record_ record) {
    // Makes room before adding by dropping the first normal record. When the list holds boss
    // records alone nothing is dropped, and it grows past MaxRecords.
    if (_battleRecord.Count() >= MaxRecords) {
        for (int i = 0; i < _battleRecord.Count(); ++i) {
            if (!_battleRecord[i]->isboss()) {
                _battleRecord.RemoveAt(i);
                WarnFull("the unsent list");
                break;
            }
        }
    }
    _battleRecord.Add(std::move(record));
}

// Same rule as Append, applied to the queue that fills while a report is under way.
void OnHookManager::Enqueue(Record_ record) {
    if (static_cast<int>(_queuedRecords.size()) >= MaxRecords) {
        auto oldest = std::find_if(_queuedRecords.begin(), _queuedRecords.end(),
                                   [](const Record_& r) { return !r->isboss(); });
        if (oldest != _queuedRecords.end()) {
            _queuedRecords.erase(oldest);
            WarnFull("the queue");
        }
    }
    _queuedRecords.push_back(std::move(record));
}

void OnHookManager::Record(const OneBattleMsg& msg) {
    if (!ReportSwitch)
        return;
    // One shared, unchangeable copy travels through the lists and the sent snapshot;
    // ResetBattleRecord later removes it from _battleRecord by this same pointer.
    auto record = std::make_shared<const OneBattleMsg>(msg);
    BattleEventLog::Add(
        "idle-record", {msg.isboss() ? "boss" : "group", msg.win() ? "won" : "lost"},
        {static_cast<double>(msg.floor()), static_cast<double>(msg.monstercount())});
    // A boss record skips the queue even while a report is out, because the forced report below
    // copies _battleRecord and has to contain it. A lost boss fight forces nothing and waits in
    // the list for the next report.
    if (_canReport || msg.isboss()) {
        Append(record);
    } else {
        Enqueue(record);
    }
    if (msg.isboss() && msg.win()) {
        // Lowered before the report goes out, so GetBossReward waits for this fight's reply and
        // not an earlier one.
        _receiveBossFightReward = false;
        FlintLog::Log("Report Boss Result!" + FloorText(), FlintLogType::RPC);
        std::weak_ptr<int> alive = _alive;
        Report(
            true,
            [this, alive](const ResponseMsg& reply) {
                if (alive.expired())
                    return;
                // A reply without a boss reward still raises the flag, with a null reward, so the
                // waiting GetBossReward ends and passes null to its callback.
                _bossReward = reply.has_bossreward()
                                  ? std::make_shared<Message::BossReward>(reply.bossreward())
                                  : nullptr;
                _receiveBossFightReward = true;
                FlintLog::Log("Report Boss Sucess!" + FloorText(), FlintLogType::RPC);
            },
            [this, alive] {
                if (!alive.expired())
                    BossReportFail();
            });
    }
}

void OnHookManager::BeginObserveBattleLog() {
    // Drops any earlier subscription first; two of them would answer each added record twice.
    _battleLogObserver.Dispose();
    std::weak_ptr<int> alive = _alive;
    _battleLogObserver = _battleRecord.ObserveAdd().Subscribe(
        [this, alive](const platform::rx::CollectionAddEvent<Record_>& added) {
            if (alive.expired())
                return;
            // Boss records are passed over because Record sends a won one with its own forced
            // report. While a report is out, this unforced call does nothing.
            if (_battleRecord.Count() > 0 && !added.Value->isboss())
                Report(false);
        });
}

void OnHookManager::Report(bool forced, ResponseCallback responseCallback,
                           FailCallback failCallBack) {
    InnerReport(forced, responseCallback, failCallBack);
}

// An unforced report is skipped while another is out, and its records wait in the list. A forced
// one goes regardless, and is sent as interactive. An empty list sends nothing and calls neither
// callback.
void OnHookManager::InnerReport(bool forced, const ResponseCallback& responseCallback,
                                const FailCallback& failCallBack) {
    if (_battleRecord.Count() == 0)
        return;
    if (_canReport) {
        Send(responseCallback, forced, failCallBack);
    } else if (forced) {
        Send(responseCallback, true, failCallBack);
    }
}

void OnHookManager::Send(ResponseCallback responseCallback, bool isInteractive,
                         FailCallback failCallBack) {
    if (!ReportSwitch)
        return;
    auto* rest = Net::OXRestClient::Instance();
    // Returns before _canReport is lowered, so the records stay and a later report can still go
    // out; neither callback runs.
    if (rest == nullptr) {
        FlintLog::LogError("idle battle: no request client, the report waits");
        return;
    }
    // Lowered before the request is made, so that fights recorded from here on are queued.
    _canReport = false;
    // The request works from this snapshot, and both callbacks keep it: records added to the list
    // while the report is out are not in it and so are not removed by its reply.
    std::vector<Record_> sent(_battleRecord.begin(), _battleRecord.end());
    BattleHookMsg report;
    bool hasBoss = false;
    for (const Record_& record : sent) {
        *report.add_battles() = *record;
        hasBoss = hasBoss || record->isboss();
    }
    // The floor is logged once for a report, however many boss records it carries.
    if (hasBoss)
        App::GameLogManager::LogFloor(User().Floor()->Value());
    BattleEventLog::Add("idle-report", {isInteractive ? "interactive" : "quiet"},
                        {static_cast<double>(sent.size())});
    std::weak_ptr<int> alive = _alive;
    IdleRequests::Report(
        *rest, report,
        [this, alive, sent,
         responseCallback = std::move(responseCallback)](const ResponseMsg& reply) {
            if (alive.expired())
                return;
            // The lists are settled before the caller's callback runs, so the callback finds
            // _canReport true and may start another report.
            ResetBattleRecord(true, sent);
            if (responseCallback)
                responseCallback(reply);
        },
        [this, alive, sent, failCallBack = std::move(failCallBack)] {
            if (alive.expired())
                return;
            ResetBattleRecord(false, sent);
            if (failCallBack)
                failCallBack();
        },
        isInteractive);
}

// Ends a report. Success removes exactly the records that were sent; failure keeps them, so they
// go out again with the next report. Either way the queue is then moved over in order, behind what
// remains, and Append may drop the oldest normal record when the list is full.
void OnHookManager::ResetBattleRecord(bool succeed, const std::vector<Record_>& sent) {
    if (succeed) {
        ++_reportsApplied;
        for (const Record_& record : sent)
            _battleRecord.Remove(record);
    }
    while (!_queuedRecords.empty()) {
        Record_ next = std::move(_queuedRecords.front());
        _queuedRecords.pop_front();
        Append(std::move(next));
    }
    // Raised after the queue is empty: each Append above wakes the observer, which with the flag
    // already up would send the first moved record on its own. The moved records go out with the
    // next report instead.
    _canReport = true;
}

// Polls once a frame until Record's reply raises the flag. The time limit does not end the wait:
// it logs an error and restarts the clock, so a long wait logs about once per
// BossRewardTimeOutSeconds. The weak copy of _alive lives in the coroutine, so it can be tested
// after the manager is gone.
platform::Routine OnHookManager::GetBossReward(BossRewardCallback callback) {
    std::weak_ptr<int> alive = _alive;
    float start = platform::Time::time();
    for (;;) {
        if (alive.expired())
            co_return;
        if (_receiveBossFightReward) {
            const std::shared_ptr<Message::BossReward> reward = std::move(_bossReward);
            _bossReward.reset();
            // The flag and the reward are taken before the callback runs, so one reply is
            // delivered once. The pointer passed on may be null and is valid just for the duration
            // of the call.
            _receiveBossFightReward = false;
            if (callback)
                callback(reward.get());
            co_return;
        }
        co_await platform::NextFrame{};
        if (alive.expired())
            co_return;
        const float now = platform::Time::time();
        if (now - start > BossRewardTimeOutSeconds) {
            FlintLog::LogError("[RPC] GetBossReward TimeOut," + std::to_string(now) +
                               ",floor=" + FloorText());
            start = now;
        }
    }
}

void OnHookManager::BossReportFail() {
    FlintLog::Log("Report Boss Fail!", FlintLogType::RPC);
    UI::KZExtensions::PopCommonMenu(
        UI::TranslationManager::GetTransResultById(BossReportFailTextId),
        [] {
            if (auto* app = App::AppManager::Instance())
                app->Logout();
        },
        false, {}, 10);
}

// Drops both lists without reporting them. _canReport is left alone, so a report already out still
// ends through ResetBattleRecord.
void OnHookManager::ForceClear() {
    _battleRecord.Clear();
    _queuedRecords.clear();
}

void OnHookManager::ClearAndReset() {
    // Must come before the Clear, since an empty list is not reported; Send has copied the records
    // by the time they are cleared.
    if (_battleRecord.Count() > 0)
        Report(false);
    // Ends the automatic reports; BeginObserveBattleLog has to be called again to resume them.
    _battleLogObserver.Dispose();
    _battleRecord.Clear();
    _canReport = true;
    _receiveBossFightReward = false;
    _bossReward.reset();
}

// Adds an estimate of idle gains to the shown gold and experience. The promotion table is checked
// and the cap read before either value is written, so a missing table leaves both unchanged.
void OnHookManager::AddReward() {
    UserData& user = User();
    try {
        OnHookCalculater::BuffMap buffs;
        Config::BattlePointRules::AddGuildBuffs(user, buffs);
        const auto flags = LocalSettings::Instance().AutoSellFlags();
        const float g = OnHookCalculater::GetBaseGoldReward(user);
        const float f = OnHookCalculater::GetGoldBuff(&buffs, flags);
        const double x = OnHookCalculater::GetBaseExpReward(user);
        const auto exp = buffs.find(300u);
        // The buff is a fraction on top of 1: 0.5 gives a factor of 1.5, and no entry gives 1.
        const double e = exp == buffs.end() ? 1.0 : static_cast<double>(1.0f + exp->second);
        const auto promotions = Config::PromotionConfigTable::Instance();
        if (!promotions)
            throw std::runtime_error("the promotion (PromotionConfig) table is not loaded");
        const double cap =
            promotions->GetMaxExp(user.Level()->Value(), user.InternalLevel()->Value());
        // The early rank pays per kill; later ranks by the minutes since the last kill.
        float minutes = 1.0f;
        if (user.Level()->Value() != 1)
            minutes =
                static_cast<float>((Flint::ClientTime::Now() - user.LastReport()).TotalMinutes());
        // Gold is rounded up: 2 minutes at a base of 7.5 and a factor of 1.1 is 16.5, so 17 is
        // added. Experience is not rounded but is held at the cap.
        const float gold = std::ceil(minutes * g * f);
        user.ShowedGold()->SetValue(user.ShowedGold()->Value() + static_cast<std::int32_t>(gold));
        user.ShowedExp()->SetValue(
            std::min(user.ShowedExp()->Value() + static_cast<double>(minutes) * x * e, cap));
    } catch (const std::exception& error) {
        FlintLog::LogError(std::string("idle battle: shown gains skipped: ") + error.what());
    }
    // Outside the try, so the time moves on after a failure too and the next call does not count
    // the skipped span.
    user.SetLastReport(Flint::ClientTime::Now());
}

// Losing focus stores the time; regaining it compares. More than LogoutAfterMinutes away logs out,
// more than OfflineRewardAfterMinutes asks for the offline reward, and anything shorter changes
// nothing.
void OnHookManager::OnApplicationFocus(bool focused) {
    const platform::DateTime now = Flint::ClientTime::Now();
    // A clock still at its minimum date is not stored, as a span measured from it would be
    // meaningless.
    if (!focused && now.Date() != platform::DateTime::MinValue().Date()) {
        _lastUnfocusedTime = now;
        return;
    }
    if (!_lastUnfocusedTime || !ReportSwitch)
        return;
    const double away = (now - *_lastUnfocusedTime).TotalMinutes();
    if (away > LogoutAfterMinutes) {
        if (auto* app = App::AppManager::Instance())
            app->Logout();
        return;
    }
    if (away <= OfflineRewardAfterMinutes)
        return;
    // At level 1 the offline reward is asked for just when smart idle is on.
    if (User().Level()->Value() == 1 && !LocalSettings::Instance().SmartOnHook())
        return;
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->BackToMainMenu();
    if (GameManager* game = GameManager::Instance()) {
        game->isRunBackGround_.SetValue(true);
        const GameMode mode = game->CurrentMode();
        if (mode == GameMode::Ulmarch || mode == GameMode::TowerUlmarch)
            game->RealQuitGame(nullptr);
    }
    // Unsent and queued fights are dropped before the reward is requested, so they are not
    // reported after it.
    ForceClear();
    FetchOfflineReward();
}

// The callback captures nothing of the manager, so it needs no _alive test. It also hears refused
// replies, which it ignores, as it does any reply that arrives while a guide runs.
void OnHookManager::FetchOfflineReward() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    IdleRequests::GetOfflineReward(*rest, [](const ResponseMsg& reply) {
        if (!reply.success() || IdleGuideTargets::Current().GuideRunning())
            return;
        IdleGuideTargets::SetGuideEnabled(false);
        auto* global = UI::GlobalMenuUIGroupManager::Instance();
        auto* menu =
            global ? global->popMenuImmediate<OfflineRewardMenu>(OfflineRewardMenuName) : nullptr;
        if (menu == nullptr) {
            FlintLog::LogError("idle battle: the offline reward menu cannot be opened");
            // The guides are normally switched on again by the menu's unpopMe; with no menu that
            // never runs, so it is done here.
            IdleGuideTargets::SetGuideEnabled(true);
            return;
        }
        menu->Initialize(reply);
    });
}

// Returns a copy of the list that shares the records themselves, so later changes to the list do
// not affect the caller.
std::vector<OnHookManager::Record_> OnHookManager::BattleRecords() const {
    return {_battleRecord.begin(), _battleRecord.end()};
}

std::vector<OnHookManager::Record_> OnHookManager::QueuedRecords() const {
    return {_queuedRecords.begin(), _queuedRecords.end()};
}

}  // namespace Orvex::Data
