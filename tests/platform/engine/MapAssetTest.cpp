// Map assets' rooms and spawn points: the neighbours, kinds and groups an asset may give, and old
// assets read as before (their faults are with the other map faults, in the navigation tests).
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ITriggerListener.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"

namespace platform::test {
namespace {

class MapAssetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    }
};

TEST_F(MapAssetTest, RoomsNameTheirNeighboursAndPointsTheirKindAndGroup) {
    const auto forest = MapAsset::Load("Maps/Map_Forest");
    ASSERT_NE(forest, nullptr);
    ASSERT_EQ(forest->rooms().size(), 3u);
    EXPECT_EQ(forest->rooms()[0].connected, (std::vector<std::string>{"Room2", "Room3"}));
    const auto* hero = forest->FindSpawnPoint("Room1Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->kind, "player");
    const auto* second = forest->FindSpawnPoint("Room3M1_0");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind, "monster");
    EXPECT_EQ(second->group, 1);

    // An asset without them reads as before.
    const auto floor = MapAsset::Load("Maps/BattleFloor");
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->rooms()[0].connected.empty());
    EXPECT_EQ(floor->FindSpawnPoint("Hero")->kind, "");
    EXPECT_EQ(floor->FindSpawnPoint("Hero")->group, 0);
}

class EntryListener final : public Behaviour, public ITriggerListener {
public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& other) override {
        log.push_back("enter " + other.GetGameObject()->Name());
    }
    void OnTriggerExit(Collider& other) override {
        log.push_back("exit " + other.GetGameObject()->Name());
    }
};

// A room's entry is set off by the hero only, walking ("Player") or dashing ("OnlyGround"); the
// monsters and supporters crossing it never reach it.
TEST_F(MapAssetTest, ARoomEntryTellsTheHeroWalkingOrDashingAndNoOtherActor) {
    const auto forest = MapAsset::Load("Maps/Map_Forest");
    ASSERT_NE(forest, nullptr);
    GameObject* root = forest->Instantiate();
    Transform* entry = root->GetTransform()->Find("Room1Entry");
    ASSERT_NE(entry, nullptr);
    auto* listener = entry->GetGameObject()->AddComponent<EntryListener>();
    for (const char* layer : {"Monster", "Support", "Player", "OnlyGround"}) {
        SCOPED_TRACE(layer);
        listener->log.clear();
        auto* actor = GameObject::Create(layer);
        actor->SetLayer(LayerMask::NameToLayer(layer));
        actor->GetTransform()->SetPosition({-8, 1, -12});
        actor->AddComponent<CapsuleCollider>(0.4f, 1.8f);
        for (float z : {-12.0f, -6.0f, -2.0f, 2.0f, 6.0f, 12.0f}) {
            actor->GetTransform()->SetPosition({-8, 1, z});
            Steps(2, 0.02f);
        }
        const std::string name(layer);
        const bool hero = name == "Player" || name == "OnlyGround";
        const std::vector<std::string> told{"enter " + name, "exit " + name};
        EXPECT_EQ(listener->log, hero ? told : std::vector<std::string>{});
        GameObject::DestroyImmediate(actor);
    }
}

}  // namespace
}  // namespace platform::test
