/*
 * Gives handlers typed access to the form fields and session of one request. Fields stay in a list
 * in the order received, and the readers search it by exact name, taking the first match; only All
 * goes on to later ones. Text, Int and Bool build on Find and turn a missing or malformed value
 * into a thrown DevHttpError, so a handler needs no checks of its own for these.
 */
#include "devserver/http/DevRequest.h"

#include <cctype>
#include <charconv>

#include "devserver/DevServer.h"
#include "devserver/http/DevHttpError.h"

namespace devserver {

DevRequest::DevRequest(DevServer& server, DevService service, std::string resource,
                       std::vector<Field> fields, std::string token, std::uint16_t rpcId,
                       std::optional<DevSession> session)
    : _server(&server),
      _service(service),
      _resource(std::move(resource)),
      _fields(std::move(fields)),
      _token(std::move(token)),
      _rpcId(rpcId),
      _session(std::move(session)) {}

DevState& DevRequest::State() const {
    return _server->State();
}

const DevSession& DevRequest::RequireSession() const {
    if (!_session)
        throw DevHttpError(401, "not signed in");
    return *_session;
}

bool DevRequest::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

// The pointer leads into this request's own fields, so it must not outlive the request.
const std::string* DevRequest::Find(std::string_view name) const {
    for (const auto& [key, value] : _fields) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

std::vector<std::string> DevRequest::All(std::string_view name) const {
    const std::size_t bound = _server->Options().MaxListValues;
    std::vector<std::string> values;
    for (const auto& [key, value] : _fields) {
        if (key != name)
            continue;
        // Tested before the value is added: with a bound of 3, the third value is kept and a
        // fourth answers 400.
        if (values.size() == bound) {
            throw DevHttpError(400, "form field " + std::string(name) + " is given more than " +
                                        std::to_string(bound) + " times");
        }
        values.push_back(value);
    }
    return values;
}

const std::string& DevRequest::Text(std::string_view name) const {
    const std::string* value = Find(name);
    if (value == nullptr)
        throw DevHttpError(400, "missing form field \"" + std::string(name) + "\"");
    return *value;
}

// The fallback is for an absent field only; one that is present but empty gives the empty string.
std::string DevRequest::TextOr(std::string_view name, std::string fallback) const {
    const std::string* value = Find(name);
    return value != nullptr ? *value : std::move(fallback);
}

std::int64_t DevRequest::Int(std::string_view name) const {
    const std::string& text = Text(name);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked too: "12a"
    // would otherwise read as 12. "-5" passes, while "+5", " 5" and a number too large for 64 bits
    // are refused.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        throw DevHttpError(400, "form field \"" + std::string(name) + "\" is not a whole number");
    }
    return value;
}

bool DevRequest::Bool(std::string_view name) const {
    std::string text = Text(name);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    throw DevHttpError(400, "form field \"" + std::string(name) + "\" is not True or False");
}

}  // namespace devserver
