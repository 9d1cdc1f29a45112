/*
 * Drives the battle camera: Init picks one of four viewing directions, binds the follow component
 * to a target and subscribes to shake messages, and Update then keeps the height in step with the
 * target. The scripted moves are routines that switch the follow component off while they write
 * the transform or an animator plays, because both would otherwise fight over the position.
 * MoveCameraCor leaves it off and saves the pose, so one of the two restore methods has to run
 * afterwards. Shakes and camera movement also decide whether the depth camera runs on maps with
 * plane fog.
 */
#include "battle/camera/PlayerCamera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/effects/DepthWriter.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/team/Player.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraFollow2D.h"
#include "platform/engine/CameraShake2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Flint {
// A new direction needs an entry here and a case in For, Name and SetOffset; without one, For and
// Name treat it as left and SetOffset leaves the offset unshifted.
template <>
struct FlintEnumValues<Orvex::Data::PlayerCamera::CameraPos> {
    using P = Orvex::Data::PlayerCamera::CameraPos;
    static constexpr std::array values{P::left, P::right, P::up, P::down};
};
}  // namespace Flint

namespace Orvex::Data {

using platform::Quaternion;
using platform::Time;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

// The four views share a pitch of 40 degrees and have yaws a quarter turn apart: -30.5, 59.5,
// 149.5 and 239.5.
const Quaternion PlayerCamera::CAMERA_ROTATION_RIGHT = Quaternion::Euler(40, -30.5f, 0);
const Quaternion PlayerCamera::CAMERA_ROTATION_LEFT = Quaternion::Euler(40, 149.5f, 0);
const Quaternion PlayerCamera::CAMERA_ROTATION_UP = Quaternion::Euler(40, 239.5f, 0);
const Quaternion PlayerCamera::CAMERA_ROTATION_DOWN = Quaternion::Euler(40, 59.5f, 0);

namespace {

// Pairs the follow offset with the matching view; the rotation points at one of the static
// constants, so nothing here owns it.
struct Direction {
    Vector2 offset;
    const Quaternion* rotation;
};

// Left is handled after the switch, so a value outside the enum also gets the left view instead of
// an undefined result.
Direction For(PlayerCamera::CameraPos pos) {
    switch (pos) {
        case PlayerCamera::CameraPos::right:
            return {PlayerCamera::OVERRALL_OFFSET_RIGHT, &PlayerCamera::CAMERA_ROTATION_RIGHT};
        case PlayerCamera::CameraPos::up:
            return {PlayerCamera::OVERRALL_OFFSET_UP, &PlayerCamera::CAMERA_ROTATION_UP};
        case PlayerCamera::CameraPos::down:
            return {PlayerCamera::OVERRALL_OFFSET_DOWN, &PlayerCamera::CAMERA_ROTATION_DOWN};
        case PlayerCamera::CameraPos::left:
            break;
    }
    return {PlayerCamera::OVERRALL_OFFSET_LEFT, &PlayerCamera::CAMERA_ROTATION_LEFT};
}

// Asks for the current map on each call, so a map change is picked up without a notification. No
// map counts as no fog.
bool HasPlaneFog() {
    auto* map = BattleServices::MapManager().CurrentMap();
    return map != nullptr && map->PlaneFog() != nullptr;
}

void SwitchDepthCamera(DepthWriter& writer, bool on) {
    if (auto* camera = writer.DepthCamera())
        camera->SetEnabled(on);
}

}  // namespace

const char* PlayerCamera::Name(CameraPos pos) {
    switch (pos) {
        case CameraPos::right:
            return "right";
        case CameraPos::up:
            return "up";
        case CameraPos::down:
            return "down";
        case CameraPos::left:
            break;
    }
    return "left";
}

// The two axes are unit vectors taken from the right and up view offsets, which lets SetOffset
// scale them by plain distances.
PlayerCamera::PlayerCamera()
    : _cameraRotationUpDown(OVERRALL_OFFSET_RIGHT.Normalized()),
      _cameraRotationLeftRight(OVERRALL_OFFSET_UP.Normalized()) {}

// Copies the tuning values and the two axes but not the target, the follow component or the shake
// subscription, so a clone needs its own Init.
PlayerCamera::PlayerCamera(const PlayerCamera& other)
    : Flint::FlintBehaviour(other),
      AnimControllBeforeBattle(other.AnimControllBeforeBattle),
      AnimControllBeforeBattleVsPlayer(other.AnimControllBeforeBattleVsPlayer),
      FollowY(other.FollowY),
      TestOffset(other.TestOffset),
      MOVETime(other.MOVETime),
      moveTimeScale(other.moveTimeScale),
      step(other.step),
      _cameraRotationUpDown(other._cameraRotationUpDown),
      _cameraRotationLeftRight(other._cameraRotationLeftRight) {}

// The message handler captures this, so the subscription must end before the object does.
PlayerCamera::~PlayerCamera() {
    _shakeDis.Dispose();
}

Transform* PlayerCamera::FollowObject() const {
    auto* follow = followCamera.Get();
    return follow != nullptr ? follow->GetTransform() : nullptr;
}

// May be called again for a new battle: components already found are kept, while the target, the
// direction, the height baselines and the subscription are renewed.
void PlayerCamera::Init(Transform* target, float fov, bool useCameraPos, CameraPos solidPos) {
    _attachTarget = target;
    // The number is drawn even when solidPos is used, so the shared random stream advances equally
    // in both cases and later draws do not depend on useCameraPos.
    const auto drawn = BattleServices::GameRandomStream().Next();
    const auto picked = Flint::FlintExtensions::GetRandomEnum<CameraPos>(this, drawn);
    ActiveCameraPos = useCameraPos ? solidPos : picked;
    if (!followCamera)
        followCamera = GetComponentInChildren<platform::CameraFollow2D>(true);
    _depthWrite = GetComponentInChildren<DepthWriter>(true);
    auto* follow = followCamera.Get();
    auto* followObject = FollowObject();
    // These two heights are the baseline for Update, which adds the target's rise since this
    // moment to the camera's starting local height.
    if (target != nullptr)
        targetInitY = target->Position().y;
    if (followObject != nullptr)
        InitCameraY = followObject->LocalPosition().y;
    if (follow != nullptr) {
        follow->AddCameraTarget(target, 1, 1, 0, CAMERA_TARGET_OFFSET);
        const auto direction = For(ActiveCameraPos);
        follow->SetOffset(direction.offset);
        followObject->SetRotation(*direction.rotation);
    }
    // The shake component is looked for on the world camera's own object and added there if
    // absent; without a world camera, the follow object hosts it.
    if (!_cameraShake && followObject != nullptr) {
        auto* world = WorldCamera();
        auto* host = world != nullptr ? world->GetGameObject() : followObject->GetGameObject();
        _cameraShake = host->GetComponent<platform::CameraShake2D>();
        if (!_cameraShake)
            _cameraShake = host->AddComponent<platform::CameraShake2D>();
    }
    // Dropping the previous subscription first keeps a second Init from handling each shake
    // message twice.
    _shakeDis.Dispose();
    _shakeDis = platform::rx::MessageBroker::Default().Receive<MessageParamCameraShake>().Subscribe(
        [this](const MessageParamCameraShake& e) { OnCameraShake(e); });
    _shakeDis.AddTo(GetGameObject());
    if (auto* world = WorldCamera())
        world->SetFieldOfView(fov);
    isInited = true;
    BattleEventLog::Add("camera", {Name(ActiveCameraPos)}, {fov});
}

void PlayerCamera::ChangeTarget(Transform* target) {
    auto* follow = followCamera.Get();
    if (follow == nullptr)
        return;
    // The new target goes in before the old one comes out, so the follow list is not empty in
    // between. When both are the same object, the removal is skipped.
    follow->AddCameraTarget(target, 1, 1, 0, Vector2{0, 0});
    if (auto* old = _attachTarget.Get(); old != nullptr && old != target)
        follow->RemoveCameraTarget(old, 0);
    _attachTarget = target;
}

// Shifts the view toward the midpoint between the followed target and the given person by easing
// the offset of entry 0 in the target list. A null person puts that offset back to zero at once.
void PlayerCamera::TweenTarget(const Person* person) {
    auto* follow = followCamera.Get();
    if (follow == nullptr || follow->CameraTargets().empty())
        return;
    // The routine calls this lambda on later frames, so it holds the follow component weakly and
    // stops writing once that is gone.
    const platform::WeakRef<platform::CameraFollow2D> weak(follow);
    const auto write = [weak](Vector2 value) {
        if (auto* f = weak.Get())
            f->SetTargetOffset(0, value);
    };
    if (person == nullptr) {
        follow->SetTargetOffset(0, Vector2{0, 0});
        StartCoroutine(
            Flint::FlintExtensions::LerpValueVec2(Vector2{0, 0}, Vector2{0, 0}, 0.8f, write));
        return;
    }
    const Transform* own = person->GetTransform();
    // A person who is already a camera target needs no midpoint, so the offset stays as it is.
    for (const auto& entry : follow->CameraTargets()) {
        if (entry.target.Get() == own)
            return;
    }
    auto* followed = follow->CameraTargets().front().target.Get();
    if (followed == nullptr || own == nullptr)
        return;
    // World x and z become the offset's x and y. With the target at (0, 0, 0) and the person at
    // (4, 0, 2), the midpoint is (2, 0, 1) and the goal is (2, 1) plus CAMERA_TARGET_OFFSET.
    const Vector3 mid = (own->Position() + followed->Position()) * 0.5f;
    const Vector3 d = mid - followed->Position();
    const Vector2 goal = Vector2{d.x, d.z} + CAMERA_TARGET_OFFSET;
    StartCoroutine(Flint::FlintExtensions::LerpValueVec2(follow->CameraTargets().front().offset,
                                                         goal, 0.5f, write));
}

// Shifts the view for the menu amount m and the chat amount c, along axes chosen by the viewing
// direction. Repeating the last pair does nothing.
void PlayerCamera::SetOffset(float m, float c) {
    if (m == _currentOffsetMenu && c == _currentOffsetChat)
        return;
    auto* follow = followCamera.Get();
    if (follow == nullptr)
        return;
    // The unshifted offset is captured once, with zero meaning not yet taken. Each result is built
    // from this base, so successive calls replace one another and do not add up.
    if (_cameraOffset == Vector2{0, 0})
        _cameraOffset = follow->Offset();
    const Vector2 LR = _cameraRotationLeftRight;
    const Vector2 UD = _cameraRotationUpDown;
    Vector2 offset = _cameraOffset;
    switch (ActiveCameraPos) {
        case CameraPos::left:
            offset = _cameraOffset + (LR * m) * 0.01f + (UD * c) * 0.005f;
            break;
        case CameraPos::right:
            // With m at 100 and c at 0 the view moves by one unit along LR, and with c at 100 and
            // m at 0 by half a unit along UD. The left view uses the opposite signs.
            offset = _cameraOffset - (LR * m) * 0.01f - (UD * c) * 0.005f;
            break;
        case CameraPos::up:
            // The chat panel does not shift this direction: the second term reads the menu.
            offset = _cameraOffset + (UD * m) * 0.01f - (LR * m) * 0.005f;
            break;
        case CameraPos::down:
            offset = _cameraOffset - (UD * m) * 0.01f + (LR * c) * 0.005f;
            break;
    }
    follow->SetOffset(offset);
    _currentOffsetMenu = m;
    _currentOffsetChat = c;
}

void PlayerCamera::Update() {
    auto* target = _attachTarget.Get();
    auto* followObject = FollowObject();
    if (!isInited || target == nullptr || !FollowY || followObject == nullptr)
        return;
    Vector3 local = followObject->LocalPosition();
    // If the camera started at 10 and the target has risen by 1.5 since Init, the result is 11.5.
    // The baseline stays the one from Init after ChangeTarget, so the height above any later
    // target is the same.
    local.y = InitCameraY + (target->Position().y - targetInitY);
    followObject->SetLocalPosition(local);
    // A follow object that is not null implies a live followCamera, which is why there is no
    // separate check here.
    EnableCustomDepthTexure(followCamera->IsMoving());
}

// Hits between other fighters are ignored: the controlled player's person has to be the owner or
// the target of the message.
void PlayerCamera::OnCameraShake(const MessageParamCameraShake& e) {
    auto* player = BattleServices::Flow().ControllPlayer();
    auto* controlled = player != nullptr ? player->person() : nullptr;
    if (controlled != nullptr && (e.owner == controlled || e.target == controlled))
        ShakeCritial();
}

// Readies a shake by ending one still running and forcing the depth camera on. The callers use
// _cameraShake without a check, relying on the true result.
bool PlayerCamera::PrepareShake() {
    if (!_cameraShake) {
        if (auto* followObject = FollowObject())
            _cameraShake = followObject->GetComponentInChildren<platform::CameraShake2D>(true);
    }
    auto* shake = _cameraShake.Get();
    if (shake == nullptr)
        return false;
    shake->StopShaking();
    EnableCustomDepthTexureForce();
    return true;
}

void PlayerCamera::ShakeCritial() {
    // Hits less than 1.5 seconds of game time apart share one shake, and a battle running in the
    // background gets none. The time is stored before PrepareShake, so a failed attempt also
    // starts the interval.
    if (Time::time() - _preShakeTime < 1.5f || BattleServices::Flow().isRunBackGround())
        return;
    _preShakeTime = Time::time();
    if (!PrepareShake())
        return;
    platform::CameraShake2D::ShakeSettings s;
    s.duration = 0.16f;
    s.strength = {0.33f, 0.33f};
    s.vibrato = 4;
    s.randomness = 0.1f;
    s.initialAngle = -0.8f;
    s.rotation = {};
    s.smoothness = 0.015f;
    _cameraShake->Shake(s, [this] { OnStopShake(); });
}

// Stronger and longer than the hit shake, and it neither checks nor starts the 1.5 second
// interval.
void PlayerCamera::ShakeBossAppear() {
    if (!PrepareShake())
        return;
    platform::CameraShake2D::ShakeSettings s;
    s.duration = 0.25f;
    s.strength = {0.7f, 0.7f};
    s.vibrato = 5;
    s.randomness = 0.1f;
    s.initialAngle = -1;
    s.rotation = {};
    s.smoothness = 0.015f;
    _cameraShake->Shake(s, [this] { OnStopShake(); });
}

void PlayerCamera::OnStopShake() {
    // Only the force is lifted here; the next Update that gets as far as the depth switch turns
    // the depth camera off if the view is at rest.
    _forceEnableDepthTex = false;
}

// Acts at once instead of waiting for Update, and the flag keeps later updates from switching the
// depth camera off while the view shakes but does not follow.
void PlayerCamera::EnableCustomDepthTexureForce() {
    auto* writer = _depthWrite.Get();
    if (writer == nullptr)
        return;
    if (HasPlaneFog()) {
        _forceEnableDepthTex = true;
        SwitchDepthCamera(*writer, true);
    } else {
        SwitchDepthCamera(*writer, false);
    }
}

void PlayerCamera::EnableCustomDepthTexure(bool enable) {
    auto* writer = _depthWrite.Get();
    if (writer == nullptr)
        return;
    SwitchDepthCamera(*writer, HasPlaneFog() && (enable || _forceEnableDepthTex));
}

platform::Camera* PlayerCamera::WorldCamera() const {
    return GetComponentInChildren<platform::Camera>(true);
}

bool PlayerCamera::IsEnablePlayCamera() const {
    auto* world = WorldCamera();
    return world != nullptr && world->Enabled();
}

void PlayerCamera::SetIsEnablePlayCamera(bool enabled) {
    if (auto* world = WorldCamera())
        world->SetEnabled(enabled);
}

platform::Routine PlayerCamera::MoveCameraDownCor(float moveDis, float mvoeTime) {
    auto* followObject = FollowObject();
    if (followObject == nullptr)
        co_return;
    const platform::WeakRef<Transform> object(followObject);
    const Vector3 start = followObject->Position();
    const Vector3 goal = start + Vector3{0, -1, 0} * moveDis;
    const float startTime = Time::time();
    for (;;) {
        // Testing for the end first places the object exactly on the goal and lets a duration of
        // zero jump there without reaching the division below.
        if (startTime + mvoeTime <= Time::time()) {
            if (auto* o = object.Get())
                o->SetPosition(goal);
            co_return;
        }
        if (!followCamera || !object)
            co_return;
        object->SetPosition(Vector3::Lerp(start, goal, (Time::time() - startTime) / mvoeTime));
        co_await platform::NextFrame{};
    }
}

platform::Routine PlayerCamera::PlayAnimBeforeBattle() {
    return PlayIntro(AnimControllBeforeBattle);
}

platform::Routine PlayerCamera::PlayAnimBeforeBattleVsPlayer() {
    return PlayIntro(AnimControllBeforeBattleVsPlayer);
}

// The controller is taken by value so that the suspended routine keeps its own share of it.
platform::Routine PlayerCamera::PlayIntro(
    std::shared_ptr<platform::AnimatorController> controller) {
    const platform::WeakRef<platform::CameraFollow2D> weak(followCamera);
    auto* world = WorldCamera();
    // The follow component has to be off while the animation moves the camera.
    if (auto* follow = weak.Get())
        follow->SetEnabled(false);
    float length = 0;
    if (controller == nullptr) {
        Flint::FlintLog::LogError("PlayerCamera: the camera intro has no animation controller.");
    } else if (!controller->animationClips().empty()) {
        // Only the first clip sets the wait: a clip of 3 seconds gives 3.5 here. With no
        // controller or no clips, the wait is just the extra half second.
        length = controller->animationClips().front().length;
    }
    platform::WeakRef<platform::Animator> animator;
    if (world != nullptr) {
        auto* go = world->GetGameObject();
        animator = go->GetComponent<platform::Animator>();
        if (!animator)
            animator = go->AddComponent<platform::Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    co_await platform::WaitForSeconds{length + 0.5f};
    // The animator is removed before following resumes, so it cannot keep writing the camera's
    // pose.
    if (auto* a = animator.Get())
        platform::Component::Destroy(a);
    auto* follow = weak.Get();
    if (follow == nullptr)
        co_return;
    const float h = follow->HorizontalFollowSmoothness();
    const float v = follow->VerticalFollowSmoothness();
    // Zero smoothness makes the camera take its place at once instead of gliding from where the
    // animation ended; the former values return half a second later.
    follow->SetFollowSmoothness(0, 0);
    follow->SetEnabled(true);
    co_await platform::WaitForSeconds{0.5f};
    if (auto* f = weak.Get())
        f->SetFollowSmoothness(h, v);
}

// Swings the camera around the target to the "CameraTarget" child of the target's parent, in slow
// or fast motion set by moveTimeScale. Following is still off when it ends.
platform::Routine PlayerCamera::MoveCameraCor() {
    auto* follow = followCamera.Get();
    auto* object = FollowObject();
    auto* target = _attachTarget.Get();
    if (follow == nullptr || target == nullptr)
        co_return;
    follow->SetTargetOffset(0, Vector2{0, 0});
    // Both restore methods read this offset, and RestoreFromPreMove also reads the rotation, so
    // they must be saved before the first move.
    offsetFromTarget = object->Position() - target->Position();
    _startRoration = object->LocalRotation();
    follow->SetEnabled(false);
    const Transform* closeUp =
        target->Parent() != nullptr ? target->Parent()->Find("CameraTarget") : nullptr;
    const Vector3 start = object->Position();
    // Without a close-up point the goal is the start, so the angle step below turns the move into
    // one full circle at constant radius and height.
    const Vector3 goal = closeUp != nullptr ? closeUp->Position() : start;
    const Vector3 centre = target->Position();
    const auto radius = [&](const Vector3& p) {
        return std::hypot(p.x - centre.x, p.z - centre.z);
    };
    const float r0 = radius(start), r1 = radius(goal);
    const float a0 = std::atan2(start.z - centre.z, start.x - centre.x);
    float a1 = std::atan2(goal.z - centre.z, goal.x - centre.x);
    // Keeps the swing in the direction of growing angle and at least 60 degrees long. From 2 to -1
    // radians the difference is -3, so a full turn is added and the camera sweeps about 3.28.
    if (a1 - a0 < 1.0471976f)
        a1 += 2 * std::numbers::pi_v<float>;
    Time::SetTimeScale(moveTimeScale);
    const platform::WeakRef<Transform> weakObject(object);
    const platform::WeakRef<Transform> weakTarget(target);
    const float startTime = Time::time();
    for (;;) {
        co_await platform::NextFrame{};
        auto* o = weakObject.Get();
        auto* t = weakTarget.Get();
        // Leaving by break and not by co_return still reaches the line that sets the time scale
        // back to 1.
        if (o == nullptr || t == nullptr)
            break;
        // The factor 2 completes the swing in half of MOVETime: with 4, k reaches 1 after 2
        // seconds of game time. Radius, angle and height all use the same k.
        const float k = std::clamp((Time::time() - startTime) * 2 / MOVETime, 0.0f, 1.0f);
        const float r = r0 + (r1 - r0) * k;
        const float a = a0 + (a1 - a0) * k;
        o->SetPosition({centre.x + r * std::cos(a), start.y + (goal.y - start.y) * k,
                        centre.z + r * std::sin(a)});
        o->LookAt(*t);
        if (k >= 1 || Time::time() - startTime >= MOVETime)
            break;
    }
    Time::SetTimeScale(1);
    co_await platform::WaitForSeconds{1.5f};
}

// Returns to the pose saved by MoveCameraCor in one step, measured from where the target is now,
// and resumes following.
void PlayerCamera::RestoreFromPreMove() {
    auto* object = FollowObject();
    auto* target = _attachTarget.Get();
    if (object == nullptr || target == nullptr)
        return;
    object->SetPosition(target->Position() + offsetFromTarget);
    object->SetLocalRotation(_startRoration);
    followCamera->SetEnabled(true);
}

// The gradual counterpart of RestoreFromPreMove: over 3 seconds the offset blends from the present
// one to the saved one, halfway at 1.5 seconds. It is added to the target's live position, so a
// moving target is tracked meanwhile.
platform::Routine PlayerCamera::LerpRestoreFromPreMoveCor() {
    auto* object = FollowObject();
    auto* target = _attachTarget.Get();
    if (object == nullptr || target == nullptr)
        co_return;
    const platform::WeakRef<Transform> weakObject(object);
    const platform::WeakRef<Transform> weakTarget(target);
    const Vector3 startOffset = object->Position() - target->Position();
    const Vector3 startLook = target->LocalPosition();
    const float startTime = Time::time();
    while (Time::time() - startTime < 3) {
        auto* o = weakObject.Get();
        auto* t = weakTarget.Get();
        if (o == nullptr || t == nullptr)
            co_return;
        const float k = (Time::time() - startTime) / 3;
        o->SetPosition(t->Position() + Vector3::Lerp(startOffset, offsetFromTarget, k));
        o->LookAt(t->Position() + Vector3::Lerp(startLook, Vector3{}, k));
        co_await platform::NextFrame{};
    }
    auto* o = weakObject.Get();
    auto* t = weakTarget.Get();
    auto* follow = followCamera.Get();
    if (o == nullptr || t == nullptr || follow == nullptr)
        co_return;
    // The loop ends before k reaches 1, so the exact offset is set here before following resumes
    // without smoothing for a second.
    o->SetPosition(t->Position() + offsetFromTarget);
    const float h = follow->HorizontalFollowSmoothness();
    const float v = follow->VerticalFollowSmoothness();
    follow->SetFollowSmoothness(0, 0);
    follow->SetEnabled(true);
    co_await platform::WaitForSeconds{1};
    if (auto* f = followCamera.Get())
        f->SetFollowSmoothness(h, v);
}

void PlayerCamera::SetCameraAtZoomInPos(const Vector3& offset) {
    auto* object = FollowObject();
    auto* target = _attachTarget.Get();
    if (object == nullptr || target == nullptr || target->Parent() == nullptr)
        return;
    if (const Transform* closeUp = target->Parent()->Find("CameraTarget"))
        object->SetPosition(closeUp->Position());
    // The camera is aimed before the offset is applied, so the offset shifts the view without
    // turning it back toward the target.
    object->LookAt(*target);
    object->Translate(offset);
}

platform::Routine PlayerCamera::ZoomInAndOut() {
    const platform::WeakRef<platform::Camera> world(WorldCamera());
    if (!world)
        co_return;
    const float before = world->fieldOfView();
    // One change per frame: from 60 with a step of 2 the field of view runs 62, 64, 62, 60.
    for (const float delta : {step, step, -step, -step}) {
        auto* camera = world.Get();
        if (camera == nullptr)
            co_return;
        camera->SetFieldOfView(camera->fieldOfView() + delta);
        co_await platform::NextFrame{};
    }
    // Writing the stored value clears rounding left by the four additions, and also replaces any
    // other change made during these frames.
    if (auto* camera = world.Get())
        camera->SetFieldOfView(before);
}

}  // namespace Orvex::Data
