/*
 * Reads and trims the held mission records and joins them with the loaded config tables. No state
 * is kept here: each call asks the user data or the table singletons afresh. Member turns a
 * supporter into the form that Chance takes as a party.
 */
#include "features/progression/tasks/MissionRecords.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "data/gear/SupportTable.h"
#include "data/progression/MissionChance.h"
#include "data/progression/MissionTable.h"
#include "features/progression/tasks/MissionViews.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Tasks {

using Data::UserData;

namespace {
constexpr std::int32_t kLevelText = 10677;  // "级"
}  // namespace

std::shared_ptr<const Config::MissionTable> MissionRecords::Table() {
    auto table = Config::MissionTable::Instance();
    if (!table)
        throw std::logic_error("the mission (Mission) table is not loaded");
    return table;
}

int MissionRecords::RunningCount() {
    int running = 0;
    // An entry can be null, so the pointer is tested before its flag; flags 1, 0 and 1 beside one
    // null entry count as 2.
    for (const auto& [id, mission] : *UserData::Instance().Missions())
        running += mission && mission->MissionFlag()->Value() == 1 ? 1 : 0;
    return running;
}

void MissionRecords::ShowHeading(const Config::MissionTable& table,
                                 const Config::OneMission& config, platform::ui::UiLabel* name,
                                 platform::ui::UiLabel* quality, platform::ui::UiLabel* rank) {
    UI::SetText(name, table.GetName(config));
    // The grade reads as one word in each language ("普通级", "Normal").
    UI::SetText(quality, UI::TranslationManager::GetTermTranslation(
                             table.GetQuality(config) +
                             UI::TranslationManager::GetTransKeyById(kLevelText)));
    UI::SetText(rank, std::to_string(Config::MissionTable::GetMissionRank(config)));
}

void MissionRecords::DropUnownedSupporters(std::uint32_t missionId) {
    // Find gives null for an unknown id, and a found entry may itself hold null; both end the
    // call.
    const auto* held = UserData::Instance().Missions()->Find(missionId);
    if (held == nullptr || !*held)
        return;
    auto& supporters = *(*held)->Supporters();
    // The index moves on only past a supporter that stays, because a removal shifts the next one
    // into the same slot. With ids 4, 7, 9 and 4 gone, 7 is tested at index 0 next.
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
    try {
        const auto missions = Table();
        // The shared pointer in missions keeps the table alive while the calculation uses the
        // mission taken from it. A table that is not loaded throws from Table() and ends as 0 too.
        return Config::MissionChance::CalculateRewardChance(
            *missions, missions->GetMissionById(missionId), party);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return 0;
    }
}

}  // namespace Orvex::Tasks
