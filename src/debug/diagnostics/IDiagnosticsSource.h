// What the server-driven reports and the bug report read of the running client, as plain values:
// the battle flow with its hero, supporters, opponent and monsters, the cameras, the idle reporter,
// the menu groups and the hero's attribute values. The game installs a source over its managers;
// tests install a stand-in. A read whose object is missing throws DiagnosticsMissing, which ends the
// report unsent.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Vector3.h"

namespace Orvex::Debug {

// A report needed an object that is not there (a started battle without its hero, no town camera).
class DiagnosticsMissing : public std::runtime_error {
public:
    explicit DiagnosticsMissing(const std::string& what)
        : std::runtime_error(what + " is missing") {}
};

// One actor. Enumerations are carried as their member names, scene objects as their names.
struct PersonView {
    float HP = 0;
    std::string State = "Idle";
    std::string Element = "None";
    bool IsElementMax = false;
    std::int32_t HitLessMask = 0, NormalHurtMissMask = 0, HitLessPhysicalMask = 0,
                 HitLessMagicMask = 0, AntiHitLessPhysicalMask = 0, AntiHitLessMagicMask = 0;
    bool isInSkill = false;
    bool IsControlled = false;
    platform::Vector3 Position;
    platform::Vector3 Rotation;  // Euler angles in degrees, each in [0, 360)
    bool ActiveInHierarchy = true;
};

struct SupportView {
    std::string Name;
    bool IsEnemyInRange = false;
    std::optional<std::string> FixedMoveTarget;
    bool IsInAttackAnim = false;
    bool IsOwnerInAttack = false;
    bool IsInSkill = false;
    std::optional<std::string> MoveTarget;
    PersonView Person;
};

struct PlayerView {
    PersonView Person;
    // The attack driver.
    std::string TargetType = "monster";
    bool IsStartAttack = false;
    std::optional<std::string> TargetPerson, FixedTargetPerson;
    // The mover.
    std::optional<std::string> MoveTarget;
    bool CanSearch = false, CanSearchAgain = false, CanMove = false;
    float Speed = 0;
    platform::Vector3 InputVelocity;
    bool IsEnable = false;
    std::optional<std::vector<platform::Vector3>> CompletePath;  // none: no path
    // The text forms of the skill components, in component order.
    std::vector<std::string> ActiveSkills, PassiveSkills;
    // The supporter slots in slot order; an empty slot holds none.
    std::vector<std::optional<SupportView>> Supports;
};

struct MonsterView {
    std::string Name;
    std::string Type = "normal";
    std::string Racial = "None";
    std::optional<std::string> AttackTarget;
    PersonView Person;
};

struct MenuGroupView {
    std::string ClassName;
    int MenuDepth = 0;
    std::vector<std::string> AllMenus;  // object names in list order
};

class IDiagnosticsSource {
public:
    virtual ~IDiagnosticsSource() = default;

    // The battle flow.
    virtual bool IsGameStart() = 0;
    virtual std::string CurrentMode() = 0;
    virtual std::optional<std::string> CurrentMap() = 0;  // none: no map loaded
    virtual bool IsInEncounter() = 0;
    virtual bool IsInHunter() = 0;
    virtual bool IsInNextFloor() = 0;
    virtual bool LockFightFloorBoss() = 0;
    virtual bool IsRespawning() = 0;
    virtual std::optional<PlayerView> ControllPlayer() = 0;  // none: no hero controlled
    virtual std::optional<PlayerView> VSPlayer() = 0;
    // The current monsters by index; a missing entry holds none.
    virtual std::vector<std::optional<MonsterView>> CurrentMonsters() = 0;

    // The cameras: the town camera and the UI camera must exist (DiagnosticsMissing otherwise);
    // the battle camera is none when the battle manager has none.
    virtual bool TownCameraEnabled() = 0;
    virtual bool UICameraEnabled() = 0;
    virtual std::optional<bool> BattleCameraEnabled() = 0;

    // The idle-record reporter.
    virtual bool ReportSwitch() = 0;
    virtual bool CanReport() = 0;

    // The battle, main-menu and global menu groups, in that order.
    virtual std::vector<MenuGroupView> MenuGroups() = 0;

    // The hero's attribute values (the global store without a hero), by id in the store's order.
    virtual std::vector<std::pair<std::uint32_t, float>> FightAttributes() = 0;

    // The installed source; null until installed.
    static IDiagnosticsSource* Current();
    static void Install(std::shared_ptr<IDiagnosticsSource> source);
};

}  // namespace Orvex::Debug
