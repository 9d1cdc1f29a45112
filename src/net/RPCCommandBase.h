// One socket request whatever its reply type, as the pending queue holds it: rpc id, command byte and
// request message, the frame it sends, and a result that is settled once (reply, completion or
// error) from any thread and delivered on the main thread. Always owned by a shared pointer.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "net/RPCCommandException.h"
#include "net/SocketFrame.h"
#include "platform/rx/Disposable.h"

namespace google::protobuf {
class Message;
}

namespace Orvex::Net {

class RPCCommandBase : public std::enable_shared_from_this<RPCCommandBase> {
public:
    RPCCommandBase(std::uint8_t id, std::uint8_t command,
                   std::shared_ptr<const google::protobuf::Message> message);
    virtual ~RPCCommandBase();
    RPCCommandBase(const RPCCommandBase&) = delete;
    RPCCommandBase& operator=(const RPCCommandBase&) = delete;

    // The frame: the binary encoding of `send` (empty when none), deflated when over 1000 bytes;
    // throws std::invalid_argument("TCP包长度太大了") when still 65536 bytes or more.
    Bytes ToByteArray() const;
    RPCCommandException CreateException(std::exception_ptr cause) const;

    // Settling, from any thread; the first call wins and the others do nothing. Reply parses the body
    // on the calling thread (none gives no message); a parse failure settles the request with it.
    // queued: delivered at the next drain even on the main thread, after what is queued before it
    // (a reply read there behind pushes and replies the I/O thread queued).
    void Reply(std::optional<Bytes> body, bool queued = false);
    void Complete();  // no value: a fire-and-forget request once written
    void Fail(std::exception_ptr error);
    bool IsSettled() const { return Settled_.load(std::memory_order_acquire); }

    // The reply timer, disposed when the request settles (main thread).
    void SetTimer(platform::rx::Disposable timer);

    const std::uint8_t ID;                                        // rpc id, 1 to 128
    const std::uint8_t cmd;                                       // command byte
    const std::shared_ptr<const google::protobuf::Message> send;  // request message, may be none

protected:
    // Parses a reply body and returns the delivery to run on the main thread; throws on bad bytes.
    // Parses a reply body by the schema rules (construction defaults kept, ordered maps normalised);
    // false when the bytes are not a message of that type.
    static bool ParseBody(const Bytes& body, google::protobuf::Message* into);

    virtual std::function<void()> ParseReply(std::optional<Bytes> body) = 0;
    virtual std::function<void()> DeliverCompleted() = 0;
    virtual std::function<void()> DeliverError(std::exception_ptr error) = 0;

private:
    void Settle(std::function<void()> delivery, bool queued = false);

    std::atomic<bool> Settled_{false};
    platform::rx::Disposable Timer_;  // set and disposed on the main thread
};

}  // namespace Orvex::Net
