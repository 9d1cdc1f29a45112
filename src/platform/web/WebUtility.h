// URL escaping for form fields and query texts: the one place that decides which bytes a form
// body carries as they are and which travel percent-encoded.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class WebUtility {
public:
    // application/x-www-form-urlencoded: letters, digits and "*-._" stay, a space becomes "+",
    // every other byte (UTF-8 included) becomes "%XX" with upper-case hex digits.
    static std::string EscapeURL(std::string_view text);

    // The reverse: "+" is a space, "%XX" a byte; a "%" not followed by two hex digits stays as it is.
    static std::string UnEscapeURL(std::string_view text);
};

}  // namespace platform
