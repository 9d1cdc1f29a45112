/*
 * Registers builder functions under resource paths, so that loading a hero, body, weapon, fashion
 * part or material by path gives a simple object made in code. Register is the entry: it puts the
 * shaders in place, then pairs paths with the Hero, Body, Weapon and Part builders and with
 * material factories. The builders make nodes through Child and materials through NewMaterial,
 * which finds its shader by name and so relies on Register having run.
 */
#include "battle/team/SampleHero.h"

#include <cctype>
#include <string>

#include "battle/actors/StateBehavioursLoader.h"
#include "battle/actors/vCollectableMelee.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/PlayerView.h"
#include "battle/team/SampleSupporters.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Light.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeaponTrail.h"

namespace Orvex::Data {

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr const char* BodyShader = "Custom/Character";
constexpr const char* HeroController = "Animators/Hero";

// The position is local to the parent, so nested nodes add up: WeaponPoint at y -0.2 under Spine
// at y 1.2 sits 1.0 above the body's root.
GameObject* Child(GameObject& parent, const char* name, const Vector3& at = {}) {
    auto* child = GameObject::Create(name, &parent);
    child->GetTransform()->SetLocalPosition(at);
    return child;
}

// Normal, ghost and ui materials alike get BodyShader and differ just in name here.
std::shared_ptr<platform::Material> NewMaterial(const std::string& name) {
    return platform::Material::Create(platform::Shader::Find(BodyShader), name);
}

void Hero(GameObject& root) {
    root.SetLayer(platform::LayerMask::NameToLayer("Player"));
    auto* controller = root.AddComponent<platform::CharacterController>();
    // Narrower than the navmesh's agent, so a path along a corridor's edge keeps off its walls.
    controller->SetRadius(0.4f);
    controller->SetHeight(2);
    // Half the height, so the capsule spans y 0 to 2 and the root lies at the feet.
    controller->SetCenter({0, 1, 0});
    controller->SetEnabled(false);  // the actor's Init enables it
    root.AddComponent<platform::Seeker>();
    root.AddComponent<platform::SimpleSmoothModifier>();
    auto* maker = root.AddComponent<MakePlayer>();
    maker->ViewHolder.Set(Child(root, "ViewHolder")->GetTransform());
    Child(root, "CameraLookAt", {0, 1.6f, 0});
    Child(root, "SpeedUpEffect", {0, 1, 0})->AddComponent<platform::WeaponTrail>();
    // Two rows of two at negative z, 1.5 to either side. The loop counts names from 1, so
    // points[0] becomes MemberPoint1.
    const Vector3 points[4] = {{-1.5f, 0, -1}, {1.5f, 0, -1}, {-1.5f, 0, -2.5f}, {1.5f, 0, -2.5f}};
    for (int i = 0; i < 4; ++i)
        Child(root, ("MemberPoint" + std::to_string(i + 1)).c_str(), points[i]);
    auto* light = Child(root, "Light", {0, 3, 0})->AddComponent<platform::Light>();
    light->SetType(platform::LightType::Point);
    light->SetRange(6);
}

void Body(GameObject& root, const std::string& name) {
    auto* animator =
        root.AddComponent<platform::Animator>(platform::AnimatorController::Load(HeroController));
    (void)animator;
    // Takes the same constant as the animator above, so both refer to one controller.
    root.AddComponent<StateBehavioursLoader>()->ControllerPath = HeroController;
    auto* body = Child(root, "Body");
    // One material object is shared by the renderer and view->NormalMat, so the view still holds
    // the normal look after the renderer is given another.
    auto normal = NewMaterial(name + "_normal");
    body->AddComponent<platform::SkinnedMeshRenderer>()->SetSharedMaterial(normal);
    auto* bip = Child(root, "Bip");
    auto* spine = Child(*bip, "Spine", {0, 1.2f, 0});
    auto* view = root.AddComponent<PlayerView>();
    view->BodyTrans.Set(body->GetTransform());
    view->RootBone.Set(bip->GetTransform());
    view->WeaponRootBone.Set(Child(*spine, "WeaponPoint", {0.45f, -0.2f, 0.2f})->GetTransform());
    view->HatRootBone.Set(Child(*spine, "HatPoint", {0, 0.6f, 0})->GetTransform());
    view->WingRootBone.Set(Child(*spine, "WingPoint", {0, 0.1f, -0.25f})->GetTransform());
    view->CloakRootBone.Set(Child(*spine, "CloakPoint", {0, 0.2f, -0.2f})->GetTransform());
    // Both cloak references point at one bone: the node just set is read back through root instead
    // of creating a second one.
    view->CloakRootBoneBattle.Set(view->CloakRootBone.Get(&root));
    view->FeetRootBone.Set(Child(*bip, "Feet")->GetTransform());
    view->NormalMat = normal;
}

void Weapon(GameObject& root, const std::string& name) {
    root.AddComponent<vCollectableMelee>();
    root.AddComponent<platform::BoxCollider>(Vector3{0.1f, 1.2f, 0.1f});
    root.AddComponent<platform::Rigidbody>();
    // Raised by 0.6, half the collider's 1.2 length; the trail below sits at the full 1.2.
    auto* mesh = Child(root, "Mesh", {0, 0.6f, 0});
    mesh->AddComponent<platform::MeshFilter>();
    mesh->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(NewMaterial(name));
    Child(root, "Trail", {0, 1.2f, 0})->AddComponent<platform::WeaponTrail>();
}

void Part(GameObject& root, const std::string& name) {
    root.AddComponent<platform::MeshFilter>();
    root.AddComponent<platform::MeshRenderer>()->SetSharedMaterial(NewMaterial(name));
    Child(root, "Sparkle")->AddComponent<platform::ParticleSystem>();
}

// The factory keeps its own copy of the name, because it can run after the caller's string is
// gone.
void RegisterMaterial(const std::string& name) {
    platform::Resources::Register(std::string(MakePlayer::Mat_Dir) + name,
                                  [name] { return NewMaterial(name); });
}

}  // namespace

