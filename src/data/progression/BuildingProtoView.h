// A building record read as IBuildingData: timestamps that are absent, or the zero instant the
// player store writes for "never", read as nothing.
#pragma once

#include "DataStructs/UserData.pb.h"
#include "data/progression/IBuildingData.h"

namespace Orvex::Data {

// Keeps only a pointer to the record, so the record must outlive the view, and later changes to it
// show in the next read.
class BuildingProtoView final : public IBuildingData {
public:
    explicit BuildingProtoView(const BuildingProto& record) : _record(&record) {}

    std::uint32_t ID() const override { return _record->id(); }
    std::uint32_t GetLevel() const override { return _record->level(); }
    std::int32_t GetExpendTimes() const override { return _record->expandtimes(); }
    std::optional<platform::DateTime> GetLastRewardTime() const override {
        return Instant(_record->has_lastrewardtime(), _record->lastrewardtime());
    }
    std::optional<platform::DateTime> GetLastEndUpgradeTime() const override {
        return Instant(_record->has_endupgradetime(), _record->endupgradetime());
    }

private:
    // Presence is tested first because protobuf hands out a default stamp for an unset field,
    // which would read as the Unix epoch, a real instant. Without the MinValue test,
    // BuildingTable::GetRewardCount would count hours from the minimum instant and report a full
    // store for a building never collected from.
    static std::optional<platform::DateTime> Instant(bool present,
                                                     const google::protobuf::Timestamp& stamp) {
        if (!present)
            return std::nullopt;
        const platform::DateTime t =
            platform::DateTime::FromTimestamp(stamp.seconds(), stamp.nanos());
        if (t == platform::DateTime::MinValue())
            return std::nullopt;
        return t;
    }

    const BuildingProto* _record;
};

}  // namespace Orvex::Data
