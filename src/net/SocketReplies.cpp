/*
 * Holds the two failure paths that need the log or the complete CommonMsg type, so the header can
 * do with a forward declaration.
 */
#include "net/SocketReplies.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "data/core/CommonMsgResults.h"
#include "framework/FlintLog.h"

namespace Orvex::Net {

// Rethrows to learn the error's type, so the pointer must hold an exception. Anything not derived
// from std::exception is logged as "unknown error".
void LogSocketFailure(std::exception_ptr error, std::string_view operation) {
    const std::string lead = operation.empty() ? std::string() : std::string(operation) + ": ";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(lead + e.what(), Flint::FlintLogType::RPC);
    } catch (...) {
        Flint::FlintLog::LogError(lead + "unknown error", Flint::FlintLogType::RPC);
    }
}

// The exception is dropped here; the callback sees only the shared message, and an empty callback
// is skipped by Answer.
SocketFailure AnswerFailed(SocketReply<Message::CommonMsg> callback) {
    return [callback = std::move(callback)](std::exception_ptr) {
        // The shared message lives for the whole run: an empty owner.
        Answer<Message::CommonMsg>(
            callback, {std::shared_ptr<void>(), &Message::CommonMsgResults::FailMsg()});
    };
}

}  // namespace Orvex::Net
