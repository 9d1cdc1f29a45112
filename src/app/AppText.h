// AppText: the display text of a text id for the screens of start-up and login. The localization
// layer installs its look-up; until then (or when it has no text for the id) the source text shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Orvex::App {

class AppText {
public:
    using Lookup = std::function<std::string(std::int32_t id)>;  // empty text: unknown id

    static void SetLookup(Lookup lookup);
    static std::string Get(std::int32_t id, const std::string& sourceText);
};

}  // namespace Orvex::App
