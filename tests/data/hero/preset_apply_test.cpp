// Test hero presets: look-up by promotion level and rank, and Apply on character records (growth,
// equipment kept or drawn, blessing pieces, skills, supporters with artifacts and god words,
// artifacts, the gem socket order), all or nothing.
#include <deque>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "battle_point_fixture.h"
#include "data/core/CharacterData.h"
#include "data/core/ItemTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/hero/TestHeroDataTable.h"
#include "data/hero/TestSupportGodWordTable.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Config::BattlePointTest {
namespace {

using Data::CharacterData;
using Data::CharacterDataProto;

// Hands out scripted draws and notes the bound of each.
class Draws final : public Data::RandomSource {
public:
    // The script is copied into a deque because draws are taken off the front.
    explicit Draws(std::vector<std::int32_t> draws) : draws_(draws.begin(), draws.end()) {}
    // The scripted number is returned without comparing it to max. A test must script values from
    // 0 to max - 1 itself, as the tests use the result as an index into max candidates.
    std::int32_t Next(std::int32_t max) override {
        // Noted before the script is checked, so a draw that throws still leaves its bound behind.
        bounds.push_back(max);
        // Running out is an error instead of a default value, so an extra draw makes the test
        // fail.
        if (draws_.empty())
            throw std::logic_error("no scripted draw left");
        const std::int32_t r = draws_.front();
        draws_.pop_front();
        return r;
    }
    // In call order; tests compare the whole list, which pins both the number of draws and the
    // candidates behind each.
    std::vector<std::int32_t> bounds;

private:
    std::deque<std::int32_t> draws_;
};

// Gem key used by the table rows and the expected sockets alike: Gem(2, 3) is 2003. Keys stay
// distinct as long as level is below 1000; the table goes up to 10.
std::uint32_t Gem(std::uint32_t type, std::uint32_t level) {
    return 1000 * type + level;
}

// Fixture for applying presets to character records. SetUp publishes a small set of tables; a test
// then takes a preset from Empty, fills in the parts it is about, publishes it with Presets and
// applies it to a Record. The expected ids and experience values in the tests come straight from
// the rows in SetUp, so the two have to change together.
class PresetApplyTest : public HeroTables {
protected:
    void SetUp() override {
        // A rank begins at the Exp listed for the rank before it: rank 2 of level 2 begins at 500,
        // not at 1200.
        Load<HeroUpgradeTable>(
            R"({"Contents":{"1":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":2,"Exp":250},{"Rank":3,"Exp":450}]},
      "2":{"RankExp":[{"Rank":1,"Exp":500},{"Rank":2,"Exp":1200},{"Rank":3,"Exp":2100}]}}})");
        // The stage is the first whose BestRank is not below the rank. At level 2, rank 1 is stage
        // 1 and rank 2 is already stage 2; at level 1 a rank of 6 lies past both stages.
        Load<PromotionConfigTable>(R"({"Contents":{"1":{"Param":[{"BestRank":3},{"BestRank":5}]},
      "2":{"Param":[{"BestRank":1},{"BestRank":4}]}}})");
        // Rank 1: 101-108 in slots 1-8; rank 2: 201-208 in slots 1-8 and 209 in slot 1.
        std::string equips = R"({"Contents":{)";
        for (int s = 1; s <= 8; ++s) {
            // Every row ends in a comma, which is valid JSON only because row 209 is appended
            // after the loop.
            equips +=
                "\"10" + std::to_string(s) + "\":{\"Type\":" + std::to_string(s) + ",\"Rank\":1},";
            equips +=
                "\"20" + std::to_string(s) + "\":{\"Type\":" + std::to_string(s) + ",\"Rank\":2},";
        }
        // 209 gives slot 1 a second rank-2 row, the one place in this table where a draw has a
        // real choice.
        Load<EquipTable>(equips + R"("209":{"Type":1,"Rank":2}}})");
        // Blessing 1's pieces 601-608 (rank-4 items); 700 at position 2, listed first, is rank 3.
        std::string suits = R"({"Contents":{"700":{"Suit":1,"Position":2})";
        std::string items = R"({"Contents":{"700":{"Rank":3})";
        for (int p = 1; p <= 8; ++p) {
            suits += ",\"60" + std::to_string(p) +
                     "\":{\"Suit\":1,\"Position\":" + std::to_string(p) + "}";
            items += ",\"60" + std::to_string(p) + "\":{\"Rank\":4}";
        }
        Load<BlessSuitConfigTable>(suits + "}}");
        Load<ItemTable>(items + "}}");
        // Row order matters: empty skill slots are filled from the top. With four skills for three
        // slots, a skill already worn can be skipped and there are still enough left.
        Load<SkillUnlockTable>(
            R"({"Contents":{"1":{"SkillID":501},"2":{"SkillID":502},"3":{"SkillID":503},"4":{"SkillID":504}}})");
        // Quality 3 has two supporters, so an empty slot can be filled while the other is in use.
        // Quality 4 has 1002 alone.
        Load<SupportTable>(
            R"({"Contents":{"1001":{"Quality":3,"StartLv":1,"StartRank":1},"1002":{"Quality":4,"StartLv":1,"StartRank":1},
      "1003":{"Quality":3,"StartLv":2,"StartRank":2,"Skill":{"TalentSkill":7001}}}})");
        // A preset's star selects the row of that Rank, whose Exp becomes the supporter's: star 2
        // at quality 3 gives 300, star 1 gives 100.
        Load<SupportUpgradeTable>(
            R"({"Contents":{"3":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":2,"Exp":300},{"Rank":3,"Exp":600}]},
      "4":{"RankExp":[{"Rank":1,"Exp":150},{"Rank":2,"Exp":450}]}}})");
        // 1002 has no row on purpose: a preset that picks it together with a weapon has to fail.
        Load<TestSupportGodWordTable>(
            R"({"Contents":{"1001":{"GodWordId":11,"BlueWeapon":31,"PurpleWeapon":41,"GoldWeapon":51},
      "1003":{"GodWordId":13,"BlueWeapon":33,"PurpleWeapon":43,"GoldWeapon":53}}})");
        std::string gems = R"({"Contents":{)";
        for (std::uint32_t type = 1; type <= 3; ++type) {
            for (std::uint32_t level = 1; level <= 10; ++level) {
                // Only the very first of the thirty rows goes without a leading comma, so both
                // type and level have to be tested.
                gems += std::string(type == 1 && level == 1 ? "" : ",") + "\"" +
                        std::to_string(Gem(type, level)) +
                        "\":{\"Level\":" + std::to_string(level) +
                        ",\"Type\":" + std::to_string(type) + "}";
            }
        }
        Load<GemTable>(gems + "}}");
    }

    // A preset of everything 0: every equipment slot and team slot given, none filled.
    static OneHeroData Empty(std::uint32_t level, std::uint32_t rank) {
        OneHeroData p;
        p.set_level(level);
        p.set_rank(rank);
        for (TestEquipData* e :
             {p.mutable_equip1(), p.mutable_equip2(), p.mutable_equip3(), p.mutable_equip4(),
              p.mutable_equip5(), p.mutable_equip6(), p.mutable_equip7(), p.mutable_equip8()}) {
            // Calling mutable_equipN is what marks the slot as given; the quality of 0 then says
            // that it is empty. Apply refuses a preset in which a slot is missing altogether.
            e->set_quality(0);
        }
        // Called for their effect alone: each marks a team slot as given while leaving its fields
        // at 0.
        p.mutable_hero1();
        p.mutable_hero2();
        p.mutable_hero3();
        return p;
    }

    // Publishes the presets (keys 1, 2, ... in order) and answers the table.
    std::shared_ptr<const TestHeroDataTable> Presets(const std::vector<OneHeroData>& presets) {
        // The messages are turned into JSON and loaded like the hand-written rows, so the presets
        // pass through the same loader.
        TestHeroData table;
        std::uint32_t key = 1;
        for (const OneHeroData& p : presets) {
            auto* e = table.add_contents();
            e->set_key(key++);
            *e->mutable_value() = p;
        }
        // The shared pointer keeps this table alive for the caller even when a test publishes
        // another one later.
        return Load<TestHeroDataTable>(Data::SchemaCodec::ToJson(table));
    }

    // InitCache has to run first, since Apply throws a logic_error for a record without its
    // caches.
    static std::shared_ptr<CharacterData> Record() {
        auto c = std::make_shared<CharacterData>();
        c->InitCache();
        return c;
    }

    // As a member it exists before SetUp runs and outlives the test body.
    InstalledGearRecordTables recordTables_;
};

