// An owned supporter artifact's record seen as ISupporterArtifactData: a shared handle onto the
// record itself.
#pragma once

#include <memory>

#include "data/core/ISupporterArtifactData.h"

namespace Orvex::Data {

class SupporterArtifactProto;

class SupporterArtifactView final : public ISupporterArtifactData {
public:
    explicit SupporterArtifactView(std::shared_ptr<SupporterArtifactProto> artifact);
    std::uint32_t ID() const override;
    void SetID(std::uint32_t value) override;
    std::uint32_t EID() const override;
    void SetEID(std::uint32_t value) override;
    std::uint32_t GetLevel() const override;

private:
    std::shared_ptr<SupporterArtifactProto> _artifact;
};

}  // namespace Orvex::Data
