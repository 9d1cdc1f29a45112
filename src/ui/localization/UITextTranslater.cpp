/*
 * Start takes the first UI text it finds and replaces its content once; later changes of the text
 * or language are not followed.
 */
#include "ui/localization/UITextTranslater.h"

#include <algorithm>
#include <string>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiText.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::UI {
namespace {

// Adds the fitter if the object has none, so both axes follow the length of the new text.
void FitToContent(platform::ui::UiText& text) {
    using Fit = platform::ui::ContentSizeFitter::FitMode;
    auto* fitter = text.GetGameObject()->GetOrAddComponent<platform::ui::ContentSizeFitter>();
    fitter->SetHorizontalFit(Fit::PreferredSize);
    fitter->SetVerticalFit(Fit::PreferredSize);
}

}  // namespace

void UITextTranslater::Start() {
    auto* text = GetGameObject()->GetComponentInChildren<platform::ui::UiText>();
    if (text == nullptr)
        return;
    std::string visible = text->Text();
    // Line breaks are dropped only for the emptiness test: "\n" alone counts as empty, but the
    // lookup gets the text with its breaks.
    std::erase_if(visible, [](char c) { return c == '\n' || c == '\r'; });
    if (!visible.empty()) {
        text->SetText(TranslationManager::GetTermTranslation(text->Text()));
        FitToContent(*text);
        return;
    }
    Flint::FlintLog::LogError(EmptyText);
    // Calling an unset std::function would throw, so it is tested first.
    if (IsJapanese && IsJapanese()) {
        text->SetText(JapaneseSkip);
        FitToContent(*text);
    }
}

ORVEX_SEAM_SLOT("UITextTranslater.IsJapanese", "app", UITextTranslater::IsJapanese);

}  // namespace Orvex::UI
