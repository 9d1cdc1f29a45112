// The local channel SDK's guest login, posted to the local server's account centre exactly as the
// client's sign-in does, is accepted and names one account per device.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "../../io/TempFolder.h"
#include "devserver/DevServer.h"
#include "net/Integrity.h"
#include "platform/engine/Engine.h"
#include "platform/io/Paths.h"
#include "platform/sdk/GuestCredentials.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/web/WebUtility.h"

namespace platform::sdk::test {
namespace {

TEST(GuestSignInIntegration, TheAccountCentreAcceptsTheGuestLogin) {
    TempFolder persistent;
    Paths::SetPersistentDataPath(persistent.Path());
    Engine::Instance().Reset();
    devserver::DevServerOptions options;
    options.WithParts = false;
    devserver::DevServer server(options);
    server.Start();

    LocalChannelSdk channel;
    const LoginResult guest = channel.GuestLogin();
    ASSERT_TRUE(GuestCredentials::Check(channel.Settings().TokenKey, guest.uid, guest.token));
    auto signIn = [&] {
        const std::string body =
            "uid=" + WebUtility::EscapeURL(guest.uid) +
            "&token=" + WebUtility::EscapeURL(guest.token) +
            "&channelId=" + std::to_string(channel.Channel()) +
            "&channelName=" + WebUtility::EscapeURL(channel.ChannelName()) +
            "&deviceid=d&prefix=" + WebUtility::EscapeURL(channel.ChannelName());
        httplib::Client client("127.0.0.1", server.HttpPort());
        httplib::Headers headers{
            {"Token", ""}, {"rpcId", "1"}, {"v", Orvex::Net::Integrity::ComputeText(body, "")}};
        auto reply = client.Post("/UlmarchCenter/ChannelBase/Auth2", headers, body,
                                 "application/x-www-form-urlencoded");
        EXPECT_TRUE(reply);
        EXPECT_EQ(reply->status, 200) << reply->body;
        return nlohmann::json::parse(reply->body);
    };
    const auto first = signIn();
    EXPECT_TRUE(first.at("Success").get<bool>());
    const auto session = server.State().LookupToken(first.at("Token").get<std::string>());
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->Passport, channel.ChannelName() + guest.uid);
    const auto again = signIn();  // the same device signs in to the same account
    EXPECT_EQ(again.at("Account").at("ID"), first.at("Account").at("ID"));
    server.Stop();
    Engine::Instance().Reset();
}

}  // namespace
}  // namespace platform::sdk::test
