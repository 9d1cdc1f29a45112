// The skill registry: every registered id is one of the game's skill ids and names its class by
// the rule; a class under two ids reads each id's row; the class comes from the row's SkillId, not
// its key; the supporter range and the counter table; every skill the sample world gives an actor
// has a class, a promoted hero's as well.
#include <algorithm>
#include <set>

#include "SkillFixture.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/idle/MonsterPropertyTable.h"

namespace Orvex::Data::Test {
namespace {

// The game's skill ids.
std::set<std::uint32_t> GameSkillIds() {
    std::set<std::uint32_t> ids{136,  2000, 2001, 2002, 2004, 2006, 2008,  2009,
                                2011, 2012, 2013, 2014, 2015, 2050, 100000};
    for (std::uint32_t id = 500; id <= 516; ++id)
        ids.insert(id);
    for (std::uint32_t base = 1000; base <= 1080; base += 5) {
        for (std::uint32_t id = base; id <= base + 2; ++id)
            ids.insert(id);
    }
    for (std::uint32_t id :
         {3000, 3001, 3003, 3004, 3005, 3040, 3041, 3060, 3061, 3062, 3070, 3075,
          3080, 3090, 3091, 3110, 3111, 3120, 3121, 3130, 3131, 3132, 3140, 3150,
          3160, 3170, 3180, 3190, 3200, 3210, 3220, 3230, 3240, 3250, 3260, 3270})
        ids.insert(id);
    for (std::uint32_t base : {4000, 4050, 4100, 4150, 4200, 4250}) {
        for (std::uint32_t id = base; id <= base + 4; ++id)
            ids.insert(id);
    }
    for (std::uint32_t id = 5004; id <= 5009; ++id)
        ids.insert(id);
    for (std::uint32_t id :
         {6000, 6010, 6020, 6021, 6030, 6040, 6050, 6051, 6060, 6061, 6070, 6071, 6080, 6090,
          6091, 6100, 6110, 6111, 6120, 6121, 6130, 6131, 6132, 6133, 6140, 6150, 6160, 6170,
          6180, 6190, 6200, 6210, 6220, 6230, 6240, 6250, 6260, 6270, 6280, 6310, 6320, 6330,
          6340, 6350, 6360, 6370, 6380, 6390, 6400, 6410, 6420, 6430, 6440, 6450, 6460, 6470,
          6480, 6490, 6500, 6510, 6520, 6530, 6570, 6580, 6590, 6620, 6630, 6631, 6640, 6650,
          6660, 6670, 6680, 6690, 6710, 6720, 6730, 6740, 6750, 6760, 6770, 6780, 6790, 6800,
          6810, 6811, 6820, 6830, 6840, 6850, 6890, 6900})
        ids.insert(id);
    for (std::uint32_t id = 8000; id <= 8006; ++id)
        ids.insert(id);
    for (std::uint32_t id : {9020, 9030, 9070, 9080, 9090, 9120, 9130, 9140, 9170, 9180, 9190,
                             9220, 9230, 9240, 9270, 9290, 9300, 9310, 9320, 9330, 9340, 9350})
        ids.insert(id);
    for (std::uint32_t id = 10001; id <= 10004; ++id)
        ids.insert(id);
    for (std::uint32_t id = 10050; id <= 10055; ++id)
        ids.insert(id);
    for (std::uint32_t base = 10570; base <= 10750; base += 10) {
        for (std::uint32_t id = base; id <= base + 2; ++id)
            ids.insert(id);
    }
    return ids;
}

std::string ClassFor(std::uint32_t id) {
    if (id == 5005 || id == 5006)
        return "Skill5004";
    if (id == 5008 || id == 5009)
        return "Skill5007";
    return "Skill" + std::to_string(id);
}

using SkillRegistryTest = SkillFixture;

TEST_F(SkillRegistryTest, EveryRegisteredIdIsAGameSkillAndNamesItsClassByTheRule) {
    const auto ids = GameSkillIds();
    ASSERT_EQ(ids.size(), 343u);
    for (const auto& entry : SkillRegistry::Registered()) {
        EXPECT_EQ(ids.count(entry.id), 1u) << entry.id << " is no skill id of the game";
        EXPECT_EQ(entry.className, ClassFor(entry.id));
        EXPECT_EQ(PersonSkill::SkillID2Com(entry.id), &entry);
    }
}

TEST_F(SkillRegistryTest, EveryIdOfTheSkillFrameworkAndTheFamilyBelow6000IsRegistered) {
    std::set<std::uint32_t> registered;
    for (const auto& entry : SkillRegistry::Registered())
        registered.insert(entry.id);
    std::set<std::uint32_t> required;
    for (std::uint32_t id : GameSkillIds()) {
        if (id >= 500 && (id < 6000 || id == 100000))
            required.insert(id);
    }
    ASSERT_EQ(required.size(), 154u);
    for (std::uint32_t id : required)
        EXPECT_EQ(registered.count(id), 1u) << id << " has no class";
}

TEST_F(SkillRegistryTest, TheClassComesFromTheRowsSkillIdAndEachIdReadsItsOwnRow) {
    const auto testClass = TestSkillFor({9801, 9802});
    Rows({{9801, SkillRow(9801, 4)},
          {9802, SkillRow(9802, 7)},
          {7001, SkillRow(9801, 11)},
          {7002, SkillRow(9803, 1)}});
    auto* actor =
        Actor("Actor", {SkillEntry(9801), SkillEntry(9802), SkillEntry(7001), SkillEntry(7002)});
    struct Case {
        int slot;
        std::uint32_t skillId;
        float coolDown;
    };
    for (const Case& c : {Case{0, 9801, 4}, Case{1, 9802, 7}, Case{2, 9801, 11}}) {
        auto* skill = Slot(*actor, c.slot);
        ASSERT_NE(skill, nullptr) << c.slot;
        EXPECT_EQ(skill->SkillCfg()->skillid(), c.skillId);
        EXPECT_FLOAT_EQ(skill->SkillCfg()->cooldown(), c.coolDown);
        EXPECT_FLOAT_EQ(skill->CurrentCd()->MaxCD, c.coolDown);
    }
    EXPECT_EQ(actor->personSkill()->SkillAt(3), nullptr);  // 9803 has no class
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(EndsWith(errors[0], "Skill key Id Error:7002,skill Id=9803")) << errors[0];
}

TEST_F(SkillRegistryTest, SupporterIdsRunFrom6000To6999AndFourPassivesHaveCounters) {
    struct Case {
        std::uint32_t id;
        bool supporter;
    };
    for (const Case& c :
         {Case{6000, true}, Case{6999, true}, Case{7000, false}, Case{5999, false}, Case{0, false}})
        EXPECT_EQ(PersonSkill::IsSupportSkillId(c.id), c.supporter) << c.id;
    EXPECT_EQ(PersonSkill::AGAINST_SKILLS(),
              (std::map<std::uint32_t, std::uint32_t>{
                  {2013, 10001}, {2014, 10002}, {2004, 10003}, {2015, 10004}}));
}

// A skill a sample row gives an actor without a class leaves its slot empty in every battle (and
// logs it each time the actor is set up); a monster given a supporter's class never casts it.
TEST_F(SkillRegistryTest, TheSampleWorldGivesItsActorsOnlySkillsWithAClassOfTheirKind) {
    const auto skills = tables.LoadSample<Config::SkillTable>();
    const auto supporters = tables.LoadSample<Config::SupportTable>();
    const auto artifacts = tables.LoadSample<Config::SupportArtifactTable>();
    const auto monsters = tables.LoadSample<Config::MonsterPropertyTable>();
    const auto promotions = tables.LoadSample<Config::PromotionConfigTable>();
    const auto heroArtifacts = tables.LoadSample<Config::ArtifactTable>();
    // The class id the row stored under `key` creates; 0 for a missing row or one without a class.
    const auto classOf = [&](std::uint32_t key) -> std::uint32_t {
        const auto* row = skills->Contents().Find(key);
        if (row == nullptr)
            return 0;
        const std::uint32_t id = row->value().skillid();
        return PersonSkill::SkillID2Com(id) != nullptr ? id : 0;
    };
    const auto expectClass = [&](std::uint32_t key, const std::string& user) {
        if (key != 0) {
            EXPECT_NE(classOf(key), 0u) << user << " names skill " << key;
        }
    };
    for (const auto& e : supporters->Contents()) {
        const auto& skill = e.value().skill();
        const std::string who = "supporter " + std::to_string(e.key());
        expectClass(skill.activeskill(), who + " active");
        expectClass(skill.passiveskill(), who + " passive");
        expectClass(skill.supportskill(), who + " assist");
        for (std::uint32_t id : skill.leaderskill())
            expectClass(id, who + " captain");
        // Lower talent ids only count for combat power; from 10570 on they are battle skills.
        if (skill.talentskill() >= 10570)
            expectClass(skill.talentskill(), who + " talent");
    }
    for (const auto& e : artifacts->Contents())
        expectClass(e.value().skill(), "supporter artifact " + std::to_string(e.key()));
    // A promoted hero casts its stage's skills: hero classes only, one of the 500s.
    for (const auto& e : promotions->Contents()) {
        for (int stage = 0; stage < e.value().param_size(); ++stage) {
            for (std::uint32_t key : e.value().param(stage).proskill()) {
                if (key == 0)
                    continue;
                const std::uint32_t id = classOf(key);
                EXPECT_TRUE(id >= 500 && id <= 516)
                    << "promotion " << e.key() << " stage " << stage + 1 << " names skill " << key
                    << " of class " << id;
            }
        }
    }
    // A hero artifact's skills ride in its level's container: a container row whose stages hold
    // every artifact skill the attribute rows grant (a plain row as the container makes the slot
    // that one skill and drops the others unseen).
    for (const auto& e : heroArtifacts->Contents()) {
        const std::string who = "hero artifact " + std::to_string(e.key());
        std::set<std::uint32_t> granted;
        for (const auto& attribute : e.value().attributes()) {
            for (std::uint32_t key : attribute.skill()) {
                if (key == 0)
                    continue;
                granted.insert(key);
                const std::uint32_t id = classOf(key);
                EXPECT_TRUE(id >= 4000 && id <= 4254) << who << " grants skill " << key;
            }
        }
        for (const auto& level : e.value().container()) {
            const std::uint32_t key = level.containerskillid();
            if (key == 0 && granted.empty())
                continue;
            ASSERT_EQ(classOf(key), 100000u)
                << who << " level " << level.artifactlevel() << " carries its skills in " << key;
            const auto children = Config::SkillTable::GetContainerIds(skills->Contents().At(key));
            for (std::uint32_t skill : granted)
                EXPECT_NE(std::find(children.begin(), children.end(), skill), children.end())
                    << who << ": container " << key << " lacks skill " << skill;
        }
    }
    for (const auto& e : monsters->Contents()) {
        const std::string who = "monster " + std::to_string(e.key());
        for (const auto* list : {&e.value().skill(), &e.value().specialskill()}) {
            for (const auto& entry : *list) {
                const std::uint32_t key = entry.skillid();
                if (key == 0)
                    continue;
                const std::uint32_t id = classOf(key);
                EXPECT_TRUE((id >= 2000 && id < 4000) || (id >= 5004 && id <= 5009))
                    << who << " names skill " << key << " of class " << id;
            }
        }
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
