/*
 * Carries a failure's cause as an exception_ptr and turns it into text only when asked.
 */
#include "net/RestException.h"

namespace Orvex::Net {

RestException::RestException(std::exception_ptr inner)
    : RestException(kRpcFailed, std::move(inner)) {}

RestException::RestException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), _inner(std::move(inner)) {}

std::string RestException::InnerMessage() const {
    if (!_inner)
        return {};
    // The pointer gives no direct access to its exception, so it is rethrown and caught here; a
    // cause not derived from std::exception yields the fixed text.
    try {
        std::rethrow_exception(_inner);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string RestException::ToString() const {
    std::string text = std::string("RestException: ") + what();
    if (_inner)
        text += " ---> " + InnerMessage();
    return text;
}

}  // namespace Orvex::Net
