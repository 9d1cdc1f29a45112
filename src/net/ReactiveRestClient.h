// The client of one HTTP service (the account centre or the game server): its API path and the
// headers every request carries (the login token), sending a RestRequest<T> as a form POST and
// turning the reply into one T or one RestException.
//
// Reply rules: no reply at all fails with the transport's error text; status 200 is parsed as the
// JSON form of T (the schema rules: unknown fields skipped, ordered maps as objects) or, for bool and string replies, converted from the body
// text; any other status fails with "HTTP Error: " + status + "\n" + body as the inner error, and
// 401 also marks the error unauthorized and publishes it on UnauthorizedObservable.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <tsl/ordered_map.h>

#include "net/ReactiveWebRequest.h"
#include "net/RestException.h"
#include "net/RestRequest.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/web/WebResponse.h"

namespace google::protobuf {
class Message;
}

namespace Orvex::Net {

class ReactiveRestClient {
public:
    using ProgressHandler = ReactiveWebRequest::ProgressHandler;

    explicit ReactiveRestClient(std::string api);

    const std::string& APIPath() const { return apiPath; }
    void SetAPIPath(std::string api);  // every trailing "/" removed
    const std::string& Token() const { return _token; }
    void SetToken(std::string token);  // also the "Token" header of later requests
    const tsl::ordered_map<std::string, std::string>& Headers() const { return headers; }

    // Every 401 reply's RestException (the same object that fails its request).
    platform::rx::Observable<std::exception_ptr> UnauthorizedObservable() const {
        return *_unauthorizedSub;
    }

    // Sends `req` when subscribed and yields its reply on the main thread. The headers and the form
    // are fixed when the stream is created: a later token change does not reach it.
    template <class T>
    platform::rx::Observable<T> Request(const RestRequest<T>& req,
                                        ProgressHandler progress = {}) const {
        return Exchange(req, std::move(progress))
            .Select([unauthorized = _unauthorizedSub](const platform::WebResponse& r) {
                CheckReply(r, *unauthorized);
                try {
                    return Parse<T>(r.Body);
                } catch (...) {
                    throw RestException(std::current_exception());
                }
            });
    }

private:
    using UnauthorizedSubject = platform::rx::Subject<std::exception_ptr>;

    platform::rx::Observable<platform::WebResponse> Exchange(const RestRequestBase& req,
                                                             ProgressHandler progress) const;
    // Throws the RestException of a reply that is not a 200 (publishing a 401 first).
    static void CheckReply(const platform::WebResponse& response,
                           const UnauthorizedSubject& unauthorized);
    static bool ParseBool(const std::string& body);

    template <class T>
    static T Parse(const std::string& body) {
        if constexpr (std::is_same_v<T, bool>) {
            return ParseBool(body);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return body;
        } else {
            static_assert(std::is_base_of_v<google::protobuf::Message, T>,
                          "replies are messages, bools or strings");
            // The project's schema rules: ordered maps as JSON objects, unknown fields skipped.
            return Orvex::Data::SchemaCodec::ParseJson<T>(body);
        }
    }

    tsl::ordered_map<std::string, std::string> headers;  // sent with every request, in this order
    std::string apiPath;                                 // base URL, never ending in "/"
    std::string _token;                                  // also headers["Token"]
    std::shared_ptr<UnauthorizedSubject> _unauthorizedSub = std::make_shared<UnauthorizedSubject>();
};

}  // namespace Orvex::Net
