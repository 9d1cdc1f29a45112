/*
 * Joins a build entry to its config row and keeps the outcome of the last filter pass. ApplyFilter
 * sets the match afresh while ApplyMark can only narrow it, so the quality filter has to run
 * first.
 */
#include "state/records/ArtifactBuildInfoData.h"

#include <stdexcept>

#include "DataStructs/UserData.pb.h"
#include "data/gear/SupportArtifactTable.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

ArtifactBuildInfoData::ArtifactBuildInfoData(std::shared_ptr<ArtifactBuildInfo> info)
    : _data(std::move(info)) {
    if (!_data)
        throw std::invalid_argument("ArtifactBuildInfoData: no entry");
    auto table = Config::SupportArtifactTable::Instance();
    if (!table)
        throw std::logic_error("the supporter artifact (SupportArtifact) table is not loaded");
    const auto& row = table->GetSupporterArtifactConfig(_data->eid());
    // Points at the row but shares ownership of the whole table, which keeps the table alive as
    // long as this wrapper holds the row.
    _cfg = std::shared_ptr<const Config::OneSupporterArtifactConfig>(std::move(table), &row);
}

bool ArtifactBuildInfoData::IsMarked() const {
    return UserData::Instance().CachedMarkedBuildInfos().contains(_data->id());
}

void ArtifactBuildInfoData::ApplyFilter(const QualityFilter& quality) {
    const auto it = quality.find(_cfg->rank());
    _isMatch = it == quality.end() || it->second;
}

void ArtifactBuildInfoData::ApplyMark(bool onlyMarked) {
    // An entry the quality filter rejected stays rejected even when it is marked.
    if (onlyMarked)
        _isMatch = _isMatch && IsMarked();
}

std::int32_t ArtifactBuildInfoData::GetSortOrder(SortType type) const {
    switch (type) {
        case SortType::ID:
            return static_cast<std::int32_t>(_data->id());
        case SortType::Special:
            return _data->finishtime();
        default:
            return 0;
    }
}

}  // namespace Orvex::Data
