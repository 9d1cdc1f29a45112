/*
 * Applies server replies about skills, runes, promotion and saved loadouts to a plain in-memory
 * hero state and checks what changes and what stays. Each test of the rules builds a reply from
 * JSON, passes it in with the state as the sink, then reads the state's fields. What is taken
 * depends on the success flag, the operation and what the state already holds, so several tests
 * send replies one after another to the same state. The research test also needs the rune table
 * loaded and a broker subscription, and the fixed clocks make converted times repeatable.
 */
#include "data/hero/HeroReplyRules.h"

#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "HeroTables.h"
#include "Messages/DbSimpleUserDataMsg.pb.h"
#include "Messages/LibraryMsg.pb.h"
#include "Messages/PromotionMsg.pb.h"
#include "data/hero/IHeroStateSink.h"
#include "data/hero/RuneResearchComplete.h"
#include "data/hero/RuneUnlockTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/DeviceTimeZone.h"
#include "platform/base/TimeSpan.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {
namespace {

using Message::LibraryMsg;
using Op = HeroReplyRules::LibraryOperation;

// The player's hero state as plain values.
class HeroState final : public IHeroStateSink {
public:
    struct Rune {
        bool done;
        platform::DateTime start;
    };
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> skills;  // id to level, rune
    std::uint32_t slots[4] = {0, 0, 0, 0};
    std::map<std::uint32_t, Rune> runes;
    std::uint32_t researching = 0;
    // Empty until a setter runs, so a test can tell a total that was never written from one
    // written as 0.
    std::optional<std::int64_t> pages, diamond, consume, coin, gold;
    std::uint32_t level = 1, currentLevel = 0, floor = 0;
    std::int32_t internalLevel = 1;
    std::optional<double> exp;
    std::optional<platform::DateTime> lastReport;
    std::vector<DbSimpleUserData> loadouts;

    bool HasSkill(std::uint32_t id) const override { return skills.count(id) != 0; }
    // The ids come out in rising order because the map is sorted, which lets tests compare them
    // with a fixed list.
    std::vector<std::uint32_t> LearnedSkillIds() const override {
        std::vector<std::uint32_t> ids;
        for (const auto& s : skills)
            ids.push_back(s.first);
        return ids;
    }
    void SetSkill(std::uint32_t id, std::uint32_t lv, std::uint32_t rune) override {
        skills[id] = {lv, rune};
    }
    // An unknown id is ignored: plain indexing would add the skill to the map. The rune is kept,
    // unlike in SetSkill, which replaces both.
    void SetSkillLevel(std::uint32_t id, std::uint32_t lv) override {
        if (HasSkill(id))
            skills[id].first = lv;
    }
    void RemoveSkill(std::uint32_t id) override { skills.erase(id); }
    // The tests use slots 1 to 3, so the array has four places and index 0 is spare.
    void SetEquipedSkill(int slot, std::uint32_t id) override { slots[slot] = id; }
    bool HasRune(std::uint32_t id) const override { return runes.count(id) != 0; }
    void SetRune(std::uint32_t id, bool done, const platform::DateTime& start) override {
        runes[id] = {done, start};
    }
    std::uint32_t ResearchingRune() const override { return researching; }
    void SetResearchingRune(std::uint32_t id) override { researching = id; }
    void SetPageCount(std::int64_t v) override { pages = v; }
    void SetDiamond(std::int64_t v) override { diamond = v; }
    void SetDiamondConsume(std::int64_t v) override { consume = v; }
    void SetCoin(std::int64_t v) override { coin = v; }
    std::uint32_t Level() const override { return level; }
    void SetLevel(std::uint32_t v) override { level = v; }
    std::int32_t InternalLevel() const override { return internalLevel; }
    void SetInternalLevel(std::int32_t v) override { internalLevel = v; }
    void SetExp(double v) override { exp = v; }
    void SetCurrentLevel(std::uint32_t v) override { currentLevel = v; }
    void SetLastReport(const platform::DateTime& v) override { lastReport = v; }
    void SetGold(std::int64_t v) override { gold = v; }
    void SetFloor(std::uint32_t v) override { floor = v; }
    void ReplaceBattleConfig(const DbSimpleUserData& loadout) override {
        loadouts.push_back(loadout);
    }
};

// 64-bit totals are quoted in these replies, as in protobuf's JSON. A field left out reads as its
// default, so a missing Success means refused.
LibraryMsg Reply(const std::string& json) {
    return SchemaCodec::ParseJson<LibraryMsg>(json);
}

class HeroReplyRulesTest : public Config::HeroTables {
protected:
    // The device clock reads 14:00 at UTC+2 while the server clock reads 12:00:30 UTC.
    void SetUp() override {
        platform::DeviceClock::SetFixedUtcTicks(platform::DateTime(2024, 5, 1, 12, 0, 0).Ticks());
        platform::DeviceTimeZone::SetFixedOffset(platform::TimeSpan::FromHours(2).Ticks());
        // The server is 30 seconds ahead of the device's 12:00:00 UTC, so a time converted with
        // the device clock's error would miss the expected ticks.
        Flint::ClientTime::setTime(
            platform::DateTime(2024, 5, 1, 12, 0, 30, platform::DateTimeKind::Utc));
    }
    void TearDown() override {
        // Both settings are process-wide and would carry over into later tests. The base TearDown
        // has to be called by hand, since this override replaces it.
        platform::DeviceClock::Reset();
        platform::DeviceTimeZone::Reset();
        HeroTables::TearDown();
    }
    // A server instant of 10:00 UTC is 10:00 on the client clock: the device clock's error does
    // not move it.
    static std::int64_t TenOClockOnClientClock() {
        return platform::DateTime(2024, 5, 1, 10, 0, 0).Ticks();
    }

