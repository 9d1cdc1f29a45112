// The config-table rules of other data areas that the character record's operations and view answers
// call (supporters, supporter upgrade, artifacts, gems, items, hero upgrade, activity shops). The
// built-in answers read the published tables (an unloaded table is a std::logic_error naming it);
// a rule whose table is not in the build yet fails the same way until that area lands. Tests install
// stand-ins.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Orvex::Data {

class ICharacterData;

class CharacterDataTables {
public:
    // The first turn of an activity shop's config row: its turn number and the ids of its goods.
    struct ShopTurn {
        std::int32_t Turn = 0;
        std::vector<std::uint32_t> Goods;
    };

    virtual ~CharacterDataTables() = default;

    // Support.GetSupporterConfigById(id): the row's Quality, StartRank, StartLv and Skill.TalentSkill.
    virtual std::uint32_t SupporterQuality(std::uint32_t supporterId) const;
    virtual std::uint32_t SupporterStartRank(std::uint32_t supporterId) const;
    virtual std::uint32_t SupporterStartLv(std::uint32_t supporterId) const;
    virtual std::uint32_t SupporterTalentSkill(std::uint32_t supporterId) const;
    // SupportUpgrade.GetNeededExpByRank, GetRankByTotalExp, GetMaxExp.
    virtual std::uint32_t GetNeededExpByRank(std::uint32_t quality, std::uint32_t rank) const;
    virtual std::uint32_t GetRankByTotalExp(std::uint32_t quality, std::uint32_t exp) const;
    virtual std::uint32_t GetMaxExp(std::uint32_t quality, std::uint32_t level,
                                    std::uint32_t supporterId,
                                    const ICharacterData& character) const;
    // Artifact.GetOneArtifactConfig(id).AddBuffLevel.
    virtual std::uint32_t ArtifactAddBuffLevel(std::uint32_t artifactId) const;
    // Gem.GetGemsIdBeyondLevel(level): ids of the gems of at least that level.
    virtual std::vector<std::uint32_t> GetGemsIdBeyondLevel(std::uint32_t level) const;
    // Item.GetAllItemsOfType(type), as the rows' item ids.
    virtual std::vector<std::uint32_t> GetItemIdsOfType(std::uint32_t type) const;
    // HeroUpgrade.GetRankByTotalExp(level, exp) and GetMaxRank(level).
    virtual std::uint32_t GetHeroRankByTotalExp(std::uint32_t level, double exp) const;
    virtual std::uint32_t GetHeroMaxRank(std::uint32_t level) const;
    // ActivityShop.GetBigActivityConfig(type)'s first turn; none when the type has no row or no turns.
    virtual std::optional<ShopTurn> GetActivityShopFirstTurn(std::uint32_t type) const;

    // The installed implementation, else the built-in one. Main thread.
    static const CharacterDataTables& Current();
    // Installs an implementation; null restores the built-in one.
    static void Install(std::shared_ptr<const CharacterDataTables> tables);
};

}  // namespace Orvex::Data
