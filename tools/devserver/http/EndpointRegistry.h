// The protocol endpoints of the local server by service and resource ("/Contract/Operation").
// Catalog() collects the endpoints that source files register with DEVSERVER_ENDPOINT; every server
// starts with a copy of it and tests may add their own endpoints to one server.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "devserver/http/DevReply.h"
#include "devserver/http/DevRequest.h"
#include "devserver/http/DevService.h"

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace devserver {

enum class SessionRule {
    ServiceDefault,  // Required on the game server, Optional at the account centre
    Required,        // an empty or unknown token answers 401
    Optional,        // an empty token is fine; an unknown one still answers 401
    // Posted by a channel's payment side, not the client: no token, rpc id or integrity header is
    // read, and the endpoint checks the notice's own signature.
    SignedNotice,
};

class EndpointRegistry {
public:
    using Handler = std::function<DevReply(const DevRequest&)>;
    // The reply that refuses a request with a text: the reply type's own Success false and Message.
    using Refuser = std::function<DevReply(const std::string& text)>;

    struct Endpoint {
        DevService Service = DevService::Game;
        std::string Resource;
        SessionRule Rule = SessionRule::ServiceDefault;
        Handler Handle;
        Refuser Refuse;  // null when the reply type has no Success and Message
        std::string
            File;  // the source file that registered it (DEVSERVER_ENDPOINT); empty otherwise
        // Its handler runs first ahead of the state's lock, its record change (TransactAhead) on the
        // record last seen; again under the lock when it used the state or the record changed
        // (DEVSERVER_DEFERRED_ENDPOINT).
        bool DefersState = false;
    };

    static EndpointRegistry& Catalog();

    // A handler that builds the whole reply itself (status, body, content type).
    void AddRaw(DevService service, std::string resource, Handler handler,
                SessionRule rule = SessionRule::ServiceDefault, Refuser refuse = {});

    // Whether a message type carries the refusal fields (bool Success, string Message), and the
    // refusal built from an empty message of that type.
    static bool CanRefuse(const google::protobuf::Descriptor& type);
    static DevReply Refusal(const google::protobuf::Message& prototype, const std::string& text);

    // A handler returning the reply value: a protobuf message (sent as its JSON form), a bool or a
    // string (sent as text), or a whole DevReply. Replaces an endpoint of the same service and resource.
    template <class Reply, class F>
    void Add(DevService service, std::string resource, F handler,
             SessionRule rule = SessionRule::ServiceDefault) {
        AddRaw(
            service, std::move(resource),
            [handler = std::move(handler)](const DevRequest& request) -> DevReply {
                if constexpr (std::is_same_v<Reply, DevReply>) {
                    return handler(request);
                } else if constexpr (std::is_same_v<Reply, bool>) {
                    return DevReply::Bool(handler(request));
                } else if constexpr (std::is_same_v<Reply, std::string>) {
                    return DevReply::Text(handler(request));
                } else {
                    const Reply& reply = handler(request);
                    return DevReply::Json(reply);
                }
            },
            rule, RefuserOf<Reply>());
    }

    // For DEVSERVER_ENDPOINT: Add, noting the registering file, then true.
    template <class Reply, class F>
    bool Register(const char* file, DevService service, std::string resource, F handler,
                  SessionRule rule = SessionRule::ServiceDefault) {
        const std::pair<DevService, std::string> key(service, resource);
        Add<Reply>(service, std::move(resource), std::move(handler), rule);
        NoteFile(key, file);
        return true;
    }

    // Marks an endpoint DefersState; true (for DEVSERVER_DEFERRED_ENDPOINT).
    bool DeferState(DevService service, const std::string& resource);

    std::optional<Endpoint> Find(DevService service, std::string_view resource) const;
    // The endpoint as registered, shared rather than copied (every request looks one up); one
    // replaced meanwhile stays whole for the request that holds it.
    std::shared_ptr<const Endpoint> Lookup(DevService service, std::string_view resource) const;
    std::vector<std::string> Resources(DevService service) const;
    // Every endpoint, by service and resource.
    std::vector<Endpoint> All() const;
    void CopyFrom(const EndpointRegistry& other);

private:
    void NoteFile(const std::pair<DevService, std::string>& key, const char* file);

    template <class Reply>
    static Refuser RefuserOf() {
        if constexpr (requires { Reply::descriptor(); }) {
            if (CanRefuse(*Reply::descriptor()))
                return [](const std::string& text) { return Refusal(Reply(), text); };
        }
        return {};
    }

    // Keys compared with a resource's view as well, so a look-up builds no string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.first != b.first ? a.first < b.first
                                      : std::string_view(a.second) < std::string_view(b.second);
        }
    };
    mutable std::shared_mutex _lock;
    // Changed by replacing an entry, never in place: a looked-up endpoint stays as it was.
    std::map<std::pair<DevService, std::string>, std::shared_ptr<const Endpoint>, KeyLess>
        _endpoints;
};

}  // namespace devserver
