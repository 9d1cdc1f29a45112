#include "ui/popups/LayoutParts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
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

}  // namespace Orvex::UI::LayoutParts
