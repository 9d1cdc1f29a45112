// One protocol client against real loopback peers: the exact bytes of a request, and how each kind
// of reply turns into a value or a RestException.
#include <google/protobuf/api.pb.h>

#include <optional>

#include "../platform/web/RawHttpPeer.h"
#include "devserver/http/DevHttpError.h"
#include "http_test_support.h"
#include "net/Integrity.h"
#include "net/ReactiveRestClient.h"

namespace Orvex::Net {
namespace {

using devserver::DevReply;
using devserver::DevRequest;
using devserver::DevService;
using google::protobuf::Api;
using namespace std::chrono_literals;

class ReactiveRestClientTest : public httptest::HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        token = IssueToken();
        rest = std::make_unique<ReactiveRestClient>(server->ApiUrl());
        rest->SetToken(token);
    }

    // Subscribes once and steps frames until the stream ends.
    template <class T>
    struct Outcome {
        std::optional<T> Value;
        std::exception_ptr Error;
        bool Ended = false;
    };
    template <class T>
    Outcome<T> Await(platform::rx::Observable<T> stream) {
        auto outcome = std::make_shared<Outcome<T>>();
        stream.Subscribe([outcome](const T& v) { outcome->Value = v; },
                         [outcome](std::exception_ptr e) {
                             outcome->Error = e;
                             outcome->Ended = true;
                         },
                         [outcome] { outcome->Ended = true; });
        EXPECT_TRUE(StepUntil([&] { return outcome->Ended; }));
        return *outcome;
    }

    static const RestException& AsRest(const std::exception_ptr& error) {
        static thread_local std::optional<RestException> held;
        try {
            std::rethrow_exception(error);
        } catch (const RestException& e) {
            held.emplace(e);
        }
        return *held;
    }

    void Answer(const std::string& resource, DevReply reply) {
        server->Endpoints().AddRaw(DevService::Game, resource,
                                   [reply](const DevRequest&) { return reply; });
    }

    std::string token;
    std::unique_ptr<ReactiveRestClient> rest;
};

TEST_F(ReactiveRestClientTest, SendsTheExactFormAndProtocolHeaders) {
    testing_peer::RawHttpPeer peer;
    peer.SetReply({200, "true"});
    ReactiveRestClient client(peer.Url("/api//"));
    EXPECT_EQ(client.APIPath(), peer.Url("/api"));
    client.SetToken("tok");
    RestRequest<bool> request("Library", "FinishResearch");
    request.AddParameter("toSell", std::vector<int>{3, 5});
    request.AddParameter("all", true);
    request.AddParameter("name", std::string("名 x"));
    auto outcome = Await(client.Request(request));
    ASSERT_TRUE(outcome.Value.has_value());

    std::string sent = peer.LastRequest();
    std::string body = "toSell=3&toSell=5&all=True&name=%E5%90%8D+x";
    EXPECT_EQ(sent.substr(0, sent.find("\r\n")), "POST /api/Library/FinishResearch HTTP/1.1");
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), body);
    std::vector<std::string> order;
    for (const char* name : {"Content-Type: ", "Token: ", "rpcId: ", "v: "}) {
        auto at = sent.find(std::string("\r\n") + name);
        ASSERT_NE(at, std::string::npos) << name << " missing in\n" << sent;
        order.push_back(sent.substr(at + 2, sent.find("\r\n", at + 2) - at - 2));
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded",
                                        "Token: tok", "rpcId: " + std::to_string(request.rpcId()),
                                        "v: " + Integrity::ComputeText(body, "tok")}));
    EXPECT_LT(sent.find("\r\nContent-Type: "), sent.find("\r\nToken: "));
    EXPECT_LT(sent.find("\r\nToken: "), sent.find("\r\nrpcId: "));
    EXPECT_LT(sent.find("\r\nrpcId: "), sent.find("\r\nv: "));
}

