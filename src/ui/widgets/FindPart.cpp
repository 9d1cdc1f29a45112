/*
 * Sets label texts through overloads that all end in the pointer form, so the one null check there
 * also covers expired references and paths without a label.
 */
#include "ui/widgets/FindPart.h"

#include "platform/ui/UiLabel.h"

namespace Orvex::UI {

void SetText(platform::ui::UiLabel* label, std::string_view text) {
    if (label != nullptr)
        label->SetText(std::string(text));
}

void SetText(const platform::WeakRef<platform::ui::UiLabel>& label, std::string_view text) {
    SetText(label.Get(), text);
}

void SetTextAt(const platform::GameObject* root, std::string_view path, std::string_view text) {
    SetText(PartAt<platform::ui::UiLabel>(root, path), text);
}

}  // namespace Orvex::UI
