/*
 * Forwards both lookups of the framework's provider interface to the static functions of
 * TranslationManager; the one shared instance is created on first use and holds no state.
 */
#include "ui/localization/TranslationProvider.h"

#include "ui/localization/TranslationManager.h"

namespace Orvex::UI {

TranslationProvider& TranslationProvider::Instance() {
    static TranslationProvider provider;
    return provider;
}

std::string TranslationProvider::GetTransResultById(std::int32_t id) {
    return TranslationManager::GetTransResultById(id);
}

std::string TranslationProvider::GetTermTranslation(std::string_view term) {
    return TranslationManager::GetTermTranslation(term);
}

}  // namespace Orvex::UI
