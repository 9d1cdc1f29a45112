// CallWith: one way to handle a game-server reply. A refusal (Success false) has its Message logged
// as an error and then goes to the caller's Refused; an accepted reply is logged, read by the
// caller's Before (what the store holds before the rule writes), goes through its Rule (the data
// layer's rule over the store's sink) and then to the caller's Succeeded, with what Before read.
// Settled hears every reply after either way. A rule that throws is logged under the request's
// resource and the caller's success still runs. Failed calls follow OXRestClient::Call's policy.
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
    std::function<void(const T&)> Refused = {};
    std::function<void(const T&)> Settled = {};
};

// What CallWith does with a reply, on its own so that a handler of another call can use it too.
template <class T, class Seen>
void HandleReply(const T& reply, const ReplyPolicy<T, Seen>& policy, const std::string& resource) {
    using Flint::FlintLogType;
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message(), FlintLogType::RPC | FlintLogType::HighPriority);
        if (policy.Refused)
            policy.Refused(reply);
    } else {
        Flint::FlintLog::Log(RestRequestLog::ReplyText(reply),
                             FlintLogType::RPC | FlintLogType::MiddlePriority);
        Seen seen{};
        if (policy.Before)
            seen = policy.Before(reply);
        if (policy.Rule) {
            try {
                policy.Rule(reply);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(resource + ": " + e.what());
            }
        }
        if (policy.Succeeded) {
            if constexpr (ReplyPolicy<T, Seen>::kReads)
                policy.Succeeded(reply, seen);
            else
                policy.Succeeded(reply);
        }
    }
    if (policy.Settled)
        policy.Settled(reply);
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

}  // namespace Orvex::Net
