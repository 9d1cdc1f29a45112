// The reply policy's order: a refusal is logged, goes through the refusal's rule and then to the
// caller's failure only; an accepted reply goes through its rule, then to the caller's success; a
// rule that throws makes the reply a failure without a message; either way ends in Settled.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "framework/FlintLog.h"
#include "net/RefusalShow.h"
#include "net/ReplyPolicy.h"

namespace Orvex::Net {
namespace {

using Message::CommonMsg;
using Message::SeveralPlayerMsg;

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
        return {
            .Rule =
                [this, ruleThrows](const CommonMsg&) {
                    Steps.push_back("rule");
                    if (ruleThrows)
                        throw std::runtime_error("bad row");
                },
            .Succeeded = [this](const CommonMsg&) { Steps.push_back("success"); },
            .RefusalRule =
                [this, ruleThrows](const CommonMsg&) {
                    Steps.push_back("refusal rule");
                    if (ruleThrows)
                        throw std::runtime_error("bad count");
                },
            .Refused = [this](const CommonMsg& r) { Steps.push_back("failure " + r.message()); },
            .Settled = [this](const CommonMsg&) { Steps.push_back("settled"); }};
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
        {"a refusal", false, false, {"refusal rule", "failure no", "settled"}, {"no"}},
        {"a refusal whose rule throws",
         false,
         true,
         {"refusal rule", "failure no", "settled"},
         {"no", "/Shop/Buy: bad count"}},
        {"an accepted reply", true, false, {"rule", "success", "settled"}, {}},
        {"a rule that throws", true, true, {"rule", "failure ", "settled"}, {"/Shop/Buy: bad row"}},
    };
    for (const auto& c : cases) {
        Steps.clear();
        Errors.clear();
        CommonMsg reply;
        reply.set_success(c.success);
        reply.set_message("no");
        EXPECT_EQ(HandleReply(reply, Recording(c.ruleThrows), "/Shop/Buy"),
                  c.success && !c.ruleThrows)
            << c.what;
        EXPECT_EQ(Steps, c.steps) << c.what;
        ASSERT_EQ(Errors.size(), c.errors.size()) << c.what;
        for (std::size_t i = 0; i < Errors.size(); ++i)
            EXPECT_NE(Errors[i].find(c.errors[i]), std::string::npos)
                << c.what << ": " << Errors[i];
    }
}

// A refusal the caller tells the player in its own words is the game's answer: a warning, no
// error line, and the caller still hears it.
TEST_F(ReplyPolicyTest, ARefusalTheCallerTellsIsLoggedAsAWarning) {
    std::vector<std::string> warnings;
    Flint::FlintLog::SetSink(
        [this, &warnings](platform::LogType type, std::string_view line, const auto*) {
            if (type == platform::LogType::Error)
                Errors.emplace_back(line);
            else if (type == platform::LogType::Warning)
                warnings.emplace_back(line);
        });
    const bool wrote = Flint::FlintLog::LogWarnings.exchange(true);
    ReplyPolicy<CommonMsg> policy = Recording(false);
    policy.RefusalTold = true;
    CommonMsg reply;
    reply.set_success(false);
    reply.set_message("用户名包含非法字符");
    EXPECT_FALSE(HandleReply(reply, policy, "/Friend/Get"));
    Flint::FlintLog::LogWarnings = wrote;
    EXPECT_EQ(Steps,
              (std::vector<std::string>{"refusal rule", "failure 用户名包含非法字符", "settled"}));
    EXPECT_TRUE(Errors.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("用户名包含非法字符"), std::string::npos);
}

// A handler that compares the store before and after the rule: Before reads ahead of the rule and
// its reading reaches Succeeded; a refusal is never read.
TEST_F(ReplyPolicyTest, BeforeReadsAheadOfTheRuleAndHandsItsReadingToSuccess) {
    int held = 3;
    std::vector<int> gains;
    const ReplyPolicy<CommonMsg, int> policy{
        .Before = [&held](const CommonMsg&) { return held; },
        .Rule = [&held](const CommonMsg&) { held = 5; },
        .Succeeded = [&held, &gains](const CommonMsg&,
                                     const int& before) { gains.push_back(held - before); }};
    CommonMsg reply;
    reply.set_success(true);
    HandleReply(reply, policy, "/Activity/GetDailyTicket");
    reply.set_success(false);
    HandleReply(reply, policy, "/Activity/GetDailyTicket");
    EXPECT_EQ(gains, std::vector<int>{2});
    EXPECT_EQ(held, 5);
}

