// The boss-fight menu "MonsterFestival": one boss of the boss-fight table at a time, paged, with
// its three difficulties as tabs, the boss panel and model, the possible rewards and the chance
// counter. Its action button fights the next unbeaten difficulty (through the loadout chooser when
// loadouts are saved) or sweeps a beaten one; with no chance and no ticket left it offers a purchase.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "Configs/BossFightConfig.pb.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Hero {
class SkillBox;
}

namespace Orvex::BossFight {

class MonsterFestivalMenuLogic final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "MonsterFestival";
    // Stored preference key, followed by the player id: set once the player opened the menu.
    static constexpr const char* MonsterFestivalFirstOpen = "MonsterFestivalFirstOpen";
    static constexpr std::uint32_t MaxShownAtOpening = 10;
    static constexpr std::int32_t BaseChances = 3;

    MonsterFestivalMenuLogic() = default;
    MonsterFestivalMenuLogic(const MonsterFestivalMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(MonsterFestivalMenuLogic)

    // Registers "MonsterFestival", built in code.
    static void Register();

    void OnAwake() override;
    void onStart() override;
    platform::Routine Init() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnDestroy() override;

    // min(progress, 2) of the boss on show; 0 without a progress entry.
    std::uint32_t GetAvailableDifficulty() const;
    void InitStage(std::uint32_t bossIndex);
    // The difficulty on show of the row whose Lv is the player's level, else of the first row.
    const Config::OneBossConfig::BossDifficultyConfig& GetOneBossConfig() const;
    void InitBossInfo(bool changeBossView);
    void InitReward();
    void OnBtnChallengeClicked();
    // Enters the fight for `code` (the request names loadout 0) and starts it with `cfgId`.
    void StartGame(std::uint32_t cfgId, std::uint32_t code);
    platform::Routine PopAddBossFightChanceMenu();

    std::uint32_t CurrentStage() const { return _currentStage; }
    std::uint32_t CurrentDifficulty() const { return _currentDifficulty; }
    std::int32_t BossCount() const { return _bossCount; }

    // Parts, found by name under the menu when it wakes.
    platform::GameObject* Difficulties[3] = {};
    platform::ui::UiGrid* RewardGrid = nullptr;
    platform::GameObject* RewardPref = nullptr;
    platform::ui::UiGrid* SkillGrid = nullptr;
    platform::GameObject* MonsterSkillPref = nullptr;
    platform::GameObject* ViewHolder = nullptr;
    platform::ui::UiLabel *MonsterName = nullptr, *MonsterLv = nullptr, *RequreATK = nullptr,
                          *MonsterIndex = nullptr, *Desc = nullptr, *LvLock = nullptr;
    platform::ui::UiLabel *_property = nullptr, *_race = nullptr;
    platform::ui::UiSprite *_propertysp = nullptr, *_racesp = nullptr;
    Hero::SkillBox* _extraSkill = nullptr;
    platform::GameObject* BtnChallenge = nullptr;
    platform::ui::UiLabel* _txtBtnChallenge = nullptr;
    platform::GameObject *_btnReturn = nullptr, *_btnAdd = nullptr;
    platform::ui::UiLabel *_ticketName = nullptr, *_ticketCount = nullptr;
    platform::GameObject* NewMonsterRedPoint = nullptr;

private:
    void ChooseInitialBoss();
    void DrawCounter();
    bool IsUnlocked(const Config::OneBossConfig& row) const;
    // The boss's progress; none without an entry.
    std::optional<std::int32_t> Progress() const;
    void ShowSelect(std::uint32_t difficulty, bool shown);
    void Sweep(std::uint32_t code);

    std::int32_t _bossCount = 0;
    const Config::OneBossConfig* _oneBossConfig = nullptr;
    std::uint32_t _currentStage = 0;
    std::uint32_t _currentDifficulty = 0;
    std::map<std::uint32_t, bool> _newMonsterRedPoint;
    std::uint32_t _bossIndex = 999999;
    platform::rx::CompositeDisposable _lifetime;
};

}  // namespace Orvex::BossFight
