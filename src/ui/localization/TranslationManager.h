// The text of numeric text ids and the term lookup: an id names its Simplified Chinese source text,
// which is the term key the language sources translate; terms missing from the sources are tried
// against templates for texts with numbers or names inside. Callers fill translated templates with
// Format, which never throws on a translation with more placeholders than arguments. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/OrderedMap.h"
#include "platform/base/StringFormat.h"

namespace Orvex::UI {

class TranslationManager {
public:
    TranslationManager() = default;

    // Every text id with its term key, in ascending id order; built on first use, never changed.
    static const platform::OrderedMap<std::int32_t, std::string>& All();

    // The term key of the id; for an unknown id an error line and the id in decimal.
    static std::string GetTransKeyById(std::int32_t id);
    // The display text of the id in the current language.
    static std::string GetTransResultById(std::int32_t id);
    // The translation of a term in the current language (the term itself when nothing translates it).
    static std::string GetTermTranslation(std::string_view term);
    // A layout's fixed caption in the current language: the sources' row of the caption, nothing
    // when the language is the source's, when no row translates it, or for a text without a
    // character beyond ASCII (digits and Latin placeholders: the id-keyed rows would take them).
    static std::optional<std::string> GetCaptionTranslation(std::string_view caption);
    // The key the language sources are asked with: without line breaks (real or written as
    // backslash-n), spaces and carriage returns, trimmed.
    static std::string NormaliseKey(std::string_view term);
    // A term with numbers or names inside, translated through the first template pattern it matches.
    static std::string GetRegexTranslation(std::string_view term);
    // Fixed texts every match of the pattern holds (none when not known): the runs outside groups
    // and classes, each without a quantified last character.
    static std::vector<std::string> RequiredLiterals(std::string_view pattern);

    // The translated template filled with the arguments; a placeholder without an argument stays.
    template <class... Args>
    static std::string Format(std::string_view translated, const Args&... args) {
        return platform::SafeFormat(translated, args...);
    }
    // The display text of the id filled with the arguments.
    template <class... Args>
    static std::string FormatById(std::int32_t id, const Args&... args) {
        return platform::SafeFormat(GetTransResultById(id), args...);
    }

    // The source language: its texts are the term keys, shown as they are.
    static constexpr std::string_view SourceLanguage = "Chinese(Simplified)";
    // Backtracking steps one template match may take before the look-up gives up.
    static constexpr std::uint32_t RegexMatchLimit = 200000;
    // Longer terms (UTF-8 bytes) are not tried against the templates: the scan over every start
    // position grows with the square of the length, which the per-attempt limit does not bound.
    static constexpr std::size_t RegexSubjectLimit = 2048;
};

}  // namespace Orvex::UI
