// The order in which the tower replies take effect, against a recording tower state and host.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/TowerBoxMsg.pb.h"
#include "Messages/TowerBuyPassiveMsg.pb.h"
#include "Messages/TowerHookMessage.pb.h"
#include "Messages/TowerLoginMsg.pb.h"
#include "Messages/TowerRebirthMsg.pb.h"
#include "data/idle/TowerReplyRules.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"

namespace Orvex::Data {
namespace {

using Message::TowerBoxMsg;
using Message::TowerBuyPassiveMsg;
using Message::TowerLoginMsg;
using Message::TowerRebirthMsg;
using Message::TowerResponseMsg;

// Writes every call as a line of the shared journal; keeps just enough state to answer the reads.
class RecordingTower final : public ITowerStateSink {
public:
    // The journal is held by reference and shared with the host, so tower and host calls land in
    // one list in the order they were made. The name is put before each line: the fixture's tower
    // uses an empty one, while a tower made during a login writes "new Week 3".
    RecordingTower(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    // Answered from a public member that a test can preset and SetBestFloor overwrites, so a rule
    // that reads it after setting it sees the new value.
    std::uint32_t BestFloor() const override { return bestFloor; }
    double MagicCore() const override { return magicCore; }
    void SetExp(double v) override { Note("Exp " + Num(v)); }
    void SetCurrentLevel(std::uint32_t v) override { Note("Level " + Num(v)); }
    void SetFloor(std::uint32_t v) override { Note("Floor " + Num(v)); }
    void SetBestFloor(std::uint32_t v) override {
        bestFloor = v;
        Note("BestFloor " + Num(v));
    }
    // Stores the value as well as noting it, so a rule that needs the old amount has to read
    // MagicCore() before this call.
    void SetMagicCore(double v) override {
        magicCore = v;
        Note("MagicCore " + Num(v));
    }
    void SetMagicCoreConsume(double v) override { Note("MagicCoreConsume " + Num(v)); }
    void SetLastReport(platform::DateTime utc) override { Note("LastReport " + utc.ToRfc3339()); }
    void SetCurrentWeek(std::int32_t v) override { Note("Week " + Num(v)); }
    void AddTowerBox(const TowerBoxProto& box) override { Note("AddBox " + Num(box.id())); }
    void CacheTowerBox(const TowerBoxProto& box) override { Note("CacheBox " + Num(box.id())); }
    void RemoveTowerBox(std::uint32_t id) override { Note("RemoveBox " + Num(id)); }
    void RemoveAllTowerBoxes() override { Note("RemoveAllBoxes"); }
    // Whether the box is held depends on its id being a key of heldBoxes; the bool stored under
    // the key is not looked at.
    bool DefineTowerBox(const TowerBoxProto& box) override {
        Note("DefineBox " + Num(box.id()));
        return heldBoxes.count(box.id()) != 0;
    }
    // Slots count from 0, so Skill1 of a reply belongs to slot 0 and Skill3 to slot 2. An empty
    // optional means nothing is in the slot.
    std::optional<std::uint32_t> SkillIdInSlot(int slot) const override {
        return Slot(skills, slot);
    }
    std::optional<std::uint32_t> SupporterIdInSlot(int slot) const override {
        return Slot(supporters, slot);
    }
    // Written as id/level/rune, for example "3/4/31". The skills map is left alone, so
    // SkillIdInSlot keeps answering what the test preset.
    void UpdateSkill(int slot, const SkillProto& s) override {
        Note("UpdateSkill " + Num(slot) + " " + Num(s.id()) + "/" + Num(s.level()) + "/" +
             Num(s.rune()));
    }
    void UpdateSupporter(int slot, const SupporterProto& s) override {
        Note("UpdateSupporter " + Num(slot) + " " + Num(s.id()));
    }
    // A null pointer stands for emptying the slot and is written as "none", which keeps it apart
    // from a skill whose fields are all 0.
    void ReplaceSkill(int slot, const SkillProto* s) override {
        Note("ReplaceSkill " + Num(slot) +
             (s ? " " + Num(s->id()) + "/" + Num(s->level()) + "/" + Num(s->rune()) : " none"));
    }
    void ReplaceSupporter(int slot, const SupporterProto* s) override {
        Note("ReplaceSupporter " + Num(slot) + (s ? " " + Num(s->id()) : " none"));
    }
    void SetArtifact(const ArtifactProto& a) override {
        Note("Artifact " + Num(a.id()) + "/" + Num(a.level()));
    }
    bool HasPassive(std::uint32_t id) const override { return passives.count(id) != 0; }
    // Only notes the call. HasPassive stays false afterwards until the test itself puts the id
    // into passives.
    void AddPassive(const TowerPassiveProto& p) override {
        Note("AddPassive " + Num(p.id()) + "/" + Num(p.level()));
    }
    void SetPassiveLevel(std::uint32_t id, std::uint32_t level) override {
        Note("PassiveLevel " + Num(id) + "/" + Num(level));
    }
    void UpdateBuffData() override { Note("UpdateBuffData"); }

    std::uint32_t bestFloor = 0;
    double magicCore = 0;
    std::map<int, std::uint32_t> skills;      // slot -> id
    std::map<int, std::uint32_t> supporters;  // slot -> id
    std::map<std::uint32_t, bool> heldBoxes;
    std::map<std::uint32_t, bool> passives;

private:
    // Turns a number into short text so that expected lines can say "Exp 120" for a double as well
    // as for an integer.
    template <class T>
    static std::string Num(T v) {
        std::string s = std::to_string(v);
        // std::to_string writes a double with six decimals: "120.000000" loses its zeros to become
        // "120.", then its point to become "120". Integers must skip this step, or 450 would be
        // cut to "45".
        if constexpr (std::is_floating_point_v<T>)
            s.erase(s.find_last_not_of('0') + 1), s.erase(s.find_last_not_of('.') + 1);
        return s;
    }
    // Lookup by find rather than operator[], which would insert an id of 0 for an empty slot and
    // could not be used on a const map.
    static std::optional<std::uint32_t> Slot(const std::map<int, std::uint32_t>& slots, int slot) {
        auto it = slots.find(slot);
        return it == slots.end() ? std::nullopt : std::optional(it->second);
    }
    void Note(const std::string& line) { journal_.push_back(name_ + line); }

    std::vector<std::string>& journal_;
    std::string name_;
};

class RecordingHost final : public ITowerReplyHost {
public:
    explicit RecordingHost(std::vector<std::string>& journal) : journal_(journal) {}

