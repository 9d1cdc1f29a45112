/*
 * Builds a request's wire frame and carries its single outcome to the main thread. Reply, Complete
 * and Fail each prepare a delivery closure and hand it to Settle, where an atomic flag lets the
 * first caller through and drops later ones. The closure disposes the reply timer, then runs the
 * delivery, either directly or through the dispatcher's queue.
 */
#include "net/RPCCommandBase.h"

#include <google/protobuf/message.h>

#include "framework/schema/RecordDefaults.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"
#include "platform/engine/MainThreadDispatcher.h"

namespace Orvex::Net {

bool RPCCommandBase::ParseBody(const Bytes& body, google::protobuf::Message* into) {
    // Defaults go in before the merge, so a field the body leaves out keeps its default.
    Orvex::Data::RecordDefaults::Apply(into);
    try {
        Orvex::Data::SchemaCodec::MergeBinary(
            std::string_view(reinterpret_cast<const char*>(body.data()), body.size()), into);
    } catch (const Orvex::Data::SchemaError&) {
        return false;
    }
    return true;
}

RPCCommandBase::RPCCommandBase(std::uint8_t id, std::uint8_t command,
                               std::shared_ptr<const google::protobuf::Message> message)
    : ID(id), cmd(command), send(std::move(message)) {}

RPCCommandBase::~RPCCommandBase() = default;

Bytes RPCCommandBase::ToByteArray() const {
    // ByteSizeLong also caches the sizes that SerializeWithCachedSizesToArray relies on, so it
    // must run first and the message must not change in between.
    const std::size_t size = send ? send->ByteSizeLong() : 0;
    // A missing message has size 0 and so takes this branch, which is why the code after it uses
    // send unchecked.
    if (size <= SocketFrame::CompressOver) {
        // A body sent as it is: written in place behind the header, not copied there.
        Bytes frame(SocketFrame::ClientHeaderSize + size);
        SocketFrame::WriteClientHeader(frame.data(), false, cmd, ID, size);
        if (size > 0)
            send->SerializeWithCachedSizesToArray(frame.data() + SocketFrame::ClientHeaderSize);
        return frame;
    }
    Bytes body(size);
    send->SerializeWithCachedSizesToArray(body.data());
    return SocketFrame::EncodeClientFrame(cmd, ID, body);
}

RPCCommandException RPCCommandBase::CreateException(std::exception_ptr cause) const {
    return RPCCommandException(std::move(cause), cmd, send);
}

void RPCCommandBase::Reply(std::optional<Bytes> body, bool queued) {
    // Only saves a pointless parse; a race between two callers is decided by the exchange in
    // Settle.
    if (IsSettled())
        return;
    std::function<void()> delivery;
    try {
        delivery = ParseReply(std::move(body));
    } catch (...) {
        delivery = DeliverError(std::current_exception());  // the parse error itself, not wrapped
    }
    Settle(std::move(delivery), queued);
}

void RPCCommandBase::Complete() {
    Settle(DeliverCompleted());
}

void RPCCommandBase::Fail(std::exception_ptr error) {
    Settle(DeliverError(std::move(error)));
}

void RPCCommandBase::SetTimer(platform::rx::Disposable timer) {
    Timer_ = std::move(timer);
    // The request may have settled before its timer was stored, and that settling cannot have
    // stopped this timer.
    if (IsSettled())
        Timer_.Dispose();
}

void RPCCommandBase::Settle(std::function<void()> delivery, bool queued) {
    if (Settled_.exchange(true, std::memory_order_acq_rel))
        return;
    // The captured shared pointer keeps the request alive until a posted delivery has run.
    auto run = [self = shared_from_this(), delivery = std::move(delivery)] {
        self->Timer_.Dispose();
        delivery();
    };
    // Subscribers always hear the outcome on the main thread; there at once when settled there.
    if (!queued && platform::MainThreadDispatcher::IsMainThread()) {
        run();
    } else {
        platform::MainThreadDispatcher::Post(std::move(run));
    }
}

}  // namespace Orvex::Net
