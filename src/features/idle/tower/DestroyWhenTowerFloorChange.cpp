#include "features/idle/tower/DestroyWhenTowerFloorChange.h"

#include "battle/effects/EffectManager.h"
#include "battle/skills/SkillTeamSeams.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Tower {

void DestroyWhenTowerFloorChange::Install() {
    Data::SkillTeamServices::InstallTowerFloorWatch(
        {[](platform::GameObject& object) {
             if (object.GetComponent<DestroyWhenTowerFloorChange>() == nullptr)
                 object.AddComponent<DestroyWhenTowerFloorChange>();
         },
         [](platform::GameObject& object) {
             if (auto* watch = object.GetComponent<DestroyWhenTowerFloorChange>()) {
                 watch->OnReuse();
                 platform::Component::Destroy(watch);
             }
         }});
}

void DestroyWhenTowerFloorChange::Start() {
    const auto& tower = Data::TowerUserData::Instance();
    if (tower == nullptr)
        return;
    platform::WeakRef<DestroyWhenTowerFloorChange> self(this);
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
    if (_subscribed) {
        _sub.Dispose();
        _subscribed = false;
    }
}

void DestroyWhenTowerFloorChange::OnFloorChange(std::uint32_t) {
    platform::GameObject* object = GetGameObject();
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