    HeroState state;
};

TEST_F(HeroReplyRulesTest, TotalsAreTakenWhenZeroOrMore) {
    state.diamond = 70;
    HeroReplyRules::ApplyLibraryMsg(
        Op::LearnSkill, Reply(R"({"Success":true,"PageCount":"40","DiamondConsume":"-1"})"), state);
    EXPECT_EQ(state.pages, 40);
    EXPECT_EQ(state.diamond, 0);             // absent reads as 0 and is taken
    EXPECT_EQ(state.consume, std::nullopt);  // negative leaves the total alone
    EXPECT_EQ(state.coin, std::nullopt);     // only the finish-research reply carries coins
}

TEST_F(HeroReplyRulesTest, SkillListAndSlotsReplaceTheHeldOnes) {
    state.skills = {{501, {2, 0}}, {502, {1, 0}}, {503, {4, 1201}}};
    state.slots[1] = 503;
    state.slots[2] = 502;
    state.slots[3] = 501;
    HeroReplyRules::ApplyLibraryMsg(Op::LearnSkill, Reply(R"({"Success":true,
    "TargetSkill":{"ID":504,"Level":1},
    "Skills":[{"ID":501,"Level":3,"Rune":1201},{"ID":502,"Level":1},{"ID":504,"Level":1}],
    "EquipedSkills":[501,503]})"),
                                    state);
    // The reply's list is the whole set: 503 goes, 504 comes, and 501 takes the new level and
    // rune.
    EXPECT_EQ(state.LearnedSkillIds(), (std::vector<std::uint32_t>{501, 502, 504}));
    EXPECT_EQ(state.skills[501], std::make_pair(3u, 1201u));
    // Entry i of the list, counted from 0, fills slot i+1. The slots are checked against the new
    // skill list, so the skills must be replaced first: against the old one 503 would still count
    // as learned and take slot 2.
    EXPECT_EQ(state.slots[1], 501u);
    EXPECT_EQ(state.slots[2], 0u);  // 503 is no longer learned
    EXPECT_EQ(state.slots[3], 0u);  // the list has no third entry

    // A repeated field cannot tell absent from empty, so an empty list is read as no news and
    // wipes neither skills nor slots.
    HeroReplyRules::ApplyLibraryMsg(Op::LearnSkill, Reply(R"({"Success":true})"),
                                    state);  // empty lists: nothing
    EXPECT_EQ(state.skills.size(), 3u);
    EXPECT_EQ(state.slots[1], 501u);
}

TEST_F(HeroReplyRulesTest, UpgradeTakesOnlyTheLevel) {
    state.skills = {{501, {2, 1201}}};
    HeroReplyRules::ApplyLibraryMsg(
        Op::SkillUpgrade,
        Reply(R"({"Success":true,"TargetSkill":{"ID":501,"Level":3,"Rune":1202}})"), state);
    EXPECT_EQ(state.skills[501], std::make_pair(3u, 1201u));
}

