// The local server's sign-in replies read with the client's schemas: server list, character
// creation, account records and an account move between two accounts.
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "Messages/AccountMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "data/core/ServerListRules.h"
#include "devserver/DevServer.h"
#include "net/Integrity.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "platform/sdk/GuestCredentials.h"

namespace Orvex::Message {
namespace {

using Orvex::Data::SchemaCodec;

// Each test runs against its own server and talks to it over real HTTP on the loopback address, so
// what one test stores cannot reach another. The tests that count accounts and characters rely on
// that.
class SignInEndpointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::DevServerOptions options;
        options.WithParts = false;
        options.ServerVersion = "1.0";
        server = std::make_unique<devserver::DevServer>(options);
        server->Start();
    }

    // Sends one signed form post and reads the JSON answer as Reply, which the caller must name
    // since no argument lets it be deduced. EXPECT does not stop the test: with no answer at all,
    // "{}" is parsed, so the caller gets a reply with every field at its default instead of a null
    // result being dereferenced.
    template <class Reply>
    Reply Post(const std::string& path, const httplib::Params& fields, const std::string& token) {
        // The fields are encoded once, and this same string is both signed and sent. The checksum
        // covers the encoded text together with the token, so a second encoding that differed in
        // order or escaping would no longer match it.
        const std::string body = httplib::detail::params_to_query_str(fields);
        httplib::Client client("127.0.0.1", server->HttpPort());
        // The counter goes up before it is read, so a test's first request carries 1 and no two
        // requests of a test share a number.
        httplib::Headers headers{{"Token", token},
                                 {"rpcId", std::to_string(++rpcId)},
                                 {"v", Orvex::Net::Integrity::ComputeText(body, token)}};
        auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
        EXPECT_TRUE(result && result->status == 200)
            << path << ": " << (result ? result->body : "no answer");
        return SchemaCodec::ParseJson<Reply>(result ? result->body : "{}");
    }
    // Signs in as a guest and returns the token that later requests must carry. The guest token is
    // computed from the same uid that is sent, and the request itself goes out with an empty
    // session token. The tests below name the resulting account by prefix and uid together: uid
    // "10" is passport "local10".
    std::string SignIn(const std::string& uid) {
        auto auth =
            Post<CenterAuthMsg>("/UlmarchCenter/ChannelBase/Auth2",
                                {{"uid", uid},
                                 {"token", platform::sdk::GuestCredentials::Token(
                                               platform::sdk::GuestCredentials::DefaultKey, uid)},
                                 {"channelId", "1"},
                                 {"channelName", "local"},
                                 {"deviceid", "d"},
                                 {"prefix", "local"}},
                                "");
        EXPECT_TRUE(auth.success());
        return auth.token();
    }
    // Creates a character and returns its id, which a successful reply carries as decimal text in
    // its message. A refusal becomes 0, so 0 must not be a real id. The param is a JSON text
    // inside one form field, passed on as it is so that tests can also send malformed ones.
    std::uint32_t Create(const std::string& token, const std::string& param) {
        auto reply =
            Post<LoginMsg>("/UlmarchGame/Login/Create",
                           {{"deviceid", "d"}, {"channel", "local"}, {"param", param}}, token);
        return reply.success() ? static_cast<std::uint32_t>(std::stoul(reply.message())) : 0;
    }

    std::unique_ptr<devserver::DevServer> server;
    int rpcId = 0;
};

TEST_F(SignInEndpointsTest, ServerListAndCharacters) {
    const std::string token = SignIn("1");
    auto list =
        Post<Orvex::Config::ServerList>("/UlmarchCenter/ServerListConfig/GetList", {}, token);
    // The "1.0" here is the version SetUp gives the server; the two have to be changed together.
    const auto* chosen =
        Orvex::Config::ServerListRules::AutoChoose(list, "app", "1.0", std::nullopt);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->rpc(), server->ApiUrl());

    // Both refused creations come before the good one, so the single character counted below also
    // shows that they stored nothing.
    EXPECT_EQ(Create(token, R"({"Name":"a b"})"), 0u);
    EXPECT_EQ(Create(token, "not json"), 0u);
    const std::uint32_t id = Create(token, R"({"Name":"Ann"})");
    ASSERT_NE(id, 0u);
    auto account = Post<AccountMsg>("/UlmarchGame/Account/Get", {}, token);
    // ASSERT rather than EXPECT, because reading element 0 of an empty list below would be out of
    // range.
    ASSERT_EQ(account.characters_size(), 1);
    // The characters form a list of key and value pairs: the key is the server's id, the value the
    // list of character ids on that server.
    EXPECT_EQ(account.characters(0).key(), server->Options().ServerId);
    EXPECT_EQ(account.characters(0).value().characters(0), id);

    // Binds uid "2" to the first account, "local1", using that account's own token.
    auto bound = Post<CenterAuthMsg>("/UlmarchCenter/ChannelBase/Bind",
                                     {{"oldAccount", "local1"},
                                      {"uid", "2"},
                                      {"newToken", "t"},
                                      {"channelId", "1"},
                                      {"channelName", "local"},
                                      {"deviceid", "d"}},
                                     token);
    EXPECT_TRUE(bound.success());
}

