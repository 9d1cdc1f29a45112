// What the battle manager asks of the camera, effects and HUD areas that are built beside it: the
// battle camera's critical shake and world camera, an actor's outline, the bless box's fall and the
// fly effect's flight, the top bar's fly panel and the UI camera. Each member may be empty: the
// step that needs it is skipped (a box without its fall counts as landed, a flight without its
// mover as arrived).
#pragma once

#include <cstdint>
#include <functional>

#include "battle/flow/GameMode.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"

namespace platform {
class Camera;
class GameObject;
class Transform;
}  // namespace platform
namespace platform::ui {
class UiCamera;
}

namespace Orvex::Message {
class GuildRaidMsg;
class WorldBossMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IGameModePro;
class Person;

// The battle camera (PlayerCamera) as the manager uses it. The battle start makes it from the
// resource "Client/3rdPersonCamera" (ResourceName), whose object carries the component; the set-up
// and follow members do nothing on a camera that has no follow of its own.
class IPlayerCamera {
public:
    enum class CameraPos : int { left = 0, right = 1, up = 2, down = 3 };
    static constexpr const char* ResourceName = "Client/3rdPersonCamera";
    // Height above the hero at which the camera object is made.
    static constexpr float HIGH_OFFSET = 22;

    // How a battle of a mode sets its camera up; Tutorial gets none.
    struct ModeSetup {
        bool hasCamera = true;
        float fov = 40;
        bool useCameraPos = false;
        CameraPos solidPos = CameraPos::down;
    };
    static ModeSetup SetupFor(GameMode mode);

    struct Spawned {
        platform::GameObject* object = nullptr;
        IPlayerCamera* camera = nullptr;
    };
    // The battle start's camera: made from ResourceName HIGH_OFFSET above the hero with no rotation,
    // kept across scene loads and initialised for the mode on the hero's "CameraLookAt" (the hero
    // itself without one). Empty in a mode without a camera, or when the resource is missing or
    // carries no camera (logged, the object destroyed).
    static Spawned Spawn(platform::Transform& hero, GameMode mode);

    virtual ~IPlayerCamera() = default;
    // Shakes for a critical hit (the camera ignores shakes too close together).
    virtual void ShakeCritial() = 0;
    // The camera that renders the battle world; null when it has none.
    virtual platform::Camera* WorldCamera() const = 0;

    // Follows `target` with that field of view and fixed position.
    virtual void Init(platform::Transform* target, float fov, bool useCameraPos,
                      CameraPos solidPos) {
        (void)target, (void)fov, (void)useCameraPos, (void)solidPos;
    }
    virtual void SetIsEnablePlayCamera(bool enable) { (void)enable; }
    virtual bool IsEnablePlayCamera() const { return false; }
    virtual void ChangeTarget(platform::Transform* target) { (void)target; }
    // Frames the hero with `other`; none eases back to the hero alone.
    virtual void TweenTarget(const Person* other) { (void)other; }
    // Moves straight down by `distance` within `time` seconds of game time.
    virtual platform::Routine MoveCameraDownCor(float distance, float time);
    // Follows the target's height (off while the floor change moves the camera itself).
    virtual void SetFollowY(bool follow) { (void)follow; }
    // The depth texture kept on whatever the quality.
    virtual void EnableCustomDepthTexureForce() {}
    // The shake when the boss's name shows.
    virtual void ShakeBossAppear() {}
};

struct BattleFlowSeams {
    // OutlinePerson.OutLine on the actor's object; false when the object has no outline.
    std::function<bool(platform::GameObject& actor)> OutLine;
    // FlyBlessBox on the box: falls from `start` to `groundHeight`, opens, then calls `landed`;
    // false when the box carries no such component.
    std::function<bool(platform::GameObject& box, const platform::Vector3& start,
                       float groundHeight, std::function<void()> landed)>
        FlyBlessBox;
    // MoveFromWorldToUI.FlyBezier on the effect over `seconds`; false when it cannot fly.
    std::function<bool(platform::GameObject& effect, const platform::Vector3& from,
                       const platform::Vector3& to, float seconds, std::function<void()> arrived)>
        FlyBezier;
    // UpperBarLogic.FlyPanle; null without the top bar.
    std::function<platform::Transform*()> FlyPanel;
    // IGameModeProUlmarch.ReloadFlyObjects: the main mode's flying objects rebuilt after a clean-up.
    std::function<platform::Routine()> ReloadFlyObjects;
    // The camera of the menus; null without one.
    std::function<platform::ui::UiCamera*()> UICamera;
    // PlotManager.BranchSuccessId: the sub-story branch to hand in; unset without the plot manager.
    std::function<std::uint32_t()> BranchSuccessId;
    // The end of a branch chain: the town screens back and "PlotMenu" open on them.
    std::function<void()> BranchBackToTown;
    // The guild-raid and world-boss managers pointing their callbacks (join, quit, damage, boss HP,
    // reset) at a new guild-boss or world-boss process; unset while those managers are absent.
    std::function<void(IGameModePro& process)> BindGuildBoss;
    std::function<void(IGameModePro& process)> BindWorldBoss;
    // WorldBossManager.JoinedData: the joined fight, null without one.
    std::function<const Message::WorldBossMsg*()> WorldBossJoined;
    // GuildRaidManager.JoinedGuildData: the joined guild fight, null without one.
    std::function<const Message::GuildRaidMsg*()> GuildBossJoined;

    static BattleFlowSeams& Current();
    // Every slot unset and every listener of the battle's outcomes ended.
    static void Reset();
};

}  // namespace Orvex::Data
