// The one error of the HTTP layer: a request that got no reply, a reply that did not parse, or a
// reply whose status was not 200 (with `isUnauthorized` set for 401).
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Orvex::Net {

class RestException : public std::runtime_error {
public:
    static constexpr const char* kRpcFailed = "服务器RPC失败";

    // Message "服务器RPC失败", caused by `inner`.
    explicit RestException(std::exception_ptr inner);
    explicit RestException(const std::string& message, std::exception_ptr inner = nullptr);

    const std::exception_ptr& InnerException() const { return _inner; }
    std::string InnerMessage() const;  // the inner exception's text, empty without one
    // The message followed by the inner exception's text, as error logs show it.
    std::string ToString() const;

    bool isUnauthorized = false;  // the reply had status 401
    bool isNetworkError = false;  // no reply at all: the server could not be reached or went away

private:
    std::exception_ptr _inner;
};

}  // namespace Orvex::Net