    // Null until CreateTowerState has run, which is how a test of the first login starts.
    ITowerStateSink* TowerState() override { return state.get(); }
    // Replaces the tower held so far, which destroys it, so pointers to the earlier one must not
    // be used after this call. The "new " prefix shows that later calls went to the created tower
    // and not to the fixture's.
    ITowerStateSink& CreateTowerState(const TowerCharacterDataProto& character) override {
        journal_.push_back("host CreateTowerState " + std::to_string(character.id()));
        state = std::make_unique<RecordingTower>(journal_, "new ");
        return *state;
    }
    // Only notes the call; state keeps its tower until CreateTowerState replaces it. The journal
    // is what shows that clearing came before creating.
    void ClearTowerState() override { journal_.push_back("host ClearTowerState"); }
    bool IsTowerBattleRunning() const override { return towerBattleRunning; }
    void EndTowerBattle() override { journal_.push_back("host EndTowerBattle"); }
    void SetTowerFloor(std::uint32_t floor) override {
        journal_.push_back("host TowerFloor " + std::to_string(floor));
    }
    // Writes one line for the whole list, and plain "host Items" for an empty one, so a test also
    // sees a call without items. The counts are totals: they overwrite the stored number and are
    // not added to it.
    void ApplyItemTotals(const google::protobuf::RepeatedPtrField<ItemProto>& items) override {
        std::string line = "host Items";
        for (const ItemProto& item : items) {
            line += " " + std::to_string(item.id()) + "=" + std::to_string(item.count());
            counts[item.id()] = item.count();
        }
        journal_.push_back(line);
    }
    // An id that was never counted answers 0, and at() keeps the const lookup from inserting it.
    std::int64_t ItemCount(std::uint32_t id) const override {
        return counts.count(id) ? counts.at(id) : 0;
    }
    // Fixed to true, so whether a refresh line appears in the journal is decided by the other
    // conditions of the rule under test.
    bool TowerActivityPointsNeedProgress() const override { return true; }
    void RefreshActivityPoints() override { journal_.push_back("host RefreshActivityPoints"); }
    void ShowRewardPopup(std::int32_t title, const ItemProto& item) override {
        journal_.push_back("host Popup " + std::to_string(title) + " " + std::to_string(item.id()) +
                           "x" + std::to_string(item.count()));
    }
    // Hold and release are separate lines so that a test can check which changes fall between
    // them.
    void HoldBattlePointChangePopup() override { journal_.push_back("host HoldPopup"); }
    void ReleaseBattlePointChangePopup() override { journal_.push_back("host ReleasePopup"); }