// A policy that shows refusals shows the server's text before the caller's failure, on the bar or
// in the dialog it names (the bar while no dialog is installed); a refusal without text, a failed
// rule and a policy that does not show show nothing.
TEST_F(ReplyPolicyTest, AShownRefusalReachesTheMenusBeforeTheFailure) {
    const RefusalShow previous =
        SetRefusalShow([this](const std::string& text) { Steps.push_back("shown " + text); });
    const RefusalShow dialog = [this](const std::string& text) {
        Steps.push_back("dialog " + text);
    };
    const RefusalShow previousDialog = SetRefusalDialog(dialog);
    struct Case {
        const char* what;
        bool shows, success, ruleThrows;
        RefusalShown shownIn;
        bool dialogInstalled;
        const char* message;
        std::vector<std::string> steps;
    };
    constexpr RefusalShown kBar = RefusalShown::OnBar;
    constexpr RefusalShown kDialog = RefusalShown::InDialog;
    const Case cases[] = {
        {"a shown refusal",
         true,
         false,
         false,
         kBar,
         true,
         "[sold out]",
         {"shown [sold out]", "failure"}},
        {"a refusal shown in a dialog",
         true,
         false,
         false,
         kDialog,
         true,
         "sold out",
         {"dialog sold out", "failure"}},
        {"a dialog's refusal without a dialog",
         true,
         false,
         false,
         kDialog,
         false,
         "sold out",
         {"shown sold out", "failure"}},
        {"a refusal without text", true, false, false, kDialog, true, "", {"failure"}},
        {"a rule that throws", true, true, true, kDialog, true, "done", {"failure"}},
        {"a refusal the caller shows", false, false, false, kDialog, true, "sold out", {"failure"}},
    };
    for (const auto& c : cases) {
        Steps.clear();
        SetRefusalDialog(c.dialogInstalled ? dialog : RefusalShow{});
        const ReplyPolicy<CommonMsg> policy{
            .Rule =
                [&c](const CommonMsg&) {
                    if (c.ruleThrows)
                        throw std::runtime_error("bad row");
                },
            .ShowsRefusal = c.shows,
            .ShownIn = c.shownIn,
            .Refused = [this](const CommonMsg&) { Steps.push_back("failure"); }};
        CommonMsg reply;
        reply.set_success(c.success);
        reply.set_message(c.message);
        HandleReply(reply, policy, "/Shop/Buy");
        EXPECT_EQ(Steps, c.steps) << c.what;
    }
    SetRefusalShow(previous);
    SetRefusalDialog(previousDialog);
}

// A plain record (no Success, no Message) is never refused: it takes the accepted way, and only a
// rule that throws sends it to the failure, shown or not.
TEST_F(ReplyPolicyTest, APlainRecordIsAcceptedUnlessItsRuleThrows) {
    const RefusalShow previous =
        SetRefusalShow([this](const std::string& text) { Steps.push_back("shown " + text); });
    for (const bool ruleThrows : {false, true}) {
        Steps.clear();
        const ReplyPolicy<SeveralPlayerMsg> policy{
            .Rule =
                [this, ruleThrows](const SeveralPlayerMsg&) {
                    Steps.push_back("rule");
                    if (ruleThrows)
                        throw std::runtime_error("bad row");
                },
            .Succeeded = [this](const SeveralPlayerMsg&) { Steps.push_back("success"); },
            .ShowsRefusal = true,
            .Refused = [this](const SeveralPlayerMsg&) { Steps.push_back("failure"); },
            .Settled = [this](const SeveralPlayerMsg&) { Steps.push_back("settled"); }};
        EXPECT_EQ(HandleReply(SeveralPlayerMsg(), policy, "/Friend/GetSuggested"), !ruleThrows);
        const std::vector<std::string> steps{"rule", ruleThrows ? "failure" : "success", "settled"};
        EXPECT_EQ(Steps, steps) << ruleThrows;
    }
    SetRefusalShow(previous);
}

}  // namespace
}  // namespace Orvex::Net
