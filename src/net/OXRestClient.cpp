/*
 * Handles what follows a failed HTTP call: timed resends, one hint shared by the calls waiting on
 * it, the expired-login notice, and the wait menu. Awake picks the centre address, hands the paths
 * to both REST clients and subscribes them to later changes of path and token. A failed call
 * enters OnCallFailed, which resends through After, asks through AskHint or passes the error on.
 * Update runs the delayed actions and opens the wait menu, so both stand still unless it is called
 * regularly. The hint's answer and WaitMenuScope check that the object still lives before touching
 * it.
 */
#include "net/OXRestClient.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/FlintLog.h"
#include "framework/RemoteImgManager.h"

#include "platform/engine/Time.h"
#include "platform/storage/Storage.h"

namespace Orvex::Net {

namespace {

// The local server's account centre on its default port stands in for the developers' centres.
constexpr const char* kLocalCenter = "http://127.0.0.1:8340/UlmarchCenter/";

// Built on first use and indexed by the SwitchServer value, 0 to 10; slots not set here stay empty
// until SetCenterAddress fills them.
std::array<std::string, 11>& CenterAddresses() {
    static std::array<std::string, 11> addresses = [] {
        std::array<std::string, 11> a;
        a[static_cast<std::size_t>(OXRestClient::SwitchServer::内网测试服)] = kLocalCenter;
        a[static_cast<std::size_t>(OXRestClient::SwitchServer::本地调试)] = kLocalCenter;
        return a;
    }();
    return addresses;
}

std::function<std::string(const std::string&)>& ChannelConfigReader() {
    static std::function<std::string(const std::string&)> reader;
    return reader;
}

// True for the values whose address Awake takes from the table. 9 has a slot as well but does not
// count as fixed.
bool IsFixedCenter(OXRestClient::SwitchServer server) {
    auto value = static_cast<std::int32_t>(server);
    return (value >= 0 && value <= 8) || value == 10;
}

}  // namespace

// A value outside the table gives an empty string; a negative one wraps to a huge index and fails
// the same bound check.
const std::string& OXRestClient::CenterAddress(SwitchServer server) {
    static const std::string none;
    auto index = static_cast<std::size_t>(server);
    return index < CenterAddresses().size() ? CenterAddresses()[index] : none;
}

void OXRestClient::SetCenterAddress(SwitchServer server, std::string address) {
    auto index = static_cast<std::size_t>(server);
    if (index < CenterAddresses().size())
        CenterAddresses()[index] = std::move(address);
}

void OXRestClient::SetChannelConfigReader(
    std::function<std::string(const std::string& key)> reader) {
    ChannelConfigReader() = std::move(reader);
}

// The liveness handle goes first, so that hint answers and wait scopes still outstanding find it
// expired.
OXRestClient::~OXRestClient() {
    _alive.reset();
    for (auto& subscription : _subscriptions)
        subscription.Dispose();
}

void OXRestClient::Awake() {
    Flint::RemoteImgManager::ImageUrlSource = [] {
        OXRestClient* rest = Instance();
        return rest ? rest->ImageURL().Value() : std::string();
    };
    // This address stays in force when the current server is neither a fixed centre nor SDK指定.
    _centerAPI.SetValue(CenterAddress(SwitchServer::内网测试服));
    if (IsFixedCenter(_currentServer)) {
        _centerAPI.SetValue(CenterAddress(_currentServer));
    } else if (_currentServer == SwitchServer::SDK指定) {
        auto& reader = ChannelConfigReader();
        _centerAPI.SetValue(reader ? reader("CenterAPI") : std::string());
        RestRequestLog::Log("当前API为" + _centerAPI.Value(), Flint::FlintLogType::RPC);
    }
    _token.SetValue(std::string());
    // The current paths are handed over directly; the subscriptions below carry later changes.
    _center.SetAPIPath(_centerAPI.Value());
    _client.SetAPIPath(_api.Value());
    _subscriptions.push_back(
        _centerAPI.Subscribe([this](const std::string& api) { _center.SetAPIPath(api); }));
    _subscriptions.push_back(
        _api.Subscribe([this](const std::string& api) { _client.SetAPIPath(api); }));
    _subscriptions.push_back(_token.Subscribe([this](const std::string& token) {
        _client.SetToken(token);
        _center.SetToken(token);
    }));
}

void OXRestClient::Update() {
    if (!_later.empty()) {
        const auto now = static_cast<float>(platform::Time::frameCount());
        // Due actions are moved out of _later before any of them runs, because an action may call
        // After and so grow the list.
        std::vector<Later> due;
        std::erase_if(_later, [&](Later& later) {
            if (later.Due > now)
                return false;
            due.push_back(std::move(later));
            return true;
        });
        for (Later& later : due)
            later.Action(true);
    }
    if (_notReturnRpcCount > 0 && !_waitMenuShown && _ui != nullptr &&
        platform::Time::realtimeSinceStartup() - _waitMenuSince >= kWaitMenuDelaySeconds) {
        _waitMenuShown = true;
        _ui->ShowWaitMenu();
    }
}

void OXRestClient::OnDestroy() {
    _alive.reset();
    // Waiting actions are told false rather than dropped: a Pause still completes, and a planned
    // resend does not go out.
    std::vector<Later> pending = std::move(_later);
    _later.clear();
    for (Later& later : pending)
        later.Action(false);
    for (auto& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
}

void OXRestClient::RequestWaitMenu() {
    // The delay runs from the first of several overlapping requests; later ones raise the count
    // without restarting the clock.
    if (_notReturnRpcCount == 0)
        _waitMenuSince = platform::Time::realtimeSinceStartup();
    ++_notReturnRpcCount;
}

void OXRestClient::CancelRequestWaitMenu() {
    if (_notReturnRpcCount < 1)
        return;
    // With two requests open, the first answer leaves the menu up and the second hides it. A menu
    // that was never shown is not hidden.
    if (--_notReturnRpcCount == 0 && _waitMenuShown) {
        _waitMenuShown = false;
        if (_ui != nullptr)
            _ui->HideWaitMenu();
    }
}

void OXRestClient::ClearAndReset() {
    _token.SetValue(std::string());
    _isAuthed.SetValue(false);
    // The logout closes the menus, the hint among them: the calls it held hear no resend.
    _hintOpen = false;
    // Emptied before the calls, so a waiter that asks again joins a fresh list instead of the one
    // being walked.
    std::vector<std::function<void(bool)>> waiters = std::move(_hintWaiters);
    _hintWaiters.clear();
    for (auto& waiter : waiters)
        waiter(false);
    // The player's store files are opened afresh by the next player's calls.
    platform::Storage::CloseAll();
}

// Rethrowing is the way to look inside an exception_ptr: a RestException comes back as a copy,
// anything else is wrapped in one.
RestException OXRestClient::AsRestException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const RestException& e) {
        return e;
    } catch (...) {
        return RestException(std::current_exception());
    }
}

