// The supporter experience table: per supporter quality the experience steps of its ranks, and the
// answers over them (the rank a total reaches, where a rank begins, a rank's span, the progress
// within a rank), with the fixed experience of the experience items.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>

#include "Configs/SupportUpgrade.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class PromotionConfigTable;
class SupportEvolveTable;
class SupportTable;

class SupportUpgradeTable final : public ConfigSingleton<SupportUpgradeTable, SupportUpgrade> {
public:
    ORVEX_CONFIG_TABLE(SupportUpgradeTable)

    static constexpr std::uint32_t SMALL_EXP_POTION = 105001;
    static constexpr std::uint32_t MIDDLE_EXP_POTION = 105002;
    static constexpr std::uint32_t LARGE_EXP_POTION = 105003;
    static constexpr std::uint32_t SMALL_EXP_COUNT = 20;
    static constexpr std::uint32_t MIDDLE_EXP_COUNT = 80;
    static constexpr std::uint32_t LARGE_EXP_COUNT = 200;

    // The prepared steps of one quality (_cachedExpRank, _cachedRankExp, MinRank, MaxRank).
    class Ranks {
    public:
        Ranks() = default;
        // An empty list, or a Rank or an Exp listed twice, fails.
        explicit Ranks(const SupporterUpgradeEntry& row);
        std::uint32_t MinRank() const { return _minRank; }
        std::uint32_t MaxRank() const { return _maxRank; }
        // 1 below the lowest step, MaxRank from the highest step on, else the rank under the first Exp
        // strictly above exp.
        std::uint32_t GetRank(std::uint32_t exp) const;
        // The Exp of rank - 1, or 0 when that rank is not listed.
        std::uint32_t GetNeededExpOfRank(std::uint32_t rank) const;
        // Throws "未能找到等级<rank>的升级配置" for a rank not listed.
        std::uint32_t GetNeededExpOfUpgrade(std::uint32_t rank) const;
        std::uint32_t GetCurrentExpByTotalExp(std::uint32_t exp) const;

    private:
        std::map<std::uint32_t, std::uint32_t> _cachedExpRank;  // Exp -> Rank, ascending Exp
        std::map<std::uint32_t, std::uint32_t> _cachedRankExp;  // Rank -> Exp, ascending Rank
        std::uint32_t _minRank = 0;
        std::uint32_t _maxRank = 0;
    };

    // Prepares every quality's steps; an empty table fails (no highest rank of all).
    void Prepare() override;

    // Per-quality answers; a quality the table lacks fails with the key-not-found error.
    std::uint32_t GetRankByTotalExp(std::uint32_t quality, std::uint32_t exp) const {
        return Of(quality).GetRank(exp);
    }
    std::uint32_t GetNeededExpByRank(std::uint32_t quality, std::uint32_t rank) const {
        return Of(quality).GetNeededExpOfRank(rank);
    }
    std::uint32_t GetNeededExpOfUpgrade(std::uint32_t quality, std::uint32_t rank) const {
        return Of(quality).GetNeededExpOfUpgrade(rank);
    }
    std::uint32_t GetCurrentExpByTotalExp(std::uint32_t quality, std::uint32_t exp) const {
        return Of(quality).GetCurrentExpByTotalExp(exp);
    }
    std::uint32_t GetMinRank(std::uint32_t quality) const { return Of(quality).MinRank(); }
    std::uint32_t GetMaxRank(std::uint32_t quality) const { return Of(quality).MaxRank(); }
    // The rank cap the player's promotion stage sets for every supporter: its MaxSupporterRank, or the
    // highest rank of all when the stage sets none (promotion table).
    // The published tables answer unless given.
    std::uint32_t GetMaxRankByUser(const Data::ICharacterData& cData) const;
    std::uint32_t GetMaxRankByUser(const Data::ICharacterData& cData,
                                   const PromotionConfigTable& promotion) const;
    // The highest total experience supporter id may hold at evolution level: the start of the lower of
    // its evolution rank cap (evolution table) and the player's cap.
    std::uint32_t GetMaxExp(std::uint32_t quality, std::uint32_t level, std::uint32_t id,
                            const Data::ICharacterData& cData) const;
    std::uint32_t GetMaxExp(std::uint32_t quality, std::uint32_t level, std::uint32_t id,
                            const Data::ICharacterData& cData, const SupportEvolveTable& evolve,
                            const SupportTable& supporters,
                            const PromotionConfigTable& promotion) const;
    // The same with the evolution rank cap alone.
    std::uint32_t GetMaxExpWithoutUserLevel(std::uint32_t quality, std::uint32_t level,
                                            std::uint32_t id) const;
    // The highest MaxRank over all qualities (_maxRankOfAll).
    std::uint32_t MaxRankOfAll() const { return _maxRankOfAll; }
    // The prepared steps of one of this table's rows.
    const Ranks& GetRanks(const SupporterUpgradeEntry& row) const;

    // Experience one item gives a supporter: the three potions, else GetStoryExpCount.
    static std::uint32_t GetExpCountByItemId(std::uint32_t itemId);
    // Experience of one story experience item; 0 for any other item.
    static std::uint32_t GetStoryExpCount(std::uint32_t id);

private:
    const Ranks& Of(std::uint32_t quality) const { return GetRanks(Contents().At(quality)); }

    std::unordered_map<const SupporterUpgradeEntry*, Ranks> ranks_;
    std::uint32_t _maxRankOfAll = 0;
};

}  // namespace Orvex::Config
