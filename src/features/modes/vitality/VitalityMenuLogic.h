// The hunter entry menu "VitalityMenu" of the battle group: the bounty page (the day's hunt buttons,
// the bar of won hunts and the bonus button) and the recovery page (stored hunts and the time to the
// next one). A hunt spends a stored one, or offers to buy one first; "btnAdd" raises the cap of
// stored hunts for the ticket row's price. Refusals leave the menu open and change nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class GameObject;
namespace ui {
class UiLabel;
class UiProgressBar;
}  // namespace ui
}  // namespace platform

namespace Orvex::Vitality {

// One page of the menu; every widget is optional.
class VitalityMenuLayer final : public platform::Behaviour {
public:
    VitalityMenuLayer() = default;
    VitalityMenuLayer(const VitalityMenuLayer& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(VitalityMenuLayer)

    // Finds its widgets by name: "btn0", "btn1", "tip0", "tip1", "Progress", "btnBonus", "Hp",
    // "Time".
    void Awake() override;
    void Start() override;
    void OnBtnBonusClicked(platform::GameObject* btn);

    // Buttons 0 (Rogue) and 1 (Bandit) shown on the day: Rogue on Monday, Wednesday, Friday and
    // Sunday, Bandit on Tuesday, Thursday, Saturday and Sunday.
    static std::pair<bool, bool> HuntsOfDay(int dayOfWeek);
    // "{0:D2}h:{1:D2}m" of the seconds past the last whole regeneration of `apCdMinutes`.
    static std::string TimeText(std::int64_t seconds, std::int32_t apCdMinutes);
    // Shows the day's buttons and the tips in the place of the hidden ones.
    void ShowDay(int dayOfWeek);

    platform::ui::UiProgressBar* ProgressBar = nullptr;
    platform::GameObject* BtnBonus = nullptr;
    platform::ui::UiLabel* HpLabel = nullptr;
    platform::ui::UiLabel* TimeLabel = nullptr;
    std::array<platform::GameObject*, 2> Buttons{};
    std::array<platform::GameObject*, 2> Tips{};

private:
    void ShowProgress(std::int32_t count);
};

class VitalityMenuLogic final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "VitalityMenu";
    static constexpr std::int32_t kNotEnoughText = 10526;
    static constexpr std::int32_t kBonusTooFewText = 10605;
    static constexpr std::int32_t kBonusTitleText = 10606;
    static constexpr std::int32_t kCapReachedText = 10609;

    VitalityMenuLogic() = default;
    VitalityMenuLogic(const VitalityMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(VitalityMenuLogic)

    // Finds its pages "Bounty" and "Recovery", "Title" and the caption of "btnClose".
    void OnAwake() override;
    void Start() override;
    void OnBtnClick(platform::GameObject* btn) override;
    // Leaves `currentlayer` and shows the other page with its title and close label.
    void ChangeLayer(VitalityMenuLayer* currentlayer);
    void StartGame(std::int32_t index);
    void RaiseCap();

    // Registers the menu's resource, built in code.
    static void Register();

    VitalityMenuLayer* Bounty = nullptr;
    VitalityMenuLayer* Recovery = nullptr;
    platform::ui::UiLabel* Title = nullptr;
    platform::ui::UiLabel* CloseLabel = nullptr;

private:
    // The stored hunt spent: the lock, the start request and, on success, the hunt; the menu closes.
    void Spend(std::int32_t index);
    void BuyHunt(std::int32_t index);
};

}  // namespace Orvex::Vitality
