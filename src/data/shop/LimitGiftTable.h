// The limited gifts: one-time offers that unlock on a condition and stay on sale for Time minutes
// after the record's UnlockTime; looked up by id or by an item they contain.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/LimitGift.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/DateTime.h"

namespace Orvex::Data {
class ICharacterData;
class IUnlockConditions;
class LimitGiftProto;
}  // namespace Orvex::Data

namespace Orvex::Config {

class LimitGiftTable final : public ConfigSingleton<LimitGiftTable, LimitGift> {
public:
    ORVEX_CONFIG_TABLE(LimitGiftTable)

    // Per row its key; never fails.
    void Prepare() override;

    // The row of id, or null.
    const OneLimitGift* GetLimitGiftConfig(std::uint32_t id) const {
        const auto* entry = Contents().Find(id);
        return entry ? &entry->value() : nullptr;
    }
    // The first row in stored order whose rewards hold the item, or null.
    const OneLimitGift* GetGiftWithItem(std::uint32_t item) const;
    // The row's key (its place in Contents).
    std::uint32_t Key(const OneLimitGift& row) const;

    static bool CanUnlock(const OneLimitGift& row, const Data::ICharacterData& cData,
                          const Data::IUnlockConditions& conditions);

    // On sale: the record's row exists, it is not bought and now is at or before UnlockTime + Time
    // minutes (now on the server-synchronised clock, UTC).
    bool IsAvailable(const Data::LimitGiftProto& record, platform::DateTime now) const;
    static platform::DateTime Deadline(const OneLimitGift& row, const Data::LimitGiftProto& record);

private:
    std::unordered_map<const OneLimitGift*, std::uint32_t> _keys;
};

}  // namespace Orvex::Config
