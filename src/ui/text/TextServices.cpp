#include "ui/text/TextServices.h"

#include <memory>

#include "data/core/ConfigsExtensions.h"
#include "framework/FlintExtensions.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLocalization.h"
#include "ui/localization/TranslationProvider.h"
#include "ui/text/NewUITextLayout.h"

namespace Orvex::UI {

void InstallTextServices() {
    platform::ui::UiLabel::SetTextLayout(std::make_shared<NewUITextLayout>());
    Flint::FlintExtensions::SetTranslationProvider(&TranslationProvider::Instance());
    // The config helpers' race names and the encounter's preset allies name themselves by text id.
    Config::ConfigsExtensions::SetTranslationProvider(&TranslationProvider::Instance());
    platform::ui::UiLocalization::SetProvider(
        [](std::string_view key) -> std::optional<std::string> {
            return TranslationProvider::Instance().GetTermTranslation(key);
        });
}

void UninstallTextServices() {
    platform::ui::UiLabel::SetTextLayout(nullptr);
    Flint::FlintExtensions::SetTranslationProvider(nullptr);
    Config::ConfigsExtensions::SetTranslationProvider(nullptr);
    platform::ui::UiLocalization::SetProvider({});
}

}  // namespace Orvex::UI
