// Registers a menu resource "UI/" + name whose root carries the menu class, one line per menu:
//   ORVEX_MENU("CommonMenu", CommonMenuLogic, [](platform::GameObject& root, CommonMenuLogic& menu) { ... });
// The builder (optional) adds the menu's widgets and sets its fields. At file scope the line
// registers at start-up; in a function, each time the function runs it (an install that registers
// its menus again replaces a stand-in a test left).
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

#define ORVEX_MENU_CONCAT2(a, b) a##b
#define ORVEX_MENU_CONCAT(a, b) ORVEX_MENU_CONCAT2(a, b)

namespace Orvex::UI {

// The resource path of a menu name.
inline constexpr const char* MenuResourcePrefix = "UI/";

namespace MenuRegistrationDetail {

// The step ORVEX_MENU expands to; menus register through the macro only.
template <class T, class Builder>
bool Register(const char* name, Builder builder) {
    platform::Resources::RegisterPrefab(
        std::string(MenuResourcePrefix) + name,
        [builder](platform::GameObject& root) { builder(root, *root.AddComponent<T>()); });
    return true;
}
template <class T>
bool Register(const char* name) {
    return Register<T>(name, [](platform::GameObject&, T&) {});
}

}  // namespace MenuRegistrationDetail
}  // namespace Orvex::UI

#define ORVEX_MENU(name, Type, ...)                                          \
    [[maybe_unused]] const bool ORVEX_MENU_CONCAT(orvexMenu_, __COUNTER__) = \
        ::Orvex::UI::MenuRegistrationDetail::Register<Type>(name __VA_OPT__(, ) __VA_ARGS__)
