// Fills the placeholders of a config or translated text template with values. Templates are data, so
// a placeholder that cannot be filled stays as written and is logged instead of failing the caller.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/base/FormatArg.h"

namespace Orvex::Config {

class ConfigTextFormat {
public:
    // The filled text; an unfillable placeholder (index past the values, a broken brace, a format the
    // value does not accept) is left as written and one warning naming the template is logged.
    static std::string Fill(std::string_view templateText,
                            std::span<const platform::FormatArg> values);
};

}  // namespace Orvex::Config
