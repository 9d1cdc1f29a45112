// Template parts of FlintLog.h.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/FormatArg.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/EngineLog.h"

namespace Flint {

template <class M>
std::string FlintLog::Text::TextOf(const M& message) {
    if constexpr (std::is_convertible_v<const M&, std::string_view>) {
        return std::string(std::string_view(message));
    } else if constexpr (std::is_pointer_v<M>) {
        static_assert(!std::is_pointer_v<M>, "log the pointed-to value, not the pointer");
        return {};
    } else if constexpr (std::is_base_of_v<std::exception, M>) {
        return message.what();
    } else if constexpr (std::is_same_v<M, std::exception_ptr>) {
        return platform::EngineLog::Describe(message);
    } else if constexpr (std::is_constructible_v<platform::FormatArg, const M&>) {
        return platform::FormatArg(message).ToString();
    } else if constexpr (requires { message.ShortDebugString(); }) {
        return std::string(message.ShortDebugString());
    } else {
        static_assert(std::is_void_v<M>, "a log message needs a text form");
        return {};
    }
}

template <class... Args>
void FlintLog::WriteFormat(LogType level, std::optional<std::int32_t> category, const platform::EngineObject* context,
                           std::string_view message, const Args&... args) {
    Dispatch(level, category, [&] { return platform::Format(message, args...); }, context);
}

}  // namespace Flint
