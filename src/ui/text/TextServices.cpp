#include "ui/text/TextServices.h"

#include <memory>

#include "data/core/ConfigsExtensions.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLocalization.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/TranslationProvider.h"
#include "ui/text/NewUITextLayout.h"

namespace Orvex::UI {

namespace {
platform::SubscriptionToken& LanguageWatch() {
    static platform::SubscriptionToken token = 0;
    return token;
}
}  // namespace

void InstallTextServices() {
    platform::ui::UiLabel::SetTextLayout(std::make_shared<NewUITextLayout>());
    Flint::FlintExtensions::SetTranslationProvider(&TranslationProvider::Instance());
    // The config helpers' race names and the encounter's preset allies name themselves by text id.
    Config::ConfigsExtensions::SetTranslationProvider(&TranslationProvider::Instance());
    platform::ui::UiLocalization::SetProvider(
        [](std::string_view key) -> std::optional<std::string> {
            return TranslationProvider::Instance().GetTermTranslation(key);
        });
    // The texts a template is built with are its fixed captions: each label shows its caption in
    // the language current when it starts.
    platform::Prefab::SetBuiltHook([](platform::GameObject& root) {
        for (platform::ui::UiLabel* label :
             root.GetComponentsInChildren<platform::ui::UiLabel>(true))
            label->MarkCaption();
    });
    platform::ui::UiLabel::SetCaptionLookup(&TranslationManager::GetCaptionTranslation);
    // Labels started before a language change show their captions in the new language.
    platform::Localization::LanguageChanged().Unsubscribe(LanguageWatch());
    LanguageWatch() = platform::Localization::LanguageChanged().Subscribe([](const std::string&) {
        platform::ui::UiLabel::ShowCaptionsAgain();
        platform::ui::UiLocalization::NotifyChanged();
    });
}

void UninstallTextServices() {
    platform::ui::UiLabel::SetTextLayout(nullptr);
    Flint::FlintExtensions::SetTranslationProvider(nullptr);
    Config::ConfigsExtensions::SetTranslationProvider(nullptr);
    platform::ui::UiLocalization::SetProvider({});
    platform::Prefab::SetBuiltHook({});
    platform::ui::UiLabel::SetCaptionLookup(nullptr);
    platform::Localization::LanguageChanged().Unsubscribe(LanguageWatch());
    LanguageWatch() = 0;
}

}  // namespace Orvex::UI
