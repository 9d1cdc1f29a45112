#include "net/OXSocketClient.h"

#include <algorithm>

#include "Messages/CommonMsg.pb.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/rx/Errors.h"
#include "platform/rx/Scheduler.h"

namespace Orvex::Net {

namespace {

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
    ShutdownIo();    // no frame or write completion reaches this object from now on
    SweepPending();  // nobody is left to answer them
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

void OXSocketClient::StartSend(const std::shared_ptr<RPCCommandBase>& command, bool fireAndForget) {
    const ConnectionId connection = CurrentConnection();
    if (!IsConnected() || connection == 0)
        return command->Fail(Disconnected(*command));

    // The reply timer; a fire-and-forget request normally completes long before it.
    std::weak_ptr<RPCCommandBase> weak = command;
    command->SetTimer(RealTime().Schedule(
        RPC_TIMEOUT, [this, alive = std::weak_ptr<int>(Alive_), weak, fireAndForget] {
            const auto c = weak.lock();
            if (!c)
                return;
            if (!fireAndForget && alive.lock())
                Remove(c.get());
            c->Fail(std::make_exception_ptr(platform::rx::TimeoutError()));
        }));
    if (!fireAndForget) {
        std::lock_guard lock(QueueLock_);
        queuedRPCs.push_back(command);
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

bool OXSocketClient::Remove(const RPCCommandBase* command) {
    std::lock_guard lock(QueueLock_);
    const auto it = std::find_if(queuedRPCs.begin(), queuedRPCs.end(),
                                 [&](const auto& c) { return c.get() == command; });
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
        // byte, the oldest with this id, as the id alone decides on the wire.
        auto it = std::find_if(queuedRPCs.begin(), queuedRPCs.end(),
                               [&](const auto& c) { return c->ID == rpc_id && c->cmd == cmd; });
        if (it == queuedRPCs.end())
            it = std::find_if(queuedRPCs.begin(), queuedRPCs.end(),
                              [&](const auto& c) { return c->ID == rpc_id; });
        if (it == queuedRPCs.end())
            return;  // late, after a time-out, or an id nobody carries
        match = std::move(*it);
        queuedRPCs.erase(it);
    }
    match->Reply(std::move(body), true);  // parsed here, delivered at the main thread's next drain
}

void OXSocketClient::SweepPending() {
    std::deque<std::shared_ptr<RPCCommandBase>> pending;
    {
        std::lock_guard lock(QueueLock_);
        pending.swap(queuedRPCs);
    }
    for (const auto& command : pending)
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
