// One entry of the smithy's build list as the list shows it: the entry, its artifact's config row,
// the last filter pass and whether the player has marked it. The wrapper shares the entry with the
// reply or the store's collection that holds it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "state/model/SortType.h"

namespace Orvex::Config {
class OneSupporterArtifactConfig;
}

namespace Orvex::Data {

class ArtifactBuildInfo;

class ArtifactBuildInfoData final {
public:
    using QualityFilter = std::map<std::uint32_t, bool>;  // rank -> shown

    // Looks up the row of the entry's Eid: throws the table's error for a kind it lacks.
    explicit ArtifactBuildInfoData(std::shared_ptr<ArtifactBuildInfo> info);

    const ArtifactBuildInfo& Data() const { return *_data; }
    // The entry itself, as the reply or the store holds it.
    const std::shared_ptr<ArtifactBuildInfo>& Shared() const { return _data; }
    const Config::OneSupporterArtifactConfig& Cfg() const { return *_cfg; }
    bool IsMatch() const { return _isMatch; }
    // The entry's Id is a key of the store's marked cache, read now.
    bool IsMarked() const;

    // Matched unless the map holds the row's Rank with false; a rank it lacks passes.
    void ApplyFilter(const QualityFilter& quality);
    // With onlyMarked, an unmarked entry stops matching; otherwise nothing changes.
    void ApplyMark(bool onlyMarked);
    // ID: the entry's Id as a signed value; Special: its FinishTime; any other type: 0.
    std::int32_t GetSortOrder(SortType type) const;

private:
    std::shared_ptr<ArtifactBuildInfo> _data;
    std::shared_ptr<const Config::OneSupporterArtifactConfig> _cfg;  // shares the loaded table
    bool _isMatch = false;                                           // false until the first pass
};

}  // namespace Orvex::Data
