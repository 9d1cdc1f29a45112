// TrialMenuLogic ("TrialMenu"): the trial's screen. Every panel is drawn from the player's trial
// code, attempts, tickets and level as they change: the map and floor with its progress and three
// chest marks (30, 60 and 100 %), the floor's best chest and what it may hold, the chests a sweep
// gives now, the floor monsters' extra skills, and the attempts or tickets left. It offers a sweep,
// a battle with a chosen loadout and the purchase of attempts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiProgressBar;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Trial {

class TrialMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "TrialMenu";
    static constexpr std::int32_t ChancesText = 10509;
    static constexpr std::int32_t TicketsText = 10510;
    static constexpr std::int32_t TitleText = 10520;  // map name, floor, floor count
    static constexpr std::int32_t SweepBusyText = 10584;
    static constexpr std::uint32_t OpenGuide = 2106;
    static constexpr std::int32_t DailyChances = 3;
    static constexpr float SkillInfoDelay = 0.6f;
    static constexpr std::int32_t MarkPercents[] = {30, 60, 100};
    static constexpr int RewardBoxes = 6;

    TrialMenuLogic() = default;
    // A copy of the layout finds its own parts (OnAwake) and starts without subscriptions.
    TrialMenuLogic(const TrialMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(TrialMenuLogic)

    // The menu's layout under MenuName.
    static void Register();

    // The parts of the layout, found by name on each copy of it.
    void OnAwake() override;
    void onStart() override;
    // The menu takes no parameters: both forms draw it from the player's state.
    platform::Routine Init() override;
    platform::Routine Init(Param param) override;

    void ShowKeyCount();
    void ShowMapInfo(std::int32_t code);
    void ShowRewards(std::int32_t code);
    void ShowMonsterSkills(std::int32_t code);
    // State 1 shows `des` beside `btn` after SkillInfoDelay; any other hides it at once.
    void ShowSkillInfo(platform::GameObject* btn, std::int32_t skillState, const std::string& des);
    void OnBtnFarmClicked();
    void MopUp();
    void OnBtnBattleClicked();
    void EnterBattle();
    void StartGame(std::uint32_t battleCfgId);
    void OnBtnAddDailyCountClicked();
    void PopAddTrialChanceMenu();

    // Neither an attempt nor a ticket is left: the battle and the sweep offer the purchase.
    static bool NothingToPayWith();

    platform::ui::UiButton* BtnMapDetail = nullptr;
    platform::ui::UiButton* BtnBattle = nullptr;
    platform::ui::UiButton* BtnReturn = nullptr;
    platform::ui::UiButton* BtnAddKey = nullptr;
    platform::GameObject* GridReward = nullptr;
    platform::GameObject* PrefabReward = nullptr;
    platform::GameObject* GridSkill = nullptr;
    platform::GameObject* PrefabSkill = nullptr;
    platform::GameObject* noSkillLable = nullptr;
    platform::ui::UiLabel* MapTitle = nullptr;
    platform::ui::UiLabel* KeyCount = nullptr;
    platform::ui::UiProgressBar* Progress = nullptr;
    platform::ui::UiLabel* _progressLabel = nullptr;
    platform::ui::UiSprite* BackGround = nullptr;
    platform::GameObject* SkillInfoPanle = nullptr;
    platform::ui::UiLabel* _ticketName = nullptr;
    platform::ui::UiLabel* _ticketCount = nullptr;
    platform::GameObject* _commonMenu = nullptr;
    platform::ui::UiButton* _commonMenuBtnClose = nullptr;
    platform::ui::UiButton* _btnFarm = nullptr;
    std::vector<platform::ui::UiSprite*> _boxes;
    platform::ui::UiSprite* _bestChest = nullptr;
    std::vector<UI::ItemBox*> _rewards;

protected:
    void OnDestroy() override;

private:
    void DrawCounter(std::int32_t chances, std::int64_t tickets);
    platform::Routine ShowSkillInfoLater(platform::GameObject* btn, std::string des);

    platform::rx::CompositeDisposable _subscriptions;
    platform::Coroutine _showSkillCor;
    bool _wired = false;
};

}  // namespace Orvex::Trial
