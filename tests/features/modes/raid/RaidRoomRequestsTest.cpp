// A raid room operation that fails on the socket logs one error line that leads with its command.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "net/RefusalShow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Raid {
namespace {

using ::testing::HasSubstr;

class RaidRoomRequestsTest : public ::testing::Test {
protected:
    // The engine is reset before the socket is created, so the new object isn't wiped along with
    // what an earlier test left behind.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        socket = platform::GameObject::Create("TCP")->AddComponent<Net::OXTCPManager>();
        _previous = Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                // Lines below or beside the Error level are ignored. emplace_back copies the text,
                // since a string_view doesn't own it.
                if (level == platform::LogType::Error)
                    errors.emplace_back(line);
            });
    }
    // The sink captures this, so it is replaced before the fixture goes away, and before Reset,
    // whose own log lines then can't reach errors.
    void TearDown() override {
        Flint::FlintLog::SetSink(_previous);
        platform::Engine::Instance().Reset();
    }

    Net::OXTCPManager* socket = nullptr;  // never logged in: every request fails at once
    std::vector<std::string> errors;

private:
    Flint::FlintLog::Sink _previous;
};

TEST_F(RaidRoomRequestsTest, EachFailedOperationNamesItsCommandAndStillAnswers) {
    int answered = 0;
    // Check, join and create answer with two arguments, and on a failure these are false and a
    // null reply.
    auto unanswered = [&](bool ok, const auto& reply) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(reply, nullptr);
        ++answered;
    };
    // These operations answer with a reply object even on a failure, with success false. On a null
    // reply the ASSERT returns before the count, so answered would fall short as well.
    auto failed = [&](const auto& reply) {
        ASSERT_NE(reply, nullptr);
        EXPECT_FALSE(reply->success());
        ++answered;
    };
    Raid::CheckRoom(*socket, unanswered);
    Raid::JoinRoom(*socket, 1, 2, unanswered);
    Raid::CreateRoom(*socket, 2, 3, unanswered);
    Raid::LeaveRoom(*socket, failed);
    Raid::KickFromRoom(*socket, 4, failed);
    Raid::ReportRoomBattle(*socket, DataStructs::MultiPlayerBattleInfo{}, failed);
    // A failed win report shows no dialog: there is no server text to show.
    const Net::RefusalShow previous = Net::SetRefusalDialog(
        [](const std::string& text) { ADD_FAILURE() << "dialog shown: " << text; });
    Raid::ReportRoomWin(*socket, DataStructs::MultiPlayerBattleInfo{}, failed);
    // Put back before the next call, so the dialog check covers the win report alone.
    Net::SetRefusalDialog(previous);
    Raid::ClaimRoomReward(*socket, failed);
    // Three answers came through unanswered and five through failed. The count is read without
    // stepping the engine, so each callback must have run before its operation returned.
    EXPECT_EQ(answered, 8);

    // The operations that answer nothing on a failure still log it, by the same line.
    auto never = [](const auto&) { ADD_FAILURE() << "answered a failed call"; };
    // This callback takes no argument, so the generic never can't stand in for it.
    Raid::SetRoomAutoAdd(*socket, true, [] { ADD_FAILURE() << "answered a failed call"; });
    Raid::GetJoinableRooms(*socket, never);
    Raid::GetAllRooms(*socket, never);
    Raid::StartRoom(*socket, never);
    Raid::FailRoom(*socket, never);
    Raid::GetRoomById(*socket, 5, never);
    Raid::InviteFriendsToRoom(*socket, {6, 7}, never);

    // Listed in the order of the calls above: eight that answer, then seven that don't.
    // GroupRaidReport appears twice because the battle report and the win report send the same
    // command.
    const char* commands[] = {"GroupRaidCheck",  "GroupRaidJoin",    "GroupRaidCreate",
                              "GroupRaidLeave",  "GroupRaidKick",    "GroupRaidReport",
                              "GroupRaidReport", "GroupRaidReward",  "GroupRaidSetAutoAdd",
                              "GroupRaidGet",    "GroupRaidGetAll",  "GroupRaidStart",
                              "GroupRaidFail",   "GroupRaidGetRoom", "GroupRaidInviteFriends"};
    // This has to be an ASSERT: the loop below indexes commands by the size of errors, and a
    // surplus line would read past the array.
    ASSERT_EQ(errors.size(), std::size(commands));
    // The colon after the name keeps similar commands apart: a GroupRaidGetAll line doesn't
    // contain "GroupRaidGet:", so it can't pass for GroupRaidGet.
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_THAT(errors[i], HasSubstr(std::string(commands[i]) + ": 尚未通过验证")) << i;
}

}  // namespace
}  // namespace Orvex::Raid
