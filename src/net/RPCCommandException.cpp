/*
 * Gives a failed request's error the text of its cause while keeping the cause itself. An
 * exception_ptr cannot be inspected directly, so the helpers rethrow it and let the catch clauses
 * pick out the type.
 */
#include "net/RPCCommandException.h"

#include <google/protobuf/message.h>

namespace Orvex::Net {

namespace {

std::string TextOf(const std::exception_ptr& cause) {
    if (!cause)
        return {};
    try {
        std::rethrow_exception(cause);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

// The base is initialised before the members, so TextOf reads the cause before the last
// initialiser moves it into Inner_.
RPCCommandException::RPCCommandException(std::exception_ptr cause, std::uint8_t cmd_,
                                         std::shared_ptr<const google::protobuf::Message> send_)
    : std::runtime_error(TextOf(cause)),
      send(std::move(send_)),
      cmd(cmd_),
      Inner_(std::move(cause)) {}

// Unwraps one level only, and error must not be null. An exception built without a cause falls
// back to its own text, which is then empty.
std::string RPCCommandException::InnerText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const RPCCommandException& e) {
        return e.Inner_ ? TextOf(e.Inner_) : std::string(e.what());
    } catch (...) {
        return TextOf(error);
    }
}

bool RPCCommandException::IsRequestError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const RPCCommandException&) {
        return true;
    } catch (...) {
        return false;
    }
}

RPCCommandException RPCCommandException::FromText(
    const std::string& text, std::uint8_t cmd,
    std::shared_ptr<const google::protobuf::Message> send) {
    return RPCCommandException(std::make_exception_ptr(std::runtime_error(text)), cmd,
                               std::move(send));
}

}  // namespace Orvex::Net
