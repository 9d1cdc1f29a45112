/*
 * Joins the pairs in list order; the separator waits until text is non-empty, so an empty list
 * gives an empty string.
 */
#include "platform/sdk/EventParamsText.h"

namespace platform::sdk {

std::string EventParamsText::Of(const EventParams& params) {
    std::string text;
    for (const auto& [key, value] : params) {
        if (!text.empty()) {
            text += ", ";
        }
        text += key + "=" + value;
    }
    return text;
}

}  // namespace platform::sdk
