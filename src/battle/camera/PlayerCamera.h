// The follow camera of a battle, on the root of "Client/3rdPersonCamera". The root carries the
// follow component (ground plane x/z; the camera keeps the height itself so that floors of another
// height are followed), the world camera below it carries the shake (so following and shaking do
// not fight) and the depth writer's camera below that. Init picks one of four fixed directions;
// the battle HUD shifts the view while its side menu or chat is open; critical hits and bosses
// shake it; floor changes move it down; boss fights and duels play an authored intro first.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameMode.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace platform {
class AnimatorController;
class CameraFollow2D;
class CameraShake2D;
}  // namespace platform

namespace Orvex::Data {

class DepthWriter;
class Person;
struct MessageParamCameraShake;

class PlayerCamera final : public Flint::FlintBehaviour, public IPlayerCamera {
public:
    static constexpr const char* IntroController = "Animators/CameraBeforeBattle";
    static constexpr const char* IntroControllerVsPlayer = "Animators/CameraBeforeBattleVsPlayer";

    static constexpr platform::Vector2 OVERRALL_OFFSET_RIGHT{11.92f, -20.64f};
    static constexpr platform::Vector2 OVERRALL_OFFSET_LEFT{-11.92f, 20.64f};
    static constexpr platform::Vector2 OVERRALL_OFFSET_UP{20.64f, 11.92f};
    static constexpr platform::Vector2 OVERRALL_OFFSET_DOWN{-20.64f, -11.92f};
    static const platform::Quaternion CAMERA_ROTATION_RIGHT;
    static const platform::Quaternion CAMERA_ROTATION_LEFT;
    static const platform::Quaternion CAMERA_ROTATION_UP;
    static const platform::Quaternion CAMERA_ROTATION_DOWN;
    static constexpr platform::Vector2 CAMERA_TARGET_OFFSET{0, 0};

    static const char* Name(CameraPos pos);

    // Builds "Client/3rdPersonCamera" (ResourceName) in code; the battle start makes it through
    // IPlayerCamera::Spawn.
    static void RegisterResource();
    // The menus' projection of a battle-world point onto the interface, through the live battle
    // camera's screen point and the current UI camera.
    static void InstallMenuProjection();

    PlayerCamera();
    PlayerCamera(const PlayerCamera& other);
    ~PlayerCamera() override;
    PLATFORM_CLONABLE(PlayerCamera)

    // Always draws one number of the battle stream and reseeds the engine's generator with it,
    // also for a fixed direction, so a seed fixes the battle whatever the mode.
    void Init(platform::Transform* target, float fov, bool useCameraPos,
              CameraPos solidPos) override;
    void ChangeTarget(platform::Transform* target) override;
    void TweenTarget(const Person* person) override;
    void SetOffset(float menuOffset, float chatOffset);
    void ShakeCritial() override;
    void ShakeBossAppear() override;
    void EnableCustomDepthTexureForce() override;
    void SetFollowY(bool follow) override { FollowY = follow; }
    platform::Camera* WorldCamera() const override;
    bool IsEnablePlayCamera() const override;
    void SetIsEnablePlayCamera(bool enabled) override;

    platform::Routine MoveCameraDownCor(float moveDis, float mvoeTime) override;
    platform::Routine PlayAnimBeforeBattle();
    platform::Routine PlayAnimBeforeBattleVsPlayer();

    platform::Routine MoveCameraCor();
    void RestoreFromPreMove();
    platform::Routine LerpRestoreFromPreMoveCor();
    void SetCameraAtZoomInPos(const platform::Vector3& offset);
    platform::Routine ZoomInAndOut();

    platform::CameraFollow2D* FollowCamera() const { return followCamera.Get(); }
    platform::CameraShake2D* CameraShake() const { return _cameraShake.Get(); }
    DepthWriter* DepthWrite() const { return _depthWrite.Get(); }
    platform::Transform* AttachTarget() const { return _attachTarget.Get(); }
    bool IsInited() const { return isInited; }
    bool ForceEnableDepthTex() const { return _forceEnableDepthTex; }
    platform::Vector2 BaseOffset() const { return _cameraOffset; }
    float CurrentOffsetMenu() const { return _currentOffsetMenu; }
    float CurrentOffsetChat() const { return _currentOffsetChat; }

    std::shared_ptr<platform::AnimatorController> AnimControllBeforeBattle;
    std::shared_ptr<platform::AnimatorController> AnimControllBeforeBattleVsPlayer;
    CameraPos ActiveCameraPos = CameraPos::left;
    bool FollowY = true;
    platform::Vector3 TestOffset{5, 5, 5};
    float MOVETime = 1;
    float moveTimeScale = 0.2f;
    float step = 0.1f;

protected:
    void Update() override;

private:
    void OnCameraShake(const MessageParamCameraShake& e);
    void EnableCustomDepthTexure(bool enable);
    void OnStopShake();
    bool PrepareShake();
    platform::Routine PlayIntro(std::shared_ptr<platform::AnimatorController> controller);
    platform::Transform* FollowObject() const;

    platform::WeakRef<platform::CameraFollow2D> followCamera;
    platform::WeakRef<platform::CameraShake2D> _cameraShake;
    platform::WeakRef<DepthWriter> _depthWrite;
    platform::WeakRef<platform::Transform> _attachTarget;
    float targetInitY = 0;
    float InitCameraY = 0;
    bool isInited = false;
    platform::Quaternion _startRoration;
    platform::Vector3 offsetFromTarget;
    platform::rx::Disposable _shakeDis;
    bool _forceEnableDepthTex = false;
    float _preShakeTime = 0;
    platform::Vector2 _cameraOffset;
    platform::Vector2 _cameraRotationUpDown;
    platform::Vector2 _cameraRotationLeftRight;
    float _currentOffsetMenu = 0;
    float _currentOffsetChat = 0;
};

}  // namespace Orvex::Data
