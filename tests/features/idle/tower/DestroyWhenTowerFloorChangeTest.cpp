// A ghost marked for the tower's floor change goes at the next change of the floor, not at the floor
// current when it started, and not once its owner has ended the watch.
#include <memory>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "features/idle/tower/DestroyWhenTowerFloorChange.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Tower {
namespace {

void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        platform::Engine::Instance().Step(1.0f / 30.0f);
}

TEST(DestroyWhenTowerFloorChangeTest, TheGhostGoesAtTheNextFloorChangeOnly) {
    auto tower = std::make_shared<Data::TowerUserData>();
    Data::TowerUserData::SetInstance(tower);
    tower->Floor()->SetValue(3);

    platform::WeakRef<platform::GameObject> ghost(platform::GameObject::Create("Ghost"));
    ghost->AddComponent<DestroyWhenTowerFloorChange>();
    platform::WeakRef<platform::GameObject> kept(platform::GameObject::Create("Kept"));
    auto* keptWatch = kept->AddComponent<DestroyWhenTowerFloorChange>();
    StepFrames(2);
    EXPECT_TRUE(ghost);  // floor 3 was current at the start
    keptWatch->OnReuse();

    tower->Floor()->SetValue(4);
    StepFrames(2);
    EXPECT_FALSE(ghost);
    EXPECT_TRUE(kept);
    platform::GameObject::Destroy(kept.Get());
    StepFrames(1);
    Data::TowerUserData::SetInstance(nullptr);
}

}  // namespace
}  // namespace Orvex::Tower
