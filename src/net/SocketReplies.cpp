#include "net/SocketReplies.h"

#include <stdexcept>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "data/core/CommonMsgResults.h"
#include "framework/FlintLog.h"

namespace Orvex::Net {

void LogSocketFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::RPC);
    }
}

SocketFailure AnswerFailed(SocketReply<Message::CommonMsg> callback) {
    return [callback = std::move(callback)](std::exception_ptr error) {
        LogSocketFailure(error);
        // The shared message lives for the whole run: an empty owner.
        Answer<Message::CommonMsg>(
            callback, {std::shared_ptr<void>(), &Message::CommonMsgResults::FailMsg()});
    };
}

}  // namespace Orvex::Net
