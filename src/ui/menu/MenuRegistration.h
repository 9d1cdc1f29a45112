// Registers a menu resource "UI/" + name whose root carries the menu class, one line per menu:
//   ORVEX_MENU("CommonMenu", CommonMenuLogic, [](platform::GameObject& root, CommonMenuLogic& menu) { ... });
// The builder (optional) adds the menu's widgets and sets its fields. The line is a statement of
// the area's install function and registers each time the install runs: an install run again
// replaces a stand-in a test left, and the executable runs every install once.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Orvex::UI {

// The resource path of a menu name.
inline constexpr const char* MenuResourcePrefix = "UI/";

namespace MenuRegistrationDetail {

// The step ORVEX_MENU expands to; menus register through the macro only.
template <class T, class Builder>
void Register(const char* name, Builder builder) {
    platform::Resources::RegisterPrefab(
        std::string(MenuResourcePrefix) + name,
        [builder](platform::GameObject& root) { builder(root, *root.AddComponent<T>()); });
}
template <class T>
void Register(const char* name) {
    Register<T>(name, [](platform::GameObject&, T&) {});
}

}  // namespace MenuRegistrationDetail
}  // namespace Orvex::UI

// A statement, not a declaration: a line at file scope does not compile.
#define ORVEX_MENU(name, Type, ...) \
    ::Orvex::UI::MenuRegistrationDetail::Register<Type>(name __VA_OPT__(, ) __VA_ARGS__)
