// Surplus copies of a supporter seen as ISupporterData: not a main supporter, no artifact slots,
// and always rank 1 and skill level 1, whatever the count.
#pragma once

#include <memory>

#include "data/core/ISupporterData.h"

namespace Orvex::Data {

class SuperfluousSupporterProto;

class SuperfluousSupporterView final : public ISupporterData {
public:
    explicit SuperfluousSupporterView(std::shared_ptr<SuperfluousSupporterProto> supporter);
    bool IsMainSupporter() const override { return false; }
    std::uint32_t ID() const override;
    void SetID(std::uint32_t value) override;
    std::uint32_t GetArtifactBySlot(std::uint32_t) const override { return 0; }
    void SetArtifactBySlot(std::uint32_t, std::uint32_t) override {}
    std::uint32_t GetRank() const override { return 1; }
    std::uint32_t GetSkillLevel() const override { return 1; }

private:
    std::shared_ptr<SuperfluousSupporterProto> _supporter;
};

}  // namespace Orvex::Data
