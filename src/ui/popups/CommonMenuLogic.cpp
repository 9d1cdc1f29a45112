/*
 * Looks up the message box's parts by name in OnAwake, then routes their clicks in onStart to one
 * of two handlers. Each handler calls its optional callback and then closes the menu. The lookup
 * has to come first, because a part that is still null gets no click handler.
 */
#include "ui/popups/CommonMenuLogic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::UI {

void CommonMenuLogic::OnAwake() {
    MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    if (platform::GameObject* c = root->Find("Content"))
        Content = c->GetComponent<platform::ui::UiLabel>();
    BtnClose = root->Find("BtnClose");
    BtnOK = root->Find("BtnOK");
    BtnCancel = root->Find("BtnCancel");
    ClickMask = root->Find("ClickMask");
}

void CommonMenuLogic::onStart() {
    platform::WeakRef<CommonMenuLogic> self = this;
    // The click handler copies the weak reference and the flag, as it outlives this function's
    // locals; a click after the menu is gone does nothing.
    auto wire = [&self](platform::GameObject* button, bool ok) {
        if (!button)
            return;
        platform::ui::UiEventListener::Get(button)->onClick.Replace(
            [self, ok](platform::GameObject* go) {
                if (!self)
                    return;
                if (ok)
                    self->BtnOKClicked(go);
                else
                    self->BtnCancelClicked(go);
            });
    };
    wire(BtnOK, true);
    // Close, cancel and mask share the cancel path, so the callback can't tell which of them was
    // clicked.
    wire(BtnClose, false);
    wire(BtnCancel, false);
    wire(ClickMask, false);
}

void CommonMenuLogic::SetText(const std::string& text) {
    if (Content)
        Content->SetText(text);
}

void CommonMenuLogic::BtnOKClicked(platform::GameObject*) {
    if (OnOKClicked)
        OnOKClicked();
    unpopMe();
}

void CommonMenuLogic::BtnCancelClicked(platform::GameObject*) {
    if (OnCancelClicked)
        OnCancelClicked();
    unpopMe();
}

}  // namespace Orvex::UI
