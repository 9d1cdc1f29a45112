// The sample character's hero fights two waves of sample goblins on the sample floor beside teams
// of the local server's supporters: the channelled beam with its ray and the strike with its
// follow-up; the homing bolts with their blasts around; the heal with its attack gain and the dash
// with its second dash. The second wave ends a channelling beam at the next frame, every dash
// ends with its supporter back on "Support" and still, the attack gains return to nothing, and one
// seed gives one event log.
#include <set>
#include <string>
#include <vector>

#include "SampleCharacterBattle.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/support/Skill6760.h"
#include "battle/skills/support/Skill6810.h"
#include "battle/skills/support/Skill6840.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/PlayerSupport.h"
#include "data/hero/BuffData.h"
#include "platform/engine/LayerMask.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Fight plays one whole battle and boils it down to an Outcome, so the tests only compare values.
// Since it sets everything up anew on each call, one test can run the same seed twice and compare
// the logs.
class SupportBeamAndDashFight : public SampleCharacterBattle {
protected:
    SupportBeamAndDashFight() : SampleCharacterBattle("beam-dash-fight") {}

    // The two flags that begin as true are only ever lowered, so they also stay true when no beam
    // or dash was observed. The tests therefore check waveCutBeam and the number of dashes beside
    // them.
    struct Outcome {
        std::string log;
        std::set<std::uint32_t> cast;
        bool waveCutBeam = false;  // a beam was channelling when the second wave came
        bool beamEndedNextFrame = true;
        int dashes = 0;
        bool dashesRestored = true;
        float gainsLeft = 0;
    };

    // Pairs each supporter with its first skill of type T, passing over empty slots and supporters
    // without one. An empty result is normal and means that the team lacks this skill.
    template <class T>
    static std::vector<std::pair<PlayerSupport*, T*>> Carrying(const Player& hero) {
        std::vector<std::pair<PlayerSupport*, T*>> found;
        for (const auto& slot : hero.Supports())
            if (auto* support = slot.Get())
                if (auto* skill = SkillOf<T>(*support))
                    found.emplace_back(support, skill);
        return found;
    }
    static float Gain(const Person& person) {
        return person.PersonAttr()->BuffValue(Skill6810::ATTACK_BUFF);
    }

