// The supporter table: every supporter by id, its rows grouped by quality and ordered by id, the
// stat buff ids per skill level, and the rules shared by all supporters (skill and captain-skill
// unlocks, the god-word part a new god word starts with).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/Support.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/gear/AttackType.h"
#include "data/gear/ElementType.h"
#include "data/gear/SupporterCareer.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class SupportTable final : public ConfigSingleton<SupportTable, Support> {
public:
    ORVEX_CONFIG_TABLE(SupportTable)

    using Rows = std::vector<const OneSupporter*>;
    using RowsById = std::map<std::uint32_t, const OneSupporter*>;

    static constexpr std::uint32_t MAX_SKILL_LEVEL = 5;
    // Evolution level at which skill index 0 and 1 unlock, and the rank needed at exactly that level.
    static constexpr std::array<std::uint32_t, 2> SkillUnlockLevel{1, 3};
    static constexpr std::array<std::uint32_t, 2> SkillUnlock{0, 120};
    static constexpr std::array<std::uint32_t, 2> CaptainSkillUnlockLevel{2, 4};
    static constexpr std::array<std::uint32_t, 2> CaptainSkillUnlock{60, 180};

    // Gives every row its key, groups the rows by quality (table order) and orders them by id.
    void Prepare() override;

    // Throws "为找到Id为<id>的支援者信息。".
    const OneSupporter& GetSupporterConfigById(std::uint32_t id) const {
        return RowOrThrow(id, "为找到Id为", "的支援者信息。");
    }
    // The cached rows of that quality; throws "没有品质为<quality>+的支援者".
    const Rows& GetSupportersByQuality(std::int32_t quality) const;
    // Every row, enumerated in ascending id.
    const RowsById& GetSupportersOrderById() const { return _cachedSupportersOrderById; }

    // Skill index 0 (active) or 1 (passive) at evolution level and rank; any other index: false.
    static bool IsSkillUnlocked(std::uint32_t level, std::uint32_t rank, std::int32_t index);
    static bool IsCaptainSkillUnlocked(std::uint32_t level, std::uint32_t rank, std::int32_t index);

    // Row operations.
    std::uint32_t GetId(const OneSupporter& row) const;  // 0 for a row this table did not prepare
    std::string GetName(const OneSupporter& row) const { return GetTranslation(row.realname()); }
    std::string GetDescription(const OneSupporter& row) const { return GetTranslation(row.des()); }
    static const std::string& GetCommonAni(const OneSupporter& row) { return row.ani(); }
    static const std::string& GetDrawAni(const OneSupporter& row) { return row.ani(); }
    static std::int32_t GetQuality(const OneSupporter& row) { return row.quality(); }
    static ElementType GetElementType(const OneSupporter& row) {
        return static_cast<ElementType>(row.element());
    }
    static SupporterCareer GetCareer(const OneSupporter& row) {
        return static_cast<SupporterCareer>(row.career());
    }
    static AttackType GetAtkType(const OneSupporter& row) {
        return static_cast<AttackType>(row.atktype());
    }
    static std::uint32_t GetMinLevel(const OneSupporter&) { return 0; }
    // The highest evolution level the supporter can reach for this player (evolution table; a
    // supporter without an evolution row throws there).
    std::uint32_t GetMaxLevel(const OneSupporter& row, const Data::ICharacterData& cData) const;
    // The buff id of the list entry for skillLevel, the last entry serving every higher level. Skill
    // level 0 throws "Invaild argument: skillLevel should not be 0"; an empty list fails with
    // std::out_of_range.
    static std::uint32_t GetAttack(const OneSupporter& row, std::uint32_t skillLevel);
    static std::uint32_t GetSkillPower(const OneSupporter& row, std::uint32_t skillLevel);
    static std::uint32_t GetLife(const OneSupporter& row, std::uint32_t skillLevel);
    static std::uint32_t GetCrit(const OneSupporter& row, std::uint32_t skillLevel);
    // AtkType + 2 × Career − 2, in unsigned arithmetic.
    static std::uint32_t GetDefaultGodWordEid(const OneSupporter& row) {
        return static_cast<std::uint32_t>(row.atktype()) +
               2u * static_cast<std::uint32_t>(row.career()) - 2u;
    }

private:
    std::unordered_map<std::int32_t, Rows> _cachedSupportersByQuality;
    RowsById _cachedSupportersOrderById;
    std::unordered_map<const OneSupporter*, std::uint32_t> SupporterId;
};

}  // namespace Orvex::Config
