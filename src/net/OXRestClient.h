// The scene-wide manager through which the client talks HTTP: the login state of the HTTP side
// (account-centre address, game API path, token, image base, whether the centre accepted the
// login), the two protocol clients (`center`, `client`), the counted wait menu shared with the
// socket facade, and the call policy every endpoint goes through (log, wait menu, resends, the
// expired-login notice, the retry-or-logout hint, hand-over of the result or the failure).
//
// Getters carry the members' names (`CenterAPI()`, `Token()`, `client()`); the reactive fields are
// written through their own SetValue.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/FlintLogType.h"
#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "net/IRestCallUi.h"
#include "net/ReactiveRestClient.h"
#include "net/RestException.h"
#include "net/RestRequest.h"
#include "net/RestRequestLog.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/UnhandledError.h"

namespace Orvex::Message {
class TavernMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class UserData;
}  // namespace Orvex::Data

namespace Orvex::Net {

class OXRestClient : public Flint::FlintSingleton<OXRestClient>, public Flint::IManager {
public:
    using ProgressHandler = ReactiveRestClient::ProgressHandler;
    using ErrorCallback = std::function<void(const RestException&)>;

    // The account centre a build talks to; a setting of the scene object (0 when new).
    enum class SwitchServer : std::int32_t {
        内网测试服 = 0,  // intranet test centre; also the first CenterAPI
        外网正式服 = 1,  // public production centre
        本地调试 = 2,    // a centre on this machine
        海外商务服 = 3,  // overseas business centre
        国内测试服 = 4,  // domestic test centre
        国内商务服 = 5,  // domestic business centre
        日本测试服 = 6,  // Japanese test centre
        台湾测试服 = 7,  // Taiwanese test centre
        韩国正式服 = 8,  // Korean production centre
        SDK指定 = 9,     // the channel SDK's configuration value "CenterAPI"
        Tovrik = 10,     // the Tovrik store channel's centre
    };

    static constexpr int INTENDPOINT = 6;
    static constexpr int INTEMPTY = 7;
    static constexpr int INTEMPTY_ = 107;

    static constexpr int kExpiredLoginTextId = 10018;  // "登录信息已失效，请重新登陆"
    static constexpr int kConnectionHintTextId =
        10872;  // "网络连接不通，点击确认重新发送，点击取消重新登录"
    static constexpr float kWaitMenuDelaySeconds = 1.5f;  // real time before the wait menu shows
    static constexpr int kAsyncTries = 3;                 // CallAsync's default number of sends
    static constexpr int kAsyncRetryTries = 4;  // sends of a CallAsync confirmed by the user
    // The pause before a silent resend after a request that got no reply at all (the server could
    // not be reached), in frames of the client's 30 a second: the first pause, doubled for each
    // such failure in a row up to the longest; any reply starts again from the first. A resend
    // after another failure goes at once.
    static constexpr float kFirstResendPauseSeconds = 0.5f;
    static constexpr float kLongestResendPauseSeconds = 8.0f;

    // The address of each centre (plain settings; empty when a build has none). Values 0 and 2
    // default to the local server's account centre on its default port.
    static const std::string& CenterAddress(SwitchServer server);
    static void SetCenterAddress(SwitchServer server, std::string address);
    // Reads a configuration value of the channel SDK by key (for SwitchServer 9).
    static void SetChannelConfigReader(std::function<std::string(const std::string& key)> reader);

    OXRestClient() = default;
    ~OXRestClient() override;

    // Settings of the scene object; read once, when the component comes to life.
    SwitchServer CurrentServer() const { return _currentServer; }
    void SetCurrentServer(SwitchServer server) { _currentServer = server; }

    const std::string& ChannelAccount() const { return _currentAccount; }
    void SetChannelAccount(std::string account) { _currentAccount = std::move(account); }
    const std::string& CurrentPassport() const { return _currentPassport; }
    void SetCurrentPassport(std::string passport) { _currentPassport = std::move(passport); }

