// The templates of the always-loaded effects, built by the client itself: appearances and endings
// fade out through a "disappear" clip, hits and deaths are particles only, and the few that show a
// shape carry a mesh.
#include <memory>

#include "battle/effects/EffectManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Projector.h"
#include "platform/engine/Resources.h"

namespace Orvex::Data {

namespace {

// Says what Build adds to the sparks that every template gets: Disappear an animator on the root,
// Mesh a child with a renderer, Projector a projector with its own material, Particles nothing
// more. The kind decides this, not the path: portalDisappear is a Mesh and so has no "disappear"
// clip.
enum class Kind { Disappear, Particles, Mesh, Projector };

// One controller serves all Disappear templates: the first call builds it and later calls share
// it. The "show" clip loops and the controller holds no transition, so an effect stays in "show"
// until "disappear" is played by name. Renaming that clip or state would cut it off from the
// ending that EffectManager.h describes.
std::shared_ptr<platform::AnimatorController> DisappearController() {
    static const auto controller = platform::AnimatorController::FromJson(
        "EffectDisappear",
        R"({"clips": [{"name": "show", "length": 1, "loop": true},
                      {"name": "disappear", "length": 0.6}],
            "layers": [{"name": "Base", "defaultState": "show",
                        "states": [{"name": "show", "clip": "show"},
                                   {"name": "disappear", "clip": "disappear"}]}]})");
    return controller;
}

// Fills the empty root of a template. Sparks and shape go on children of their own, while the
// animator and the projector sit on the root itself.
void Build(platform::GameObject& root, Kind kind) {
    // The particles need an object apart from the root. EffectManager.h keeps the object of an
    // idle animated effect active and deactivates only its particle objects, which would not work
    // if both were the same object.
    auto* sparks =
        platform::GameObject::Create("Sparks", &root)->AddComponent<platform::ParticleSystem>();
    // Half a second at 30 a second gives about 15 particles a cycle. Each lives 0.4 s, so about 12
    // (30 x 0.4) are alive at once and the last is gone about 0.4 s after emission stops. Longer
    // values also lengthen an ending that waits for the particles to run out.
    sparks->SetDuration(0.5f);
    sparks->SetStartLifetime(0.4f);
    sparks->SetRateOverTime(30);
    // Nothing in this builder starts the particles, so they have to start with their object.
    sparks->SetPlayOnAwake(true);
    // Only this kind carries an animator. A pool notes whether its clones have one, and plays from
    // a pool without one skip the search for it.
    if (kind == Kind::Disappear)
        root.AddComponent<platform::Animator>(DisappearController());
    if (kind == Kind::Mesh)
        platform::GameObject::Create("Shape", &root)->AddComponent<platform::MeshRenderer>();
    // A cast's area marked on the ground: the skill scales it and sets the material's angle.
    if (kind == Kind::Projector)
        root.AddComponent<platform::Projector>()->SetMaterial(
            platform::Material::Create(nullptr, root.Name()));
}

}  // namespace