TEST_F(ReactiveRestClientTest, AMessageReplyIsParsedFromItsJsonForm) {
    Answer("/Test/Api", DevReply::Text(R"({"name":"ulmarch","version":"3","notAField":{"x":1}})"));
    auto outcome = Await(rest->Request(RestRequest<Api>("Test", "Api")));
    ASSERT_TRUE(outcome.Value.has_value())
        << (outcome.Error ? AsRest(outcome.Error).ToString() : "");
    EXPECT_EQ(outcome.Value->name(), "ulmarch");
    EXPECT_EQ(outcome.Value->version(), "3");

    // And a typed reply built by the server from a message.
    server->Endpoints().Add<Api>(DevService::Game, "/Test/Typed", [](const DevRequest& r) {
        Api api;
        api.set_name(r.Text("name"));
        return api;
    });
    RestRequest<Api> typed("Test", "Typed");
    typed.AddParameter("name", std::string("名"));
    auto reply = Await(rest->Request(typed));
    ASSERT_TRUE(reply.Value.has_value());
    EXPECT_EQ(reply.Value->name(), "名");
}

TEST_F(ReactiveRestClientTest, BoolAndStringRepliesComeFromTheBodyText) {
    struct Case {
        std::string Body;
        std::optional<bool> Value;
    } cases[] = {{"True", true},
                 {"false", false},
                 {" TRUE\n", true},
                 {"yes", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) {
        Answer("/Test/Bool", DevReply::Text(c.Body));
        auto outcome = Await(rest->Request(RestRequest<bool>("Test", "Bool")));
        if (c.Value) {
            ASSERT_TRUE(outcome.Value.has_value()) << c.Body;
            EXPECT_EQ(*outcome.Value, *c.Value);
        } else {
            ASSERT_TRUE(outcome.Error) << c.Body;
            EXPECT_STREQ(AsRest(outcome.Error).what(), "服务器RPC失败");
            EXPECT_TRUE(AsRest(outcome.Error).InnerException());
        }
    }
    Answer("/Test/Text", DevReply::Text("any text 名"));
    EXPECT_EQ(Await(rest->Request(RestRequest<std::string>("Test", "Text"))).Value, "any text 名");
}

TEST_F(ReactiveRestClientTest, UnparsableMessageRepliesFailWithTheParseError) {
    for (std::string body : {"", "{", "[1,2]", R"({"name":5})", "not json"}) {
        Answer("/Test/Api", DevReply::Text(body));
        auto outcome = Await(rest->Request(RestRequest<Api>("Test", "Api")));
        EXPECT_FALSE(outcome.Value.has_value()) << body;
        ASSERT_TRUE(outcome.Error) << body;
        const auto& error = AsRest(outcome.Error);
        EXPECT_STREQ(error.what(), "服务器RPC失败");
        EXPECT_NE(error.InnerMessage().find("JSON"), std::string::npos) << error.InnerMessage();
        EXPECT_FALSE(error.isUnauthorized);
    }
}

TEST_F(ReactiveRestClientTest, OtherStatusesFailWithStatusAndBody) {
    struct Case {
        int Status;
        std::string Body;
        std::string Inner;
    } cases[] = {
        {204, "", "HTTP Error: 204\n"},
        {201, "made", "HTTP Error: 201\nmade"},
        {500, "server fault", "HTTP Error: 500\nserver fault"},
    };
    for (const auto& c : cases) {
        Answer("/Test/Status", DevReply::Error(c.Status, c.Body));
        auto outcome = Await(rest->Request(RestRequest<Api>("Test", "Status")));
        ASSERT_TRUE(outcome.Error) << c.Status;
        const auto& error = AsRest(outcome.Error);
        EXPECT_STREQ(error.what(), "服务器RPC失败");
        EXPECT_EQ(error.InnerMessage(), c.Inner);
        EXPECT_FALSE(error.isUnauthorized);
    }
    auto unknown = Await(rest->Request(RestRequest<Api>("Test", "Gone")));
    ASSERT_TRUE(unknown.Error);
    EXPECT_EQ(AsRest(unknown.Error).InnerMessage(), "HTTP Error: 404\nno endpoint /Test/Gone");
}

TEST_F(ReactiveRestClientTest, UnauthorizedRepliesArePublishedOnceAndMarked) {
    std::vector<std::exception_ptr> published;
    rest->UnauthorizedObservable().Subscribe([&](std::exception_ptr e) { published.push_back(e); });
    Answer("/Test/Api", DevReply::Text("{}"));
    rest->SetToken("not-issued");
    auto outcome = Await(rest->Request(RestRequest<Api>("Test", "Api")));
    ASSERT_TRUE(outcome.Error);
    EXPECT_TRUE(AsRest(outcome.Error).isUnauthorized);
    EXPECT_EQ(AsRest(outcome.Error).InnerMessage(), "HTTP Error: 401\nunknown token");
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], outcome.Error);
}

