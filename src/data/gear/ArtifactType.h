// Whether a hero artifact is kept for good or only lent for a while.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class ArtifactType : std::int32_t { Permanent = 1, Temporary = 2 };

}  // namespace Orvex::Config
