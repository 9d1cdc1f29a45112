/*
 * Connects the town and its menus to the rest of the game through seams, sets of replaceable
 * entries that other features call. Install registers the menus and fills the seams; start-up then
 * has the town built through the town seam, and building clicks from the hero, draw, popup, vault
 * and equipment screens end in MainScene::OnBuildingClick. Entries that need a menu or the town
 * look it up at the moment of the call and do nothing, or return an empty result, when it is
 * absent. Uninstall empties the seams again.
 */
#include "features/progression/hub/HubFeature.h"

#include <memory>
#include <string>

#include "app/AppSeams.h"
#include "battle/camera/CameraHelpers.h"
#include "battle/effects/EffectManager.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/progression/guide/GuideSeams.h"
#include "features/hero/HeroTownTargets.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/BuildingUpgradeMenu.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/BuildingInScene.h"
#include "features/progression/hub/HubBars.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/MainScene.h"
#include "features/progression/hub/UIBuilding.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "features/progression/hub/HeldBuilding.h"
#include "features/shop/draw/DrawSeams.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ColorGrading.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/UiLabel.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "state/sinks/SinkTargets.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupSeams.h"
#include "features/progression/hub/BuildingRequests.h"

namespace Orvex::Hub {
namespace {

using platform::GameObject;
using platform::Vector3;

// The town seam of start-up: the town scene through the map manager, its component, the effects.
class HubTown final : public App::ITownScene {
public:
    // The map manager's town load draws on the battle's random stream, which exists only once a
    // battle began; the town's component therefore lives on its own root, kept across the battle
    // maps' scene loads, and is built once.
    platform::Routine GenerateMainSceneAsync(std::string sceneName) override {
        // A second call finds the town standing and only returns. The scene name goes into the log
        // line alone: the content comes from BuildTown, and nothing is awaited on the way.
        if (MainScene::Instance() == nullptr) {
            MainScene* town = HubFeature::BuildTown();
            platform::GameObject::DontDestroyOnLoad(town->GetGameObject());
            Flint::FlintLog::Log("MainScene: the town \"" + sceneName + "\" is built");
        }
        co_return;
    }
    bool Exists() override { return MainScene::Instance() != nullptr; }
    void MoveCameraOnLogin() override {
        if (MainScene* town = MainScene::Instance())
            town->MoveCameraOnLogin();
    }
    void ShowMe(bool shown) override {
        if (MainScene* town = MainScene::Instance())
            town->ShowMe(shown);
    }
    void RevertCameraToMainCastle() override {
        if (MainScene* town = MainScene::Instance())
            town->RevertCamera();
    }
    void RevertFromLogin() override {
        if (MainScene* town = MainScene::Instance())
            town->RevertFromLogin();
    }
    void SetCameraEnabled(bool enabled) override {
        if (MainScene* town = MainScene::Instance())
            town->ActiveMainCamera(enabled);
    }
    void SetTeachMode(bool teaching) override {
        if (MainScene* town = MainScene::Instance()) {
            if (teaching)
                town->OnEnterTeachMode();
            else
                town->OnQuitTeachMode();
        }
    }
    void DestroyAllEffect() override {
        if (auto* effects = Data::EffectManager::Instance())
            effects->DestroyAllEffect();
    }
};

// The app seam stores the plain address of this object, so it must outlive each install; a
// function static does.
HubTown& Town() {
    static HubTown town;
    return town;
}

// The town lies far below the battle maps: its colliders share the physics world with a battle
// that runs behind the town.
const Vector3 kTownOrigin{0, -5000, 0};

GameObject* Corner(GameObject* root, const char* name, float x, float z) {
    GameObject* corner = GameObject::Create(name, root);
    corner->GetTransform()->SetLocalPosition({x, 0, z});
    return corner;
}

void PressFight() {
    if (BottomBarLogic* bar = BottomBarLogic::Instance())
        bar->OnBtnFightClicked(nullptr, false);
}

// The town behind the open main menu, or null.
MainScene* HubMainMenuTown() {
    // Goes through the menu rather than MainScene::Instance: a town built while no main menu is
    // open gives null here, so the screens can't click a town that has no menu over it.
    MainMenuLogic* menu = MainMenuLogic::Instance();
    return menu ? menu->GetMainScene() : nullptr;
}

// The town's click on one of its buildings, as a finger's on it.
void ClickBuilding(BuildingType type) {
    // Starts the routine on the town and returns at once, so the caller learns neither that the
    // click finished nor that it was dropped for want of a town.
    if (MainScene* town = HubMainMenuTown())
        town->StartCoroutine(
            town->OnBuildingClick(town->GetBuilding(static_cast<std::uint32_t>(type))));
}

// A building click once the town takes one: the screens closed on the way to it (a building's page
// the town opened, a closing animation) give the town back a few frames after they close.
platform::Routine ClickWhenFree(platform::WeakRef<MainScene> town, BuildingType type) {
    // An upper bound, so that a town that stays busy can't hold the routine forever: after 90
    // frames, about 1.5 seconds at 60 a second, the click is passed on whether the town is free or
    // not.
    constexpr int kFramesToWait = 90;
    // The weak reference is tested before IsFree at each turn, since the town can be destroyed
    // between two frames; the loop then ends and the test below drops the click.
    for (int frame = 0; frame < kFramesToWait && town && !town->IsFree(); ++frame)
        co_await platform::NextFrame{};
    if (MainScene* scene = town.Get())
        scene->StartCoroutine(
            scene->OnBuildingClick(scene->GetBuilding(static_cast<std::uint32_t>(type))));
}

// A button of the open main menu or bottom bar by name, or null.
platform::Transform* ButtonOf(UI::MenuBase* menu, std::string_view name) {
    // The button is found by its object name, so a name changed in the layout alone makes this
    // return null without an error.
    GameObject* button = menu != nullptr ? menu->GetGameObject()->FindDescendant(name) : nullptr;
    return button != nullptr ? button->GetTransform() : nullptr;
}

// The hero screens' building page and building clicks.
class HeroTown final : public Hero::HeroTownTargets {
public:
    void RefreshBuildingPage(UI::MenuBase& page) override {
        if (auto* building = dynamic_cast<BuildingUpgradeMenu*>(&page))
            building->RefreshUpgradeCondition();
    }
    platform::Routine OpenBuilding(std::uint32_t type) override {
        MainScene* town = HubMainMenuTown();
        return town != nullptr ? town->OnBuildingClick(town->GetBuilding(type))
                               : platform::Routine();
    }
};

// What the guides, the hero and the draw screens reach of the town, the main menu and its bars.
void InstallTownSeams() {
    // These lambdas capture nothing and ask for the menu or town when called, so they may be
    // installed before either exists and hold no pointer to a menu that has closed.
    Guide::GuideSeams& guides = Guide::GuideSeams::Current();
    guides.PortalButton = [] { return ButtonOf(MainMenuLogic::Instance(), "btnPortal"); };
    guides.LibraryButton = [] { return ButtonOf(MainMenuLogic::Instance(), "btnLibrary"); };
    guides.LeagueButton = [] {
        return ButtonOf(BottomBarLogic::Instance(), BottomBarLogic::BtnLeague);
    };
    guides.EnableUnlockVaultButton = [] {
        if (MainMenuLogic* menu = MainMenuLogic::Instance())
            menu->EnableUnlockVaultButton();
    };
    guides.FinishUpgrade = [](std::uint32_t buildingId) {
        if (auto* rest = Net::OXRestClient::Instance())
            Hub::FinishUpgrade(*rest, buildingId, nullptr);
    };
    guides.PlayVaultUnlock = []() -> platform::Routine {
        MainMenuLogic* menu = MainMenuLogic::Instance();
        return menu != nullptr ? menu->PlayUnlockArtifactAnim() : platform::Routine();
    };
    // False means there is no town to move over and `arrived` will not be called, so a guide must
    // not wait for it. True means only that the move was asked for.
    guides.MoveTownCamera = [](std::uint32_t building, std::function<void()> arrived) {
        MainScene* town = HubMainMenuTown();
        if (town == nullptr)
            return false;
        town->MoveCamera(town->GetBuilding(building), arrived);
        return true;
    };
    guides.ShowButtonMenu = [] {
        if (auto* buttons = AllButtonMenuLogic::Instance()) {
            buttons->ShowMagicBook(false);
            buttons->SetActiveAndReleaseLock(true);
        }
    };
    Hero::HeroTownTargets::Install(std::make_shared<HeroTown>());
    Draw::DrawSeams& draw = Draw::DrawSeams::Current();
    draw.SetClickLock = [](bool clickable) {
        if (MainScene* town = HubMainMenuTown())
            town->ClickLock = clickable;
    };
    draw.ShowBuildingNames = [] {
        if (MainMenuLogic* menu = MainMenuLogic::Instance())
            menu->ShowBuildingNames(true);
    };
    draw.ClickDrawBuilding = [] { ClickBuilding(BuildingType::Draw); };
    draw.SetUpperBarShown = [](bool shown) {
        if (UpperBarLogic* bar = UpperBarLogic::Instance())
            bar->Show(shown);
    };
}

// Mirrors InstallTownSeams entry by entry: a seam added there needs its null here, or it stays
// callable after Uninstall.
void UninstallTownSeams() {
    Guide::GuideSeams& guides = Guide::GuideSeams::Current();
    guides.PortalButton = nullptr;
    guides.LibraryButton = nullptr;
    guides.LeagueButton = nullptr;
    guides.EnableUnlockVaultButton = nullptr;
    guides.FinishUpgrade = nullptr;
    guides.PlayVaultUnlock = nullptr;
    guides.MoveTownCamera = nullptr;
    guides.ShowButtonMenu = nullptr;
    Hero::HeroTownTargets::Install(nullptr);
    Draw::DrawSeams& draw = Draw::DrawSeams::Current();
    draw.SetClickLock = nullptr;
    draw.ShowBuildingNames = nullptr;
    draw.ClickDrawBuilding = nullptr;
    draw.SetUpperBarShown = nullptr;
}

}  // namespace

namespace {

// kNear is the distance between neighbouring building centres, along a row and between rows.
// Blocks 8 wide leave 3.5 between them and plots 10.5 wide leave 1; below 10.5 the plots would
// overlap.
constexpr float kNear = 11.5f, kRowsBack = 4;

// Each building's kind in a colour of its own, so the town reads at a glance.
platform::Color BuildingColor(BuildingType type) {
    switch (type) {
        case BuildingType::BlackMarket:
            return {0.34f, 0.28f, 0.44f, 1};
        case BuildingType::Smithy:
            return {0.80f, 0.40f, 0.16f, 1};
        case BuildingType::MainCastle:
            return {0.86f, 0.84f, 0.76f, 1};
        case BuildingType::Tavern:
            return {0.58f, 0.40f, 0.22f, 1};
        case BuildingType::Library:
            return {0.26f, 0.46f, 0.80f, 1};
        case BuildingType::Vault:
            return {0.90f, 0.74f, 0.18f, 1};
        case BuildingType::Shop:
            return {0.24f, 0.66f, 0.36f, 1};
        case BuildingType::Portal:
            return {0.25f, 0.80f, 0.85f, 1};
        case BuildingType::Draw:
            return {0.86f, 0.26f, 0.46f, 1};
    }
    return {0.6f, 0.6f, 0.6f, 1};
}

}  // namespace

// Each call makes a new town, so a caller that wants a single one checks MainScene::Instance
// first, as GenerateMainSceneAsync does.
MainScene* HubFeature::BuildTown() {
    GameObject* root = GameObject::Create("MainScene");
    // Inactive while it is filled, so the tree never becomes active with its camera, corners or
    // buildings still unset; the activation comes last.
    root->SetActive(false);
    root->GetTransform()->SetPosition(kTownOrigin);
    auto* town = root->AddComponent<MainScene>();
    GameObject* cameraObject = GameObject::Create("MainSceneCamera", root);
    // 20 up, 20 back and tilted down 45 degrees: the middle of the view meets the ground at the
    // root's origin, 4 in front of the middle row.
    cameraObject->GetTransform()->SetLocalPosition({0, 20, -20});
    cameraObject->GetTransform()->SetEulerAngles({45, 0, 0});
    town->MainSceneCamera = cameraObject->AddComponent<platform::Camera>();
    cameraObject->AddComponent<Data::AdjustCamFovByWidth>();
    // The teaching look's grading, off until the tutorial asks for it.
    cameraObject->AddComponent<platform::ColorGrading>()->SetEnabled(false);
    town->_mainSceneGos = {root};
    town->_changeMatInTeachMode = root;
    town->VertexLeftFront = Corner(root, "VertexLeftFront", -30, -30)->GetTransform();
    town->VertexRightFront = Corner(root, "VertexRightFront", 30, -30)->GetTransform();
    town->VertexLeftRear = Corner(root, "VertexLeftRear", -30, 30)->GetTransform();
    town->VertexRightRear = Corner(root, "VertexRightRear", 30, 30)->GetTransform();
    // What a player sees of the town behind the hub where its models do not ship: a green square
    // between its corners crossed by paths between the buildings, and each building a block in
    // the colour of its kind under a darker roof, its plot outlined.
    auto ground = [&](const char* name, Vector3 at, Vector3 size, platform::Color color) {
        GameObject* patch = GameObject::Create(name, root);
        patch->GetTransform()->SetLocalPosition(at);
        platform::ShapeLook look;
        look.kind = platform::ShapeLook::Kind::Ground;
        look.color = color;
        look.size = size;
        patch->AddComponent<platform::WorldShape>(look);
    };
    // Wider than the drag area between the corners, so the horizon is ground.
    ground("Square", {0, 0, 0}, {160, 0, 160}, {0.36f, 0.50f, 0.30f, 1});
    constexpr platform::Color path{0.74f, 0.67f, 0.52f, 1};
    // Rows and columns kNear apart, the rows moved back so the front one stands clear of the
    // screen's bottom bar; the paths run between them.
    for (float across : {-0.5f, 0.5f}) {
        // Half a spacing to either side: the cross paths lie at z -1.75 and 9.75, the long ones at
        // x -5.75 and 5.75, midway between building centres. The heights 0.04 and 0.05 keep the
        // paths and the square out of one plane, where they would flicker.
        ground("PathAcross", {0, 0.04f, kRowsBack + across * kNear}, {160, 0, 2.4f}, path);
        ground("PathAlong", {across * kNear, 0.05f, 0}, {2.4f, 0, 160}, path);
    }
    const int layer = platform::LayerMask::NameToLayer("MenuScene");
    // Types count from 1 while the name and building arrays count from 0, hence type - 1. The
    // objects take the names of the main menu's buttons, so both follow one list and its order.
    for (std::uint32_t type = FirstBuilding; type <= LastBuilding; ++type) {
        GameObject* building = GameObject::Create(MainMenuLogic::BuildingButtons[type - 1], root);
        // The cast to int comes before the subtraction: type is unsigned, and 0 - 1 would wrap to
        // 4294967295. Type 1 gives 0 - 1 = -1 and x -11.5, type 5 gives 0, type 9 gives 1 and x
        // 11.5.
        const float x = static_cast<float>(static_cast<int>((type - 1) % 3) - 1) * kNear;
        // Rows from the back as the main menu lays out their buttons: the first three farthest.
        const float z =
            kRowsBack + static_cast<float>(1 - static_cast<int>((type - 1) / 3)) * kNear;
        // With the row taken from (type - 1) / 3, type 1 stands at z 15.5, type 5 at 4 and type 9
        // at -7.5.
        building->GetTransform()->SetLocalPosition({x, 0, z});
        auto* scene = building->AddComponent<BuildingInScene>();
        scene->BuildingType = static_cast<BuildingType>(type);
        GameObject* shape = GameObject::Create("Collider", building);
        shape->SetLayer(layer);
        scene->BuildingCollider = shape->AddComponent<platform::BoxCollider>(Vector3{8, 8, 8});
        const platform::Color wall = BuildingColor(static_cast<BuildingType>(type));
        platform::ShapeLook block;
        block.kind = platform::ShapeLook::Kind::Box;
        block.color = wall;
        // The block runs from -4.02 to 4.03 in height and so encloses the collider's -4 to 4, with
        // 0.025 to spare at each side. The roof starts where the block ends, at 4.03; change one
        // and the other must follow.
        block.size = {8.05f, 8.05f, 8.05f};
        block.offset = {0, -4.02f, 0};  // over the collider, which stands on its centre
        shape->AddComponent<platform::WorldShape>(block);
        platform::ShapeLook roof;
        roof.kind = platform::ShapeLook::Kind::Roof;
        roof.color = {wall.r * 0.55f, wall.g * 0.55f, wall.b * 0.55f, 1};
        roof.size = {9, 4, 9};
        roof.offset = {0, 4.03f, 0};
        GameObject::Create("Roof", building)->AddComponent<platform::WorldShape>(roof);
        platform::ShapeLook plot;
        plot.kind = platform::ShapeLook::Kind::Marker;
        plot.color = {wall.r, wall.g, wall.b, 0.8f};
        plot.size = {10.5f, 0, 10.5f};
        // Above the paths at 0.04 and 0.05: a plot reaches 5.25 from its centre and a path's edge
        // begins at 4.55, so the two overlap and the outline has to lie on top.
        plot.offset = {0, 0.06f, 0};
        GameObject::Create("Plot", building)->AddComponent<platform::WorldShape>(plot);
        town->Buildings[type - 1] = scene;
    }
    root->SetActive(true);
    return town;
}

// Needs both the widget and the held record; missing either, it logs and leaves the screen as it
// is.
void HubFeature::OnBuildingChanged(std::uint32_t buildingId, bool upgradeStarted) {
    UIBuilding* widget = UIBuilding::Find(static_cast<BuildingType>(buildingId));
    const std::shared_ptr<Data::BuildingData> record = FindHeldBuilding(buildingId);
    if (widget == nullptr || record == nullptr) {
        Flint::FlintLog::Log("MainMenu: no town widget for building " + std::to_string(buildingId) +
                             ", skipped: its upgrade timer and reward");
        return;
    }
    // A start runs the timer. Otherwise the upgrade is finished only when the widget still shows
    // one and the record's start time equals the default value; a record with its start time still
    // set keeps the upgrade on display.
    if (upgradeStarted)
        widget->StartUpgradeTimer(record);
    else if (widget->UpgradeShown() && record->StartUpgradeTime() == platform::DateTime())
        widget->FinishUpgrade();
    widget->ResetReward(record);
}

void HubFeature::Install() {
    RegisterMenus();
    HubBars::Install();
    RegisterBuildingMenus();
    InstallBuildingRoutes();
    UI::MenuRoles::Register<MainMenuLogic>(UI::MenuRole::MainMenu);
    UI::MenuRoles::Register<BottomBarLogic>(UI::MenuRole::BottomBar);
    App::AppSeams::Current().Town = &Town();
    Data::SinkTargets::InstallBuildingWatcher(&HubFeature::OnBuildingChanged);
    UI::MenuSeams& menus = UI::MenuSeams::Current();
    menus.PressFightButton = PressFight;
    menus.SetTownCameraEnabled = [](bool enabled) { Town().SetCameraEnabled(enabled); };
    Artifacts::VaultSeams& vault = Artifacts::VaultSeams::Current();
    vault.StartArtifactTimer = [] {
        auto* main = UI::MainMenuUIGroupManager::Instance();
        if (auto* menu = main ? main->getMenu<MainMenuLogic>() : nullptr)
            menu->StartArtifactTimer();
    };
    vault.OpenVaultFromMainMenu = [] {
        // Tested before the menus are closed, so that without a main menu the player's open
        // screens stay as they are.
        if (MainMenuLogic::Instance() == nullptr)
            return;
        if (auto* menus = UI::UIManager::BaseInstance())
            menus->BackToMainMenu();
        // Looked up after the return to the main menu, so no town pointer is carried across the
        // closing of screens. The click runs on the menu group, not on the town.
        MainScene* town = HubMainMenuTown();
        auto* main = UI::MainMenuUIGroupManager::Instance();
        if (town != nullptr && main != nullptr)
            main->StartCoroutine(town->OnBuildingClick(
                town->GetBuilding(static_cast<std::uint32_t>(BuildingType::Vault))));
    };
    // Reads the time off the label rather than computing it, so the answer is only as fresh as the
    // label's last update; with no menu or label it is empty.
    vault.CountDownText = []() -> std::string {
        MainMenuLogic* menu = MainMenuLogic::Instance();
        platform::GameObject* label =
            menu ? menu->GetGameObject()->Find(MainMenuLogic::CountDownText) : nullptr;
        auto* text = label ? label->GetComponent<platform::ui::UiLabel>() : nullptr;
        return text ? text->Text() : std::string();
    };
    UI::PopupSeams& popups = UI::PopupSeams::Current();
    popups.PressFightButton = PressFight;
    popups.ClickShopBuilding = [] {
        MainScene* town = HubMainMenuTown();
        if (town == nullptr)
            return false;
        // True reports that a town was found and the click is under way, not that the shop opened:
        // the wait for a free town can last many frames.
        town->StartCoroutine(ClickWhenFree(town, BuildingType::Shop));
        return true;
    };
    Equipment::EquipScreenSeams& equip = Equipment::EquipScreenSeams::Current();
    equip.SmithyClick = []() -> platform::Routine {
        MainScene* town = HubMainMenuTown();
        if (town == nullptr)
            return platform::Routine{};
        return town->OnBuildingClick(
            town->GetBuilding(static_cast<std::uint32_t>(BuildingType::Smithy)));
    };
    equip.TabToFunction2 = [](UI::MenuBase& page) {
        if (auto* building = dynamic_cast<BuildingUpgradeMenu*>(&page))
            building->TabToFunction2();
    };
    InstallTownSeams();
}

// Cuts the other features' ways into the hub but doesn't destroy a town already built, whose root
// is kept across scene loads.
void HubFeature::Uninstall() {
    HubBars::Uninstall();
    App::AppSeams::Current().Town = nullptr;
    Data::SinkTargets::InstallBuildingWatcher({});
    UI::MenuSeams::Current().PressFightButton = nullptr;
    UI::MenuSeams::Current().SetTownCameraEnabled = nullptr;
    Artifacts::VaultSeams::Current().StartArtifactTimer = nullptr;
    Artifacts::VaultSeams::Current().CountDownText = nullptr;
    Artifacts::VaultSeams::Current().OpenVaultFromMainMenu = nullptr;
    UI::PopupSeams::Current().PressFightButton = nullptr;
    UI::PopupSeams::Current().ClickShopBuilding = nullptr;
    Equipment::EquipScreenSeams::Current().SmithyClick = nullptr;
    Equipment::EquipScreenSeams::Current().TabToFunction2 = nullptr;
    UninstallTownSeams();
}

}  // namespace Orvex::Hub
