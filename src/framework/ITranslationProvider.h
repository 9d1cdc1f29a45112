// ITranslationProvider: what the framework needs of the localization layer: the display text of a text
// id and the translation of a term key in the current language. The localization layer installs its
// provider at start-up (FlintExtensions::SetTranslationProvider).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Flint {

class ITranslationProvider {
public:
    virtual ~ITranslationProvider() = default;
    virtual std::string GetTransResultById(std::int32_t id) = 0;
    virtual std::string GetTermTranslation(std::string_view term) = 0;
};

}  // namespace Flint
