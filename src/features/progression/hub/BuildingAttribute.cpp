/*
 * Switches a row between its two layouts by toggling three named label children and then
 * activating the row itself.
 */
#include "features/progression/hub/BuildingAttribute.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::Hub {

platform::ui::UiLabel* BuildingAttribute::Label(const char* name) const {
    platform::GameObject* child = GetGameObject()->Find(name);
    return child ? child->GetComponent<platform::ui::UiLabel>() : nullptr;
}

// A null `text` leaves the label's old text in place, which suits labels being hidden. A missing
// label is skipped, so the other parts of the row are still updated.
void BuildingAttribute::Show(const char* name, bool shown, const std::string* text) {
    platform::ui::UiLabel* label = Label(name);
    if (label == nullptr)
        return;
    if (text != nullptr)
        label->SetText(*text);
    label->GetGameObject()->SetActive(shown);
}

void BuildingAttribute::ShowDescription(const std::string& text) {
    Show(Function, false, nullptr);
    Show(FuncParam, false, nullptr);
    Show(Description, true, &text);
    GetGameObject()->SetActive(true);
}

void BuildingAttribute::ShowProduction(const std::string& title, const std::string& param) {
    Show(Function, true, &title);
    Show(FuncParam, true, &param);
    Show(Description, false, nullptr);
    GetGameObject()->SetActive(true);
}

}  // namespace Orvex::Hub
