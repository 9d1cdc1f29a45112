// Monsters of the local server's rows against the hero on the sample floor: a summoner (3000) with
// its back to the south wall, a charger (3003) and a regenerator (2004). The summons stand short of
// the wall, each charge hits the hero once, the regenerator heals once a second, and one seed gives
// one trace.
#include <map>
#include <sstream>

#include "MonsterFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/monster/Skill3000.h"
#include "platform/base/Quaternion.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Holds plain values and text, no pointers to monsters, so the first run's outcome stays usable
// after its floor is torn down.
struct FightOutcome {
    std::string trace;
    int summoned = 0;
    // Stays true when nothing was summoned, so it means something only together with a summoned
    // count above 0.
    bool shortOfTheWall = true;
    int charges = 0;
    int chargeHitsTooMany = 0;  // uses of 3003 that hit the hero more than once
    int chargeHits = 0;
    int heals = 0;
    float healSeconds = 0;  // time from the regenerator's first to its last heal
};

class MonsterSkillFight : public MonsterFixture {
protected:
    // Sets up the floor, subscribes to hits, casts and heals, wakes the monsters and runs 360
    // frames. Everything random has to follow from the seed, or the traces of two runs would
    // differ.
    FightOutcome Fight(std::int32_t seed) {
        FightOutcome out;
        SampleFloor(seed);
        auto* hero = ControlledHero({0, 0, -6.2f}, 1e7f, 1)->person();
        auto* summoner = Spawn(111, {0, 0, -8.5f});
        auto* charger = Spawn(112, {-3, 0, -6.2f});
        auto* regenerator = Spawn(113, {1.5f, 0, -6.2f});
        charger->GetTransform()->SetRotation(platform::Quaternion::Euler(0, 90, 0));
        // At half health the regenerator has something to heal.
        regenerator->person()->SetHP(regenerator->person()->PersonAttr()->MaxHp / 2);
        std::ostringstream log;
        // The trace uses fixed words instead of addresses, which would differ between runs.
        // Summoned monsters are not in the map and appear under their own names.
        std::map<Person*, std::string> names{{hero, "hero"},
                                             {summoner->person(), "summoner"},
                                             {charger->person(), "charger"},
                                             {regenerator->person(), "regenerator"}};
        const auto name = [&](Person* p) {
            auto it = names.find(p);
            return it != names.end() ? it->second : p->Name();
        };
        int hitsThisCharge = 0;
        float firstHeal = -1, lastHeal = -1;
        // Declared after the log, the names and the counters that the handlers capture by
        // reference, so it is destroyed before them.
        platform::rx::CompositeDisposable watches;  // the fixture's own end with its tear-down
        auto& broker = platform::rx::MessageBroker::Default();
        broker.Receive<PersonAttackArgs>()
            .Subscribe([&](const PersonAttackArgs& a) {
                log << " hit " << name(a.owner()) << ">" << name(a.target()) << " "
                    << static_cast<int>(a.Damage());
                // Normal and critical blows of the charger are logged but not counted, since only
                // the hits of its skill are limited to one per use.
                if (a.owner() == charger->person() && a.target() == hero &&
                    a.Type() != DamageType::Normal && a.Type() != DamageType::Critical) {
                    ++hitsThisCharge;
                    ++out.chargeHits;
                }
            })
            .AddTo(watches);
        broker.Receive<MessageParamUseSkillSuccess>()
            .Subscribe([&](const MessageParamUseSkillSuccess& m) {
                log << " cast " << name(m.owner) << " " << m.skillIndex;
                if (m.owner == charger->person()) {
                    // A new cast closes the account of the one before: 2 hits add 1 to the total,
                    // 0 or 1 add nothing.
                    out.chargeHitsTooMany += hitsThisCharge > 1 ? 1 : 0;
                    hitsThisCharge = 0;
                    ++out.charges;
                }
            })
            .AddTo(watches);
        broker.Receive<MessageParamAddHp>()
            .Subscribe([&](const MessageParamAddHp& m) {
                if (m.owner != regenerator->person())
                    return;
                ++out.heals;
                lastHeal = platform::Time::time();
                // Battle time is not negative, so -1 marks that no heal has come yet.
                firstHeal = firstHeal < 0 ? lastHeal : firstHeal;
                log << " heal " << static_cast<int>(m.addValue);
            })
            .AddTo(watches);
        // Woken only after all handlers are subscribed, so no early cast or hit is missing from
        // the trace.
        for (auto* m : {summoner, charger, regenerator})
            m->AwakeMonster();
        auto* summons = dynamic_cast<Skill3000*>(summoner->person()->personSkill()->SkillAt(0));
        if (summons == nullptr) {
            // The ASSERT macros return without a value and cannot be used in a function that
            // returns an outcome.
            ADD_FAILURE() << "monster 111 has no summoning skill";
            return out;
        }
        std::size_t seen = 0;
        for (int frame = 0; frame < 30 * 12; ++frame) {
            Step();
            // Where each summon was placed, before it walks.
            const auto& spawned = summons->Spawned();
            // Entries before seen were looked at in earlier frames, so each summon is checked
            // once, in the frame it appears.
            for (; seen < spawned.size(); ++seen) {
                if (auto* m = spawned[seen].Get()) {
                    ++out.summoned;
                    out.shortOfTheWall =
                        out.shortOfTheWall && m->GetTransform()->Position().z > -10;
                }
            }
            // A snapshot every half second, 24 in all. Positions are cut to tenths: x = 1.5 is
            // written as 15.
            if (frame % 15 == 0) {
                log << "\n@" << frame;
                for (auto* m : manager->CurrentMonsters()) {
                    const Vector3 at = m->GetTransform()->Position();
                    log << " " << name(m->person()) << " " << static_cast<int>(at.x * 10) << ","
                        << static_cast<int>(at.z * 10);
                }
            }
        }
        // The last charge has no later cast to close its account.
        out.chargeHitsTooMany += hitsThisCharge > 1 ? 1 : 0;
        out.healSeconds = lastHeal - firstHeal;
        out.trace = log.str();
        return out;
    }
};

TEST_F(MonsterSkillFight, SummonerChargerAndRegeneratorOfTheLocalServerFightTheHero) {
    const FightOutcome first = Fight(11);
    EXPECT_GT(first.summoned, 0);
    EXPECT_TRUE(first.shortOfTheWall);
    EXPECT_GT(first.charges, 0);
    EXPECT_GT(first.chargeHits, 0);
    EXPECT_EQ(first.chargeHitsTooMany, 0);
    EXPECT_GE(first.heals, 3);
    // Heals one second apart span one second fewer than their number: 4 heals take 3 seconds from
    // first to last.
    EXPECT_NEAR(first.healSeconds, static_cast<float>(first.heals - 1), 0.1f);
    // A fresh floor for the second run.
    TearDown();
    // The framework tears the fixture down once more after the test, so the manual TearDown needs
    // this matching SetUp.
    SetUp();
    const FightOutcome second = Fight(11);
    // Compares every hit, cast, heal and sampled position, so a single random choice outside the
    // seed shows up here.
    EXPECT_EQ(second.trace, first.trace);
}

}  // namespace
}  // namespace Orvex::Data::Test
