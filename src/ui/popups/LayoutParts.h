// LayoutParts: the small steps of the templates built in code (menus, cards, popups): placing a
// child, a sprite or a label in the menus' font, and a ChildRef to a part just made.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::UI {
class ItemBox;
}  // namespace Orvex::UI

namespace Orvex::UI::LayoutParts {

void Place(platform::GameObject* go, float x, float y);
platform::GameObject* Child(platform::GameObject* parent, const char* name, float x = 0,
                            float y = 0);
platform::ui::UiSprite* Sprite(platform::GameObject* parent, const char* name, const char* sprite,
                               int w, int h, float x, float y);
// A label of `w` x `h` in PopupMenus::Font at `size` points.
platform::ui::UiLabel* Label(platform::GameObject* parent, const char* name, int w, int h, float x,
                             float y, int size);

// A one-line label of `w` at `size` points (its height the size and 8 more).
platform::ui::UiLabel* Label(platform::GameObject* parent, const char* name, int w, float x,
                             float y, int size);

// A one-line value label after its caption (named NAME "Caption"), the two meeting at `split`.
platform::ui::UiLabel* Captioned(platform::GameObject* parent, const char* name,
                                 const char* caption, float split, float y, int size = 20);

// Registers a small solid picture in the colour the snapshot gives `name`, for art the client
// does not ship, unless a picture of that name is registered already.
void RegisterSolidPicture(const std::string& name);
// A tappable 84 x 84 cell sprite "cell_bg" with the widgets ItemBox finds by name (QualityFrame,
// Icon, Name, Count); the caller adds the cell's box.
platform::GameObject* ItemCell(platform::GameObject* parent, const char* name, float x, float y);
// Raises every widget under `subtree` (itself included) by one offset so that the lowest draws
// above `depth`, their order kept: a part made under an empty holder counts its depth from that
// holder alone, under the pictures of the card or page it sits on.
void LiftAbove(platform::GameObject* subtree, int depth);
// Deactivates `go` and hands it back.
platform::GameObject* Hidden(platform::GameObject* go);
// A tappable sprite "btn2" with a button and a caption label named `captionName`.
platform::ui::UiButton* Button(platform::GameObject* parent, const char* name, const char* caption,
                               const char* captionName, int w, int h, float x, float y);

template <class T>
platform::ui::ChildRef<T> Ref(T* target) {
    platform::ui::ChildRef<T> ref;
    ref.Set(target);
    return ref;
}

// What a shop's goods cell (190 x 250) shows besides its item, price with the currency icon and buy
// button. Every shop builds its cells here, so their parts share names and places.
struct ShopCellLook {
    bool count = false;        // the count or amount under the item's name; the price goes below it
    bool discount = false;     // a discount badge on the item's corner
    bool slot = false;         // a fashion's slot name in the count's place, hidden
    bool limit = false;        // the purchases left, above the item
    bool firstCharge = false;  // the first-charge badge of a diamond pack
    bool mask = false;         // the sold cover
    bool soldOutLabel = false;  // the cover's text, over the item's picture
};
struct ShopCellParts {
    platform::GameObject* cell = nullptr;
    ItemBox* item = nullptr;
    platform::ui::UiLabel* count = nullptr;
    platform::GameObject* discount = nullptr;
    platform::ui::UiLabel* discountLabel = nullptr;
    platform::ui::UiLabel* slot = nullptr;
    platform::ui::UiLabel* limit = nullptr;
    platform::GameObject* firstCharge = nullptr;
    platform::ui::UiSprite* priceIcon = nullptr;
    platform::ui::UiLabel* price = nullptr;
    platform::ui::UiButton* buy = nullptr;
    platform::GameObject* mask = nullptr;
    platform::ui::UiLabel* soldOutLabel = nullptr;
};
// A hidden cell under parent with the parts the look asks for; ShopCell adds its box.
ShopCellParts BuildShopCell(platform::GameObject* parent, const char* name,
                            const ShopCellLook& look);

// The cell with its box of type Box bound to the parts by their shared names (_item, _price,
// _priceIcon, _btnBuy and those of the look the box has).
template <class Box>
Box* ShopCell(platform::GameObject* parent, const char* name, const ShopCellLook& look) {
    const ShopCellParts p = BuildShopCell(parent, name, look);
    Box* box = p.cell->template AddComponent<Box>();
    box->_item = Ref(p.item);
    box->_price = Ref(p.price);
    box->_priceIcon = Ref(p.priceIcon);
    box->_btnBuy = Ref(p.buy);
    if constexpr (requires { box->_countLabel; })
        box->_countLabel = Ref(p.count);
    if constexpr (requires { box->_discount; })
        box->_discount = Ref(p.discount);
    if constexpr (requires { box->_discountLabel; })
        box->_discountLabel = Ref(p.discountLabel);
    if constexpr (requires { box->_slot; })
        box->_slot = Ref(p.slot);
    if constexpr (requires { box->_limit; })
        box->_limit = Ref(p.limit);
    if constexpr (requires { box->_firstCharge; })
        box->_firstCharge = Ref(p.firstCharge);
    if constexpr (requires { box->_mask; })
        box->_mask = Ref(p.mask);
    if constexpr (requires { box->_soldOutLabel; })
        box->_soldOutLabel = Ref(p.soldOutLabel);
    return box;
}

}  // namespace Orvex::UI::LayoutParts
