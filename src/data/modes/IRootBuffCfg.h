// A row with supporter and supporter-artifact bonuses, as the supporter-bonus display reads it (the
// world and single boss rows, the resource-raid level row).
#pragma once

#include <cstdint>

#include <google/protobuf/repeated_ptr_field.h>

namespace Orvex::Config {

class WorldBossSpecialBuff;

class IRootBuffCfg {
public:
    using Buffs = google::protobuf::RepeatedPtrField<WorldBossSpecialBuff>;
    virtual ~IRootBuffCfg() = default;
    virtual std::uint32_t SupporterItemId() const = 0;
    virtual std::uint32_t SupporterArtifactItemId() const = 0;
    virtual const Buffs& Spsupporter() const = 0;
    virtual const Buffs& SpsupporterArtifact() const = 0;
};

// The interface over any row with those four schema fields; the row must outlive the view.
template <class Row>
class RootBuffOf final : public IRootBuffCfg {
public:
    explicit RootBuffOf(const Row& row) : row_(row) {}
    std::uint32_t SupporterItemId() const override { return row_.supporteritemid(); }
    std::uint32_t SupporterArtifactItemId() const override {
        return row_.supporterartifactitemid();
    }
    const Buffs& Spsupporter() const override { return row_.spsupporter(); }
    const Buffs& SpsupporterArtifact() const override { return row_.spsupporterartifact(); }

private:
    const Row& row_;
};

}  // namespace Orvex::Config
