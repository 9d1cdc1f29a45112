// Pop-up suppression and the bless box's flight to the HUD.
#include <optional>

#include "battle/actors/Person.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/team/Player.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Camera.h"
#include "platform/ui/UiCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {
namespace {

// Holds back point-change pop-ups while counted sections are open, and plays the bless box as a
// coroutine: the box flies in, an opening effect bursts, a second effect travels to the target and
// a last one plays there. Each object comes from the pool and goes back to it. The flights are
// done by functions in BattleFlowSeams, which report their end through a shared flag that the
// routine checks once per frame. The caller's callback runs on the normal end and on both early
// exits.
constexpr const char* BoxRes = "Client/BoxGetBless";
constexpr const char* OpenEffectRes = "Client/BoxBlessOpenEffect";
constexpr const char* FlyEffectRes = "Client/BoxBlessFlyEffect";
constexpr const char* ChangeEffectRes = "Client/BoxBlessChangeEffect";
constexpr float OpenSeconds = 0.1f;
// Passed to the Bezier flight as its duration, whereas the other two times are waited out by the
// routine itself.
constexpr float FlySeconds = 0.5f;
constexpr float ChangeSeconds = 0.5f;

// With no parent the object stays where the pool put it, so the sequence can go on after its menu
// has closed.
platform::Transform* LoadUnder(Flint::OXPoolManager& pool, const char* res,
                               platform::Transform* parent) {
    platform::Transform* loaded = pool.Load(res);
    if (parent != nullptr)
        loaded->SetParent(parent, false);
    return loaded;
}

// The box's world position on the menus' plane at the holder's depth: screen point of the world
// camera, back through the UI camera, along the line towards the UI camera.
std::optional<platform::Vector3> OnUiPlane(const platform::Camera& world,
                                           const platform::Vector3& at,
                                           const platform::Transform& holder) {
    // Without the function or the camera the answer is empty, and the caller leaves the effect
    // where it was loaded.
    auto seam = BattleFlowSeams::Current().UICamera;
    platform::ui::UiCamera* ui = seam ? seam() : nullptr;
    if (ui == nullptr)
        return std::nullopt;
    const platform::Vector3 screen = world.WorldToScreenPoint(at);
    const platform::Vector3 point = ui->ScreenToWorldPoint({screen.x, screen.y});
    const platform::Vector3 eye = ui->GetTransform()->Position();
    const platform::Vector3 dir = eye - point;
    const float depth = holder.Position().z;
    // A line parallel to the plane never crosses it, and the division below would be by zero, so
    // only the depth is replaced.
    if (dir.z == 0)
        return platform::Vector3{point.x, point.y, depth};
    // With the point at z 10, the eye at z -10 and a depth of 0, dir.z is -20 and t is 0.5: the
    // result lies halfway, at z 0.
    const float t = (depth - point.z) / dir.z;
    return point + dir * t;
}

}  // namespace

// Sections nest, so every call needs its own EndTimeCannotPop. After two calls the first close
// leaves the flag false and the second sets it.
void GameManager::BeginTimeCannotPop() {
    canPopBattlePointChange = false;
    ++timeCannotPop;
    BattleEventLog::Add("popup-hold", {}, {static_cast<double>(timeCannotPop)});
}

// An unmatched close with no section open also allows pop-ups.
void GameManager::EndTimeCannotPop() {
    // Tested before the count drops: 1 means that this call closes the last open section.
    if (timeCannotPop <= 1)
        canPopBattlePointChange = true;
    if (timeCannotPop != 0)
        --timeCannotPop;
    BattleEventLog::Add("popup-release", {}, {static_cast<double>(timeCannotPop)});
}

// Returns without waiting for the animation; onFinish reports its progress to the caller.
void GameManager::PlayBlessBoxAnim(std::function<void()> onFinish, platform::Vector3 boxStartPos,
                                   platform::Transform* effectHolderUI,
                                   platform::Transform* targetPosUI) {
    StartCoroutine(BlessBoxAnim(std::move(onFinish), boxStartPos, effectHolderUI, targetPosUI));
}

