// The push rows of the player's state: each push parsed and run in its own guard.
#include <gtest/gtest.h>

#include "Messages/CommonMsg.pb.h"
#include "net/PushTable.h"
#include "net/RPCCmd.h"
#include "state/model/ModelFixture.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data::ModelTest {
namespace {

using Net::PushTable;
using Net::RPCCmd;

class Targets final : public StateTargets {
public:
    void SetNewMail(bool first) override { (first ? mail : systemMail) = true; }
    void SetCaptureLogMask(std::uint32_t m) override { mask = m; }
    bool HasCurrentGuild() override { return true; }
    void SetGuildActive(std::uint32_t a, std::uint32_t l) override { active = {a, l}; }
    bool mail = false;
    bool systemMail = false;
    std::uint32_t mask = 99;
    std::pair<std::uint32_t, std::uint32_t> active;
};

class PlayerPushesTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        RegisterPlayerPushes();
        StateTargets::Install(targets);
    }
    void TearDown() override {
        StateTargets::Install(nullptr);
        ModelFixture::TearDown();
    }
    template <class M>
    static void Push(RPCCmd cmd, const M& msg) {
        const std::string bytes = msg.SerializeAsString();
        const std::vector<std::uint8_t> body(bytes.begin(), bytes.end());
        PushTable::Dispatch(static_cast<std::uint8_t>(cmd), &body);
    }
    static Message::CommonMsg Text(const std::string& text) {
        Message::CommonMsg m;
        m.set_message(text);
        return m;
    }

    std::shared_ptr<Targets> targets = std::make_shared<Targets>();
};

TEST_F(PlayerPushesTest, RowsChangeTheStateTheirPushesName) {
    Push(RPCCmd::NewMail, Text("2"));
    EXPECT_TRUE(targets->systemMail);
    EXPECT_FALSE(targets->mail);
    Push(RPCCmd::NewMail, Text("1"));
    EXPECT_TRUE(targets->mail);

    UserData& user = UserData::Instance();
    user.TotalRecharge()->SetValue(980);
    int heard = 0;
    user.TotalRecharge()->Skip(1).Subscribe([&](std::int32_t) { ++heard; });
    Message::CommonMsgWithParam totals;
    totals.set_param("30,980");
    Push(RPCCmd::UpdateChargeInfo, totals);
    EXPECT_EQ(user.DailyRecharge()->Value(), 30);
    EXPECT_EQ(heard, 1);  // an unchanged total still notifies

    Push(RPCCmd::EnableLogCapture, Text("x"));
    EXPECT_EQ(targets->mask, 0u);
    Push(RPCCmd::GuildActive, Text("5,7"));
    EXPECT_EQ(targets->active, (std::pair<std::uint32_t, std::uint32_t>{5, 7}));
    Push(RPCCmd::SyncGuildBossFightChance, Text("-2"));
    EXPECT_EQ(user.GuildBossFightChance()->Value(), -2);

    // An empty body of a row that allows one means nothing; a bare applicant push lights its flag.
    PushTable::Dispatch(static_cast<std::uint8_t>(RPCCmd::InviteCodeUse), nullptr);
    EXPECT_EQ(user.InviteCodeUseCount()->Value(), 0);
    user.RedPointSubjects()[static_cast<RedPointCondition>(601)] = MakeReactive<bool>(false);
    PushTable::Dispatch(static_cast<std::uint8_t>(RPCCmd::GuildNewApplicant), nullptr);
    EXPECT_TRUE(user.RedPointSubjects()[static_cast<RedPointCondition>(601)]->Value());
}

TEST_F(PlayerPushesTest, BadPushesLogOneErrorEachAndLaterPushesStillRun) {
    LogCapture log;
    UserData& user = UserData::Instance();
    user.DailyRecharge()->SetValue(4);
    Message::CommonMsgWithParam totals;
    totals.set_param("30,lots");
    Push(RPCCmd::UpdateChargeInfo, totals);
    EXPECT_EQ(user.DailyRecharge()->Value(), 4);  // nothing applied
    const std::vector<std::uint8_t> garbage{0xFF, 0xFF, 0xFF};
    PushTable::Dispatch(static_cast<std::uint8_t>(RPCCmd::NewMail), &garbage);
    Push(RPCCmd::GuildNewApplicant, Text(""));  // not registered here: nothing
    PushTable::Dispatch(14, nullptr);
    PushTable::Dispatch(200, &garbage);
    const auto errors = log.Of(platform::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("UpdateChargeInfo"), std::string::npos);
    EXPECT_NE(errors[1].find("NewMail"), std::string::npos);
    Push(RPCCmd::SyncGuildBossFightChance, Text("3"));
    EXPECT_EQ(user.GuildBossFightChance()->Value(), 3);
}

TEST_F(PlayerPushesTest, ServerClockIsSetAfterTheCurrentPush) {
    Push(RPCCmd::TimeOffset, Text("2026-05-01T08:00:00Z"));
    EXPECT_EQ(Flint::ClientTime::Now().Month(), 3);
    platform::Engine::Instance().Step(0.0f);
    EXPECT_EQ(Flint::ClientTime::Now().Month(), 5);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
