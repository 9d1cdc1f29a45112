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