// Puts something into several parts of the record first, so that zeros afterwards show that Apply
// cleared them and did not merely skip them.
TEST_F(PresetApplyTest, EmptyPresetEmptiesTheBuild) {
    auto table = Presets({Empty(2, 2)});
    auto c = Record();
    CharacterDataProto& r = c->Record();
    r.set_skill1(501);
    r.set_supporter1(1001);
    for (std::uint32_t a : {2u, 3u, 9u})
        c->AddArtifact(a);
    // The equipped artifact is one of those Apply removes, so the reference to it has to be reset
    // as well.
    r.set_artifact(3);
    r.set_gem5(Gem(1, 1));
    r.set_blesssuit4(604);

    table->Apply(table->GetConfig(2, 2), *c, true);
    EXPECT_EQ(r.level(), 2u);
    EXPECT_EQ(r.currentlevel(), 2u);
    EXPECT_EQ(r.exp(), 500.0);        // where rank 2 of level 2 begins
    EXPECT_EQ(r.internallevel(), 2);  // the first stage whose BestRank reaches 2
    const std::uint32_t worn[] = {r.equip1(), r.equip2(), r.equip3(), r.equip4(),
                                  r.equip5(), r.equip6(), r.equip7(), r.equip8()};
    // An empty slot still gets an equipment entry: its id is the slot number, and eid 0 marks it
    // as holding no item.
    for (std::uint32_t n = 1; n <= 8; ++n) {
        EXPECT_EQ(worn[n - 1], n);
        ASSERT_NE(c->GetEquipById(n), nullptr);
        EXPECT_EQ(c->GetEquipById(n)->eid(), 0u);
    }
    // The fields are unsigned, so with values this small a sum of 0 means that each of them is 0.
    EXPECT_EQ(r.upgrade3() + r.equipevolvelevel3() + r.blesssuit4(), 0u);
    EXPECT_EQ(
        r.skill1() + r.skill2() + r.skill3() + r.supporter1() + r.supporter2() + r.supporter3(),
        0u);
    EXPECT_EQ(c->GetArtifactById(2), nullptr);
    EXPECT_EQ(c->GetArtifactById(3), nullptr);
    EXPECT_NE(c->GetArtifactById(9), nullptr);  // only artifacts 1 to 6 are the preset's
    EXPECT_EQ(r.artifact(), 0u);
    EXPECT_EQ(r.gem5() + r.gem24(), 0u);
}

