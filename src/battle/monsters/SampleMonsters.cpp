/*
 * Builds monster templates in code and finishes each instance when it wakes. Register gives the
 * resource registry one builder per name, and that builder calls Build to assemble the object
 * tree. The Ranged flag ties the two stages together: Build sets it, the copy constructor carries
 * it into copies, and SampleMonsterBody::Awake reads it to choose between the clip-event relay and
 * the arrow shooter. Both stages find the animated child by the name "view", so that name must
 * change in both places or in neither.
 */
#include "battle/monsters/SampleMonsters.h"

#include "battle/actors/AnimationEvent.h"
#include "battle/actors/DistantAttack.h"
#include "battle/actors/StateBehavioursLoader.h"
#include "battle/monsters/GraphUpdateArea.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "framework/LocalPrefabCache.h"
#include "framework/RecycleModelTexture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

using platform::GameObject;

constexpr const char* MeleeController = "Animators/Goblin";
constexpr const char* RangedController = "Animators/GoblinArcher";
constexpr float MeleeReach = 2;
constexpr float RangedReach = 8;

void Build(GameObject& root, bool ranged) {
    root.SetLayer(platform::LayerMask::NameToLayer("Invisiable"));
    root.AddComponent<SampleMonsterBody>()->Ranged = ranged;
    auto* agent = root.AddComponent<platform::RVOController>();
    agent->radius = 0.5f;
    agent->height = 1.6f;
    root.AddComponent<platform::Seeker>();
    root.AddComponent<GraphUpdateArea>();
    auto* view = GameObject::Create("view", &root);
    // One path serves both the Animator and the StateBehavioursLoader, so the two cannot end up on
    // different controllers.
    const char* controller = ranged ? RangedController : MeleeController;
    view->AddComponent<platform::Animator>(platform::AnimatorController::Load(controller));
    view->AddComponent<StateBehavioursLoader>()->ControllerPath = controller;
    auto* body = GameObject::Create("Body", view)->AddComponent<platform::SkinnedMeshRenderer>();
    // Each kind its own skin, counted while a copy of the model lives (battle or boss preview).
    auto skin = platform::Material::Create(nullptr, root.Name() + "_mat");
    // Material and texture names come from the root, so a root named "Orc_Brute" gets
    // "Orc_Brute_mat" and "Orc_Brute_tex".
    skin->SetTexture("_MainTex", platform::Texture2D::Create(root.Name() + "_tex", 4, 4));
    body->SetSharedMaterial(std::move(skin));
    root.AddComponent<Flint::RecycleModelTexture>()->SetRenderers({body});
    auto* marker = GameObject::Create("AttackDisPos", &root);
    marker->GetTransform()->SetLocalPosition({0, 0, ranged ? RangedReach : MeleeReach});
    auto* monster = root.AddComponent<Monster>();
    // Monster is given the marker and the view as references, so both children have to exist by
    // this point.
    monster->AttackDisPos.Set(marker->GetTransform());
    monster->Body.Set(view->GetTransform());
}

}  // namespace

const std::vector<std::string>& SampleMonsters::Animations() {
    // The order carries meaning: Register treats the first half as melee and the second half as
    // ranged.
    static const std::vector<std::string> names{"Goblin_Melee", "Skeleton_Warrior", "Orc_Brute",
                                                "Goblin_King",  "Goblin_Archer",    "Skeleton_Mage",
                                                "Imp_Caster",   "Lich_Lord"};
    return names;
}

void SampleMonsters::Register() {
    const auto& names = Animations();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With 8 names the split is at 4: indexes 0 to 3 are melee, 4 to 7 ranged. A ninth name
        // would leave the split at 4, so additions have to keep the halves in step.
        const bool ranged = i >= names.size() / 2;
        platform::Resources::RegisterPrefab(std::string(MonsterManager::Template_Dir) + names[i],
                                            [ranged](GameObject& root) { Build(root, ranged); });
    }
}

void SampleMonsterBody::Awake() {
    auto* view = GetTransform()->Find("view");
    // Without the view there is nothing to equip. Build adds this component before it creates that
    // child, so the lookup can come back empty.
    if (view == nullptr)
        return;
    if (!Ranged) {
        view->GetGameObject()->AddComponent<AnimationEvent>();
        return;
    }
    // This arrow is only the pattern for the pool: its radius and rotation are set before Preload
    // takes it, and it is destroyed once Preload returns.
    auto* arrow = GameObject::Create("Arrow");
    auto* shot = arrow->AddComponent<DistantShotGo>();
    shot->_radius = 0.2f;
    shot->RotateBySpeed = true;
    auto* quiver = GameObject::Create("Quiver", GetGameObject());
    quiver->GetTransform()->SetLocalPosition({0, 1.2f, 0.3f});
    auto* pool = quiver->AddComponent<Flint::LocalPrefabCache>();
    pool->AddCacheWhenStart = false;
    pool->Preload(arrow, 2);
    GameObject::DestroyImmediate(arrow);
    auto* shooter = GetGameObject()->AddComponent<DistantAttackCache>();
    shooter->_localCache = pool;
    shooter->ShotSpeed = 12;
}

}  // namespace Orvex::Data
