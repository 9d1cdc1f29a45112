/*
 * Looks texts up by id through one replaceable function, falling back to the caller's source text.
 */
#include "app/AppText.h"

#include <utility>

namespace Orvex::App {
namespace {
AppText::Lookup& Installed() {
    static AppText::Lookup lookup;
    return lookup;
}
}  // namespace

void AppText::SetLookup(Lookup lookup) {
    Installed() = std::move(lookup);
}

std::string AppText::Get(std::int32_t id, const std::string& sourceText) {
    // Calling an empty std::function would throw, hence the test.
    if (Installed()) {
        std::string text = Installed()(id);
        if (!text.empty())
            return text;
    }
    return sourceText;
}

}  // namespace Orvex::App
