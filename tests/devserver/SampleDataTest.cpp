// The local server's sample tables, read through the client's own table readers: every buff row
// means what its users take it for, and every row the sample world refers to is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/ItemTable.h"
#include "data/core/SystemLimitTable.h"
#include "battle/skills/SkillRegistry.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/BlessTable.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipDropConfigTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/gear/SupporterRecord.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/TestHeroDataTable.h"
#include "data/hero/SkillTable.h"
#include "data/hero/StatusTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/MonsterTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/TowerStageTable.h"
#include "data/idle/TowerSupporterTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/ResourceRaidTable.h"
#include "data/modes/SingleBossTable.h"
#include "data/modes/StageTable.h"
#include "data/modes/TeamWorkSoloTable.h"
#include "data/modes/TeamWorkTable.h"
#include "data/modes/WorldBossTable.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/MenuRouteTable.h"
#include "data/hero/RandomNameTable.h"
#include "data/gear/ShowTable.h"
#include "framework/schema/SchemaCodec.h"
#include "data/progression/StoryTable.h"
#include "data/progression/SublineTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/DrawProbNewYearTable.h"
#include "data/shop/GiftChargeTable.h"
#include "data/social/EncounterTable.h"
#include "data/social/GuildBossTable.h"
#include "data/social/SociatyTable.h"
#include "devserver/state/SampleCharacter.h"
#include "support/CheckoutPaths.h"
#include "support/TableRows.h"

