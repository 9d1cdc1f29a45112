// The secretary ("SecretaryMenu", main-menu group): two pages of advice (combat power, resources),
// each with a row of category tabs; a category fills its page's grid with one entry box per entry.
// An entry whose system or condition is locked shows its unlock condition and a disabled jump
// button. The boxes are shared by both pages and reused; missing ones are made one per frame by the
// latest display only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Config {
class SecretaryCategory;
class SecretaryEntry;
class SecretaryTable;
}  // namespace Orvex::Config

namespace Orvex::UI {
class UITab;
}

namespace Orvex::Guide {

template <class T>
using TemplateRef = platform::ui::ChildRef<T>;

class SecretaryCategoryBox : public Flint::FlintBehaviour {
public:
    SecretaryCategoryBox() = default;
    SecretaryCategoryBox(const SecretaryCategoryBox& other);
    PLATFORM_CLONABLE(SecretaryCategoryBox)

    // Calls onSelected(_order) each time the tab becomes active.
    void Init(std::function<void(std::int32_t)> onSelected);
    // Activates the tab (the others of its group go off) and raises its change even when active.
    void Select();

    UI::UITab* Tab() const;

    std::int32_t _order = 0;
    TemplateRef<UI::UITab> _tab;
};

class SecretaryEntryBox : public Flint::FlintBehaviour {
public:
    static constexpr int UnlockConditionText = 10415;  // "解锁条件:"
    static constexpr int JoinGuildText = 10524;        // "加入公会后解锁"

    SecretaryEntryBox() = default;
    SecretaryEntryBox(const SecretaryEntryBox& other);
    PLATFORM_CLONABLE(SecretaryEntryBox)

    void SetDescription(const Config::SecretaryEntry& entry);

    // The parts of this box (null when the template has none).
    platform::ui::UiLabel* Title() const;
    platform::ui::UiLabel* Description() const;
    platform::ui::UiButton* BtnGo() const;

    TemplateRef<platform::ui::UiLabel> _title;
    TemplateRef<platform::ui::UiLabel> _description;
    TemplateRef<platform::ui::UiButton> _btnGo;
};

class SecretaryMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "SecretaryMenu";
    static constexpr int RouteId = 220;

    SecretaryMenuLogic() = default;
    SecretaryMenuLogic(const SecretaryMenuLogic& other);
    PLATFORM_CLONABLE(SecretaryMenuLogic)

    platform::Routine Init() override;
    void OnBattlePointSelected(std::int32_t order);
    void OnResourceSelected(std::int32_t order);
    // Fills `grid` with the category's entries (none: hides every box); the boxes still missing
    // follow one per frame unless a later display starts first.
    void Show(const Config::SecretaryCategory* cfg, platform::ui::UiGrid* grid);

    const std::vector<platform::WeakRef<SecretaryEntryBox>>& Boxes() const { return _boxes; }
    // The parts of this menu (null or empty when the template has none).
    std::vector<SecretaryCategoryBox*> BattlePointCategories() const;
    std::vector<SecretaryCategoryBox*> ResourceCategories() const;
    UI::UITab* TabBattlePoint() const;
    UI::UITab* TabResource() const;

    // Set by the template.
    TemplateRef<platform::GameObject> _btnReturn;
    TemplateRef<platform::GameObject> _entryPrefab;
    std::vector<TemplateRef<SecretaryCategoryBox>> _battlePointCategories;
    std::vector<TemplateRef<SecretaryCategoryBox>> _resourceCategories;
    TemplateRef<platform::ui::UiGrid> _battlePointGrid;
    TemplateRef<platform::ui::UiGrid> _resourceGrid;
    TemplateRef<UI::UITab> _tabBattlePoint;
    TemplateRef<UI::UITab> _tabResource;

    // Builds and registers the menu template.
    static void Register();

private:
    struct Token {
        bool Cancelled = false;
    };

    // On the shared runner, as the menu may still be hidden while it opens; ends with the menu.
    static platform::Routine MakeBoxes(platform::WeakRef<SecretaryMenuLogic> self,
                                       std::shared_ptr<const Config::SecretaryTable> table,
                                       const Config::SecretaryCategory* cfg,
                                       platform::WeakRef<platform::ui::UiGrid> grid,
                                       std::shared_ptr<Token> token);
    void Reselect(const std::vector<SecretaryCategoryBox*>& categories);

    std::vector<platform::WeakRef<SecretaryEntryBox>> _boxes;
    std::shared_ptr<Token> _token;
};

}  // namespace Orvex::Guide