    std::unique_ptr<RecordingTower> state;
    bool towerBattleRunning = false;
    std::map<std::uint32_t, std::int64_t> counts;

private:
    std::vector<std::string>& journal_;
};

class TowerRepliesTest : public ::testing::Test {
protected:
    // The sink lambda captures this fixture, so it may stay installed only while the fixture
    // lives; the earlier sink is kept for TearDown to put back.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        previousSink = Flint::FlintLog::SetSink(
            [this](platform::LogType, std::string_view line, const platform::EngineObject*) {
                // Copies the text into a string, because a string_view does not own what it points
                // to.
                logged.emplace_back(line);
            });
    }
    // Without this the log would go on calling a lambda whose fixture has been destroyed.
    void TearDown() override { Flint::FlintLog::SetSink(previousSink); }

    template <class Msg>
    static Msg Parse(const std::string& json) {
        return SchemaCodec::ParseJson<Msg>(json);
    }

    // Declared before tower and host, which keep references to it. Members are destroyed in
    // reverse order, so the journal outlives both.
    std::vector<std::string> journal;
    std::vector<std::string> logged;
    RecordingTower tower{journal, ""};
    RecordingHost host{journal};
    Flint::FlintLog::Sink previousSink;
    std::vector<std::string> calls;  // the caller's callbacks
    // Shared by the tests as the failure callback; it writes to calls and not to the journal, so
    // the order of state changes is compared without it.
    std::function<void()> failure = [this] { calls.push_back("failure"); };
};

// The three times differ on purpose: ClientTime is five seconds after LastReport, so a clock set
// from the wrong field would show. The item counts are strings, the form protobuf JSON uses for
// 64-bit integers.
constexpr const char* kSettlement =
    R"({"Success":true,"Exp":120,"CurrentLevel":3,"Floor":9,"BestFloor":9,
  "LastReport":"2024-05-01T10:30:00Z","PreviousReport":"2024-05-01T10:00:00Z","ClientTime":"2024-05-01T10:30:05Z",
  "TowerBoxes":[{"Id":4},{"Id":5}],"RewardItems":[{"ID":100011,"Count":"50"},{"ID":100012,"Count":"3"}]})";

TEST_F(TowerRepliesTest, OfflineSettlementAppliesInOrderAndAddsBoxesAtOnce) {
    // Lower than the reply's 9, so the new best floor is a change and has to be written.
    tower.bestFloor = 7;
    const auto reply = Parse<TowerResponseMsg>(kSettlement);
    TowerReplyRules::ApplyOffline(
        reply, tower, host, [&](const TowerResponseMsg&) { calls.push_back("success"); }, failure);
    // The best floor is written right after the floor, and the boxes go through AddTowerBox. Item
    // 100011 rises from 0 to 50 here, yet the offline path shows no popup.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Exp 120", "Level 3", "Floor 9", "BestFloor 9", "host TowerFloor 9",
                           "LastReport 2024-05-01T10:30:00Z", "AddBox 4", "AddBox 5",
                           "host Items 100011=50 100012=3", "host RefreshActivityPoints"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"success"}));
    // The clock follows ClientTime, 10:30:05, while the tower's last report above stays at
    // 10:30:00.
    EXPECT_EQ(Flint::ClientTime::Now().ToRfc3339(), "2024-05-01T10:30:05Z");
}

