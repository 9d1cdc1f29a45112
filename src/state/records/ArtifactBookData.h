// One supporter-artifact handbook entry: the artifact kind and whether it was gained.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ArtifactBookData final {
public:
#define ORVEX_ARTIFACT_BOOK_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Eid, 0)             \
    X(V, bool, IsGet, false)

    ArtifactBookData();
    ORVEX_RECORD_MEMBERS(ORVEX_ARTIFACT_BOOK_DATA_MEMBERS)
};

}  // namespace Orvex::Data
