/*
 * Builds widget trees in code from small steps: each makes a child under a parent, sizes it and
 * places it, and the larger builders stack these into item cells, buttons and whole shop cells.
 * Positions are local to the direct parent, so moving a cell moves its parts. Parts are named
 * because boxes and bindings look them up or share them by name. LiftAbove corrects drawing depths
 * after a subtree exists, and RegisterSolidPicture supplies a plain picture for a name that has
 * none.
 */
#include "ui/popups/LayoutParts.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/popups/PopupMenus.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::UI::LayoutParts {

using platform::GameObject;
using platform::ui::UiTools;

void Place(GameObject* go, float x, float y) {
    go->GetTransform()->SetLocalPosition({x, y, 0});
}

GameObject* Child(GameObject* parent, const char* name, float x, float y) {
    GameObject* go = UiTools::AddChild(parent, name);
    Place(go, x, y);
    return go;
}

platform::ui::UiSprite* Sprite(GameObject* parent, const char* name, const char* sprite, int w,
                               int h, float x, float y) {
    auto* s = UiTools::AddWidget<platform::ui::UiSprite>(parent, name);
    s->SetSpriteName(sprite);
    s->SetDimensions(w, h);
    Place(s->GetGameObject(), x, y);
    return s;
}

platform::ui::UiLabel* Label(GameObject* parent, const char* name, int w, int h, float x, float y,
                             int size) {
    auto* l = UiTools::AddWidget<platform::ui::UiLabel>(parent, name);
    l->SetTrueTypeFont(PopupMenus::Font());
    l->SetFontSize(size);
    l->SetDimensions(w, h);
    Place(l->GetGameObject(), x, y);
    return l;
}

platform::ui::UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y,
                             int size) {
    // A 20-point label becomes 28 high.
    return Label(parent, name, w, size + 8, x, y, size);
}

