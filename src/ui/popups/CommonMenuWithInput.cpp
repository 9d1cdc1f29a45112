/*
 * Finds the input box's parts in OnAwake, wires its two buttons in onStart and fills in the title
 * and text in InitMenu. OK passes the current input to the callback and closes the menu, while
 * cancel just closes it.
 */
#include "ui/popups/CommonMenuWithInput.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::UI {

void CommonMenuWithInput::OnAwake() {
    MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    if (platform::GameObject* t = root->Find("Title"))
        Title = t->GetComponent<platform::ui::UiLabel>();
    if (platform::GameObject* i = root->Find("InputText"))
        InputText = i->GetComponent<platform::ui::UiInputField>();
    BtnOK = root->Find("BtnOK");
    BtnCancel = root->Find("BtnCancel");
}

void CommonMenuWithInput::onStart() {
    // The handlers hold the menu weakly, so a click that arrives after its destruction is ignored.
    platform::WeakRef<CommonMenuWithInput> self = this;
    if (BtnOK)
        platform::ui::UiEventListener::Get(BtnOK)->onClick.Replace(
            [self](platform::GameObject* go) {
                if (self)
                    self->BtnOKClicked(go);
            });
    if (BtnCancel)
        platform::ui::UiEventListener::Get(BtnCancel)->onClick.Replace(
            [self](platform::GameObject* go) {
                if (self)
                    self->BtnCancelClicked(go);
            });
}

// Call it after OnAwake: until then both pointers are null and the values passed in are dropped
// without notice.
void CommonMenuWithInput::InitMenu(const std::string& title, const std::string& defaultContent,
                                   std::int32_t inputLimit) {
    if (Title)
        Title->SetText(title);
    if (InputText) {
        // Set before the text, so that the new limit is already in force when the default content
        // goes in.
        InputText->CharacterLimit = inputLimit;
        InputText->SetValue(defaultContent);
    }
}

void CommonMenuWithInput::BtnOKClicked(platform::GameObject*) {
    // A box without an input field still reports OK, with an empty string, so the callback can't
    // tell that from an empty entry.
    if (OnOKClicked)
        OnOKClicked(InputText ? InputText->Value() : std::string());
    unpopMe();
}

// Calls no callback: a caller that must know about a cancel won't learn of it here.
void CommonMenuWithInput::BtnCancelClicked(platform::GameObject*) {
    unpopMe();
}

}  // namespace Orvex::UI