TEST_F(TowerRepliesTest, SyncParksBoxesPopsUpTheCoinRiseAndSetsTheBestFloorAfterTheItems) {
    tower.bestFloor = 7;
    // The popup shows the rise and not the total: 50 in the reply less the 20 held gives 30.
    // ApplyItemTotals overwrites the held count, so the rule has to read it beforehand.
    host.counts[100011] = 20;
    // The success callback is null, which the rule must accept.
    TowerReplyRules::ApplySync(Parse<TowerResponseMsg>(kSettlement), tower, host, nullptr, failure);
    // The same reply as in the offline test, with three differences: boxes are cached instead of
    // added, the best floor comes after the items, and a popup appears. Item 100012 also rises,
    // from 0 to 3, but gets no popup.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Exp 120", "Level 3", "Floor 9", "host TowerFloor 9",
                           "LastReport 2024-05-01T10:30:00Z", "CacheBox 4", "CacheBox 5",
                           "host Items 100011=50 100012=3", "host Popup 10184 100011x30",
                           "BestFloor 9", "host RefreshActivityPoints"}));
}

// Two ways to have no coin rise: the reply does not list item 100011 at all, or it lists the same
// total of 20 that is already held.
TEST_F(TowerRepliesTest, SyncWithoutACoinRiseShowsNoPopupAndAnUnchangedBestFloorRefreshesNothing) {
    for (const char* items :
         {R"([{"ID":100012,"Count":"3"}])", R"([{"ID":100011,"Count":"20"}])"}) {
        journal.clear();
        // Set again for each case, because the totals of the previous reply have been written into
        // counts.
        host.counts = {{100011, 20}};
        tower.bestFloor = 9;
        const auto reply = Parse<TowerResponseMsg>(
            std::string(R"({"Success":true,"Floor":9,"BestFloor":0,"RewardItems":)") + items + "}");
        TowerReplyRules::ApplySync(reply, tower, host, nullptr, failure);
        // Checks only what must be absent, so the order of the other lines is left to the tests
        // that compare whole journals. "Floor 9" and "host TowerFloor 9" do not contain
        // "BestFloor" and pass.
        for (const std::string& line : journal) {
            EXPECT_EQ(line.find("Popup"), std::string::npos) << items;
            EXPECT_EQ(line.find("BestFloor"), std::string::npos) << items;  // 0: unchanged
            EXPECT_EQ(line.find("Refresh"), std::string::npos) << items;
        }
    }
}

// The request's reply policy logs the refusal; the rule adds no second line.
TEST_F(TowerRepliesTest, ARefusedSettlementOnlyMovesTheClockAndLogsNothingMore) {
    // Exp is filled in to show that a refused reply's values are ignored, and the clock time lies
    // years away from the other tests' times so that the move is unmistakable.
    const auto reply = Parse<TowerResponseMsg>(
        R"({"Success":false,"Message":"busy","Exp":5,"ClientTime":"2030-01-02T03:04:05Z"})");
    TowerReplyRules::ApplyOffline(
        reply, tower, host, [&](const TowerResponseMsg&) { calls.push_back("success"); }, failure);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"failure"}));
    // The time is taken over even though Success is false, so the clock update must not depend on
    // the success check.
    EXPECT_EQ(Flint::ClientTime::Now().ToRfc3339(), "2030-01-02T03:04:05Z");
    EXPECT_TRUE(logged.empty());
}

