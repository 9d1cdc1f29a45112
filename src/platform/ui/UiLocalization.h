// The toolkit's key-to-text seam: widgets that show localized texts (drop-down lists marked localized,
// UiLocalize) ask it for the text of a key. The localization package plugs its term lookup in with
// SetProvider; without one, or for a key it does not know, the key itself is the text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Event.h"

namespace platform::ui {

class UiLocalization {
public:
    // Answers the text of a key, or nothing when the key is unknown.
    using Provider = std::function<std::optional<std::string>(std::string_view key)>;

    static void SetProvider(Provider provider);
    static bool HasProvider();

    // The text of the key, else the key.
    static std::string Get(std::string_view key);
    static bool Exists(std::string_view key);

    // Raised by NotifyChanged (the language switched); UiLocalize components redraw on it.
    static Event<>& Changed();
    static void NotifyChanged();
};

}  // namespace platform::ui
