// TowerUpperBarLogic ("TowerUpperBar", no menu depth): the top bar while the tower battle runs: the
// tower character's level, experience bar, combat power and magic cores, the trial coin, the floor
// the battle shows (with a short effect on a change), the wave, the experience per minute and the
// week's next floor target with its reward (doubled during the tower activity window). FlyExp plays
// the flying experience after a declined box offer.
#pragma once

#include <cstdint>

#include "platform/engine/Routine.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Flint {
class LocalPrefabCache;
}

namespace Orvex::Tower {

class TowerUpperBarLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "TowerUpperBar";
    static constexpr std::uint32_t TrialCoin = 100090;
    static constexpr std::int32_t TargetText = 10581;
    static constexpr std::int32_t WaveBeforeText = 10582;  // "第"
    static constexpr std::int32_t WaveAfterText = 10583;   // "波"
    static constexpr int FlyCount = 8;
    static constexpr float FlySeconds = 0.5f;

    TowerUpperBarLogic() = default;
    TowerUpperBarLogic(const TowerUpperBarLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(TowerUpperBarLogic)

    void OnAwake() override;
    void onStart() override;
    void ShowTarget(std::uint32_t bestFloor);
    void ShowWave(std::uint32_t wave);
    void ShowExpPerMinute();
    void ShowExp(double exp);
    platform::Routine ShowFloorEffect();
    platform::Routine PlayExpGetEffect();
    void FlyExp();

    platform::ui::UiSprite* Exp = nullptr;
    platform::ui::UiLabel* UserLv = nullptr;
    platform::ui::UiLabel* ATK = nullptr;
    platform::ui::UiLabel* _magicCore = nullptr;
    platform::ui::UiLabel* _testCoin = nullptr;
    platform::ui::UiLabel* _floor = nullptr;
    platform::ui::UiLabel* _expPerMinute = nullptr;
    platform::ui::UiLabel* _target = nullptr;
    platform::ui::UiLabel* _monsterWave = nullptr;
    platform::GameObject* _floorEffect = nullptr;
    Flint::LocalPrefabCache* _flyExpCache = nullptr;
    platform::GameObject* _expGetEffect = nullptr;
};

}  // namespace Orvex::Tower
