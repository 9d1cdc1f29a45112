// MainScene: the town scene's one component: the town camera and its drag area, the nine buildings,
// the tap-to-building path with its unlock test, and the lock that keeps the town inert while a
// building's menu owns it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "features/progression/hub/BuildingType.h"
#include "framework/FlintSingleton.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Camera;
class GameObject;
class Transform;
}  // namespace platform

namespace Orvex::Hub {

class BuildingInScene;
class MainMenuLogic;

class MainScene final : public Flint::FlintSingleton<MainScene> {
public:
    using Edge = std::pair<platform::Vector3, platform::Vector3>;

    MainScene() = default;
    MainScene(const MainScene& other) = default;
    PLATFORM_CLONABLE(MainScene)

    // --- scene content ---------------------------------------------------------------------------
    platform::WeakRef<platform::GameObject> CardShopEffect;
    platform::WeakRef<platform::Camera> MainSceneCamera;
    // In type order 1 to 9 (BlackMarket ... Draw).
    std::array<platform::WeakRef<BuildingInScene>, 9> Buildings;
    platform::WeakRef<platform::Transform> VertexLeftFront, VertexRightFront, VertexLeftRear,
        VertexRightRear;
    platform::Vector2 DragRate{1, 1};
    float TweenSeconds = 0.3f;
    // Menus that must keep the town inert clear it while they are open.
    bool ClickLock = true;
    // The town's own root objects: ClearOtherObjects keeps these and removes the rest.
    std::vector<platform::WeakRef<platform::GameObject>> _mainSceneGos;
    // The teaching look: these objects hidden, the meshes under the tint root blackened.
    std::vector<platform::WeakRef<platform::GameObject>> _unvisiableObjectsInTeachMode;
    platform::WeakRef<platform::GameObject> _changeMatInTeachMode;

    // --- geometry on the x-z plane ---------------------------------------------------------------
    // Inside the area of `sides` by the crossing count along x (tolerance 0.001 world units).
    static bool TestPoint(const std::vector<Edge>& sides, const platform::Vector3& point);
    // The crossing of line p1-p2 with edge p3-p4 when both spans hold it (compared on x only).
    static std::optional<platform::Vector3> CalculateCrossPoint(const platform::Vector3& p1,
                                                                const platform::Vector3& p2,
                                                                const platform::Vector3& p3,
                                                                const platform::Vector3& p4);

    // --- operations ------------------------------------------------------------------------------
    MainMenuLogic* MainMenu() const { return _mainMenu.Get(); }
    void SetMainMenu(MainMenuLogic* menu) { _mainMenu = menu; }
    void ShowMe(bool show);
    void ActiveMainCamera(bool active);
    void OnDrag(platform::Vector2 delta);
    // Resolves the current touch (or the screen's corner without one) to buildings and starts their
    // opening routines in hit order.
    void OnClick();
    platform::Routine OnBuildingClick(BuildingInScene* building);
    platform::Routine PopBuilding(BuildingType type);
    // A building menu takes the town (no clicks, no drags, names hidden), then `onFinished`; the
    // camera stays where it is.
    void MoveCamera(BuildingInScene* building = nullptr,
                    const std::function<void()>& onFinished = {});
    // The town back: names shown, `onFinished`, then clicks and drags allowed again.
    void RevertCamera(BuildingInScene* building = nullptr,
                      const std::function<void()>& onFinished = {});
    // Any type outside 1 to 9 yields the library.
    BuildingInScene* GetBuilding(std::uint32_t type) const;
    void MoveCameraOnLogin();
    void RevertFromLogin();
    void OnEnterTeachMode();
    void OnQuitTeachMode();
    // Only in the town's own scene "NewCity5" with its root objects listed: every other root object
    // of that scene is destroyed.
    void ClearOtherObjects();
    bool IsFree() const { return _canClick && _canDrag; }
    const std::vector<Edge>& Sides() const { return _sides; }

    void Awake() override;
    void OnEnable() override;

private:
    bool _canDrag = true;
    bool _canClick = true;
    std::vector<Edge> _sides;
    platform::WeakRef<MainMenuLogic> _mainMenu;
    platform::Vector3 _cameraStartPosition;
    platform::Quaternion _cameraStartRotation;
};

}  // namespace Orvex::Hub