namespace {

using namespace Orvex::Config;

// Attribute ids by what their users do with them.
constexpr std::uint32_t kAttack = 100;
constexpr std::uint32_t kAttackCoefficient = 102;
constexpr std::uint32_t kAttacksPerSecond = 103;
constexpr std::uint32_t kHp = 105;
constexpr std::uint32_t kSkillAttack = 110;
constexpr std::uint32_t kCritChance = 113;
constexpr std::uint32_t kArmour = 117;

// The Simplified (column 3) or Traditional (column 4) text of each key of the local server's
// language sheet (neither holds a comma, so the plain split reaches them).
std::map<std::string, std::string> SheetTexts(std::size_t column = 3) {
    std::ifstream in(::TestSupport::SourceDir() +
                     "/tools/devserver/data/static/OXConfig/languages.csv");
    std::map<std::string, std::string> texts;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        for (std::size_t from = 0;;) {
            const auto comma = line.find(',', from);
            cells.push_back(line.substr(from, comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        if (cells.size() > column)
            texts[cells[0]] = cells[column];
    }
    return texts;
}

class SampleDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        buffs = rows.LoadSample<BuffsPropertyTable>();
        supporters = rows.LoadSample<SupportTable>();
        monsters = rows.LoadSample<MonsterPropertyTable>();
        grades = rows.LoadSample<MonsterTable>();
        ranks = rows.LoadSample<HeroUpgradeTable>();
        stages = rows.LoadSample<StageTable>();
        maps = rows.LoadSample<MapStyleConfigTable>();
        early = rows.LoadSample<ResEarly30Table>();
        limits = rows.LoadSample<SystemLimitTable>();
        items = rows.LoadSample<ItemTable>();
        skills = rows.LoadSample<SkillTable>();
        systems = rows.LoadSample<SystemUnlockConfigTable>();
        rows.LoadSample<UnlockConditionsTable>();
        guides = rows.LoadSample<GuideEntryConfigTable>();
    }

    // The row `id` as a user that reads it as attribute `expected`: the row exists, raises that
    // attribute and, for a multiplier or a rate, stays near 1 at every level.
    void ExpectRow(std::uint32_t id, std::uint32_t expected, const std::string& user) const {
        SCOPED_TRACE(user + " -> buff row " + std::to_string(id));
        const auto* entry = buffs->Contents().Find(id);
        ASSERT_NE(entry, nullptr) << "missing buff row";
        EXPECT_EQ(BuffsPropertyTable::GetBuffId(entry->value()), expected);
        if (expected == kAttackCoefficient || expected == kAttacksPerSecond) {
            for (const auto& level : entry->value().buffvalue()) {
                if (level.value() < 0.5f || level.value() > 3.0f) {
                    ADD_FAILURE() << "level " << level.lv() << " is " << level.value()
                                  << ", far from 1";
                    break;
                }
            }
        }
    }

    Orvex::TestSupport::TableRows rows;
    std::shared_ptr<const BuffsPropertyTable> buffs;
    std::shared_ptr<const SupportTable> supporters;
    std::shared_ptr<const MonsterPropertyTable> monsters;
    std::shared_ptr<const MonsterTable> grades;
    std::shared_ptr<const HeroUpgradeTable> ranks;
    std::shared_ptr<const StageTable> stages;
    std::shared_ptr<const MapStyleConfigTable> maps;
    std::shared_ptr<const ResEarly30Table> early;
    std::shared_ptr<const SystemLimitTable> limits;
    std::shared_ptr<const ItemTable> items;
    std::shared_ptr<const SkillTable> skills;
    std::shared_ptr<const SystemUnlockConfigTable> systems;
    std::shared_ptr<const GuideEntryConfigTable> guides;
};

TEST_F(SampleDataTest, BuffRowsMeanWhatTheirUsersReadThemAs) {
    for (const auto& e : supporters->Contents()) {
        const auto& p = e.value().property();
        const std::string who = "supporter " + std::to_string(e.key());
        ExpectRow(p.attackspeed(), kAttacksPerSecond, who + " AttackSpeed");
        ExpectRow(p.attackratio(), kAttackCoefficient, who + " AttackRatio");
        for (auto id : p.attack())
            ExpectRow(id, kAttack, who + " Attack");
        for (auto id : p.skillpower())
            ExpectRow(id, kSkillAttack, who + " SkillPower");
        for (auto id : p.life())
            ExpectRow(id, kHp, who + " Life");
        for (auto id : p.critic())
            ExpectRow(id, kCritChance, who + " Critic");
    }
    for (const auto& e : monsters->Contents()) {
        const std::string who = "monster " + std::to_string(e.key());
        ExpectRow(e.value().attackvalue().attackpersecond(), kAttacksPerSecond,
                  who + " AttackPerSecond");
        ExpectRow(e.value().attackvalue().attackratio(), kAttackCoefficient, who + " AttackRatio");
    }
    // Grade rows are added as flat amounts: never a coefficient or a rate. A promotion level may
    // carry a coefficient or rate row only as a base, the same at every buff level: a growth
    // there would multiply the hero's attacks per level.
    std::map<std::uint32_t, std::string> flat;
    for (const auto& e : grades->Contents()) {
        for (const auto* list :
             {&e.value().normal(), &e.value().elite(), &e.value().boss(), &e.value().lord()})
            for (auto id : *list)
                flat[id] = "monster level " + std::to_string(e.key());
    }
    std::map<std::uint32_t, std::string> promoted;
    for (const auto& e : ranks->Contents())
        for (auto id : e.value().properties())
            promoted[id] = "promotion level " + std::to_string(e.key());
    for (const auto& [id, who] : flat) {
        SCOPED_TRACE(who + " -> buff row " + std::to_string(id));
        const auto* entry = buffs->Contents().Find(id);
        ASSERT_NE(entry, nullptr) << "missing buff row";
        const auto attribute = BuffsPropertyTable::GetBuffId(entry->value());
        EXPECT_NE(attribute, kAttackCoefficient);
        EXPECT_NE(attribute, kAttacksPerSecond);
    }
    for (const auto& [id, who] : promoted) {
        SCOPED_TRACE(who + " -> buff row " + std::to_string(id));
        const auto* entry = buffs->Contents().Find(id);
        ASSERT_NE(entry, nullptr) << "missing buff row";
        const auto attribute = BuffsPropertyTable::GetBuffId(entry->value());
        if (attribute != kAttackCoefficient && attribute != kAttacksPerSecond)
            continue;
        ExpectRow(id, attribute, who);
        const auto& levels = entry->value().buffvalue();
        ASSERT_FALSE(levels.empty());
        for (const auto& level : levels) {
            EXPECT_EQ(level.value(), levels[0].value())
                << "level " << level.lv() << ": a growth, not a base";
        }
    }
    // A row's description names its attribute; the name and the id agree.
    // The role page's words (物攻, 魔攻, ...), which the combat-power notice shows too.
    const std::map<std::string, std::uint32_t> named{{"物攻 ", kAttack},
                                                     {"生命值 ", kHp},
                                                     {"物防 ", kArmour},
                                                     {"暴击几率 ", kCritChance},
                                                     {"魔攻 ", kSkillAttack},
                                                     {"攻击速度 ", kAttacksPerSecond},
                                                     {"攻击系数 ", kAttackCoefficient}};
    for (const auto& e : buffs->Contents()) {
        const std::string& text = e.value().description();
        for (const auto& [name, id] : named) {
            if (text.rfind(name, 0) == 0) {
                EXPECT_EQ(BuffsPropertyTable::GetBuffId(e.value()), id)
                    << "buff row " << e.key() << " \"" << text << "\"";
            }
        }
    }
}

// The combat-power notice names a changed attribute by its weight row's term: the word the role
// page's attribute sheet shows for that attribute, with its row in the language sheet so every
// edition reads it in its own words.
TEST_F(SampleDataTest, CombatPowerRowsNameAttributesAsTheRolePageDoes) {
    const std::map<std::uint32_t, std::string> rolePage{
        {100, "物攻"},     {110, "魔攻"},     {114, "暴击"},     {201, "物穿"},
        {202, "魔穿"},     {200, "急速"},     {117, "物防"},     {118, "魔防"},
        {105, "生命值"},   {101, "物攻加成"}, {112, "魔攻加成"}, {113, "暴击几率"},
        {116, "暴击伤害"}, {104, "攻速加成"}, {133, "CD缩短"},   {127, "伤害增加"},
        {120, "伤害减免"}};
    const auto weights = rows.LoadSample<BattlePointTable>();
    const auto texts = SheetTexts();
    int named = 0;
    for (const auto& e : weights->Contents()) {
        const auto word = rolePage.find(e.value().buffid());
        if (word == rolePage.end())
            continue;
        ++named;
        SCOPED_TRACE("weight of attribute " + std::to_string(e.value().buffid()));
        EXPECT_EQ(e.value().name(), word->second);
        EXPECT_TRUE(texts.contains(e.value().name())) << "no language row";
    }
    EXPECT_GT(named, 0);
}

// A hero's battle reads its attack rate and coefficient from its promotion level's rows; a level
// without them leaves the battle to default both with an error line per fighter.
TEST_F(SampleDataTest, EveryPromotionLevelGivesAttackRateAndCoefficient) {
    ASSERT_FALSE(ranks->Contents().empty());
    for (const auto& e : ranks->Contents()) {
        std::set<std::uint32_t> attributes;
        for (auto id : e.value().properties()) {
            if (const auto* entry = buffs->Contents().Find(id))
                attributes.insert(BuffsPropertyTable::GetBuffId(entry->value()));
        }
        SCOPED_TRACE("promotion level " + std::to_string(e.key()));
        EXPECT_TRUE(attributes.contains(kAttacksPerSecond));
        EXPECT_TRUE(attributes.contains(kAttackCoefficient));
    }
}

// Promotion, guild and weekly tower buffs are skill rows whose SkillId is the attribute they add
// their first value to: the row exists, and a ratio stays a fraction (500 on the attack ratio
// multiplies the hero's attack by 501).
TEST_F(SampleDataTest, SkillRowsAddedAsBuffsAddFractionsToRatios) {
    const auto promotions = rows.LoadSample<PromotionConfigTable>();
    const auto guild = rows.LoadSample<SociatyTable>();
    const auto weekly = rows.LoadSample<TowerWeeklyBuffTable>();
    std::map<std::uint32_t, std::string> users;
    for (const auto& e : promotions->Contents())
        for (const auto& stage : e.value().param())
            for (auto id : stage.buff())
                users[id] = "promotion " + std::to_string(e.key());
    for (const auto& e : guild->Contents())
        users[e.value().skill()] = "guild level " + std::to_string(e.key());
    for (const auto& e : weekly->Contents())
        users[e.value()] = "tower week " + std::to_string(e.key());
    users.erase(0);
    ASSERT_FALSE(users.empty());
    // Global ratios, the attack ratio, coefficient and rate, the HP and skill attack ratios,
    // experience and gold gain.
    const std::set<std::uint32_t> ratios{1, 2, 3, 101, 102, 103, 106, 112, 300, 301};
    for (const auto& [id, who] : users) {
        SCOPED_TRACE(who + " -> skill row " + std::to_string(id));
        const auto* entry = skills->Contents().Find(id);
        ASSERT_NE(entry, nullptr) << "missing skill row";
        if (ratios.count(entry->value().skillid()) != 0) {
            EXPECT_LT(SkillTable::GetSkillValueByIndex(entry->value(), 1, 0), 1.0f)
                << "attribute " << entry->value().skillid();
        }
    }
}

// A skill row an actor is given names the class that casts it; a row the tables add as a buff names
// the attribute it raises. Two rows are read by their parent's class alone: 6081 by the chain of
// 6080, 6141 as the assist twin of 6140.
TEST_F(SampleDataTest, EverySkillRowNamesABuiltClassOrTheAttributeItAdds) {
    const auto promotions = rows.LoadSample<PromotionConfigTable>();
    const auto guild = rows.LoadSample<SociatyTable>();
    const auto weekly = rows.LoadSample<TowerWeeklyBuffTable>();
    const auto artifacts = rows.LoadSample<ArtifactTable>();
    std::map<std::uint32_t, std::string> buffUsers;
    for (const auto& e : promotions->Contents())
        for (const auto& stage : e.value().param())
            for (auto id : stage.buff())
                buffUsers[id] = "promotion " + std::to_string(e.key());
    for (const auto& e : weekly->Contents())
        buffUsers[e.value()] = "tower week " + std::to_string(e.key());
    for (const auto& e : artifacts->Contents())
        for (const auto& attribute : e.value().attributes())
            for (auto id : attribute.buff())
                buffUsers[id] = "artifact " + std::to_string(e.key());
    buffUsers.erase(0);
    std::set<std::uint32_t> attributes{1, 2, 3, 300, 301};
    for (const auto& e : buffs->Contents())
        attributes.insert(BuffsPropertyTable::GetBuffId(e.value()));
    std::set<std::uint32_t> guildRows;  // a guild level adds an attribute or casts a class
    for (const auto& e : guild->Contents())
        guildRows.insert(e.value().skill());
    const std::set<std::uint32_t> readByTheirParent{6081, 6141};

    for (const auto& e : skills->Contents()) {
        const std::uint32_t kind = e.value().skillid();
        const bool built = Orvex::Data::SkillRegistry::Find(kind) != nullptr;
        const bool attribute = attributes.count(kind) != 0;
        if (const auto user = buffUsers.find(e.key()); user != buffUsers.end()) {
            EXPECT_TRUE(attribute) << user->second << " adds skill row " << e.key()
                                   << " as a buff, but its SkillId " << kind << " is no attribute";
        } else if (guildRows.count(e.key()) != 0) {
            EXPECT_TRUE(attribute || built) << "guild skill row " << e.key() << ": " << kind;
        } else if (readByTheirParent.count(e.key()) == 0) {
            EXPECT_TRUE(built) << "skill row " << e.key() << " names SkillId " << kind
                               << ", which no class registers";
        }
    }
    // Each artifact adds a buff row once over its attributes (a second time throws).
    for (const auto& e : artifacts->Contents()) {
        std::set<std::uint32_t> seen;
        for (const auto& attribute : e.value().attributes())
            for (auto id : attribute.buff())
                EXPECT_TRUE(id == 0 || seen.insert(id).second)
                    << "artifact " << e.key() << " adds buff row " << id << " twice";
    }
}

// The level-up pop-up shows a new-skill ability (type 3) as "<line>-<skill>": its text needs the
// dash, and the part after it names one of the skills the stage gives.
TEST_F(SampleDataTest, APromotionsNewSkillLineNamesTheSkillItGives) {
    const auto promotions = rows.LoadSample<PromotionConfigTable>();
    int lines = 0;
    for (const auto& e : promotions->Contents()) {
        for (const auto& stage : e.value().param()) {
            for (const auto& ability : stage.newfunction()) {
                if (ability.type() != 3)
                    continue;
                ++lines;
                const std::string& text = ability.description();
                const auto dash = text.find('-');
                ASSERT_NE(dash, std::string::npos) << "promotion " << e.key() << ": " << text;
                EXPECT_GT(dash, 0u) << text;
                const std::string skill = text.substr(dash + 1);
                EXPECT_TRUE(std::any_of(
                    stage.proskill().begin(), stage.proskill().end(),
                    [&](std::uint32_t id) { return skills->GetSkillInfoById(id).name() == skill; }))
                    << "promotion " << e.key() << ": " << text;
            }
        }
    }
    EXPECT_GT(lines, 0);
}

// A cash gift is ordered and its delivery reported under its own key, so that key has a charge row
// at the offer's price (whole units there, hundredths in the charge row) and is none of the goods
// the charge rows name (packs 1-7, cards 8-9, the gifts 21-23, the switch 24).
TEST_F(SampleDataTest, EveryCashGiftHasAChargeRowAtItsPrice) {
    const auto charges = rows.LoadSample<ChargeTable>();
    const auto gifts = rows.LoadSample<GiftChargeTable>();
    ASSERT_GT(gifts->Contents().size(), 0u);
    for (const auto& e : gifts->Contents()) {
        SCOPED_TRACE("gift charge " + std::to_string(e.key()));
        EXPECT_TRUE(e.key() > ChargeTable::SEASON_CARD_ID && (e.key() < 21 || e.key() > 24));
        const auto* row = charges->Contents().Find(e.key());
        ASSERT_NE(row, nullptr);
        ASSERT_GT(e.value().gift_size(), 0);
        EXPECT_EQ(row->value().price(), e.value().gift(0).price() * 100);
    }
}

// The vow lists its pool as supporter cards that open each one's detail, and the server grants a
// good as a supporter only in a supporter draw type: every row is one and every good a supporter.
TEST_F(SampleDataTest, EveryVowPoolGoodIsASupporter) {
    const auto pool = rows.LoadSample<DrawProbNewYearTable>();
    ASSERT_GT(pool->Contents().size(), 0u);
    for (const auto& e : pool->Contents()) {
        SCOPED_TRACE("grade " + e.value().name());
        EXPECT_TRUE(DrawTypeRules::IsSupporterType(e.value().id())) << "type " << e.value().id();
        for (const auto& good : e.value().goods())
            EXPECT_TRUE(supporters->Contents().Contains(good.id())) << "good " << good.id();
    }
}

TEST_F(SampleDataTest, TheMainFloorsClimbToAClearEnd) {
    const std::uint32_t last = limits->Contents().At(1).maxfloor();
    ASSERT_GE(last, 20u);
    ASSERT_EQ(stages->Contents().size(), last) << "the floor cap is the last floor of the data";
    float previous = 0;
    for (std::uint32_t floor = 1; floor <= last; ++floor) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        const auto* stage = stages->Contents().Find(floor);
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(maps->Contents().Contains(stage->value().map()));
        EXPECT_TRUE(early->Contents().Contains(floor)) << "no boss reward row";
        // Every promotion level the hero can hold has its event on every floor.
        ASSERT_GE(static_cast<std::uint32_t>(stage->value().levelevents_size()),
                  ranks->Contents().size());
        for (const auto& event : stage->value().levelevents()) {
            const auto& wave = event.monsters();
            for (const auto* pool : {&wave.meleemonsterpool(), &wave.rangedmonsterpool()})
                for (auto id : *pool)
                    EXPECT_TRUE(monsters->Contents().Contains(id)) << "monster " << id;
            EXPECT_TRUE(monsters->Contents().Contains(event.boss().bossid()))
                << "boss " << event.boss().bossid();
            EXPECT_TRUE(grades->Contents().Contains(event.levelrequirement()));
        }
        const float requirement = stage->value().levelevents(0).battlepointrequirement();
        EXPECT_GT(requirement, previous) << "each floor asks more than the one below";
        previous = requirement;
        if (floor > 1) {
            EXPECT_GT(early->GetRewardByFloor(floor).bossgold(),
                      early->GetRewardByFloor(floor - 1).bossgold())
                << "each floor's boss pays more than the one below";
        }
    }
    // A wave of a main floor is ordinary monsters; the strong grades are left to the bosses.
    for (const auto& e : stages->Contents()) {
        for (const auto& event : e.value().levelevents())
            for (auto id : event.monsters().rangedmonsterpool())
                EXPECT_LE(static_cast<int>(
                              MonsterPropertyTable::GetMonsterType(monsters->Contents().At(id))),
                          2)
                    << "floor " << e.key() << " monster " << id;
    }
}

