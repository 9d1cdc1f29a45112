// What a socket operation of an area hands its caller: the reply (null for one without a body), or
// with `answered` whether a reply came at all. A call that failed on the socket (not logged in, the
// time-out, a lost connection) is logged by `OXTCPManager::Call` as an RPC error led by its command,
// whatever the operation passes; it then answers as the operation says: `Unanswered` (false, null),
// `AnswerFailed` the shared failed CommonMsg. Main thread only.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string_view>

namespace Orvex::Message {
class CommonMsg;
}  // namespace Orvex::Message

namespace Orvex::Net {

template <class T>
using SocketReply = std::function<void(const std::shared_ptr<const T>&)>;
template <class T>
using SocketAnswer = std::function<void(bool answered, const std::shared_ptr<const T>&)>;
using SocketFailure = std::function<void(std::exception_ptr)>;

// The one failure line of a socket call: "<operation>: <error>" (the error alone without one).
void LogSocketFailure(std::exception_ptr error, std::string_view operation = {});

// The callback when one was given.
template <class T>
void Answer(const SocketReply<T>& callback, const std::shared_ptr<const T>& reply) {
    if (callback)
        callback(reply);
}

// A failed call of an operation that answers (false, null).
template <class T>
SocketFailure Unanswered(SocketAnswer<T> callback) {
    return [callback = std::move(callback)](std::exception_ptr) {
        if (callback)
            callback(false, nullptr);
    };
}

// A failed call of an operation that answers the shared failed CommonMsg.
SocketFailure AnswerFailed(SocketReply<Message::CommonMsg> callback);

}  // namespace Orvex::Net