    platform::rx::ReactiveProperty<std::string>& CenterAPI() { return _centerAPI; }
    platform::rx::ReactiveProperty<std::string>& API() { return _api; }
    platform::rx::ReactiveProperty<std::string>& Token() { return _token; }
    platform::rx::ReactiveProperty<std::string>& ImageURL() { return _imageURL; }
    platform::rx::ReactiveProperty<bool>& IsAuthed() { return _isAuthed; }

    ReactiveRestClient& client() { return _client; }  // the game server
    ReactiveRestClient& center() { return _center; }  // the account centre

    // The menus the policy opens; none (the default) means nobody can answer a dialog: the wait menu
    // stays hidden and a failure that needs an answer goes the non-interactive way.
    void SetUi(IRestCallUi* ui) { _ui = ui; }
    IRestCallUi* Ui() const { return _ui; }

    // One more unanswered interactive request (HTTP or socket); the wait menu shows after 1.5 s.
    void RequestWaitMenu();
    // One answered; hides the wait menu at none left. Nothing happens when none is counted.
    void CancelRequestWaitMenu();
    int NotReturnRpcCount() const { return _notReturnRpcCount; }
    // The retry-or-logout hint is up: the calls it holds wait for the player's answer.
    bool HintOpen() const { return _hintOpen; }
    bool WaitMenuShown() const { return _waitMenuShown; }
    // Expires with this component: an awaited request's rule checks it before writing a reply.
    std::weak_ptr<int> Alive() const { return _alive; }

    // At logout: the token empties (both clients send an empty "Token") and IsAuthed becomes false.
    void ClearAndReset() override;

    // Sends `req` through `useClient` (the game server when null) and hands the reply to `callback`
    // on the main thread. Failures: 401 shows the expired-login notice (its button logs out) and
    // nothing more (neither callback is called); otherwise up to `tryTimes` silent resends of the same
    // request (same rpc id), then for interactive calls the retry-or-logout hint, else
    // `errorCallback` (after the hint, shown once for them all, when a signed-in player's game
    // server gave no reply at all: the player must hear that it is gone). Interactive calls count on the wait menu while unanswered.
    template <class T>
    void Call(RestRequest<T> req, std::function<void(const T&)> callback, bool isInteractive = true,
              ErrorCallback errorCallback = {}, ReactiveRestClient* useClient = nullptr,
              int tryTimes = 0, ProgressHandler progress = {});

    // The awaitable form: at most `tryTimes` sends; a 401 shows the notice and fails at once; when the
    // sends are used up an interactive call shows the hint (confirm: a new call of 4 sends, cancel:
    // logout and fail), a non-interactive one fails with the last error (after the hint, as Call's). The wait menu stays counted
    // until the call ends, the hint included.
    template <class T>
    platform::Task<T> CallAsync(RestRequest<T> req, bool isInteractive = true,
                                ReactiveRestClient* useClient = nullptr, int tryTimes = kAsyncTries,
                                ProgressHandler progress = {});

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class T>
    struct CallArgs {
        std::shared_ptr<const RestRequest<T>> Request;
        std::function<void(const T&)> Callback;
        bool IsInteractive = true;
        ErrorCallback OnError;
        ReactiveRestClient* UseClient = nullptr;
        ProgressHandler Progress;
    };

    // Counts an interactive call on the wait menu until it ends, whichever way.
    class WaitMenuScope {
    public:
        WaitMenuScope(OXRestClient* owner, bool counted);
        ~WaitMenuScope();
        WaitMenuScope(const WaitMenuScope&) = delete;
        WaitMenuScope& operator=(const WaitMenuScope&) = delete;

    private:
        OXRestClient* _owner;
        std::weak_ptr<int> _alive;
        bool _counted;
    };

    template <class T>
    void Send(std::shared_ptr<const CallArgs<T>> args, int tryTimes);
    template <class T>
    platform::Task<T> CallAsyncShared(std::shared_ptr<const RestRequest<T>> req, bool isInteractive,
                                      ReactiveRestClient* useClient, int tryTimes,
                                      ProgressHandler progress);
    template <class T>
    static platform::Task<T> FirstReply(platform::rx::Observable<T> replies);