// A floor boss past the first floors is a fight, not a blow: its life is many times that of the
// floor's monsters (both before the floor's common ratio), so the team fights it some seconds and
// every supporter takes part; the first floors' bosses stay quick for a hero without supporters.
TEST_F(SampleDataTest, FloorBossesPastTheFirstFloorsOutliveTheirMonstersManyTimes) {
    constexpr std::uint32_t kFirstLongFight = 6;
    constexpr float kLongFight = 20;
    const auto life = [&](std::uint32_t id, std::uint32_t level, std::uint32_t rank) {
        const auto& row = monsters->Contents().At(id);
        float hp = 0;
        for (auto buff :
             grades->GetMonsterBuffsId(level, MonsterPropertyTable::GetMonsterType(row))) {
            const auto& values = buffs->GetOneBuffConfigById(buff);
            if (BuffsPropertyTable::GetBuffId(values) == kHp)
                hp += buffs->GetBuffValueByBuffLevelSafely(values, rank);
        }
        return hp * (row.has_ratio() ? row.ratio().hpratio() : 1.0f);
    };
    for (const auto& e : stages->Contents()) {
        for (const auto& event : e.value().levelevents()) {
            SCOPED_TRACE("floor " + std::to_string(e.key()) + " level " +
                         std::to_string(event.levelrequirement()));
            const std::uint32_t level = event.levelrequirement();
            const std::uint32_t rank = event.rankrequirement();
            float strongest = 0;
            for (const auto* pool :
                 {&event.monsters().meleemonsterpool(), &event.monsters().rangedmonsterpool()})
                for (auto id : *pool)
                    strongest = std::max(strongest, life(id, level, rank));
            ASSERT_GT(strongest, 0);
            const float ratio = life(event.boss().bossid(), level, rank) / strongest;
            if (e.key() >= kFirstLongFight)
                EXPECT_GE(ratio, kLongFight) << "boss " << event.boss().bossid();
            else
                EXPECT_LT(ratio, kLongFight) << "boss " << event.boss().bossid();
        }
    }
}

