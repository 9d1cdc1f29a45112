// The parameters of a tracked event: key and value texts in the order they were added.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform::sdk {

using EventParams = std::vector<std::pair<std::string, std::string>>;

}  // namespace platform::sdk
