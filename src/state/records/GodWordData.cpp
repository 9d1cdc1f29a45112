/*
 * Gives a god word its change stream, sort keys and filter result. SuitCareer looks the suit up by
 * Eid at each call and serves both sorting by profession and filtering. ApplyFilter leaves its
 * answer in _isMatch, which IsMatch reads and which stays false until the first filter pass.
 */
#include "state/records/GodWordData.h"

#include <algorithm>

#include "data/gear/GodWordsTable.h"
#include "data/idle/TowerLoadedTable.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(GodWordData, ORVEX_GOD_WORD_DATA_MEMBERS)

GodWordData::GodWordData() {
    InitMembersOnce();
    CreateMembers();
}

GodWordData::~GodWordData() = default;

platform::rx::Observable<platform::rx::Unit> GodWordData::ObserveChanges() const {
    return Level_->AsUnitObservable().Merge(
        Inserted1_->AsUnitObservable(), Inserted2_->AsUnitObservable(),
        Inserted3_->AsUnitObservable(), Inserted4_->AsUnitObservable(),
        Inserted5_->AsUnitObservable(), Inserted6_->AsUnitObservable());
}

std::uint32_t GodWordData::SuitCareer() const {
    return Config::TowerLoadedTable::Of<Config::GodWordsTable>()
        ->GetGodWordSuitConfig(Eid())
        .career();
}

std::int32_t GodWordData::GetSortOrder(SortType type) const {
    switch (type) {
        // Slots 1, 3 and 4 inserted give 3, whichever slots they are.
        case SortType::Special: {
            const auto slots = GetInsertState();
            return static_cast<std::int32_t>(std::count(slots.begin(), slots.end(), true));
        }
        case SortType::Rank:
            return static_cast<std::int32_t>(GetLevel());
        case SortType::Profession:
            return static_cast<std::int32_t>(SuitCareer());
        default:
            return 0;
    }
}

void GodWordData::ApplyFilter(const CareerFilter* careers) {
    if (!careers) {
        _isMatch = true;
        return;
    }
    // With a map of one career set to false, suits of that career drop out and suits of careers it
    // lacks still match.
    const auto found = careers->find(static_cast<Config::SupporterCareer>(SuitCareer()));
    _isMatch = found == careers->end() || found->second;
}

}  // namespace Orvex::Data
