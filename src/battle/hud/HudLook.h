// The small look steps the HUD widgets share: icons from skill and status rows, fonts, the HUD's
// plane object and the battle's world camera.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

namespace Flint {
class LocalPrefabCache;
}
namespace platform {
class Camera;
}
namespace platform::ui {
class BitmapFont;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Data::HudLook {

// Puts a skill-atlas icon into `sprite`. The name comes from a config row: anything but a plain
// sprite name, or a sprite no atlas holds, leaves the sprite as it was (logged) and answers false.
bool SetSkillIcon(platform::ui::UiSprite* sprite, const std::string& name);
// Puts the sprite `name` of the sprite's own atlas in; a name that atlas lacks changes nothing.
bool SetOwnSprite(platform::ui::UiSprite* sprite, const std::string& name);
// The label's font, when both exist.
void SetFont(platform::ui::UiLabel* label, const std::shared_ptr<platform::ui::BitmapFont>& font);

// The object of the battle HUD (BattleMenuLogic.Instance) whose depth is the popups' plane; the
// HUD sets it while it is active. Null when none.
platform::GameObject* PlaneObject();
void SetPlaneObject(platform::GameObject* hud);

// The pool of idle copies held under `path` below `owner`, made there on first use (its children
// become the idle copies; it copies one in use when it runs dry). Null when there is no such child.
Flint::LocalPrefabCache* PoolAt(const platform::GameObject* owner, const char* path);

// The battle camera's world camera, else the scene's main camera; null for neither.
platform::Camera* WorldCamera();
// True when the battle has a battle camera that renders the world.
bool HasPlayerCamera();

// The part at `path` below `owner` (its object for GameObject), looked up each call; null when
// missing.
template <class T>
T* At(const platform::GameObject* owner, std::string_view path) {
    if (owner == nullptr)
        return nullptr;
    platform::Transform* found = owner->GetTransform()->Find(path);
    if (found == nullptr)
        return nullptr;
    if constexpr (std::is_same_v<T, platform::GameObject>)
        return found->GetGameObject();
    else
        return found->GetGameObject()->template GetComponent<T>();
}

// A part of a widget found by its path below the widget's object on first use. A copy (the clone of a
// pooled template) looks again in its own object.
template <class T>
class Part {
public:
    Part() = default;
    Part(const Part&) {}
    Part& operator=(const Part&) {
        ref_ = nullptr;
        looked_ = false;
        return *this;
    }
    T* Get(const platform::GameObject* owner, const char* path) const {
        if (!looked_ && owner != nullptr) {
            looked_ = true;
            platform::Transform* found =
                *path != 0 ? owner->GetTransform()->Find(path) : owner->GetTransform();
            if (found != nullptr) {
                if constexpr (std::is_same_v<T, platform::GameObject>)
                    ref_ = found->GetGameObject();
                else
                    ref_ = found->GetGameObject()->template GetComponent<T>();
            }
        }
        return ref_.Get();
    }
    void Set(T* target) {
        ref_ = target;
        looked_ = true;
    }

private:
    mutable platform::WeakRef<T> ref_;
    mutable bool looked_ = false;
};

}  // namespace Orvex::Data::HudLook
