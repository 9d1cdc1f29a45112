// MenuRoles: the menu classes of later subsystems that the managers treat apart (the battle display,
// the main menu, the bars, the loading menu, the plot menu), registered by those subsystems as types.
#pragma once

#include <functional>
#include <optional>
#include <typeindex>

namespace Orvex::UI {

class MenuBase;

enum class MenuRole { BattleMenu, MainMenu, BottomBar, UpperBar, LoadingMenu, PlotMenu, Count };

class MenuRoles {
public:
    template <class T>
    static void Register(MenuRole role) {
        Set(
            role, typeid(T), [](const MenuBase* m) { return dynamic_cast<const T*>(m) != nullptr; },
            true);
    }
    // `byClass`: `is` answers by the menu's class alone, so its answer is kept per class.
    static void Set(MenuRole role, std::type_index type, std::function<bool(const MenuBase*)> is,
                    bool byClass = false);
    static void Reset();

    // The menu is of (or derives from) the role's class; false for an unregistered role.
    static bool Is(MenuRole role, const MenuBase* menu);
    // The role's exact class, when registered.
    static std::optional<std::type_index> Type(MenuRole role);
    // The first live menu of the role in any manager's stack, else none.
    static MenuBase* Find(MenuRole role);
};

}  // namespace Orvex::UI
