// The push rows of the player's state: each push parsed and run in its own guard.
#include <gtest/gtest.h>

#include "Messages/CommonMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "net/PushTable.h"
#include "net/RPCCmd.h"
#include "state/model/ModelFixture.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data::ModelTest {
namespace {

using Net::PushTable;
using Net::RPCCmd;

// Builds protobuf messages, sends their bytes through the dispatch table and checks what the
// handlers did. Effects on the player's own state are read from UserData and LocalData, while
// calls to the outside land in this recording target. It also supplies the few answers the
// handlers ask for: guild 77, the vice owners and the price of charge 5. Bad pushes are checked
// through the captured log, where a failing row must leave one error and not stop the pushes after
// it.
class Targets final : public StateTargets {
public:
    // The condition picks which flag is assigned: push text "1" arrives as true and sets mail, "2"
    // sets systemMail.
    void SetNewMail(bool first) override { (first ? mail : systemMail) = true; }
    void SetCaptureLogMask(std::uint32_t m) override { mask = m; }
    bool HasCurrentGuild() override { return true; }
    void SetGuildActive(std::uint32_t a, std::uint32_t l) override { active = {a, l}; }
    std::vector<std::uint32_t> GuildViceOwners() override { return vice; }
    void SetGuildViceOwners(const std::vector<std::uint32_t>& ids) override { vice = ids; }
    void RemoveGuildMembers(const std::vector<std::uint32_t>& ids) override { removed = ids; }
    std::uint32_t CurrentGuildId() override { return 77; }
    void LogLeaveGuild(const std::string& id, const std::string&,
                       const std::string& player) override {
        left = id + "/" + player;
    }
    void SeasonCardCallback(const Orvex::Message::CommonMsgWithParamList& m) override {
        // Reads the second entry, so the handler must not call this for a list with a single one.
        cards.push_back("season " + m.param(1));
    }
    void MonthCardCallback(const Orvex::Message::CommonMsgWithParamList& m) override {
        cards.push_back("month " + m.param(1));
    }
    std::optional<std::int32_t> ChargePrice(std::uint32_t id) override {
        // In the hundredth part of the reported unit: 3000 here becomes the amount 30 in the
        // charge lines. Other ids have no price.
        return id == 5 ? std::optional<std::int32_t>(3000) : std::nullopt;
    }
    void OnChargeSuccess(const std::string& order, const std::string& purchase, std::int32_t amount,
                         const std::string& currency, std::int32_t, const std::string& payment,
                         std::int32_t count) override {
        // The unnamed integer argument is left out of the line, so the tests do not pin its value.
        charges.push_back(order + " " + purchase + " " + std::to_string(amount) + " " + currency +
                          " " + payment + " " + std::to_string(count));
    }
    void GiftChargeCallBack(const Message::MailRewardMsg& m) override {
        cards.push_back("gift " + std::to_string(m.id()));
    }
    void Charge21Callback(const Message::MailRewardMsg& m) override {
        cards.push_back("newcomer " + m.message());
    }
    void SetGuildTempOwner(std::uint32_t owner, std::uint32_t temp) override {
        tempOwner = {owner, temp};
    }
    bool mail = false;
    bool systemMail = false;
    // Neither 0 nor a value the test sends, so a mask of 0 shows the setter was really called.
    std::uint32_t mask = 99;
    std::vector<std::uint32_t> vice{3, 5};
    std::vector<std::uint32_t> removed;
    std::string left;
    std::vector<std::string> cards;
    std::vector<std::string> charges;
    // Starts as {0, 0}, which the test of another guild's push uses as "never called".
    std::pair<std::uint32_t, std::uint32_t> tempOwner;
    std::pair<std::uint32_t, std::uint32_t> active;
};

class PlayerPushesTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        RegisterPlayerPushes();
        // Handlers look the target up when a push runs, and the shared pointer lets the tests read
        // the records afterwards.
        StateTargets::Install(targets);
    }
    void TearDown() override {
        StateTargets::Install(nullptr);
        ModelFixture::TearDown();
    }
    template <class M>
    static void Push(RPCCmd cmd, const M& msg) {
        // Goes through real bytes, so the row's own parsing is part of what is tested.
        const std::string bytes = msg.SerializeAsString();
        const std::vector<std::uint8_t> body(bytes.begin(), bytes.end());
        PushTable::Dispatch(static_cast<std::uint8_t>(cmd), &body);
    }
    static Message::CommonMsgWithParamList List(const std::string& text,
                                                std::vector<std::string> param) {
        Message::CommonMsgWithParamList m;
        m.set_message(text);
        for (auto& p : param)
            m.add_param(std::move(p));
        return m;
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
    // The same total as in the push below, to see whether an unchanged value is announced.
    user.TotalRecharge()->SetValue(980);
    int heard = 0;
    // Skip(1) drops the value delivered on subscribing, so heard counts just what the push causes.
    user.TotalRecharge()->Skip(1).Subscribe([&](std::int32_t) { ++heard; });
    Message::CommonMsgWithParam totals;
    // Daily amount first, then the total: 30 and 980.
    totals.set_param("30,980");
    Push(RPCCmd::UpdateChargeInfo, totals);
    EXPECT_EQ(user.DailyRecharge()->Value(), 30);
    EXPECT_EQ(heard, 1);  // an unchanged total still notifies

    // Text that is no number gives mask 0 and no lasting 99.
    Push(RPCCmd::EnableLogCapture, Text("x"));
    EXPECT_EQ(targets->mask, 0u);
    Push(RPCCmd::GuildActive, Text("5,7"));
    EXPECT_EQ(targets->active, (std::pair<std::uint32_t, std::uint32_t>{5, 7}));
    Push(RPCCmd::SyncGuildBossFightChance, Text("-2"));
    // A negative chance is stored as it comes and not raised to 0.
    EXPECT_EQ(user.GuildBossFightChance()->Value(), -2);

    // An empty body of a row that allows one means nothing; a bare applicant push lights its flag.
    PushTable::Dispatch(static_cast<std::uint8_t>(RPCCmd::InviteCodeUse), nullptr);
    EXPECT_EQ(user.InviteCodeUseCount()->Value(), 0);
    // This test has not created the subjects, so the one flag the applicant row lights is put in
    // by hand.
    user.RedPointSubjects()[static_cast<RedPointCondition>(601)] = MakeReactive<bool>(false);
    PushTable::Dispatch(static_cast<std::uint8_t>(RPCCmd::GuildNewApplicant), nullptr);
    EXPECT_TRUE(user.RedPointSubjects()[static_cast<RedPointCondition>(601)]->Value());
}