// The boss fights, tutorials and story spawns pick their boss by the hero's promotion level: every
// level a hero can hold has its rows, whose boss is of that level (a grade row for it). A boss
// fight of a later level recommends more than the one below, enough that a hero as strong as the
// floors ask of that level gets no more than double attack from level suppression.
TEST_F(SampleDataTest, EveryBossFightHasRowsOfEveryPromotionLevelThatFitItsHero) {
    const auto fights = rows.LoadSample<BossFightConfigTable>();
    const auto& firstFloor = stages->Contents().At(1);
    for (const auto& e : fights->Contents()) {
        const bool bossFight = e.key() < 1000;  // the rest: tutorial and story bosses
        std::vector<float> below;
        for (std::uint32_t lv = 1; ranks->Contents().Contains(lv); ++lv) {
            std::vector<float> points;
            for (std::int32_t diff = 0; diff < 3; ++diff) {
                SCOPED_TRACE("boss fight " + std::to_string(e.key()) + " level " +
                             std::to_string(lv) + " difficulty " + std::to_string(diff));
                const BossFightConfigTable::Difficulty* row = nullptr;
                ASSERT_NO_THROW(row = &fights->GetBossConfigByDifficulty(e.value(), lv, diff));
                EXPECT_EQ(row->bosslv(), lv);
                const auto& boss = monsters->Contents().At(row->bossid());
                EXPECT_FALSE(grades
                                 ->GetMonsterBuffsId(row->bosslv(),
                                                     MonsterPropertyTable::GetMonsterType(boss))
                                 .empty());
                const float point = static_cast<float>(row->battlepoint());
                if (bossFight && !below.empty()) {
                    EXPECT_GT(point, below[static_cast<std::size_t>(diff)]);
                }
                // The hero's bonus of level suppression at the floors' least recommendation.
                const float hero =
                    firstFloor.levelevents(static_cast<int>(lv) - 1).battlepointrequirement();
                if (bossFight && lv > 1 && hero > point) {
                    EXPECT_LE((hero - point) / (point / 500), 100) << "recommends " << point;
                }
                points.push_back(point);
            }
            below = points;
        }
    }
}

// A floor boss pays a piece of equipment drawn from its floor's band: every band offers the boss a
// piece, of a quality the equipment table has pieces of, each named in the language sheet, and a
// band further up pays pieces of no lower level.
TEST_F(SampleDataTest, FloorBossesPayNamedEquipmentThatRisesWithTheFloor) {
    const auto drops = rows.LoadSample<EquipDropConfigTable>();
    const auto equips = rows.LoadSample<EquipTable>();
    const auto texts = SheetTexts();
    std::map<std::uint32_t, int> pieces;  // quality -> pieces
    for (const auto& e : equips->Contents()) {
        EXPECT_TRUE(texts.contains(e.value().name())) << "equipment " << e.key();
        ++pieces[EquipTable::GetRank(e.value())];
    }
    ASSERT_GT(drops->Contents().size(), 0u);
    for (const auto& level : drops->Contents()) {
        std::uint32_t floor = 0, lowest = 0;
        for (const auto& band : level.value().attribute()) {
            SCOPED_TRACE("level " + std::to_string(level.key()) + " band to floor " +
                         std::to_string(band.floor()));
            EXPECT_GT(band.floor(), floor) << "bands in floor order";
            floor = band.floor();
            ASSERT_GT(band.bossequip_size(), 0);
            std::uint32_t least = band.bossequip(0).equiplv();
            for (const auto& drop : band.bossequip()) {
                EXPECT_GT(pieces[drop.quality()], 0) << "quality " << drop.quality();
                least = std::min(least, drop.equiplv());
            }
            EXPECT_GE(least, lowest);
            lowest = least;
        }
    }
}

// A piece's attributes come from the base-attribute row of the promotion level it dropped at: every
// piece the sample world hands out (the sample's own, the drops of each promotion level, the test
// heroes' presets) names a level that has a row, with a block for the piece's slot. A piece with
// drop level 0 or one past the rows leaves the equipment detail with nothing to show.
TEST_F(SampleDataTest, EveryPieceHandedOutHasTheBaseAttributesOfItsDropLevel) {
    const auto basics = rows.LoadSample<EquipBasicTable>();
    const auto equips = rows.LoadSample<EquipTable>();
    const auto drops = rows.LoadSample<EquipDropConfigTable>();
    const auto presets = rows.LoadSample<TestHeroDataTable>();
    std::set<std::uint32_t> slots;
    for (const auto& e : equips->Contents())
        slots.insert(EquipTable::GetSlot(e.value()));
    const auto expectRow = [&](std::uint32_t dropLevel, const std::set<std::uint32_t>& needed,
                               const std::string& what) {
        SCOPED_TRACE(what + " at drop level " + std::to_string(dropLevel));
        const auto* row = basics->Contents().Find(dropLevel);
        ASSERT_NE(row, nullptr) << "no base-attribute row";
        for (const auto slot : needed) {
            const auto& blocks = row->value().attribute();
            EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(),
                                    [slot](const auto& b) { return b.slot() == slot; }))
                << "no block for slot " << slot;
        }
    };

    Orvex::Data::CharacterDataProto record;
    record.set_level(1);
    devserver::AddSampleGear(record);
    ASSERT_GT(record.equips_size(), 0);
    for (const auto& piece : record.equips()) {
        ASSERT_TRUE(equips->Contents().Contains(piece.eid())) << "equipment " << piece.eid();
        expectRow(piece.droplevel(), {EquipTable::GetSlot(equips->Contents().At(piece.eid()))},
                  "sample piece " + std::to_string(piece.id()));
    }
    // Drops carry the promotion level the hero stood at.
    for (std::uint32_t level = 1; level <= limits->Contents().At(1).maxlevel(); ++level)
        expectRow(level, slots, "a drop at promotion level " + std::to_string(level));
    for (const auto& level : drops->Contents())
        expectRow(level.key(), slots, "the drop bands");
    for (const auto& preset : presets->Contents())
        expectRow(preset.value().level(), slots, "test hero " + std::to_string(preset.key()));
}

// A promotion keeps the experience (or starts afresh from none): the same experience never ranks
// lower in the next promotion level's table, so promoting never takes a rank away.
TEST_F(SampleDataTest, APromotionNeverRanksTheSameExperienceLower) {
    ASSERT_GE(ranks->Contents().size(), 2u);
    for (const auto& level : ranks->Contents()) {
        const std::uint32_t next = level.key() + 1;
        if (!ranks->Contents().Contains(next))
            continue;
        for (const auto& step : level.value().rankexp()) {
            for (const double exp : {step.exp() - 1, step.exp()}) {
                EXPECT_GE(ranks->GetRankByTotalExp(next, exp),
                          ranks->GetRankByTotalExp(level.key(), exp))
                    << exp << " experience at promotion level " << level.key() << " and " << next;
            }
        }
    }
}

