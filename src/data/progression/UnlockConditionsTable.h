// The unlock conditions: each condition id measures one thing of a character against a required value
// (usually the parameter) and compares them by the row's relation; the description texts; the way
// towards a condition. Implements the promotion rules' IUnlockConditions.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Configs/UnlockConditions.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/hero/IUnlockConditions.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class UnlockConditionsTable final : public ConfigSingleton<UnlockConditionsTable, UnlockConditions>,
                                    public Data::IUnlockConditions {
public:
    ORVEX_CONFIG_TABLE(UnlockConditionsTable)

    using Comparer = std::function<bool(std::uint32_t source, std::uint32_t target)>;

    // The buildings conditions 1300 to 1305 read, by position.
    static inline std::array<std::uint32_t, 6> BuildingIds{};
    // The supporters conditions 1500-1515, 1700-1715 and 1900-1915 read, by position: the first
    // sixteen ids of the supporter table, filled when it loads (InstallProgressionSources); a
    // position past the end is unmet.
    static inline std::vector<std::uint32_t> SpIds;

    void Prepare() override { BuildingIds = {3, 4, 5, 6, 1, 2}; }

    // Whether the character meets condition unlockId with param; current and total receive the measured
    // and the required value on every path that returns. "没有Id为<id>的解锁条件" for an id without row.
    bool CanUnlock(const Data::ICharacterData& characterData, std::uint32_t unlockId,
                   std::uint32_t& current, std::uint32_t& total,
                   Data::UnlockParam param = std::nullopt) const;
    bool CanUnlock(const Data::ICharacterData& characterData, std::uint32_t unlockId,
                   Data::UnlockParam param) const override;

    // The comparison step: the comparer's answer, else relation 1 to 5 on unsigned values, else none.
    static std::optional<bool> Compare(std::uint32_t relation, std::uint32_t source,
                                       std::uint32_t target, const Comparer& comparer = nullptr);

    // The condition's text with its parameter (3000: the supporter's name; 3001: the item's source text).
    std::string GetUnlockDescription(std::uint32_t unlockId,
                                     Data::UnlockParam param = std::nullopt) const;
    std::string GetUnlockDescriptionWithoutTranslation(
        std::uint32_t unlockId, Data::UnlockParam param = std::nullopt) const;
    std::uint32_t GetGuideMenuId(std::uint32_t unlockId) const {
        return Row(unlockId).guidetomenu();
    }

private:
    const OneUnlockCondition& Row(std::uint32_t unlockId) const {
        return RowOrThrow(unlockId, "没有Id为", "的解锁条件");
    }
    std::string Describe(std::uint32_t unlockId, Data::UnlockParam param, bool translate) const;
};

}  // namespace Orvex::Config