// Levels are placed in rising order. Of n gems of a level, n / 2 rounded down are type 2 and come
// first; the rest are type 1 for attack and type 3 otherwise. Three level-1 gems thus give one of
// type 2 and two of type 1, and a single gem gives none of type 2. A negative count places
// nothing, and 12 + 12 fills all 24 sockets exactly.
TEST_F(PresetApplyTest, GemSocketOrder) {
    struct Case {
        std::vector<std::int32_t> counts;  // Gem1Count, Gem2Count, ...
        bool isAttack;
        std::vector<std::uint32_t> sockets;  // sockets from 1; the rest must be 0
    } cases[] = {
        {{3, 2}, true, {Gem(2, 1), Gem(1, 1), Gem(1, 1), Gem(2, 2), Gem(1, 2)}},
        {{3, 2}, false, {Gem(2, 1), Gem(3, 1), Gem(3, 1), Gem(2, 2), Gem(3, 2)}},
        {{1}, true, {Gem(1, 1)}},
        {{-3, 0, 2}, true, {Gem(2, 3), Gem(1, 3)}},
        {{12, 0, 0, 0, 0, 0, 0, 0, 0, 12},
         true,
         {Gem(2, 1),  Gem(2, 1),  Gem(2, 1),  Gem(2, 1),  Gem(2, 1),  Gem(2, 1),
          Gem(1, 1),  Gem(1, 1),  Gem(1, 1),  Gem(1, 1),  Gem(1, 1),  Gem(1, 1),
          Gem(2, 10), Gem(2, 10), Gem(2, 10), Gem(2, 10), Gem(2, 10), Gem(2, 10),
          Gem(1, 10), Gem(1, 10), Gem(1, 10), Gem(1, 10), Gem(1, 10), Gem(1, 10)}},
    };
    for (const Case& k : cases) {
        OneHeroData p = Empty(1, 1);
        const auto* reflection = p.GetReflection();
        for (std::size_t i = 0; i < k.counts.size(); ++i) {
            // The position in counts is the gem level minus 1, so the first number goes to
            // Gem1Count.
            reflection->SetInt32(
                &p, p.GetDescriptor()->FindFieldByName("Gem" + std::to_string(i + 1) + "Count"),
                k.counts[i]);
        }
        auto table = Presets({p});
        auto c = Record();
        for (int s = 1; s <= 24; ++s) {
            // 77 is no gem of the table, so a socket that Apply leaves untouched shows up in the
            // comparison.
            c->Record().GetReflection()->SetUInt32(
                &c->Record(),
                CharacterDataProto::descriptor()->FindFieldByName("Gem" + std::to_string(s)), 77);
        }
        table->Apply(table->GetConfig(1, 1), *c, k.isAttack);
        const auto gems = c->GetEquipedGems();
        std::vector<std::uint32_t> expected = k.sockets;
        // The cases list the filled sockets only; the remainder up to 24 must be 0.
        expected.resize(24, 0);
        EXPECT_EQ(std::vector<std::uint32_t>(gems.begin(), gems.end()), expected);
    }
}

