// The RPC client of a game socket: turns frames into request/reply pairs matched by rpc id and a
// stream of pushes (rpc id 0), keeps a silent connection alive with a heartbeat, and fails what is
// pending when the connection drops. It knows no command's meaning: a command is one byte.
//
// Threads: requests are subscribed, built and written on the main thread (a write the socket defers,
// and a connection's greeting, on the I/O thread); replies are matched under QueueLock_ and parsed on the thread that read them
// (the I/O thread, or the main thread waiting on the socket); every
// outcome, and every push, reaches subscribers on the main thread. The reply time-out (20 s) and
// the heartbeat (50 s) run on the engine's real-time clock, so tests step them.
#pragma once

#include <google/protobuf/message.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "net/RPCCommand.h"
#include "net/RPCCommandException.h"
#include "net/ReactiveSocketClient.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/rx/Subject.h"

namespace Orvex::Net {

class OXSocketClient : public ReactiveSocketClient {
public:
    static constexpr std::int32_t HEARTBEAT_INTERVAL =
        50;  // seconds of receive silence before a heartbeat
    static constexpr std::int32_t RPC_TIMEOUT = 20;  // seconds a request waits for its reply
    static constexpr std::uint8_t HeartbeatCmd = 0;

    template <class TSend, class TResult>
    using RPCCommand = Orvex::Net::RPCCommand<TSend, TResult>;
    using RPCCommandException = Orvex::Net::RPCCommandException;
    using Message = google::protobuf::Message;

    // A push: its command byte and body (null when the frame had none).
    struct PushCommand {
        std::uint8_t Cmd = 0;
        std::shared_ptr<const Bytes> Body;
    };

    OXSocketClient(std::string server, std::int32_t port, std::string alternativeIP);
    OXSocketClient(std::string server, std::int32_t port, std::string alternativeIP,
                   Settings settings);
    ~OXSocketClient() override;

    // Arms the disconnect sweep and the heartbeat; run once by the constructor.
    virtual void Init();

    // The last request any client wrote, as "command C, rpc id I, port P" (empty before the
    // first): a driven wait that gives up names what it waited for. Any thread.
    static std::string LastRequest();

    // A cold stream: each subscription (main thread) sends the request once; the reply arrives on the
    // main thread as one value (null for an empty body) and completion, or as one error. A
    // fire-and-forget request completes without a value once written and is never queued.
    template <class TResult>
    platform::rx::Observable<std::shared_ptr<TResult>> RPC(
        std::uint8_t cmd, std::shared_ptr<const Message> msg = nullptr,
        bool fireAndForget = false) {
        return SendRPC<TResult>(RPCCommand<Message, TResult>::Create(cmd, std::move(msg)),
                                fireAndForget);
    }
    template <class TResult>
    platform::rx::Observable<std::shared_ptr<TResult>> SendRPC(
        std::shared_ptr<RPCCommand<Message, TResult>> command, bool fireAndForget);

    // Pushes in arrival order, on the main thread.
    platform::rx::Observable<PushCommand> PushCommandObservable() const { return pushSubject; }

    // The request each new connection writes first, from the I/O thread as soon as it connects:
    // a main thread busy with a frame would leave the server a silent connection, which it may
    // close as the slowest. `make` builds it there from what the main thread prepared (so it must
    // be safe on any thread); `sent` hears of it on the main thread with its connection's reply
    // time-out armed, before its reply or failure. Null `make`: connections send nothing first.
    using GreetingMaker = std::function<std::shared_ptr<RPCCommandBase>()>;
    using GreetingSent = std::function<void(const std::shared_ptr<RPCCommandBase>&)>;
    void SetGreeting(GreetingMaker make, GreetingSent sent);  // main thread

    std::size_t PendingCount() const;  // requests waiting for their reply; any thread

protected:
    void OnPacketReceived(std::uint8_t cmd, std::uint8_t rpc_id,
                          std::optional<Bytes> body) override;
    void OnConnectionOpened(ConnectionId connection) override;

private:
    struct Greeting {
        GreetingMaker Make;
        GreetingSent Sent;
    };
    struct Queued {
        std::shared_ptr<RPCCommandBase> Command;
        ConnectionId Connection;  // the one it was written on
    };

    void StartSend(const std::shared_ptr<RPCCommandBase>& command, bool fireAndForget);
    // Writes `command`, queued for its reply unless fire-and-forget, on `connection`; any thread.
    void Write(const std::shared_ptr<RPCCommandBase>& command, ConnectionId connection,
               bool fireAndForget);
    // Main thread: the reply time-out, due at `due` on the real-time clock.
    void ArmTimeout(const std::shared_ptr<RPCCommandBase>& command, double due, bool fireAndForget);
    bool Remove(const RPCCommandBase* command);  // under the queue lock
    // Main thread: fails what waits on a connection no longer in use (every one with `all`); one
    // sent on the connection that replaced it is kept.
    void SweepPending(bool all = false);
    void ArmHeartbeat();  // main thread: a new 50 s watch
    void HeartbeatDue();  // main thread

    mutable std::mutex QueueLock_;  // guards queuedRPCs and greeting_
    std::deque<Queued> queuedRPCs;  // sent, awaiting a reply, oldest first
    std::shared_ptr<const Greeting> greeting_;
    platform::rx::Subject<PushCommand> pushSubject;  // published on the main thread
    platform::rx::SerialDisposable heartBeatTimer;   // the pending 50 s watch
    std::atomic<bool> HeartbeatResetPosted_{false};  // coalesces watch restarts from the I/O thread
    platform::rx::CompositeDisposable Subscriptions_;  // the sweep
    std::shared_ptr<int> Alive_ =
        std::make_shared<int>(0);  // posted work and late subscriptions hold it weakly
};

template <class TResult>
platform::rx::Observable<std::shared_ptr<TResult>> OXSocketClient::SendRPC(
    std::shared_ptr<RPCCommand<Message, TResult>> command, bool fireAndForget) {
    using Value = std::shared_ptr<TResult>;
    return platform::rx::Observable<Value>([this, alive = std::weak_ptr<int>(Alive_), command,
                                            fireAndForget](const platform::rx::Observer<Value>& o) {
        auto subscription = command->sub.SubscribeRaw(o);
        if (alive.lock()) {
            StartSend(command, fireAndForget);
        } else {
            command->Fail(std::make_exception_ptr(command->CreateException(
                std::make_exception_ptr(std::runtime_error(RPCCommandException::Disconnected)))));
        }
        return subscription;
    });
}

}  // namespace Orvex::Net
