// The character record's supporter questions answered from the gear tables, for tests and
// benchmarks of the combat-power rules and presets that run over character records.
#pragma once

#include <memory>

#include "data/core/CharacterDataTables.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"

namespace Orvex::Config::BattlePointTest {

// The character record's supporter questions answered from the published supporter and supporter
// experience tables; installed for the lifetime of the object.
class GearRecordTables final : public Data::CharacterDataTables {
public:
    std::uint32_t SupporterQuality(std::uint32_t id) const override {
        return static_cast<std::uint32_t>(SupportTable::GetQuality(Row(id)));
    }
    std::uint32_t SupporterStartRank(std::uint32_t id) const override {
        return Row(id).startrank();
    }
    std::uint32_t SupporterStartLv(std::uint32_t id) const override { return Row(id).startlv(); }
    std::uint32_t SupporterTalentSkill(std::uint32_t id) const override {
        return Row(id).skill().talentskill();
    }
    std::uint32_t GetNeededExpByRank(std::uint32_t quality, std::uint32_t rank) const override {
        return SupportUpgradeTable::Instance()->GetNeededExpByRank(quality, rank);
    }
    std::uint32_t GetRankByTotalExp(std::uint32_t quality, std::uint32_t exp) const override {
        return SupportUpgradeTable::Instance()->GetRankByTotalExp(quality, exp);
    }

private:
    static const OneSupporter& Row(std::uint32_t id) {
        return SupportTable::Instance()->GetSupporterConfigById(id);
    }
};

struct InstalledGearRecordTables {
    InstalledGearRecordTables() {
        Data::CharacterDataTables::Install(std::make_shared<GearRecordTables>());
    }
    ~InstalledGearRecordTables() { Data::CharacterDataTables::Install(nullptr); }
};

}  // namespace Orvex::Config::BattlePointTest
