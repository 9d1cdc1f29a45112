// The raid managers' rules that need no battle: where a resumed group raid starts, the statistics
// as reported, the hint story after a loss; the world-boss manager's fight from its join and pushes;
// the grade rows of the boss pages.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Configs/TeamWork.pb.h"
#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "battle/flow/BattleInfo.h"
#include "features/modes/raid/GroupRaid.h"
#include "features/modes/raid/WorldBossGradeRule.h"
#include "features/modes/raid/WorldBossManager.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Raid {
namespace {

using Data::SchemaCodec;

// Every error line written while it lives.
class Errors {
public:
    // The sink captures this, so the object has to stay where it was built until its destructor
    // puts the earlier sink back.
    Errors() {
        _previous = Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                // Lines of other levels are dropped, not handed on to the previous sink, so they
                // go unseen while an Errors lives.
                if (level == platform::LogType::Error)
                    lines.emplace_back(line);
            });
    }
    // Each instance restores the sink it found, so nested ones must end in reverse order, as block
    // scopes do.
    ~Errors() { Flint::FlintLog::SetSink(_previous); }
    // Counts lines, not occurrences: a line holding the text twice still adds one.
    int Naming(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    Flint::FlintLog::Sink _previous;
};

TEST(RaidManagerTest, AResumedRaidStartsAfterItsDefeatedBosses) {
    // Four groups with bosses at indexes 1 and 3. One defeated boss therefore resumes at index 2,
    // the group right after the first boss; two give index 4, one past the end.
    const auto row = SchemaCodec::ParseJson<Config::DifficultyConfig>(
        R"({"Monsters":[{"GroupId":1},{"GroupId":2,"BossId":105},{"GroupId":3},
                        {"GroupId":4,"BossId":106}]})");
    const struct {
        std::uint32_t defeated;
        std::int32_t index, start;
        const char* logged;
    } cases[] = {
        {0, 0, 0, nullptr},
        {1, 2, 2, nullptr},
        {2, 4, 3, "InitMonsterStartIndex Err:2"},  // the last boss already down: fight it again
        {3, -1, 0, "InitMonsterStartIndex Err -1 :3"},  // more than the list holds: from the start
    };
    for (const auto& c : cases) {
        // A fresh collector for each case, so that a line logged by one case cannot count in the
        // next.
        Errors errors;
        const std::int32_t index = GroupRaid::InitMonsterStartIndex(row, c.defeated);
        EXPECT_EQ(index, c.index) << c.defeated;
        // FightStart turns the raw index into one the list holds: 2 stays 2, 4 comes back to 3 and
        // -1 becomes 0.
        EXPECT_EQ(GroupRaid::FightStart(row, index), c.start) << c.defeated;
        if (c.logged != nullptr)
            EXPECT_EQ(errors.Naming(c.logged), 1) << c.defeated;
        else
            EXPECT_TRUE(errors.lines.empty()) << c.defeated;
    }
}

TEST(RaidManagerTest, StatisticsAsReported) {
    // The map is ordered by player id, so the report's entries 0, 1 and 2 checked below belong to
    // players 7, 9 and 11.
    std::map<std::uint32_t, Data::PlayerBattleInfo> infos;
    auto& ann = infos[7];
    ann.PlayerInfo = {
        .Hurted = 30, .TakedRestoreHp = 5, .TakedHurtSkill = 100, .TakeHurtNormal = 20};
    ann.SupportInfo.emplace();
    (*ann.SupportInfo)[3001] = {
        .Hurted = 1, .TakedRestoreHp = 0, .TakedHurtSkill = 8, .TakeHurtNormal = 2};
    infos[9].PlayerInfo.TakeHurtNormal = 4;  // a player no longer on the field
    // The bare subscript inserts an entry with default counters; a player who did nothing still
    // has to appear in the report.
    infos[11];                               // a teammate killed by an overkill
    // Stands in for the battlefield: 7 is alive, 11 is below zero, and an id it does not know,
    // such as 9, gets 0.
    const auto hitPoints = [](std::uint32_t id) {
        if (id == 7)
            return 250.0f;
        return id == 11 ? -33.0f : 0.0f;
    };
    const auto battle = GroupRaid::BattleInfoOf(infos, hitPoints, 42.5f);
    ASSERT_EQ(battle.playerinfos_size(), 3);
    const auto& first = battle.playerinfos(0);
    EXPECT_EQ(first.playerinfo().id(), 7u);
    // Dealt adds skill and normal damage, 100 + 20 = 120, while taken comes from Hurted and healed
    // from TakedRestoreHp.
    EXPECT_FLOAT_EQ(first.playerinfo().dealt(), 120);
    EXPECT_FLOAT_EQ(first.playerinfo().taken(), 30);
    EXPECT_FLOAT_EQ(first.playerinfo().healed(), 5);
    EXPECT_FLOAT_EQ(first.playerinfo().hp(), 250);
    EXPECT_FLOAT_EQ(first.time(), 42.5f);
    ASSERT_EQ(first.supportinfo_size(), 1);
    EXPECT_EQ(first.supportinfo(0).key(), 3001u);
    // The same sum for the supporter, 8 + 2 = 10. Its hp is reported as 0, since hit points are
    // asked for players.
    EXPECT_FLOAT_EQ(first.supportinfo(0).value().dealt(), 10);
    EXPECT_FLOAT_EQ(first.supportinfo(0).value().hp(), 0);
    EXPECT_FLOAT_EQ(battle.playerinfos(1).playerinfo().hp(), 0);
    // The overkill's -33 is reported as 0, never as negative hit points.
    EXPECT_FLOAT_EQ(battle.playerinfos(2).playerinfo().hp(), 0);
}

