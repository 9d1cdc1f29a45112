// The sample boss of the local server's rows (122: enrage, shield, channel, party strike, life
// drain) against the hero and two supporters on the sample floor, the hero's blows scripted on the
// stepped clock: the boss enrages once at a third of its HP with its wings open, its shield absorbs
// and breaks, its channel pulses to its exit, its party strike hits only the party, its drain
// heals it, and one seed gives one trace.
#include <map>
#include <sstream>

#include "MonsterFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster24Wing.h"
#include "battle/skills/monster/Skill3220.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Plays a whole boss fight on a fixed clock and boils it down to counters, flags and a text trace.
// Fight() sets up the floor and the party, listens on the message broker, then steps the frames
// while dealing scripted blows to the boss. Listeners and frame loop write to the same outcome and
// log, so the trace keeps events in the order they happened. The test reads the counters of one
// run, then compares its trace with that of a second run on the same seed.
struct BossOutcome {
    std::string trace;
    int enrages = 0;
    // Starts at full HP, so a fight without an enrage fails the upper bound on this share too.
    float enragedAtShare = 1;  // HP share at the enrage
    bool wingsOpened = false;
    bool shieldAbsorbed = false, shieldBroke = false;
    int channels = 0, channelsClosed = 0;
    int partyStrikeCasts = 0;
    int hitsOffParty = 0;  // boss hits on anyone but the hero and its supporters
    int drainHeals = 0;
};

class BossSkillFight : public MonsterFixture {
protected:
    BossOutcome Fight(std::int32_t seed) {
        BossOutcome out;
        std::ostringstream log;
        // Begins the battle's random streams on the seed, so it has to come before anyone is
        // created or spawned.
        SampleFloor(seed);
        // Stands in for the status system: each status is logged and reported as added, but
        // nothing is applied to the person.
        BattleServices::InstallTryAddEffect(
            [&](Person& person, std::uint32_t id, const std::vector<std::any>&) {
                log << " status " << id << ">" << person.Name();
                return true;
            });
        auto* hero = ControlledHero({0, 0, -6.2f}, 1e7f, 1)->person();
        Person* supporters[2];
        heroEntry.Supports.clear();
        for (int i = 0; i < 2; ++i) {
            supporters[i] = Fighter("Supporter" + std::to_string(i), {{105, 1e7f}, {101, 2}});
            supporters[i]->GetTransform()->SetPosition({i == 0 ? -1.0f : 1.0f, 0, -6.2f});
            heroEntry.Supports.push_back(supporters[i]);
        }
        platform::GameObject* wingEffect = nullptr;
        // The last argument runs before the monster's data is initialised, so the wing component
        // is already there by then. Its effect object starts inactive, so finding it active later
        // means that the fight opened the wings.
        auto* boss = Spawn(122, {0, 0, -3.5f}, Monster::MoveRule::near, 0,
                           Monster::MonsterType::normal, [&](Monster& m) {
                               auto* wings = m.GetGameObject()->AddComponent<Monster24Wing>();
                               wingEffect = platform::GameObject::Create("Wing", m.GetGameObject());
                               wingEffect->SetActive(false);
                               wings->_wingActivedEffect.Set(wingEffect);
                           });
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the empty outcome returned.
        if (boss == nullptr) {
            ADD_FAILURE() << "no monster 122";
            return out;
        }
        auto* bossPerson = boss->person();
        // Fixed names keep the trace comparable, as pointers would differ from run to run. The map
        // also decides who belongs to the fight: a target not in it counts as a hit off the party.
        const std::map<const Person*, std::string> names{
            {hero, "hero"}, {supporters[0], "s0"}, {supporters[1], "s1"}, {bossPerson, "boss"}};
        const auto name = [&](const Person* p) {
            auto it = names.find(p);
            return it != names.end() ? it->second : std::string("other");
        };
        // Holds the id of the boss's latest successful cast. The heal listener below reads it to
        // tell the drain's healing from other healing.
        std::uint32_t casting = 0;
        platform::rx::CompositeDisposable watches;
        auto& broker = platform::rx::MessageBroker::Default();
        broker.Receive<PersonAttackArgs>()
            .Subscribe([&](const PersonAttackArgs& a) {
                log << " hit " << name(a.owner()) << ">" << name(a.target()) << " "
                    << static_cast<int>(a.Damage());
                if (a.owner() == bossPerson && names.find(a.target()) == names.end())
                    ++out.hitsOffParty;
            })
            .AddTo(watches);
        broker.Receive<MessageParamUseSkillSuccess>()
            .Subscribe([&](const MessageParamUseSkillSuccess& m) {
                if (m.owner != bossPerson)
                    return;
                // A skill without a configuration row is logged as cast 0 instead of being read
                // through a null pointer.
                const auto* row = bossPerson->personSkill()->SkillAt(m.skillIndex)->SkillCfg();
                casting = row != nullptr ? row->skillid() : 0;
                log << " cast " << casting;
                out.partyStrikeCasts += casting == 3240 ? 1 : 0;
            })
            .AddTo(watches);
        broker.Receive<MessageParamShowSkillCast>()
            .Subscribe([&](const MessageParamShowSkillCast& m) {
                // The boss's death closes every bar once more; only the channel's own count.
                if (m.target != bossPerson || bossPerson->isDie() || m.activeSkill == nullptr ||
                    m.activeSkill->SkillCfg()->skillid() != 3230)
                    return;
                (m.IsShow ? out.channels : out.channelsClosed) += 1;
                log << " bar " << m.IsShow;
            })
            .AddTo(watches);
        broker.Receive<MessageParamSkillInterface>()
            .Subscribe([&](const MessageParamSkillInterface& m) {
                // The emptiness test must stand before the read of the first parameter. Messages
                // whose first parameter is zero or less are not counted as an enrage.
                if (m.owner != bossPerson || m.Id != 3200 || m.param.empty() || m.param[0] <= 0)
                    return;
                ++out.enrages;
                // Taken while the message is handled, so later blows in the fight do not change
                // the recorded share.
                out.enragedAtShare = bossPerson->HP() / bossPerson->PersonAttr()->MaxHp;
                log << " enrage";
            })
            .AddTo(watches);
        broker.Receive<MessageParamAddHp>()
            .Subscribe([&](const MessageParamAddHp& m) {
                if (m.owner == bossPerson && casting == 3120) {
                    ++out.drainHeals;
                    log << " heal " << static_cast<int>(m.addValue);
                }
            })
            .AddTo(watches);
        // The boss wakes after the listeners are in place, so its first casts cannot slip past the
        // trace.
        boss->AwakeMonster();
        Skill3220* shield = nullptr;
        // Keeps the first shield skill found. If there is none the pointer stays null, the shield
        // flags stay false and the test's expectations report it.
        for (int i = 0; i < bossPerson->personSkill()->SkillCount(); ++i)
            shield = shield != nullptr
                         ? shield
                         : dynamic_cast<Skill3220*>(bossPerson->personSkill()->SkillAt(i));
        const float maxHp = bossPerson->PersonAttr()->MaxHp;
        // 900 frames at 30 a second make a fight of thirty seconds. It does not stop when the boss
        // dies; only the blows do.
        for (int frame = 0; frame < 30 * 30; ++frame) {
            Step();
            // A blow falls every half second, up to 60 in the fight. At 3 % each they add up to
            // 180 % of the boss's HP, which leaves room for what the shield absorbs and the drain
            // heals back.
            if (frame % 15 == 0 && !bossPerson->isDie()) {
                // The hero's blow: 3 % of the boss's HP, through its hurt hooks.
                bool isDie = false;
                const float before = bossPerson->HP();
                // Read before the blow, because the blow itself may use up the shield; asking
                // afterwards would miss the hit that breaks it.
                const bool shielded = shield != nullptr && shield->DefendHp() > 0;
                const float blow = maxHp * 0.03f;
                bossPerson->TakeSkillDamage(blow, hero, isDie, false, false, true);
                // A standing shield takes the blow or the part of it its defence covers.
                out.shieldAbsorbed =
                    out.shieldAbsorbed || (shielded && bossPerson->HP() > before - blow);
            }
            // Checked in each frame and kept once true, since the state may have passed by the end
            // of the fight.
            out.shieldBroke = out.shieldBroke || (shield != nullptr && shield->IsBroken());
            out.wingsOpened =
                out.wingsOpened || (wingEffect != nullptr && wingEffect->ActiveSelf());
            // Once a second the trace takes the HP and the position in tenths, cut to whole
            // numbers: a z of -3.5 is written as -35.
            if (frame % 30 == 0) {
                const Vector3 at = bossPerson->GetTransform()->Position();
                log << "\n@" << frame << " " << static_cast<int>(bossPerson->HP()) << " "
                    << static_cast<int>(at.x * 10) << "," << static_cast<int>(at.z * 10);
            }
        }
        out.trace = log.str();
        return out;
    }
};

