// RankingBox: one row of a ranking list: the rank (a crown for 1 to 3, "未上榜" for 0), a player's
// portrait, name, level, rank, promotion title, guild and floor, or a guild's name, level, activity
// and members. The floor, combat and guild lists fill it here; the tower and duel lists fill their
// rows through SetContents too. Widgets are found by name when the row wakes; a missing one is
// skipped. Player texts are shown escaped.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class GuildProto;
class SimpleUserData;
}  // namespace Orvex::Data

namespace Orvex::Encounters {

class RankingBox : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t kUnrankedText = 10296;  // "未上榜"
    static constexpr std::int32_t kLevelText = 10793;     // "等级"
    static constexpr std::int32_t kNetworkText = 10794;   // "网络错误，请重试"

    RankingBox() = default;
    RankingBox(const RankingBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(RankingBox)

    void Awake() override;

    void SetContents(std::int32_t ranking, const Data::SimpleUserData& simpleUserData);
    void SetGuildContents(std::int32_t ranking, const Data::GuildProto& guildData);
    // The player card "FriendInfo" of a player of this server; the summary is fetched first when
    // it is not cached, and a fetch that finds none shows 10794.
    static void ShowPlayer(std::uint32_t id);

    platform::ui::UiSprite* Crown = nullptr;
    platform::ui::UiSprite* Avatar = nullptr;  // for players also the card's click target
    platform::ui::UiSprite* LevelIcon = nullptr;
    platform::ui::UiSprite* PVPLevelIcon = nullptr;
    platform::ui::UiSprite* BG = nullptr;
    platform::ui::UiLabel* Ranking = nullptr;
    platform::ui::UiLabel* Name = nullptr;
    platform::ui::UiLabel* Rank = nullptr;  // level reached within the promotion level
    platform::ui::UiLabel* CombatPoint = nullptr;
    platform::ui::UiLabel* Promotion = nullptr;
    platform::ui::UiLabel* PVPPoint = nullptr;
    platform::ui::UiLabel* PVPGroup = nullptr;
    platform::ui::UiLabel* GuildName = nullptr;
    platform::ui::UiLabel* FloorProgress = nullptr;
    platform::ui::UiLabel* Level = nullptr;
    platform::ui::UiLabel* GuildActivity = nullptr;
    platform::ui::UiLabel* GuildMemberCount = nullptr;

private:
    void ShowRanking(std::int32_t ranking);
    void FindWidgets();

    bool _found = false;
};

}  // namespace Orvex::Encounters