void SampleHero::Register() {
    // Shaders go first because NewMaterial looks them up by name when a builder runs.
    platform::Shader::Register(BodyShader);
    platform::Shader::Register(MakePlayer::XRayShader);
    platform::Resources::RegisterPrefab("Client/Characters/Player", Hero);
    platform::Resources::RegisterPrefab("Client/Characters/PlayerUI", Hero);
    for (const char* suffix : {"", "_Girl"}) {
        // The name also goes into the body's own material, for example
        // PlayerModel_LV3_Girl_normal.
        const std::string name = std::string("PlayerModel_LV3") + suffix;
        platform::Resources::RegisterPrefab(std::string(MakePlayer::Player_Dir) + name,
                                            [name](GameObject& root) { Body(root, name); });
    }
    for (const char* model : {"Weapon1", "artifact_mod_1", "artifact_mod_2", "artifact_mod_3",
                              "artifact_mod_7", "artifact_mod_8"}) {
        const std::string name = model;
        platform::Resources::RegisterPrefab(std::string(MakePlayer::Weapon_Dir) + name,
                                            [name](GameObject& root) { Weapon(root, name); });
        // Ghost materials are registered in lower case while the prefab keeps its spelling:
        // Weapon1 gives weapon1_ghost. The cast to unsigned char is needed because tolower is
        // undefined for negative char values other than EOF.
        std::string ghost = name;
        for (char& c : ghost)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        RegisterMaterial(ghost + "_ghost");
    }
    // The sample fashions (every row of the sample's fashion table): hats, weapons (show_2 and
    // show_7) and wings as parts, show_4 (a body fashion) also as bodies.
    for (int n = 1; n <= 7; ++n) {
        const std::string name = "show_" + std::to_string(n);
        const std::string path = std::string(MakePlayer::Show_Dir) + name;
        // Weapon adds the melee component, collider and rigidbody; the other numbers, show_4
        // included, get a plain mesh with a particle child.
        if (n == 2 || n == 7)
            platform::Resources::RegisterPrefab(path, [name](GameObject& r) { Weapon(r, name); });
        else
            platform::Resources::RegisterPrefab(path, [name](GameObject& r) { Part(r, name); });
    }
    for (const char* look : {"_boy", "_girl"}) {
        const std::string name = std::string("show_4") + look;
        platform::Resources::RegisterPrefab(std::string(MakePlayer::Show_Dir) + name,
                                            [name](GameObject& root) { Body(root, name); });
        // Gives show_4_boy_ui and show_4_girl_ui, beside the _normal material that Body makes for
        // itself.
        RegisterMaterial(name + "_ui");
    }
    for (const char* material :
         {"nanzhu_ui", "nvzhu_ui", "nanzhu_lv3_body_ghost", "nvzhu_lv3_body_ghost"})
        RegisterMaterial(material);
    SampleSupporters::Register();
}

}  // namespace Orvex::Data