// The preset's quality is the equipment rank wanted. A held item stays if it has that rank, and
// otherwise a row of that rank and slot is drawn. The evolve level grows by one for each full ten
// levels: 25 gives 2, 9 gives 0 and 10 gives 1.
TEST_F(PresetApplyTest, EquipmentKeptOrDrawn) {
    OneHeroData p = Empty(1, 1);
    p.mutable_equip1()->set_quality(2);
    p.mutable_equip1()->set_equiplv(25);
    p.mutable_equip2()->set_quality(2);
    p.mutable_equip2()->set_equiplv(9);
    p.mutable_equip3()->set_quality(2);
    p.mutable_equip3()->set_equiplv(10);
    auto table = Presets({p});
    auto c = Record();
    Data::EquipProto held;
    held.set_id(1);
    held.set_eid(209);  // rank 2, slot 1: kept
    c->AddEquip(held);
    held.set_id(2);
    held.set_eid(102);  // rank 1: drawn anew
    c->AddEquip(held);
    // Slot 2 draws among the rank-2 rows of slot 2 (202 alone); slot 3 holds nothing and draws 203.
    // The source is asked once per draw: the record replays the trial's draws.
    Draws draws({0, 0});
    table->Apply(table->GetConfig(1, 1), *c, true, draws);
    // Two entries for three filled slots: slot 1 keeps its item and asks for nothing, while a
    // single candidate still costs a draw with bound 1.
    EXPECT_EQ(draws.bounds, (std::vector<std::int32_t>{1, 1}));
    const CharacterDataProto& r = c->Record();
    EXPECT_EQ(c->GetEquipById(1)->eid(), 209u);
    EXPECT_EQ(c->GetEquipById(2)->eid(), 202u);
    EXPECT_EQ(c->GetEquipById(3)->eid(), 203u);
    EXPECT_EQ(c->GetEquipById(1)->level(), 25u);
    EXPECT_EQ(c->GetEquipById(1)->droplevel(), 1u);
    EXPECT_EQ(c->GetEquipById(1)->quality(), 2u);
    EXPECT_EQ(r.upgrade1(), 25u);
    EXPECT_EQ(r.equipevolvelevel1(), 2u);
    EXPECT_EQ(r.upgrade2(), 9u);
    EXPECT_EQ(r.equipevolvelevel2(), 0u);
    EXPECT_EQ(r.equipevolvelevel3(), 1u);

    // With two rows to draw from, the draw picks among them in table order.
    OneHeroData two = Empty(1, 1);
    two.mutable_equip1()->set_quality(2);
    auto again = Presets({two});
    auto d = Record();
    // Index 1 picks the second candidate, so the result differs from what taking the first row
    // would give.
    Draws second({1});
    again->Apply(again->GetConfig(1, 1), *d, true, second);
    EXPECT_EQ(second.bounds, (std::vector<std::int32_t>{2}));  // 201 and 209
    EXPECT_EQ(d->GetEquipById(1)->eid(), 209u);
}