TEST(RaidManagerTest, TheHintStoryAfterALoss) {
    // FailStoryOf passes the predicate a supporter id and a skill id. An answer of true brings the
    // hint story, false means nothing is missing.
    const auto none = [](std::uint32_t, std::uint32_t) { return false; };
    const auto emptySlot = [](std::uint32_t supporter, std::uint32_t) { return supporter == 0; };
    // True for this one pair alone, so getting story 2710 below proves that supporter 13 was asked
    // about with skill 10001.
    const auto locked13 = [](std::uint32_t supporter, std::uint32_t skill) {
        return supporter == 13 && skill == 10001;
    };
    EXPECT_EQ(GroupRaid::FailStoryOf(1, 0, emptySlot), 2700u);
    EXPECT_EQ(GroupRaid::FailStoryOf(2, 0, locked13), 2710u);
    EXPECT_EQ(GroupRaid::FailStoryOf(3, 0, emptySlot), 2720u);
    EXPECT_EQ(GroupRaid::FailStoryOf(1, 0, none), 0u);       // the supporter is ready
    EXPECT_EQ(GroupRaid::FailStoryOf(2, 3, emptySlot), 0u);  // level 3
    EXPECT_EQ(GroupRaid::FailStoryOf(2, 1, emptySlot), 0u);  // level 2, hard
    EXPECT_EQ(GroupRaid::FailStoryOf(4, 0, emptySlot), 0u);
}

class WorldBossManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before the manager is created, because a reset afterwards would take the new object
        // away with the old ones.
        platform::Engine::Instance().Reset();
        manager =
            platform::GameObject::Create("WorldBossManager")->AddComponent<WorldBossManager>();
        // The player's own id. It differs from the members 5, 6 and 8 used below, and the push
        // that names ID 1 relies on it.
        Data::UserData::Instance().ID()->SetValue(1);
        // BossHpValue is the full amount and BossHpPercent what is left of it: 2,000,000 at 50
        // percent starts the fight at 1,000,000.
        joined = SchemaCodec::ParseJson<Message::WorldBossMsg>(
            R"({"Success":true,"BossId":2,"BossHpPercent":50,"BossHpValue":2000000,
                "Members":[{"ID":5,"Name":"Bob"}]})");
        manager->OnReceiveDamage = [this](float hp) { damage.push_back(hp); };
        manager->OnPlayerQuit = [this](std::uint32_t id) { quits.push_back(id); };
        manager->OnPlayerJoin = [this](const Data::SimpleUserData& p) { joins.push_back(p.id()); };
    }
    void TearDown() override {
        // The user data is a singleton, so the id set above would otherwise reach the next test.
        Data::UserData::Instance().Clear();
        platform::Engine::Instance().Reset();
    }
    // Fields left out of the JSON keep their protobuf defaults, so a push without Success would
    // count as refused.
    void Push(const std::string& json) {
        manager->ReceiveMessage(SchemaCodec::ParseJson<Message::WorldBossMsg>(json));
    }

    WorldBossManager* manager = nullptr;
    Message::WorldBossMsg joined;
    std::vector<float> damage;
    std::vector<std::uint32_t> quits, joins;
};

