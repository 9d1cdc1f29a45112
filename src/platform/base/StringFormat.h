// Composite formatting of "{index[,alignment][:format]}" placeholders with "{{" and "}}" as literal
// braces, in a strict form for texts written in code and a safe form for config and translations.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/base/FormatArg.h"

namespace platform {

// Format: a broken format or a missing argument throws FormatException. SafeFormat never throws
// and never reads past the arguments; a placeholder it cannot fill stays as written. Templates are
// data here, never format strings of printf or fmt. Alignment widths count UTF-16 units.
class StringFormat {
public:
    static std::string FormatList(std::string_view format, std::span<const FormatArg> args);
    // `problem`, when given, receives a description of the first placeholder left unfilled
    // (empty when every placeholder was filled), for the caller's log.
    static std::string SafeFormatList(std::string_view format, std::span<const FormatArg> args,
                                      std::string* problem = nullptr);
};

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return StringFormat::FormatList(format, {});
    } else {
        const FormatArg boxed[] = {FormatArg(args)...};
        return StringFormat::FormatList(format, boxed);
    }
}

template <class... Args>
std::string SafeFormat(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return StringFormat::SafeFormatList(format, {});
    } else {
        const FormatArg boxed[] = {FormatArg(args)...};
        return StringFormat::SafeFormatList(format, boxed);
    }
}

}  // namespace platform
