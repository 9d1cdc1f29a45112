#include "ui/menu/MenuRoles.h"

#include <array>
#include <cstddef>
#include <utility>

#include "ui/menu/MenuBase.h"

namespace Orvex::UI {

namespace {
struct RoleEntry {
    std::optional<std::type_index> type;
    std::function<bool(const MenuBase*)> is;
};
std::array<RoleEntry, static_cast<std::size_t>(MenuRole::Count)>& Roles() {
    static std::array<RoleEntry, static_cast<std::size_t>(MenuRole::Count)> roles;
    return roles;
}
}  // namespace

void MenuRoles::Set(MenuRole role, std::type_index type, std::function<bool(const MenuBase*)> is) {
    Roles()[static_cast<std::size_t>(role)] = RoleEntry{type, std::move(is)};
}

void MenuRoles::Reset() {
    Roles() = {};
}

bool MenuRoles::Is(MenuRole role, const MenuBase* menu) {
    const RoleEntry& entry = Roles()[static_cast<std::size_t>(role)];
    return menu != nullptr && entry.is && entry.is(menu);
}

std::optional<std::type_index> MenuRoles::Type(MenuRole role) {
    return Roles()[static_cast<std::size_t>(role)].type;
}

MenuBase* MenuRoles::Find(MenuRole role) {
    return MenuBase::FindActive([role](const MenuBase& menu) { return Is(role, &menu); });
}

}  // namespace Orvex::UI