platform::Routine GameManager::BlessBoxAnim(std::function<void()> onFinish,
                                            platform::Vector3 boxStartPos,
                                            platform::Transform* effectHolderUI,
                                            platform::Transform* targetPosUI) {
    // The menus may close while the box flies: their nodes are read again after each wait.
    const platform::WeakRef<platform::Transform> holderRef(effectHolderUI), targetRef(targetPosUI);
    // The reference stays valid across the waits because onFinish is a by-value parameter and
    // lives in the coroutine's frame.
    auto finish = [&onFinish] {
        if (onFinish)
            onFinish();
    };
    Flint::OXPoolManager* pool = Flint::OXPoolManager::Instance();
    if (pool == nullptr) {
        Flint::FlintLog::LogError("GameManager: no pool manager for the bless box");
        finish();
        co_return;
    }
    const BattleFlowSeams& seams = BattleFlowSeams::Current();
    // The flag the completion callbacks set; shared so a late callback finds it alive.
    auto done = std::make_shared<bool>(false);
    auto setDone = [done] { *done = true; };

    platform::Transform* box = pool->Load(BoxRes);
    const Person* hero = ControllPlayer_ ? ControllPlayer_->person() : nullptr;
    const float ground = hero ? hero->GetGameObject()->GetTransform()->Position().y : 0.0f;
    box->SetPosition(boxStartPos);
    // A missing function or a refused flight sets the flag here, otherwise the loop below would
    // wait for a callback that nobody makes.
    if (!seams.FlyBlessBox ||
        !seams.FlyBlessBox(*box->GetGameObject(), boxStartPos, ground, setDone))
        *done = true;
    while (!*done)
        co_await platform::NextFrame{};

    platform::Transform* open = LoadUnder(*pool, OpenEffectRes, holderRef.Get());
    platform::Camera* world = _playerCamera ? _playerCamera->WorldCamera() : nullptr;
    // Without the world camera the box can't be projected onto the menus, so the remaining stages
    // are dropped and the callback runs at once.
    if (world == nullptr) {
        finish();
        pool->Unload(box);
        pool->Unload(open);
        co_return;
    }
    // Copied before the box returns to the pool: it is the start of the second flight and its
    // target if the target node is gone.
    const platform::Vector3 boxPos = box->Position();
    if (platform::Transform* holder = holderRef.Get()) {
        if (auto onUi = OnUiPlane(*world, boxPos, *holder)) {
            // The projection used the holder's depth; the final z is the manager's own.
            onUi->z = GetTransform()->Position().z;
            open->SetPosition(*onUi);
        }
    }
    pool->Unload(box);
    co_await platform::WaitForSeconds{OpenSeconds};

    pool->Unload(open);
    platform::Transform* fly = LoadUnder(*pool, FlyEffectRes, holderRef.Get());
    *done = false;
    const platform::Vector3 target = targetRef ? targetRef->Position() : boxPos;
    if (!seams.FlyBezier ||
        !seams.FlyBezier(*fly->GetGameObject(), boxPos, target, FlySeconds, setDone))
        *done = true;
    while (!*done)
        co_await platform::NextFrame{};

    pool->Unload(fly);
    platform::Transform* panel = seams.FlyPanel ? seams.FlyPanel() : nullptr;
    platform::Transform* change = LoadUnder(*pool, ChangeEffectRes, panel);
    // The node is read once more, as it may have moved or closed in flight; if closed, the effect
    // plays where the flight was aimed.
    change->SetPosition(targetRef ? targetRef->Position() : target);
    // Runs as the last effect starts, so the caller's update falls within its half second rather
    // than after it.
    finish();
    co_await platform::WaitForSeconds{ChangeSeconds};
    pool->Unload(change);
}

}  // namespace Orvex::Data