// The limit is strict: exactly 5:00 between the reports keeps the panel closed and 5:01 opens it.
// A reply that lacks either time does not open it, whatever the other one says.
TEST_F(TowerRepliesTest, OfflineRewardPanelNeedsBothTimesMoreThanFiveMinutesApart) {
    struct Case {
        const char* times;
        bool opens;
    };
    for (const Case& c :
         {Case{R"("PreviousReport":"2024-05-01T10:00:00Z","LastReport":"2024-05-01T10:05:00Z")",
               false},
          Case{R"("PreviousReport":"2024-05-01T10:00:00Z","LastReport":"2024-05-01T10:05:01Z")",
               true},
          Case{R"("LastReport":"2024-05-01T10:05:01Z")", false},
          Case{R"("PreviousReport":"2024-05-01T10:00:00Z")", false}}) {
        EXPECT_EQ(TowerReplyRules::OpensOfflineRewardPanel(
                      Parse<TowerResponseMsg>(std::string("{") + c.times + "}")),
                  c.opens)
            << c.times;
    }
}

// The lost battle has no Win in the text because false is the default, and the won one has no
// EndTime because none was set.
TEST_F(TowerRepliesTest, TheReportTextLeavesDefaultsOut) {
    Message::TowerBattleHookMsg report;
    auto* lost = report.add_battles();
    lost->mutable_endtime()->set_seconds(1714559400);  // 2024-05-01T10:30:00Z
    lost->set_successivekill(1);
    auto* won = report.add_battles();
    won->set_win(true);
    won->set_successivekill(4);
    // The comparison is on exact text, so field order matters too: SuccessiveKill comes before Win
    // although the second battle set Win first.
    EXPECT_EQ(
        SchemaCodec::ToJson(report),
        R"({"Battles":[{"EndTime":"2024-05-01T10:30:00Z","SuccessiveKill":1},{"SuccessiveKill":4,"Win":true}]})");
}

TEST_F(TowerRepliesTest, LoginMakesTheStateOnceAndRemakesItOnlyForANewWeek) {
    // There is no WeekMsg here. The state is created because the host has none yet, not because a
    // new week was announced.
    const auto firstLogin = Parse<TowerLoginMsg>(
        R"({"Success":true,"Character":{"Id":1},"CurrentWeek":3,"Items":[{"ID":7,"Count":"2"}]})");
    std::vector<std::int32_t> weeks;
    const auto success = [&](const TowerLoginMsg& reply) { weeks.push_back(reply.currentweek()); };
    TowerReplyRules::ApplyLogin(firstLogin, host, success, failure);
    // The week and the items are applied after the creation, so the week already goes to the new
    // tower.
    EXPECT_EQ(journal, (std::vector<std::string>{"host CreateTowerState 1", "new Week 3",
                                                 "host Items 7=2"}));

    journal.clear();  // same week, another record: only the week and the items
    // The character Id 2 differs from the Id 1 the state was made with, but without WeekUpdated
    // that is no reason to remake it. The reply has no items either, and the item call is still
    // made with an empty list.
    TowerReplyRules::ApplyLogin(
        Parse<TowerLoginMsg>(
            R"({"Success":true,"Character":{"Id":2},"WeekMsg":{"Week":3},"CurrentWeek":3})"),
        host, success, failure);
    EXPECT_EQ(journal, (std::vector<std::string>{"new Week 3", "host Items"}));

    journal
        .clear();  // a new week while the tower battle runs: the battle ends before the state goes
    host.towerBattleRunning = true;
    TowerReplyRules::ApplyLogin(
        Parse<TowerLoginMsg>(
            R"({"Success":true,"Character":{"Id":3},"WeekMsg":{"WeekUpdated":true},"CurrentWeek":4})"),
        host, success, failure);
    // The battle must be ended while its state still exists; then the old state is cleared and the
    // new one made from character 3. The week is set last on the tower, so it reaches the new
    // state and not the old one.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"host EndTowerBattle", "host ClearTowerState",
                                        "host CreateTowerState 3", "new Week 4", "host Items"}));
    // One success call per accepted login, with the reply passed on: 3, 3 and then 4.
    EXPECT_EQ(weeks, (std::vector<std::int32_t>{3, 3, 4}));

    journal.clear();
    // A refused login runs the failure callback and leaves the existing state alone, although the
    // reply names a character.
    TowerReplyRules::ApplyLogin(Parse<TowerLoginMsg>(R"({"Success":false,"Character":{"Id":9}})"),
                                host, success, failure);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"failure"}));
}