TEST_F(HeroReplyRulesTest, ResearchStartsOnlyWhenNoneRunsAndFinishingPublishes) {
    // Finishing rune 1201 publishes its related skill, 501, which comes from this table and not
    // from the reply.
    Load<Config::RuneUnlockTable>(
        R"({"Contents":{"1":{"SkillID":1201,"RelatedSkill":501,"ResearchTime":8},
                                                "2":{"SkillID":1203,"RelatedSkill":502}}})");
    HeroReplyRules::ApplyLibraryMsg(
        Op::ResearchRune,
        Reply(R"({"Success":true,"TargetRune":{"ID":1201,"StartTime":"2024-05-01T10:00:00Z"}})"),
        state);
    EXPECT_EQ(state.researching, 1201u);
    EXPECT_EQ(state.runes[1201].start.Ticks(), TenOClockOnClientClock());
    HeroReplyRules::ApplyLibraryMsg(Op::ResearchRune,
                                    Reply(R"({"Success":true,"TargetRune":{"ID":1203}})"), state);
    EXPECT_TRUE(state.HasRune(1203));
    EXPECT_EQ(state.researching, 1201u);  // another research runs

    std::vector<RuneResearchComplete> published;
    auto subscription =
        platform::rx::MessageBroker::Default().Receive<RuneResearchComplete>().Subscribe(
            [&](const RuneResearchComplete& m) { published.push_back(m); });
    HeroReplyRules::ApplyLibraryMsg(
        Op::FinishResearch,
        Reply(R"({"Success":true,"Coin":"12","TargetRune":{"ID":1201,"IsDone":true}})"), state,
        1201);
    // Ended before the checks, since the callback refers to the local vector and a failed ASSERT
    // would leave the test early.
    subscription.Dispose();
    EXPECT_TRUE(state.runes[1201].done);
    EXPECT_EQ(state.researching, 0u);
    EXPECT_EQ(state.coin, 12);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].RuneId, 1201u);
    EXPECT_EQ(published[0].RelatedSkillId, 501u);
}

TEST_F(HeroReplyRulesTest, AnUnfinishedRuneWithoutAStartIsKeptButNotTheResearch) {
    std::vector<std::string> errors;
    const auto previous =
        Flint::FlintLog::SetSink([&](platform::LogType level, std::string_view line, const auto*) {
            if (level == platform::LogType::Error)
                errors.emplace_back(line);
        });
    HeroReplyRules::ApplyLibraryMsg(Op::ResearchRune,
                                    Reply(R"({"Success":true,"TargetRune":{"ID":1203}})"), state);
    // The former sink goes back before the checks because the temporary one writes to a local
    // vector.
    Flint::FlintLog::SetSink(previous);
    EXPECT_TRUE(state.HasRune(1203));
    // Nothing else is being researched here, so it is the missing start time that keeps 1203 from
    // becoming the research; the rune is stored and one error names it.
    EXPECT_EQ(state.researching, 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("1203"), std::string::npos);
}

TEST_F(HeroReplyRulesTest, RefusedRepliesChangeNothingButAllotRestoresTheServerView) {
    state.skills = {{501, {2, 0}}};
    state.slots[1] = 501;
    const LibraryMsg refused = Reply(
        R"({"Message":"no","PageCount":"5","EquipedSkills":[502],"Skills":[{"ID":502,"Level":1}]})");
    for (Op op : {Op::LearnSkill, Op::SkillUpgrade, Op::ResearchRune, Op::FinishResearch}) {
        EXPECT_FALSE(HeroReplyRules::ApplyLibraryMsg(op, refused, state, 1201));
    }
    EXPECT_EQ(state.pages, std::nullopt);
    EXPECT_EQ(state.slots[1], 501u);
    // For AllotSkill the cases are reversed: a refusal returns false yet takes the reply's skills,
    // slots and page count, so 501 gives way to 502 and pages becomes 5. An accepted one returns
    // true and leaves its page count of 9 unread.
    EXPECT_FALSE(HeroReplyRules::ApplyLibraryMsg(Op::AllotSkill, refused, state));
    EXPECT_EQ(state.LearnedSkillIds(), (std::vector<std::uint32_t>{502}));
    EXPECT_EQ(state.slots[1], 502u);
    EXPECT_TRUE(HeroReplyRules::ApplyLibraryMsg(
        Op::AllotSkill, Reply(R"({"Success":true,"PageCount":"9"})"), state));
    EXPECT_EQ(state.pages, 5);  // an accepted allotment takes nothing
}

