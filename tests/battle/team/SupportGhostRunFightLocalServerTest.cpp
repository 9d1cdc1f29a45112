// The sample character's hero fights two groups of sample goblins in the second room of the sample
// floor, part of whose ground the test makes a death zone, beside a team of the local server's
// supporters: the strike-and-heal with its passive, the orb volley with its last shot and the
// ghost double with the special run. Ghosts come up off the death zone and stand as the
// supporter's decoy; each new group starts at most one special run, which returns its supporter to
// the "Support" layer; one seed gives one event log.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "SampleCharacterBattle.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/DeathCollider.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/support/Skill6680.h"
#include "battle/skills/support/Skill6690.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/team/PlayerSupport.h"
#include "data/hero/BuffData.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/LayerMask.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

class SupportGhostRunFight : public SampleCharacterBattle {
protected:
    SupportGhostRunFight() : SampleCharacterBattle("ghost-run-fight") {}

    static constexpr float DEATH_EDGE = -2;  // the second room's ground west of this x kills

    struct Outcome {
        std::string log;
        std::set<std::uint32_t> cast;
        int ghosts = 0;
        bool ghostOffDeath = true;
        bool decoyed = true;
        int runs = 0;
        bool runsRestored = true;
    };

    // The second room's floor split: deadly ground west of DEATH_EDGE, plain ground east of it.
    static void SplitRoomFloor() {
        for (auto* box : platform::GameObject::FindObjectsOfType<platform::BoxCollider>())
            if (box->GetGameObject()->Name() == "Room2Floor")
                platform::GameObject::DestroyImmediate(box->GetGameObject());
        const auto ground = [](const Vector3& center, const Vector3& size, bool deadly) {
            auto* box = platform::GameObject::Create(deadly ? "DeathZone" : "Room2Safe");
            box->SetLayer(platform::LayerMask::NameToLayer("Ground"));
            box->GetTransform()->SetPosition(center);
            box->AddComponent<platform::BoxCollider>(size)->SetIsTrigger(deadly);
            if (deadly)
                box->AddComponent<DeathCollider>();
        };
        ground({(DEATH_EDGE - 5) / 2, -0.5f, 11}, {DEATH_EDGE + 5, 1, 10}, true);
        ground({(DEATH_EDGE + 5) / 2, -0.5f, 11}, {5 - DEATH_EDGE, 1, 10}, false);
        platform::Physics::SyncTransforms();
    }

    Outcome Fight(std::int32_t seed) {
        auto map = BeginOnFloor(seed);
        StatusAdmission::Install();
        lasting.clear();
        InstallLastingEffects(lasting);
        InstallSupporterServices();
        SplitRoomFloor();
        auto* hero = SpawnHero(*map, true);
        heroModel->Supporter(1)->SetValue(Fielded(1065));
        heroModel->Supporter(2)->SetValue(Fielded(1066));
        heroModel->Supporter(3)->SetValue(Fielded(1068));
        const Vector3 room{1.5f, 0, 12};
        std::vector<Person*> goblins;
        for (const Vector3& at : {room, room + Vector3{1.5f, 0, 1}, room + Vector3{2.5f, 0, -2}}) {
            goblins.push_back(Goblin(at, 1e10f));
            goblins.back()->GetGameObject()->AddComponent<Monster>()->SetGroupId(
                goblins.size() < 3 ? 1 : 2);
        }
        auto& floating = Record<MessageParamFloatingInfo>();
        hero->StartRun();

        Outcome out;
        auto* ghostOwner = hero->Supports()[2].Get();
        auto* double_ = ghostOwner != nullptr ? SkillOf<Skill6680>(*ghostOwner) : nullptr;
        auto* run = ghostOwner != nullptr ? SkillOf<Skill6690>(*ghostOwner) : nullptr;
        if (double_ == nullptr || run == nullptr)
            return out;
        std::set<PlayerSupport*> seen;
        bool wasInRun = false;
        for (int frame = 0; frame < 30 * 40; ++frame) {
            Step();
            for (auto* ghost : double_->Ghosts()) {
                if (!seen.insert(ghost).second)
                    continue;
                ++out.ghosts;
                out.ghostOffDeath =
                    out.ghostOffDeath && !(ghost->GetTransform()->Position().x < DEATH_EDGE &&
                                           ghost->GetTransform()->Position().z > 6);
            }
            // While ghosts live the newest is the owner's decoy, which attackers picking the owner
            // strike (the goblins here aim at the hero).
            if (const auto living = double_->Ghosts(); !living.empty())
                out.decoyed =
                    out.decoyed && ghostOwner->person()->GhostPerson == living.back()->person();
            if (run->InRun() && !wasInRun)
                ++out.runs;
            if (!run->InRun() && wasInRun)
                out.runsRestored = out.runsRestored && !ghostOwner->person()->IsHide &&
                                   ghostOwner->GetGameObject()->Layer() ==
                                       platform::LayerMask::NameToLayer("Support");
            wasInRun = run->InRun();
        }
        auto end = EndFight(floating);
        out.cast = std::move(end.cast);
        out.log = std::move(end.log);
        return out;
    }

    std::vector<platform::WeakRef<platform::GameObject>> lasting;
};

TEST_F(SupportGhostRunFight, GhostsKeepOffTheDeathZoneDrawAttacksAndEachGroupGetsOneRun) {
    const auto first = Fight(7);
    for (const std::uint32_t id : {6570u, 6630u, 6680u})
        EXPECT_TRUE(first.cast.count(id)) << id << '\n' << first.log;
    EXPECT_GE(first.ghosts, 1) << first.log;
    EXPECT_TRUE(first.ghostOffDeath);
    EXPECT_TRUE(first.decoyed);
    EXPECT_GE(first.runs, 1);
    EXPECT_LE(first.runs, 2);
    EXPECT_TRUE(first.runsRestored);
    EXPECT_EQ(Fight(7).log, first.log);
}

}  // namespace
}  // namespace Orvex::Data::Test
