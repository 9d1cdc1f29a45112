// SeamCall: the call of a seam that a later area installs: the seam's answer, or, when nobody
// installed it, `skipped(name)` (each seam family logs in its own way) and the neutral value.
#pragma once

#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Flint {

template <class Skipped, class R, class... Args, class... Given>
R SeamCall(Skipped&& skipped, std::string_view name, const std::function<R(Args...)>& seam,
           Given&&... args) {
    if (seam)
        return seam(std::forward<Given>(args)...);
    skipped(name);
    if constexpr (!std::is_void_v<R>)
        return R{};
}

}  // namespace Flint
