/*
 * Keeps one process-wide state of registered sources, current language and change event, and
 * answers term lookups from it. Lookups walk the sources in the order they were added and stop at
 * the first that answers; without a language argument they use the stored current one. Setting a
 * different language stores it first and then fires the event.
 */
#include "platform/i18n/Localization.h"

#include <algorithm>
#include <exception>

#include "platform/engine/EngineLog.h"
#include "platform/i18n/LanguageSourceData.h"

namespace platform {

namespace {

struct LocalizationState {
    std::vector<std::shared_ptr<LanguageSourceData>> Sources;
    std::string Language;
    Event<std::string> Changed;
};

// Never destroyed: language-source components unregister from their destructors, late as they may run.
LocalizationState& State() {
    static auto* state = new LocalizationState();
    return *state;
}

}  // namespace

void Localization::AddSource(std::shared_ptr<LanguageSourceData> source) {
    auto& sources = State().Sources;
    // Null is dropped here, which is why the loops below call through each pointer without a
    // check.
    if (source && std::find(sources.begin(), sources.end(), source) == sources.end()) {
        sources.push_back(std::move(source));
    }
}

void Localization::RemoveSource(const std::shared_ptr<LanguageSourceData>& source) {
    std::erase(State().Sources, source);
}

// The live list, not a copy: adding or removing a source while iterating it can invalidate the
// iterators.
const std::vector<std::shared_ptr<LanguageSourceData>>& Localization::Sources() {
    return State().Sources;
}

void Localization::ClearSources() {
    State().Sources.clear();
}

const std::string& Localization::CurrentLanguage() {
    return State().Language;
}

void Localization::SetCurrentLanguage(std::string language) {
    LocalizationState& state = State();
    if (state.Language == language) {
        return;
    }
    // Stored before the event fires, so a handler that asks for CurrentLanguage gets the new name.
    state.Language = std::move(language);
    // An exception from a handler is logged and goes no further; the language stays changed.
    try {
        state.Changed.Invoke(state.Language);
    } catch (...) {
        EngineLog::Exception(std::current_exception(), "a language-changed handler");
    }
}

bool Localization::HasLanguage(std::string_view language) {
    for (const auto& source : State().Sources) {
        if (source->GetLanguageIndex(language) >= 0) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> Localization::GetAllLanguages() {
    std::vector<std::string> names;
    for (const auto& source : State().Sources) {
        for (const auto& language : source->Languages()) {
            // Keeps first-seen order: sources with A, B and B, C give A, B, C.
            if (std::find(names.begin(), names.end(), language.Name) == names.end()) {
                names.push_back(language.Name);
            }
        }
    }
    return names;
}

std::optional<std::string> Localization::TryGetTermTranslation(std::string_view term) {
    return TryGetTermTranslation(term, State().Language);
}

std::optional<std::string> Localization::TryGetTermTranslation(std::string_view term,
                                                               std::string_view language) {
    for (const auto& source : State().Sources) {
        if (auto text = source->TryGetTranslation(term, language)) {
            return text;
        }
    }
    return std::nullopt;
}

Event<std::string>& Localization::LanguageChanged() {
    return State().Changed;
}

}  // namespace platform
