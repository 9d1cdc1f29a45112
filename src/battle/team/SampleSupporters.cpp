/*
 * Fills the resource registry with builders that assemble supporters in code. Register runs over
 * the Samples table and, for each row, binds a prefab path to Supporter, a ghost path to a
 * material, and three effect paths to Ring. Supporter puts together the object tree and the
 * support component. A ranged row also gets an arrow under a quiver, and SampleSupportShooter
 * later turns that arrow into the shot template of a DistantAttack. Effect names are put together
 * in both Supporter and Register from the digits of the row's name, so the two have to agree.
 */
#include "battle/team/SampleSupporters.h"

#include <string>

#include "battle/actors/DistantAttack.h"
#include "battle/actors/StateBehavioursLoader.h"
#include "battle/team/PlayerSupport.h"
#include "battle/team/PlayerSupportMelee.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr const char* Controller = "Animators/Supporter";
constexpr const char* BodyShader = "Custom/Character";

constexpr const char* MeleeMarks = R"({"layers": [{"states": [{"name": "Attack",
    "battleBehaviours": [{"kind": "PlayerAttackBehaviour", "AttackBegin1": 0.1,
                          "ActiveDamage1": 0.5, "AttackEnd1": 0.9}]}]}]})";
constexpr const char* RangedMarks = R"({"layers": [{"states": [{"name": "Attack",
    "battleBehaviours": [{"kind": "DistantAttackBehaviour", "damageTime": 0.5, "AttIndex": 0}]}]}]})";

// Gives each copy of a ranged supporter its own shooter, which a template cannot carry: the shot
// template is the copy's child "Quiver/Arrow".
class SampleSupportShooter final : public Flint::FlintBehaviour {
public:
    SampleSupportShooter() = default;
    SampleSupportShooter(const SampleSupportShooter& other) = default;
    PLATFORM_CLONABLE(SampleSupportShooter)

protected:
    // Finds the arrow by its path below this object, so ShotGoCache points at this copy's own
    // child. Returns early without an arrow, or when a DistantAttack is already present, so a
    // second one is not added.
    void Awake() override {
        auto* arrow = GetTransform()->Find("Quiver/Arrow");
        if (arrow == nullptr || GetComponent<DistantAttack>() != nullptr)
            return;
        auto* shooter = GetGameObject()->AddComponent<DistantAttack>();
        shooter->ShotGoCache = arrow->GetGameObject();
        shooter->ShotSpeed = 14;
    }
};

struct Sample {
    // Serves as the last part of the prefab path, the name handed to the body material and the
    // source of the id. It must begin with eight characters before the id: substr(8) turns
    // "support_1001" into "1001".
    const char* ani;
    bool melee;
    float attackDistance;
    float stopDistance;
};

constexpr Sample Samples[] = {{"support_1001", true, 1.5f, 2.5f},
                              {"support_1002", false, 6, 5},
                              {"support_1003", false, 7, 5.5f}};

// Creates a named child and returns it, so calls can be nested into a path such as
// "viewHolder/view". The position is relative to the parent and defaults to its origin.
GameObject* Child(GameObject& parent, const char* name, const Vector3& at = {}) {
    auto* child = GameObject::Create(name, &parent);
    child->GetTransform()->SetLocalPosition(at);
    return child;
}

