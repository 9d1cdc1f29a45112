/*
 * Turns a boxed value into text by switching on its type tag and reading the member that the
 * constructor for that tag filled. Numbers go to NumberFormat, while dates and durations are
 * rebuilt from their ticks first.
 */
#include "platform/base/FormatArg.h"

#include "platform/base/NumberFormat.h"

namespace platform {

std::string FormatArg::ToString(std::string_view format) const {
    switch (type_) {
        case Type::Int32:
            // Boxing widened the value to 64 bits; the cast back selects the 32-bit overload.
            return NumberFormat::Format(static_cast<int32_t>(i_), format);
        case Type::Int64:
            return NumberFormat::Format(i_, format);
        case Type::UInt32:
            return NumberFormat::Format(static_cast<uint32_t>(u_), format);
        case Type::UInt64:
            return NumberFormat::Format(u_, format);
        case Type::Float:
            return NumberFormat::Format(f_, format);
        case Type::Double:
            return NumberFormat::Format(d_, format);
        case Type::Bool:
            return b_ ? "True" : "False";
        case Type::String:
            return s_;
        case Type::DateTime:
            return format.empty() ? DateTime(i_, kind_).ToString()
                                  : DateTime(i_, kind_).ToString(format);
        case Type::TimeSpan:
            return format.empty() ? TimeSpan(i_).ToString() : TimeSpan(i_).ToString(format);
    }
    // Reached only if the tag holds no listed enumerator.
    return {};
}

}  // namespace platform
