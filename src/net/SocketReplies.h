// What a socket operation of an area hands its caller: the reply (null for one without a body), or
// with `answered` whether a reply came at all. A call that failed on the socket (not logged in, the
// time-out, a lost connection) is logged as an RPC error and then answers as the operation says:
// `Unanswered` (false, null), `AnswerFailed` the shared failed CommonMsg. Main thread only.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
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

// A failed call that runs nothing of the operation is still the socket's to log; `operation`, when
// given, leads the line.
void LogSocketFailure(std::exception_ptr error, std::string_view operation = {});

// The callback when one was given.
template <class T>
void Answer(const SocketReply<T>& callback, const std::shared_ptr<const T>& reply) {
    if (callback)
        callback(reply);
}

// A failed call of an operation that answers (false, null); `operation` as in LogSocketFailure.
template <class T>
SocketFailure Unanswered(SocketAnswer<T> callback, std::string operation = {}) {
    return [callback = std::move(callback),
            operation = std::move(operation)](std::exception_ptr error) {
        LogSocketFailure(error, operation);
        if (callback)
            callback(false, nullptr);
    };
}

// A failed call of an operation that answers the shared failed CommonMsg.
SocketFailure AnswerFailed(SocketReply<Message::CommonMsg> callback, std::string operation = {});

}  // namespace Orvex::Net
