#include "ui/popups/LayoutParts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/popups/PopupMenus.h"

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

}  // namespace Orvex::UI::LayoutParts
