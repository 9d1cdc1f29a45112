/*
 * Collects form fields and escapes them into one request body on demand.
 */
#include "platform/web/WebForm.h"

#include "platform/web/WebUtility.h"

namespace platform {

void WebForm::AddField(std::string name, std::string value) {
    _fields.emplace_back(std::move(name), std::move(value));
}

std::string WebForm::Data() const {
    std::string body;
    for (const auto& [name, value] : _fields) {
        // Even an empty first pair leaves "=" in the body, so the next still gets its "&".
        if (!body.empty())
            body.push_back('&');
        body += WebUtility::EscapeURL(name);
        body.push_back('=');
        body += WebUtility::EscapeURL(value);
    }
    return body;
}

}  // namespace platform