TEST_F(SampleDataTest, TheSampleCharacterRefersOnlyToRowsThatExist) {
    Orvex::Data::CharacterDataProto record;
    record.set_level(1);
    devserver::AddSampleGear(record);
    // Its experience holds the rank it shows.
    EXPECT_EQ(ranks->GetRankByTotalExp(record.level(), record.exp()), record.currentlevel());
    EXPECT_EQ(record.currentlevel(), 10u);
    for (const auto& item : record.items())
        EXPECT_TRUE(items->ContainsItem(item.id())) << "item " << item.id();
    for (auto id : {record.gem1(), record.gem2(), record.gem3()}) {
        if (id != 0) {
            EXPECT_TRUE(items->ContainsItem(id)) << "gem " << id;
        }
    }
    for (const auto& held : record.supporters()) {
        SCOPED_TRACE("supporter " + std::to_string(held.id()));
        ASSERT_TRUE(supporters->Contents().Contains(held.id()));
        const auto& skill = supporters->Contents().At(held.id()).skill();
        for (auto id : {skill.activeskill(), skill.passiveskill(), skill.supportskill()}) {
            if (id != 0) {
                EXPECT_TRUE(skills->Contents().Contains(id)) << "skill " << id;
            }
        }
    }
    // Every fielded supporter has a passive and stands at a level that runs it whatever the rank
    // (no sample rank reaches the 120 of level 3).
    for (auto id : {record.supporter1(), record.supporter2(), record.supporter3()}) {
        SCOPED_TRACE("fielded supporter " + std::to_string(id));
        const auto held = std::find_if(record.supporters().begin(), record.supporters().end(),
                                       [id](const auto& s) { return s.id() == id; });
        ASSERT_NE(held, record.supporters().end());
        EXPECT_NE(supporters->Contents().At(id).skill().passiveskill(), 0u);
        EXPECT_TRUE(SupportTable::IsSkillUnlocked(held->level(), 0, 1))
            << "level " << held->level();
    }
    // Every promotion level up to the cap has ranks, and the hub's rank 10 exists at level 1.
    for (std::uint32_t level = 1; level <= limits->Contents().At(1).maxlevel(); ++level)
        EXPECT_TRUE(ranks->Contents().Contains(level)) << "promotion level " << level;
    EXPECT_GE(ranks->GetMaxRank(1), 10u);
}

// What each sample supporter wears passes the local server's equip rule: the slot, the career and
// the rank of each piece's kind.
TEST_F(SampleDataTest, TheSampleSupportersWearOnlyWhatTheyMayEquip) {
    Orvex::Data::CharacterDataProto record;
    record.set_level(1);
    devserver::AddSampleGear(record);
    const auto kinds = rows.LoadSample<SupportArtifactTable>();
    const auto upgrade = rows.LoadSample<SupportUpgradeTable>();
    int worn = 0;
    for (const auto& held : record.supporters()) {
        const auto& row = supporters->GetSupporterConfigById(held.id());
        const std::uint32_t rank =
            upgrade->GetRankByTotalExp(static_cast<std::uint32_t>(row.quality()), held.exp());
        for (std::uint32_t slot = 1; slot <= 4; ++slot) {
            const std::uint32_t id = Orvex::Data::SupporterRecord::GetArtifactBySlot(held, slot);
            if (id == 0)
                continue;
            SCOPED_TRACE("supporter " + std::to_string(held.id()) + " slot " +
                         std::to_string(slot) + " piece " + std::to_string(id));
            const auto piece =
                std::find_if(record.supporterartifacts().begin(), record.supporterartifacts().end(),
                             [id](const auto& p) { return p.id() == id; });
            ASSERT_NE(piece, record.supporterartifacts().end());
            ASSERT_TRUE(kinds->Contents().Contains(piece->eid()));
            EXPECT_TRUE(SupportArtifactTable::Fits(kinds->Contents().At(piece->eid()), slot,
                                                   SupportTable::GetCareer(row), rank))
                << "kind " << piece->eid() << " at rank " << rank;
            ++worn;
        }
    }
    EXPECT_GT(worn, 1);  // the sample's supporter cards show worn pieces
}

// Every system can be opened by a player of the sample world: no condition asks for a floor past
// the last one, a rank past the top or a guide the table lacks.
TEST_F(SampleDataTest, EverySystemOpensWithinTheCampaign) {
    const std::uint32_t lastFloor = limits->Contents().At(1).maxfloor();
    const std::uint32_t topRank = ranks->GetMaxRank(1);
    for (const auto& row : systems->Contents()) {
        SCOPED_TRACE("system " + std::to_string(row.key()));
        for (const auto& condition : row.value().unlock()) {
            const auto param = static_cast<std::uint32_t>(condition.param());
            switch (condition.id()) {
                case 1160:
                case 1161:
                    EXPECT_LE(param, lastFloor) << "floor";
                    break;
                case 1000:
                    EXPECT_LE(param, topRank) << "rank";
                    break;
                case 2000:
                    EXPECT_NE(guides->GetGuideEntryById(param), nullptr) << "guide " << param;
                    break;
                default:
                    break;
            }
        }
    }
}

// Every guide the battle or the town starts has its row: a guide manager given an id without one
// shows nothing, and the battle waiting on the guide's end waits for good.
TEST_F(SampleDataTest, TheGuidesTheGameStartsHaveRows) {
    // The first battle's book (1999, 2003), a won boss fight (2080), the treasure map (2110), a
    // death before a floor's boss (2120, 2234), a won duel (2150), a death in the tower (2730), the
    // tower's unlock seen from the town (2280).
    for (std::uint32_t id : {1999u, 2003u, 2080u, 2110u, 2120u, 2150u, 2234u, 2730u, 2280u})
        EXPECT_NE(guides->GetGuideEntryById(id), nullptr) << "guide " << id;
    for (const auto& stage : stages->Contents()) {
        for (const auto& event : stage.value().levelevents()) {
            for (const auto& guide : event.guidecondition()) {
                EXPECT_NE(guides->GetGuideEntryById(guide.guideid()), nullptr)
                    << "floor " << stage.key() << " guide " << guide.guideid();
            }
        }
    }
    // Each chain ends on a row of its own.
    for (const auto& row : guides->Contents()) {
        const std::uint32_t next = row.value().nextguide();
        if (next != 0) {
            EXPECT_NE(guides->GetGuideEntryById(next), nullptr)
                << "guide " << row.value().id() << " next " << next;
        }
    }
}

// A login takes a player past the first battle only once guides 1999 and 2000 are both finished:
// the chains the first battle starts (1999 before the book, 2003 after the books) reach both, or a
// new player plays the first battle again at every login.
TEST_F(SampleDataTest, TheFirstBattlesGuidesFinishBothIntroGuides) {
    std::set<std::uint32_t> read;
    for (std::uint32_t start : {1999u, 2003u}) {
        for (std::uint32_t id = start; id != 0 && !read.contains(id);) {
            const auto* row = guides->GetGuideEntryById(id);
            ASSERT_NE(row, nullptr) << "guide " << id;
            read.insert(id);
            id = row->nextguide();
        }
    }
    EXPECT_TRUE(read.contains(1999u));
    EXPECT_TRUE(read.contains(2000u)) << "no chain of the first battle reaches guide 2000";
}

// The tours open the blessing, the loadouts and the draw on the sample character as it logs in:
// rank 10 past the floor-29 boss.
TEST_F(SampleDataTest, TheSampleCharacterMeetsTheBlessingLoadoutAndDrawConditions) {
    auto record = std::make_shared<Orvex::Data::CharacterDataProto>();
    record->set_level(1);
    record->set_floor(1);
    devserver::AddSampleGear(*record);
    const Orvex::Data::CharacterData character(record);
    for (auto type :
         {SystemUnlockType::Bless, SystemUnlockType::BattleConfig, SystemUnlockType::Draw}) {
        EXPECT_TRUE(SystemUnlockConfigTable::CanUnlockSystem(type, character))
            << static_cast<std::int64_t>(type);
    }
    // The play modes that ask for a higher rank wait for the hero to climb it.
    EXPECT_FALSE(SystemUnlockConfigTable::CanUnlockSystem(SystemUnlockType::Tower, character));
}

