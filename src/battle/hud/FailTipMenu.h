// FailTipMenu ("FailTipMenu"): the pop-up after the hero's death in the main climb. The opener's
// advice mask picks the pages: bit 0 (too little combat power) the default page with four growth
// shortcuts; bits 1 to 7 the advice entries 2 to 8, and entry 10 (the boss advice) on its own,
// each from its start floor on. It offers the limited gift or the first charge and closes itself
// after 15 s.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class PointsGroup;
}

namespace Orvex::Data {

class FailTipMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "FailTipMenu";
    static constexpr int AdvicePages = 7;  // entries 2 to 8
    // The advice table's own entry for too little combat power: the default page's text.
    static constexpr std::uint32_t LowPowerEntry = 1;
    static constexpr std::uint32_t FirstAdviceEntry = 2;
    static constexpr std::uint32_t BossEntry = 10;
    static constexpr float AutoCloseSeconds = 15;
    static constexpr std::int32_t EquipRoute = 100;
    static constexpr std::int32_t ArtifactRoute = 70;
    static constexpr std::int32_t HeroRoute = 80;
    static constexpr std::int32_t GemTab = 1;

    FailTipMenu() = default;
    FailTipMenu(const FailTipMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(FailTipMenu)

    // Opens the equipment menu of the town on a tab; installed by the equipment area (logged
    // while absent).
    static std::function<void(std::int32_t tab)>& OpenEquipMenuOnTab();

    // Registers the menu resource, its layout built in code.
    static void Install();

    // param: [the advice mask as a 32-bit integer].
    platform::Routine Init(Param param) override;
    using UI::MenuBase::unpopMe;
    void unpopMe(bool cached) override;

    void ShowDefault();
    // Leaves the battle for the town, then runs onQuit, and closes the screen.
    void SetMainSatte(std::function<void()> onQuit);
    void OnCenterFinish(platform::GameObject* child);
    bool IsUnpoped() const { return _isUnpoped; }

    // The authored parts (null when the layout lacks one).
    platform::GameObject* BattleLowTip() const;
    platform::GameObject* BossTip() const;
    platform::GameObject* AdviceTip(int index) const;
    platform::GameObject* BtnMask() const;
    platform::ui::UiGrid* TipHolder() const;
    UI::PointsGroup* PointGroup() const;
    platform::GameObject* BtnEquip() const;
    platform::GameObject* BtnGem() const;
    platform::GameObject* BtnArtifact() const;
    platform::GameObject* BtnHero() const;
    platform::GameObject* LimitGift() const;
    platform::GameObject* FirstCharge() const;
    platform::GameObject* FluctAD() const;
    // The pages shown, in the holder.
    int ShownPages() const;

private:
    platform::GameObject* Obj(const std::string& path) const;
    platform::GameObject* DefaultPageButton(const char* name) const;
    void AddPage(platform::GameObject* page);
    void ShowOffer();
    void ResetPages();
    static platform::Routine AutoUnpop(platform::WeakRef<FailTipMenu> self, std::uint32_t opening);

    bool _isUnpoped = false;
    std::uint32_t _opening = 0;  // a reused screen's earlier timers leave it alone
};

}  // namespace Orvex::Data