// Follows one move from start to end: the old account asks for a ticket, the new one fails with a
// wrong password, succeeds with the right one, and fails when it repeats the same request.
TEST_F(SignInEndpointsTest, AccountMoveTicketMovesTheCharacterOnce) {
    const std::string from = SignIn("10");
    const std::uint32_t id = Create(from, R"({"Name":"Mover"})");
    auto ticket =
        Post<AccountMoveMsg>("/UlmarchCenter/AccountMove/MoveOut", {{"passport", "local10"}}, from);
    ASSERT_EQ(ticket.param(), "Success");
    EXPECT_EQ(ticket.moveid(), id);
    EXPECT_TRUE(ticket.has_validtime());

    const std::string to = SignIn("11");
    // The wrong try comes first to show that a single miss leaves the ticket usable. It differs
    // from the right request in the password alone.
    const httplib::Params wrong{{"userId", std::to_string(id)},
                                {"passWord", "x"},
                                {"serverId", "1"},
                                {"passPort", "local11"}};
    EXPECT_FALSE(Post<CommonMsg>("/UlmarchCenter/AccountMove/MoveIn", wrong, to).success());
    const httplib::Params right{{"userId", std::to_string(id)},
                                {"passWord", ticket.password()},
                                {"serverId", "1"},
                                {"passPort", "local11"}};
    EXPECT_TRUE(Post<CommonMsg>("/UlmarchCenter/AccountMove/MoveIn", right, to).success());
    EXPECT_FALSE(
        Post<CommonMsg>("/UlmarchCenter/AccountMove/MoveIn", right, to).success());  // used up
    // The character keeps its id across the move; just the account listing it changes, so the old
    // account ends with no entry at all.
    EXPECT_EQ(
        Post<AccountMsg>("/UlmarchGame/Account/Get", {}, to).characters(0).value().characters(0),
        id);
    EXPECT_EQ(Post<AccountMsg>("/UlmarchGame/Account/Get", {}, from).characters_size(), 0);
}

TEST_F(SignInEndpointsTest, MovePasswordsAreHashedAndGuessesLockThemOut) {
    const std::string from = SignIn("20");
    // The raw string pieces close around 65 letters to form valid JSON, so the refusal is for the
    // name's length and not for a parse error.
    EXPECT_EQ(Create(from, R"({"Name":")" + std::string(65, 'n') + R"("})"),
              0u);  // names have a bound
    const std::uint32_t id = Create(from, R"({"Name":"Kept"})");
    auto ticket =
        Post<AccountMoveMsg>("/UlmarchCenter/AccountMove/MoveOut", {{"passport", "local20"}}, from);
    ASSERT_EQ(ticket.param(), "Success");
    // Reads the stored columns directly. std::get throws if a column is not a blob, so the storage
    // type is checked along with the content.
    for (const auto& row : server->State().Select("SELECT salt, hash FROM account_moves2")) {
        for (const auto& value : row) {
            EXPECT_EQ(std::get<devserver::DevBlob>(value).Bytes.find(ticket.password()),
                      std::string::npos);  // never in clear
        }
    }
    const std::string to = SignIn("21");
    // Every call uses the same token, so the failures add up on one account; the test with fresh
    // accounts further down does the opposite.
    auto tryPassword = [&](const std::string& password) {
        const httplib::Params p{{"userId", std::to_string(id)},
                                {"passWord", password},
                                {"serverId", "1"},
                                {"passPort", "local21"}};
        return Post<CommonMsg>("/UlmarchCenter/AccountMove/MoveIn", p, to).success();
    };
    // The number of tries comes from the server's options, so the test follows the configured
    // bound.
    for (int i = 0; i < server->Options().MoveMaxFailures; ++i)
        EXPECT_FALSE(tryPassword("00000" + std::to_string(i)));
    EXPECT_FALSE(tryPassword(ticket.password()));  // locked for a minute: even the right one fails
    // The refused tries moved nothing: the character is still with its first account.
    EXPECT_EQ(Post<AccountMsg>("/UlmarchGame/Account/Get", {}, from).characters_size(), 1);
}