TEST_F(HeroReplyRulesTest, PromotionTakesWhatTheStepAllows) {
    const auto reply = SchemaCodec::ParseJson<Message::PromotionMsg>(
        R"({"Success":true,"Floor":1,"LastReport":"2024-05-01T10:00:00Z","Exp":12.5,"CurrentLevel":2,"Level":3,"Gold":"900","Coin":"7"})");
    HeroState step;
    EXPECT_TRUE(HeroReplyRules::ApplyPromotionMsg(reply, 0, step));
    // Step 0 raises the internal level from 1 to 2 and leaves the experience in the reply alone.
    EXPECT_EQ(step.internalLevel, 2);
    EXPECT_EQ(step.exp, std::nullopt);

    HeroState first;
    // From level 1, step 1 takes the level and experience but not gold or current level, though
    // the reply has them.
    HeroReplyRules::ApplyPromotionMsg(reply, 1, first);
    EXPECT_EQ(first.level, 3u);
    EXPECT_EQ(first.exp, 12.5);
    EXPECT_EQ(first.gold, std::nullopt);
    EXPECT_EQ(first.currentLevel, 0u);

    HeroState later;
    // From level 2 and floor 55 the same step also takes current level, gold, floor and report
    // time. The floor is overwritten even though 1 is below 55, and coins are still left out.
    later.level = 2;
    later.floor = 55;
    HeroReplyRules::ApplyPromotionMsg(reply, 1, later);
    EXPECT_EQ(later.level, 3u);
    EXPECT_EQ(later.currentLevel, 2u);
    EXPECT_EQ(later.gold, 900);
    EXPECT_EQ(later.floor, 1u);
    ASSERT_TRUE(later.lastReport.has_value());
    EXPECT_EQ(later.lastReport->Ticks(), TenOClockOnClientClock());
    EXPECT_EQ(later.coin, std::nullopt);

    HeroState refused;
    auto no = reply;
    no.set_success(false);
    EXPECT_FALSE(HeroReplyRules::ApplyPromotionMsg(no, 0, refused));
    EXPECT_EQ(refused.internalLevel, 1);
}

TEST_F(HeroReplyRulesTest, SavedLoadoutReplacesItsSlot) {
    int saved = 0;
    auto reply = SchemaCodec::ParseJson<Message::DbSimpleUserDataMsg>(
        R"({"Success":true,"DbData":{"Id":3,"Name":"Boss"}})");
    EXPECT_TRUE(HeroReplyRules::ApplyBattleConfigUpdate(reply, state, [&] { ++saved; }));
    ASSERT_EQ(state.loadouts.size(), 1u);
    EXPECT_EQ(state.loadouts[0].id(), 3u);
    EXPECT_EQ(saved, 1);
    // The reply still holds the loadout; the flag alone now stops both the replacement and the
    // callback.
    reply.set_success(false);
    EXPECT_FALSE(HeroReplyRules::ApplyBattleConfigUpdate(reply, state, [&] { ++saved; }));
    EXPECT_EQ(state.loadouts.size(), 1u);
    EXPECT_EQ(saved, 1);
}

// The "skills" values of the allotment request: one record text per slot, an empty slot an empty object.
TEST(AllotSkillFormTest, SlotsAreSkillRecordTexts) {
    SkillProto first, empty, third;
    first.set_id(501);
    first.set_level(3);
    first.set_rune(1201);
    // The rune is left unset and so is missing from the text, just as the empty slot has no
    // members at all.
    third.set_id(502);
    third.set_level(1);
    EXPECT_EQ(SchemaCodec::ToJson(first), R"({"ID":501,"Level":3,"Rune":1201})");
    EXPECT_EQ(SchemaCodec::ToJson(empty), "{}");
    EXPECT_EQ(SchemaCodec::ToJson(third), R"({"ID":502,"Level":1})");
}

}  // namespace
}  // namespace Orvex::Data
