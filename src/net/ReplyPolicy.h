// CallWith: one way to handle a game-server reply. A refusal (Success false) has its Message logged
// as an error, goes through the RefusalRule (what the data layer still writes for a refused reply:
// the server's own counts or clock come with some) and then to the caller's Refused; an accepted
// reply is logged, read by the
// caller's Before (what the store holds before the rule writes), goes through its Rule (the data
// layer's rule over the store's sink) and then to the caller's Succeeded, with what Before read.
// Settled hears every reply after either way. A rule that throws is logged under the request's
// resource and the caller's success or failure still runs. Failed calls follow OXRestClient::Call's
// policy; AwaitWith is the awaitable form.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RestRequest.h"
#include "net/RestRequestLog.h"

namespace Orvex::Net {

// The Seen of a policy whose caller reads nothing before the rule.
struct NothingSeen {};

template <class T, class Seen = NothingSeen>
struct ReplyPolicy {
    static constexpr bool kReads = !std::is_same_v<Seen, NothingSeen>;
    using Success = std::conditional_t<kReads, std::function<void(const T&, const Seen&)>,
                                       std::function<void(const T&)>>;

    // Each step may be left out (designated initializers name the ones a call needs).
    std::function<Seen(const T&)> Before = {};
    std::function<void(const T&)> Rule = {};
    Success Succeeded = {};
    std::function<void(const T&)> RefusalRule = {};
    std::function<void(const T&)> Refused = {};
    std::function<void(const T&)> Settled = {};
};

namespace ReplyPolicyDetail {
template <class T>
void RunRule(const std::function<void(const T&)>& rule, const T& reply,
             const std::string& resource) {
    if (!rule)
        return;
    try {
        rule(reply);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(resource + ": " + e.what());
    }
}
}  // namespace ReplyPolicyDetail

// What CallWith does with a reply, on its own so that a handler of another call can use it too;
// true when the reply was accepted.
template <class T, class Seen>
bool HandleReply(const T& reply, const ReplyPolicy<T, Seen>& policy, const std::string& resource) {
    using Flint::FlintLogType;
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message(), FlintLogType::RPC | FlintLogType::HighPriority);
        ReplyPolicyDetail::RunRule(policy.RefusalRule, reply, resource);
        if (policy.Refused)
            policy.Refused(reply);
    } else {
        Flint::FlintLog::Log(RestRequestLog::ReplyText(reply),
                             FlintLogType::RPC | FlintLogType::MiddlePriority);
        Seen seen{};
        if (policy.Before)
            seen = policy.Before(reply);
        ReplyPolicyDetail::RunRule(policy.Rule, reply, resource);
        if (policy.Succeeded) {
            if constexpr (ReplyPolicy<T, Seen>::kReads)
                policy.Succeeded(reply, seen);
            else
                policy.Succeeded(reply);
        }
    }
    if (policy.Settled)
        policy.Settled(reply);
    return reply.success();
}

// The sending options are OXRestClient::Call's.
template <class T, class Seen = NothingSeen>
void CallWith(OXRestClient& rest, RestRequest<T> request, ReplyPolicy<T, Seen> policy,
              bool isInteractive = true, OXRestClient::ErrorCallback onError = {},
              ReactiveRestClient* useClient = nullptr, int tryTimes = 0) {
    std::string resource = request.Resource();
    rest.Call<T>(
        std::move(request),
        [policy = std::move(policy), resource = std::move(resource)](const T& reply) {
            HandleReply(reply, policy, resource);
        },
        isInteractive, std::move(onError), useClient, tryTimes);
}

// The reply comes back after the policy has handled it. Name the policy before the co_await: g++ 12
// frees a braced policy written inside the awaited call before the reply arrives.
template <class T, class Seen = NothingSeen>
platform::Task<T> AwaitWith(OXRestClient& rest, RestRequest<T> request, ReplyPolicy<T, Seen> policy,
                            bool isInteractive = true, ReactiveRestClient* useClient = nullptr,
                            int tryTimes = OXRestClient::kAsyncTries) {
    std::string resource = request.Resource();
    T reply = co_await rest.CallAsync<T>(std::move(request), isInteractive, useClient, tryTimes);
    HandleReply(reply, policy, resource);
    co_return reply;
}

}  // namespace Orvex::Net
