// "Client/3rdPersonCamera": the rig with the follow component and PlayerCamera on its root, the
// world camera below it and the depth writer's camera (off until a fog map needs it) below that.
#include "battle/camera/PlayerCamera.h"
#include "battle/effects/DepthWriter.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraFollow2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "ui/menu/MenuSeams.h"

namespace Orvex::Data {

void PlayerCamera::RegisterResource() {
    // Registered before a rig can be built, because CustomImageEffect::Create looks this shader up
    // by name when the rig's DepthWriter awakes; if the lookup fails, the writer has no material.
    platform::Shader::Register(DepthWriter::DepthShader);
    platform::Resources::RegisterPrefab(ResourceName, [](platform::GameObject& root) {
        auto* follow = root.AddComponent<platform::CameraFollow2D>();
        follow->SetVerticalAxisZ(true);
        auto* camera = root.AddComponent<PlayerCamera>();
        camera->AnimControllBeforeBattle = platform::AnimatorController::Load(IntroController);
        camera->AnimControllBeforeBattleVsPlayer =
            platform::AnimatorController::Load(IntroControllerVsPlayer);
        auto* world = platform::GameObject::Create("Camera", &root);
        world->AddComponent<platform::Camera>()->SetFieldOfView(40);
        auto* depth = platform::GameObject::Create("DepthCamera", world);
        // The camera has to be on the object before the DepthWriter awakes, since
        // DepthWriter::Create fetches it with GetComponent to give it the depth texture as target.
        depth->AddComponent<platform::Camera>()->SetEnabled(false);
        depth->AddComponent<DepthWriter>();
    });
}

// Goes from world to screen with the battle camera, then from screen to interface with the UI
// camera. Both are looked up on each call, so nothing is kept from one battle to the next, and a
// menu asking outside a battle gets nullopt.
void PlayerCamera::InstallMenuProjection() {
    UI::MenuSeams::Current().WorldPosToUIPos =
        [](const platform::Vector3& world) -> std::optional<platform::Vector3> {
        auto* rig = platform::GameObject::FindObjectOfType<PlayerCamera>();
        platform::Camera* battle = rig != nullptr ? rig->WorldCamera() : nullptr;
        platform::ui::UiCamera* ui = platform::ui::UiCamera::CurrentCamera();
        if (battle == nullptr || ui == nullptr)
            return std::nullopt;
        const platform::Vector3 screen = battle->WorldToScreenPoint(world);
        // Just x and y go on; the point's depth from the battle camera is dropped.
        return ui->ScreenToWorldPoint({screen.x, screen.y});
    };
}

}  // namespace Orvex::Data
