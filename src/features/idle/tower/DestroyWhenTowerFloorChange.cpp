/*
 * Makes a spawned battle object vanish when the tower moves to another floor. A watch registered
 * with the tower data adds the component to an object or takes it off again. Once started, the
 * component listens to the floor value; the next change removes the object by the route that fits
 * its kind, ends the subscription and plays an effect where it stood.
 */
#include "features/idle/tower/DestroyWhenTowerFloorChange.h"

#include <memory>

#include "battle/effects/EffectManager.h"
#include "battle/skills/SkillTeamSeams.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Tower {

namespace {

class FloorWatch final : public Data::TowerFloorWatch {
public:
    void Add(platform::GameObject& ghost) override {
        // A second component would subscribe as well and play the effect twice, so an object
        // already watched is left alone.
        if (ghost.GetComponent<DestroyWhenTowerFloorChange>() == nullptr)
            ghost.AddComponent<DestroyWhenTowerFloorChange>();
    }
    void Remove(platform::GameObject& ghost) override {
        if (auto* watch = ghost.GetComponent<DestroyWhenTowerFloorChange>()) {
            watch->OnReuse();
            platform::Component::Destroy(watch);
        }
    }
};

}  // namespace

void DestroyWhenTowerFloorChange::Install() {
    Data::TowerFloorWatch::Install(std::make_shared<FloorWatch>());
}

void DestroyWhenTowerFloorChange::Start() {
    const auto& tower = Data::TowerUserData::Instance();
    if (tower == nullptr)
        return;
    platform::WeakRef<DestroyWhenTowerFloorChange> self(this);
    // Skip(1) drops the value the floor holds at subscription: started on floor 7, the 7 is
    // ignored and the change to 8 acts.
    _sub = tower->Floor()
               ->Skip(1)
               .Subscribe([self](std::uint32_t floor) {
                   if (DestroyWhenTowerFloorChange* me = self.Get())
                       me->OnFloorChange(floor);
               })
               .AddTo(this);
    _subscribed = true;
}

void DestroyWhenTowerFloorChange::OnReuse() {
    // The flag makes repeated calls harmless, and a call before Start does nothing.
    if (_subscribed) {
        _sub.Dispose();
        _subscribed = false;
    }
}

void DestroyWhenTowerFloorChange::OnFloorChange(std::uint32_t) {
    platform::GameObject* object = GetGameObject();
    // Read first, because the effect plays after the object has been given up.
    const platform::Vector3 at = object->GetTransform()->Position();
    const platform::Quaternion rotation = object->GetTransform()->Rotation();
    if (auto* hero = object->GetComponent<Data::Player>())
        hero->SafeDestroy();
    else if (auto* supporter = object->GetComponent<Data::PlayerSupport>())
        supporter->SafeDestroy();
    else
        platform::GameObject::Destroy(object);
    OnReuse();
    platform::Component::Destroy(this);
    if (auto* effects = Data::EffectManager::Instance())
        effects->PlayEffectAtPos(AppearEffect, at, rotation, EffectSeconds, 1);
}

}  // namespace Orvex::Tower
