// One supporter artifact: its own id, its kind, level and flags.
#pragma once

#include <cstdint>
#include <memory>

#include "data/core/ISupporterArtifactData.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

// Level and Locked are reactive and are read and set through Value and SetValue, while ID, EID and
// IsNew are plain values.
class SupporterArtifactData final : public ISupporterArtifactData {
public:
#define ORVEX_SUPPORTER_ARTIFACT_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)                   \
    X(V, std::uint32_t, EID, 0)                  \
    X(R, std::uint32_t, Level, 0)                \
    X(V, bool, IsNew, false)                     \
    X(R, bool, Locked, false)

    SupporterArtifactData();
    ~SupporterArtifactData() override;
    ORVEX_RECORD_MEMBERS(ORVEX_SUPPORTER_ARTIFACT_DATA_MEMBERS)
    std::uint32_t GetLevel() const override {
        // Gives interface callers the current number, without access to the reactive value itself.
        return Level_->Value();
    }
};

}  // namespace Orvex::Data
