// A second player of the group raid tests on the running local server: its own bare socket
// signed in with its session's token, its own room rules over counters fed by its own pushes only,
// and the request forms of the room commands.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../data/modes/RecordingGroupRoomSink.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "data/modes/GroupRoomRules.h"
#include "devserver/DevServer.h"
#include "net/OXSocketClient.h"
#include "net/RPCCmd.h"
#include "platform/rx/CompositeDisposable.h"
#include "support/GroupRoomPushes.h"
#include "support/LocalServerSession.h"

namespace Orvex::Raid::RaidTest {

using Net::RPCCmd;
using Session = TestSupport::LocalServerSession;

// A second player's bare socket: its own room rules over counters, fed by its own pushes only.
struct Peer {
    // Only the session is built here. client stays null until Connect has run, so Connect must
    // come before Ask, which dereferences it.
    explicit Peer(const devserver::DevServer& server) : session(server) {}

    // Both subscriptions are made before Start so that neither a connectivity notice nor an early
    // push is missed. The callbacks capture this, so a Peer has to stay at one address. A failed
    // ASSERT_TRUE leaves only this function; the calling test runs on unless it checks for the
    // failure.
    void Connect(const devserver::DevServer& server) {
        client =
            std::make_unique<Net::OXSocketClient>("127.0.0.1", server.SocketPort(), "127.0.0.1");
        client->PushCommandObservable()
            .Subscribe([this](const Net::OXSocketClient::PushCommand& push) {
                // A push without a body is handed to the rules as an empty string.
                const std::string body =
                    push.Body ? std::string(push.Body->begin(), push.Body->end()) : std::string();
                // Only commands that ApplyGroupRoomPush accepts are recorded, in order of arrival.
                if (TestSupport::ApplyGroupRoomPush(rules, push.Cmd, body))
                    pushes.push_back(push.Cmd);
            })
            .AddTo(subscriptions);
        client->NetworkConnectivityObservable()
            .Subscribe([this](bool connected) {
                if (!connected)
                    return;
                auto login = std::make_shared<Message::LoginReqMsg>();
                login->set_token(session.token);
                client->RPC<Message::LoginMsg>(static_cast<std::uint8_t>(RPCCmd::Login), login)
                    .Subscribe([this](const std::shared_ptr<Message::LoginMsg>& reply) {
                        // A null reply counts as a refused login, so the wait in Connect goes on.
                        loggedIn = reply && reply->success();
                    })
                    .AddTo(subscriptions);
            })
            .AddTo(subscriptions);
        client->Start();
        ASSERT_TRUE(Session::StepUntil([this] { return loggedIn; }));
    }
    // The subscriptions go first, so that stopping the client can't call back into a Peer being
    // destroyed. client is null if Connect never ran.
    ~Peer() {
        subscriptions.Dispose();
        if (client)
            client->Stop();
    }

    // Turns the asynchronous RPC into a blocking call by stepping until a reply or an error sets
    // done. After an error the result is null and the test is already marked as failed.
    template <class T>
    std::shared_ptr<T> Ask(RPCCmd cmd, std::shared_ptr<const google::protobuf::Message> body = {}) {
        bool done = false;
        std::shared_ptr<T> reply;
        client->RPC<T>(static_cast<std::uint8_t>(cmd), std::move(body))
            .Subscribe(
                [&](const std::shared_ptr<T>& r) {
                    reply = r;
                    done = true;
                },
                [&](std::exception_ptr) {
                    ADD_FAILURE() << "command " << static_cast<int>(cmd) << " failed";
                    done = true;
                })
            .AddTo(subscriptions);
        EXPECT_TRUE(Session::StepUntil([&] { return done; }));
        return reply;
    }
    // A reply with success false just gives false, so a test can expect a refusal; an RPC error
    // also fails the test, inside Ask.
    bool Succeeds(RPCCmd cmd, std::shared_ptr<const google::protobuf::Message> body = {}) {
        const auto reply = Ask<Message::CommonMsg>(cmd, std::move(body));
        return reply != nullptr && reply->success();
    }
    Message::RoomStatus Status() const {
        return rules.Room() ? rules.Room()->Info.status() : Message::Closed;
    }

    Session session;
    std::uint32_t id = 0;
    ModesTest::GroupRoomCounters counters;
    // Declared after counters because members are initialised in declaration order and the rules
    // are built from it.
    Data::GroupRoomRules rules{counters};
    std::unique_ptr<Net::OXSocketClient> client;
    platform::rx::CompositeDisposable subscriptions;
    std::vector<std::uint8_t> pushes;
    bool loggedIn = false;
};

inline std::shared_ptr<const Message::GroupRoomActionMsg> Action(std::uint32_t room,
                                                                 std::uint32_t target,
                                                                 std::int32_t map) {
    auto action = std::make_shared<Message::GroupRoomActionMsg>();
    action->set_roomid(room);
    action->set_targetid(target);
    action->set_mapid(map);
    return action;
}

// The success flag serves here as the value asked for: Wanted(false) is a request carrying false,
// not a failed reply.
inline std::shared_ptr<const Message::CommonMsg> Wanted(bool value) {
    auto wanted = std::make_shared<Message::CommonMsg>();
    wanted->set_success(value);
    return wanted;
}

}  // namespace Orvex::Raid::RaidTest
