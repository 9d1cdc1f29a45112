// The town scene: the drag area's inside test and edge crossings, the drag that tweens the camera,
// the building taps with their unlock test and the town lock, the building look-up, the teaching
// look, the hand-over's completions and the clearing of foreign roots.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/modes/HunterTable.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/hero/HeroTownTargets.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/BuildingInScene.h"
#include "features/progression/hub/MainScene.h"
#include "platform/base/Ray.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ColorGrading.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/TweenPosition.h"

namespace Orvex::Hub::Test {
namespace {

using platform::Vector3;
using Unlock = Config::SystemUnlockType;

// A square area from -10 to 10 on x and z, edges in the scene's order.
std::vector<MainScene::Edge> Square() {
    const Vector3 lf{-10, 0, -10}, rf{10, 0, -10}, lr{-10, 0, 10}, rr{10, 0, 10};
    return {{lr, lf}, {lf, rf}, {rf, rr}, {rr, lr}};
}

TEST(MainSceneGeometryTest, TheInsideTestCountsCrossingsAndTheFirstXParallelEdgeDecides) {
    struct Case {
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},
        {{11, 0, 0}, false},
        {{0, 0, 12}, false},
        {{-12, 0, 3}, false},
        // Within 0.001 of the front edge (z = -10): its x span alone decides.
        {{5, 0, -10.0005f}, true},
        {{15, 0, -10.0005f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.z));
        EXPECT_EQ(MainScene::TestPoint(Square(), c.point), c.inside);
    }
    // Edges before the first x-parallel one at the point's z do not matter: a point left of a
    // sloped edge would count a crossing, but the parallel edge answers first.
    const std::vector<MainScene::Edge> slanted = {{{-5, 0, 0}, {-5, 0, 20}},
                                                  {{0, 0, 3}, {10, 0, 3}}};
    EXPECT_FALSE(MainScene::TestPoint(slanted, {-20, 0, 3}));
    EXPECT_TRUE(MainScene::TestPoint(slanted, {4, 0, 3}));
}

TEST(MainSceneGeometryTest, CrossPointsNeedBothSpansOnXAndNeverComeFromAZOnlyMoveOrAZEdge) {
    const Vector3 from{0, 5, 0};
    // Out through the right edge (x = 10, running along z): an edge with one x never crosses.
    EXPECT_FALSE(MainScene::CalculateCrossPoint(from, {20, 5, 20}, {10, 0, -10}, {10, 0, 10}));
    // Out through the rear edge (z = 10): the crossing keeps the camera's height.
    const auto rear = MainScene::CalculateCrossPoint(from, {10, 5, 20}, {10, 0, 10}, {-10, 0, 10});
    ASSERT_TRUE(rear);
    EXPECT_FLOAT_EQ(rear->x, 5);
    EXPECT_FLOAT_EQ(rear->y, 5);
    EXPECT_FLOAT_EQ(rear->z, 10);
    // A move on z only: its crossing has the camera's own x and is rejected.
    EXPECT_FALSE(MainScene::CalculateCrossPoint(from, {0, 5, 20}, {10, 0, 10}, {-10, 0, 10}));
    // Parallel lines.
    EXPECT_FALSE(MainScene::CalculateCrossPoint(from, {10, 5, 0}, {-10, 0, 10}, {10, 0, 10}));
    // Beyond the edge's span.
    EXPECT_FALSE(MainScene::CalculateCrossPoint(from, {40, 5, 20}, {10, 0, 10}, {-10, 0, 10}));
}

class MainSceneTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        town = HubFeature::BuildTown();
        camera = town->MainSceneCamera.Get();
    }
    void Unlocked(std::int64_t flags) { UserData::Instance().SystemUnlock()->SetValue(flags); }
    BuildingInScene* Building(BuildingType type) {
        return town->GetBuilding(static_cast<std::uint32_t>(type));
    }
    void Tap(BuildingType type) {
        town->StartCoroutine(town->OnBuildingClick(Building(type)));
        platform::ui::UiDriver::Step(3);
    }

    MainScene* town = nullptr;
    platform::Camera* camera = nullptr;
};