GameObject* ItemCell(GameObject* parent, const char* name, float x, float y) {
    // The cell's own sprite takes its clicks.
    GameObject* go = Sprite(parent, name, "cell_bg", 84, 84, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    Sprite(go, "QualityFrame", "0_1", 80, 80, 0, 0);
    Sprite(go, "Icon", "", 70, 70, 0, 0);
    Label(go, "Name", 120, 0, -54, 16);
    Label(go, "Count", 80, 20, -28, 16);
    return go;
}

// Depths 2, 3, 5 lifted above 10 all move by 10 + 1 - 2 = 9, to 11, 12, 14. If the lowest is
// already above the given depth, nothing changes. A null or widgetless subtree is left alone.
void LiftAbove(GameObject* subtree, int depth) {
    if (subtree == nullptr)
        return;
    // The argument includes inactive widgets, so parts still hidden keep their order among the
    // others when shown later.
    const auto widgets = subtree->GetComponentsInChildren<platform::ui::UiWidget>(true);
    if (widgets.empty())
        return;
    int lowest = widgets.front()->Depth();
    for (const platform::ui::UiWidget* w : widgets)
        lowest = std::min(lowest, w->Depth());
    if (lowest > depth)
        return;
    for (platform::ui::UiWidget* w : widgets)
        w->SetDepth(w->Depth() + depth + 1 - lowest);
}

GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

platform::ui::UiButton* Button(GameObject* parent, const char* name, const char* caption,
                               const char* captionName, int w, int h, float x, float y) {
    GameObject* go = Sprite(parent, name, "btn2", w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    auto* button = go->AddComponent<platform::ui::UiButton>();
    Label(go, captionName, w - 10, 0, 0, 20)->SetText(caption);
    return button;
}

// The cell comes back hidden, and parts the look does not ask for stay null in the result.
ShopCellParts BuildShopCell(GameObject* parent, const char* name, const ShopCellLook& look) {
    ShopCellParts p;
    p.cell = Hidden(Child(parent, name));
    Sprite(p.cell, "Bg", "row_bg", 190, 250, 0, 0);
    p.item = ItemCell(p.cell, "Item", 0, 50)->AddComponent<ItemBox>();
    if (look.discount) {
        p.discount =
            Hidden(Sprite(p.cell, "Discount", "discount_bg", 80, 36, 55, 105)->GetGameObject());
        p.discountLabel = Label(p.discount, "DiscountLabel", 80, 0, 0, 18);
    }
    // Below the item's name: the count, then the price over the buy button.
    if (look.count)
        p.count = Label(p.cell, "CountLabel", 180, 0, -30, 20);
    // Takes the same place as the count label, so it starts hidden and the two should not be shown
    // together.
    if (look.slot) {
        p.slot = Label(p.cell, "Slot", 180, 0, -30, 20);
        Hidden(p.slot->GetGameObject());
    }
    if (look.limit)
        p.limit = Label(p.cell, "Limit", 120, 0, 105, 20);
    if (look.firstCharge)
        p.firstCharge =
            Hidden(Sprite(p.cell, "FirstCharge", "first_charge", 60, 30, 60, 100)->GetGameObject());
    // The count label is 28 high around -30 and reaches down to -44. A price around -50 would run
    // into it, so with a count the price drops to -62 and the button from -95 to -100.
    const float priceY = look.count ? -62.0f : -50.0f;
    p.priceIcon = Sprite(p.cell, "PriceIcon", "", 28, 28, -40, priceY);
    p.price = Label(p.cell, "Price", 100, 10, priceY, 20);
    p.buy = Button(p.cell, "btnBuy", "购买", "Label", 140, 48, 0, look.count ? -100.0f : -95.0f);
    if (look.mask) {
        // As large as the background, so it covers the whole cell. The sold-out label is its child
        // and appears with it; without the mask that label is not made.
        p.mask = Hidden(Sprite(p.cell, "Mask", "mask", 190, 250, 0, 0)->GetGameObject());
        // Over the item's picture, clear of its name.
        if (look.soldOutLabel)
            p.soldOutLabel = Label(p.mask, "SoldOutLabel", 180, 0, 50, 26);
    }
    return p;
}

// With split 0 the caption spans -84 to -4 and the value 4 to 104, aligned towards each other
// across a gap of 8. Only the value label is returned.
platform::ui::UiLabel* Captioned(GameObject* parent, const char* name, const char* caption,
                                 float split, float y, int size) {
    auto* c = Label(parent, (std::string(name) + "Caption").c_str(), 80, split - 44, y, size);
    c->SetText(caption);
    c->SetAlignment(platform::ui::TextAlignment::Right);
    auto* value = Label(parent, name, 100, split + 54, y, size);
    value->SetAlignment(platform::ui::TextAlignment::Left);
    return value;
}

void RegisterSolidPicture(const std::string& name) {
    if (platform::Resources::IsRegistered(name))
        return;
    // The name is captured by copy because the loader can run after the caller's string is gone.
    platform::Resources::Register(name, [name]() -> std::shared_ptr<platform::Asset> {
        const platform::Color c = platform::ui::UiSnapshot::ColorForName(name);
        platform::RgbaImage image;
        image.Width = 4;
        image.Height = 4;
        // 16 pixels of four bytes each, 64 bytes in all, which is why the loop steps by 4.
        image.Pixels.resize(4 * 4 * 4);
        for (std::size_t i = 0; i < image.Pixels.size(); i += 4) {
            // The cast cuts off the fraction, so 0.5 gives 127. Channels are expected within 0 to
            // 1; alpha is fixed at 255, so the picture is opaque whatever the colour's own alpha.
            image.Pixels[i] = static_cast<std::uint8_t>(c.r * 255.0f);
            image.Pixels[i + 1] = static_cast<std::uint8_t>(c.g * 255.0f);
            image.Pixels[i + 2] = static_cast<std::uint8_t>(c.b * 255.0f);
            image.Pixels[i + 3] = 255;
        }
        return platform::Texture2D::FromImage(name, std::move(image));
    });
}

}  // namespace Orvex::UI::LayoutParts
