// BridgeUi: what the bridge menus share: their buttons and labels, the floating message bar and the
// closing of a menu through the menu framework.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
namespace ui {
class DynamicFont;
class UiButton;
class UiInputField;
class UiLabel;
}  // namespace ui
}  // namespace platform

namespace Orvex::App {

class BridgeUi {
public:
    using Font = std::shared_ptr<platform::ui::DynamicFont>;

    // A labelled button child named `name` at height `y`; `onClick` runs on a click.
    static platform::ui::UiButton* Button(platform::GameObject& parent, const char* name,
                                          std::string text, const Font& font, float y,
                                          std::function<void()> onClick);
    static platform::ui::UiLabel* Label(platform::GameObject& parent, const char* name,
                                        const Font& font, float y);
    // A text input child on a label, which a finger selects by touching the label's area; it shows
    // `placeholder` while empty.
    static platform::ui::UiInputField* Input(platform::GameObject& parent, const char* name,
                                             const Font& font, float y, std::string placeholder);
    // The word of the client's edition, for the login's screens, which are laid out in each
    // edition's own words: Korean, Japanese, Taiwanese, else Chinese.
    static const char* InEdition(const char* kr, const char* jp, const char* tw, const char* cn);
    // The floating bar with the text of `textId` (the source text until translated).
    static void Float(int textId, const char* sourceText);
    // The floating bar with a text as it is.
    static void FloatText(const std::string& text);
    static void Close(platform::GameObject* menu);
    // The waiting text: the label's text followed by 0 to 5 dots, one more every 0.2 s, until the
    // label is gone.
    static platform::Routine CycleDots(platform::WeakRef<platform::ui::UiLabel> label);
};

}  // namespace Orvex::App
