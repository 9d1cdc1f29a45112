/*
 * Runs the town: keeps the dragged camera inside a four-sided area, turns taps into building
 * menus, and switches the login and teaching looks. A tap goes from OnClick through
 * OnBuildingClick, which tests type and unlock, to PopBuilding, which opens the menu. _canClick
 * and _canDrag form the shared lock: MoveCamera clears them, RevertCamera or OnEnable sets them,
 * so a call to MoveCamera needs a release that is sure to follow. Awake has to come before drags
 * and RevertFromLogin, since it stores the sides and the camera's starting pose.
 */
#include "features/progression/hub/MainScene.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/camera/CameraHelpers.h"
#include "battle/flow/GameManager.h"
#include "features/progression/hub/BuildingInScene.h"
#include "features/progression/hub/HubUnlocks.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ColorGrading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenPosition.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Hub {
namespace {

using platform::Vector3;

constexpr float kTolerance = 0.001f;
constexpr float kRayLength = 1000.0f;
constexpr float kLoginFov = 61.0f;
constexpr float kLoginFovSeconds = 3.0f;
constexpr const char* kCameraMissing = "主城场景相机丢失";
constexpr const char* kTownScene = "NewCity5";
constexpr const char* kEmission = "_Emission";
// Teach mode blackens the emission; leaving it puts back grey 101 of 255 with alpha 0.
constexpr platform::Color kTeachEmission{0, 0, 0, 1};
constexpr float kTownGrey = 101.0f / 255.0f;
constexpr platform::Color kTownEmission{kTownGrey, kTownGrey, kTownGrey, 0};

struct BuildingMenu {
    const char* Name;
    bool TakesType;
};

// Types without a case share the upgrade menu, which is therefore told the type it was opened for.
BuildingMenu MenuOf(BuildingType type) {
    switch (type) {
        case BuildingType::BlackMarket:
            return {"BlackMarket", false};
        case BuildingType::Shop:
            return {"SuperMarket", false};
        case BuildingType::Portal:
            return {"PlayMethod", false};
        case BuildingType::Draw:
            return {"SelectPoolMenu", false};
        default:
            return {"BuildingUpgradeMenu", true};
    }
}

}  // namespace

// Counts the sides lying towards greater x at the point's z; an odd count means inside. In a
// square from (0, 0) to (10, 10), the point (4, 5) has only x = 10 ahead, so the count is 1; (-1,
// 5) has both x = 0 and x = 10 ahead, so it is 2 and outside.
bool MainScene::TestPoint(const std::vector<Edge>& sides, const Vector3& point) {
    int count = 0;
    for (const auto& [a, b] : sides) {
        // A side of constant z would make the division below one by nearly zero. A point on its
        // line is judged by the x span alone; otherwise the side adds nothing.
        if (std::fabs(a.z - b.z) <= kTolerance) {
            if (std::fabs(a.z - point.z) <= kTolerance)
                return (point.x < a.x) != (point.x < b.x);
            continue;
        }
        // Strict on one end only, so a corner at exactly the point's z is not counted twice where
        // the outline passes through it.
        if ((point.z < b.z) != (point.z < a.z) &&
            point.x < (point.z - a.z) * (b.x - a.x) / (b.z - a.z) + a.x)
            ++count;
    }
    return count % 2 == 1;
}

// Solves both lines by determinants, then checks the spans. For (0, 0) to (4, 4) against (0, 4) to
// (4, 0), den is -32, b is 0 and c is -16, so x = -64 / -32 = 2 and z = 2. The result keeps p1's
// height.
std::optional<Vector3> MainScene::CalculateCrossPoint(const Vector3& p1, const Vector3& p2,
                                                      const Vector3& p3, const Vector3& p4) {
    const float den = (p1.x - p2.x) * (p3.z - p4.z) - (p1.z - p2.z) * (p3.x - p4.x);
    if (std::fabs(den) < kTolerance)
        return std::nullopt;
    const float b = p1.x * p2.z - p1.z * p2.x;
    const float c = p3.x * p4.z - p3.z * p4.x;
    const Vector3 cross{(b * (p3.x - p4.x) - (p1.x - p2.x) * c) / den, p1.y,
                        (b * (p3.z - p4.z) - (p1.z - p2.z) * c) / den};
    // A crossing at the start's own x counts as none, so a camera resting on a side is not sent to
    // where it stands.
    if (std::fabs(cross.x - p1.x) < kTolerance)
        return std::nullopt;
    if ((cross.x < p4.x) != (cross.x < p3.x) && (cross.x < p2.x) != (cross.x < p1.x))
        return cross;
    return std::nullopt;
}

