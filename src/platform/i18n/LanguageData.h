// One language of a language source: its name ("Korean", "English(United States)"), compared as an
// exact string, and an optional code ("ko").
#pragma once

#include <string>

namespace platform {

struct LanguageData {
    std::string Name;
    std::string Code;
};

}  // namespace platform
