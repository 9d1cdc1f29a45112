// EncounterMenu ("EncounterMenu"): the treasure map's encounter battle: the opponent (fetched once
// and kept in UserData.EncounterOpponent until a battle is reported), the allies to take along —
// friends that have not joined a battle since the last 05:00, the two preset allies, then the
// friends that have — and the start through the battle manager.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace platform {
class DateTime;
}
namespace Orvex::Data {
class FriendData;
class UserData;
}  // namespace Orvex::Data

namespace Orvex::Encounters {

class EncounterMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "EncounterMenu";
    static constexpr std::int32_t FetchFailedText = 10380;
    static constexpr std::int32_t BossFightingText = 10381;
    static constexpr int DayStartHour = 5;

    EncounterMenu() = default;
    EncounterMenu(const EncounterMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(EncounterMenu)

    // GameManager.FightWithEncounter(opponent, ally or none, 0); replaceable for tests.
    using Fight = std::function<void(std::shared_ptr<Data::UserData> vs,
                                     std::shared_ptr<Data::UserData> ally)>;
    static Fight& StartFight();

    // A friend may join when its last support is at or before the latest 05:00 of `now`.
    static bool IsAvailable(const platform::DateTime& lastSupport, const platform::DateTime& now);
    // The model of a preset ally, its buffs computed.
    static std::shared_ptr<Data::UserData> PresetAlly(std::size_t index);

    using MenuBase::Init;
    platform::Routine Init() override;
    void OnAwake() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void InitFriends();
    void StartBattle();

    platform::WeakRef<platform::ui::UiSprite> Icon;
    platform::WeakRef<platform::ui::UiLabel> Name, Lv, Rank, ATK;
    platform::WeakRef<platform::GameObject> FriendPref, FriendInfoLayer, AwardLayer;
    platform::WeakRef<platform::ui::UiGrid> Grid;

    std::shared_ptr<Data::UserData> _vsPlayer;
    std::shared_ptr<Data::FriendData> _selectedFriend;
    std::shared_ptr<Data::UserData> _selectedFakeFriend;

private:
    void AddCell(std::uint32_t id, const std::function<void(class EncounterMenuItem&)>& init);
    void ShowOpponent(const Data::UserData& opponent);
};

}  // namespace Orvex::Encounters