    static RestException AsRestException(std::exception_ptr error);
    void LogSend(const char* prefix, const std::string& resource) const;
    // The failure policy of Call after the wait menu count; `resend(n)` sends again with n tries.
    // `address` is the request's, for the reason the menus are told; `via` the client it went by.
    void OnCallFailed(const RestException& error, const std::string& address,
                      const ReactiveRestClient* via, bool isInteractive, int tryTimes,
                      const std::function<void(int)>& resend, const ErrorCallback& errorCallback);
    void ShowExpiredLogin(const std::string& address);
    platform::Task<bool> AskResend(std::string reason);
    // One hint at a time: a failure while it is up waits for the same answer. Confirm hands each
    // waiter true; cancel logs out once and hands each false. The menus are told `reason` first
    // (none for a background call's hint: its caller hears the failure itself).
    void AskHint(const std::string& reason, std::function<void(bool confirmed)> answer);
    // Whether a call that is not interactive shows the hint after `error`, its tries used up,
    // having gone by `via` (the game server when null).
    bool AsksWhenUnreached(const RestException& error, const ReactiveRestClient* via) const;
    // The pause before a silent resend after `error` (0 unless it got no reply), counting it.
    float ResendPause(const RestException& error);
    // Runs `action(true)` once `seconds` have passed in frames of 30 a second (in Update), or
    // `action(false)` when this component goes first.
    void After(float seconds, std::function<void(bool alive)> action);
    platform::Task<bool> Pause(float seconds);  // true after the pause, false when gone first

