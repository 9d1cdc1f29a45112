/*
 * Helpers shared by the HUD's parts: they set icons and fonts, find or make prefab pools, and give
 * access to the HUD plane and the world camera. Missing objects lead to a fallback, a null or a
 * false result, so callers can pass on lookups unchecked.
 */
#include "battle/hud/HudLook.h"

#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameManager.h"
#include "framework/AtlasManager.h"
#include "framework/FlintLog.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/io/SafeName.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::Data::HudLook {
namespace {

// Held weakly, so PlaneObject gives null once the HUD is destroyed, without a call to clear it.
platform::WeakRef<platform::GameObject>& Plane() {
    static platform::WeakRef<platform::GameObject> plane;
    return plane;
}

bool PlainOrLogged(const std::string& name) {
    if (platform::SafeName::IsPlainName(name))
        return true;
    Flint::FlintLog::LogWarning("HUD: icon name is no sprite name: " + name);
    return false;
}

}  // namespace

// Tries the atlas that the manager names for this icon, then the sprite's current atlas. False
// means that the sprite was left as it was.
bool SetSkillIcon(platform::ui::UiSprite* sprite, const std::string& name) {
    if (sprite == nullptr || !PlainOrLogged(name))
        return false;
    Flint::AtlasManager* atlases = Flint::AtlasManager::Instance();
    platform::ui::UiAtlas* atlas =
        atlases != nullptr ? atlases->GetAtlasBySkillSpriteName(name) : nullptr;
    // A null manager also ends up here, because it leaves the atlas null; past this line the
    // manager is known to exist.
    if (atlas == nullptr || atlas->GetSprite(name) == nullptr)
        return SetOwnSprite(sprite, name);
    atlases->SetSpriteBySkillSpriteName(name, sprite);
    return true;
}

bool SetOwnSprite(platform::ui::UiSprite* sprite, const std::string& name) {
    if (sprite == nullptr || !PlainOrLogged(name))
        return false;
    platform::ui::UiAtlas* own = sprite->Atlas();
    // Checked before the name is set, so an unknown name keeps the old picture.
    if (own == nullptr || own->GetSprite(name) == nullptr) {
        Flint::FlintLog::LogWarning("HUD: no sprite " + name);
        return false;
    }
    sprite->SetSpriteName(name);
    return true;
}

void SetFont(platform::ui::UiLabel* label, const std::shared_ptr<platform::ui::BitmapFont>& font) {
    if (label != nullptr && font != nullptr && label->GetBitmapFont() != font)
        label->SetBitmapFont(font);
}

Flint::LocalPrefabCache* PoolAt(const platform::GameObject* owner, const char* path) {
    platform::Transform* at = owner != nullptr ? owner->GetTransform()->Find(path) : nullptr;
    if (at == nullptr)
        return nullptr;
    // An existing pool is returned with its own settings; only a pool added here is told to spawn
    // when empty.
    if (auto* pool = at->GetGameObject()->GetComponent<Flint::LocalPrefabCache>())
        return pool;
    auto* pool = at->GetGameObject()->AddComponent<Flint::LocalPrefabCache>();
    pool->SpawnNewWhenCacheEmpty = true;
    return pool;
}

platform::GameObject* PlaneObject() {
    return Plane().Get();
}

void SetPlaneObject(platform::GameObject* hud) {
    Plane() = hud;
}

platform::Camera* WorldCamera() {
    if (GameManager* manager = GameManager::Instance(); manager && manager->_playerCamera) {
        if (platform::Camera* world = manager->_playerCamera->WorldCamera())
            return world;
    }
    return platform::Camera::main();
}

// WorldCamera hides its fallback to the main camera; this tells the two cases apart. When it is
// true, WorldCamera returns the player's camera and not null.
bool HasPlayerCamera() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->_playerCamera != nullptr &&
           manager->_playerCamera->WorldCamera() != nullptr;
}

}  // namespace Orvex::Data::HudLook
