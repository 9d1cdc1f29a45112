// Supporter teams with the local server's skill rows fight sample goblins beside the sample
// character's hero on the sample floor, each supporter driven by a stand-in that always fights, on
// one seed. One team (a fireball, a shield, chain lightning with its passive, a heal, the area blast
// with two passives, an assister's heal): every active fires from its poll with its floating info,
// the statuses pass admission, the passives change their actives' hits. Another (the ghost hero
// with its passive, a holding bolt, charged hands on two supporters, the stunning fan with its rune,
// a damage zone): ghosts come and go, one supporter's charge outlives the other's new use, every
// bonus and lasting effect ends. The event log repeats exactly.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "SampleCharacterBattle.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillFixture.h"
#include "battle/skills/SupportStandIns.h"
#include "battle/skills/support/Skill6080.h"
#include "battle/skills/support/Skill6081.h"
#include "battle/skills/support/Skill6230.h"
#include "battle/skills/support/Skill6310.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/statuses/StatusEventLog.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerLoadedTable.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

class SupportTeamFight : public SampleCharacterBattle {
protected:
    SupportTeamFight() : SampleCharacterBattle("support-fight") {}
    void TearDown() override {
        StatusEventLog::SetSink({});
        SampleCharacterBattle::TearDown();
    }

    // A fresh floor of `seed`: the hero alone (no supporters of its own) and the goblins in the
    // first room (enough HP to outlast the whole fight against the sample hero), statuses through
    // admission, effects without a time limit made as objects.
    Player* Begin(std::int32_t seed) {
        auto map = BeginOnFloor(seed);
        StatusAdmission::Install();
        lasting.clear();
        InstallLastingEffects(lasting);
        room = map->FindSpawnPoint("Monster1")->position;
        auto* hero = SpawnHero(*map, false);
        for (const Vector3& at : {room, room + Vector3{1.5f, 0, 1}, room + Vector3{-1.5f, 0, 1}})
            goblins.push_back(Goblin(at, 1e9f));
        hero->StartRun();
        log.str({});
        StatusEventLog::SetSink([this](const StatusEvent& e) {
            if (e.kind != StatusEvent::Kind::Ended)
                log << platform::Time::frameCount() << ' ' << e.ToString() << '\n';
        });
        floating = &Record<MessageParamFloatingInfo>();
        assists = &Record<MessageParamShowSkillAssiter>();
        return hero;
    }

    // A supporter of `hero` beside the goblins with these skills (level 1), always fighting.
    Person* Supporter(Player& hero, const std::string& name, std::vector<std::uint32_t> ids,
                      const Vector3& offset, SkillAttackType type = SkillAttackType::Physical) {
        auto* object = platform::GameObject::Create(name);
        object->GetTransform()->SetPosition(room + offset);
        auto* stand = object->AddComponent<SupporterStandIn>();
        stand->player = &hero;
        stand->attacking = true;
        stand->atkType = type;
        object->AddComponent<PersonAttack>();
        auto list = std::make_shared<SkillList>();
        for (auto id : ids)
            list->Add(SkillEntry(id));
        const std::vector<BuffData> buffs{{105, 1e6f}, {100, 40}, {110, 40}, {102, 1}, {103, 1}};
        auto* person = object->AddComponent<Person>();
        person->Init(&buffs, list, Level(1), 1, 0, 0, 0, 0, Config::ElementType::None,
                     MonsterRacial::None);
        heroEntry.Supports.push_back(person);
        team.push_back(person);
        return person;
    }
    Person* Assister(const std::string& name, std::uint32_t id, Person* assisted) {
        auto* object = platform::GameObject::Create(name);
        object->AddComponent<AssisterStandIn>()->assisted = assisted;
        auto list = std::make_shared<SkillList>();
        list->Add(SkillEntry(id));
        const std::vector<BuffData> buffs{{105, 1000}, {100, 10}, {110, 20}, {102, 1}, {103, 1}};
        auto* person = object->AddComponent<Person>();
        person->Init(&buffs, list, Level(1), 1, 0, 0, 0, 0, Config::ElementType::None,
                     MonsterRacial::None);
        return person;
    }
    template <class T>
    static T* SkillOf(Person& person, int slot = 0) {
        return dynamic_cast<T*>(person.personSkill()->SkillAt(slot));
    }
    void TraceFrame() {
        for (; seenHits < hits->size(); ++seenHits) {
            const auto& a = (*hits)[seenHits];
            log << platform::Time::frameCount() << " hit " << a.owner()->Name() << ' '
                << a.target()->Name() << ' ' << static_cast<int>(a.Damage()) << '\n';
        }
    }
    std::set<std::uint32_t> FloatingIds() const {
        std::set<std::uint32_t> ids;
        for (const auto& f : *floating)
            if (f.type == MessageParamFloatingInfo::InfoType::Skill)
                ids.insert(f.ID);
        return ids;
    }
    // The battle's event log and the trace, for comparing runs.
    std::string Text() {
        const std::string text = BattleEventLog::Text() + log.str();
        BattleEventLog::End();
        StatusEventLog::SetSink({});
        subscriptions.Clear();
        roster = BattleRoster{};
        goblins.clear();
        team.clear();
        seenHits = 0;
        return text;
    }
    // The team's lasting effects; the goblins fight on, so their own skills' effects (the
    // monster shield's) may stay.
    bool AllLastingEnded() const {
        static const std::string skillEffect = "Client/Characters/skilleffect_";
        return std::all_of(lasting.begin(), lasting.end(), [](const auto& e) {
            if (e.Get() == nullptr)
                return true;
            const std::string& name = e->Name();
            return name.rfind(skillEffect, 0) == 0 &&
                   std::atoi(name.c_str() + skillEffect.size()) < 6000;
        });
    }

