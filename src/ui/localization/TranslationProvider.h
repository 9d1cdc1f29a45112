// The term lookup of TranslationManager as the framework's translation provider.
#pragma once

#include "framework/ITranslationProvider.h"

namespace Orvex::UI {

class TranslationProvider : public Flint::ITranslationProvider {
public:
    static TranslationProvider& Instance();

    std::string GetTransResultById(std::int32_t id) override;
    std::string GetTermTranslation(std::string_view term) override;
};

}  // namespace Orvex::UI
