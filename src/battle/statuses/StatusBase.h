// The base of every status: an effect that lives on one battle actor until something destroys it
// (its own condition, a replacing status, its parent, the actor's death or a battle reset). The
// actor owns its statuses (Person's list); a status ends only through Destroy, which takes it off
// that list and off the HUD, and is freed a frame later, so no caller's frame outlives it.
//
// A class is registered under its id by ORVEX_STATUS_CLASS(Status<id>) as the first line of its
// body (AllStatusTable collects the marks) and reads its parameters through StatusParams before it
// changes anything. The virtual operations below stand in their slot order.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/statuses/StatusData.h"

// Marks a status class for AllStatusTable; place it first in the class body. The class's name is
// "Status" followed by its id, and it is made with its default constructor.
#define ORVEX_STATUS_CLASS(Class) static constexpr bool IsStatusClass = true;

namespace Orvex::Config {
class OneStatus;
}
namespace platform {
class GameObject;
class RoutineHost;
class Transform;
struct Vector3;
}  // namespace platform
namespace platform::rx {
template <class T>
class ReactiveProperty;
}

namespace Orvex::Data {

class Person;

// A Status row kept alive with its table.
using StatusRow = std::shared_ptr<const Config::OneStatus>;

class StatusBase : public std::enable_shared_from_this<StatusBase> {
public:
    // The config key with which the battle flow freezes an actor; its row carries ID 1.
    static constexpr std::uint32_t STOP_STATUS_ID = 1000;

    StatusBase();
    virtual ~StatusBase();
    StatusBase(const StatusBase&) = delete;
    StatusBase& operator=(const StatusBase&) = delete;

    // Takes the actor and the row, makes statusData, and shows the icon when the row has one.
    virtual void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param);
    // The icon in the debuff row, without time mask or stack number.
    virtual void ShowStatus();
    // Ends the status: its children first, then off the actor's list and the HUD. True when this
    // call ended it; false when it had ended before or ending failed (logged).
    virtual bool Destroy();
    // Called on the status that turns a newcomer away, with the newcomer's parameters.
    virtual void RejectOther(const std::vector<std::any>& param);
    // Called on a status just before `other` replaces it.
    virtual void ReplacedByOther(StatusBase* other);
    // Called on the newcomer for each status it replaces, before that one ends; sets the actor.
    virtual void ReplacedByMe(StatusBase* other, Person* owner);
    virtual void AddChildStatus(const std::shared_ptr<StatusBase>& child);

    // The floating "status_<ID>" sprite over the actor.
    void ShowFloatingInfo();

    const StatusRow& StatusCfg() const { return _cfg; }
    void SetStatusCfg(StatusRow cfg) { _cfg = std::move(cfg); }
    StatusData& statusData() { return _statusData; }
    const StatusData& statusData() const { return _statusData; }
    void SetStatusData(const StatusData& data) { _statusData = data; }
    Person* person() const { return _person; }
    bool IsShowOnUI() const { return isShowOnUI; }
    bool IsDestroyed() const { return _isDetroyed; }
    // Publishes the hide message when the icon is shown, and clears the flag.
    void HideIcon();
    // The battle's routine host (GameManager), which outlives the skill or actor that started a
    // status's routine; throws when the battle has none.
    static platform::RoutineHost& BattleHost();
    // The run's host (AppManager's, else the shared runner): its routines outlive a battle and
    // GameManager's stop-all, so what runs there checks Acts before each step.
    static platform::RoutineHost& AppHost();
    // Not ended, on an actor that exists and is not going away, and (when `listed`) on its list.
    bool Acts(bool listed = true) const;

    std::uint32_t id = 0;   // ID of the config row
    std::uint32_t key = 0;  // the config key it was admitted under (event log)
    std::vector<std::shared_ptr<StatusBase>> childStatus;  // statuses that named this one as parent

protected:
    // The row's Icon is neither empty nor "0".
    bool HasIcon() const;
    // Publishes the row's icon for this status: the HUD's buff or debuff row, with a time mask and
    // a stack number when given.
    void PublishIcon(
        bool isBuff, std::shared_ptr<platform::rx::ReactiveProperty<float>> mask = nullptr,
        std::shared_ptr<platform::rx::ReactiveProperty<std::int32_t>> stackCount = nullptr);

    // The row's effect played under `parent` through the actor's PersonEffect, or none.
    platform::GameObject* PlayStatusEffect(platform::Transform* parent);
    platform::GameObject* PlayStatusEffect(platform::Transform* parent,
                                           const platform::Vector3& offset);
    // Ends the row's effect on the actor (naturally, or at once).
    void EndStatusEffect(bool immediate);
    // The weapon bone of a hero's current model; the actor's transform for others.
    platform::Transform* WeaponBoneOrTransform() const;
    // Logs that the source credited with the ticks is gone; false (the ticks end).
    bool EndTicksForGoneSource() const;
    // A local offset above the actor's head: up × (PhysicsHeight + 1).
    platform::Vector3 HeadOffset() const;

    Person* _person = nullptr;  // the actor that carries the status
    bool isShowOnUI = false;    // the icon is shown
    bool _isDetroyed = false;   // Destroy has run

private:
    StatusRow _cfg;
    StatusData _statusData;
};

}  // namespace Orvex::Data