    SwitchServer _currentServer = SwitchServer::内网测试服;
    std::string _currentPassport;  // passport of the last static-account login
    std::string _currentAccount;   // channel account key of the signed-in account
    platform::rx::ReactiveProperty<std::string> _centerAPI;  // API path of the account centre
    platform::rx::ReactiveProperty<std::string> _api;        // API path of the game server
    platform::rx::ReactiveProperty<std::string> _token;      // session token; empty when signed out
    platform::rx::ReactiveProperty<std::string> _imageURL;   // base URL of remote images
    platform::rx::ReactiveProperty<bool> _isAuthed{false};   // the centre accepted a login
    ReactiveRestClient _client{""};                          // the game server
    ReactiveRestClient _center{""};                          // the account centre
    int _notReturnRpcCount = 0;                              // interactive requests unanswered
    bool _waitMenuShown = false;                             // the wait menu's visible part is up
    float _waitMenuSince = 0.0f;                             // real time the count left 0
    IRestCallUi* _ui = nullptr;
    bool _hintOpen = false;
    std::vector<std::function<void(bool)>> _hintWaiters;  // the calls the open hint holds
    int _unreachedInARow = 0;  // failures without any reply since the last reply
    struct Later {
        float Due;  // frame count
        std::function<void(bool)> Action;
    };
    std::vector<Later> _later;
    std::vector<platform::rx::Disposable> _subscriptions;    // property -> client bindings
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // expires with this component
};

template <class T>
void OXRestClient::Call(RestRequest<T> req, std::function<void(const T&)> callback,
                        bool isInteractive, ErrorCallback errorCallback,
                        ReactiveRestClient* useClient, int tryTimes, ProgressHandler progress) {
    auto args = std::make_shared<const CallArgs<T>>(
        CallArgs<T>{std::make_shared<const RestRequest<T>>(std::move(req)), std::move(callback),
                    isInteractive, std::move(errorCallback), useClient, std::move(progress)});
    // A new call goes at the next frame, held back by nothing: a caller's own next try goes at once
    // (the hint has told the player).
    After(0.0f, [this, args = std::move(args), tryTimes](bool alive) {
        if (alive)
            Send<T>(args, tryTimes);
    });
}

template <class T>
void OXRestClient::Send(std::shared_ptr<const CallArgs<T>> args, int tryTimes) {
    LogSend("RPC:", args->Request->Resource());
    if (args->IsInteractive)
        RequestWaitMenu();
    ReactiveRestClient& via = args->UseClient != nullptr ? *args->UseClient : _client;
    std::string address = via.APIPath() + args->Request->Resource();
    via.Request<T>(*args->Request, args->Progress)
        .Subscribe(
            [this, alive = Alive(), args](const T& reply) {
                if (alive.expired())
                    return;
                RestRequestLog::LogReply(reply);
                RestRequestLog::Answered(args->Request->Resource());
                _unreachedInARow = 0;
                if (args->IsInteractive)
                    CancelRequestWaitMenu();
                // The endpoint's own failure is not a failed call: report it, do not resend.
                try {
                    if (args->Callback)
                        args->Callback(reply);
                } catch (...) {
                    platform::rx::ReportUnhandledError(std::current_exception());
                }
            },
            [this, alive = Alive(), args, tryTimes,
             address = std::move(address)](std::exception_ptr error) {
                if (alive.expired())
                    return;
                RestRequestLog::Answered(args->Request->Resource());
                if (args->IsInteractive)
                    CancelRequestWaitMenu();
                OnCallFailed(
                    AsRestException(error), address, args->UseClient, args->IsInteractive, tryTimes,
                    [this, args](int next) { Send<T>(args, next); }, args->OnError);
            });
}

template <class T>
platform::Task<T> OXRestClient::FirstReply(platform::rx::Observable<T> replies) {
    platform::TaskCompletionSource<T> done;
    replies.Subscribe([done](const T& reply) mutable { done.TrySetResult(reply); },
                      [done](std::exception_ptr error) mutable { done.TrySetException(error); });
    return done.Task();
}

template <class T>
platform::Task<T> OXRestClient::CallAsync(RestRequest<T> req, bool isInteractive,
                                          ReactiveRestClient* useClient, int tryTimes,
                                          ProgressHandler progress) {
    return CallAsyncShared<T>(std::make_shared<const RestRequest<T>>(std::move(req)), isInteractive,
                              useClient, tryTimes, std::move(progress));
}

template <class T>
platform::Task<T> OXRestClient::CallAsyncShared(std::shared_ptr<const RestRequest<T>> req,
                                                bool isInteractive, ReactiveRestClient* useClient,
                                                int tryTimes, ProgressHandler progress) {
    std::weak_ptr<int> alive = Alive();
    LogSend("RPCAsync:", req->Resource());
    if (isInteractive)
        RequestWaitMenu();
    WaitMenuScope scope(this, isInteractive);
    ReactiveRestClient* via = useClient != nullptr ? useClient : &_client;
    std::exception_ptr last;
    for (;;) {
        std::optional<T> reply;
        try {
            reply = co_await FirstReply<T>(via->Request<T>(*req, progress));
        } catch (const RestException&) {
            last = std::current_exception();
        }
        if (alive.expired()) {
            if (reply)
                co_return std::move(*reply);
            std::rethrow_exception(last);
        }
        if (reply) {
            RestRequestLog::LogReply(*reply);
            RestRequestLog::Answered(req->Resource());
            _unreachedInARow = 0;
            co_return std::move(*reply);
        }
        RestException error = AsRestException(last);
        RestRequestLog::LogError(error.ToString());
        RestRequestLog::Answered(req->Resource());
        if (error.isUnauthorized) {
            ShowExpiredLogin(via->APIPath() + req->Resource());
            std::rethrow_exception(last);
        }
        const float pause = ResendPause(error);
        if (--tryTimes <= 0)
            break;
        if (pause > 0 && !co_await Pause(pause))
            std::rethrow_exception(last);
    }
    const RestException failed = AsRestException(last);
    if (!isInteractive || _ui == nullptr) {
        if (AsksWhenUnreached(failed, via) && _ui != nullptr)
            AskHint({}, [](bool) {});
        std::rethrow_exception(last);
    }
    bool confirmed =
        co_await AskResend(via->APIPath() + req->Resource() + ": " + failed.ToString());
    if (alive.expired())
        std::rethrow_exception(last);
    if (confirmed)
        co_return co_await CallAsyncShared<T>(req, isInteractive, useClient, kAsyncRetryTries,
                                              progress);
    std::rethrow_exception(last);
}

}  // namespace Orvex::Net
