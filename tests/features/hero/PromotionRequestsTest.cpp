// "Promotion"/"Promote" against the running local server: an internal step, a profession change
// from level 1 (only the level values and two forced notices), the rebirth from level 2 whose
// client reset matches the record reread at the next login, gold events, refusals shown as floating
// bars, and the idle report held while a request is unanswered.
#include <gtest/gtest.h>

#include "HeroScreenFixture.h"
#include "ui/localization/TranslationManager.h"
#include "devserver/http/DevHttpError.h"

namespace Orvex::Hero::Test {
namespace {

using Message::PromotionMsg;

// The item a rebirth takes away completely: the player signs in with 9 and is left with 0.
constexpr std::uint32_t kMonsterMaterial = 101001;

class PromotionRequestsTest : public HeroScreenFixture {
protected:
    // At the stage, standing where the sample's stages' conditions hold (at most hero level 60
    // and floor 20).
    static void AtStage(CharacterDataProto& r, std::uint32_t level, std::int32_t internal) {
        r.set_level(level);
        r.set_internallevel(internal);
        r.set_currentlevel(60);
        r.set_floor(20);
    }
    // What a rebirth resets, as the store holds it.
    struct Progress {
        // The order of the members matters: Held and the expected value in the rebirth test fill
        // them by position. A new member needs its value at the same place in both.
        std::uint32_t level, currentLevel, floor;
        std::int32_t internal, trial, raidDifficulty;
        double exp;
        std::int64_t gold, material;
        std::uint32_t upgrade1, evolve8;
        // Compares every member, so one comparison covers the whole reset.
        bool operator==(const Progress&) const = default;
    };
    // Reads the client's copy, not the server's record. Taken once after the rebirth and again
    // after a new sign-in, it shows whether the two agree.
    static Progress Held() {
        const UserData& u = UserData::Instance();
        return {u.Level()->Value(),
                u.CurrentLevel()->Value(),
                u.Floor()->Value(),
                u.InternalLevel()->Value(),
                u.Trial()->Value(),
                u.RaidDifficulty()->Value(),
                u.Exp()->Value(),
                u.Gold()->Value(),
                u.GetItemCount(kMonsterMaterial),
                u.Upgrade(1)->Value(),
                u.EquipEvolveLevel(8)->Value()};
    }
};

TEST_F(PromotionRequestsTest, AnInternalStepThenAProfessionChangeFromTheFirstLevel) {
    SignIn([](CharacterDataProto& r) { AtStage(r, 1, 1); });
    UserData& user = UserData::Instance();
    int expNotices = 0;
    int levelNotices = 0;
    // Skip(1) drops the current value that is handed out on subscribing, so only later notices are
    // counted.
    auto exp = user.Exp()->Skip(1).Subscribe([&](double) { ++expNotices; });
    auto level = user.CurrentLevel()->Skip(1).Subscribe([&](std::uint32_t) { ++levelNotices; });

    EXPECT_TRUE(Promote(0).success());
    EXPECT_EQ(user.InternalLevel()->Value(), 2);
    EXPECT_EQ(Stored().internallevel(), 2);
    EXPECT_EQ(expNotices, 1);
    ASSERT_FALSE(hero->bars.empty());
    EXPECT_EQ(hero->bars.back(), UI::TranslationManager::GetTransResultById(10210));
    EXPECT_TRUE(hook->ReportSwitch);

    // Kept to show that leaving level 1 does not touch the hero level; the rebirth from level 2
    // sets it back to 1.
    const std::uint32_t heroLevel = user.CurrentLevel()->Value();
    EXPECT_TRUE(Promote(1).success());
    EXPECT_EQ(user.Level()->Value(), 2u);
    EXPECT_EQ(user.InternalLevel()->Value(), 1);  // the next level's stages start afresh
    EXPECT_EQ(Stored().internallevel(), 1);
    EXPECT_EQ(user.CurrentLevel()->Value(), heroLevel);
    EXPECT_EQ(expNotices, 2);  // the reply's equal Exp is no change; the forced one is heard
    // The hero level has not changed, so this single notice is the forced one.
    EXPECT_EQ(levelNotices, 1);
    EXPECT_EQ(Stored().level(), 2u);
    EXPECT_TRUE(hero->goldEvents.empty());
    exp.Dispose();
    level.Dispose();
}

TEST_F(PromotionRequestsTest, ARebirthResetsTheCopyAsTheRecordRereadAtTheNextLogin) {
    SignIn([](CharacterDataProto& r) {
        AtStage(r, 2, 2);
        r.set_exp(1234);
        // Written after AtStage and so replaces its floor 20. Like the other values here it
        // differs from the reset one, so that a field the rebirth forgot would show.
        r.set_floor(50);
        r.set_trial(70000);
        r.set_raiddifficulty(3);
        r.set_upgrade1(5);
        r.set_equipevolvelevel8(2);
        auto* fought = r.mutable_bossfightdata()->add_contents();
        fought->set_key(4);
        fought->set_value(2);
        TestSupport::HoldItem(r, kMonsterMaterial, 9);
    });
    UserData& user = UserData::Instance();
    // Put only into the client's list, to show that the rebirth empties it there.
    user.BlackMarketGoods()->Add(std::make_shared<Data::BlackMarketGoodData>());
    // Read after the sign-in because this test sets no gold of its own; the rebirth has to leave
    // it as it is.
    const std::int64_t gold = user.Gold()->Value();
    ASSERT_EQ(user.GetItemCount(kMonsterMaterial), 9);

    EXPECT_TRUE(Promote(1).success());
    const Progress reset = Held();
    // In member order: profession level 3, hero level, floor and internal level 1, trial 65792 and
    // not 0, raid difficulty and experience 0, the gold kept, then material, upgrade and evolve
    // level 0.
    EXPECT_EQ(reset, (Progress{3, 1, 1, 1, 65792, 0, 0, gold, 0, 0, 0}));
    EXPECT_EQ(user.BossFightData()->Contents()->Count(), 0);
    EXPECT_EQ(user.BlackMarketGoods()->Count(), 0);
    EXPECT_TRUE(hero->goldEvents.empty());  // the same gold: no gold event

    // Signing in without a patch reads the record as the server left it, so equality proves that
    // the client's own reset matches the server's.
    SignIn();
    EXPECT_EQ(Held(), reset);
}

TEST_F(PromotionRequestsTest, TheRebirthLogsTheGoldItSpentOrGained) {
    struct Case {
        std::int64_t replyGold;
        std::int64_t event;
    };
    // The event is the reply's gold minus the 650 held before: 400 - 650 = -250 and 900 - 650 =
    // 250.
    for (const Case& c : {Case{400, -250}, Case{900, 250}}) {
        SCOPED_TRACE(c.replyGold);
        // Drops the event of the pass before. The sign-in follows, so it must not add an event
        // either, as exactly one is expected at the end.
        hero->goldEvents.clear();
        SignIn([](CharacterDataProto& r) {
            AtStage(r, 2, 2);
            r.set_gold(650);
        });
        PromotionMsg reply;
        reply.set_success(true);
        reply.set_level(3);
        reply.set_gold(c.replyGold);
        Answer("/Promotion/Promote", reply);
        Promote(1);
        EXPECT_EQ(UserData::Instance().Gold()->Value(), c.replyGold);
        EXPECT_EQ(hero->goldEvents, (std::vector<std::int64_t>{c.event}));
    }
}

TEST_F(PromotionRequestsTest, ARefusalShowsItsMessageAndKeepsTheState) {
    SignIn([](CharacterDataProto& r) { AtStage(r, 1, 1); });
    // The real server refuses a profession change before the last internal stage.
    const PromotionMsg refused = Promote(1);
    EXPECT_FALSE(refused.success());
    ASSERT_FALSE(hero->bars.empty());
    // The bar shows the server's own text, where a success shows the translated text 10210.
    EXPECT_EQ(hero->bars.back(), refused.message());
    EXPECT_EQ(UserData::Instance().Level()->Value(), 1u);
    EXPECT_EQ(UserData::Instance().InternalLevel()->Value(), 1);
    EXPECT_EQ(Stored().level(), 1u);
    // A refusal is an answer too, so it lets the idle report run again.
    EXPECT_TRUE(hook->ReportSwitch);
}

TEST_F(PromotionRequestsTest, AnUnansweredRequestHoldsTheIdleReportUntilARetryIsAnswered) {
    SignIn([](CharacterDataProto& r) { AtStage(r, 1, 1); });
    // Throwing makes the route answer with HTTP status 503, so no PromotionMsg reaches the client.
    server.Endpoints().Add<PromotionMsg>(devserver::DevService::Game, "/Promotion/Promote",
                                         [](const devserver::DevRequest&) -> PromotionMsg {
                                             throw devserver::DevHttpError(503, "down");
                                         });
    bool handled = false;
    // Called directly because the fixture's Promote hands back a reply, and here there is none.
    // The switch has to be off as soon as the request is sent, before anything has come back.
    Hero::Promote(*rest, 0, [&handled](const PromotionMsg&) { handled = true; });
    EXPECT_FALSE(hook->ReportSwitch);
    ASSERT_TRUE(Replied("/Promotion/Promote"));
    Settle();
    EXPECT_FALSE(handled);
    // A failed request does not count as answered, so the report stays held.
    EXPECT_FALSE(hook->ReportSwitch);

    PromotionMsg accepted;
    accepted.set_success(true);
    // Takes the place of the failing route. The reply carries only success and no levels, yet the
    // internal level must go from 1 to 2.
    Answer("/Promotion/Promote", accepted);
    EXPECT_TRUE(Promote(0).success());
    EXPECT_TRUE(hook->ReportSwitch);
    EXPECT_EQ(UserData::Instance().InternalLevel()->Value(), 2);
}

}  // namespace
}  // namespace Orvex::Hero::Test
