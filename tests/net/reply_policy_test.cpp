// The reply policy's order: a refusal is logged and goes to the caller's failure only; an accepted
// reply goes through its rule, then to the caller's success, even when the rule throws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "framework/FlintLog.h"
#include "net/ReplyPolicy.h"

namespace Orvex::Net {
namespace {

using Message::CommonMsg;

class ReplyPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Previous = Flint::FlintLog::SetSink(
            [this](platform::LogType type, std::string_view line, const auto*) {
                if (type == platform::LogType::Error)
                    Errors.emplace_back(line);
            });
    }
    void TearDown() override { Flint::FlintLog::SetSink(Previous); }

    ReplyPolicy<CommonMsg> Recording(bool ruleThrows) {
        return {[this, ruleThrows](const CommonMsg&) {
                    Steps.push_back("rule");
                    if (ruleThrows)
                        throw std::runtime_error("bad row");
                },
                [this](const CommonMsg&) { Steps.push_back("success"); },
                [this](const CommonMsg& r) { Steps.push_back("failure " + r.message()); }};
    }

    Flint::FlintLog::Sink Previous;
    std::vector<std::string> Steps, Errors;
};

TEST_F(ReplyPolicyTest, RefusalAndAcceptanceTakeTheirOwnWays) {
    struct Case {
        const char* what;
        bool success;
        bool ruleThrows;
        std::vector<std::string> steps;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"a refusal", false, false, {"failure no"}, {"no"}},
        {"an accepted reply", true, false, {"rule", "success"}, {}},
        {"a rule that throws", true, true, {"rule", "success"}, {"/Shop/Buy: bad row"}},
    };
    for (const auto& c : cases) {
        Steps.clear();
        Errors.clear();
        CommonMsg reply;
        reply.set_success(c.success);
        reply.set_message("no");
        HandleReply(reply, Recording(c.ruleThrows), "/Shop/Buy");
        EXPECT_EQ(Steps, c.steps) << c.what;
        ASSERT_EQ(Errors.size(), c.errors.size()) << c.what;
        for (std::size_t i = 0; i < Errors.size(); ++i)
            EXPECT_NE(Errors[i].find(c.errors[i]), std::string::npos)
                << c.what << ": " << Errors[i];
    }
}

}  // namespace
}  // namespace Orvex::Net
