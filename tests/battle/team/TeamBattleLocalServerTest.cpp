// The sample character of the running local server fights a room of the sample floor with its
// team: supporters 1001 (melee) and 1002 (ranged) fan out around the hero's target, the melee one
// attacks from its point, the statistics book each supporter; swapping the third slot mid-fight
// replaces that supporter and recomputes the team once; one seed gives one event log.
#include <algorithm>

#include "SampleCharacterBattle.h"
#include "battle/actors/PersonAttack.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/team/PlayerSupport.h"
#include "data/hero/BuffData.h"
#include "framework/FlintUtils.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;
using State = Person::PersonState;

class TeamBattle : public SampleCharacterBattle {
protected:
    TeamBattle() : SampleCharacterBattle("team-battle") {}

    struct Outcome {
        std::string log;
        bool fannedOut = false;       // two distinct adjust points, each at its supporter's reach
        bool meleeFromPoint = false;  // the melee supporter's attacks began at its point
        bool bookedMelee = false, bookedRanged = false;
        bool replaced = false;  // the third slot shows 1003, 1002 is gone
        int leaderAdds = -1;    // leader skill entries added by the swap's recomputation
        bool rosterFollows = false;
        bool sharedHp = false;
        bool roomCleared = false;
    };

    bool Booked(const PlayerSupport* support) const {
        return std::any_of(stats.entries.begin(), stats.entries.end(), [&](const auto& e) {
            return e.support == support && e.kind == "dealt" && e.amount > 0;
        });
    }

    // Watches the supporters' placement every frame of the fight.
    void Watch(Player& hero, Outcome& out) {
        auto* melee = hero.Supports()[0].Get();
        auto* ranged = hero.Supports()[2].Get();
        auto* target = hero.person()->personAtk()->TargetPerson();
        if (melee == nullptr || ranged == nullptr || target == nullptr ||
            hero.person()->state() != State::Attacking)
            return;
        auto* a = melee->AdjustTarget();
        auto* b = ranged->AdjustTarget();
        if (a != nullptr && b != nullptr && (a->Position() - b->Position()).Magnitude() > 1) {
            const Vector3 t = target->GetTransform()->Position();
            const float reach =
                target->PhysicsRadius + melee->person()->personAtk()->AttackDis - 0.8f;
            const float near = Flint::FlintUtils::DistanceIgnoreY(a->Position(), t);
            const float far = Flint::FlintUtils::DistanceIgnoreY(b->Position(), t);
            out.fannedOut =
                out.fannedOut || (std::abs(near - reach) < 0.75f &&
                                  std::abs(far - (ranged->_StopDistance - 0.5f)) < 0.75f);
        }
        if (melee->IsInAttackAnim && !meleeWasAttacking && a != nullptr)
            out.meleeFromPoint = out.meleeFromPoint ||
                                 Flint::FlintUtils::DistanceIgnoreY(
                                     a->Position(), melee->GetTransform()->Position()) <= 1.01f;
        meleeWasAttacking = melee->IsInAttackAnim;
    }

    Outcome Battle(std::int32_t seed) {
        auto map = BeginOnFloor(seed);
        meleeWasAttacking = false;
        BattleServices::InstallSharedHpPlayer(&PlayerSupport::SharedHpPlayer);
        // The buff manager's conversion, here the team's buffs as they are plus the base attack
        // rate that a supporter's own table only adds to (alone it would strike once a minute).
        BattleServices::InstallConvertToSupportBuff([](const std::vector<BuffData>& buffs, bool) {
            auto converted = buffs;
            converted.emplace_back(103, 1.0f);
            return converted;
        });
        Outcome out;
        auto* hero = SpawnHero(*map, true);
        const Vector3 room = map->FindSpawnPoint("Monster1")->position;
        for (const Vector3& at : {room, room + Vector3{2, 0, 1}, room + Vector3{4, 0, -1}})
            Goblin(at, 2e4f);  // enough to outlast the sample hero's first blows
        hero->StartRun();

        auto* melee = hero->Supports()[0].Get();
        auto* ranged = hero->Supports()[2].Get();
        StepUntil(
            [&] {
                Watch(*hero, out);
                return Booked(melee) && Booked(ranged) && out.fannedOut && out.meleeFromPoint;
            },
            30 * 40);
        out.bookedMelee = Booked(melee);
        out.bookedRanged = Booked(ranged);

        // The menus put supporter 1003 into the third slot while the room still fights.
        std::vector<std::uint32_t> added;
        hero->person()
            ->personSkill()
            ->AllSkills()
            ->ObserveAdd()
            .Subscribe(
                [&](const platform::rx::CollectionAddEvent<std::shared_ptr<PersonSkillData>>& e) {
                    added.push_back(e.Value ? e.Value->ID : 0);
                })
            .AddTo(subscriptions);
        auto newcomer = std::make_shared<SupporterData>();
        newcomer->SetID(1003);
        newcomer->Level()->SetValue(2);
        heroModel->Supporters()->Add(newcomer);
        const platform::WeakRef<PlayerSupport> old = ranged;
        heroModel->Supporter(3)->SetValue(newcomer);
        auto* third = hero->Supports()[2].Get();
        out.replaced = third != nullptr && third->CfgData()->ID() == 1003 && third != old.Get();
        out.leaderAdds = static_cast<int>(added.size());
        out.rosterFollows = third != nullptr && heroEntry.Supports.size() == 4 &&
                            heroEntry.Supports[2] == third->person();
        if (third != nullptr) {
            // The hero carries every fielded supporter's HP, the middle slot's (1009) too.
            float supporters = 0;
            for (const auto& support : hero->Supports())
                if (auto* fielded = support.Get())
                    supporters += fielded->person()->PersonAttr()->MaxHp;
            out.sharedHp = hero->person()->PersonAttr()->GlobalHpAddAbs() == supporters;
        }
        StepUntil(
            [&] {
                return std::all_of(roster.CurrentMonsters.begin(), roster.CurrentMonsters.end(),
                                   [](const RosterMonster& m) { return m.person->isDie(); });
            },
            30 * 60);
        out.roomCleared = std::all_of(roster.CurrentMonsters.begin(), roster.CurrentMonsters.end(),
                                      [](const RosterMonster& m) { return m.person->isDie(); });
        out.replaced = out.replaced && !old;
        out.log = BattleEventLog::Text();
        BattleEventLog::End();
        subscriptions.Clear();
        roster = BattleRoster{};
        return out;
    }

    bool meleeWasAttacking = false;
};

TEST_F(TeamBattle, TheSampleTeamFightsARoomAndTheLogIsTheSameForASeed) {
    const auto first = Battle(7);
    EXPECT_TRUE(first.fannedOut) << first.log;
    EXPECT_TRUE(first.meleeFromPoint) << first.log;
    EXPECT_TRUE(first.bookedMelee) << first.log;
    EXPECT_TRUE(first.bookedRanged) << first.log;
    EXPECT_TRUE(first.replaced) << first.log;
    EXPECT_EQ(first.leaderAdds, 1);  // 5101 again, once
    EXPECT_TRUE(first.rosterFollows);
    EXPECT_TRUE(first.sharedHp);
    EXPECT_TRUE(first.roomCleared) << first.log;
    EXPECT_NE(first.log.find("destroy support_1002"), std::string::npos) << first.log;
    EXPECT_NE(first.log.find("spawn support_1003"), std::string::npos) << first.log;
    const auto again = Battle(7);
    EXPECT_EQ(again.log, first.log);
}

}  // namespace
}  // namespace Orvex::Data::Test
