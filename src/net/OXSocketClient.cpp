#include "net/OXSocketClient.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "net/ReactiveSocketClientLog.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Time.h"
#include "platform/rx/Errors.h"
#include "platform/rx/Scheduler.h"

namespace Orvex::Net {

namespace {

// Port, command and rpc id of the last request written, packed; 0 before the first.
std::atomic<std::uint64_t> lastRequest{0};

platform::rx::Scheduler& RealTime() {
    return platform::rx::Scheduler::MainThreadIgnoreTimeScale();
}

std::exception_ptr Disconnected(const RPCCommandBase& command) {
    return std::make_exception_ptr(command.CreateException(
        std::make_exception_ptr(std::runtime_error(RPCCommandException::Disconnected))));
}

}  // namespace

OXSocketClient::OXSocketClient(std::string server, std::int32_t port, std::string alternativeIP)
    : OXSocketClient(std::move(server), port, std::move(alternativeIP), Settings{}) {}

OXSocketClient::OXSocketClient(std::string server, std::int32_t port, std::string alternativeIP,
                               Settings settings)
    : ReactiveSocketClient(std::move(server), port, std::move(alternativeIP), settings) {
    Init();
}

OXSocketClient::~OXSocketClient() {
    ShutdownIo();        // no frame or write completion reaches this object from now on
    SweepPending(true);  // nobody is left to answer them
    Subscriptions_.Dispose();
    heartBeatTimer.Dispose();
}

void OXSocketClient::Init() {
    NetworkConnectivityObservable()
        .Subscribe([this](bool connected) {
            if (!connected)
                SweepPending();
        })
        .AddTo(Subscriptions_);
    ArmHeartbeat();
}

std::size_t OXSocketClient::PendingCount() const {
    std::lock_guard lock(QueueLock_);
    return queuedRPCs.size();
}

void OXSocketClient::SetGreeting(GreetingMaker make, GreetingSent sent) {
    auto greeting =
        make ? std::make_shared<const Greeting>(Greeting{std::move(make), std::move(sent)})
             : nullptr;
    std::lock_guard lock(QueueLock_);
    greeting_ = std::move(greeting);
}

void OXSocketClient::OnConnectionOpened(ConnectionId connection) {
    std::shared_ptr<const Greeting> greeting;
    {
        std::lock_guard lock(QueueLock_);
        greeting = greeting_;
    }
    if (!greeting)
        return;
    std::shared_ptr<RPCCommandBase> command;
    try {
        command = greeting->Make();
    } catch (const std::exception& e) {
        SocketLog::LogError(std::string("socket greeting failed: ") + e.what());
    }
    if (!command)
        return;
    // Told before it is written, so that the main thread has armed its time-out and its listener
    // before its reply or failure, both queued behind this, reach it.
    platform::MainThreadDispatcher::Post(
        [this, alive = std::weak_ptr<int>(Alive_), greeting, command] {
            if (!alive.lock())
                return;
            // Counted from the start of the frame before the one hearing of it: the frame went out
            // after that frame's drain, so a long frame in between cannot stretch the time-out.
            const double sentBy = RealTime().Now() - platform::Time::unscaledDeltaTime();
            ArmTimeout(command, sentBy + RPC_TIMEOUT, false);
            if (greeting->Sent)
                greeting->Sent(command);
        });
    Write(command, connection, false);
}

void OXSocketClient::StartSend(const std::shared_ptr<RPCCommandBase>& command, bool fireAndForget) {
    const ConnectionId connection = CurrentConnection();
    if (!IsConnected() || connection == 0)
        return command->Fail(Disconnected(*command));
    ArmTimeout(command, RealTime().Now() + RPC_TIMEOUT, fireAndForget);
    Write(command, connection, fireAndForget);
}

void OXSocketClient::ArmTimeout(const std::shared_ptr<RPCCommandBase>& command, double due,
                                bool fireAndForget) {
    // A fire-and-forget request normally completes long before it.
    std::weak_ptr<RPCCommandBase> weak = command;
    command->SetTimer(
        RealTime().ScheduleAt(due, [this, alive = std::weak_ptr<int>(Alive_), weak, fireAndForget] {
            const auto c = weak.lock();
            if (!c)
                return;
            if (!fireAndForget && alive.lock())
                Remove(c.get());
            c->Fail(std::make_exception_ptr(platform::rx::TimeoutError()));
        }));
}

void OXSocketClient::Write(const std::shared_ptr<RPCCommandBase>& command, ConnectionId connection,
                           bool fireAndForget) {
    lastRequest.store((static_cast<std::uint64_t>(static_cast<std::uint32_t>(Port())) << 16) |
                      (std::uint64_t{command->cmd} << 8) | command->ID);
    if (!fireAndForget) {
        std::lock_guard lock(QueueLock_);
        queuedRPCs.push_back(Queued{command, connection});
    }
    SendFrame(
        connection, [command] { return command->ToByteArray(); },
        [this, command, fireAndForget](std::exception_ptr error) {
            if (error) {
                Remove(command.get());
                command->Fail(std::make_exception_ptr(command->CreateException(error)));
            } else if (fireAndForget) {
                command->Complete();
            }
        });
}

std::string OXSocketClient::LastRequest() {
    const std::uint64_t last = lastRequest.load();
    if (last == 0)
        return {};
    return "command " + std::to_string((last >> 8) & 0xff) + ", rpc id " +
           std::to_string(last & 0xff) + ", port " + std::to_string(last >> 16);
}

bool OXSocketClient::Remove(const RPCCommandBase* command) {
    std::lock_guard lock(QueueLock_);
    const auto it = std::find_if(queuedRPCs.begin(), queuedRPCs.end(),
                                 [&](const Queued& q) { return q.Command.get() == command; });
    if (it == queuedRPCs.end())
        return false;
    queuedRPCs.erase(it);
    return true;
}

void OXSocketClient::OnPacketReceived(std::uint8_t cmd, std::uint8_t rpc_id,
                                      std::optional<Bytes> body) {
    // Any frame, push or reply, restarts the heartbeat watch; one restart queued at a time is enough.
    if (!HeartbeatResetPosted_.exchange(true)) {
        platform::MainThreadDispatcher::Post([this, alive = std::weak_ptr<int>(Alive_)] {
            if (!alive.lock())
                return;
            HeartbeatResetPosted_ = false;
            ArmHeartbeat();
        });
    }

    if (rpc_id == 0) {
        PushCommand push{cmd, body ? std::make_shared<const Bytes>(std::move(*body)) : nullptr};
        platform::MainThreadDispatcher::Post(
            [subject = pushSubject, push = std::move(push)] { subject.OnNext(push); });
        return;
    }

    std::shared_ptr<RPCCommandBase> match;
    {
        std::lock_guard lock(QueueLock_);
        // The oldest request with this id and command; when the server answers with another command
        // byte, the oldest with this id, as the id alone decides on the wire. One written on the
        // connection in use first: a lost connection's requests wait for the main thread's sweep
        // while the new one is already answered.
        const ConnectionId current = CurrentConnection();
        const auto find = [&](bool sameCmd, bool sameConnection) {
            return std::find_if(queuedRPCs.begin(), queuedRPCs.end(), [&](const Queued& q) {
                return q.Command->ID == rpc_id && (!sameCmd || q.Command->cmd == cmd) &&
                       (!sameConnection || q.Connection == current);
            });
        };
        auto it = find(true, true);
        if (it == queuedRPCs.end())
            it = find(false, true);
        if (it == queuedRPCs.end())
            it = find(true, false);
        if (it == queuedRPCs.end())
            it = find(false, false);
        if (it == queuedRPCs.end())
            return;  // late, after a time-out, or an id nobody carries
        match = std::move(it->Command);
        queuedRPCs.erase(it);
    }
    match->Reply(std::move(body), true);  // parsed here, delivered at the main thread's next drain
}

void OXSocketClient::SweepPending(bool all) {
    std::vector<std::shared_ptr<RPCCommandBase>> lost;
    {
        std::lock_guard lock(QueueLock_);
        const ConnectionId current = all ? 0 : CurrentConnection();
        for (auto it = queuedRPCs.begin(); it != queuedRPCs.end();) {
            if (current == 0 || it->Connection != current) {
                lost.push_back(std::move(it->Command));
                it = queuedRPCs.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& command : lost)
        command->Fail(Disconnected(*command));
}

void OXSocketClient::ArmHeartbeat() {
    heartBeatTimer.SetDisposable(
        RealTime().Schedule(HEARTBEAT_INTERVAL, [this, alive = std::weak_ptr<int>(Alive_)] {
            if (alive.lock())
                HeartbeatDue();
        }));
}

void OXSocketClient::HeartbeatDue() {
    if (IsConnected()) {
        // Command 0, no body, an id from the CommonMsg counter; its outcome does not matter.
        RPC<Orvex::Message::CommonMsg>(HeartbeatCmd, nullptr, true)
            .Subscribe(nullptr, [](std::exception_ptr) {});
    }
    ArmHeartbeat();
}

}  // namespace Orvex::Net