    Vector3 room;
    std::vector<Person*> goblins;
    std::vector<Person*> team;  // the supporters made here
    std::vector<platform::WeakRef<platform::GameObject>> lasting;
    std::ostringstream log;
    std::vector<MessageParamFloatingInfo>* floating = nullptr;
    std::vector<MessageParamShowSkillAssiter>* assists = nullptr;
    std::vector<PersonAttackArgs>* hits = nullptr;
    std::size_t seenHits = 0;
};

TEST_F(SupportTeamFight, TheFirstTeamCastsEachActiveAndItsPassivesShapeTheHits) {
    struct Outcome {
        std::string log;
        std::set<std::uint32_t> cast;
        bool assisted = false;
        std::set<std::uint32_t> admitted;  // status keys admitted on goblins
        bool chainLinked = false;
    };
    const auto fight = [this](std::int32_t seed) {
        Outcome out;
        auto* hero = Begin(seed);
        hits = &Record<PersonAttackArgs>();
        StatusEventLog::SetSink([&](const StatusEvent& e) {
            if (e.kind == StatusEvent::Kind::Ended)
                return;
            log << platform::Time::frameCount() << ' ' << e.ToString() << '\n';
            if (e.kind == StatusEvent::Kind::Admitted &&
                std::find(goblins.begin(), goblins.end(), e.actor) != goblins.end())
                out.admitted.insert(e.key);
        });
        Supporter(*hero, "Fire", {6000}, {0, 0, -3});
        auto* shielder = Supporter(*hero, "Shield", {6020}, {2, 0, -3});
        auto* chain = Supporter(*hero, "Chain", {6080}, {-2, 0, -3}, SkillAttackType::Magic);
        auto* healer = Supporter(*hero, "Heal", {6090}, {3, 0, -2});
        Supporter(*hero, "Blast", {6130, 6131, 6133}, {-3, 0, -2});
        Assister("Assist", 6051, hero->person());
        // The chain's passive has no table entry: it is created on the chain's actor by hand.
        auto* passive = chain->GetGameObject()->AddComponent<Skill6081>();
        passive->Init(
            chain,
            std::make_shared<Config::OneSkill>(
                Config::TowerLoadedTable::Of<Config::SkillTable>()->GetSkillInfoById(6081)),
            SkillEntry(6081));
        passive->InitProc();
        // Wounded allies for the shield and the heal.
        shielder->SetHP(shielder->PersonAttr()->MaxHp * 0.4f);
        healer->SetHP(healer->PersonAttr()->MaxHp * 0.7f);
        hero->person()->SetHP(hero->person()->PersonAttr()->MaxHp * 0.5f);
        for (int frame = 0; frame < 30 * 20; ++frame) {
            Step();
            TraceFrame();
        }
        out.chainLinked = static_cast<bool>(SkillOf<Skill6080>(*chain)->changeDamage);
        out.cast = FloatingIds();
        out.assisted = std::any_of(assists->begin(), assists->end(),
                                   [](const auto& m) { return m.SkillId == 6051; });
        out.log = Text();
        return out;
    };
    const auto first = fight(7);
    EXPECT_EQ(first.cast, (std::set<std::uint32_t>{6000, 6020, 6080, 6090, 6130})) << first.log;
    EXPECT_TRUE(first.assisted) << first.log;
    EXPECT_TRUE(first.chainLinked);
    // The blast's passives put their statuses on the goblins hit: 6131's timed damage, 6133's
    // damage and its reduction.
    for (std::uint32_t key : {2401u, 2402u, 2300u})
        EXPECT_TRUE(first.admitted.count(key)) << key << '\n' << first.log;
    EXPECT_EQ(fight(7).log, first.log);
}

