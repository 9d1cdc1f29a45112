// One hero artifact: id and level.
#pragma once

#include <cstdint>
#include <memory>

#include "data/core/IArtifactData.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

// Implements IArtifactData, so code that knows only the interface can read the id and level.
class ArtifactData final : public IArtifactData {
public:
// Level has the default 1, whereas ID has 0.
#define ORVEX_ARTIFACT_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)         \
    X(R, std::uint32_t, Level, 1)

    ArtifactData();
    ~ArtifactData() override;
    ORVEX_RECORD_MEMBERS(ORVEX_ARTIFACT_DATA_MEMBERS)
    std::uint32_t GetLevel() const override {
        // Reads the current value through the reactive member on each call.
        return Level_->Value();
    }
    std::uint32_t GetId() const override {
        return ID_;
    }
};

}  // namespace Orvex::Data
