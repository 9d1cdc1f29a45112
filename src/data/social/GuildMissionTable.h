// The guild missions: description, favoured supporter career, normal reward and draw weight; a row
// also rates how much progress one supporter adds to its mission.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/GuildMission.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/gear/SupporterCareer.h"

namespace Orvex::Data {
class ISupporterData;
}  // namespace Orvex::Data

namespace Orvex::Config {

class GuildMissionTable final : public ConfigSingleton<GuildMissionTable, GuildMission> {
public:
    ORVEX_CONFIG_TABLE(GuildMissionTable)

    static constexpr float BASE_PROGRESS = 10.0f;
    static constexpr float RANK_WEIGHT = 0.03f;
    static constexpr float SKILL_LEVEL_WEIGHT = 4.0f;

    // Sums the weights and gives every row its key.
    void Prepare() override;

    // The row, or null.
    const OneGuildMission* GetGuildMissionConfig(std::uint32_t missionId) const;
    // A key drawn by weight; the first row's key when every weight is 0; 0 on an empty table.
    std::uint32_t RandomMission() const;
    std::int32_t TotalProb() const { return _totalProb; }

    std::uint32_t GetId(const OneGuildMission& row) const;  // 0 for a row not prepared here
    static SupporterCareer GetNeededCareer(const OneGuildMission& row) {
        return static_cast<SupporterCareer>(row.skilltype());
    }
    // rank x RANK_WEIGHT + BASE_PROGRESS + skill level x (SKILL_LEVEL_WEIGHT for the favoured career,
    // else 0), in single precision; the supporter table's error for an id without a row.
    static float Calculate(const OneGuildMission& row, const Data::ISupporterData& supporter);
    // The same for a supporter of that career, rank and skill level.
    static float Calculate(const OneGuildMission& row, SupporterCareer career, std::uint32_t rank,
                           std::uint32_t skillLevel);

private:
    std::int32_t _totalProb = 0;
    std::unordered_map<const OneGuildMission*, std::uint32_t> _ids;
};

}  // namespace Orvex::Config