TEST_F(PlayerPushesTest, BadPushesLogOneErrorEachAndLaterPushesStillRun) {
    LogCapture log;
    UserData& user = UserData::Instance();
    user.DailyRecharge()->SetValue(4);
    Message::CommonMsgWithParam totals;
    // The first half is a valid number, yet the daily amount stays 4: both halves are read before
    // either is stored.
    totals.set_param("30,lots");
    Push(RPCCmd::UpdateChargeInfo, totals);
    EXPECT_EQ(user.DailyRecharge()->Value(), 4);  // nothing applied
    // A varint whose last byte still says "more follows" cannot be parsed as a protobuf tag.
    const std::vector<std::uint8_t> garbage{0xFF, 0xFF, 0xFF};
    PushTable::Dispatch(static_cast<std::uint8_t>(RPCCmd::NewMail), &garbage);
    Push(RPCCmd::GuildNewApplicant, Text(""));  // not registered here: nothing
    // Neither this number nor 200 may add an error, as the count below allows just the two bad
    // pushes.
    PushTable::Dispatch(14, nullptr);
    PushTable::Dispatch(200, &garbage);
    const auto errors = log.Of(platform::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("UpdateChargeInfo"), std::string::npos);
    EXPECT_NE(errors[1].find("NewMail"), std::string::npos);
    // Shows that the failures above left the dispatcher working.
    Push(RPCCmd::SyncGuildBossFightChance, Text("3"));
    EXPECT_EQ(user.GuildBossFightChance()->Value(), 3);
}

TEST_F(PlayerPushesTest, ServerClockIsSetAfterTheCurrentPush) {
    Push(RPCCmd::TimeOffset, Text("2026-05-01T08:00:00Z"));
    // Still the month the clock had before; the handler has put the change off.
    EXPECT_EQ(Flint::ClientTime::Now().Month(), 3);
    // A step of zero seconds is enough to run what was put off, without moving time along.
    platform::Engine::Instance().Step(0.0f);
    EXPECT_EQ(Flint::ClientTime::Now().Month(), 5);
}