void OXRestClient::LogSend(const char* prefix, const std::string& resource) const {
    // Formatted only when the line is written or kept: a quiet log costs a request nothing.
    Flint::FlintLog::LogFormat(
        "{0}{1}", Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority, prefix, resource);
}

void OXRestClient::ShowExpiredLogin(const std::string& address) {
    if (_ui == nullptr) {
        RestRequestLog::LogError("login expired; no menu to show it");
        return;
    }
    IRestCallUi* ui = _ui;
    ui->CallFailed(address + ": the login has expired (401)");
    ui->ShowNetConnectionFailed(kExpiredLoginTextId, [ui] { ui->Logout(); });
}

void OXRestClient::OnCallFailed(const RestException& error, const std::string& address,
                                const ReactiveRestClient* via, bool isInteractive, int tryTimes,
                                const std::function<void(int)>& resend,
                                const ErrorCallback& errorCallback) {
    RestRequestLog::LogError(error.ToString());
    if (error.isUnauthorized) {
        // The notice's logout ends the session; neither callback hears of the call again.
        ShowExpiredLogin(address);
        return;
    }
    // Called for its side effect too: every failure that gets this far updates the count of
    // unreached calls, even if no timed resend follows.
    const float pause = ResendPause(error);
    // With tryTimes 2, two resends go out unasked, carrying 1 and then 0. After that an
    // interactive call asks the player, and a confirmed resend carries -1, so each further failure
    // asks again.
    if (tryTimes >= 1) {
        After(pause, [resend, tryTimes](bool alive) {
            if (alive)
                resend(tryTimes - 1);
        });
        return;
    }
    if (isInteractive && _ui != nullptr) {
        AskHint(address + ": " + error.ToString(), [resend, tryTimes](bool confirmed) {
            if (confirmed)
                resend(tryTimes - 1);
        });
        return;
    }
    // The empty reason skips CallFailed and the answer is ignored: the hint only informs, and the
    // caller still gets its error below.
    if (AsksWhenUnreached(error, via) && _ui != nullptr)
        AskHint({}, [](bool) {});
    if (errorCallback)
        errorCallback(error);
}

