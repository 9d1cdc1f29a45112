/*
 * Writes the key's text into the label on the same object, subscribed to language changes only
 * between enable and disable.
 */
#include "platform/ui/UiLocalize.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLocalization.h"

namespace platform::ui {

UiLocalize::~UiLocalize() {
    if (token_)
        UiLocalization::Changed().Unsubscribe(token_);
}

void UiLocalize::SetKey(std::string key) {
    key_ = std::move(key);
    Apply();
}

void UiLocalize::Apply() {
    if (key_.empty())
        return;
    if (auto* label = GetComponent<UiLabel>())
        label->SetText(UiLocalization::Get(key_));
}

void UiLocalize::OnEnable() {
    // Catches up on a language change missed while disabled.
    Apply();
    // Weak, so a handler called after the component is gone does nothing.
    const WeakRef<UiLocalize> self(this);
    token_ = UiLocalization::Changed().Subscribe([self] {
        if (UiLocalize* l = self.Get())
            l->Apply();
    });
}

void UiLocalize::OnDisable() {
    UiLocalization::Changed().Unsubscribe(token_);
    // Zero means unsubscribed, so the destructor does not unsubscribe again.
    token_ = 0;
}

}  // namespace platform::ui