TEST_F(MainSceneTest, ADragTweensInsideToTheTargetOutsideToTheEdgeAndAZOnlyMoveStays) {
    const Vector3 start = camera->GetTransform()->Position();  // (0, 20, -20), inside
    struct Case {
        platform::Vector2 delta;
        std::optional<Vector3> target;  // none: the camera stays
    };
    // delta.y moves x, delta.x moves -z; the area runs from -30 to 30.
    const Case cases[] = {
        {{-80, 0}, std::nullopt},               // z only, out through the rear edge
        {{0, 5}, Vector3{5, start.y, -20}},     // inside
        {{20, 50}, Vector3{25, start.y, -30}},  // out through the front edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
        camera->GetTransform()->SetPosition(start);
        town->OnDrag(c.delta);
        auto* tween = camera->GetGameObject()->GetComponent<platform::ui::TweenPosition>();
        if (!c.target) {
            EXPECT_EQ(tween, nullptr);
            continue;
        }
        ASSERT_NE(tween, nullptr);
        EXPECT_FLOAT_EQ(tween->To.x, c.target->x);
        EXPECT_FLOAT_EQ(tween->To.z, c.target->z);
        EXPECT_FLOAT_EQ(tween->Duration(), 0.3f);
    }
}

TEST_F(MainSceneTest, LockedBuildingsShowTheirBarAndOpenNothingWhileThePortalAlwaysOpens) {
    Unlocked(0);
    Tap(BuildingType::Vault);
    EXPECT_EQ(BarText(), UI::TranslationManager::GetTransResultById(10761));
    EXPECT_TRUE(town->IsFree());

    Tap(BuildingType::Tavern);
    EXPECT_EQ(BarText(), FirstUnlockDescription(Unlock::Tavern));

    // A flag without an unlock condition in the table: the look-up's error ends the tap.
    Tap(BuildingType::MainCastle);
    EXPECT_TRUE(Logged("building unlock: "));
    EXPECT_TRUE(town->IsFree());

    // The portal needs no flag: its list opens and holds the town.
    Tap(BuildingType::Portal);
    platform::ui::UiDriver::Step(5);
    EXPECT_EQ(BarText(), FirstUnlockDescription(Unlock::Tavern));
    EXPECT_NE(Main->getMenu("PlayMethod"), nullptr);
    EXPECT_FALSE(town->IsFree());
}

