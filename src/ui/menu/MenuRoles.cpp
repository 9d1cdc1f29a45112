#include "ui/menu/MenuRoles.h"

#include <array>
#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ui/menu/MenuBase.h"

namespace Orvex::UI {

namespace {
struct RoleEntry {
    std::optional<std::type_index> type;
    std::function<bool(const MenuBase*)> is;
    bool byClass = false;
    // The answers by the menu's class, keyed by its type record's address (no name compares; a
    // class seen under two records is only asked twice): a look-up asked every frame casts once.
    std::vector<std::pair<const std::type_info*, bool>> answers;
};
std::array<RoleEntry, static_cast<std::size_t>(MenuRole::Count)>& Roles() {
    static std::array<RoleEntry, static_cast<std::size_t>(MenuRole::Count)> roles;
    return roles;
}
}  // namespace

void MenuRoles::Set(MenuRole role, std::type_index type, std::function<bool(const MenuBase*)> is,
                    bool byClass) {
    Roles()[static_cast<std::size_t>(role)] = RoleEntry{type, std::move(is), byClass, {}};
}

void MenuRoles::Reset() {
    Roles() = {};
}

bool MenuRoles::Is(MenuRole role, const MenuBase* menu) {
    RoleEntry& entry = Roles()[static_cast<std::size_t>(role)];
    if (menu == nullptr || !entry.is)
        return false;
    if (!entry.byClass)
        return entry.is(menu);
    const std::type_info* of = &typeid(*menu);
    for (const auto& [type, answer] : entry.answers) {
        if (type == of)
            return answer;
    }
    const bool answer = entry.is(menu);
    entry.answers.emplace_back(of, answer);
    return answer;
}

std::optional<std::type_index> MenuRoles::Type(MenuRole role) {
    return Roles()[static_cast<std::size_t>(role)].type;
}

MenuBase* MenuRoles::Find(MenuRole role) {
    return MenuBase::FindActive([role](const MenuBase& menu) { return Is(role, &menu); });
}

}  // namespace Orvex::UI
