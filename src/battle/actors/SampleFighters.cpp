/*
 * Builds three sample fighters in code and ties simple driving logic to their attack events.
 * Create looks the path up in a table and runs the matching builder on a fresh, already positioned
 * root; the builder makes the Model child with its animator, then the fighter components that
 * point at it. Wire runs later and needs PersonAttack with its AttackAnim set: selecting a target
 * turns the attack state on, freeing it turns the state off and may start a walk.
 */
#include "battle/actors/SampleFighters.h"

#include <string>

#include "battle/actors/AnimationEvent.h"
#include "battle/actors/BattleStateBehaviours.h"
#include "battle/actors/DistantAttack.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/team/AutoMoveHero.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

// The archer shoots at the middle of its attack clip, once per loop.
constexpr const char* ArcherBehaviours = R"({"layers": [{"states": [{"name": "Attack",
    "battleBehaviours": [{"kind": "DistantAttackBehaviour", "damageTime": 0.5, "AttIndex": 0}]}]}]})";

platform::Animator* Model(platform::GameObject& root, const char* controller) {
    auto* model = platform::GameObject::Create("Model", &root);
    auto* animator = model->AddComponent<platform::Animator>();
    BattleStateBehaviours::Load(*animator, controller);
    return animator;
}

// Person and PersonAttack share the one animator passed in, so the model must be built before this
// runs.
PersonAttack* Fighter(platform::GameObject& root, platform::Animator* animator) {
    auto* person = root.AddComponent<Person>();
    person->PlayerAnim = animator;
    root.AddComponent<AutoMoveHero>();
    auto* attack = root.AddComponent<PersonAttack>();
    attack->AttackAnim = animator;
    attack->UseAnimSpeed = true;
    return attack;
}

PersonAttack* Goblin(platform::GameObject& root) {
    auto* agent = root.AddComponent<platform::RVOController>();
    agent->radius = 0.5f;
    agent->height = 1.6f;
    auto* attack = Fighter(root, Model(root, "Animators/Monster"));
    attack->targetType = PersonAttack::TargetType::player;
    attack->AttackAnimBaseTime = 1;  // monsters: the speed parameter is the attack speed itself
    return attack;
}

void BuildPlayer(platform::GameObject& root) {
    auto* controller = root.AddComponent<platform::CharacterController>();
    controller->SetRadius(0.5f);
    controller->SetHeight(2);
    controller->SetCenter({0, 1, 0});
    controller->SetEnabled(false);  // Init enables it
    auto* animator = Model(root, "Animators/Hero");
    auto* attack = Fighter(root, animator);
    attack->targetType = PersonAttack::TargetType::monster;
    // The clip's length becomes the base time; without a clip named "attack" AttackAnimBaseTime
    // keeps its default.
    if (const auto* clip = animator->runtimeAnimatorController()->FindClip("attack"))
        attack->AttackAnimBaseTime = clip->length;
}

void GoblinMelee(platform::GameObject& root) {
    Goblin(root);
    // Goblin has already made the Model child, so the lookup by name finds it; the component goes
    // beside the animator, not on the root.
    root.GetTransform()->Find("Model")->GetGameObject()->AddComponent<AnimationEvent>();
}

void GoblinArcher(platform::GameObject& root) {
    auto* attack = Goblin(root);
    attack->AttackDis = 8;
    auto* animator =
        root.GetTransform()->Find("Model")->GetGameObject()->GetComponent<platform::Animator>();
    // Goblin has loaded the shared monster controller by now, so this adds the shot on top of it,
    // under the archer's own path.
    BattleStateBehaviours::Attach(*animator, "Client/Monsters/Goblin_Archer", ArcherBehaviours);

    // This arrow only serves as the pool's pattern: two are preloaded from it before it is
    // destroyed, so Preload has to come first.
    auto* arrow = platform::GameObject::Create("Arrow");
    auto* shot = arrow->AddComponent<DistantShotGo>();
    shot->_radius = 0.2f;
    shot->RotateBySpeed = true;
    auto* quiver = platform::GameObject::Create("Quiver", &root);
    quiver->GetTransform()->SetLocalPosition({0, 1.2f, 0.3f});
    auto* pool = quiver->AddComponent<Flint::LocalPrefabCache>();
    pool->AddCacheWhenStart = false;
    pool->Preload(arrow, 2);
    platform::GameObject::DestroyImmediate(arrow);
    auto* shooter = root.AddComponent<DistantAttackCache>();
    shooter->_localCache = pool;
    shooter->ShotSpeed = 12;
}

}  // namespace

platform::GameObject* SampleFighters::Create(std::string_view path,
                                             const platform::Vector3& position) {
    struct Kind {
        std::string_view path;
        void (*build)(platform::GameObject&);
    };
    static constexpr Kind kinds[] = {{"Client/Characters/Player", BuildPlayer},
                                     {"Client/Monsters/Goblin_Melee", GoblinMelee},
                                     {"Client/Monsters/Goblin_Archer", GoblinArcher}};
    for (const auto& kind : kinds) {
        if (kind.path != path)
            continue;
        // The name starts after the last slash: "Client/Monsters/Goblin_Melee" gives
        // "Goblin_Melee".
        auto* root = platform::GameObject::Create(std::string(path.substr(path.rfind('/') + 1)));
        root->GetTransform()->SetPosition(position);
        kind.build(*root);
        return root;
    }
    return nullptr;
}

void SampleFighterOwner::Wire(bool hero) {
    auto* attack = GetComponent<PersonAttack>();
    auto* animator = attack->AttackAnim;
    if (hero)
        animator->SetBool("IsRun", true);
    attack->OnAttackTargetSelected.Subscribe(
        [animator](Person*) { animator->SetBool("IsAttack", true); });
    // Freeing the target ends the attack state in every case. A walk starts only towards a living
    // target and while no other is under way; its callback clears _walking, so a later event can
    // start the next.
    attack->OnAttackTargetFree.Subscribe([this, attack, animator] {
        animator->SetBool("IsAttack", false);
        auto* target = attack->TargetPerson();
        if (target == nullptr || target->isDie() || _walking)
            return;
        // Set before the call, so a callback that ran within it would still leave the flag false.
        _walking = true;
        GetComponent<Person>()->MoveTowardsTarget(target->GetTransform(), attack->AttackDis, 0.5f,
                                                  [this](Person*) { _walking = false; });
    });
}

}  // namespace Orvex::Data
