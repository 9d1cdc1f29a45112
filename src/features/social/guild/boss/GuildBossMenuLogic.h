// GuildBossMenuLogic: the guild boss menu ("GuildBossMenu"). The Main page shows the guild's current
// boss (model, names, element, race, affix, hit points, rewards), the three members who dealt the
// most damage, the attempts left and the guild's remaining activity, with Reset (owner), Challenge,
// Ranking, Help and Trophy; the other pages (help, the chest's trophy, apply and record pages) are
// switched with ChangeToLayer. The boss display, the ranking and the reset follow-up run on the base
// menu group, so they finish while the menu is hidden. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiProgressBar;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Guild {

class GuildBossMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "GuildBossMenu";
    static constexpr std::uint32_t RESETCOST = 16000;
    static constexpr std::int32_t kNoGuildText = 10229;

    enum class Layer { Main = 0, Help = 1, Trophy = 2, Apply = 3, Record = 4 };
    struct LayerObj {
        Layer layer = Layer::Main;
        platform::GameObject* Obj = nullptr;
    };

    GuildBossMenuLogic() = default;
    GuildBossMenuLogic(const GuildBossMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(GuildBossMenuLogic)

    platform::Routine Init() override;
    void OnAwake() override;
    void onStart() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnDestroy() override;

    // Shows the first page of that kind; hides nothing (who leaves a page hides it first).
    void ChangeToLayer(Layer layer);
    // The page object of the first entry of that kind, or null.
    platform::GameObject* LayerObject(Layer layer) const;

    // Draws the boss block for that boss at once; a boss or difficulty missing from the table ends
    // it (logged), the rest of the menu keeps working.
    void InitBossInfo(std::uint32_t bossId);
    platform::Routine InitRank();
    platform::Routine GetGuildRaid();
    void ResetBattle();
    void EnterBattle();
    void StartGame(std::uint32_t battleCfgId);

    std::uint32_t BossId() const { return _bossId; }
    std::int32_t BossDifficulty() const { return _bossDifficulty; }

    platform::ui::UiLabel* _bossName = nullptr;
    platform::ui::UiLabel* _bossDesc = nullptr;
    platform::ui::UiLabel* _property = nullptr;
    platform::ui::UiLabel* _race = nullptr;
    platform::ui::UiLabel* _affix = nullptr;
    platform::ui::UiLabel* _remainning = nullptr;
    platform::ui::UiLabel* _active = nullptr;
    platform::ui::UiProgressBar* _progress = nullptr;
    platform::GameObject* _victory = nullptr;
    platform::GameObject* _viewHolder = nullptr;
    platform::GameObject* _affixobject = nullptr;
    platform::GameObject* _iconPref = nullptr;
    platform::ui::UiGrid* _rewardGrid = nullptr;
    platform::ui::UiGrid* _rankGrid = nullptr;
    platform::GameObject* _unlockLayer = nullptr;
    platform::GameObject* _rankLayer = nullptr;
    platform::GameObject* _rankItem = nullptr;
    platform::GameObject* _rankTip = nullptr;
    std::vector<LayerObj> _layers;
    platform::GameObject* _btnReturn = nullptr;
    platform::GameObject* _btnReset = nullptr;
    platform::GameObject* _btnChallenge = nullptr;
    platform::GameObject* _btnRank = nullptr;
    platform::GameObject* _btnHelp = nullptr;
    platform::GameObject* _btnTrophy = nullptr;
    platform::ui::UiGrid* _bottomGrid = nullptr;
    platform::ui::UiSprite* _propertysp = nullptr;
    platform::ui::UiSprite* _racesp = nullptr;
    platform::ui::UiSprite* _affixsp = nullptr;

private:
    // Runs on the base menu group's object (on the menu without one).
    void RunOnBase(platform::Routine routine);
    void ShowBossBody(std::uint32_t bossId);
    void LeaveMain(Layer to);

    std::uint32_t _bossId = 0;
    std::int32_t _bossDifficulty = 0;
    // A newer ranking draw ends the older one at its next wait.
    std::uint32_t _rankRun = 0;
    platform::rx::CompositeDisposable _lifetime;
};

}  // namespace Orvex::Guild
