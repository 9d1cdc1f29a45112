// The tower menu's login and offline settlement. Their replies go through the tower reply rules over
// the current tower character; the caller hears the outcome afterwards. The policy's Settled step
// only: the rules read Success themselves and end in the caller's callbacks, a table error included.
#include <exception>
#include <memory>
#include <string>

#include "Messages/TowerHookMessage.pb.h"
#include "Messages/TowerLoginMsg.pb.h"
#include "data/idle/TowerReplyRules.h"
#include "features/idle/tower/TowerRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/tower/TowerReplyHost.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Tower {
namespace {

using Flint::FlintLog;
using Net::OXRestClient;
using Net::RestRequest;

// The caller's callbacks, shared by the reply handler; either may be absent.
template <class Reply, class Failure = std::function<void()>>
struct TowerAnswer {
    std::function<void(const Reply&)> success;
    Failure failure;
};

void Fail(const TowerAnswer<Message::TowerResponseMsg>& answer, const std::string&) {
    if (answer.failure)
        answer.failure();
}

void Fail(
    const TowerAnswer<Message::TowerLoginMsg, std::function<void(const std::string&)>>& answer,
    const std::string& message) {
    if (answer.failure)
        answer.failure(message);
}

// Runs `apply` on an answered reply; an error inside the rules (a table row missing) is logged and
// reaches the caller as a failure instead of escaping into the request client.
template <class Reply, class Answer, class Apply>
Net::ReplyPolicy<Reply> HandleWith(const char* name, std::shared_ptr<Answer> answer, Apply apply) {
    return {.Settled = [name, answer = std::move(answer),
                        apply = std::move(apply)](const Reply& reply) {
        try {
            apply(reply, *answer);
        } catch (const std::exception& e) {
            FlintLog::LogError(std::string(name) + ": " + e.what());
            Fail(*answer, e.what());
        }
    }};
}

}  // namespace

void TowerLogin(OXRestClient& rest, std::function<void(const Message::TowerLoginMsg&)> success,
                std::function<void(const std::string& message)> failure) {
    using Reply = Message::TowerLoginMsg;
    using Answer = TowerAnswer<Reply, std::function<void(const std::string&)>>;
    auto answer = std::make_shared<Answer>(Answer{std::move(success), std::move(failure)});
    Net::CallWith<Reply>(
        rest, RestRequest<Reply>("Tower", "Login"),
        HandleWith<Reply>("TowerLogin", answer, [](const Reply& reply, const Answer& a) {
            Data::TowerReplyHost host;
            Data::TowerReplyRules::ApplyLogin(reply, host, a.success,
                                              [&] { Fail(a, reply.message()); });
        }));
}

void TowerOffline(OXRestClient& rest, std::function<void(const Message::TowerResponseMsg&)> success,
                  std::function<void()> failure) {
    using Reply = Message::TowerResponseMsg;
    using Answer = TowerAnswer<Reply>;
    auto answer = std::make_shared<Answer>(Answer{std::move(success), std::move(failure)});
    Net::CallWith<Reply>(
        rest, RestRequest<Reply>("Tower", "Offline"),
        HandleWith<Reply>("TowerOffline", answer, [](const Reply& reply, const Answer& a) {
            const auto& tower = Data::TowerUserData::Instance();
            if (tower == nullptr) {
                FlintLog::LogError(
                    "TowerOffline: no tower character; the reply is "
                    "dropped");
                Fail(a, {});
                return;
            }
            Data::TowerReplyHost host;
            Data::TowerReplyRules::ApplyOffline(reply, tower->StateSink(), host, a.success,
                                                [&a] { Fail(a, {}); });
        }));
}

}  // namespace Orvex::Tower
