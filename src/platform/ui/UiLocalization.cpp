/*
 * Holds one provider and one change event for the whole program, both function-local statics built
 * on first use.
 */
#include "platform/ui/UiLocalization.h"

namespace platform::ui {

namespace {
UiLocalization::Provider& Current() {
    static UiLocalization::Provider provider;
    return provider;
}
}  // namespace

void UiLocalization::SetProvider(Provider provider) {
    Current() = std::move(provider);
}

bool UiLocalization::HasProvider() {
    return static_cast<bool>(Current());
}

std::string UiLocalization::Get(std::string_view key) {
    if (const auto& provider = Current()) {
        // An empty text counts as known and is returned, not replaced by the key.
        if (std::optional<std::string> text = provider(key)) {
            return *text;
        }
    }
    return std::string(key);
}

bool UiLocalization::Exists(std::string_view key) {
    const auto& provider = Current();
    return provider && provider(key).has_value();
}

Event<>& UiLocalization::Changed() {
    static Event<> changed;
    return changed;
}

// SetProvider does not raise the event, so call this after swapping it.
void UiLocalization::NotifyChanged() {
    Changed().Invoke();
}

}  // namespace platform::ui
