// The hero of the running local server's rows with 512, 514 and 513 against four sample goblins
// on the sample floor, its path answered by the floor's navigation: the shadow strike on a goblin
// backed against the blocker lands on its right (behind lies inside the blocker), the dash through
// three goblins stops at the blocker's face, and the flurry strikes the whole pack four times. The
// top-down picture of the hero's way is written; the same seed gives the same positions and trace.
#include <filesystem>
#include <map>

#include "HeroRuneFightFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/TopDownPicture.h"
#include "platform/engine/Transform.h"
#include "platform/io/Files.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

struct VanishOutcome {
    std::string trace;
    float strikeMiss = -1;  // distance of the strike's landing from the goblin's right spot
    Vector3 dashEnd;        // where the dash stopped
    int dashHits = 0;       // lane goblins the dash hit, each once
    int flurryTargets = 0;  // goblins the flurry hit four times
    std::vector<Vector3> way;
};

class HeroVanishFight : public RuneFightBase {
protected:
    void TearDown() override {
        platform::Navigation::RemoveAllGraphs();
        RuneFightBase::TearDown();
    }

    VanishOutcome Fight(std::int32_t seed) {
        Begin(seed);
        platform::Navigation::RemoveAllGraphs();
        const auto map = platform::MapAsset::Load("Maps/BattleFloor");
        platform::Navigation::AddGraph(map->Name(), map->navmesh());
        platform::Physics::SyncTransforms();
        VanishOutcome out;
        auto* hero = SpawnHero({{512u, 0u}, {514u, 0u}, {513u, 0u}}, false);
        hero->GetGameObject()->AddComponent<platform::Seeker>();
        hero->AutoMove()->canSearch = false;
        hero->PersonAttr()->AddBuffValue(105, 1e7f);
        hero->SetHP(hero->PersonAttr()->MaxHp);
        hero->GetTransform()->SetPosition({1.6f, 0, -8});
        // The first goblin faces the hero with its back to the blocker; the lane goblins stand
        // south of the blocker's west half.
        auto goblins = SpawnGoblins(
            {{1.6f, 0, -5.3f}, {-1, 0, -8.3f}, {-0.8f, 0, -7}, {-1.2f, 0, -5.8f}}, false);
        goblins[0]->GetTransform()->SetRotation(platform::Quaternion::Euler(0, 180, 0));
        TraceHits();
        std::map<const Person*, int> hits;
        platform::rx::MessageBroker::Default()
            .Receive<PersonAttackArgs>()
            .Subscribe([&](const PersonAttackArgs& a) {
                if (a.owner() == hero)
                    ++hits[a.target()];
            })
            .AddTo(subscriptions);
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                Frames(1);
                const Vector3 at = hero->GetTransform()->Position();
                out.way.push_back(at);
                log << " " << at.x << "," << at.z;
            }
        };

        frames(2);
        // The shadow strike; the spot is at the hero's reach of 1 plus the goblin's radius.
        hero->personAtk()->AttackDis = 1;
        hero->personAtk()->SetTargetPerson(goblins[0]);
        auto* aimed = goblins[0]->GetTransform();
        const Vector3 right = aimed->Position() + aimed->Right() * (1 + goblins[0]->PhysicsRadius);
        hero->TryUseSkill(0);
        frames(40);
        out.strikeMiss = Vector3::Distance(hero->GetTransform()->Position(), right);

        // The dash north from the south wall through the lane goblins.
        hits.clear();
        hero->GetTransform()->SetPositionAndRotation({-1, 0, -9.5f},
                                                     platform::Quaternion::Identity());
        frames(2);
        bool stopped = false;
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamSkillEffectFinish>()
            .Subscribe([&](const MessageParamSkillEffectFinish& m) { stopped |= m.skillId == 514; })
            .AddTo(subscriptions);
        hero->TryUseSkill(1);
        for (int i = 0; i < 20 && !stopped; ++i)
            frames(1);
        out.dashEnd = hero->GetTransform()->Position();
        for (std::size_t i = 1; i < goblins.size(); ++i)
            out.dashHits += hits[goblins[i]] == 1 ? 1 : 0;

        // At once, the flurry on the pack around the hero.
        hits.clear();
        hero->TryUseSkill(2);
        frames(30);
        for (auto* g : goblins)
            out.flurryTargets += hits[g] == 4 ? 1 : 0;
        out.trace = log.str();
        return out;
    }
};

TEST_F(HeroVanishFight, StrikeDashAndFlurryOfTheLocalServerOnTheSampleFloor) {
    const VanishOutcome first = Fight(5);
    EXPECT_LT(first.strikeMiss, 0.05f);
    EXPECT_NEAR(first.dashEnd.z, -5, 0.15f);  // the blocker's south face at -4.5
    EXPECT_EQ(first.dashHits, 3);
    EXPECT_EQ(first.flurryTargets, 4);

    const auto folder = std::filesystem::temp_directory_path() / "ulmarch-hero-vanish-fight";
    platform::Files::CreateDirectories(folder);
    platform::TopDownPicture::Options options;
    options.min = {-8, 0, -12};
    options.max = {8, 0, 18};
    options.paths.push_back(first.way);
    platform::TopDownPicture::WritePng(folder / "hero-vanish-fight.png", options);
    EXPECT_GT(platform::Files::ReadAllBytes(folder / "hero-vanish-fight.png").size(), 1000u);

    const VanishOutcome again = Fight(5);
    EXPECT_EQ(again.trace, first.trace);
}

}  // namespace
}  // namespace Orvex::Data::Test