    Outcome Fight(std::int32_t seed, const std::vector<std::uint32_t>& team) {
        auto map = BeginOnFloor(seed);
        StatusAdmission::Install();
        lasting.clear();
        InstallLastingEffects(lasting);
        InstallSupporterServices();
        auto* hero = SpawnHero(*map, true);
        // Supporter slots count from 1, so team[0] goes to slot 1. This follows SpawnHero because
        // the records are added to the model created there.
        for (std::size_t i = 0; i < team.size(); ++i)
            heroModel->Supporter(static_cast<int>(i) + 1)->SetValue(Fielded(team[i]));
        const Vector3 room = map->FindSpawnPoint("Monster1")->position;
        // The huge extra HP keeps the first wave standing for the whole fight, so the supporters
        // do not run out of targets.
        for (const Vector3& at : {room, room + Vector3{1.5f, 0, 1}, room + Vector3{-1.5f, 0, 1}})
            Goblin(at, 1e10f)->GetGameObject()->AddComponent<Monster>()->SetGroupId(1);
        auto& floating = Record<MessageParamFloatingInfo>();
        hero->StartRun();

        Outcome out;
        const auto beams = Carrying<Skill6760>(*hero);
        const auto dashes = Carrying<Skill6840>(*hero);
        std::vector<Person*> gainers{hero->person()};
        for (const auto& slot : hero->Supports())
            if (auto* support = slot.Get())
                gainers.push_back(support->person());
        // Gains already present before the first frame are remembered, so that only what the fight
        // itself leaves behind is summed at the end.
        std::vector<float> baseline;
        for (auto* person : gainers)
            baseline.push_back(Gain(*person));
        std::vector<bool> wasInCast(dashes.size(), false);
        bool secondWave = false;
        const int support = platform::LayerMask::NameToLayer("Support");
        // At 30 frames a second this is 1200 frames, or 40 s.
        for (int frame = 0; frame < 30 * 40; ++frame) {
            // The second wave comes once the first has been fought a while, when a beam channels.
            bool channelling = false;
            for (const auto& [owner, beam] : beams)
                channelling = channelling || beam->Channelling();
            // The wave may come from frame 450 (15 s) on. A team without a beam gets it right
            // then; otherwise it waits for a channelling beam, but no longer than frame 900 (30
            // s).
            if (!secondWave && frame >= 30 * 15 &&
                (channelling || beams.empty() || frame >= 30 * 30)) {
                secondWave = true;
                for (const Vector3& at : {room + Vector3{0, 0, 2}, room + Vector3{1, 0, 3}})
                    Goblin(at, 1e10f)->GetGameObject()->AddComponent<Monster>()->SetGroupId(2);
                platform::rx::MessageBroker::Default().Publish(MessageParamSpawnNewMonsters{});
                out.waveCutBeam = channelling;
                // Exactly one frame passes between the message and the check. The dash bookkeeping
                // is skipped for this frame, so wasInCast keeps its older value and the next frame
                // compares against that.
                Step();
                for (const auto& [owner, beam] : beams)
                    out.beamEndedNextFrame =
                        out.beamEndedNextFrame && !beam->Channelling() && !owner->IsMoveLocked();
                continue;
            }
            Step();
            for (std::size_t i = 0; i < dashes.size(); ++i) {
                const auto& [owner, dash] = dashes[i];
                // A dash is counted on the frame where its cast is first seen, and its layer and
                // velocity are checked on the frame where the cast is first seen over, before
                // later movement can hide a leftover.
                if (dash->InCast() && !wasInCast[i])
                    ++out.dashes;
                if (!dash->InCast() && wasInCast[i])
                    out.dashesRestored =
                        out.dashesRestored && owner->GetGameObject()->Layer() == support &&
                        owner->person()->AutoMove()->InputVelocity() == Vector3::Zero();
                wasInCast[i] = dash->InCast();
            }
        }
        // The skills are disposed before the gains are summed, so an attack gain still running
        // when the loop stops is not taken for a leftover.
        for (const auto& slot : hero->Supports())
            if (auto* s = slot.Get())
                s->person()->personSkill()->Dispose();
        for (std::size_t i = 0; i < gainers.size(); ++i)
            out.gainsLeft += Gain(*gainers[i]) - baseline[i];
        auto end = EndFight(floating);
        out.cast = std::move(end.cast);
        out.log = std::move(end.log);
        return out;
    }

    // A member rather than a local of Fight, because the installed effect functions hold a
    // reference to it and stay installed after Fight returns.
    std::vector<platform::WeakRef<platform::GameObject>> lasting;
};

TEST_F(SupportBeamAndDashFight, TheSecondWaveCutsTheBeamAndTheStrikesAndBoltsFire) {
    const auto first = Fight(7, {1075, 1072});
    for (const std::uint32_t id : {6710u, 6760u})
        EXPECT_TRUE(first.cast.count(id)) << id << '\n' << first.log;
    EXPECT_TRUE(first.waveCutBeam);
    EXPECT_TRUE(first.beamEndedNextFrame);
    // The whole event log is compared as text, so any difference in what was logged or in its
    // order between two runs of one seed fails the test.
    EXPECT_EQ(Fight(7, {1075, 1072}).log, first.log);
    const auto bolts = Fight(7, {1073});
    EXPECT_TRUE(bolts.cast.count(6730u)) << bolts.log;
    EXPECT_EQ(Fight(7, {1073}).log, bolts.log);
}

TEST_F(SupportBeamAndDashFight, EveryDashEndsOnTheSupportLayerAndTheGainsReturnToNothing) {
    const auto first = Fight(7, {1078, 1080});
    for (const std::uint32_t id : {6810u, 6840u})
        EXPECT_TRUE(first.cast.count(id)) << id << '\n' << first.log;
    // Without at least one dash the next expectation would hold without having checked anything.
    EXPECT_GE(first.dashes, 1);
    EXPECT_TRUE(first.dashesRestored);
    EXPECT_FLOAT_EQ(first.gainsLeft, 0);
    EXPECT_EQ(Fight(7, {1078, 1080}).log, first.log);
}

}  // namespace
}  // namespace Orvex::Data::Test
