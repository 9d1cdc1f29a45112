// The pictures and models the draw screens take from config rows. Each name must be one plain name
// ("support_1004"); any other is refused with an error line and shows nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/rx/Disposable.h"

namespace platform {
class Component;
class GameObject;
class Prefab;
}  // namespace platform
namespace platform::ui {
class UiSprite;
}

namespace Orvex::Draw::DrawResources {

// The published table T; a table not loaded yet is an error naming it, never a null row.
template <class T>
std::shared_ptr<const T> Loaded(const char* name) {
    auto table = T::Instance();
    if (!table)
        throw std::logic_error(std::string("draw: the ") + name + " table is not loaded");
    return table;
}

inline constexpr const char* ModelFolder = "PrefabsForUI/";

// Loads the model "PrefabsForUI/" + name for the holder: `place` gets it with the holder when both
// are there; a refused name or a failed load empties the holder. Disposing the result drops a load
// still under way.
platform::rx::Disposable LoadModel(
    const platform::Component* owner, const std::string& name, platform::GameObject* holder,
    std::function<void(const platform::Prefab& model, platform::GameObject* holder)> place);
// A copy of the model under holder, placed at the detail centre when it carries the anchors.
platform::GameObject* PlaceModel(const platform::Prefab& model, platform::GameObject* holder);
// Destroys everything under holder (at the end of the frame).
void EmptyHolder(platform::GameObject* holder);

// The icon through the atlas manager, else by its name alone; a refused name clears the sprite.
void SetSupporterIcon(platform::ui::UiSprite* sprite, const std::string& name);
void SetArtifactIcon(platform::ui::UiSprite* sprite, const std::string& name);
void SetItemIcon(platform::ui::UiSprite* sprite, std::uint32_t itemId, const std::string& name);

}  // namespace Orvex::Draw::DrawResources
