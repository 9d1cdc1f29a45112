// Translates, once when it starts, the engine UI text on its object or below it (the story's skip
// button) through the term lookup, and lets the element size itself to the result. An element
// without text logs an error; the Japanese edition then shows its own skip text.
#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"

namespace Orvex::UI {

class UITextTranslater : public platform::Behaviour {
public:
    static constexpr const char* EmptyText =
        "Second.UITextTranslater Got Empty String From'跳过剧情' ！";
    static constexpr const char* JapaneseSkip = "スキップ";

    // Whether this is the Japanese edition; the app installs its edition flag (none: not).
    static inline std::function<bool()> IsJapanese;

    UITextTranslater() = default;
    UITextTranslater(const UITextTranslater& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(UITextTranslater)

    void Start() override;
};

}  // namespace Orvex::UI