TEST_F(BossSkillFight, TheSampleBossEnragesShieldsChannelsStrikesThePartyAndDrains) {
    const BossOutcome first = Fight(5);
    EXPECT_EQ(first.enrages, 1);
    // By the scripted blows alone the HP share goes from 0.34 after 22 blows to 0.31 after 23, the
    // first value under a third. The lower bound catches an enrage that comes several blows late.
    EXPECT_LE(first.enragedAtShare, 0.33f);
    EXPECT_GT(first.enragedAtShare, 0.25f);
    EXPECT_TRUE(first.wingsOpened);
    EXPECT_TRUE(first.shieldAbsorbed);
    EXPECT_TRUE(first.shieldBroke);
    EXPECT_GT(first.channels, 0);
    // A channel left open at the end, or closed twice, breaks this equality.
    EXPECT_EQ(first.channelsClosed, first.channels);
    EXPECT_GT(first.partyStrikeCasts, 0);
    EXPECT_EQ(first.hitsOffParty, 0);
    EXPECT_GT(first.drainHeals, 0);
    for (const auto& e : engineErrors)
        ADD_FAILURE() << e;
    // The fixture is rebuilt by hand so that the second fight starts from the same state as the
    // first; anything carried over could change the trace. The framework's own TearDown then ends
    // the second set-up.
    TearDown();
    SetUp();
    const BossOutcome second = Fight(5);
    EXPECT_EQ(second.trace, first.trace);
}

}  // namespace
}  // namespace Orvex::Data::Test
