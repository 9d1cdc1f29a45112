// A hero artifact record seen as IArtifactData: a shared handle onto the record itself.
#pragma once

#include <memory>

#include "data/core/IArtifactData.h"

namespace Orvex::Data {

class ArtifactProto;

class ArtifactView final : public IArtifactData {
public:
    explicit ArtifactView(std::shared_ptr<ArtifactProto> artifact);
    std::uint32_t GetLevel() const override;
    std::uint32_t GetId() const override;

private:
    std::shared_ptr<ArtifactProto> _artifact;
};

}  // namespace Orvex::Data
