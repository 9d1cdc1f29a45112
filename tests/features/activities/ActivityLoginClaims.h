// The login claims as a signed-in client sends them, answered: whether the server granted them.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "Messages/CommonMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "features/activities/ActivityRequests.h"
#include "net/OXRestClient.h"
#include "support/LocalServerCalls.h"

namespace Orvex::Activities::test {

// Each helper here sends one claim through the caller's rest client, steps the local server until
// the reply callback has run, and returns the success flag from that reply. The callbacks write to
// the helper's own locals by reference, so the wait has to come before the return. The result
// starts as false, so without an answer the caller gets false and the expectation fails as well.
inline bool ClaimSevenDay(Net::OXRestClient& rest) {
    int answers = 0;
    bool ok = false;
    Activities::GetReward_SevenDay(
        rest, 0,
        [&](const Message::CommonMsg& reply, const Data::ItemProto&, const Data::SupporterProto&,
            const Data::SuperfluousSupporterProto&, const Data::SupporterArtifactProto&) {
            ++answers;
            ok = reply.success();
        });
    // The wait ends on exactly one answer, so a callback that ran twice within one step would not
    // meet it.
    EXPECT_TRUE(TestSupport::LocalServerCalls::StepUntil([&] { return answers == 1; }));
    return ok;
}

inline bool ClaimDailySign(Net::OXRestClient& rest) {
    int answers = 0;
    bool ok = false;
    Activities::GetRewardDailySign(
        rest, [&](const Message::SuperMarketGiftMsg& reply, const std::vector<Data::ItemProto>&) {
            ++answers;
            ok = reply.success();
        });
    EXPECT_TRUE(TestSupport::LocalServerCalls::StepUntil([&] { return answers == 1; }));
    return ok;
}

inline bool ClaimTenDay(Net::OXRestClient& rest) {
    int answers = 0;
    bool ok = false;
    Activities::TovrikTest_GetReward_TenDay(
        rest, {}, [&](const Message::CommonMsgWithParam& reply, const Config::ItemInfo&) {
            ++answers;
            ok = reply.success();
        });
    EXPECT_TRUE(TestSupport::LocalServerCalls::StepUntil([&] { return answers == 1; }));
    return ok;
}

}  // namespace Orvex::Activities::test
