#include "ui/widgets/CaptionLooks.h"

#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/localization/UIStyleHelper.h"

namespace Orvex::UI {
namespace {

using platform::GameObject;

void CaptionStyle(GameObject* go, UIStyleType style) {
    if (!go)
        return;
    platform::Transform* txt = go->GetTransform()->Find("txt");
    if (!txt || txt->Parent() != go->GetTransform())
        return;
    // The helper keeps the style it was given (it reverts to its origin later); a bare label takes
    // the look at once.
    GameObject* caption = txt->GetGameObject();
    if (auto* helper = caption->GetComponent<UIStyleHelper>())
        helper->SetStyle(style);
    else if (auto* label = caption->GetComponent<platform::ui::UiLabel>())
        UIStyleForOX::Instance().ApplyTo(*label, style);
}

}  // namespace

void Begray(GameObject* go) {
    CaptionStyle(go, UIStyleType::GrayButtonLabel);
}

void BeBigBtn(GameObject* go) {
    CaptionStyle(go, UIStyleType::BigButton);
}

void Becolor(GameObject* go) {
    CaptionStyle(go, UIStyleType::NormalButtonText);
}

void GreyButton(GameObject* btn) {
    if (!btn)
        return;
    Flint::FlintExtensions::BeGray(btn, false);
    Begray(btn);
}

void ColourBigButton(GameObject* btn) {
    if (!btn)
        return;
    Flint::FlintExtensions::BeColours(btn);
    BeBigBtn(btn);
}

void ColourButton(GameObject* btn) {
    if (!btn)
        return;
    Flint::FlintExtensions::BeColours(btn);
    Becolor(btn);
}

}  // namespace Orvex::UI
