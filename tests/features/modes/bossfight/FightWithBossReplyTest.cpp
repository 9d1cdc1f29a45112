// The floor-boss announcement's reply: the server time it carries sets the client clock; an empty
// one or one that is no timestamp keeps it.
#include <gtest/gtest.h>

#include "Messages/CommonMsg.pb.h"
#include "framework/ClientTime.h"
#include "features/modes/bossfight/BossFightRequests.h"
#include "platform/base/DateTime.h"

namespace Orvex::Net::Test {
namespace {

TEST(FightWithBossReplyTest, OnlyATimestampMovesTheClientClock) {
    Flint::ClientTime::setTime(platform::DateTime::FromUnixTimeSeconds(1'000'000'000));
    const int year = Flint::ClientTime::Now().Year();
    for (const char* kept : {"", "soon", "\"not a time\""}) {
        Message::CommonMsg reply;
        reply.set_message(kept);
        BossFight::OnFightWithBossReply(reply);
        EXPECT_EQ(Flint::ClientTime::Now().Year(), year) << kept;
    }
    Message::CommonMsg reply;
    reply.set_message("\"2030-06-01T12:00:00Z\"");
    BossFight::OnFightWithBossReply(reply);
    EXPECT_EQ(Flint::ClientTime::Now().Year(), 2030);
}

}  // namespace
}  // namespace Orvex::Net::Test
