// The supporter requests against the local server: the form each sends, what a reply writes into
// the player's state, the refusals that still apply or still call back, and the hero exchange.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Messages/SuperMarketGiftMsg.pb.h"
#include "Messages/TavernMsg.pb.h"
#include "SupporterServerFixture.h"
#include "devserver/http/DevReply.h"
#include "platform/engine/Task.h"
#include "state/records/ExchangeHeroData.h"
#include "state/records/SuperfluousSupporterData.h"
#include "state/records/SupporterData.h"
#include "features/gear/supporters/SupporterRequests.h"
#include "net/RefusalShow.h"

namespace Orvex::Supporters::test {
namespace {

using Data::UserData;
using Message::SuperMarketGiftMsg;
using Message::TavernMsg;
using Fields = std::vector<devserver::DevRequest::Field>;

// Some requests return a task to wait on, others take a callback or give no sign at all. The
// latter are waited for through the state or the recorded form that they change.
class SupporterEndpointsTest : public SupporterServer {
protected:
    // An empty optional means that the task did not finish while StepUntil was stepping. A value
    // means only that a reply came, so success has to be checked separately, and a task that
    // failed throws from Result.
    template <class T>
    std::optional<T> Await(platform::Task<T> task) {
        if (!StepUntil([&] { return task.IsCompleted(); }))
            return std::nullopt;
        return task.Result();
    }
    // Reads the client's count of surplus copies, not the stored one.
    static std::int32_t Copies(std::uint32_t id) {
        return UserData::Instance().GetSuperfluousSupporterCount(id);
    }
};

TEST_F(SupporterEndpointsTest, EachRequestSendsItsFieldsAsListed) {
    SignIn("51", [](Data::CharacterDataProto& r) {
        auto* copies = r.add_superfluoussupporters();
        copies->set_id(1002);
        copies->set_count(3);
    });
    // Every endpoint is registered before the first request, since a form sent earlier would not
    // be captured.
    for (const char* resource :
         {"/Tavern/UpgradeSkill", "/Tavern/Inherit", "/Tavern/ConfirmInherit", "/Tavern/Evolve",
          "/Tavern/Upgrade", "/Tavern/OneKeyUpgrade", "/Tavern/SellSupporter", "/Tavern/SetTeam",
          "/Activity/ExchangeHero"})
        RecordForm(resource);

    // These assertions need only an answer. What counts in this test is the form that was sent,
    // not whether the server agreed.
    ASSERT_TRUE(Await(Supporters::UpgradeSupporterSkillLevel(*rest, 1001)));
    ASSERT_TRUE(Await(Supporters::InheritSkill(*rest, 1001, 1002)));
    ASSERT_TRUE(Await(Supporters::ConfirmInherit(*rest, 1001, false)));
    ASSERT_TRUE(Await(Supporters::OneKeyUpgradeSupporter(*rest, 1001)));
    ASSERT_TRUE(Await(Supporters::ExchangeHero(*rest, 1)));
    int answered = 0;
    Supporters::RequestEvolveSupporter(*rest, 1001, {});
    // Ids and counts are matched by position: one of 105002 and two of 105001.
    Supporters::UpgradeSupporter(*rest, 1001, {105002, 105001}, {1, 2},
                                 [&](const TavernMsg&) { ++answered; });
    // The repeated id is deliberate. It must go out as two fields and not be merged into one.
    Supporters::SellSupporters(*rest, {1002, 1002});
    Supporters::RequestSetSupporterTeam(*rest);
    // The four requests above are in flight together and may reach the server in any order.
    ASSERT_TRUE(StepUntil([&] {
        // Only the upgrade reports back through its callback. For the other three, a form that is
        // no longer empty is the sign that the request arrived.
        return answered == 1 && !FormOf("/Tavern/SetTeam").empty() &&
               !FormOf("/Tavern/SellSupporter").empty() && !FormOf("/Tavern/Evolve").empty() &&
               !FormOf("/Tavern/Upgrade").empty();
    }));

    // Names are compared to the letter: some endpoints take supporterid and others supporterId,
    // and the flag is written "False" with a capital. Lists are sent as repeated fields, and empty
    // assist places go out as 0.
    const std::vector<std::pair<std::string, Fields>> expected{
        {"/Tavern/UpgradeSkill", {{"supporterid", "1001"}}},
        {"/Tavern/Inherit", {{"supporterid", "1001"}, {"targetid", "1002"}}},
        {"/Tavern/ConfirmInherit", {{"supporterid", "1001"}, {"isInherit", "False"}}},
        {"/Tavern/OneKeyUpgrade", {{"supporterId", "1001"}}},
        {"/Tavern/Evolve", {{"supporterId", "1001"}}},
        {"/Tavern/Upgrade",
         {{"supporterId", "1001"},
          {"potionId", "105002"},
          {"potionId", "105001"},
          {"totalCount", "1"},
          {"totalCount", "2"}}},
        {"/Tavern/SellSupporter", {{"toSell", "1002"}, {"toSell", "1002"}}},
        {"/Tavern/SetTeam",
         {{"supporterTeam", "1001"},
          {"supporterTeam", "1009"},
          {"supporterTeam", "1002"},
          {"assistTeam", "1061"},
          {"assistTeam", "0"},
          {"assistTeam", "0"},
          {"assistTeam", "0"}}},
        {"/Activity/ExchangeHero", {{"index", "1"}}},
    };
    // The fields are vectors, so their order has to match as well as their content.
    for (const auto& [resource, fields] : expected)
        EXPECT_EQ(FormOf(resource), fields) << resource;
}

TEST_F(SupporterEndpointsTest, ARefusedTeamStillTakesTheLineUpOfTheReply) {
    SignIn("52");
    UserData& user = UserData::Instance();
    auto stranger = std::make_shared<Data::SupporterData>();
    stranger->SetID(1007);  // not the server's: the team is refused
    // The line-up is changed only in the client. The server still has 1009 in this slot, which the
    // reply has to bring back.
    user.Supporter(2)->SetValue(stranger);
    user.AssistSupporter(1)->SetValue(user.GetSupporter(1001));
    // Error logging is turned on so that the refusal reaches the capture, whose errors are counted
    // at the end.
    Flint::FlintLog::LogErrors = true;
    Data::ModelTest::LogCapture log;
    Supporters::RequestSetSupporterTeam(*rest);
    ASSERT_TRUE(StepUntil([&] {
        const auto& second = user.Supporter(2)->Value();
        // The slot may be empty while the reply is being applied, so the record is checked before
        // its id is read.
        return second != nullptr && second->ID() == 1009;
    }));
    // The two valid members come through unchanged, and only the stranger is replaced by the
    // server's 1009.
    EXPECT_EQ(user.GetSupportersInTeam(), (std::array<std::uint32_t, 3>{1001, 1009, 1002}));
    // The server's assist line: the hero's 1061, not the refused 1001.
    EXPECT_EQ(user.GetAssistSupporters(), (std::array<std::uint32_t, 4>{1061, 0, 0, 0}));
    EXPECT_EQ(log.Of(platform::LogType::Error).size(), 1u);  // the refusal
}

// The one-key upgrade and the inheritance steps show a refusal from the request; the skill
// upgrade's menu reads the reply itself.
TEST_F(SupporterEndpointsTest, TheUpgradeAndInheritanceStepsShowTheirRefusalOnce) {
    SignIn("54");
    std::vector<std::string> shown;
    // The handler replaces the one in use and collects each text. The call returns the previous
    // handler, which is kept to be put back after the loop.
    const Net::RefusalShow previous =
        Net::SetRefusalShow([&](const std::string& text) { shown.push_back(text); });
    constexpr std::uint32_t kStranger = 1007;  // not the player's: every step is refused
    const struct {
        const char* what;
        // The requests are wrapped in functions so that each one is sent only when its turn in the
        // loop comes.
        std::function<platform::Task<TavernMsg>()> send;
        bool shows;
    } cases[] = {
        {"one-key upgrade", [&] { return OneKeyUpgradeSupporter(*rest, kStranger); }, true},
        {"inherit", [&] { return InheritSkill(*rest, kStranger, 1002); }, true},
        {"confirm", [&] { return ConfirmInherit(*rest, kStranger, true); }, true},
        {"skill upgrade", [&] { return UpgradeSupporterSkillLevel(*rest, kStranger); }, false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a text from one request cannot count for the next.
        shown.clear();
        const std::optional<TavernMsg> reply = Await(c.send());
        ASSERT_TRUE(reply) << c.what;
        ASSERT_FALSE(reply->success()) << c.what;
        ASSERT_FALSE(reply->message().empty()) << c.what;
        // Comparing the whole list catches a refusal shown twice as well as one not shown at all.
        EXPECT_EQ(shown,
                  c.shows ? std::vector<std::string>{reply->message()} : std::vector<std::string>{})
            << c.what;
    }
    Net::SetRefusalShow(previous);
}

TEST_F(SupporterEndpointsTest, ASaleOfTheWholeStockZeroesTheCopiesItNoLongerNames) {
    SignIn("53", [](Data::CharacterDataProto& r) {
        for (std::uint32_t id : {1001u, 1002u}) {
            auto* copies = r.add_superfluoussupporters();
            copies->set_id(id);
            copies->set_count(2);
        }
    });
    UserData& user = UserData::Instance();
    // The client alone has these two, so the server's reply cannot name them. That makes them the
    // stale copies this test is about.
    for (std::uint32_t id : {1003u, 1004u}) {  // held here, gone on the server
        auto held = std::make_shared<Data::SuperfluousSupporterData>();
        held->SetID(id);
        held->Count()->SetValue(3);
        user.SuperfluousSupporters()->Add(held);
    }
    const std::int64_t tickets = user.GetItemCount(108001);
    // Naming the id once sells both of its copies.
    Supporters::SellSupporters(*rest, {1002});  // epic: a draw ticket a copy, all copies sold
    ASSERT_TRUE(StepUntil([&] { return Copies(1002) == 0; }));
    // 1001 was not sold and the server still has it, so its two copies stay, while 1003 and 1004
    // drop to zero.
    EXPECT_EQ(Copies(1001), 2);
    EXPECT_EQ(Copies(1003), 0);
    EXPECT_EQ(Copies(1004), 0);
    // Only the counts go to zero. The records are collected here to show that none was removed
    // from the list.
    std::set<std::uint32_t> records;  // the records stay
    for (const auto& held : *user.SuperfluousSupporters())
        records.insert(held->ID());
    for (std::uint32_t id : {1001u, 1002u, 1003u, 1004u})
        EXPECT_TRUE(records.contains(id)) << id;
    // Two copies sold at one ticket each.
    EXPECT_EQ(user.GetItemCount(108001), tickets + 2);
}

TEST_F(SupporterEndpointsTest, RefusalsCallBackAsEachRequestSays) {
    SignIn("54", [](Data::CharacterDataProto& r) {
        AddBenched(r, 0);  // below the rank its evolution needs
    });
    UserData& user = UserData::Instance();
    const std::uint32_t exp = user.GetSupporter(1001)->Exp()->Value();
    std::optional<TavernMsg> upgraded;
    // Supporter 1001 holds no small potions; the benched one is below the rank its evolution
    // needs.
    Supporters::UpgradeSupporter(*rest, 1001, {105001}, {50},
                                 [&](const TavernMsg& m) { upgraded = m; });
    bool evolved = false;
    int refusals = 0;
    Supporters::RequestEvolveSupporter(*rest, kBenched, [&] { evolved = true; });
    // The callback also runs for a refused upgrade, which is how the test learns of it.
    ASSERT_TRUE(StepUntil([&] { return upgraded.has_value(); }));
    EXPECT_FALSE(upgraded->success());
    EXPECT_EQ(user.GetSupporter(1001)->Exp()->Value(), exp);

    // The same request with a potion the player does have, to show that the refusal before it left
    // nothing blocked.
    Supporters::UpgradeSupporter(*rest, 1001, {105002}, {1}, [&](const TavernMsg& m) {
        refusals += m.success() ? 0 : 1;
        upgraded = m;
    });
    // One medium potion gives 80 exp and takes the stock from five to four.
    ASSERT_TRUE(StepUntil([&] { return user.GetSupporter(1001)->Exp()->Value() == exp + 80; }));
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(user.GetItemCount(105002), 4);
    // Unlike the upgrade, a refused evolution never calls back, and the benched supporter stays at
    // level 1.
    EXPECT_FALSE(evolved);
    EXPECT_EQ(user.GetSupporter(kBenched)->Level()->Value(), 1u);
}

TEST_F(SupporterEndpointsTest, AnExchangeCountsForItsHeroAndAFailedOneChangesNothing) {
    // 300 diamonds pay for both exchanges: 50 and then 100, which leaves the 150 checked below.
    SignIn("55", [](Data::CharacterDataProto& r) { r.set_diamond(300); });
    UserData& user = UserData::Instance();
    // Offer 1: supporter 1003 for 50 diamonds, no limit; not held, so it joins.
    const auto joined = Await(Supporters::ExchangeHero(*rest, 1));
    ASSERT_TRUE(joined);
    ASSERT_TRUE(joined->success()) << joined->message();
    ASSERT_TRUE(user.GetSupporter(1003));
    EXPECT_EQ(user.GetSupporter(1003)->Rank()->Value(), 2u);  // its start rank, derived at once
    // The count is looked up by the hero's id and not by the index of the offer.
    EXPECT_EQ(user.GetExchangeHeroData(1003)->Count()->Value(), 1);
    // Offer 0: supporter 1002 (held) for 100 diamonds, once: a surplus copy.
    const auto copy = Await(Supporters::ExchangeHero(*rest, 0));
    ASSERT_TRUE(copy && copy->success());
    // The player already has 1002, so the exchange adds a copy instead of a second supporter.
    EXPECT_EQ(Copies(1002), 1);
    EXPECT_EQ(user.GetExchangeHeroData(1002)->Count()->Value(), 1);
    EXPECT_EQ(user.Diamond()->Value(), 150);

    // Capturing starts only now, so lines logged by the two successful exchanges are not counted.
    Data::ModelTest::LogCapture log;
    const auto again = Await(Supporters::ExchangeHero(*rest, 0));  // over its limit
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->success());
    EXPECT_EQ(user.GetExchangeHeroData(1002)->Count()->Value(), 1);
    EXPECT_EQ(Copies(1002), 1);
    EXPECT_EQ(user.Diamond()->Value(), 150);
    // The refusal's own line only: nothing was applied that could fail.
    const auto errors = log.Of(platform::LogType::Error);
    // The size is asserted first because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(again->message()), std::string::npos) << errors[0];
    const auto stored = Stored();
    // One entry for each hero exchanged. The refused attempt neither added an entry nor raised a
    // count, and it took no diamonds.
    ASSERT_EQ(stored.exchangedheros_size(), 2);
    EXPECT_EQ(stored.exchangedheros(1).count(), 1);
    EXPECT_EQ(stored.diamond(), 150);
}

TEST_F(SupporterEndpointsTest, AReplyThatIsNoTavernMessageAppliesNothing) {
    SignIn("56");
    // The endpoint now answers with valid JSON that does not fit the message: a number stands
    // where a supporter should be.
    server.Endpoints().AddRaw(devserver::DevService::Game, "/Tavern/OneKeyUpgrade",
                              [](const devserver::DevRequest&) {
                                  return devserver::DevReply::Text("{\"Supporter\": 7}");
                              });
    UserData& user = UserData::Instance();
    const std::uint32_t exp = user.GetSupporter(1001)->Exp()->Value();
    auto call = Supporters::OneKeyUpgradeSupporter(*rest, 1001);
    ASSERT_TRUE(StepUntil([&] { return call.IsCompleted(); }));
    // The task does complete, and the parse failure surfaces only when its result is read.
    EXPECT_THROW(call.Result(), std::exception);
    EXPECT_EQ(user.GetSupporter(1001)->Exp()->Value(), exp);
    // All five potions are still there, so a broken reply changes neither the stock nor the exp.
    EXPECT_EQ(user.GetItemCount(105002), 5);
}

}  // namespace
}  // namespace Orvex::Supporters::test
