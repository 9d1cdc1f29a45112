/*
 * Wraps an artifact record with its kind's table row, so lists can filter and sort it. The row is
 * looked up once, by EID, on construction. Filtering takes two steps: ApplyFilter decides the
 * match afresh from quality and career, then ApplySlot can only narrow it.
 */
#include "state/records/SupporterArtifactDataForUI.h"

#include <algorithm>

#include "data/gear/SupportArtifactTable.h"
#include "state/records/SupporterArtifactData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(SupporterArtifactDataForUI, ORVEX_SUPPORTER_ARTIFACT_DATA_FORUI_MEMBERS)

SupporterArtifactDataForUI::SupporterArtifactDataForUI() {
    InitMembersOnce();
    CreateMembers();
}

SupporterArtifactDataForUI::SupporterArtifactDataForUI(std::shared_ptr<SupporterArtifactData> data)
    : SupporterArtifactDataForUI() {
    Data_ = std::move(data);
    const auto table = Config::SupportArtifactTable::Instance();
    if (!Data_ || !table)
        return;
    if (const auto* entry = table->Contents().Find(Data_->EID()))
        _cfg = table->Keep(entry->value());
}

std::shared_ptr<SupporterArtifactDataForUI> SupporterArtifactDataForUI::Preview(
    std::uint32_t kindId) {
    auto piece = std::make_shared<SupporterArtifactData>();
    // Kind 12 gets ID 120000 and EID 12; the EID is what the constructor looks up.
    piece->SetID(kindId * 10000);
    piece->SetEID(kindId);
    piece->Level()->SetValue(1);
    return std::make_shared<SupporterArtifactDataForUI>(std::move(piece));
}

void SupporterArtifactDataForUI::ApplyFilter(const QualityFilter& quality, const ElementFilter&,
                                             const CareerFilter& career) {
    if (!_cfg) {
        _isMatch = false;
        return;
    }
    // Only an explicit false rejects: with {3: false}, rank 3 fails and rank 4 passes.
    const auto says = [](const auto& map, auto key) {
        const auto found = map.find(key);
        return found == map.end() || found->second;
    };
    // An empty quality map lets every rank through, but an empty career map matches nothing.
    _isMatch = says(quality, static_cast<std::uint32_t>(_cfg->rank())) && !career.empty() &&
               says(career, Config::SupportArtifactTable::GetCareer(*_cfg));
}

void SupporterArtifactDataForUI::ApplySlot(const std::vector<std::uint32_t>& slots) {
    // An earlier mismatch stays one, so a new filter round has to start with ApplyFilter.
    if (_isMatch)
        _isMatch = _cfg && std::find(slots.begin(), slots.end(), _cfg->slot()) != slots.end();
}

std::int32_t SupporterArtifactDataForUI::GetSortOrder(SortType type) const {
    switch (type) {
        case SortType::Special:
            return InBattle_ ? 1 : 0;
        case SortType::Rank:
            return Data_ ? static_cast<std::int32_t>(Data_->GetLevel()) : 0;
        case SortType::Quality:
            return _cfg ? _cfg->rank() : 0;
        case SortType::ID:
            // Needs the row as well as the record, so a kind the table lacks sorts as 0.
            return Data_ && _cfg ? static_cast<std::int32_t>(Data_->EID()) : 0;
        default:
            return 0;
    }
}

}  // namespace Orvex::Data
