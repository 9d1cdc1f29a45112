// Building requests: resource, rpc ids counted per reply type, form fields and their text forms.
#include <gtest/gtest.h>

#include <google/protobuf/api.pb.h>
#include <google/protobuf/type.pb.h>
#include <google/protobuf/wrappers.pb.h>

#include <array>

#include "Messages/BlackMarketMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/shop/ItemReplyRoute.h"
#include "net/RestRequest.h"
#include "platform/web/WebForm.h"

namespace Orvex::Net {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Compares the ids relative to each other, since the count for a reply type is shared by every
// request of that type in the process and its start is not fixed here.
TEST(RestRequest, ResourceAndRpcIdsPerReplyType) {
    RestRequest<google::protobuf::Api> first("Library", "FinishResearch");
    RestRequest<google::protobuf::Api> second("Library", "FinishResearch");
    EXPECT_EQ(first.Resource(), "/Library/FinishResearch");
    // The sum is computed as int, so the cast back to 16 bits is needed: if the first id were
    // 65535, the sum 65536 must become 0 to match the second.
    EXPECT_EQ(static_cast<std::uint16_t>(first.rpcId() + 1), second.rpcId());

    // Another reply type counts on its own.
    std::uint16_t apiNext = RestRequest<google::protobuf::Api>::RPCIdSeed();
    // The seed is returned by reference and holds the next id to hand out. Set to 65535, it gives
    // that value to the first request, then overflows to 0 for the second.
    RestRequest<bool>::RPCIdSeed() = 65535;
    RestRequest<bool> last("A", "B");
    RestRequest<bool> wrapped("A", "B");
    EXPECT_EQ(last.rpcId(), 65535);
    EXPECT_EQ(wrapped.rpcId(), 0);
    EXPECT_EQ(RestRequest<google::protobuf::Api>::RPCIdSeed(), apiNext);
    EXPECT_EQ(RestRequest<std::string>("", "").Resource(), "//");
}

// A request built from its route row asks the row's path; a push row builds none.
TEST(RestRequest, BuiltFromItemReplyRowsAskTheirPath) {
    // Counts the rows that built a request, so the test cannot pass with the request branch never
    // run.
    int requests = 0;
    // Generic because the rows differ in type: each carries its own Reply and kRequest as
    // compile-time members.
    const auto check = [&](const auto& row) {
        using Row = std::decay_t<decltype(row)>;
        SCOPED_TRACE(std::string(row.path));
        EXPECT_EQ(Row::kRequest, !row.path.starts_with("push "));
        EXPECT_EQ(Data::ItemReplyRoutePath(row.route), row.path);
        // Must be a compile-time branch: for a push row the body is discarded, so that row needs
        // no Reply type and no matching constructor.
        if constexpr (Row::kRequest) {
            RestRequest request(row);
            // The reply type is deduced from the row, which the assertion below pins down.
            static_assert(std::is_same_v<decltype(request), RestRequest<typename Row::Reply>>);
            EXPECT_EQ(request.Resource(), row.path);
            ++requests;
        }
    };
// Uses only the row's name; path and Msg are there to fit the list macro's three arguments.
#define ORVEX_CHECK_ROW(name, path, Msg) check(Data::ItemReplyRows::name);
    ORVEX_ITEM_REPLY_ROUTES(ORVEX_CHECK_ROW)
#undef ORVEX_CHECK_ROW
    EXPECT_GT(requests, 0);
    // A request path needs two non-empty segments: "/OnlyContract" lacks the second, "/C/" leaves
    // it empty.
    static_assert(!Data::IsRequestPath("/OnlyContract") && !Data::IsRequestPath("/C/") &&
                  !Data::IsRequestPath("push X") && Data::IsRequestPath("/C/O"));
}

TEST(RestRequest, RandomFirstIdsStayBelow65535) {
    for (int i = 0; i < 2000; ++i)
        EXPECT_LT(RandomRpcIdStart(), 65535);
}

// A vector or array adds one pair per element under the same key, so an empty one adds nothing. A
// repeated key is appended, not merged or replaced.
TEST(RestRequest, ParametersKeepOrderAndExpandArrays) {
    RestRequest<bool> request("Shop", "Sell");
    request.AddParameter("toSell", std::vector<std::uint32_t>{3, 5});
    request.AddParameter("all", true);
    request.AddParameter("none", std::vector<int>{});
    request.AddParameter("ids", std::array<std::int64_t, 2>{-1, 9000000000LL});
    request.AddParameter("toSell", "again");
    EXPECT_EQ(request.Parameters(), (Fields{{"toSell", "3"},
                                            {"toSell", "5"},
                                            {"all", "True"},
                                            {"ids", "-1"},
                                            {"ids", "9000000000"},
                                            {"toSell", "again"}}));
    EXPECT_EQ(request.Form().Data(),
              "toSell=3&toSell=5&all=True&ids=-1&ids=9000000000&toSell=again");
    // The body sent is the form's, escapes included.
    request.AddParameter("a b&c", std::string("x=1&y=\xe4\xbd\xa0"));
    EXPECT_EQ(request.FormData(), request.Form().Data());
    // The leading "&" shows the new pair is joined to the earlier ones. Keys and values are both
    // escaped: a space becomes "+", and a UTF-8 character one %XX per byte.
    EXPECT_NE(request.FormData().find("&a+b%26c=x%3D1%26y%3D%E4%BD%A0"), std::string::npos)
        << request.FormData();

    // Without parameters the form yields a placeholder pair rather than an empty body.
    RestRequest<bool> empty("Shop", "List");
    EXPECT_EQ(empty.Form().Data(), "_=_");
    EXPECT_EQ(empty.FormData(), "_=_");
}

TEST(RestRequest, TextFormsOfValues) {
    google::protobuf::Api api;
    api.set_name("n");
    api.set_version("2");
    // Unlike a vector, a repeated message field stays a single parameter holding a JSON array.
    google::protobuf::RepeatedPtrField<google::protobuf::Option> options;
    options.Add()->set_name("a");
    options.Add()->set_name("b");
    // Doubles keep 15 significant digits and floats 7; from 1e15 and 1e7 the text switches to an
    // exponent of at least two digits.
    struct Case {
        const char* What;
        std::function<void(RestRequest<bool>&)> Add;
        std::string Text;
    } cases[] = {
        {"false", [](auto& r) { r.AddParameter("k", false); }, "False"},
        {"uint32", [](auto& r) { r.AddParameter("k", 4294967295u); }, "4294967295"},
        {"int32", [](auto& r) { r.AddParameter("k", -7); }, "-7"},
        {"byte", [](auto& r) { r.AddParameter("k", std::uint8_t{200}); }, "200"},
        {"double", [](auto& r) { r.AddParameter("k", 0.1); }, "0.1"},
        {"double with many digits", [](auto& r) { r.AddParameter("k", 1.0 / 3.0); },
         "0.333333333333333"},
        {"large double", [](auto& r) { r.AddParameter("k", 1e15); }, "1E+15"},
        {"float", [](auto& r) { r.AddParameter("k", 1.5f); }, "1.5"},
        {"float rounded to 7 digits", [](auto& r) { r.AddParameter("k", 0.1f); }, "0.1"},
        {"large float", [](auto& r) { r.AddParameter("k", 1e7f); }, "1E+07"},
        {"tiny double", [](auto& r) { r.AddParameter("k", 0.00001); }, "1E-05"},
        {"string", [](auto& r) { r.AddParameter("k", std::string("名 & =")); }, "名 & ="},
        {"message as JSON", [&](auto& r) { r.AddParameter("k", api); },
         R"({"name":"n","version":"2"})"},
        {"repeated messages as a JSON array", [&](auto& r) { r.AddParameter("k", options); },
         R"([{"name":"a"},{"name":"b"}])"},
        {"protocol enum by name",
         [](auto& r) { r.AddParameter("k", google::protobuf::SYNTAX_PROTO3); }, "SYNTAX_PROTO3"},
    };
    for (const auto& c : cases) {
        RestRequest<bool> request("C", "O");
        c.Add(request);
        // Stops the test here on a wrong count, because the next line indexes the first pair.
        ASSERT_EQ(request.Parameters().size(), 1u) << c.What;
        // Parameters holds the raw text; escaping happens only when the form is built, so "名 & ="
        // comes back unchanged.
        EXPECT_EQ(request.Parameters()[0].second, c.Text) << c.What;
    }
}

TEST(RestRequest, AnAbsentValueFailsAndKeepsEarlierPairs) {
    RestRequest<bool> request("C", "O");
    request.AddParameter("a", 1);
    EXPECT_THROW(request.AddParameter("b", std::optional<int>{}), NullParameterError);
    EXPECT_THROW(request.AddParameter("c", static_cast<const char*>(nullptr)), NullParameterError);
    // Elements are added one at a time, so "x" is already stored when the null behind it throws.
    // There is no rollback, and the pair d=x remains.
    EXPECT_THROW(request.AddParameter("d", std::vector<const char*>{"x", nullptr}),
                 NullParameterError);
    EXPECT_EQ(request.Parameters(), (Fields{{"a", "1"}, {"d", "x"}}));
    // The request stays usable after a failure, and an optional that holds a value is written as
    // that value.
    request.AddParameter("e", std::optional<int>{5});
    EXPECT_EQ(request.Parameters().back(), (std::pair<std::string, std::string>{"e", "5"}));
}

}  // namespace
}  // namespace Orvex::Net
