/*
 * Reads skill rows by level, parameter order and index, and fills description texts with the
 * result. GetDescription takes its numbers from GetParams, which falls back to the row's first
 * group, while GetSkillValueByIndex answers a miss with 0. Only the config id and the translated
 * texts need the table object; the other operations work on the row alone.
 */
#include "data/hero/SkillTable.h"

#include <algorithm>
#include <stdexcept>

#include "data/hero/ConfigTextFormat.h"

namespace Orvex::Config {
namespace {

using SkillProperty = OneSkill::SkillProperty;
using SkillValueInfo = OneSkill::SkillValueInfo;

// Searches by the stored level number, not by position; if a level is listed twice, the first
// entry wins. Null means that the level is not there.
const SkillProperty* FindLevel(const OneSkill& row, std::uint32_t level) {
    for (const auto& p : row.properties()) {
        if (p.skilllevel() == level)
            return &p;
    }
    return nullptr;
}

// Values {10, 20} with static values {5} give {10, 20, 5}. GetSkillValueByIndex counts in the same
// order, so the two must change together.
std::vector<float> ParamsOf(const SkillValueInfo& group) {
    std::vector<float> params(group.value().begin(), group.value().end());
    params.insert(params.end(), group.staticvalue().begin(), group.staticvalue().end());
    return params;
}

}  // namespace

void SkillTable::Prepare() {
    // Keys are the addresses of the stored rows, so a copy of a row is not found and gets id 0.
    configKeys_.clear();
    for (const auto& entry : Contents())
        configKeys_[&entry.value()] = entry.key();
}

std::uint32_t SkillTable::GetConfigId(const OneSkill& row) const {
    auto it = configKeys_.find(&row);
    return it == configKeys_.end() ? 0 : it->second;
}

std::string SkillTable::GetDescription(const OneSkill& row, std::uint32_t level,
                                       std::uint32_t order) const {
    const std::vector<float> params = GetParams(row, level, order);
    std::vector<platform::FormatArg> args(params.begin(), params.end());
    return ConfigTextFormat::Fill(GetDescriptionWithoutFormat(row), args);
}

std::vector<float> SkillTable::GetParams(const OneSkill& row, std::uint32_t level,
                                         std::uint32_t order) {
    if (const SkillProperty* property = FindLevel(row, level)) {
        for (const auto& group : property->skillvalue()) {
            // A negative order never equals an unsigned one.
            if (group.order() >= 0 && static_cast<std::uint32_t>(group.order()) == order)
                return ParamsOf(group);
        }
    }
    // Reached when the level is missing and also when the level exists without a group of that
    // order. The check must come before the element access below.
    if (row.properties_size() == 0 || row.properties(0).skillvalue_size() == 0) {
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection.");
    }
    return ParamsOf(row.properties(0).skillvalue(0));
}

float SkillTable::GetSkillValueByIndex(const OneSkill& row, std::uint32_t level,
                                       std::int32_t index) {
    const SkillProperty* property = FindLevel(row, level);
    if (property == nullptr || property->skillvalue_size() == 0 || index < 0)
        return 0.0f;
    const SkillValueInfo& group = property->skillvalue(0);
    if (index < group.value_size())
        return group.value(index);
    // With two values and one static value, index 2 gives rest 0 and reads the static value; index
    // 3 gives rest 1 and returns 0.
    const std::int32_t rest = index - group.value_size();
    return rest < group.staticvalue_size() ? group.staticvalue(rest) : 0.0f;
}

std::vector<std::uint32_t> SkillTable::GetContainerIds(const OneSkill& row) {
    std::vector<std::uint32_t> ids;
    // The linear search keeps the order of first occurrence, which a set would lose.
    auto add = [&ids](std::uint32_t id) {
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    for (const auto& stage : row.skillcontainer()) {
        for (std::uint32_t passive : stage.passiveskill())
            add(passive);
        add(stage.activeskill());
    }
    return ids;
}

// The pointers lead into the row, so the list must not outlive it.
std::vector<const OneSkill::AreaInfo*> SkillTable::GetSkillArea(const OneSkill& row) {
    std::vector<const OneSkill::AreaInfo*> area;
    area.reserve(static_cast<std::size_t>(row.area_size()));
    for (const auto& a : row.area())
        area.push_back(&a);
    return area;
}

}  // namespace Orvex::Config