platform::Task<bool> OXRestClient::AskResend(std::string reason) {
    platform::TaskCompletionSource<bool> answer;
    AskHint(reason, [answer](bool confirmed) mutable { answer.TrySetResult(confirmed); });
    return answer.Task();
}

void OXRestClient::AskHint(const std::string& reason, std::function<void(bool)> answer) {
    IRestCallUi* ui = _ui;
    if (!reason.empty())
        ui->CallFailed(reason);
    _hintWaiters.push_back(std::move(answer));
    // Calls that fail while the hint is open just queue up, and one answer settles them all.
    if (_hintOpen)
        return;
    _hintOpen = true;
    const auto answered = [this, alive = Alive()](bool confirmed) {
        if (alive.expired())
            return;
        _hintOpen = false;
        if (confirmed)
            _unreachedInARow = 0;  // the player asks to try again now
        // The flag and the list are reset before Logout and the waiters run. A logout that reaches
        // ClearAndReset then finds nobody to answer twice, and a resend that fails at once can
        // open a new hint.
        std::vector<std::function<void(bool)>> waiters = std::move(_hintWaiters);
        _hintWaiters.clear();
        if (!confirmed && _ui != nullptr)
            _ui->Logout();
        for (auto& waiter : waiters)
            waiter(confirmed);
    };
    ui->ShowNetConnectionHint([answered] { answered(true); }, [answered] { answered(false); });
}

bool OXRestClient::AsksWhenUnreached(const RestException& error,
                                     const ReactiveRestClient* via) const {
    // A signed-in player's game server that gives no reply at all is the player's to hear of,
    // whichever call met it: a background call (the idle report) shows the hint too, its caller
    // hearing the failure as before. Before the sign-in the login chain tells its own failures;
    // the account centre's background calls stay in the log.
    return error.isNetworkError && !_token.Value().empty() && (via == nullptr || via == &_client);
}

float OXRestClient::ResendPause(const RestException& error) {
    // Any other kind of error ends the run of unreached calls and is resent without a pause.
    if (!error.isNetworkError) {
        _unreachedInARow = 0;
        return 0.0f;
    }
    float pause = kFirstResendPauseSeconds;
    // Doubles once per earlier failure in the run: the first waits the base pause, the second
    // twice that, the third four times, up to the longest pause. The loop stops at the limit, so a
    // long run cannot overflow the value.
    for (int i = 0; i < _unreachedInARow && pause < kLongestResendPauseSeconds; ++i)
        pause *= 2.0f;
    ++_unreachedInARow;
    return std::min(pause, kLongestResendPauseSeconds);
}

void OXRestClient::After(float seconds, std::function<void(bool)> action) {
    // Without a pause the action runs inside this call, before After returns, not in the next
    // Update.
    if (seconds <= 0.0f) {
        action(true);
        return;
    }
    // Counted in frames of the client's 30 a second: a driven run that holds its clock still
    // while a request is on its way still sees the pause end.
    const auto frames = static_cast<float>(std::ceil(seconds * 30.0f));
    // Half a second at frame 1000 is 15 frames, so the action is due at 1015. Rounding up makes
    // even a tiny pause last one frame.
    _later.push_back(
        {static_cast<float>(platform::Time::frameCount()) + frames, std::move(action)});
}

platform::Task<bool> OXRestClient::Pause(float seconds) {
    platform::TaskCompletionSource<bool> done;
    After(seconds, [done](bool alive) mutable { done.TrySetResult(alive); });
    return done.Task();
}

// Counts nothing itself: `counted` says whether the destructor has a RequestWaitMenu to take back.
OXRestClient::WaitMenuScope::WaitMenuScope(OXRestClient* owner, bool counted)
    : _owner(owner), _alive(owner->Alive()), _counted(counted) {}

OXRestClient::WaitMenuScope::~WaitMenuScope() {
    // The owner may be gone before the scope ends, so its pointer is used only while the handle is
    // alive.
    if (_counted && !_alive.expired())
        _owner->CancelRequestWaitMenu();
}

}  // namespace Orvex::Net
