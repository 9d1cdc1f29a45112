// The style asset: one text look (colour, shadow, gradient, size) per UIStyleType, read once from the
// resource "ScriptableObjects/OrvexUIStyle" (JSON, a member per style named as the property). A
// missing or unreadable asset gives an empty one, whose absent styles leave labels as they are.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ui/Color.h"
#include "ui/localization/UIStyleType.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::UI {

class AdvancedUILabel;

class UIStyleForOX {
public:
    struct TextStyle {
        platform::ui::Color _textColor = platform::ui::Color::White();
        bool _useShadow = false;
        platform::ui::Color _shadowColor = platform::ui::Color::Black();
        bool _useGradient = false;
        platform::ui::Color _gradientBottom = platform::ui::Color::White();
        platform::ui::Color _gradientTop = platform::ui::Color::White();
        int _textSize = 16;

        void ApplyToLabel(platform::ui::UiLabel& label) const;
        void ApplyToAdvancedLabel(AdvancedUILabel& label) const;
    };

    static constexpr std::string_view ResourcePath = "ScriptableObjects/OrvexUIStyle";
    static UIStyleForOX& Instance();
    // Forgets the loaded asset (tests; a new run).
    static void Reset();
    // The asset from its JSON text; std::exception for text that does not read.
    static std::unique_ptr<UIStyleForOX> FromJson(std::string_view json);

    void ApplyTo(platform::ui::UiLabel& label, UIStyleType type) const;
    void ApplyTo(AdvancedUILabel& label, UIStyleType type) const;
    // The style of the type, none when the asset lacks it or the type names none.
    const TextStyle* Style(UIStyleType type) const;

    // The style names, in the order of UIStyleType.
    static constexpr std::array<std::string_view, 14> Names = {
        "GeneralTitle",      "TextDescription",     "TabUnselected",     "TabSelected",
        "BigButton",         "BottomBarUnselected", "BottomBarSelected", "BigTitle",
        "NormalButtonText",  "NormalButtonNumber",  "GrayButtonLabel",   "TextDescriptionDark",
        "TextAttributeDark", "TextAttributeLight"};

private:
    std::array<std::optional<TextStyle>, 14> styles_;
};

}  // namespace Orvex::UI
