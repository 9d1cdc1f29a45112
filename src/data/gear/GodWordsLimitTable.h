// The god-word level limits: per level the unlock condition of evolving a god word to it, and the
// highest god-word level.
#pragma once

#include <cstdint>

#include "Configs/GodWordsLimit.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
class IUnlockConditions;
}  // namespace Orvex::Data

namespace Orvex::Config {

class GodWordsLimitTable final : public ConfigSingleton<GodWordsLimitTable, GodWordsLimit> {
public:
    ORVEX_CONFIG_TABLE(GodWordsLimitTable)

    // The god-word level cap (system limits, else this table's largest level, else 1).
    static std::uint32_t MaxLevel();
    // Throws "没有等级为<level>的神语限制配置".
    const OneGodWordLimit& GetGodWordLimitConfig(std::uint32_t level) const {
        return RowOrThrow(level, "没有等级为", "的神语限制配置");
    }
    // Whether the character meets the row's condition (Unlock with UnlockParam; 0 always holds).
    static bool CanUnlock(const OneGodWordLimit& row, const Data::ICharacterData& cData,
                          const Data::IUnlockConditions& conditions);
};

}  // namespace Orvex::Config
