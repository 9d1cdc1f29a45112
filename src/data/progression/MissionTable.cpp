/*
 * Indexes missions by id and by address, draws missions for a level, and picks rewards from a
 * level's two pools. Prepare must run before the look-ups, because it computes the levels, skill
 * demands and pool totals they read. Drawing tries random missions first and falls back to a scan
 * in row order when the draws keep hitting held ones. The address-keyed look-ups recognise only
 * rows that live in this table.
 */
#include "data/progression/MissionTable.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "DataStructs/UserData.pb.h"
#include "data/idle/UniqueKey.h"
#include "platform/base/IntMath.h"
#include "platform/base/OverflowException.h"

namespace Orvex::Config {

namespace {

// The wider sum is checked after every entry, so it throws as soon as a partial sum leaves the
// 32-bit range, even if later entries would bring it back.
std::int32_t CheckedSum(const google::protobuf::RepeatedPtrField<ItemInfo>& pool) {
    std::int64_t sum = 0;
    for (const ItemInfo& e : pool) {
        sum += e.prob();
        if (sum > INT32_MAX || sum < INT32_MIN)
            throw platform::OverflowException("Arithmetic operation resulted in an overflow.");
    }
    return static_cast<std::int32_t>(sum);
}

// Lives as long as the program, so GetMissionSkillDemands can return a reference to it for an
// unknown mission.
const std::map<std::uint32_t, std::uint32_t> kNoDemands;

}  // namespace

void MissionTable::Prepare() {
    _cachedMissions.clear();
    _levels.clear();
    _missions.clear();
    for (const auto& e : Contents()) {
        const OneMissionLevel& row = e.value();
        // The first mission with an id wins and later ones are ignored here, while the address map
        // below still records each of them. A skill type repeated within one mission fails
        // instead.
        for (const OneMission& m : row.detail())
            _cachedMissions.try_emplace(m.id(), &m);
        for (const OneMission& m : row.detail()) {
            MissionInfo info;
            info.Level = e.key();
            for (const auto& skill : m.skill())
                UniqueKey::Add(info.Demands, skill.type(), skill.param());
            _missions[&m] = std::move(info);
        }
        _levels[&row] = LevelInfo{e.key(), CheckedSum(row.rewards1()), CheckedSum(row.rewards2())};
    }
}

const OneMission& MissionTable::GetMissionById(std::uint32_t id) const {
    auto it = _cachedMissions.find(id);
    if (it == _cachedMissions.end())
        ThrowMissing(id, "找不到任务", "");
    return *it->second;
}

const OneMission& MissionTable::GetARandomMissionByLevel(std::uint32_t level,
                                                         Data::RandomSource& random) const {
    const auto* e = Contents().Find(level);
    if (e == nullptr)
        throw std::runtime_error("未找到指定等级的任务信息。");
    const auto& detail = e->value().detail();
    const double d = random.NextDouble();
    // With 5 missions, a draw of 0.5 gives 2.5 and so index 2. An empty list makes index 0 out of
    // range and throws.
    const auto index = static_cast<std::int32_t>(std::floor(d * detail.size()));
    if (index < 0 || index >= detail.size())
        throw std::out_of_range("Index was out of range.");
    return detail.Get(index);
}

const OneMission& MissionTable::GetARandomMissionByLevel(
    std::uint32_t level, std::map<std::uint32_t, const OneMission*>& picked) const {
    for (int i = 0; i < 10; ++i) {
        const OneMission& m = GetARandomMissionByLevel(level);
        // One call both tests and records: the insertion succeeds only for an id not yet in
        // picked.
        if (picked.try_emplace(m.id(), &m).second)
            return m;
    }
    std::vector<std::uint32_t> held;
    for (const auto& [id, mission] : picked)
        held.push_back(id);
    return GetANewMission(level, held);
}

const OneMission& MissionTable::GetARandomMissionByLevel(std::uint32_t level,
                                                         const Data::MissionProto& board) const {
    const auto onBoard = [&](std::uint32_t id) {
        return std::any_of(board.missions().begin(), board.missions().end(),
                           [&](const auto& e) { return e.key() == id; });
    };
    // Random draws may repeat, so they stop after ten and the scan in GetANewMission takes over.
    // The board itself is only read here; adding the mission is left to the caller.
    for (int i = 0; i < 10; ++i) {
        const OneMission& m = GetARandomMissionByLevel(level);
        if (!onBoard(m.id()))
            return m;
    }
    std::vector<std::uint32_t> held;
    for (const auto& e : board.missions())
        held.push_back(e.key());
    return GetANewMission(level, held);
}

const OneMission& MissionTable::GetANewMission(std::uint32_t level,
                                               const std::vector<std::uint32_t>& held) const {
    const auto& detail = Contents().At(level).detail();
    // Rejects early by count alone, without comparing ids.
    if (held.size() >= static_cast<std::size_t>(detail.size()))
        throw std::runtime_error("没有新任务了");
    for (const OneMission& m : detail) {
        // The choice is not random: with ids 1, 2, 3 and 1 and 3 held, it returns 2.
        if (std::find(held.begin(), held.end(), m.id()) == held.end())
            return m;
    }
    // Still reachable after the count check: two missions that share id 7 pass it with one held
    // id, yet both are found held.
    throw std::runtime_error("没有新任务了");
}

std::uint32_t MissionTable::Level(const OneMissionLevel& row) const {
    auto it = _levels.find(&row);
    return it == _levels.end() ? 0 : it->second.Level;
}

const ItemInfo& MissionTable::Pick(const google::protobuf::RepeatedPtrField<ItemInfo>& pool,
                                   std::int32_t total, Data::RandomSource& random) const {
    if (total < 0)
        throw std::invalid_argument("'maxValue' must be greater than zero.");
    // A zero total takes nothing from the generator, so the random sequence does not advance.
    std::int32_t r = total == 0 ? 0 : random.Next(total);
    for (const ItemInfo& e : pool) {
        if (e.prob() >= r)
            return e;
        r -= e.prob();
    }
    // An empty pool ends here, since the loop had nothing to return; otherwise the first entry is
    // the fallback.
    if (pool.empty())
        throw std::out_of_range("Index was out of range.");
    return pool.Get(0);
}

const ItemInfo& MissionTable::GetRandomReward1(const OneMissionLevel& row,
                                               Data::RandomSource& random) const {
    auto it = _levels.find(&row);
    // A row this table does not know counts as total 0, so the pick is made without a draw.
    return Pick(row.rewards1(), it == _levels.end() ? 0 : it->second.Total1, random);
}

const ItemInfo& MissionTable::GetRandomReward2(const OneMissionLevel& row,
                                               Data::RandomSource& random) const {
    auto it = _levels.find(&row);
    return Pick(row.rewards2(), it == _levels.end() ? 0 : it->second.Total2, random);
}

// Returns 0 for a mission that is not a row of this table, even if its id exists here.
std::uint32_t MissionTable::GetLevel(const OneMission& mission) const {
    auto it = _missions.find(&mission);
    return it == _missions.end() ? 0 : it->second.Level;
}

const std::map<std::uint32_t, std::uint32_t>& MissionTable::GetMissionSkillDemands(
    const OneMission& mission) const {
    auto it = _missions.find(&mission);
    return it == _missions.end() ? kNoDemands : it->second.Demands;
}

}  // namespace Orvex::Config
