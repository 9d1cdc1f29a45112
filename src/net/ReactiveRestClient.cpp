/*
 * Sends form POSTs to one service and sorts out its replies. Exchange joins the API path with the
 * request's resource and adds the per-request rpcId to a copy of the shared headers. CheckReply
 * then throws for a reply other than a plain 200, and ParseBool serves requests whose reply type
 * is bool.
 */
#include "net/ReactiveRestClient.h"

#include <cctype>
#include <stdexcept>

#include "platform/web/WebForm.h"

namespace Orvex::Net {

ReactiveRestClient::ReactiveRestClient(std::string api) {
    SetAPIPath(std::move(api));
}

void ReactiveRestClient::SetAPIPath(std::string api) {
    // "host/api//" becomes "host/api". Exchange adds no separator, so the resource has to bring
    // its own slash.
    while (!api.empty() && api.back() == '/')
        api.pop_back();
    apiPath = std::move(api);
}

void ReactiveRestClient::SetToken(std::string token) {
    _token = token;
    headers["Token"] = std::move(token);
}

platform::rx::Observable<platform::WebResponse> ReactiveRestClient::Exchange(
    const RestRequestBase& req, ProgressHandler progress) const {
    ReactiveWebRequest::Headers copied;
    copied.reserve(headers.size() + 1);
    copied.assign(headers.begin(), headers.end());
    copied.emplace_back("rpcId", std::to_string(req.rpcId()));
    return ReactiveWebRequest::PostForm(apiPath + req.Resource(), req.FormData(), std::move(copied),
                                        std::move(progress));
}

void ReactiveRestClient::CheckReply(const platform::WebResponse& response,
                                    const UnauthorizedSubject& unauthorized) {
    // Tested before the status code, because without a reply there is no status to judge.
    if (response.IsNetworkError) {
        RestException error(response.Error);
        error.isNetworkError = true;
        throw error;
    }
    // Exactly 200 passes; even a 204 is thrown as an error.
    if (response.StatusCode == 200)
        return;
    RestException error(std::make_exception_ptr(std::runtime_error(
        "HTTP Error: " + std::to_string(response.StatusCode) + "\n" + response.Body)));
    if (response.StatusCode == 401) {
        // Set before make_exception_ptr copies the error, or subscribers and the failed request
        // would not see the flag.
        error.isUnauthorized = true;
        auto published = std::make_exception_ptr(error);
        unauthorized.OnNext(published);
        std::rethrow_exception(published);
    }
    throw error;
}

// " True\n" is trimmed and lowered to "true", while "1" or an empty body throws. The unsigned char
// casts matter because isspace and tolower are undefined for negative char values.
bool ReactiveRestClient::ParseBool(const std::string& body) {
    std::size_t begin = 0;
    std::size_t end = body.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(body[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(body[end - 1])))
        --end;
    std::string text = body.substr(begin, end - begin);
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    throw std::runtime_error("String '" + body + "' was not recognized as a valid Boolean.");
}

}  // namespace Orvex::Net
