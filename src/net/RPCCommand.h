// One socket request with its reply type: the rpc id counter of that type, the request message, and
// the reply stream `sub` that gives one reply (none for an empty body) then completion, or one error.
// Nested in OXSocketClient as OXSocketClient::RPCCommand<TSend, TResult>.
#pragma once

#include <google/protobuf/message.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "net/RPCCommandBase.h"
#include "platform/rx/Subject.h"

namespace Orvex::Net {

// The error of a reply body that does not parse as the request's reply type.
class RPCReplyParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class TSend, class TResult>
class RPCCommand final : public RPCCommandBase {
    static_assert(std::is_base_of_v<google::protobuf::Message, TSend>);
    static_assert(std::is_base_of_v<google::protobuf::MessageLite, TResult>);

public:
    using Result = std::shared_ptr<TResult>;  // null: the reply had no body

    // One counter per reply type, incremented atomically: the n-th request carries (n mod 128) + 1.
    static inline std::atomic<std::int32_t> IDSeed{0};

    static std::shared_ptr<RPCCommand> Create(std::uint8_t command,
                                              std::shared_ptr<const TSend> message) {
        const std::int32_t v = IDSeed.fetch_add(1, std::memory_order_relaxed) + 1;
        // Unsigned maths: wraps cleanly past the int32 range after two billion requests.
        const auto id = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) % 128u + 1u);
        return std::make_shared<RPCCommand>(id, command, std::move(message));
    }

    RPCCommand(std::uint8_t id, std::uint8_t command, std::shared_ptr<const TSend> message)
        : RPCCommandBase(id, command, std::move(message)) {}

    // Copied and let go on the socket's thread as well as the main thread.
    platform::rx::Subject<Result> sub = platform::rx::Subject<Result>::ThreadSafe();

private:
    std::function<void()> ParseReply(std::optional<Bytes> body) override {
        Result value;
        if (body) {
            value = std::make_shared<TResult>();
            if (!ParseBody(*body, value.get()))
                throw RPCReplyParseError("reply of command " + std::to_string(cmd) +
                                         " does not parse as " + value->GetTypeName());
        }
        return [s = sub, value = std::move(value)] {
            s.OnNext(value);
            s.OnCompleted();
        };
    }
    std::function<void()> DeliverCompleted() override {
        return [s = sub] { s.OnCompleted(); };
    }
    std::function<void()> DeliverError(std::exception_ptr error) override {
        return [s = sub, error = std::move(error)] { s.OnError(error); };
    }
};

}  // namespace Orvex::Net