TEST_F(PresetApplyTest, BlessingPiecesSkillsAndArtifacts) {
    OneHeroData p = Empty(2, 1);  // level 2, stage 1: blessing 1
    p.set_bless(3);
    p.set_spell1(4);
    p.set_spell2(5);
    p.set_spell3(6);
    p.set_weapon2(7);
    // The accessor ends in an underscore because union is a C++ keyword.
    p.set_union_(3);
    auto table = Presets({p});
    auto c = Record();
    CharacterDataProto& r = c->Record();
    // Position 6 lies beyond the three pieces of the preset, so this one has to be taken off.
    r.set_blesssuit6(606);
    r.set_skill1(503);
    // The skill is both owned and worn, which is the condition for slot 1 to keep it.
    c->AddSkill(503);
    table->Apply(table->GetConfig(2, 1), *c, true);
    EXPECT_EQ(r.internallevel(), 1);
    EXPECT_EQ(r.guildlevel(), 3u);
    // Positions 1-3 take the rank-4 piece (602, not the rank-3 700 listed before it), 4-8 empty.
    EXPECT_EQ((std::vector<std::uint32_t>{r.blesssuit1(), r.blesssuit2(), r.blesssuit3(),
                                          r.blesssuit4(), r.blesssuit6()}),
              (std::vector<std::uint32_t>{601, 602, 603, 0, 0}));
    // Slot 1 keeps its skill; slots 2 and 3 take the first learnable skills not yet in a slot.
    EXPECT_EQ((std::vector<std::uint32_t>{r.skill1(), r.skill2(), r.skill3()}),
              (std::vector<std::uint32_t>{503, 501, 502}));
    // Levels follow the slot and not the skill id: 503 sits in slot 1 and takes the 4 of spell1,
    // although it is the last of the three in the table.
    EXPECT_EQ(c->GetSkillById(503)->level(), 4u);
    EXPECT_EQ(c->GetSkillById(501)->level(), 5u);
    EXPECT_EQ(c->GetSkillById(502)->level(), 6u);
    ASSERT_NE(c->GetArtifactById(2), nullptr);
    EXPECT_EQ(c->GetArtifactById(2)->level(), 7u);
}

// The first team slot is occupied and has an old god word, the second is empty. Artifacts and god
// words are stored under the number of the slot, so slot 2 uses artifact entry 2.
TEST_F(PresetApplyTest, SupportersWithArtifactsAndGodWords) {
    OneHeroData p = Empty(1, 1);
    TestSupporterData* h1 = p.mutable_hero1();
    h1->set_quality(4);  // the slot holds 1001 already: kept, whatever its quality
    h1->set_lv(3);
    h1->set_star(2);
    h1->set_weaponq(4);
    h1->set_weaponstar(5);
    h1->set_jujulv(2);
    h1->set_juju1(1);
    // A 2 does not count as inserted; of the six flags only those given as 1 come out true.
    h1->set_juju2(2);
    h1->set_juju6(1);
    TestSupporterData* h2 = p.mutable_hero2();
    h2->set_quality(3);  // empty slot: the first of quality 3 not yet in a slot (1003)
    h2->set_lv(2);
    h2->set_star(1);
    h2->set_weaponq(7);  // no such quality: artifact id 0
    h2->set_weaponstar(3);
    auto table = Presets({p});
    auto c = Record();
    CharacterDataProto& r = c->Record();
    r.set_supporter1(1001);
    c->AddSupporter(1001);
    c->GetSupporterById(1001)->set_skilllevel(5);
    Data::GodWordProto existing;
    existing.set_id(1);
    existing.set_eid(99);
    // Part 3 is not in the preset, so this flag has to be cleared when the entry is reused.
    existing.set_inserted3(true);
    c->AddGodWord(1, existing);

    table->Apply(table->GetConfig(1, 1), *c, true);
    EXPECT_EQ((std::vector<std::uint32_t>{r.supporter1(), r.supporter2(), r.supporter3()}),
              (std::vector<std::uint32_t>{1001, 1003, 0}));
    const Data::SupporterProto& s1 = *c->GetSupporterById(1001);
    EXPECT_EQ(s1.skilllevel(), 2u);
    EXPECT_EQ(s1.level(), 6u);
    EXPECT_EQ(s1.exp(), 300u);  // where rank 3 of quality 3 begins
    EXPECT_EQ(s1.supporterartifact(), 1u);
    EXPECT_EQ(s1.godwordid(), 1u);
    EXPECT_EQ(c->GetSupporterArtifact(1)->eid(), 41u);  // the purple weapon
    EXPECT_EQ(c->GetSupporterArtifact(1)->level(), 5u);
    const Data::GodWordProto& g = *c->GetGodWord(1);
    EXPECT_EQ(g.eid(), 11u);
    EXPECT_EQ(g.level(), 2u);
    EXPECT_EQ((std::vector<bool>{g.inserted1(), g.inserted2(), g.inserted3(), g.inserted4(),
                                 g.inserted5(), g.inserted6()}),
              (std::vector<bool>{true, false, false, false, false, true}));
    EXPECT_EQ(r.godwords_size(), 1);  // the entry already there is reused

    const Data::SupporterProto& s2 = *c->GetSupporterById(1003);
    EXPECT_EQ(s2.exp(), 100u);
    EXPECT_EQ(s2.supporterartifact(), 2u);
    // An unknown weapon quality does not make Apply fail: the entry is created with eid 0 and
    // still takes the level of 3.
    EXPECT_EQ(c->GetSupporterArtifact(2)->eid(), 0u);
    EXPECT_EQ(c->GetSupporterArtifact(2)->level(), 3u);
    // The second team slot sets no juju field, so it gets no god word, although 1003 has a
    // GodWordId in its test row.
    EXPECT_EQ(s2.godwordid(), 0u);
    EXPECT_EQ(c->GetGodWord(2), nullptr);
}

