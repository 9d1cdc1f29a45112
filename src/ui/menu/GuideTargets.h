// The widgets of a menu that guide rows may name, listed by the menu's builder: a row's widget name
// is looked up here and nowhere else (no lookup of members by name). Entries are kept as paths of
// child names below the menu root, so a cached or cloned menu answers with its own objects.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Behaviour.h"

namespace platform {
class GameObject;
}

namespace Orvex::UI {

class GuideTargets : public platform::Behaviour {
public:
    GuideTargets() = default;
    GuideTargets(const GuideTargets&) = default;
    PLATFORM_CLONABLE(GuideTargets)

    // Lists `target` (at or below the menu root) under `name`; null lists the name as unassigned.
    void Add(std::string name, const platform::GameObject* target);
    // Lists each named object on the menu (each an entry of its own name); the builder's short form.
    static void List(platform::GameObject& menuRoot,
                     std::initializer_list<const platform::GameObject*> targets);

    bool Lists(std::string_view name) const { return _paths.contains(std::string(name)); }
    // The listed object, or null (not listed, unassigned, or gone from the menu).
    platform::GameObject* Find(std::string_view name) const;

private:
    std::unordered_map<std::string, std::string>
        _paths;  // name -> path below the root; "" unassigned
};

}  // namespace Orvex::UI