// The supporters' skill thresholds (the passive at evolution level 3 and rank 120, the captain
// skills at level 2 and rank 60, level 4 and rank 180) lie within the ranks a supporter can climb:
// its quality's ranks, its evolution steps and the promotion stages' caps reach them, and its
// attribute rows, read by its rank, reach its top rank.
TEST_F(SampleDataTest, EverySupporterSkillThresholdIsAReachableRank) {
    const auto upgrade = rows.LoadSample<SupportUpgradeTable>();
    const auto evolve = rows.LoadSample<SupportEvolveTable>();
    const auto promotions = rows.LoadSample<PromotionConfigTable>();
    struct Threshold {
        const char* skill;
        std::uint32_t level, rank;
    };
    const Threshold thresholds[] = {
        {"the passive", SupportTable::SkillUnlockLevel[1], SupportTable::SkillUnlock[1]},
        {"captain skill 1", SupportTable::CaptainSkillUnlockLevel[0],
         SupportTable::CaptainSkillUnlock[0]},
        {"captain skill 2", SupportTable::CaptainSkillUnlockLevel[1],
         SupportTable::CaptainSkillUnlock[1]}};
    std::uint32_t cap = 0;
    for (const auto& e : promotions->Contents())
        for (const auto& stage : e.value().param())
            cap = std::max(cap, stage.maxsupporterrank());
    for (const auto& t : thresholds)
        EXPECT_LE(t.rank, cap) << t.skill << ": no promotion stage lets a supporter rank so high";
    for (const auto& e : supporters->Contents()) {
        SCOPED_TRACE("supporter " + std::to_string(e.key()));
        const auto quality = static_cast<std::uint32_t>(e.value().quality());
        const std::uint32_t top = upgrade->GetMaxRank(quality);
        const auto* steps = evolve->Contents().Find(e.key());
        for (const auto& t : thresholds) {
            EXPECT_LE(t.rank, top) << t.skill << ": the quality's ranks stop at " << top;
            if (steps != nullptr) {
                EXPECT_GE(evolve->GetMaxRankByLevel(steps->value(), t.level, *supporters, *upgrade),
                          t.rank)
                    << t.skill << ": evolution level " << t.level << " tops out below it";
            }
        }
        const auto& p = e.value().property();
        std::vector<std::uint32_t> rowsByRank{p.attackspeed(), p.attackratio()};
        for (const auto* list : {&p.attack(), &p.skillpower(), &p.life(), &p.critic()})
            rowsByRank.insert(rowsByRank.end(), list->begin(), list->end());
        for (auto id : rowsByRank) {
            const auto* row = buffs->Contents().Find(id);
            ASSERT_NE(row, nullptr) << "buff row " << id;
            EXPECT_NO_THROW(buffs->GetBuffValueByBuffLevel(row->value(), top))
                << "buff row " << id << " at rank " << top;
        }
    }
}

// A supporter's active skill runs on its cooldown: a row of 0 is cast again every frame it may be
// (the aura rows of the charge class pulse once a second, which their cooldown says). The guard
// class re-arms on each clearing of the monsters instead, so its rows rightly say 0.
TEST_F(SampleDataTest, EverySupportersActiveSkillHasACooldown) {
    const std::set<std::uint32_t> rearmedByClearing{5004, 5005, 5006};
    for (const auto& e : supporters->Contents()) {
        const std::uint32_t id = e.value().skill().activeskill();
        if (id == 0 || rearmedByClearing.count(id) != 0)
            continue;
        const auto* row = skills->Contents().Find(id);
        ASSERT_NE(row, nullptr) << "supporter " << e.key() << ": active skill " << id;
        EXPECT_GT(row->value().cooldown(), 0.0f)
            << "supporter " << e.key() << ": active skill " << id << " has no cooldown";
    }
}

// In the tower a supporter's attributes are its quality's rows alone: each quality gives attack,
// skill attack (a mage's every hit is a skill hit: without it the fire mage hit for 1) and life (a
// supporter without a life row fights on a default of 50 and logs an error).
TEST_F(SampleDataTest, EveryTowerSupporterQualityGivesAttackSkillAttackAndLife) {
    const auto tower = rows.LoadSample<TowerSupporterTable>();
    std::set<std::uint32_t> qualities;
    for (const auto& e : supporters->Contents())
        qualities.insert(static_cast<std::uint32_t>(e.value().quality()));
    for (const std::uint32_t quality : qualities) {
        std::set<std::uint32_t> given;
        for (const std::uint32_t id : tower->GetSupporterProperties(quality)) {
            const auto* row = buffs->Contents().Find(id);
            ASSERT_NE(row, nullptr) << "quality " << quality << ": buff row " << id;
            given.insert(BuffsPropertyTable::GetBuffId(row->value()));
        }
        EXPECT_EQ(given.count(kAttack), 1u) << "quality " << quality << " gives no attack";
        EXPECT_EQ(given.count(kSkillAttack), 1u)
            << "quality " << quality << " gives no skill attack";
        EXPECT_EQ(given.count(kHp), 1u) << "quality " << quality << " gives no life";
    }
}

// A raid difficulty's extra skills go to every monster and boss it spawns: each is a skill some
// monster of the raid holds (a hero's skill plays states a monster's animator lacks) and has a
// translated name and description; the boss waves list the same ones, which the raid's boss page
// shows.
TEST_F(SampleDataTest, RaidExtraSkillsAreSkillsTheRaidsMonstersHold) {
    const auto texts = SheetTexts();
    const auto check = [&](const auto& table, const char* what) {
        ASSERT_GT(table->Contents().size(), 0u);
        for (const auto& series : table->Contents()) {
            for (const auto& row : series.value().degree()) {
                SCOPED_TRACE(std::string(what) + " " + std::to_string(series.key()) + " row " +
                             std::to_string(table->Index(row)));
                std::set<std::uint32_t> held;
                for (const auto& wave : row.monsters()) {
                    std::vector<std::uint32_t> ids(wave.meleemonsterpool().begin(),
                                                   wave.meleemonsterpool().end());
                    ids.insert(ids.end(), wave.rangedmonsterpool().begin(),
                               wave.rangedmonsterpool().end());
                    if (wave.bossid() != 0)
                        ids.push_back(wave.bossid());
                    for (const std::uint32_t id : ids)
                        for (const auto& [skill, cd] :
                             monsters->GetAllSkills(monsters->GetMonsterPropertyById(id)))
                            held.insert(skill);
                }
                std::vector<std::uint32_t> extra;
                for (const std::uint32_t id : row.extraskill()) {
                    if (id == 0)
                        continue;
                    extra.push_back(id);
                    EXPECT_TRUE(held.contains(id)) << "skill " << id << " no monster holds";
                    const auto* skill = skills->Contents().Find(id);
                    ASSERT_NE(skill, nullptr) << "skill " << id;
                    EXPECT_TRUE(texts.contains(skill->value().name())) << skill->value().name();
                    EXPECT_TRUE(texts.contains(skill->value().description()))
                        << skill->value().description();
                }
                for (const auto& wave : row.monsters()) {
                    if (wave.bossid() == 0)
                        continue;
                    std::vector<std::uint32_t> listed;
                    for (const std::uint32_t id : wave.extraskill())
                        if (id != 0)
                            listed.push_back(id);
                    EXPECT_EQ(listed, extra) << "boss wave " << wave.groupid();
                }
            }
        }
    };
    check(rows.LoadSample<TeamWorkTable>(), "group raid");
    check(rows.LoadSample<TeamWorkSoloTable>(), "solo raid");
}

