/*
 * Draws missions at random by weight and rates how much progress a supporter adds. Prepare has to
 * run before RandomMission and GetId, which rely on the weight total and the row-to-key map it
 * builds.
 */
#include "data/social/GuildMissionTable.h"

#include <stdexcept>

#include "data/core/FlintRandom.h"
#include "data/core/ISupporterData.h"
#include "data/gear/SupportTable.h"

namespace Orvex::Config {

void GuildMissionTable::Prepare() {
    // Both start from nothing, so preparing again does not count the weights twice or keep
    // addresses of old rows.
    _totalProb = 0;
    _ids.clear();
    for (const auto& e : Contents()) {
        _totalProb += e.value().prob();
        _ids[&e.value()] = e.key();
    }
}

const OneGuildMission* GuildMissionTable::GetGuildMissionConfig(std::uint32_t missionId) const {
    const auto* entry = Contents().Find(missionId);
    return entry != nullptr ? &entry->value() : nullptr;
}

std::uint32_t GuildMissionTable::RandomMission() const {
    if (Contents().size() == 0)
        return 0;
    std::int32_t r = Data::FlintRandom::Next(_totalProb);
    for (const auto& e : Contents()) {
        // Each row covers a stretch as wide as its weight. With weights 10, 30 and 60, a draw of
        // 35 passes the first row and leaves 25, which is below 30, so the second row is chosen.
        if (r < e.value().prob())
            return e.key();
        r -= e.value().prob();
    }
    return Contents().begin()->key();
}

std::uint32_t GuildMissionTable::GetId(const OneGuildMission& row) const {
    const auto it = _ids.find(&row);
    return it == _ids.end() ? 0 : it->second;
}

float GuildMissionTable::Calculate(const OneGuildMission& row,
                                   const Data::ISupporterData& supporter) {
    const auto supporters = SupportTable::Instance();
    if (!supporters)
        throw std::logic_error("Support is not loaded");
    return Calculate(row,
                     SupportTable::GetCareer(supporters->GetSupporterConfigById(supporter.ID())),
                     supporter.GetRank(), supporter.GetSkillLevel());
}

float GuildMissionTable::Calculate(const OneGuildMission& row, SupporterCareer career,
                                   std::uint32_t rank, std::uint32_t skillLevel) {
    // Another career loses only the skill term. Rank 100 with skill level 5 gives about 3 + 10 +
    // 20 = 33 for the favoured career and 13 for any other.
    const float careerWeight = career == GetNeededCareer(row) ? SKILL_LEVEL_WEIGHT : 0.0f;
    return static_cast<float>(rank) * RANK_WEIGHT + BASE_PROGRESS +
           static_cast<float>(skillLevel) * careerWeight;
}

}  // namespace Orvex::Config
