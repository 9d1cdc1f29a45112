/*
 * Finds gift rows and decides whether a player's gift record is still on sale. Prepare maps each
 * row's address to its key, so Key depends on Prepare having run and on a reference into this
 * table; a copied row has no entry.
 */
#include "data/shop/LimitGiftTable.h"

#include "DataStructs/UserData.pb.h"
#include "data/hero/IUnlockConditions.h"
#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

const OneLimitGift* LimitGiftTable::GetGiftWithItem(std::uint32_t item) const {
    for (const auto& e : Contents()) {
        for (const auto& reward : e.value().reward()) {
            if (reward.item() == item)
                return &e.value();
        }
    }
    return nullptr;
}

void LimitGiftTable::Prepare() {
    _keys.clear();
    for (const auto& e : Contents())
        _keys[&e.value()] = e.key();
}

std::uint32_t LimitGiftTable::Key(const OneLimitGift& row) const {
    return PreparedPart(_keys, row, "LimitGift row");
}

bool LimitGiftTable::CanUnlock(const OneLimitGift& row, const Data::ICharacterData& cData,
                               const Data::IUnlockConditions& conditions) {
    return conditions.CanUnlock(cData, row.unlockid(), row.param());
}

platform::DateTime LimitGiftTable::Deadline(const OneLimitGift& row,
                                            const Data::LimitGiftProto& record) {
    // A gift unlocked at 12:00 with a time of 90 has its deadline at 13:30.
    return platform::DateTime::FromTimestamp(record.unlocktime().seconds(),
                                             record.unlocktime().nanos()) +
           platform::TimeSpan::FromMinutes(row.time());
}

bool LimitGiftTable::IsAvailable(const Data::LimitGiftProto& record, platform::DateTime now) const {
    const OneLimitGift* row = GetLimitGiftConfig(record.key());
    // The null test has to come first because Deadline takes the dereferenced row. The comparison
    // includes the deadline itself.
    return row != nullptr && !record.isbought() && now <= Deadline(*row, record);
}

}  // namespace Orvex::Config
