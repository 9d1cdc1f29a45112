/*
 * Builds a second Player from the pool as the ghost of a hero, and takes it apart again. Spawn
 * checks what it needs, loads the actor, fills in attributes and data, calls Init on them and then
 * subscribes to the ghost's hit events, which pass their damage to the credit function. The
 * destructor works through the weak _ghost, taking off hooks and helpers first and giving up the
 * actor last.
 */
#include "battle/skills/support/GhostHero.h"

#include <exception>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/GameManager.h"
#include "battle/skills/AutoUseSkill.h"
#include "battle/skills/SkillTeamSeams.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/Player.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "state/model/UserData.h"

namespace Orvex::Data {

// The caller owns the result and ends the ghost by dropping it. The credit must hold a function,
// because calling an empty std::function throws, here at the first hit.
std::unique_ptr<GhostHero> GhostHero::Spawn(Player& hero, PersonAttack::TargetType side, float sr,
                                            Credit credit) {
    auto* heroPerson = hero.person();
    // Stays null when InitData is missing or its attributes are of another type; the check below
    // catches both.
    auto* heroAttr =
        hero.InitData ? dynamic_cast<PersonAttribute*>(hero.InitData->PersonAttr().Get()) : nullptr;
    auto* pool = Flint::OXPoolManager::Instance();
    if (heroPerson == nullptr || heroAttr == nullptr || pool == nullptr) {
        Flint::FlintLog::LogError("ghost hero: the hero has no battle data or there is no pool");
        return nullptr;
    }
    platform::Transform* made = nullptr;
    try {
        made = pool->Load(RESOURCE);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogErrorForamt("ghost hero: {0} not loaded: {1}", RESOURCE, e.what());
        return nullptr;
    }
    // A ghost ended this frame may come straight back from the pool with its parts still queued
    // for the end-of-frame destroy: they go now, so the new ghost is not built on them.
    for (auto* part : made->GetGameObject()->GetComponents<platform::Component>())
        if (part->IsDestroying())
            platform::Component::DestroyImmediate(part);
    made->SetParent(nullptr);
    made->SetPosition(heroPerson->GetTransform()->Position());
    made->SetRotation(heroPerson->GetTransform()->Rotation());
    made->GetGameObject()->SetName("GhostPlayer");

    auto* ghost = Flint::FlintExtensions::AddMissionComponent<Player>(made);
    ghost->AtkTargetType.SetValue(side);
    // Turns a factor into an addition: sr 1.5 gives 0.5, and sr 1 gives 0.
    ghost->GlobalAttackRation = sr - 1;
    ghost->IsUseSupport = false;
    auto* attr = made->GetGameObject()->GetOrAddComponent<PersonAttribute>();
    attr->CopyFromOtherAttr(*heroAttr);
    auto data = std::make_shared<UserData>();
    auto* manager = GameManager::Instance();
    data->CopyBattleDataFromOtherData(*hero.InitData,
                                      manager != nullptr && manager->IsPlayingSubStory());
    // The data copied from the hero is pointed at the ghost's own attributes, and all of this is
    // in place before Init is called.
    data->SetPersonAttr(platform::WeakRef<platform::Component>(attr));
    ghost->InitData = data;
    ghost->Init();
    ghost->BeTeamMember(&hero, true);
    if (auto* maker = ghost->Maker())
        maker->BeGhost();

    std::unique_ptr<GhostHero> ghostHero(new GhostHero());
    ghostHero->_ghost = ghost;
    ghostHero->_credit = std::move(credit);
    made->GetGameObject()->GetOrAddComponent<AutoUseSkillSynWithOther>()->Init(heroPerson);
    TowerFloorWatch::Current().Add(*made->GetGameObject());
    ghost->UnRegBattleInfoCallback();
    // The handlers keep this raw address. It holds when the unique_ptr is moved, since the object
    // itself stays where it is, and copying is deleted.
    auto* self = ghostHero.get();
    if (auto* attack = ghost->person()->personAtk())
        ghostHero->_normalHit = attack->OnHitEnemyNormal.Subscribe(
            [self](Person*, float damage) { self->_credit(damage, false); });
    ghostHero->_skillHit = ghost->person()->OnHitEnemySkill.Subscribe(
        [self](Person*, float damage) { self->_credit(damage, true); });
    return ghostHero;
}

GhostHero::~GhostHero() {
    auto* ghost = _ghost.Get();
    if (ghost == nullptr)
        return;
    // The actor goes back to the pool and may be used again, so the handlers that point to this
    // dying object have to go first.
    if (auto* person = ghost->person()) {
        if (auto* attack = person->personAtk())
            attack->OnHitEnemyNormal.Unsubscribe(_normalHit);
        person->OnHitEnemySkill.Unsubscribe(_skillHit);
    }
    auto* object = ghost->GetGameObject();
    if (auto* sync = object->GetComponent<AutoUseSkillSynWithOther>()) {
        sync->OnReuse();
        platform::Component::Destroy(sync);
    }
    TowerFloorWatch::Current().Remove(*object);
    ghost->SafeDestroy();
}

}  // namespace Orvex::Data
