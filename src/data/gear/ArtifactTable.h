// The hero artifact table: every artifact by its ID, the permanent ones in table order, and per row
// the base buffs, the attribute rows its levels pass through, upgrade costs and container skills,
// with the skills and attribute skills in force at an artifact level.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/Artifact.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/gear/ArtifactType.h"

namespace Orvex::Data {
class ICharacterData;
class IUnlockConditions;
}  // namespace Orvex::Data

namespace Orvex::Config {

class ArtifactTable final : public ConfigSingleton<ArtifactTable, Artifact> {
public:
    ORVEX_CONFIG_TABLE(ArtifactTable)

    using Ids = std::vector<std::uint32_t>;
    // Skill id to its level, in insertion order, each id once (a short list, read in order).
    using LevelsById = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    // (attribute row number, the row's own level)
    using NumberAndLevel = std::pair<std::uint32_t, std::uint32_t>;

    // Prepares every row and indexes the rows by their ID field (an ID twice fails); the permanent
    // rows' keys in table order.
    void Prepare() override;

    // The row whose ID field is id; throws "没有id为<id>的神器".
    const OneArtifact& GetOneArtifactConfig(std::uint32_t id) const;
    // The Contents keys of the permanent rows.
    const Ids& GetAllArtifactsId() const { return _allArtifacts; }

    // Row operations.
    static ArtifactType GetArtifactType(const OneArtifact& row) {
        return static_cast<ArtifactType>(row.type());
    }
    static std::uint32_t GetId(const OneArtifact& row) { return row.id(); }
    std::string GetName(const OneArtifact& row) const { return GetTranslation(row.name()); }
    std::string GetDescription(const OneArtifact& row) const { return GetTranslation(row.desc()); }
    static const std::string& GetIcon(const OneArtifact& row) { return row.icon(); }
    static const std::string& GetModuleName(const OneArtifact& row) { return row.mod(); }
    static std::uint32_t GetUnlockId(const OneArtifact& row) { return row.unlock().unlockid(); }
    static std::uint32_t GetUnlockValue(const OneArtifact& row) {
        return row.unlock().unlockvalue();
    }
    // AttackValue then Features, zeros included.
    const Ids& GetAllBaseBuffs(const OneArtifact& row) const { return Prepared(row).allBuff; }
    // Throws "没有第<number>级属性".
    const OneArtifact::OneLevelAttribute& GetAttributeByNumber(const OneArtifact& row,
                                                               std::uint32_t number) const;
    // Throws "没有等级为<level>的神器升级信息".
    const OneArtifact::UpgradeCfg& GetUpgradeCostByLevel(const OneArtifact& row,
                                                         std::uint32_t level) const;
    // Throws "神器为<level>级获得的特性无法找到" for a level no attribute row covers.
    NumberAndLevel GetAttributeNumberAndLevelByArtifactLevel(const OneArtifact& row,
                                                             std::uint32_t artifactLevel) const;
    // The attribute skill ids (Buff lists) in force at artifactLevel: earlier rows at their full
    // Level, the current row at the level reached in it; zeros skipped, an id twice fails.
    LevelsById GetAllAttributesByArtifactLevel(const OneArtifact& row,
                                               std::uint32_t artifactLevel) const;
    // The same over the Skill lists.
    LevelsById GetAllSkillsByArtifactLevel(const OneArtifact& row,
                                           std::uint32_t artifactLevel) const;
    // The first Skill entry of the first attribute row; std::out_of_range when there is none.
    static std::uint32_t GetShowSkill(const OneArtifact& row);
    // Whether the artifact's unlock condition holds for the character; a row without Unlock reads as
    // condition 0 (always met).
    static bool CanUnlock(const OneArtifact& row, const Data::ICharacterData& cData,
                          const Data::IUnlockConditions& conditions);
    // OneLevelAttribute.IsSkill: the row's first Skill entry is not 0; std::out_of_range for no entry.
    static bool IsSkill(const OneArtifact::OneLevelAttribute& attribute);
    // Throws "id为<ID>的神器没有等级为<level>时的skill container 配置".
    std::uint32_t GetContainerSkillIdByLevel(const OneArtifact& row, std::uint32_t level) const;

private:
    struct PreparedRow {
        Ids allBuff;  // _allBuff
        std::unordered_map<std::uint32_t, const OneArtifact::OneLevelAttribute*>
            attributes;  // _cachedAttributes
        std::unordered_map<std::uint32_t, NumberAndLevel>
            byArtifactLevel;  // _cachedAttributeByArtifactLevel
        std::unordered_map<std::uint32_t, const OneArtifact::UpgradeCfg*>
            upgradeCost;  // _cachedUpgradeCost
        std::unordered_map<std::uint32_t, std::uint32_t>
            containers;  // _cachedAtrifactSkillContainer
    };
    static PreparedRow PrepareRow(const OneArtifact& row);
    const PreparedRow& Prepared(const OneArtifact& row) const;
    LevelsById AllByArtifactLevel(const OneArtifact& row, std::uint32_t artifactLevel,
                                  bool skills) const;

    std::unordered_map<const OneArtifact*, PreparedRow> rows_;
    std::unordered_map<std::uint32_t, const OneArtifact*> _cachedArtifacts;
    Ids _allArtifacts;
};

}  // namespace Orvex::Config
