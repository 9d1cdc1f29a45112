/*
 * Each conversion dispatches on the alternative held in value_. Simple cases are answered in
 * place, while text parsing and narrowing go to platform::Convert, whose exceptions pass through
 * to the caller.
 */
#include "framework/TableValue.h"

#include <stdexcept>

#include "platform/base/Convert.h"
#include "platform/base/FormatArg.h"

namespace Flint {

namespace {
// Merges several lambdas into one callable by inheriting from them; the using-declaration puts
// their call operators into one overload set, so std::visit can pick by argument type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} deduce its base types from the lambdas it is given.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

// The 64-bit and double cases go through Convert rather than a cast, so 3000000000 raises an
// overflow instead of wrapping, and 2.5 gives 2 while 3.5 gives 4.
std::int32_t TableValue::ToInt32() const {
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::int32_t { return 0; },
            [](bool v) -> std::int32_t { return platform::Convert::ToInt32(v); },
            [](std::int32_t v) -> std::int32_t { return v; },
            [](std::int64_t v) -> std::int32_t { return platform::Convert::ToInt32(v); },
            [](double v) -> std::int32_t { return platform::Convert::ToInt32(v); },
            [](const std::string& v) -> std::int32_t { return platform::Convert::ToInt32(v); },
        },
        value_);
}

bool TableValue::ToBoolean() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](bool v) { return v; },
                          [](std::int32_t v) { return v != 0; },
                          [](std::int64_t v) { return v != 0; },
                          [](double v) { return platform::Convert::ToBoolean(v); },
                          [](const std::string& v) { return platform::Convert::ToBoolean(v); },
                      },
                      value_);
}

// A 64-bit integer beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double TableValue::ToDouble() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](bool v) { return v ? 1.0 : 0.0; },
                          [](std::int32_t v) { return static_cast<double>(v); },
                          [](std::int64_t v) { return static_cast<double>(v); },
                          [](double v) { return v; },
                          [](const std::string& v) { return platform::Convert::ToDouble(v); },
                      },
                      value_);
}

std::string TableValue::ToString() const {
    // For a string both the second and the generic lambda match exactly, and the non-template one
    // wins; the generic one formats booleans and numbers.
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::string {
                throw std::logic_error("Object reference not set to an instance of an object.");
            },
            [](const std::string& v) { return v; },
            [](const auto& v) { return platform::FormatArg(v).ToString(); },
        },
        value_);
}

}  // namespace Flint
