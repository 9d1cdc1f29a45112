/*
 * Reads level-dependent numbers out of a skill's configuration row without letting a short table
 * break the battle. Index turns a level into a row position, which callers then pass to V, S or
 * Values; these find the group first and the entry second. The status reads need no index, since
 * those lists belong to the whole skill. Only a skill with no level rows at all throws.
 */
#include "battle/skills/SkillLevel.h"

#include <stdexcept>
#include <string>

#include "Configs/Skill.pb.h"
#include "framework/FlintLog.h"
#include "platform/engine/EngineLog.h"

namespace Orvex::Data {

namespace {

const Config::OneSkill::SkillValueInfo* Group(const Config::OneSkill& row, int index, int k,
                                              const char* slot, int j) {
    // `index` is not checked here, so it must come from Index for the same row.
    const auto& level = row.properties(index);
    if (k >= 0 && k < level.skillvalue_size())
        return &level.skillvalue(k);
    // `j` serves only the message; the group is missing whichever entry was wanted.
    Flint::FlintLog::LogErrorForamt("skill {0} level row {1} has no {2}[{3}][{4}]; 0 read",
                                    row.skillid(), index, slot, k, j);
    return nullptr;
}

float Read(const Config::OneSkill& row, int index, int k, int j, bool statics) {
    const char* slot = statics ? "S" : "V";
    const auto* group = Group(row, index, k, slot, j);
    // Group has already logged the fault, so returning here keeps it to one error.
    if (group == nullptr)
        return 0;
    const auto& list = statics ? group->staticvalue() : group->value();
    if (j >= 0 && j < list.size())
        return list.Get(j);
    Flint::FlintLog::LogErrorForamt("skill {0} level row {1} has no {2}[{3}][{4}]; 0 read",
                                    row.skillid(), index, slot, k, j);
    return 0;
}

}  // namespace

int SkillLevel::Index(const Config::OneSkill& row, std::int32_t level, bool logPast) {
    const int count = row.properties_size();
    if (count == 0)
        throw std::invalid_argument("skill " + std::to_string(row.skillid()) +
                                    " has no level rows (Properties)");
    // Levels 0 and 1 both give index 0. With three rows, level 3 gives 2, and level 5 gives 4,
    // which is then lowered to 2.
    int index = level - 1 < 0 ? 0 : level - 1;
    if (index >= count) {
        // `logPast` changes only the logging; the index is lowered to the last row either way.
        if (logPast)
            platform::EngineLog::Error(std::to_string(row.skillid()) +
                                       " skill cfg err,skilllevel=" + std::to_string(level) +
                                       ", cfg count=" + std::to_string(count));
        index = count - 1;
    }
    return index;
}

float SkillLevel::V(const Config::OneSkill& row, int index, int k, int j) {
    return Read(row, index, k, j, false);
}

float SkillLevel::S(const Config::OneSkill& row, int index, int k, int j) {
    return Read(row, index, k, j, true);
}

namespace {

// Reads both status lists with one bounds check; `self` picks the list and the name shown in the
// error.
std::uint32_t StatusAt(const Config::OneSkill& row, bool self, int j) {
    const auto& list = self ? row.statusonself() : row.statusonenemy();
    if (j >= 0 && j < list.size())
        return list.Get(j);
    Flint::FlintLog::LogErrorForamt("skill {0} has no {1}[{2}]; 0 read", row.skillid(),
                                    self ? "StatusOnSelf" : "StatusOnEnemy", j);
    return 0;
}

}  // namespace

std::uint32_t SkillLevel::SelfStatus(const Config::OneSkill& row, int j) {
    return StatusAt(row, true, j);
}

std::uint32_t SkillLevel::EnemyStatus(const Config::OneSkill& row, int j) {
    return StatusAt(row, false, j);
}

std::vector<float> SkillLevel::Values(const Config::OneSkill& row, int index, int k) {
    // Passes 0 as the entry because the whole group is wanted, so an error for a missing group
    // shows [0] last.
    const auto* group = Group(row, index, k, "V", 0);
    if (group == nullptr)
        return {};
    // Copies the entries, so the result does not depend on the row staying alive.
    return {group->value().begin(), group->value().end()};
}

}  // namespace Orvex::Data
