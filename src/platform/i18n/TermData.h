// One term of a language source: its key, a type and description from the sheet, and its
// translations by language index (an empty text is no translation).
#pragma once

#include <string>
#include <vector>

namespace platform {

struct TermData {
    std::string Term;
    std::string Type;
    std::string Description;
    std::vector<std::string> Languages;  // by the source's language index
};

}  // namespace platform