TEST_F(PlayerPushesTest, GuildRowsTellOthersLeavingFromThePlayerRemoved) {
    // The last guild id is saved to and read back from storage below, so the test needs a folder
    // of its own.
    PersistentFolder folder("state_pushes");
    UserData& user = UserData::Instance();
    user.ID()->SetValue(9);
    auto guild = std::make_shared<GuildData>();
    guild->ID()->SetValue(77);
    user.GuildData()->SetValue(guild);
    LocalData::Instance().SetLastGuildID(77);

    // The list replaces the old {3, 5}: 3 is gone, 5 is there once and 7 is new.
    Push(RPCCmd::GiveVice, List("", {"5", "7"}));
    EXPECT_EQ(targets->vice, (std::vector<std::uint32_t>{5, 7}));
    // Player 9 is not among the ids, so this removes members and leaves the player's own guild
    // alone.
    Push(RPCCmd::GuildKickOut, List("2", {"4", "5"}));  // others
    EXPECT_EQ(targets->removed, (std::vector<std::uint32_t>{4, 5}));
    EXPECT_EQ(guild->ID()->Value(), 77u);
    EXPECT_TRUE(targets->left.empty());
    // The first entry names the guild; 76 is not the current 77, so the owners after it are
    // ignored.
    Push(RPCCmd::GuildTempOwner, List("", {"76", "1", "2"}));  // another guild
    EXPECT_EQ(targets->tempOwner, (std::pair<std::uint32_t, std::uint32_t>{}));
    Push(RPCCmd::GuildTempOwner, List("", {"77", "1", "2"}));
    EXPECT_EQ(targets->tempOwner, (std::pair<std::uint32_t, std::uint32_t>{1, 2}));

    Push(RPCCmd::GuildKickOut, List("3", {"9"}));  // the player
    // The log call still got guild 77, so it must come before the id is set to 0.
    EXPECT_EQ(targets->left, "77/9");
    EXPECT_EQ(guild->ID()->Value(), 0u);
    // The push text "3" is kept as the reason for the removal.
    EXPECT_EQ(guild->KickMsg()->Value(), 3u);
    // Drops the copy in memory, so the 0 read next comes from storage and shows that it was saved.
    LocalData::Unload();
    EXPECT_EQ(LocalData::Instance().LastGuildID(), 0u);

    Message::CommonMsgWithParam accepted;
    accepted.set_message("88");
    accepted.set_param("South");
    Push(RPCCmd::GuildAccept, accepted);
    // The guild object held since the start of the test is updated in place: the text carries the
    // id and the param the name.
    EXPECT_EQ(guild->ID()->Value(), 88u);
    EXPECT_EQ(LocalData::Instance().LastGuildID(), 88u);
}

TEST_F(PlayerPushesTest, CardDeliveriesReportTheirPurchase) {
    UserData& user = UserData::Instance();
    const std::string json = R"({"order":"A-1","good":5})";
    // The first entry picks the card: "3" calls the season callback and is reported as purchase 9.
    // Good 5 costs 3000, hence 30.
    Push(RPCCmd::ChargeResultCard, List(json, {"3", "t1"}));
    EXPECT_EQ(targets->cards, std::vector<std::string>{"season t1"});
    EXPECT_EQ(targets->charges, std::vector<std::string>{"A-1 9 30 CNY 渠道支付 1"});
    // Type "3" leaves the trial flag alone; "1" sets it further down.
    EXPECT_FALSE(user.SubsciptionTrialUsed()->Value());
    Push(RPCCmd::ChargeResultCard, List(json, {"1"}));  // one entry: nothing
    EXPECT_EQ(targets->cards.size(), 1u);
    Push(RPCCmd::ChargeResultCard, List(json, {"1", "t2"}));
    // Type "1" is reported as purchase 8 under the same order and price.
    EXPECT_EQ(targets->charges.back(), "A-1 8 30 CNY 渠道支付 1");
    EXPECT_TRUE(user.SubsciptionTrialUsed()->Value());

    LogCapture log;
    // Good 6 has no price in the target, so no third charge is reported and one error is logged.
    Push(RPCCmd::ChargeResultCard, List(R"({"order":"B","good":6})", {"3", "t3"}));
    EXPECT_EQ(targets->charges.size(), 2u);  // no charge entry 6: logged
    ASSERT_EQ(log.Of(platform::LogType::Error).size(), 1u);
}

// The gift charge is the one delivery reported in "TWD"; the newcomer charge's id is its text.
TEST_F(PlayerPushesTest, MailRewardDeliveriesReportTheirCharge) {
    Message::MailRewardMsg gift;
    // The gift's id does double duty: it finds the price (5 gives 30) and stands as the order in
    // the report, with the message as the purchase.
    gift.set_id(5);
    gift.set_message("P-7");
    Push(RPCCmd::GiftCharge, gift);
    Message::MailRewardMsg newcomer;
    newcomer.set_id(41);
    // Here the text finds the price, while the id 41 goes out as the order.
    newcomer.set_message("5");
    Push(RPCCmd::ChargeResultXinShou, newcomer);
    EXPECT_EQ(targets->cards, (std::vector<std::string>{"gift 5", "newcomer 5"}));
    EXPECT_EQ(targets->charges,
              (std::vector<std::string>{"5 P-7 30 TWD 渠道支付 1", "41 5 30 CNY 渠道支付 1"}));

    LogCapture log;
    // Text that is no number cannot name a charge, so the push ends in one logged error and no
    // report.
    newcomer.set_message("x");
    Push(RPCCmd::ChargeResultXinShou, newcomer);
    EXPECT_EQ(targets->charges.size(), 2u);
    EXPECT_EQ(log.Of(platform::LogType::Error).size(), 1u);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
