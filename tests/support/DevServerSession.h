// A signed-in client of an in-process local server for tests: the guest sign-in with a new
// character, then signed form POSTs whose reply bodies the test reads.
#pragma once

#include <cstdint>
#include <string>

#include "Messages/LoginMsg.Proto.pb.h"
#include "platform/sdk/GuestCredentials.h"
#include "support/LocalServerCalls.h"

namespace Orvex::TestSupport {

class DevServerSession {
public:
    explicit DevServerSession(const devserver::DevServer& server) : calls_(server) {}

    // The body of the answer to a signed form POST; a status other than 200 fails the test.
    std::string Post(const std::string& path, const httplib::Params& fields) {
        return calls_.PostText(path, fields);
    }

    // Signs in as the local channel's guest uid and creates a character; its id, 0 on failure.
    std::uint32_t SignInWithNewCharacter(const std::string& uid, const std::string& name) {
        const auto auth = calls_.Post<Message::CenterAuthMsg>(
            "/UlmarchCenter/ChannelBase/Auth2",
            {{"uid", uid},
             {"token", platform::sdk::GuestCredentials::Token(
                           platform::sdk::GuestCredentials::DefaultKey, uid)},
             {"channelId", "1"},
             {"channelName", "local"},
             {"deviceid", "d"},
             {"prefix", "local"}});
        if (!auth.success())
            return 0;
        calls_.token = auth.token();
        const auto created = calls_.Post<Message::LoginMsg>(
            "/UlmarchGame/Login/Create",
            {{"deviceid", "d"},
             {"channel", "local"},
             {"param", R"({"Name":")" + name + R"(","Gender":true})"}});
        return created.success() ? static_cast<std::uint32_t>(std::stoul(created.message())) : 0;
    }

private:
    LocalServerCalls calls_;
};

}  // namespace Orvex::TestSupport
