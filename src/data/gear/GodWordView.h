// A god-word record seen as IGodWordData: a shared handle onto the record itself.
#pragma once

#include <memory>

#include "data/core/IGodWordData.h"

namespace Orvex::Data {

class GodWordProto;

class GodWordView final : public IGodWordData {
public:
    explicit GodWordView(std::shared_ptr<GodWordProto> godWord);
    std::uint32_t Id() const override;
    void SetId(std::uint32_t value) override;
    std::uint32_t Eid() const override;
    void SetEid(std::uint32_t value) override;
    std::uint32_t GetLevel() const override;
    std::array<bool, 6> GetInsertState() const override;

private:
    std::shared_ptr<GodWordProto> _godWord;
};

}  // namespace Orvex::Data