TEST_F(SupportTeamFight, TheSecondTeamsGhostsChargesBonusesAndZonesComeAndGo) {
    struct Outcome {
        std::string log;
        std::vector<int> counts;  // the ghost passive's count at each change
        bool outlived = false;    // the late supporter stayed charged through the other's new use
        bool boosted = false;
        bool attackBack = false;
        bool zonesShown = false;
        bool lastingEnded = false;
    };
    const auto fight = [this](std::int32_t seed) {
        Outcome out;
        auto* hero = Begin(seed);
        hits = &Record<PersonAttackArgs>();
        auto* ghosts = Supporter(*hero, "Ghost", {6140, 6310}, {0, 0, -3});
        Supporter(*hero, "Hold", {6170}, {2, 0, -3}, SkillAttackType::Magic);
        auto* early = Supporter(*hero, "HandsA", {6230}, {-2, 0, -2});
        auto* stun = Supporter(*hero, "Stun", {6270, 6280}, {0, 0, -2});
        Supporter(*hero, "Zone", {6210}, {3, 0, -2});
        auto* passive = SkillOf<Skill6310>(*ghosts, 1);
        const float attack = stun->PersonAttr()->BuffValue(101);
        Person* late = nullptr;
        int lastCount = 0;
        int earlyUses = 0;
        for (int frame = 0; frame < 30 * 30; ++frame) {
            // The second pair of hands joins later, so that the first's next use falls within its
            // charge.
            if (frame == 30 * 9)
                late = Supporter(*hero, "HandsB", {6230}, {-3, 0, -1});
            Step();
            TraceFrame();
            if (passive != nullptr && passive->_ghostCount != lastCount) {
                lastCount = passive->_ghostCount;
                out.counts.push_back(lastCount);
            }
            const int uses = static_cast<int>(
                std::count_if(floating->begin(), floating->end(),
                              [&](const auto& f) { return f.owner == early && f.ID == 6230; }));
            if (uses > earlyUses && late != nullptr && SkillOf<Skill6230>(*late)->IsInState())
                out.outlived = true;
            earlyUses = uses;
            out.boosted = out.boosted || stun->PersonAttr()->BuffValue(101) > attack;
            out.zonesShown =
                out.zonesShown || std::any_of(lasting.begin(), lasting.end(), [](const auto& e) {
                    return e.Get() != nullptr && e->Name() == "Client/Characters/skilleffect_6210";
                });
        }
        // The fight ends: the supporters' skills are reset and then disposed.
        for (Person* support : team)
            support->personSkill()->ResetAllSkill();
        if (passive != nullptr && passive->_ghostCount != lastCount)
            out.counts.push_back(passive->_ghostCount);
        for (Person* support : team)
            support->personSkill()->Dispose();
        for (int frame = 0; frame < 30 * 10; ++frame)
            Step();
        out.attackBack = stun->PersonAttr()->BuffValue(101) == attack;
        out.lastingEnded = AllLastingEnded();
        out.log = Text();
        return out;
    };
    const auto first = fight(7);
    ASSERT_GE(first.counts.size(), 4u) << first.log;
    EXPECT_EQ(std::vector<int>(first.counts.begin(), first.counts.begin() + 3),
              (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(first.counts.back(), 0);
    EXPECT_TRUE(first.outlived) << first.log;
    EXPECT_TRUE(first.boosted) << first.log;
    EXPECT_TRUE(first.attackBack);
    EXPECT_TRUE(first.zonesShown);
    EXPECT_TRUE(first.lastingEnded);
    EXPECT_EQ(fight(7).log, first.log);
}

TEST_F(SupportTeamFight, TheVolleyToAuraTeamsZonesChainBombAndAuraEndWithTheirCasters) {
    struct Outcome {
        std::string log;
        std::set<std::uint32_t> cast;
        bool zoneSeen = false;
        bool zoneHitAfterGone = false;  // a hit credited to the zone's supporter once it went
        bool chainBack = true;          // every chain had its owner back at its start
        int chains = 0;
        int explodedAfterDeath = 0;
        bool bombDied = false;
        bool lastingEnded = false;
        bool settled = false;  // no supporter left hidden, hittable-less or in its skill
    };
    const auto fight = [this](std::int32_t seed) {
        Outcome out;
        auto* hero = Begin(seed);
        hits = &Record<PersonAttackArgs>();
        int explosions = 0;
        auto effects = BattleServices::InstalledEffects();
        const auto world = effects.PlayEffectAtWorld;
        effects.PlayEffectAtWorld = [&explosions, world](const std::string& name, const Vector3& at,
                                                         const platform::Quaternion& r, float life,
                                                         float scale) {
            explosions += name == "Client/Characters/skilleffect_6490_2" ? 1 : 0;
            return world(name, at, r, life, scale);
        };
        BattleServices::InstallEffects(effects);
        Supporter(*hero, "Volley", {6350}, {0, 0, -3});
        auto* blast = Supporter(*hero, "Blast", {6390, 6090, 6400}, {2, 0, -3});
        Supporter(*hero, "Zone", {6430, 6440}, {-2, 0, -3}, SkillAttackType::Magic);
        auto* shadow = Supporter(*hero, "Shadow", {6470, 6480}, {3, 0, -2});
        auto* bomber = Supporter(*hero, "Bomb", {6490, 6500}, {-3, 0, -2});
        Supporter(*hero, "Aura", {6530}, {0, 0, -2});
        hero->person()->SetHP(hero->person()->PersonAttr()->MaxHp * 0.5f);
        std::size_t seenFloating = 0;
        int chainCheckAt = -1;
        Vector3 chainStart;
        bool blastGone = false;
        const Person* blastWas = blast;  // compared only once it is gone
        std::size_t hitsWhenGone = 0;
        for (int frame = 0; frame < 30 * 30; ++frame) {
            Step();
            TraceFrame();
            for (; seenFloating < floating->size(); ++seenFloating) {
                const auto& f = (*floating)[seenFloating];
                if (f.owner == shadow && f.ID == 6470) {
                    ++out.chains;
                    chainStart = shadow->GetTransform()->Position();
                    chainCheckAt = frame + 60;
                }
                // The bomber dies with its first bomb in the air.
                if (f.owner == bomber && f.ID == 6490 && !out.bombDied) {
                    out.bombDied = true;
                    bomber->SetIsDie(true);
                    bomber->personSkill()->ResetAllSkill();
                    explosions = 0;
                }
            }
            if (frame == chainCheckAt)
                out.chainBack =
                    out.chainBack &&
                    Vector3::Distance(shadow->GetTransform()->Position(), chainStart) < 0.01f;
            const bool zoneNow = std::any_of(lasting.begin(), lasting.end(), [](const auto& e) {
                return e.Get() != nullptr && e->Name() == "Client/Characters/skilleffect_6390_1";
            });
            // The zone's supporter goes while its first zone still burns.
            if (zoneNow && !blastGone) {
                out.zoneSeen = true;
                blastGone = true;
                std::erase(heroEntry.Supports, blast);
                std::erase(team, blast);
                platform::GameObject::Destroy(blast->GetGameObject());
                hitsWhenGone = hits->size();
            }
        }
        for (std::size_t i = hitsWhenGone; blastGone && i < hits->size(); ++i)
            out.zoneHitAfterGone = out.zoneHitAfterGone || (*hits)[i].owner() == blastWas;
        out.explodedAfterDeath = explosions;
        out.cast = FloatingIds();
        for (Person* support : team)
            support->personSkill()->ResetAllSkill();
        out.settled =
            (shadow->HitLessMask & 2) == 0 && !shadow->GetComponent<SupporterStandIn>()->inSkill;
        for (Person* support : team)
            support->personSkill()->Dispose();
        for (int frame = 0; frame < 30 * 10; ++frame)
            Step();
        out.lastingEnded = AllLastingEnded();
        out.log = Text();
        return out;
    };
    const auto first = fight(7);
    for (std::uint32_t id : {6350u, 6390u, 6430u, 6470u, 6490u})
        EXPECT_TRUE(first.cast.count(id)) << id << '\n' << first.log;
    EXPECT_TRUE(first.zoneSeen) << first.log;
    EXPECT_FALSE(first.zoneHitAfterGone);
    EXPECT_GE(first.chains, 1);
    EXPECT_TRUE(first.chainBack);
    EXPECT_TRUE(first.bombDied);
    EXPECT_EQ(first.explodedAfterDeath, 0);
    EXPECT_TRUE(first.settled);
    EXPECT_TRUE(first.lastingEnded);
    EXPECT_EQ(fight(7).log, first.log);
}

}  // namespace
}  // namespace Orvex::Data::Test