TEST_F(ReactiveRestClientTest, TheTokenIsFixedWhenTheStreamIsCreated) {
    Answer("/Test/Text", DevReply::Text("ok"));
    auto before = rest->Request(RestRequest<std::string>("Test", "Text"));
    std::string other = IssueToken("local2");
    rest->SetToken(other);
    auto after = rest->Request(RestRequest<std::string>("Test", "Text"));
    ASSERT_TRUE(Await(before).Value.has_value());
    EXPECT_EQ(LastHeader("Token"), token);
    ASSERT_TRUE(Await(after).Value.has_value());
    EXPECT_EQ(LastHeader("Token"), other);
}

TEST_F(ReactiveRestClientTest, NoReplyFailsWithTheTransportText) {
    ReactiveWebRequest::SetPostTimeout(200ms);
    server->Endpoints().AddRaw(DevService::Game, "/Test/Slow", [this](const DevRequest&) {
        latch.Wait();
        return DevReply::Text("late");
    });
    auto started = std::chrono::steady_clock::now();
    auto timedOut = Await(rest->Request(RestRequest<std::string>("Test", "Slow")));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    ASSERT_TRUE(timedOut.Error);
    const auto& error = AsRest(timedOut.Error);
    EXPECT_FALSE(error.InnerException());
    EXPECT_NE(std::string(error.what()).find("imed out"), std::string::npos) << error.what();
    latch.Open();

    ReactiveRestClient nowhere("http://127.0.0.1:1");
    auto refused = Await(nowhere.Request(RestRequest<std::string>("Test", "Text")));
    ASSERT_TRUE(refused.Error);
    EXPECT_FALSE(AsRest(refused.Error).InnerException());
    EXPECT_STRNE(AsRest(refused.Error).what(), "");
}

TEST_F(ReactiveRestClientTest, GetAsyncGivesBytesOrNone) {
    server->AddGet("/StaticContents/", [](const std::string& path) {
        if (path == "/StaticContents/bundle")
            return DevReply::Text(std::string("\x78\x00\x01", 3));
        return DevReply::Error(404, "missing");
    });
    auto found = ReactiveWebRequest::GetAsync(server->BaseUrl() + "/StaticContents/bundle");
    auto missing = ReactiveWebRequest::GetAsync(server->BaseUrl() + "/StaticContents/none", false);
    ASSERT_TRUE(StepUntil([&] { return found.IsCompleted() && missing.IsCompleted(); }));
    ASSERT_TRUE(found.Result().has_value());
    EXPECT_EQ(*found.Result(), (platform::Bytes{0x78, 0x00, 0x01}));
    EXPECT_FALSE(missing.Result().has_value());

    std::optional<platform::Bytes> got;
    ReactiveWebRequest::Get(server->BaseUrl() + "/StaticContents/none")
        .Subscribe([&](const platform::Bytes& b) { got = b; });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_EQ(std::string(got->begin(), got->end()), "missing");
}

}  // namespace
}  // namespace Orvex::Net
