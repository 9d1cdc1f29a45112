/*
 * Builds a request's path, writes its parameters as a form or directly as body bytes, two outputs
 * that must change together, and draws random starting rpc ids.
 */
#include "net/RestRequestBase.h"

#include "platform/web/WebForm.h"
#include "platform/web/WebUtility.h"

namespace Orvex::Net {

RestRequestBase::RestRequestBase(std::string_view contract, std::string_view operation,
                                 std::uint16_t rpcId)
    : _resource("/" + std::string(contract) + "/" + std::string(operation)), _rpcId(rpcId) {}

platform::WebForm RestRequestBase::Form() const {
    platform::WebForm form;
    if (_parameters.empty()) {
        form.AddField("_", "_");
    } else {
        for (const auto& [key, value] : _parameters)
            form.AddField(key, value);
    }
    return form;
}

std::string RestRequestBase::FormData() const {
    if (_parameters.empty())
        return "_=_";
    std::string body;
    for (const auto& [key, value] : _parameters) {
        // Empty only before the first pair, since even an empty key and value leave a '=' behind.
        if (!body.empty())
            body.push_back('&');
        // Escaping keeps separators inside a key or value from splitting the field: key a with
        // value 1&2 becomes a=1%262.
        body += platform::WebUtility::EscapeURL(key);
        body.push_back('=');
        body += platform::WebUtility::EscapeURL(value);
    }
    return body;
}

}  // namespace Orvex::Net

#include <random>

#include "net/RestRequest.h"

namespace Orvex::Net {

std::uint16_t RandomRpcIdStart() {
    static std::mt19937 engine{std::random_device{}()};
    return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 65534)(engine));
}

}  // namespace Orvex::Net