TEST_F(WorldBossManagerTest, PushesMoveTheFight) {
    {
        Errors errors;  // no battle manager in this test: the fight is held, no battle starts
        manager->Join(0, joined);
    }
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), 1'000'000.0f);
    EXPECT_EQ(manager->GuildMembers().count(5), 1u);
    ASSERT_NE(manager->JoinedData(), nullptr);

    Push(R"({"Success":true,"Damage":0.01})");
    // Damage is a fraction of the full amount, not of what is left: 0.01 of 2,000,000 is 20,000,
    // and 1,000,000 - 20,000 = 980,000.
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), 980'000.0f);
    // The callback hears hit points, not the fraction that was pushed.
    EXPECT_EQ(damage, std::vector<float>{20'000.0f});
    Push(R"({"Success":true,"Damage":0})");
    // A negative fraction must not heal the boss; like zero, it does not reach the callback.
    Push(R"({"Success":true,"Damage":-0.5})");
    Push(R"({"Success":false,"Damage":0.2,"QuitedUser":[5]})");  // refused: nothing at all
    EXPECT_EQ(damage.size(), 1u);
    EXPECT_TRUE(quits.empty());

    Push(R"({"Success":true,"QuitedUser":[8,5]})");  // 8 was never there
    EXPECT_EQ(quits, std::vector<std::uint32_t>{5});
    Push(R"({"Success":true,"JoinedUser":{"ID":6,"Name":"Cy"}})");
    Push(R"({"Success":true,"JoinedUser":{"ID":6,"Name":"Cyd"}})");  // again: replaced, told again
    EXPECT_EQ(joins, (std::vector<std::uint32_t>{6, 6}));
    EXPECT_EQ(manager->GuildMembers().at(6).name(), "Cyd");

    {
        Errors errors;
        // NaN fails every ordered comparison, so it needs a check of its own; once subtracted, it
        // would leave the boss's hit points NaN for good.
        Push(R"({"Success":true,"Damage":"NaN"})");
        // The push is dropped whole: its 0.1 would have taken 200,000, yet the hit points stay at
        // 980,000 and no join is told.
        Push(R"({"Success":true,"Damage":0.1,"JoinedUser":{"ID":1}})");  // the player's own join
        EXPECT_EQ(errors.lines.size(), 2u);
    }
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), 980'000.0f);
    EXPECT_EQ(joins.size(), 2u);
    EXPECT_EQ(manager->GuildMembers().count(1), 0u);

    // Members and callbacks go, while the joined data and the boss's hit points remain for whoever
    // reads the result afterwards.
    manager->ClearAndReset();
    EXPECT_TRUE(manager->GuildMembers().empty());
    EXPECT_FALSE(manager->OnReceiveDamage);
    EXPECT_NE(manager->JoinedData(), nullptr);  // the last fight stays readable
    EXPECT_FLOAT_EQ(manager->CurrentBossHp(), 980'000.0f);
}

TEST_F(WorldBossManagerTest, AReportBeforeAnyJoinSendsNothing) {
    auto sent = manager->Report({}, {}, {});
    // Completed at once, with a null result: there is no reply to wait for, so callers must be
    // ready for null.
    ASSERT_TRUE(sent.IsCompleted());
    EXPECT_EQ(sent.Result(), nullptr);
    EXPECT_TRUE(manager->OnReceiveDamage);  // nothing cleared
}

TEST(WorldBossGradeRuleTest, GradeNamesAndRows) {
    platform::Engine::Instance().Reset();
    // Outside D to SSS the name is D's.
    EXPECT_EQ(WorldBossGradeRule::GetGradeName(7), WorldBossGradeRule::GetGradeName(0));
    // Negative grades fall back just as too large ones do, so both ends of the range are covered.
    EXPECT_EQ(WorldBossGradeRule::GetGradeName(-1), WorldBossGradeRule::GetGradeName(0));

    auto* row = platform::GameObject::Create("Rule")->AddComponent<WorldBossGradeRule>();
    // Every label gets its own object, because Init shows and hides the grade names one by one
    // through their objects.
    const auto label = [](const std::string& name) {
        return platform::GameObject::Create(name)->AddComponent<platform::ui::UiLabel>();
    };
    row->_level = label("Level");
    // Eight slots for the five grades configured below, so that Init also has spare ones to hide.
    for (int i = 0; i < 8; ++i) {
        row->_gradeName.push_back(label("Name" + std::to_string(i)));
        row->_gradeDamage.push_back(label("Damage" + std::to_string(i)));
    }
    row->_bg = label("Bg");
    const auto cfg = SchemaCodec::ParseJson<Config::WorldBossReward>(
        R"({"Rank":3,"Grade":[{"Damage":1000},{"Damage":2500.4},{"Damage":5000},
                               {"Damage":9000},{"Damage":20000}]})");
    row->Init(cfg);
    EXPECT_EQ(row->_level->Text(), "Rank3");
    // Damage is printed as a whole number: 2500.4 reads 2500.
    EXPECT_EQ(row->_gradeDamage[1]->Text(), "2500");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(row->_gradeName[i]->GetGameObject()->ActiveSelf(), i < 5) << i;
    // The line count rounds up: the fifth grade takes a third line alone.
    EXPECT_EQ(row->_bg->Height(), 99);  // three lines of two grades
    // This test has no fixture to tear down, so it removes its own objects from the engine.
    platform::Engine::Instance().Reset();
}

}  // namespace
}  // namespace Orvex::Raid