TEST_F(TowerRepliesTest, BoxOpeningsChangeOnlyThePresentSlotsOfTheirKind) {
    // Slot 0 holds skill 1 and slot 1 holds skill 3. Slot 2 is empty.
    tower.skills = {{0, 1}, {1, 3}};
    TowerReplyRules::ApplyBoxOpening(
        Config::TowerBoxType::Skill, 8,
        Parse<TowerBoxMsg>(R"({"Success":true,"Skill2":{"ID":3,"Level":4,"Rune":31},
                                                         "Skill3":{"ID":6,"Level":1},"Supporter1":{"ID":9},"Exp":300,"CurrentLevel":5})"),
        tower, [&] { calls.push_back("success"); }, failure);
    // Skill1 is absent, so slot 0 is untouched. Skill2 has the id already in slot 1 and updates
    // it; Skill3 meets the empty slot 2 and replaces it, with a missing rune read as 0. Supporter1
    // is ignored because the box was a skill box. UpdateBuffData comes last, after the slots and
    // the level have changed.
    EXPECT_EQ(journal, (std::vector<std::string>{"RemoveBox 8", "UpdateSkill 1 3/4/31",
                                                 "ReplaceSkill 2 6/1/0", "Exp 300", "Level 5",
                                                 "UpdateBuffData"}));

    journal.clear();
    // Only slot 2 holds supporter 5, while the reply names id 5 for both slot 0 and slot 2.
    tower.supporters = {{2, 5}};
    TowerReplyRules::ApplyBoxOpening(
        Config::TowerBoxType::Supporter, 9,
        Parse<TowerBoxMsg>(
            R"({"Success":true,"Supporter1":{"ID":5},"Supporter3":{"ID":5,"Level":2}})"),
        tower, nullptr, failure);
    // Ids are compared slot by slot: slot 0 is replaced although supporter 5 already sits in slot
    // 2. Exp and CurrentLevel are missing from the reply and are still written, as 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"RemoveBox 9", "ReplaceSupporter 0 5",
                                                 "UpdateSupporter 2 5", "Exp 0", "Level 0",
                                                 "UpdateBuffData"}));

    journal.clear();  // an artifact reply without its artifact keeps the one the character has
    TowerReplyRules::ApplyBoxOpening(Config::TowerBoxType::Weapon, 10,
                                     Parse<TowerBoxMsg>(R"({"Success":true,"Exp":1})"), tower,
                                     nullptr, failure);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"RemoveBox 10", "Exp 1", "Level 0", "UpdateBuffData"}));
    journal.clear();
    TowerReplyRules::ApplyBoxOpening(
        Config::TowerBoxType::Weapon, 10,
        Parse<TowerBoxMsg>(R"({"Success":true,"Artifact":{"ID":1005,"Level":2}})"), tower, nullptr,
        failure);
    // Index 1 is the line right after "RemoveBox 10", so the artifact is set before the experience
    // and the level.
    EXPECT_EQ(journal[1], "Artifact 1005/2");
}

// The box is removed before Success is looked at. Skill1 in the refused reply changes nothing, and
// the failure callback runs in place of success.
TEST_F(TowerRepliesTest, ARefusedBoxOpeningStillDropsTheBox) {
    TowerReplyRules::ApplyBoxOpening(
        Config::TowerBoxType::Rune, 12,
        Parse<TowerBoxMsg>(R"({"Success":false,"Message":"gone","Skill1":{"ID":4}})"), tower,
        [&] { calls.push_back("success"); }, failure);
    EXPECT_EQ(journal, (std::vector<std::string>{"RemoveBox 12"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"failure"}));
}

// The callback runs only when DefineTowerBox answers true. Box 3 is held and box 4 is not, so a
// definition for a box the tower no longer has ends without a callback.
TEST_F(TowerRepliesTest, BoxDefinitionAnswersOnlyForAHeldBox) {
    tower.heldBoxes[3] = true;
    std::vector<std::uint32_t> defined;
    const auto callback = [&](const TowerBoxProto& box) { defined.push_back(box.id()); };
    TowerReplyRules::ApplyDefineBox(
        Parse<TowerBoxProto>(R"({"Id":3,"RewardType":3,"Runes":[31,32]})"), tower, callback);
    TowerReplyRules::ApplyDefineBox(Parse<TowerBoxProto>(R"({"Id":4,"RewardType":3})"), tower,
                                    callback);
    EXPECT_EQ(defined, (std::vector<std::uint32_t>{3}));
}

