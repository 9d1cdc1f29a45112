// The registered resource paths, for tools that list what a build holds (such as its menus).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The paths registered with Resources that begin with `prefix`, sorted.
std::vector<std::string> RegisteredResourcePaths(std::string_view prefix);

}  // namespace platform