// Names and passports are identities: control characters (NUL, C0, DEL, C1) are refused, with the
// creation's own refusal for a name and a refused sign-in for a passport, and nothing is stored.
TEST_F(SignInEndpointsTest, NamesAndPassportsWithControlCharactersAreRefused) {
    const std::string token = SignIn("30");
    // The first text needs an explicit length, since a plain literal would be cut at its NUL. A
    // hex escape also takes in every hex digit after it, so "\x7f" stands last and "\x85" is
    // followed by a letter that is no hex digit.
    const std::string refusals[] = {std::string("a\0b", 3), "tab\tbed", "\x1b[31mred", "del\x7f",
                                    "next\xc2\x85line"};
    for (const std::string& text : refusals) {
        SCOPED_TRACE(testing::PrintToString(text));
        // The codec writes the JSON, so control characters arrive properly escaped and the name is
        // refused for its content, not for broken JSON.
        LoginCreateMsg create;
        create.set_name(text);
        auto created = Post<LoginMsg>(
            "/UlmarchGame/Login/Create",
            {{"deviceid", "d"}, {"channel", "local"}, {"param", SchemaCodec::ToJson(create)}},
            token);
        EXPECT_FALSE(created.success());
        EXPECT_EQ(created.message(), "用户名包含非法字符");
        auto byPassport = Post<CenterAuthMsg>("/UlmarchCenter/Kelmar/AuthStatic",
                                              {{"passport", text}, {"param", " "}}, "");
        EXPECT_FALSE(byPassport.success());
        EXPECT_TRUE(byPassport.token().empty());
        // The guest token is made for this very text, so it matches the uid and cannot be the
        // reason for the refusal.
        const std::string guestToken = platform::sdk::GuestCredentials::Token(
            platform::sdk::GuestCredentials::DefaultKey, text);
        auto byChannel = Post<CenterAuthMsg>(
            "/UlmarchCenter/ChannelBase/Auth2",
            {{"uid", text}, {"token", guestToken}, {"channelName", "local"}}, "");
        EXPECT_FALSE(byChannel.success());
    }
    EXPECT_EQ(server->State().Select("SELECT id FROM characters").size(), 0u);
    EXPECT_EQ(server->State().Select("SELECT id FROM accounts").size(), 1u);  // "local30" only
    // Runs after the counts because it stores a character. The first letter is E5 90 8D in UTF-8,
    // with bytes in the range 80 to 9F, so a check for C1 characters made byte by byte would
    // wrongly refuse this name.
    EXPECT_NE(Create(token, R"({"Name":"名字"})"), 0u);
}

// Fresh accounts are free: wrong tries are counted on the move across every account, and each lock
// lasts twice the one before. The move's owner gets in again with a new password.
// Wrong tries lock the trying account, never the move for everyone: guesses from fresh accounts
// leave the owner's password working, and past a hundred times the bound in all they void it, so
// its owner asks a new one.
TEST_F(SignInEndpointsTest, GuessesFromFreshAccountsLockNoOneAndVoidThePassword) {
    const std::string from = SignIn("40");
    Create(from, R"({"Name":"Wanted"})");
    auto ticket =
        Post<AccountMoveMsg>("/UlmarchCenter/AccountMove/MoveOut", {{"passport", "local40"}}, from);
    int fresh = 0;
    std::string last;
    // Each call signs in another account (uids "50", "51" and so on) and leaves its token in last.
    // The ticket is captured by reference, so after a new MoveOut the same lambda works on the new
    // move.
    auto moveIn = [&](const std::string& password) {
        const httplib::Params p{{"userId", std::to_string(ticket.moveid())},
                                {"passWord", password},
                                {"serverId", "1"},
                                {"passPort", ""}};
        last = SignIn("5" + std::to_string(fresh++));
        return Post<CommonMsg>("/UlmarchCenter/AccountMove/MoveIn", p, last).success();
    };
    const int tries = server->Options().MoveMaxFailures;
    // Three times the per-account bound, yet far below the hundredfold total that voids the
    // password.
    for (int i = 0; i < 3 * tries; ++i)
        EXPECT_FALSE(moveIn("00000" + std::to_string(i % 10)));  // one try per fresh account
    EXPECT_TRUE(moveIn(ticket.password()));                      // no one else was locked out

    // The new owner's next move: wrong tries past the bound in all void its password.
    const std::string owner = last;
    // fresh was already raised after the winning sign-in, hence the minus one. With a bound of 5,
    // the loop uses suffixes 0 to 14, the winner is uid "515", fresh is 16 and the passport
    // "local515". Token and passport must both be taken before moveIn runs again and overwrites
    // last.
    const std::string passport = "local5" + std::to_string(fresh - 1);
    ticket =
        Post<AccountMoveMsg>("/UlmarchCenter/AccountMove/MoveOut", {{"passport", passport}}, owner);
    ASSERT_EQ(ticket.param(), "Success");
    for (int i = 0; i < 100 * tries; ++i)
        EXPECT_FALSE(moveIn("00000" + std::to_string(i % 10)));
    // This try comes from an account with no failures of its own, so its refusal comes from the
    // voided password and not from an account lock.
    EXPECT_FALSE(moveIn(ticket.password()));
    ticket =
        Post<AccountMoveMsg>("/UlmarchCenter/AccountMove/MoveOut", {{"passport", passport}}, owner);
    EXPECT_TRUE(moveIn(ticket.password()));  // a new password works at once
}

}  // namespace
}  // namespace Orvex::Message