TEST_F(PresetApplyTest, LookUpAndFailuresLeaveTheRecordAsItWas) {
    OneHeroData first = Empty(1, 1);
    // The two presets share level and rank; this number is what tells them apart in the result.
    first.set_union_(1);
    OneHeroData second = Empty(1, 1);
    second.set_union_(2);
    auto table = Presets({first, second, Empty(1, 2)});
    EXPECT_EQ(table->GetConfig(1, 1).union_(), 2u);  // the later of two presets wins
    EXPECT_EQ(table->Key(table->GetConfig(1, 1)), 2u);
    EXPECT_THAT([&] { table->GetConfig(3, 7); }, Fails("没有level为3，rank为7的配置"));

    struct Case {
        const char* what;
        void (*change)(OneHeroData&);
    } cases[] = {
        {"25 gems",
         [](OneHeroData& p) {
             // 20 + 5 is one more than the 24 sockets.
             p.set_gem1count(20);
             p.set_gem2count(5);
         }},
        {"a supporter quality without supporters",
         [](OneHeroData& p) { p.mutable_hero3()->set_quality(9); }},
        {"no test row for the supporter",
         [](OneHeroData& p) {
             // Quality 4 leads to 1002, the supporter without a test row.
             p.mutable_hero1()->set_quality(4);
             p.mutable_hero1()->set_weaponq(3);
         }},
        {"a missing equipment slot", [](OneHeroData& p) { p.clear_equip8(); }},
        {"a rank beyond every stage", [](OneHeroData& p) { p.set_rank(6); }},
    };
    for (const Case& k : cases) {
        OneHeroData p = Empty(1, 1);
        // Gives the preset a skill to hand out, so a half-finished Apply would have something to
        // leave in the record.
        p.set_spell1(3);
        k.change(p);
        auto presets = Presets({p});
        auto c = Record();
        c->Record().set_gem3(5);
        // Comparing the serialized record covers its stored fields at once, without naming them.
        const std::string before = c->Record().SerializeAsString();
        // The preset is taken by position because one case changes its rank to 6, where a look-up
        // for level 1 and rank 1 would find nothing.
        EXPECT_ANY_THROW(presets->Apply(presets->Data().contents(0).value(), *c, true)) << k.what;
        EXPECT_EQ(c->Record().SerializeAsString(), before) << k.what;
    }
    // A record whose caches are not built is refused before anything changes.
    auto table2 = Presets({Empty(1, 1)});
    CharacterData bare;
    EXPECT_THROW(table2->Apply(table2->GetConfig(1, 1), bare, true), std::logic_error);
    // Compared with a new record, so the check does not depend on what the default level is.
    EXPECT_EQ(bare.Record().level(), CharacterData().Record().level());
}

}  // namespace
}  // namespace Orvex::Config::BattlePointTest
