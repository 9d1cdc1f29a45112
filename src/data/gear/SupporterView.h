// An owned supporter's record seen as ISupporterData: a shared handle onto the record itself, so
// slot writes land in it and the rank follows its experience.
#pragma once

#include <memory>

#include "data/core/ISupporterData.h"

namespace Orvex::Data {

class SupporterProto;

class SupporterView final : public ISupporterData {
public:
    explicit SupporterView(std::shared_ptr<SupporterProto> supporter);
    bool IsMainSupporter() const override { return true; }
    std::uint32_t ID() const override;
    void SetID(std::uint32_t value) override;
    std::uint32_t GetArtifactBySlot(std::uint32_t slot) const override;
    void SetArtifactBySlot(std::uint32_t id, std::uint32_t slot) override;
    std::uint32_t GetRank() const override;
    std::uint32_t GetSkillLevel() const override;

private:
    std::shared_ptr<SupporterProto> _supporter;
};

}  // namespace Orvex::Data
