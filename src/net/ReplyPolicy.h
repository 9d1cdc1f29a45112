// CallWith: one way to handle a game-server reply. A refusal (Success false) has its Message logged
// as an error, goes through the RefusalRule (what the data layer still writes for a refused reply:
// the server's own counts or clock come with some), is shown when the policy ShowsRefusal and then
// goes to the caller's Refused; an accepted reply is logged, read by the caller's Before (what the
// store holds before the rule writes), goes through its Rule (the data layer's rule over the store's
// sink) and then to the caller's Succeeded, with what Before read. A Before or Rule that throws (a
// bad row, no store to write into) makes the reply a failure: the fault is logged under the
// request's resource and the caller's Refused hears the reply refused without a message, so a page
// waiting for the answer unlocks and nothing reads as bought. Settled hears every reply after
// either way. A reply without Success and Message (a plain record) is never refused: only a Before
// or Rule that throws makes it a failure, and Refused hears it as it came. Failed calls follow
// OXRestClient::Call's policy; AwaitWith is the awaitable form. A refusal the caller tells the
// player itself (RefusalTold) is logged as a warning.
#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RefusalShow.h"
#include "net/RestRequest.h"

namespace Orvex::Net {

// A reply the server can refuse: it carries Success and Message.
template <class T>
concept Refusable = requires(T& r) {
    { r.success() } -> std::convertible_to<bool>;
    r.message();
    r.set_success(false);
    r.clear_message();
};

// The Seen of a policy whose caller reads nothing before the rule.
struct NothingSeen {};

// Where a refusal the policy shows appears: on the floating bar, or in a dialog the player closes.
enum class RefusalShown { OnBar, InDialog };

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
    // The server's Message of a refusal through ShowRefusal (RefusalShow.h: a floating bar, its
    // markup escaped), or ShowRefusalInDialog where ShownIn says so, before Refused runs; an empty
    // Message shows nothing.
    bool ShowsRefusal = false;
    RefusalShown ShownIn = RefusalShown::OnBar;
    std::function<void(const T&)> Refused = {};
    std::function<void(const T&)> Settled = {};
    // The caller's Refused tells the player in the screen's own words: the refusal is the game's
    // answer, not a fault of the client, and is logged as a warning.
    bool RefusalTold = false;
};

// The server's text of a reply (or push) a screen shows whether it was accepted or refused, through
// the refusal's show: escaped, shown once, an empty text shows nothing. A reply shown only when
// refused goes through the policy's ShowsRefusal instead.
template <class T>
requires requires(const T& r) {
    { r.message() } -> std::convertible_to<const std::string&>;
}
void ShowServerText(const T& reply) {
    ShowRefusal(reply.message());
}

namespace ReplyPolicyDetail {
// False when the rule threw (logged under the request's resource).
template <class T>
bool RunRule(const std::function<void(const T&)>& rule, const T& reply,
             const std::string& resource) {
    if (!rule)
        return true;
    try {
        rule(reply);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(resource + ": " + e.what());
        return false;
    }
    return true;
}

template <class T, class Seen>
void Refuse(const T& reply, const ReplyPolicy<T, Seen>& policy) {
    if constexpr (Refusable<T>) {
        if (policy.ShowsRefusal && policy.ShownIn == RefusalShown::InDialog)
            ShowRefusalInDialog(reply.message());
        else if (policy.ShowsRefusal)
            ShowRefusal(reply.message());
    }
    if (policy.Refused)
        policy.Refused(reply);
}
}  // namespace ReplyPolicyDetail

// What CallWith does with a reply, on its own so that a handler of another call can use it too;
// true when the reply was accepted and its rule held.
template <class T, class Seen>
bool HandleReply(const T& reply, const ReplyPolicy<T, Seen>& policy, const std::string& resource) {
    using Flint::FlintLogType;
    bool accepted = true;
    if constexpr (Refusable<T>)
        accepted = reply.success();
    if (!accepted) {
        if constexpr (Refusable<T>) {
            if (policy.RefusalTold)
                Flint::FlintLog::LogWarning(reply.message(), FlintLogType::RPC);
            else
                Flint::FlintLog::LogError(reply.message(),
                                          FlintLogType::RPC | FlintLogType::HighPriority);
        }
        ReplyPolicyDetail::RunRule(policy.RefusalRule, reply, resource);
        ReplyPolicyDetail::Refuse(reply, policy);
    } else {
        // The transport logged the reply as it arrived.
        Seen seen{};
        const bool held = ReplyPolicyDetail::RunRule<T>(
            [&](const T& r) {
                if (policy.Before)
                    seen = policy.Before(r);
            },
            reply, resource);
        if (!held || !ReplyPolicyDetail::RunRule(policy.Rule, reply, resource)) {
            accepted = false;
            if constexpr (Refusable<T>) {
                T refused = reply;
                refused.set_success(false);
                refused.clear_message();
                ReplyPolicyDetail::Refuse(refused, policy);
            } else {
                ReplyPolicyDetail::Refuse(reply, policy);
            }
        } else if (policy.Succeeded) {
            if constexpr (ReplyPolicy<T, Seen>::kReads)
                policy.Succeeded(reply, seen);
            else
                policy.Succeeded(reply);
        }
    }
    if (policy.Settled)
        policy.Settled(reply);
    return accepted;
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

// The reply comes back after the policy has handled it (refused when its rule threw). Name the policy before the co_await: g++ 12
// frees a braced policy written inside the awaited call before the reply arrives.
template <class T, class Seen = NothingSeen>
platform::Task<T> AwaitWith(OXRestClient& rest, RestRequest<T> request, ReplyPolicy<T, Seen> policy,
                            bool isInteractive = true, ReactiveRestClient* useClient = nullptr,
                            int tryTimes = OXRestClient::kAsyncTries) {
    std::string resource = request.Resource();
    T reply = co_await rest.CallAsync<T>(std::move(request), isInteractive, useClient, tryTimes);
    if constexpr (Refusable<T>) {
        if (!HandleReply(reply, policy, resource) && reply.success()) {
            reply.set_success(false);  // its rule threw: the caller hears a failure
            reply.clear_message();
        }
    } else {
        HandleReply(reply, policy, resource);
    }
    co_return reply;
}

}  // namespace Orvex::Net