// The extra skills every other mode's table gives its monsters and bosses are monster skills: each
// is held by some monster the mode spawns (a hero's skill plays states a monster's animator lacks)
// and has a translated name and description, which the boss pages show. The festival's raids share
// their monsters.
TEST_F(SampleDataTest, EveryModesExtraSkillsAreSkillsItsMonstersHold) {
    struct Spawn {
        std::string where;
        std::vector<std::uint32_t> monsters;
        std::vector<std::uint32_t> extra;
    };
    const auto ids = [](const auto&... lists) {
        std::vector<std::uint32_t> out;
        (out.insert(out.end(), lists.begin(), lists.end()), ...);
        return out;
    };
    std::map<std::string, std::vector<Spawn>> modes;
    for (const auto& row : rows.LoadSample<BossFightConfigTable>()->Contents())
        for (const auto& level : row.value().boss())
            for (const auto& boss : level.bossgroup())
                modes["boss fights"].push_back(
                    {"boss " + std::to_string(row.key()) + " level " + std::to_string(level.lv()),
                     {boss.bossid()},
                     ids(boss.bossextraskill())});
    for (const auto& row : rows.LoadSample<GuildBossTable>()->Contents())
        for (const auto& boss : row.value().boss())
            modes["guild boss"].push_back({"guild boss " + std::to_string(row.key()),
                                           {boss.bossid()},
                                           ids(boss.bossextraskill())});
    for (const auto& row : rows.LoadSample<SingleBossTable>()->Contents())
        modes["festival"].push_back({"single boss " + std::to_string(row.key()),
                                     {row.value().boss().bossid()},
                                     ids(row.value().boss().bossextraskill())});
    for (const auto& row : rows.LoadSample<WorldBossTable>()->Contents())
        modes["festival"].push_back({"world boss " + std::to_string(row.key()),
                                     {row.value().boss().bossid()},
                                     ids(row.value().boss().bossextraskill())});
    for (const auto& row : rows.LoadSample<ResourceRaidTable>()->Contents())
        for (const auto& raid : row.value().raidtype())
            for (const auto& wave : raid.monsters())
                modes["festival"].push_back({"resource raid " + std::to_string(row.key()) +
                                                 " wave " + std::to_string(wave.groupid()),
                                             ids(wave.meleemonsterpool(), wave.rangedmonsterpool(),
                                                 std::vector<std::uint32_t>{wave.bossid()}),
                                             ids(wave.extraskill())});
    for (const auto& row : rows.LoadSample<TowerStageTable>()->Contents()) {
        const auto& stage = row.value();
        const std::string floor = "tower floor " + std::to_string(row.key());
        modes["tower"].push_back(
            {floor, ids(stage.monsters().meleemonsterpool(), stage.monsters().rangedmonsterpool()),
             ids(stage.monsters().monsterextraskill())});
        modes["tower"].push_back(
            {floor + " boss", {stage.boss().bossid()}, ids(stage.boss().bossextraskill())});
    }
    for (const auto& row : rows.LoadSample<SublineTable>()->Contents())
        for (const auto& task : row.value().tasks())
            modes["branch"].push_back({"branch task " + std::to_string(task.storyid()),
                                       ids(task.meleemonsterpool(), task.rangedmonsterpool(),
                                           std::vector<std::uint32_t>{task.bossid()}),
                                       ids(task.monsterextraskill())});

    const auto texts = SheetTexts();
    EXPECT_EQ(modes.size(), 5u);
    for (const auto& [mode, spawns] : modes) {
        std::set<std::uint32_t> held;
        for (const auto& spawn : spawns)
            for (const std::uint32_t id : spawn.monsters)
                if (id != 0)
                    for (const auto& [skill, cd] :
                         monsters->GetAllSkills(monsters->GetMonsterPropertyById(id)))
                        held.insert(skill);
        for (const auto& spawn : spawns) {
            SCOPED_TRACE(spawn.where);
            for (const std::uint32_t id : spawn.extra) {
                if (id == 0)
                    continue;
                EXPECT_TRUE(held.contains(id)) << "skill " << id << ": no monster of " << mode;
                const auto* skill = skills->Contents().Find(id);
                ASSERT_NE(skill, nullptr) << "skill " << id;
                EXPECT_TRUE(texts.contains(skill->value().name())) << skill->value().name();
                EXPECT_TRUE(texts.contains(skill->value().description()))
                    << skill->value().description();
            }
        }
    }
}

// The parameter indices of a description's placeholders ("{1}", "{0:P0}").
std::vector<int> Placeholders(const std::string& text) {
    std::vector<int> out;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0)
            ++end;
        if (end > at + 1)
            out.push_back(std::stoi(text.substr(at + 1, end - at - 1)));
    }
    return out;
}

