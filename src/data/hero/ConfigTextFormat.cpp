/*
 * Delegates to the platform formatter, which reports trouble through a string instead of an
 * exception.
 */
#include "data/hero/ConfigTextFormat.h"

#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"

namespace Orvex::Config {

std::string ConfigTextFormat::Fill(std::string_view templateText,
                                   std::span<const platform::FormatArg> values) {
    std::string problem;
    std::string text = platform::StringFormat::SafeFormatList(templateText, values, &problem);
    // The text is returned either way; a non-empty problem only adds the warning.
    if (!problem.empty()) {
        Flint::FlintLog::LogWarning("config text \"" + std::string(templateText) +
                                    "\": " + problem);
    }
    return text;
}

}  // namespace Orvex::Config