TEST_F(TowerRepliesTest, PassivePurchaseAddsANewPassiveAndRaisesAnOwnedOne) {
    const auto reply = Parse<TowerBuyPassiveMsg>(
        R"({"Success":true,"MagicCore":40,"MagicCoreConsume":160,"TargetPassive":{"Id":7,"Level":1}})");
    TowerReplyRules::ApplyBuyPassive(7, reply, tower, [&] { calls.push_back("success"); });
    // The recorder's AddPassive stores nothing, so ownership is set by hand. This is what sends
    // the second purchase to SetPassiveLevel.
    tower.passives[7] = true;
    TowerReplyRules::ApplyBuyPassive(
        7,
        Parse<TowerBuyPassiveMsg>(
            R"({"Success":true,"MagicCore":10,"MagicCoreConsume":190,"TargetPassive":{"Id":7,"Level":2}})"),
        tower, [&] { calls.push_back("success"); });
    // Both magic core amounts are taken from the reply as they stand, not worked out from the
    // price, and are written before the passive.
    EXPECT_EQ(journal, (std::vector<std::string>{"MagicCore 40", "MagicCoreConsume 160",
                                                 "AddPassive 7/1", "MagicCore 10",
                                                 "MagicCoreConsume 190", "PassiveLevel 7/2"}));
    journal.clear();
    TowerReplyRules::ApplyBuyPassive(7, Parse<TowerBuyPassiveMsg>(R"({"Success":false})"), tower,
                                     [&] { calls.push_back("success"); });
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(calls.size(), 2u);  // a refused purchase tells the caller nothing
}

TEST_F(TowerRepliesTest, RebirthResetsTheCharacterInOrderAndReportsTheMagicCoresGained) {
    // The reply brings 450, so the gain reported is 450 - 500 = -50. The old amount must be read
    // before SetMagicCore replaces it.
    tower.magicCore = 500;
    // The reply carries no report time; the expected LastReport of 08:00:00 comes from the client
    // clock set here.
    Flint::ClientTime::setTime(
        platform::DateTime(2024, 6, 1, 8, 0, 0, platform::DateTimeKind::Utc));
    std::vector<double> gains;
    TowerReplyRules::ApplyRebirth(
        Parse<TowerRebirthMsg>(
            R"({"Success":true,"MagicCore":450,"Floor":3,"CurrentLevel":1,"Exp":0,"TowerBoxes":[{"Id":1}],
                                 "Items":[{"ID":100011,"Count":"9"}]})"),
        tower, host, [&](double gained) { gains.push_back(gained); });
    // The popup is held from the first change to the last, and the items follow only after its
    // release. The character gets artifact 1000 and skills 1 and 3 at level 1, with the other
    // slots emptied. Old boxes must go before the reply's box 1 is added, or it would be removed
    // with them.
    EXPECT_EQ(journal,
              (std::vector<std::string>{
                  "host HoldPopup", "Floor 3", "host TowerFloor 3", "MagicCore 450",
                  "Artifact 1000/1", "ReplaceSkill 0 1/1/0", "ReplaceSkill 1 3/1/0",
                  "ReplaceSkill 2 none", "ReplaceSupporter 0 none", "ReplaceSupporter 1 none",
                  "ReplaceSupporter 2 none", "RemoveAllBoxes", "LastReport 2024-06-01T08:00:00Z",
                  "Exp 0", "Level 1", "AddBox 1", "host ReleasePopup", "host Items 100011=9"}));
    // The gain is signed: a rebirth that leaves fewer magic cores is reported as negative and not
    // raised to 0.
    EXPECT_EQ(gains, (std::vector<double>{-50}));
}

}  // namespace
}  // namespace Orvex::Data
