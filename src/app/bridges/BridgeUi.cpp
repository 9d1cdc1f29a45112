/*
 * Builds the simple controls of the bridge menus and passes their messages and closing on to the
 * app's seams. Label is the base: Input and Button add their collider and component to the label's
 * own object, so one object is text, touch area and control. The seams are looked up at each call,
 * and a missing one has a fallback. CycleDots is a coroutine for the caller to start on a label
 * that already has its text.
 */
#include "app/bridges/BridgeUi.h"

#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/AppText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTools.h"

namespace Orvex::App {

platform::ui::UiLabel* BridgeUi::Label(platform::GameObject& parent, const char* name,
                                       const Font& font, float y) {
    platform::GameObject* o = platform::GameObject::Create(name, &parent);
    o->GetTransform()->SetLocalPosition({0, y, 0});
    auto* label = o->AddComponent<platform::ui::UiLabel>();
    label->SetDimensions(560, 64);
    if (font)
        label->SetTrueTypeFont(font);
    label->SetFontSize(32);
    return label;
}

platform::ui::UiInputField* BridgeUi::Input(platform::GameObject& parent, const char* name,
                                            const Font& font, float y, std::string placeholder) {
    platform::ui::UiLabel* label = Label(parent, name, font, y);
    platform::ui::UiTools::AddWidgetCollider(label->GetGameObject());
    auto* input = label->GetGameObject()->AddComponent<platform::ui::UiInputField>();
    input->DefaultText = std::move(placeholder);
    input->SetLabel(label);
    return input;
}

platform::ui::UiButton* BridgeUi::Button(platform::GameObject& parent, const char* name,
                                         std::string text, const Font& font, float y,
                                         std::function<void()> onClick) {
    platform::ui::UiLabel* label = Label(parent, name, font, y);
    label->SetText(std::move(text));
    // The label's area is what a finger touches.
    platform::ui::UiTools::AddWidgetCollider(label->GetGameObject());
    auto* button = label->GetGameObject()->AddComponent<platform::ui::UiButton>();
    // The inner test lets a button be made without an action; calling an empty std::function would
    // throw.
    button->SetOnClick([onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
    return button;
}

const char* BridgeUi::InEdition(const char* kr, const char* jp, const char* tw, const char* cn) {
    return AppManager::IsKR() ? kr : AppManager::IsJapanese() ? jp : AppManager::IsTW() ? tw : cn;
}

void BridgeUi::Float(int textId, const char* sourceText) {
    FloatText(AppText::Get(textId, sourceText));
}

void BridgeUi::FloatText(const std::string& text) {
    if (auto* dialogs = AppSeams::Current().Dialogs) {
        dialogs->PopFloatingBar(text);
    } else {
        AppSeams::Skipped("KZExtensions.PopFloatingBar", text);
    }
}

void BridgeUi::Close(platform::GameObject* menu) {
    if (menu == nullptr)
        return;
    // Without a menu framework the object is destroyed directly, so a caller should not use the
    // menu after this call.
    if (auto* menus = AppSeams::Current().Menus) {
        menus->CloseMenu(menu);
    } else {
        platform::GameObject::Destroy(menu);
    }
}

platform::Routine BridgeUi::CycleDots(platform::WeakRef<platform::ui::UiLabel> label) {
    // Read once, before the loop: reading the text again each round would add new dots to the old
    // ones.
    const std::string base = label.Get() != nullptr ? label.Get()->Text() : std::string();
    int dots = 0;
    // The label may be destroyed during the wait, so the weak reference is asked again each round.
    while (auto* shown = label.Get()) {
        // After five dots are shown the counter is 6 and returns to 0, so a full cycle is six
        // texts in about 1.2 s.
        if (dots >= 6)
            dots = 0;
        shown->SetText(base + std::string(static_cast<std::size_t>(dots), '.'));
        ++dots;
        co_await platform::WaitForSeconds{0.2f};
    }
}

}  // namespace Orvex::App
