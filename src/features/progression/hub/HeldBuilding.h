// The hub's view of the player's building records: one record by id, the record as the building
// table reads it.
#pragma once

#include <memory>
#include <optional>

#include "data/progression/IBuildingData.h"
#include "state/model/UserData.h"
#include "state/records/BuildingData.h"

namespace Orvex::Hub {

// The player's record of building `id`, else null.
inline std::shared_ptr<Data::BuildingData> FindHeldBuilding(std::uint32_t id) {
    const auto& all = *Data::UserData::Instance().Buildings();
    for (int i = 0; i < all.Count(); ++i)
        if (all[i] && all[i]->ID() == id)
            return all[i];
    return nullptr;
}

// The held record as the building table reads it; the zero date stands for unset.
class HeldBuilding final : public Data::IBuildingData {
public:
    explicit HeldBuilding(const Data::BuildingData& b) : _b(b) {}
    std::uint32_t ID() const override { return _b.ID(); }
    std::uint32_t GetLevel() const override { return _b.Level()->Value(); }
    std::int32_t GetExpendTimes() const override { return _b.ExpandTimes()->Value(); }
    std::optional<platform::DateTime> GetLastRewardTime() const override {
        return Set(_b.LastRewardTime());
    }
    // While an upgrade runs its end time is the planned one: no upgrade has ended since it began.
    std::optional<platform::DateTime> GetLastEndUpgradeTime() const override {
        if (_b.StartUpgradeTime() != platform::DateTime())
            return std::nullopt;
        return Set(_b.EndUpgradeTime());
    }

private:
    static std::optional<platform::DateTime> Set(platform::DateTime t) {
        if (t == platform::DateTime())
            return std::nullopt;
        return t;
    }
    const Data::BuildingData& _b;
};

}  // namespace Orvex::Hub
