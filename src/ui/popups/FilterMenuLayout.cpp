/*
 * Builds the filter pop-up in code: a mask, a back, a title, up to four rows of captioned buttons
 * and the two closing buttons. Each row is filled by FilterRow, which also records its values,
 * buttons and marks in the FilterMenu component, and a category without values takes no space. The
 * caller gets that component back.
 */
#include "ui/popups/FilterMenuLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/AutoDepth.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/FilterMenu.h"

namespace Orvex::UI {
namespace {

using platform::GameObject;
using namespace LayoutParts;

// Rows step down from 170, so four of them sit at 170, 60, -50 and -160. A fifth would land at
// -270, on top of the confirm and close buttons at -250.
constexpr float kFilterRowHeight = 110;
// The highest depth a menu's own panels take above its base.
constexpr int kTopRelativeDepth = 5;
// Buttons are 100 wide, which leaves a gap of 10. Six cells span 650 of the back's 680; seven
// would need 760 and stick out.
constexpr float kFilterCellWidth = 110;

// Adds one row and appends to three lists in step: the value, button and mark at the same index
// belong together, so they must grow as one.
template <class K>
void FilterRow(GameObject* panel, const char* name, float y,
               const FilterMenuValues::Captioned<K>& values, std::vector<K>& order,
               FilterMenu::Buttons& buttons, FilterMenu::Marks& marks) {
    // Also keeps size() - 1 below from wrapping around, as the size is unsigned.
    if (values.empty())
        return;
    GameObject* row = Child(panel, name, 0, y);
    // Centres the row on x = 0: three values give left = -110 and cells at -110, 0 and 110; a
    // single value sits at 0.
    const float left = -kFilterCellWidth * static_cast<float>(values.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& [value, caption] = values[i];
        const std::string cell = std::to_string(i);
        platform::ui::UiButton* button =
            Button(row, cell.c_str(), caption.c_str(), "Label", 100, 60,
                   left + kFilterCellWidth * static_cast<float>(i), 0);
        GameObject* mark =
            Sprite(button->GetGameObject(), "mark", "check_mark", 24, 24, 40, 20)->GetGameObject();
        order.push_back(value);
        buttons.emplace_back(button);
        marks.emplace_back(mark);
    }
}

}  // namespace

FilterMenu* BuildFilterMenu(GameObject* parent, const FilterMenuValues& values, int depth) {
    GameObject* root = Hidden(Child(parent, "FilterMenu", 0, 0));
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(depth);
    // In a menu whose panels are re-based in the order they were made, the pop-up still lies over
    // the list it filters, made after it or before.
    root->AddComponent<AutoDepth>()->SetRelativeDepth(kTopRelativeDepth);
    // The mask and the back lie under every row's buttons, the first ones included.
    platform::ui::UiSprite* mask = Sprite(root, "Mask", "mask", 720, 1560, 0, 0);
    // The mask at -2 lies under the back at -1, so it doesn't dim the pop-up's own panel.
    mask->SetDepth(-2);
    // The collider lets the mask take clicks that miss the buttons, instead of the menu beneath.
    platform::ui::UiTools::AddWidgetCollider(mask->GetGameObject());
    Sprite(root, "Bg", "panel_bg", 680, 620, 0, 0)->SetDepth(-1);
    Label(root, "Title", 300, 40, 0, 260, 28)->SetText("筛选");
    auto* menu = root->AddComponent<FilterMenu>();
    float y = 170;
    // Returns the current row position and moves on to the next. It must be called only for a row
    // that gets built, hence the emptiness checks below: with just Elements and Slots filled, they
    // take 170 and 60 with no gap.
    const auto next = [&y] {
        const float at = y;
        y -= kFilterRowHeight;
        return at;
    };
    if (!values.Qualities.empty())
        FilterRow(root, "Quality", next(), values.Qualities, menu->_qualityOrder,
                  menu->_qualityBtns, menu->_qualityToggles);
    if (!values.Elements.empty())
        FilterRow(root, "Element", next(), values.Elements, menu->_elementOrder, menu->_elementBtns,
                  menu->_elementToggles);
    if (!values.Careers.empty())
        FilterRow(root, "Career", next(), values.Careers, menu->_professionOrder,
                  menu->_professionBtns, menu->_professionToggles);
    if (!values.Slots.empty())
        FilterRow(root, "Slot", next(), values.Slots, menu->_slotOrder, menu->_slotBtns,
                  menu->_slotToggles);
    menu->_btnConfirm = Button(root, "btnConfirm", "确定", "Label", 180, 64, 120, -250);
    menu->_btnClose = Button(root, "btnClose", "取消", "Label", 180, 64, -120, -250);
    return menu;
}

}  // namespace Orvex::UI