// A float as the sheet writes a fixed number: 18, 2.5.
std::string Plain(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// A skill's description says what its row does: never the one line for every skill; a cool-down
// when and only when the row has one, the very seconds; every status the row gives by its name; a
// supporter skill aimed at the hero it serves reads as help for that hero, not as harm to enemies;
// an attribute row names its attribute; and every level fills every placeholder, the same ones in
// both Chinese texts.
TEST_F(SampleDataTest, EverySkillDescriptionSaysWhatItsRowDoes) {
    const auto texts = SheetTexts();
    const auto traditional = SheetTexts(4);
    const auto statuses = rows.LoadSample<StatusTable>();
    // attribute classes -> the word their sentence names
    const std::map<std::uint32_t, std::string> attributeWords{{kAttack, "攻击力"},
                                                              {kHp, "生命值"},
                                                              {kSkillAttack, "技能攻击"},
                                                              {300, "经验"},
                                                              {301, "金币"}};
    std::size_t described = 0;
    for (const auto& e : skills->Contents()) {
        const auto& row = e.value();
        const std::string& key = row.description();
        if (key.rfind("Skill_", 0) != 0)
            continue;  // runes have texts of their own kind
        SCOPED_TRACE("skill row " + std::to_string(e.key()) + " (" + key + ")");
        const auto found = texts.find(key);
        ASSERT_NE(found, texts.end()) << "no text";
        const std::string& text = found->second;
        ++described;
        EXPECT_EQ(text.find("对敌人造成伤害并强化自身"), std::string::npos) << text;

        const bool hasCooldown = text.find("，冷却") != std::string::npos;
        if (row.cooldown() > 0) {
            EXPECT_NE(text.find("冷却" + Plain(row.cooldown()) + "秒"), std::string::npos) << text;
        } else {
            EXPECT_FALSE(hasCooldown) << "a row without a cool-down reads " << text;
        }
        for (const auto* list : {&row.statusonself(), &row.statusonenemy()}) {
            for (const auto id : *list) {
                if (const auto* status = statuses->Contents().Find(id); id != 0 && status) {
                    EXPECT_NE(text.find("「" + status->value().name() + "」"), std::string::npos)
                        << "status " << id << " unnamed in " << text;
                }
            }
        }
        if (row.target_size() > 0 && row.target(0) == 100) {
            EXPECT_NE(text.find("英雄"), std::string::npos) << text;
            EXPECT_EQ(text.find("敌人"), std::string::npos) << text;
        }
        if (const auto word = attributeWords.find(row.skillid()); word != attributeWords.end()) {
            EXPECT_NE(text.find(word->second), std::string::npos) << text;
        }

        const auto indices = Placeholders(text);
        const auto traditionalText = traditional.find(key);
        ASSERT_NE(traditionalText, traditional.end());
        EXPECT_EQ(Placeholders(traditionalText->second), indices) << traditionalText->second;
        for (const auto& level : row.properties()) {
            const auto params = SkillTable::GetParams(row, level.skilllevel(), 1).size();
            for (const int index : indices)
                EXPECT_LT(static_cast<std::size_t>(index), params)
                    << "level " << level.skilllevel() << ": " << text;
        }
    }
    EXPECT_GT(described, 300u);
}

// A text names what it belongs to: a boss fight's description begins with one of its own bosses
// (the tutorial's and the timeline's fights, 1000 on, have titles of their own), and an item's name
// key that ends in an item id ends in the item's own.
TEST_F(SampleDataTest, TextsNameTheirOwnThing) {
    const auto texts = SheetTexts();
    const auto fights = rows.LoadSample<BossFightConfigTable>();
    ASSERT_GT(fights->Contents().size(), 0u);
    for (const auto& e : fights->Contents()) {
        if (e.key() >= 1000)
            continue;
        SCOPED_TRACE("boss fight " + std::to_string(e.key()));
        const auto text = texts.find(e.value().bossdescription());
        ASSERT_NE(text, texts.end()) << e.value().bossdescription() << " has no text";
        const std::string named = text->second.substr(0, text->second.find("："));
        std::set<std::string> own;
        for (const auto& level : e.value().boss())
            for (const auto& group : level.bossgroup())
                own.insert(monsters->Contents().At(group.bossid()).name());
        EXPECT_TRUE(own.contains(named)) << "described as " << text->second;
    }
    // A festival boss fights as a monster row of its own name: the victory names the monster.
    const auto festivalBossesNameTheirMonster = [&](const auto& table, const char* what) {
        ASSERT_GT(table->Contents().size(), 0u);
        for (const auto& e : table->Contents()) {
            SCOPED_TRACE(std::string(what) + " " + std::to_string(e.key()));
            EXPECT_EQ(monsters->Contents().At(e.value().boss().bossid()).name(),
                      e.value().stagename());
        }
    };
    festivalBossesNameTheirMonster(rows.LoadSample<SingleBossTable>(), "single boss");
    festivalBossesNameTheirMonster(rows.LoadSample<WorldBossTable>(), "world boss");
    for (const auto& e : items->Contents()) {
        const std::string& name = e.value().name();
        const auto digits = name.find_last_not_of("0123456789") + 1;
        // Item ids have six digits; a shorter number is a grade (Item_RedGem3).
        if (name.size() - digits >= 6) {
            EXPECT_EQ(name.substr(digits), std::to_string(e.key())) << "item " << e.key();
        }
    }
}

// Every item a blessing, its suits, a boss fight or a hero task names has a row in the item table.
TEST_F(SampleDataTest, EveryItemTheTablesNameHasARow) {
    const auto blessings = rows.LoadSample<BlessTable>();
    const auto suits = rows.LoadSample<BlessSuitConfigTable>();
    const auto fights = rows.LoadSample<BossFightConfigTable>();
    std::map<std::uint32_t, std::string> named;
    for (const auto& e : blessings->Contents()) {
        for (auto id : e.value().blessproperty())
            named[id] = "blessing " + std::to_string(e.key());
        for (const auto& phase : e.value().phase())
            for (const auto& cost : phase.cost())
                named[cost.itemid()] = "blessing " + std::to_string(e.key()) + " phase";
    }
    for (const auto& e : suits->Contents())
        named[e.key()] = "blessing suit piece";
    for (const auto& e : fights->Contents())
        for (const auto& level : e.value().boss())
            for (const auto& group : level.bossgroup())
                for (const auto& reward : group.reward())
                    named[reward.itemid()] = "boss fight " + std::to_string(e.key());
    // A hero task's rewards show in the plot book through their item rows; a supporter (type 2)
    // shows through its own.
    for (const auto& e : rows.LoadSample<HeroGrowthConfigTable>()->Contents())
        for (const auto& task : e.value().tasks())
            for (const auto& reward : task.reward())
                if (reward.type() != 2)
                    named[reward.item()] = "hero task " + std::to_string(task.storyid());
    named.erase(0);
    ASSERT_FALSE(named.empty());
    for (const auto& [id, who] : named)
        EXPECT_TRUE(items->ContainsItem(id)) << who << " names item " << id;
}

// A chest card is priced through the item row of its reward, a supporter artifact's too: every
// reward the sample chest holds, every loot an encounter can draw and every supporter artifact has
// one.
TEST_F(SampleDataTest, EveryChestRewardHasAnItemRow) {
    std::map<std::uint32_t, std::string> rewards;
    Orvex::Data::CharacterDataProto record;
    record.set_level(1);
    devserver::AddSampleGear(record);
    ASSERT_GT(record.blesschests_size(), 0);
    for (const auto& chest : record.blesschests())
        for (const auto& card : chest.rewards())
            rewards[card.id()] = "sample chest " + std::to_string(chest.id());
    for (const auto& loot : rows.LoadSample<EncounterTable>()->GetEncounterConfig().loot()) {
        if (loot.prob() > 0)
            rewards[loot.itemid()] = "encounter loot";
    }
    for (const auto& e : rows.LoadSample<SupportArtifactTable>()->Contents())
        rewards[e.key()] = "supporter artifact";
    for (const auto& [id, who] : rewards)
        EXPECT_TRUE(items->ContainsItem(id)) << who << " gives item " << id;
}

// A hero growth line and its plot-book tab are keyed by the supporter they belong to, and the
// sample character's lines are lines of the table.
TEST_F(SampleDataTest, EveryHeroLineBelongsToASupporter) {
    const auto lines = rows.LoadSample<HeroGrowthConfigTable>();
    ASSERT_GT(lines->Contents().size(), 0u);
    for (const auto& e : lines->Contents())
        EXPECT_TRUE(supporters->Contents().Contains(e.key())) << "hero line " << e.key();
    Orvex::Data::CharacterDataProto record;
    record.set_level(1);
    devserver::AddSampleGear(record);
    for (const auto& line : record.herotasks())
        EXPECT_TRUE(lines->Contents().Contains(line.id())) << "sample hero line " << line.id();
}

// A hero task's 前往 jumps by its route while the task is unfinished: every task names a route of
// the route table, or the tap only logs that the route is missing.
TEST_F(SampleDataTest, EveryHeroTaskLeadsByARouteThatExists) {
    const auto lines = rows.LoadSample<HeroGrowthConfigTable>();
    const auto routes = rows.LoadSample<MenuRouteTable>();
    for (const auto& line : lines->Contents()) {
        for (const auto& task : line.value().tasks()) {
            EXPECT_NE(routes->GetMenuConfigById(task.guidetomenu()), nullptr)
                << "hero line " << line.key() << " task " << task.storyid() << " route "
                << task.guidetomenu();
        }
    }
}

// The floor-29 boss stands only before a hero wearing artifact 1: the vault's timed unlock hands
// it out (its guide shows where), the story refusing the challenge tells the player to wear it,
// and the guide after a lost fight says so too.
TEST_F(SampleDataTest, TheArtifactTheFloor29BossAsksForCanBeHadAndWorn) {
    const auto stories = rows.LoadSample<StoryTable>();
    const auto artifacts = rows.LoadSample<ArtifactTable>();
    const auto texts = SheetTexts();
    EXPECT_NO_THROW(artifacts->GetOneArtifactConfig(1));
    EXPECT_NE(guides->GetGuideEntryById(2100), nullptr) << "the vault's collect guide";
    EXPECT_NE(guides->GetGuideEntryById(2120), nullptr) << "the lost fight's guide";
    const auto* story = stories->GetStory(2300);
    ASSERT_NE(story, nullptr) << "the refusal's story";
    ASSERT_GT(story->dialogue_size(), 0);
    for (const auto& line : story->dialogue())
        EXPECT_TRUE(texts.contains(line.text())) << line.text();
}

// Character creation reads its names and fashions before the first config download: the shipped
// copies are the sample's tables, row for row, in the form the download carries.
TEST_F(SampleDataTest, TheTablesShippedForCreationAreTheSampleTables) {
    const auto shipped = [](const char* name) {
        std::ifstream in(::TestSupport::SourceDir() + "/assets/streaming/" + name,
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto names = rows.LoadSample<Orvex::Config::RandomNameTable>();
    const auto shippedNames = Orvex::Data::SchemaCodec::ParseBinary<Orvex::Config::RandomName>(
        shipped("RandomName.json"));
    ASSERT_GT(shippedNames.contents_size(), 0);
    EXPECT_EQ(shippedNames.SerializeAsString(), names->Data().SerializeAsString());
    const auto shows = rows.LoadSample<Orvex::Config::ShowTable>();
    const auto shippedShows =
        Orvex::Data::SchemaCodec::ParseBinary<Orvex::Config::Show>(shipped("Show.json"));
    ASSERT_GT(shippedShows.contents_size(), 0);
    EXPECT_EQ(shippedShows.SerializeAsString(), shows->Data().SerializeAsString());
}

}  // namespace