void MainScene::Awake() {
    // All four markers are needed to close the outline. With one absent _sides stays empty,
    // TestPoint refuses each target and OnDrag finds no side to stop at, so the camera does not
    // move.
    if (VertexLeftFront && VertexRightFront && VertexLeftRear && VertexRightRear) {
        if (DragRate.x <= 0)
            DragRate.x = 1;
        if (DragRate.y <= 0)
            DragRate.y = 1;
        const Vector3 lf = VertexLeftFront->Position(), rf = VertexRightFront->Position();
        const Vector3 lr = VertexLeftRear->Position(), rr = VertexRightRear->Position();
        _sides = {{lr, lf}, {lf, rf}, {rf, rr}, {rr, lr}};
    }
    if (platform::Camera* camera = MainSceneCamera.Get()) {
        _cameraStartPosition = camera->GetTransform()->Position();
        _cameraStartRotation = camera->GetTransform()->Rotation();
    }
    if (auto* main = UI::MainMenuUIGroupManager::Instance())
        _mainMenu = main->getMenu<MainMenuLogic>();
}

void MainScene::OnEnable() {
    ActiveMainCamera(true);
    if (auto* game = Data::GameManager::Instance())
        game->SetMainSenceFog();
    // Enabling the town frees it whatever had taken it, which also ends a wait in OnBuildingClick.
    _canClick = true;
    _canDrag = true;
    if (MainMenuLogic* menu = _mainMenu.Get())
        menu->ShowBuildingNames(true);
}

void MainScene::ShowMe(bool show) {
    GetGameObject()->SetActive(show);
}

void MainScene::ActiveMainCamera(bool active) {
    if (platform::Camera* camera = MainSceneCamera.Get())
        camera->SetEnabled(active);
}

void MainScene::OnDrag(platform::Vector2 delta) {
    platform::Camera* camera = MainSceneCamera.Get();
    if (camera == nullptr) {
        Flint::FlintLog::LogError(kCameraMissing);
        return;
    }
    if (!_canDrag)
        return;
    if (MainMenuLogic* menu = _mainMenu.Get())
        menu->SetCameraState(0);
    const Vector3 from = camera->GetTransform()->Position();
    // The axes are crossed: finger travel along y moves the camera along x, travel along x moves
    // it against z. At rates of 1 a delta of (10, 4) adds (4, 0, -10).
    const Vector3 target = from + Vector3{delta.y * DragRate.x, 0, -(delta.x * DragRate.y)};
    if (TestPoint(_sides, target)) {
        platform::ui::TweenPosition::Begin(camera->GetGameObject(), TweenSeconds, target, true);
        return;
    }
    // The target lies outside, so the camera goes to the first side found to cross its path, in
    // the order Awake stored them. If none does, it stays put.
    for (const auto& [start, end] : _sides) {
        if (auto cross = CalculateCrossPoint(from, target, start, end)) {
            platform::ui::TweenPosition::Begin(camera->GetGameObject(), TweenSeconds, *cross, true);
            return;
        }
    }
}

void MainScene::OnClick() {
    platform::Camera* camera = MainSceneCamera.Get();
    if (camera == nullptr)
        return;
    platform::Vector2 point;
    if (platform::Input::TouchCount() > 0)
        point = platform::Input::GetTouch(0).Position;
    const auto ray = camera->ScreenPointToRay(Vector3{point.x, point.y, 0});
    const auto hits = platform::Physics::RaycastAll(
        ray, kRayLength, static_cast<int>(platform::LayerMask::GetMask({"MenuScene"}).Value()));
    // One tap can hit several colliders. Once one routine has reached MoveCamera, those started
    // after it end at the _canClick test.
    for (const auto& hit : hits) {
        if (hit.collider == nullptr)
            continue;
        platform::Transform* parent = hit.collider->GetTransform()->Parent();
        BuildingInScene* building =
            parent ? parent->GetGameObject()->GetComponent<BuildingInScene>() : nullptr;
        if (building != nullptr)
            StartCoroutine(OnBuildingClick(building));
    }
}

platform::Routine MainScene::OnBuildingClick(BuildingInScene* building) {
    if (!_canClick || !ClickLock || building == nullptr)
        co_return;
    const BuildingType type = building->BuildingType;
    const auto id = static_cast<std::uint32_t>(type);
    // Tested early, because MenuOf would turn an unknown value into the upgrade menu.
    if (id < FirstBuilding || id > LastBuilding) {
        Flint::FlintLog::LogError("building type out of range: " + std::to_string(id));
        co_return;
    }
    // A text means the building is still locked. An error in the lookup refuses the tap too, and
    // as the town has not been taken yet, neither exit needs a release.
    try {
        if (auto locked = LockedBuildingText(type)) {
            UI::KZExtensions::PopFloatingBar(*locked);
            co_return;
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("building unlock: ") + e.what());
        co_return;
    }
    // The town is taken before the menu is requested: PopBuilding releases it when nothing opens,
    // and a MoveCamera after that release would leave it locked.
    MoveCamera();
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::enterBuilding);
    StartCoroutine(PopBuilding(type));
    // The scene can be destroyed between frames, so the loop reads _canDrag through a weak
    // reference.
    platform::WeakRef<MainScene> self(this);
    while (self && !self->_canDrag)
        co_await platform::NextFrame{};
}