void Supporter(GameObject& root, const Sample& sample) {
    root.SetLayer(platform::LayerMask::NameToLayer("Support"));
    auto* controller = root.AddComponent<platform::CharacterController>();
    controller->SetRadius(0.35f);
    controller->SetHeight(1.6f);
    // The centre is half the height, which puts the bottom of the capsule at y = 0 on the root's
    // origin; change 1.6 and 0.8 together.
    controller->SetCenter({0, 0.8f, 0});
    controller->SetEnabled(false);  // the actor's Init enables it
    root.AddComponent<platform::Seeker>();
    root.AddComponent<platform::SimpleSmoothModifier>();

    auto* view = Child(*Child(root, "viewHolder"), "view");
    view->AddComponent<platform::Animator>(platform::AnimatorController::Load(Controller));
    auto* loader = view->AddComponent<StateBehavioursLoader>();
    // The same path the animator's controller was loaded from, so both have to change together.
    loader->ControllerPath = Controller;
    loader->ExtraBehaviours = sample.melee ? MeleeMarks : RangedMarks;
    auto* body = Child(*view, "Body");
    body->AddComponent<platform::SkinnedMeshRenderer>()->SetSharedMaterial(
        platform::Material::Create(platform::Shader::Find(BodyShader), sample.ani));
    // Hand offsets add to the spine's, so the left hand sits at (-0.35, 1, 0.1) in the view's
    // space.
    auto* spine = Child(*view, "Spine", {0, 1, 0});
    auto* left = Child(*spine, "LeftHand", {-0.35f, 0, 0.1f});
    auto* right = Child(*spine, "RightHand", {0.35f, 0, 0.1f});

    // Either component is handled as a PlayerSupport, so the fields below are filled in once for
    // both kinds.
    PlayerSupport* support =
        sample.melee ? root.AddComponent<PlayerSupportMelee>() : root.AddComponent<PlayerSupport>();
    // For "support_1002" this gives "1002" and the names "skill_1002", "attack_1002" and
    // "hit_1002", which Register puts under the Effect path.
    const std::string id = std::string(sample.ani).substr(8);
    support->_AttackDistance = sample.attackDistance;
    support->_StopDistance = sample.stopDistance;
    support->_SkillEffect = "skill_" + id;
    support->_AttackEffect = "attack_" + id;
    support->_AttackEffectWithIndex = {"hit_" + id};
    support->LeftHandBone.Set(left->GetTransform());
    support->RightHandBone.Set(right->GetTransform());
    if (sample.melee)
        return;
    // "Quiver" and "Arrow" form the path that SampleSupportShooter::Awake looks up; renaming
    // either leaves the supporter without a shooter.
    auto* quiver = Child(root, "Quiver", {0, 1.2f, 0.3f});
    auto* arrow = Child(*quiver, "Arrow");
    auto* shot = arrow->AddComponent<DistantShotGo>();
    shot->_radius = 0.2f;
    shot->RotateBySpeed = true;
    // Added after the arrow exists, so the lookup finds it whenever Awake runs.
    root.AddComponent<SampleSupportShooter>();
}

// One builder for the effects and the ground rings: a bare particle system on the root.
void Ring(GameObject& root) {
    root.AddComponent<platform::ParticleSystem>();
}

}  // namespace

void SampleSupporters::Register() {
    platform::Shader::Register(BodyShader);
    platform::Shader::Register("Unlit/Transparent");
    // The builders keep a reference to their row after Register returns. That holds because
    // Samples has static storage; a local table would leave them dangling.
    for (const auto& sample : Samples) {
        platform::Resources::RegisterPrefab(
            std::string("Client/Characters/Support/") + sample.ani,
            [&sample](GameObject& root) { Supporter(root, sample); });
        const std::string ghost = std::string("Client/Characters/Materials/supportGhost") +
                                  std::string(sample.ani).substr(8);
        // The path is captured by value because the string ends with this pass of the loop.
        platform::Resources::Register(ghost, [ghost] {
            return platform::Material::Create(platform::Shader::Find(BodyShader), ghost);
        });
    }
    // Each sample supporter's skill, attack and hit looks (PlayerSupport's effect names).
    for (const auto& sample : Samples) {
        const std::string id = std::string(sample.ani).substr(8);
        // Three looks for each of three samples make nine paths, for example
        // "Client/Characters/Support/Effect/hit_1003".
        for (const char* look : {"skill_", "attack_", "hit_"})
            platform::Resources::RegisterPrefab(
                std::string("Client/Characters/Support/Effect/") + look + id, Ring);
    }
    for (const char* colour : {"Blue", "Purple", "Orange"})
        platform::Resources::RegisterPrefab(
            std::string("Client/Characters/Support/GroundEffect") + colour, Ring);
}

}  // namespace Orvex::Data
