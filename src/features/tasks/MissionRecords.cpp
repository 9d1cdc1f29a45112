/*
 * Keeps the mission records in step with the supporters the player owns and turns a party into a
 * success chance. Callers build the party with Member, one supporter at a time, and pass it to
 * Chance. Nothing is stored here; the state lives in UserData and the config tables.
 */
#include "features/tasks/MissionRecords.h"

#include <exception>

#include "data/gear/SupportTable.h"
#include "data/progression/MissionChance.h"
#include "data/progression/MissionTable.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Tasks {

using Data::UserData;

void MissionRecords::DropUnownedSupporters(std::uint32_t missionId) {
    const auto* held = UserData::Instance().Missions()->Find(missionId);
    // Both the look-up and the slot it points to can be empty.
    if (held == nullptr || !*held)
        return;
    auto& supporters = *(*held)->Supporters();
    // The index stays put after a removal because the next entry moves into its place: with B
    // unowned in A, B, C, index 1 is checked twice, first for B, then for C.
    for (int i = 0; i < supporters.Count();) {
        if (UserData::Instance().GetSupporter(supporters[i]) == nullptr)
            supporters.RemoveAt(i);
        else
            ++i;
    }
}

Config::MissionPartyMember MissionRecords::Member(const Data::SupporterData& supporter) {
    Config::MissionPartyMember member;
    member.Rank = supporter.Rank()->Value();
    member.SkillLevel = supporter.SkillLevel()->Value();
    const auto table = Config::SupportTable::Instance();
    if (const auto* row = table ? table->Contents().Find(supporter.ID()) : nullptr)
        member.Career = static_cast<std::int32_t>(Config::SupportTable::GetCareer(row->value()));
    return member;
}

std::int32_t MissionRecords::Chance(std::uint32_t missionId,
                                    const std::vector<Config::MissionPartyMember>& party) {
    // A missing table, or an exception from the look-up or the calculation, is logged and becomes
    // 0, so callers need no handler.
    try {
        const auto missions = Config::MissionTable::Instance();
        if (!missions)
            throw std::logic_error("the mission (Mission) table is not loaded");
        return Config::MissionChance::CalculateRewardChance(
            *missions, missions->GetMissionById(missionId), party);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return 0;
    }
}

}  // namespace Orvex::Tasks
