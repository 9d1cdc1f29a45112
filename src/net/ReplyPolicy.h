// CallWith: one way to handle a game-server reply. A refusal (Success false) has its Message logged
// as an error and then goes to the caller's Refused; an accepted reply is logged, goes through its
// Rule (the data layer's rule over the store's sink) and then to the caller's Succeeded. A rule that
// throws is logged under the request's resource and the caller's success still runs. Failed calls
// follow OXRestClient::Call's policy.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RestRequest.h"
#include "net/RestRequestLog.h"

namespace Orvex::Net {

template <class T>
struct ReplyPolicy {
    std::function<void(const T&)> Rule;
    std::function<void(const T&)> Succeeded;
    std::function<void(const T&)> Refused;
};

// What CallWith does with a reply, on its own so that a handler of another call can use it too.
template <class T>
void HandleReply(const T& reply, const ReplyPolicy<T>& policy, const std::string& resource) {
    using Flint::FlintLogType;
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message(), FlintLogType::RPC | FlintLogType::HighPriority);
        if (policy.Refused)
            policy.Refused(reply);
        return;
    }
    Flint::FlintLog::Log(RestRequestLog::ReplyText(reply),
                         FlintLogType::RPC | FlintLogType::MiddlePriority);
    if (policy.Rule) {
        try {
            policy.Rule(reply);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(resource + ": " + e.what());
        }
    }
    if (policy.Succeeded)
        policy.Succeeded(reply);
}

template <class T>
void CallWith(OXRestClient& rest, RestRequest<T> request, ReplyPolicy<T> policy,
              bool isInteractive = true, OXRestClient::ErrorCallback onError = {},
              int tryTimes = 0) {
    std::string resource = request.Resource();
    rest.Call<T>(
        std::move(request),
        [policy = std::move(policy), resource = std::move(resource)](const T& reply) {
            HandleReply(reply, policy, resource);
        },
        isInteractive, std::move(onError), nullptr, tryTimes);
}

}  // namespace Orvex::Net