// Gives each path of the table a builder to make its template from. Run it before LoadUsedEffect,
// which prepares an idle instance of the always-loaded names and needs their templates by then. A
// repeated call changes nothing, because the paths are registered already.
void EffectManager::RegisterSampleTemplates() {
    // All twelve names of AllwaysLoadEffect have a row here, so a name added there needs one too
    // unless its prefab is registered elsewhere. Spell paths exactly as callers do, capitals
    // included, as in monsterHunterDisAppear. If a path stood here twice, its first row would win.
    static const std::pair<const char*, Kind> templates[] = {
        {"Client/ProjectorCircle", Kind::Projector},
        {"Client/ProjectorRectangle", Kind::Projector},
        {"Client/Monsters/monsterdie_effect", Kind::Particles},
        {"Client/Monsters/bossdie_effect", Kind::Particles},
        {"Client/Characters/PlayerAppear", Kind::Disappear},
        {"Client/Characters/recoverEffect", Kind::Particles},
        {"Client/Monsters/hitEffectMonster2", Kind::Particles},
        {"Client/Characters/stun", Kind::Mesh},
        {"Client/Characters/levelUp", Kind::Disappear},
        {"Client/Monsters/monsterAppearEffect", Kind::Disappear},
        {"Client/Monsters/Effect/portal", Kind::Disappear},
        {"Client/Monsters/Effect/portalDisappear", Kind::Mesh},
        {"Client/Monsters/Effect/Monster1000Drop", Kind::Mesh},
        {"Client/Monsters/Effect/Monster1000Disappear", Kind::Disappear},
        {"Client/Monsters/Effect/monsterHunterAppear", Kind::Disappear},
        {"Client/Monsters/Effect/monsterHunterDisAppear", Kind::Mesh},
        // The statuses' looks (the sample effect table's rows) and those of the skills the
        // sample's heroes, supporters and monsters cast.
        {"Client/Characters/Effects/Status/Stun", Kind::Mesh},
        {"Client/Characters/Effects/Status/Freeze", Kind::Mesh},
        {"Client/Characters/Effects/Status/Burn", Kind::Particles},
        {"Client/Characters/Effects/Status/Shield", Kind::Mesh},
        {"Client/Characters/Effects/Status/Invincible", Kind::Mesh},
        {"Client/Characters/skilleffect_501", Kind::Particles},
        {"Client/Characters/skilleffect_502", Kind::Mesh},
        {"Client/Characters/skilleffect_505", Kind::Particles},
        {"Client/Characters/skilleffect_507_2", Kind::Mesh},
        {"Client/Characters/skilleffect_514", Kind::Particles},
        {"Client/Characters/skilleffect_515", Kind::Mesh},
        {"Client/Characters/skilleffect_515_body", Kind::Particles},
        {"Client/Characters/skilleffect_1075", Kind::Mesh},
        {"Client/Characters/skilleffect_3001", Kind::Particles},
        {"Client/Characters/skilleffect_3004", Kind::Particles},
        {"Client/Characters/skilleffect_3005", Kind::Particles},
        {"Client/Characters/skilleffect_3040", Kind::Particles},
        {"Client/Characters/skilleffect_3041", Kind::Particles},
        {"Client/Characters/skilleffect_3090", Kind::Particles},
        {"Client/Characters/skilleffect_3090_cast", Kind::Particles},
        {"Client/Characters/skilleffect_3091", Kind::Particles},
        {"Client/Characters/skilleffect_3110", Kind::Particles},
        {"Client/Characters/skilleffect_3120", Kind::Particles},
        {"Client/Characters/skilleffect_3120_AddHp", Kind::Particles},
        {"Client/Characters/skilleffect_3130", Kind::Particles},
        {"Client/Characters/skilleffect_3220", Kind::Particles},
        {"Client/Characters/skilleffect_3230", Kind::Particles},
        {"Client/Characters/skilleffect_3240", Kind::Particles},
        {"Client/Characters/skilleffect_4000_explode", Kind::Particles},
        {"Client/Characters/skilleffect_4100", Kind::Particles},
        {"Client/Characters/skilleffect_4101", Kind::Particles},
        {"Client/Characters/skilleffect_4151", Kind::Particles},
        {"Client/Characters/skilleffect_4200", Kind::Particles},
        {"Client/Characters/skilleffect_5004", Kind::Mesh},
        {"Client/Characters/skilleffect_5007", Kind::Mesh},
        {"Client/Characters/skilleffect_5007_hit", Kind::Particles},
        {"Client/Characters/skilleffect_6031", Kind::Particles},
        {"Client/Characters/skilleffect_6130", Kind::Particles},
        {"Client/Characters/skilleffect_6490_1", Kind::Particles},
        {"Client/Characters/skilleffect_6490_2", Kind::Particles},
        {"Client/Characters/skilleffect_6510_1", Kind::Particles},
        {"Client/Characters/skilleffect_6510_2", Kind::Particles},
        {"Client/Characters/skilleffect_6660_1", Kind::Particles},
        {"Client/Characters/skilleffect_6660_2", Kind::Particles},
        {"Client/Characters/skilleffect_6660_3", Kind::Particles},
        {"Client/Characters/skilleffect_6730_1", Kind::Particles},
        {"Client/Characters/skilleffect_6730_3", Kind::Particles},
        {"Client/Characters/skilleffect_6730_4", Kind::Particles},
        {"Client/Characters/skilleffect_6750", Kind::Particles},
        {"Client/Monsters/Effect/Monster4SpecialAttack_Body", Kind::Particles},
        {"Client/Monsters/Effect/Monster4SpecialAttack_Hand", Kind::Particles},
        {"Client/Monsters/Effect/Monster24SpecialAttack", Kind::Particles},
        {"Client/Monsters/Effect/Monster24SpecialBody", Kind::Particles},
    };
    for (const auto& [path, kind] : templates) {
        // A path that already has a prefab keeps it, so the sample only fills gaps. The builder
        // holds its own copy of the kind and does not depend on the loop variables when it runs.
        if (!platform::Resources::IsRegistered(path))
            platform::Resources::RegisterPrefab(
                path, [kind = kind](platform::GameObject& root) { Build(root, kind); });
    }
}

}  // namespace Orvex::Data
