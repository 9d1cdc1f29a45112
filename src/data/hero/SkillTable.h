// The skill table: every skill of heroes, supporters and monsters by config id, with the row
// operations the battle, the screens and combat power read (values by level, parameters and filled
// descriptions, container children). Also the table's translation source for skill texts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/Skill.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class SkillTable final : public ConfigSingleton<SkillTable, Skill> {
public:
    ORVEX_CONFIG_TABLE(SkillTable)

    // Gives every row its key as config id, in file order.
    void Prepare() override;

    // The row stored under id; throws "无法找到id为<id>的技能配置信息".
    const OneSkill& GetSkillInfoById(std::uint32_t id) const {
        return RowOrThrow(id, "无法找到id为", "的技能配置信息");
    }

    // Row operations that need the table: the row's key, and its texts through the translation hook.
    std::uint32_t GetConfigId(const OneSkill& row) const;  // 0 for a row this table did not prepare
    std::string GetName(const OneSkill& row) const { return GetTranslation(row.name()); }
    std::string GetDescriptionWithoutFormat(const OneSkill& row) const {
        return GetTranslation(row.description());
    }
    // The translated description with the parameters of GetParams(level, order) filled in; a
    // placeholder past the parameters stays as written (and is logged).
    std::string GetDescription(const OneSkill& row, std::uint32_t level, std::uint32_t order) const;

    // Row operations on the row alone.
    // Value then StaticValue of the group of that order at that level; when either is missing, the
    // first group of the first level. A row without levels or groups fails.
    static std::vector<float> GetParams(const OneSkill& row, std::uint32_t level,
                                        std::uint32_t order);
    // Parameter index of the first group of that level; 0 on any miss.
    static float GetSkillValueByIndex(const OneSkill& row, std::uint32_t level, std::int32_t index);
    // Every child config id of the stages (passives, then the active), first occurrence kept, 0 left out.
    static std::vector<std::uint32_t> GetContainerIds(const OneSkill& row);
    static std::uint32_t GetSkillId(const OneSkill& row) { return row.skillid(); }
    static const std::string& GetIconName(const OneSkill& row) { return row.icon(); }
    static float GetCoolDown(const OneSkill& row) { return row.cooldown(); }
    static float GetRange(const OneSkill& row) { return row.range(); }
    static float GetCastTime(const OneSkill& row) { return row.casting(); }
    static std::uint32_t GetCastingType(const OneSkill& row) { return row.castingtype(); }
    static bool GetInterruptable(const OneSkill& row) { return row.interruptable() != 0; }
    static const google::protobuf::RepeatedPtrField<OneSkill::SkillProperty>& GetSkillProperties(
        const OneSkill& row) {
        return row.properties();
    }
    // A new list of the row's own area entries.
    static std::vector<const OneSkill::AreaInfo*> GetSkillArea(const OneSkill& row);

private:
    std::unordered_map<const OneSkill*, std::uint32_t> configKeys_;  // configKey of each row
};

}  // namespace Orvex::Config