platform::Routine MainScene::PopBuilding(BuildingType type) {
    auto* group = UI::MainMenuUIGroupManager::Instance();
    const BuildingMenu menu = MenuOf(type);
    platform::WeakRef<MainScene> self(this);
    auto opened = std::make_shared<bool>(false);
    if (group != nullptr) {
        UI::MenuBase::Param param;
        if (menu.TakesType)
            param.emplace_back(static_cast<std::uint32_t>(type));
        std::function<void(UI::MenuBase*)> loaded = [self, opened](UI::MenuBase* m) {
            if (m == nullptr)
                return;
            *opened = true;
            // An opened menu hands the town back when it is destroyed, possibly after the scene
            // itself has gone.
            m->OnDestroyEvent.Add([self] {
                if (MainScene* scene = self.Get())
                    scene->RevertCamera();
            });
        };
        co_await group->popMenuAsync<UI::MenuBase>(menu.Name, std::move(loaded), true,
                                                   std::move(param));
    }
    // A menu this build lacks (or that was open already) must not keep the town owned for good.
    if (!*opened && self) {
        Flint::FlintLog::Log(std::string("MainScene: ") + menu.Name +
                             " did not open; the town is free again");
        self->RevertCamera();
    }
}

void MainScene::MoveCamera(BuildingInScene*, const std::function<void()>& onFinished) {
    // Locked before the callback, so code in onFinished already sees IsFree() as false.
    _canDrag = false;
    _canClick = false;
    if (MainMenuLogic* menu = _mainMenu.Get())
        menu->ShowBuildingNames(false);
    if (onFinished)
        onFinished();
}

void MainScene::RevertCamera(BuildingInScene*, const std::function<void()>& onFinished) {
    if (MainMenuLogic* menu = _mainMenu.Get())
        menu->ShowBuildingNames(true);
    if (onFinished)
        onFinished();
    // Set last, so a tap or drag made from onFinished is still refused.
    _canClick = true;
    _canDrag = true;
}

BuildingInScene* MainScene::GetBuilding(std::uint32_t type) const {
    if (type < FirstBuilding || type > LastBuilding)
        type = static_cast<std::uint32_t>(BuildingType::Library);
    // Types start at 1 and slots at 0, so type 9 reads slot 8. The range test above also keeps 0
    // from wrapping round to a huge unsigned index.
    return Buildings[type - 1].Get();
}

void MainScene::MoveCameraOnLogin() {
    if (platform::GameObject* effect = CardShopEffect.Get())
        effect->SetActive(false);
}

void MainScene::RevertFromLogin() {
    if (platform::GameObject* effect = CardShopEffect.Get())
        effect->SetActive(true);
    platform::Camera* camera = MainSceneCamera.Get();
    if (camera == nullptr)
        return;
    // Switched off before the pose is restored, as a running animator could go on writing the
    // camera's transform.
    if (auto* animator = camera->GetGameObject()->GetComponent<platform::Animator>())
        animator->SetEnabled(false);
    if (auto* fov = camera->GetGameObject()->GetComponent<Data::AdjustCamFovByWidth>()) {
        fov->SetFovOf720_1080(kLoginFov);
        fov->AdjustForTime(kLoginFovSeconds);
    }
    camera->GetTransform()->SetPositionAndRotation(_cameraStartPosition, _cameraStartRotation);
}

namespace {

// Serves both directions, so leaving the mode touches the same objects as entering it. References
// that have died are passed over.
void SetTeachLook(MainScene& town, bool teaching) {
    for (const auto& object : town._unvisiableObjectsInTeachMode) {
        if (platform::GameObject* o = object.Get())
            o->SetActive(!teaching);
    }
    if (platform::GameObject* tinted = town._changeMatInTeachMode.Get()) {
        // Through each renderer's own block, so the shared materials stay as they are.
        for (auto* renderer : tinted->GetComponentsInChildren<platform::MeshRenderer>(false)) {
            platform::MaterialPropertyBlock block;
            // Setting a block replaces the renderer's whole block, so the current one is read
            // first to keep its other values.
            renderer->GetPropertyBlock(block);
            block.SetColor(kEmission, teaching ? kTeachEmission : kTownEmission);
            renderer->SetPropertyBlock(block);
        }
    }
    platform::Camera* camera = town.MainSceneCamera.Get();
    if (auto* grading =
            camera ? camera->GetGameObject()->GetComponent<platform::ColorGrading>() : nullptr)
        grading->SetEnabled(teaching);
}

}  // namespace

void MainScene::OnEnterTeachMode() {
    SetTeachLook(*this, true);
}

void MainScene::OnQuitTeachMode() {
    SetTeachLook(*this, false);
}

void MainScene::ClearOtherObjects() {
    platform::Scene* scene = platform::SceneManager::GetActiveScene();
    // An empty list stops the sweep, since the town's own roots would be destroyed with the rest.
    // For the same reason a root object added to the town has to be listed in _mainSceneGos.
    if (scene == nullptr || scene->Name() != kTownScene || _mainSceneGos.empty())
        return;
    // The UI toolkit's draw calls are no scene objects here, so nothing needs keeping across loads.
    for (platform::GameObject* root : scene->GetRootGameObjects()) {
        bool own = false;
        for (const auto& kept : _mainSceneGos)
            own = own || kept.Get() == root;
        if (!own)
            platform::GameObject::Destroy(root);
    }
}

}  // namespace Orvex::Hub