TEST_F(MainSceneTest, AnOpenBuildingTakesTheTownUntilItsMenuClosesAndNothingElseOpensMeanwhile) {
    Unlocked(static_cast<std::int64_t>(Unlock::Tavern) | static_cast<std::int64_t>(Unlock::Vault));
    // A stand-in of the building menu, registered under its name.
    ORVEX_MENU("BuildingUpgradeMenu", UI::test::TestMenu);
    Tap(BuildingType::Tavern);
    platform::ui::UiDriver::Step(5);
    UI::MenuBase* menu = Main->getMenu("BuildingUpgradeMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(town->IsFree());

    // While it is open: a tap on a locked building shows no bar, ClickLock aside.
    Unlocked(static_cast<std::int64_t>(Unlock::Tavern));
    Tap(BuildingType::Vault);
    EXPECT_EQ(BarText(), "<none>");

    menu->unpopMe(false);
    platform::ui::UiDriver::Step(30);
    EXPECT_TRUE(town->IsFree());

    // With ClickLock cleared the town is inert although free.
    town->ClickLock = false;
    Tap(BuildingType::Vault);
    EXPECT_EQ(BarText(), "<none>");
}

TEST_F(MainSceneTest, ARayOverALockedThenAnUnlockedBuildingShowsTheBarAndStillOpens) {
    // The routines of one tap's hits, in hit order: locked smithy, tavern, locked vault.
    Unlocked(static_cast<std::int64_t>(Unlock::Tavern));
    ORVEX_MENU("BuildingUpgradeMenu", UI::test::TestMenu);
    town->StartCoroutine(town->OnBuildingClick(Building(BuildingType::Smithy)));
    EXPECT_EQ(BarText(), FirstUnlockDescription(Unlock::Smithy));
    town->StartCoroutine(town->OnBuildingClick(Building(BuildingType::Tavern)));
    town->StartCoroutine(town->OnBuildingClick(Building(BuildingType::Vault)));
    platform::ui::UiDriver::Step(5);
    EXPECT_EQ(BarText(), FirstUnlockDescription(Unlock::Smithy));  // the vault showed nothing
    EXPECT_NE(Main->getMenu("BuildingUpgradeMenu"), nullptr);
}

TEST_F(MainSceneTest, OtherScreensTapTheBuildingsOfTheMainMenusTownOnlyWithTheMainMenu) {
    using Equip = Equipment::EquipScreenSeams;
    using Vault = Artifacts::VaultSeams;
    ORVEX_MENU("BuildingUpgradeMenu", UI::test::TestMenu);
    Unlocked(static_cast<std::int64_t>(Unlock::Smithy) | static_cast<std::int64_t>(Unlock::Vault) |
             static_cast<std::int64_t>(Unlock::Tavern));
    const struct {
        const char* name;
        std::function<void()> tap;
    } cases[] = {
        {"smithy",
         [this] {
             town->StartCoroutine(Equip::Call("SmithyClick", Equip::Current().SmithyClick));
         }},
        {"vault",
         [] { Vault::Call("OpenVaultFromMainMenu", Vault::Current().OpenVaultFromMainMenu); }},
        // The loadout editor's way to the tavern.
        {"hero",
         [this] {
             if (platform::Routine click = Hero::HeroTownTargets::Current().OpenBuilding(
                     static_cast<std::uint32_t>(BuildingType::Tavern)))
                 town->StartCoroutine(std::move(click));
         }},
    };
    // No main menu: nothing opens.
    for (const auto& c : cases) {
        c.tap();
        platform::ui::UiDriver::Step(5);
        EXPECT_EQ(Main->getMenu("BuildingUpgradeMenu"), nullptr) << c.name;
    }

    tables.LoadSample<Config::HunterTable>();
    tables.LoadSample<Config::PromotionConfigTable>();
    tables.LoadSample<Config::HeroUpgradeTable>();
    UserData::Instance().InitRedPointSubjects();
    auto* menu = UI::test::MenuFixture::Open<MainMenuLogic>(Main, MainMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    menu->SetMainScene(town);
    for (const auto& c : cases) {
        c.tap();
        platform::ui::UiDriver::Step(5);
        UI::MenuBase* building = Main->getMenu("BuildingUpgradeMenu");
        ASSERT_NE(building, nullptr) << c.name;
        EXPECT_FALSE(town->IsFree()) << c.name;
        building->unpopMe(false);
        platform::ui::UiDriver::Step(30);
        EXPECT_TRUE(town->IsFree()) << c.name;
    }
}

TEST_F(MainSceneTest, ATapWithNoTouchDownCastsTheRayThroughTheScreensCorner) {
    Unlocked(static_cast<std::int64_t>(Unlock::Tavern));
    ORVEX_MENU("BuildingUpgradeMenu", UI::test::TestMenu);
    // The tavern alone, on the ray through (0, 0); every other building moved away.
    const auto ray = camera->ScreenPointToRay(Vector3{0, 0, 0});
    for (std::uint32_t type = 1; type <= 9; ++type)
        town->GetBuilding(type)->GetTransform()->SetPosition({500, -5000, 500});
    Building(BuildingType::Tavern)->GetTransform()->SetPosition(ray.origin + ray.direction * 20.0f);
    town->OnClick();
    platform::ui::UiDriver::Step(5);
    EXPECT_NE(Main->getMenu("BuildingUpgradeMenu"), nullptr);
    EXPECT_FALSE(town->IsFree());
}

TEST_F(MainSceneTest, ABuildingTypeOutsideOneToNineIsLoggedAndLeavesTheTownFree) {
    auto* stray = platform::GameObject::Create("Stray")->AddComponent<BuildingInScene>();
    stray->BuildingType = static_cast<BuildingType>(12);
    town->StartCoroutine(town->OnBuildingClick(stray));
    platform::ui::UiDriver::Step(2);
    EXPECT_TRUE(Logged("building type out of range: 12"));
    EXPECT_TRUE(town->IsFree());
    EXPECT_EQ(BarText(), "<none>");
}

TEST_F(MainSceneTest, GetBuildingAnswersTheLibraryOutsideOneToNine) {
    for (std::uint32_t type : {0u, 10u})
        EXPECT_EQ(town->GetBuilding(type), Building(BuildingType::Library)) << type;
    for (std::uint32_t type = 1; type <= 9; ++type)
        EXPECT_EQ(static_cast<std::uint32_t>(town->GetBuilding(type)->BuildingType), type);
}

TEST_F(MainSceneTest, TheTeachingLookHidesItsObjectsTintsOnlyActiveMeshesAndSwitchesTheGrading) {
    auto* decor = platform::GameObject::Create("Decor");
    town->_unvisiableObjectsInTeachMode = {decor};
    auto* tint = platform::GameObject::Create("Tinted");
    town->_changeMatInTeachMode = tint;
    auto* shown =
        platform::GameObject::Create("House", tint)->AddComponent<platform::MeshRenderer>();
    platform::MaterialPropertyBlock own;
    own.SetFloat("_Cutoff", 0.5f);
    shown->SetPropertyBlock(own);
    auto* asleep = platform::GameObject::Create("Ruin", tint);
    auto* hidden = asleep->AddComponent<platform::MeshRenderer>();
    asleep->SetActive(false);
    auto* grading = camera->GetGameObject()->GetComponent<platform::ColorGrading>();
    ASSERT_NE(grading, nullptr) << "the built town carries the grading";
    EXPECT_FALSE(grading->Enabled());

    auto emission = [](const platform::Renderer* r) {
        platform::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        return block.GetColor("_Emission");
    };
    town->OnEnterTeachMode();
    EXPECT_FALSE(decor->ActiveSelf());
    EXPECT_EQ(emission(shown), (platform::Color{0, 0, 0, 1}));
    platform::MaterialPropertyBlock kept;
    shown->GetPropertyBlock(kept);
    EXPECT_FLOAT_EQ(kept.GetFloat("_Cutoff"), 0.5f) << "the block is read, changed, written back";
    EXPECT_FALSE(hidden->HasPropertyBlock()) << "inactive meshes keep theirs";
    EXPECT_TRUE(grading->Enabled());

    town->OnQuitTeachMode();
    EXPECT_TRUE(decor->ActiveSelf());
    const platform::Color grey = emission(shown);
    EXPECT_NEAR(grey.r, 0.39607844f, 1e-6f);
    EXPECT_NEAR(grey.g, 0.39607844f, 1e-6f);
    EXPECT_NEAR(grey.b, 0.39607844f, 1e-6f);
    EXPECT_EQ(grey.a, 0.0f);
    EXPECT_FALSE(grading->Enabled());
}

TEST_F(MainSceneTest, TheHandOversRunTheirCompletionWhileTheTownIsStillOwned) {
    std::vector<bool> freeInside;
    town->MoveCamera(Building(BuildingType::MainCastle),
                     [&] { freeInside.push_back(town->IsFree()); });
    EXPECT_FALSE(town->IsFree());
    town->RevertCamera(nullptr, [&] { freeInside.push_back(town->IsFree()); });
    EXPECT_TRUE(town->IsFree());
    // Given away, then back: the way back's completion runs before clicks and drags return.
    EXPECT_EQ(freeInside, (std::vector<bool>{false, false}));
}

TEST_F(MainSceneTest, ClearingRemovesForeignRootsOnlyInTheTownsOwnSceneWithItsRootsListed) {
    platform::Scene* before = platform::SceneManager::GetActiveScene();
    platform::Scene* city = platform::SceneManager::CreateScene("NewCity5");
    platform::Scene* other = platform::SceneManager::CreateScene("Battle");
    struct Case {
        platform::Scene* active;
        bool listed;
        bool removes;
    };
    for (const Case& c :
         {Case{other, true, false}, Case{city, false, false}, Case{city, true, true}}) {
        SCOPED_TRACE(c.active->Name() + (c.listed ? " listed" : " unlisted"));
        ASSERT_TRUE(platform::SceneManager::SetActiveScene(c.active));
        platform::WeakRef<platform::GameObject> own = platform::GameObject::Create("Houses");
        platform::WeakRef<platform::GameObject> stray = platform::GameObject::Create("Leftover");
        town->_mainSceneGos.clear();
        if (c.listed)
            town->_mainSceneGos.push_back(own);
        town->ClearOtherObjects();
        platform::ui::UiDriver::Step(1);
        EXPECT_TRUE(own);
        EXPECT_EQ(!stray, c.removes);
        if (own)
            platform::GameObject::Destroy(own.Get());
        if (stray)
            platform::GameObject::Destroy(stray.Get());
    }
    platform::SceneManager::SetActiveScene(before);
}

}  // namespace
}  // namespace Orvex::Hub::Test
