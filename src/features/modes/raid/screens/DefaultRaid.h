// DefaultRaid: the raid menu's page while the player has no group room: one raid series with its
// level and difficulty tabs, the chosen raid's map, bosses, rewards and unlock state, the attempts
// left, and the create, solo and buy actions. Widgets are found by name when the page wakes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"

namespace platform::ui {
class Ui2DSprite;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Config {
class DifficultyConfig;
class OneRaidStageConfig;
}  // namespace Orvex::Config
namespace Orvex::UI {
class ItemBox;
class UIJointCenter;
class UITab;
}  // namespace Orvex::UI

namespace Orvex::Raid {

class PossibleRewards;
class ShowRaidMonster;

class DefaultRaid : public Flint::FlintBehaviour {
public:
    static constexpr int kLevelTabs = 4;  // levels 2 to 5
    static constexpr int kDifficulties = 3;
    static constexpr int kRewardBoxes = 4;
    static constexpr int kBossSlots = 3;
    static constexpr std::int32_t kLevelGroup = 3852;
    static constexpr std::int32_t kDifficultyGroup = 3853;

    DefaultRaid() = default;
    DefaultRaid(const DefaultRaid& other)
        : Flint::FlintBehaviour(other),
          _normalColor(other._normalColor),
          _lockedColor(other._lockedColor) {}
    PLATFORM_CLONABLE(DefaultRaid)

    void Awake() override;
    void OnDestroy() override;

    void Init(std::uint32_t seriesId);
    void SelectLevel(std::uint32_t level);
    void SelectDifficuly(std::int32_t difficulty);
    void OnLevelTabChange(std::uint32_t level);
    void OnDifficultTabChange(std::int32_t difficulty);
    void ShowMap(std::int32_t mapCode);
    void OnCreateClicked();
    void OnSoloClicked();
    void OnCfgSelect(std::uint32_t battleConfigId);
    void OnSoloCfgSelect(std::uint32_t battleConfigId);
    void SendCreateTcp(std::uint32_t battleConfigId);
    void PopAddRaidChanceMenu();

    std::uint32_t SeriesId() const { return _seriesId; }
    std::uint32_t SelectedLevel() const { return _selectedLevel; }
    std::int32_t SelectedDifficulty() const { return _selectedDifficult; }
    std::int32_t SelectedCode() const;
    // Whether the raid of this series at (level, difficulty) is open to the player.
    bool CanUnlock(std::uint32_t level, std::int32_t difficulty) const;

    platform::WeakRef<platform::GameObject> _btnCreate, _btnAdd, _btnMore, _btnDetail,
        _btnDetailClose, _btnSolo;
    platform::WeakRef<platform::ui::Ui2DSprite> _mapBg;
    platform::WeakRef<platform::ui::UiLabel> _ticketName, _ticketCount, _recommendTeam, _raidName,
        _raidRank, _raidUnlock;
    std::array<platform::WeakRef<UI::ItemBox>, kRewardBoxes> _possibleRewards;
    platform::WeakRef<PossibleRewards> _rewards;
    std::array<platform::WeakRef<platform::GameObject>, kBossSlots> _monsters;  // buttons
    platform::WeakRef<ShowRaidMonster> _allMonsters;
    platform::WeakRef<UI::UIJointCenter> _monsterCenter;
    platform::Color _normalColor{1, 1, 1, 1};
    platform::Color _lockedColor{0.5f, 0.5f, 0.5f, 1};
    std::array<platform::WeakRef<platform::ui::UiLabel>, kLevelTabs> _unselectedLevelLabels;
    std::array<platform::WeakRef<platform::GameObject>, kDifficulties> _locks, _images;
    std::array<platform::WeakRef<UI::UITab>, kLevelTabs> _tabLevels;
    std::array<platform::WeakRef<UI::UITab>, kDifficulties> _tabDifficulties;
    platform::WeakRef<platform::GameObject> _detail;

private:
    void Bind();
    void ShowAttempts();
    void LoadBackground(const Config::OneRaidStageConfig& series);
    void OpenChooser(bool solo);
    const Config::OneRaidStageConfig* Series() const;

    bool _bound = false;
    std::uint32_t _seriesId = 0;
    std::uint32_t _selectedLevel = 2;
    std::int32_t _selectedDifficult = 0;
    platform::rx::Disposable _bgLoader;
    platform::rx::CompositeDisposable _attempts;
    const Config::DifficultyConfig* _mostDifficult = nullptr;
    std::uint32_t _mostLevel = 2;      // the most difficult raid's level
    std::int32_t _mostDifficulty = 0;  // and difficulty
};

}  // namespace Orvex::Raid
