// The localization package: the registered language sources, in registration order, and the current
// language by name. A term's translation is looked up as it is (no right-to-left fix, no line limit,
// no normalisation of the key): the first source with a non-empty translation in the language wins,
// and a term no source translates is reported as no value, so the caller decides the fallback.
// Language names are compared as exact strings ("Chinese(Simplified)", "Chinese(Traditional)",
// "English(United States)", "Korean"). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"

namespace platform {

class LanguageSourceData;

class Localization {
public:
    // Adding a source twice keeps one entry.
    static void AddSource(std::shared_ptr<LanguageSourceData> source);
    static void RemoveSource(const std::shared_ptr<LanguageSourceData>& source);
    static const std::vector<std::shared_ptr<LanguageSourceData>>& Sources();
    // Unregisters every source (tests, logout of a tool).
    static void ClearSources();

    // Empty until set.
    static const std::string& CurrentLanguage();
    // Takes any name, also one no source has (then nothing translates); fires LanguageChanged when it
    // changes.
    static void SetCurrentLanguage(std::string language);
    static bool HasLanguage(std::string_view language);
    // The languages of all sources, each once, in source order.
    static std::vector<std::string> GetAllLanguages();

    // In the current language.
    static std::optional<std::string> TryGetTermTranslation(std::string_view term);
    static std::optional<std::string> TryGetTermTranslation(std::string_view term,
                                                            std::string_view language);

    // Gets the new language.
    static Event<std::string>& LanguageChanged();
};

}  // namespace platform
