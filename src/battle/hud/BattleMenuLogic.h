// BattleMenuLogic ("BattleMenu"): the battle HUD on the battle menu group. It shows the floor title
// and the early floors' targets, switches its buttons by game mode and by unlocked systems, lays
// skill-guide glows over the first two skill buttons on the first floors, fades with the battle and
// hands six buttons to the always-on button column while it is up. Other code reaches the open HUD
// through Instance().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/GameMode.h"
#include "battle/hud/HudLook.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace Flint {
class LocalPrefabCache;
}
namespace platform {
class Animator;
struct Vector3;
}  // namespace platform
namespace platform::rx {
template <class T>
class ReactiveProperty;
}
namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Message {
class ResponseMsg;
}

namespace Orvex::Data {

class FlyPerGot;
class Person;
class PersonAttackArgs;
class Player;
class UISkillCasting;
enum class DamageType : std::int32_t;
struct HudMenuState;
struct MessageParamAddHp;
struct MessageParamFloatingInfo;
struct MessageParamGlodFlyFinish;
struct MessageParamOnPlayerLevelUp;
struct MessageParamShowPersonHpUpHead;
struct MessageParamShowSkillCast;
class UIShowDrug;
class UIShowEncounter;
class UIShowHp;
class UIShowHunterPanel;
class UIShowKillProgress;
class UIShowSkillGroup;
class UIShowSlider;
class UIShowStatusGroup;
struct MessageParamKillCount;
struct ShowHunterData;

class BattleMenuLogic : public UI::MenuBase, public BattleHudTargets {
public:
    static constexpr const char* MenuName = "BattleMenu";
    static constexpr std::int32_t FloorTitleText = 10345;  // "{0}" is the floor number
    static constexpr int FloorTargetLines = 1;
    static constexpr int GuideSlots = 2;
    static constexpr int LastGuideFloor = 4;
    static constexpr float FadeSeconds = 4;
    static constexpr float TipSeconds = 15;
    static constexpr float CountDownSeconds = 4;
    static constexpr std::uint32_t LastSmartTipLevel = 4;
    static constexpr std::int32_t SmartTipShows = 2;
    static constexpr std::int32_t KillCountBefore = 10346;  // the streak: before, count, after
    static constexpr std::int32_t KillCountAfter = 10347;
    static constexpr std::int32_t KillRewardText = 10348;  // before the gold of the streak
    static constexpr std::int32_t LongestStreakShown = 10;
    static constexpr float ArtFontSeconds = 2.5f;
    static constexpr std::int32_t FastBattleMaxText = 10352;  // today's fast battles are used up
    static constexpr std::int32_t FastBattleUsedUpText = 10349;
    // Colour tag, total fast battles (at most MaxTotalFastBattles), fast battles left today.
    static constexpr std::int32_t FastBattleTitleText = 10350;
    static constexpr std::int32_t FirstFastBattleTitleText = 10351;
    static constexpr std::int32_t MaxTotalFastBattles = 120;
    static constexpr std::uint32_t FastBattleBuffId = 101;
    static constexpr std::int32_t FastBattleBuffSeconds = 300;
    static constexpr float FastBattleBuffValue = 0.1f;
    static constexpr std::int32_t SmartOnHookLockedText = 10355;  // "{0}": the unlock condition
    static constexpr float RateFlightDelay = 1;
    static constexpr std::int32_t DaysHoursText = 10353;     // "{0}" days, "{1}" hours
    static constexpr std::int32_t HoursMinutesText = 10354;  // "{0}" hours, "{1}" minutes
    // Pooled numbers and hit effects per kind; past it the oldest one shown is taken again, so a
    // long battle makes none.
    static constexpr int NumberPoolSize = 8;
    static constexpr int EffectPoolSize = 6;

    BattleMenuLogic() = default;
    BattleMenuLogic(const BattleMenuLogic& other) : UI::MenuBase(other), BattleHudTargets() {}
    PLATFORM_CLONABLE(BattleMenuLogic)
    ~BattleMenuLogic() override;

    // The current HUD: set when it becomes active, kept while hidden, cleared at its destruction.
    static BattleMenuLogic* Instance();

    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The hero; falls back to the battle flow's controlled player, which is then kept.
    Player* GetPlayer();
    // Keeps the hero and binds its status and skill rows to it.
    void SetPlayer(Player* player) override;

    void FadeIn() override { Fade("in"); }
    void FadeOut() override { Fade("out"); }
    void OnTrigHunter(bool isInHunter) override;
    void OnBtnCastleClicked(platform::GameObject* button, std::function<void()> onQuit);
    // Hands the six buttons to the always-on button column, when it exists.
    void ManageButtons();
    // Takes handed-over buttons back: each existing one under the progress panel, then the bag-full
    // hint and the fast-battle button under their own parents, whatever `btns` held.
    void GetButtonsBack(const std::vector<platform::GameObject*>& btns);
    void CheckSkillGuide(std::int32_t floor);
    // The progress panel on the monster manager's kill count (next floor, respawn).
    void ResetState() override;
    // Shows the hunter panel bound to `data`, or ends its bindings and hides it.
    void ShowHunterInfo(bool show, const ShowHunterData* data);
    // The portal's bar shown over `target` at `offset`, following `value`; hidden on request.
    void InitPortalSlider(platform::GameObject* target, const platform::Vector3& offset,
                          platform::rx::ReactiveProperty<float>& value);
    void HidePortalSlider(bool hide) override;
    // The hero's head bar shown on `player` (nothing without one).
    void ShowPlayerHP(Player* player);
    void HidePlayerHp(bool hide) override;
    void HideEnemyHP() override;
    // The fast-battle and floor-ranking tip bubbles for 15 s, counted in the local data.
    void ShowFastBattleTip() override;
    void HideFastBattleTip();
    // Redraws the fast-battle counter against the daily allowance, which the cards held decide:
    // "count/allowance" below it, else text 10352 and the fast battle marked used up.
    void OnDailyFastBattleCountChange(std::int32_t count);
    bool IsFastBattleMax() const { return _isFastBattleMax; }
    // The fast-battle button: the price question, the purchase, then the request; nothing is sent
    // unless the question is accepted and the price covered.
    platform::Task<void> OnFastBattleClicked();
    // The payout screen, the hero's five-minute buff and its countdown (one countdown at a time:
    // a second success extends it).
    void OnFastBattleSucceed(const Message::ResponseMsg& reply);
    // Seconds left on the fast-battle buff's countdown.
    std::int32_t FastBattleBuffTime() const { return _fastBattleBuffTime; }
    // The gold and exp rate holders (a boss fight, the hero's death and the tutorials' ends hide them).
    void ShowExpAndGoldLabel(bool show) override;
    // Smart idle switched and stored; switching on without the right asks to buy a month card.
    void SetSmartOnHook(bool on) override;
    // The rest of the HUD as the battle drives it (BattleHudTargets).
    void ShowKillProgress(GameMode mode) override;
    void DisableBossRage() override;
    void InitCountDown(platform::rx::ReactiveProperty<std::int32_t>& restTime) override;
    void InitPlayerTargetHp(std::int32_t targetHpPercent, Person* person) override;
    void ShowSkills(bool show) override;
    void InitHero(Player& hero) override { SetPlayer(&hero); }
    void ShowHunterInfo(const ShowHunterData& data) override { ShowHunterInfo(true, &data); }
    void HideHunterInfo() override { ShowHunterInfo(false, nullptr); }
    void InitPortalSlider(platform::GameObject& portal, const platform::Vector3& offset,
                          platform::rx::ReactiveProperty<float>& progress) override {
        InitPortalSlider(&portal, offset, progress);
    }
    // It tops the battle menu group, whose root is active.
    bool OnTop() override;
    // The switch's two buttons by the stored state, both hidden while its button is locked.
    void ShowSmartOnHook(bool on);
    void HideSmartTip();
    // The kill-streak banner out of the way of another display.
    void HideArtFont();
    // The kill-streak banner of the hero's count, once the pop-ups have played.
    void ShowKillCountEffect(const MessageParamKillCount& msg);

    // Combat feedback from the message broker (subscribed at each activation). Hit numbers and the
    // gold effect only while the HUD is the battle side's current menu and the bag-full question is
    // down; heals and info texts whatever is on top.
    void ShowDamage(const PersonAttackArgs& args);
    void ShowAddHp(const MessageParamAddHp& e);
    void ShowFloatingInfo(const MessageParamFloatingInfo& args);
    // The enemy bar for Monster; other kinds a cloned bar per fighter (a repeated show refreshes it).
    void ShowPersonHp(const MessageParamShowPersonHpUpHead& e);
    void ShowSkillCast(const MessageParamShowSkillCast& msg);
    void ShowLevelUpEffect(const MessageParamOnPlayerLevelUp& e);
    void ShowGoldGetEffect(const MessageParamGlodFlyFinish& e);
    void PlaySkill6690HitEffect(Person* target);
    // One pooled effect over the fighter on the HUD's plane, back in its pool after 1 s; null when
    // the fighter, the camera or the pool is missing.
    platform::GameObject* PlayHitEffect(Person* target, Flint::LocalPrefabCache* cache);
    // The pool named `name` (such as "DamageNormalCache") under the HUD.
    Flint::LocalPrefabCache* Cache(const char* name) const;
    // The cloned head bar of a fighter, null without one.
    platform::GameObject* HeadBarOf(const Person* target);
    platform::Transform* UpHeadContentPanel() const;
    platform::Transform* EffectPanel() const;
    platform::GameObject* LevelUpEffect() const;
    UISkillCasting* SkillCastingBar() const;

    // The gift corner chosen again: a claimable online gift, else the soonest-ending pack's
    // countdown, else the countdown to the next online gift, else neither button; `label` is the
    // online countdown (the purchase endpoints refresh with the button's own).
    void UpdateOnlineRewardBtn();
    void UpdateOnlineRewardBtn(platform::ui::UiLabel* label);
    void OnOnLineRewardClicked(platform::GameObject* button);
    // A remaining time: days and hours (10353), hours and minutes (10354), else "mm:ss".
    static std::string GiftTimeText(platform::TimeSpan span);
    static void ShowToText(platform::TimeSpan span, platform::ui::UiLabel* label);
    platform::ui::UiLabel* OnlineCountDown() const;
    platform::ui::UiLabel* LimitGiftTime() const;

    // The start countdown a mode runs before its fight: the countdown animation shown for
    // CountDownSeconds, then hidden; nothing (and no wait) when the layout lacks it.
    platform::Routine CountDownCor();
    // The open HUD's start countdown; ends at once without a HUD.
    static platform::Routine RunStartCountDown();

    // Registers the menu resource "UI/BattleMenu" (its layout built in code), the HUD's menu role
    // and the battle start's HUD seams.
    static void Install();
    // Registers the menu resource in place of another under its name (a test's stand-in menu).
    static void RegisterTemplate();

    // The widgets (null when the layout lacks one).
    platform::GameObject* BtnSearchMap() const;
    platform::GameObject* BtnQuitSubStory() const;
    platform::GameObject* BtnFastBattle() const;
    platform::GameObject* BtnFastBattleAnimator() const;
    platform::ui::UiLabel* FastBattleLabel() const;
    platform::GameObject* BtnFloorTimeRank() const;
    platform::GameObject* BtnTimeScaler() const;
    platform::ui::UiLabel* TimeScaleTxt() const;
    platform::GameObject* BlessChestGo() const;
    platform::GameObject* BtnBlessChest() const;
    platform::ui::UiLabel* BlessChestCount() const;
    platform::GameObject* FullEquipHintGo() const;
    platform::GameObject* BtnLimitGift() const;
    platform::GameObject* BtnOnLineReward() const;
    platform::GameObject* SmartOnHookGo() const;
    platform::GameObject* BtnOpenSmartOnHook() const;
    platform::GameObject* BtnCloseSmartOnHook() const;
    platform::GameObject* FastBattleBuffGo() const;
    platform::ui::UiLabel* FastBattleTimer() const;
    platform::GameObject* GoldGo() const;
    platform::GameObject* ExpGo() const;
    platform::ui::UiLabel* GoldPerMinute() const;
    platform::ui::UiLabel* ExpPerMinute() const;
    platform::GameObject* FlyGoldAndExpAnim() const;
    platform::GameObject* FlyGoldAndExpAnimBG() const;
    FlyPerGot* FlyGoldPerMinute() const;
    FlyPerGot* FlyExpPerMinute() const;
    platform::GameObject* KillProgress() const;
    platform::GameObject* FastBattleTipGo() const;
    platform::GameObject* FloorTimeRankTipGo() const;
    platform::GameObject* SmartTipGo() const;
    platform::GameObject* ArtFontCache() const;
    platform::GameObject* CountDownAnim() const;
    UIShowKillProgress* ShowKillProgress() const;
    UIShowDrug* ShowDrug() const;
    UIShowEncounter* ShowEncounter() const;
    UIShowHunterPanel* ShowHunterPanel() const;
    UIShowSlider* PortalHp() const;
    UIShowHp* PlayerHp() const;
    UIShowHp* MonsterHp() const;
    platform::GameObject* Floor() const;
    platform::ui::UiLabel* Title() const;
    platform::ui::UiLabel* FloorTarget(int line) const;
    UIShowSkillGroup* ShowSkills() const;
    UIShowStatusGroup* ShowStatus() const;
    platform::Animator* HudAnimator() const;
    // The collider of the skill slot named by its index, null without one.
    platform::Transform* SkillSlot(std::int32_t index) const override;

private:
    static void Log(const std::string& text);
    // The battle's mode now, None without a battle.
    static GameMode CurrentMode();
    void Fade(const char* state);
    void OnFloorChanged(std::int32_t floor);
    void OnModeChanged(GameMode mode);
    void ShowBlessChest();
    void ShowFloorTargets(bool shown, const std::string& text);
    bool HasFloorTarget(std::string* text = nullptr) const;
    void WireButtons();
    platform::Routine HandOverButtons();
    void CheckSmartTip();
    static platform::Routine KillCountBanner(platform::WeakRef<BattleMenuLogic> self,
                                             std::int32_t count);
    void DrawKillCountBanner(std::int32_t count);
    static platform::Routine HideAfterArtFont(platform::WeakRef<BattleMenuLogic> self);
    static platform::Routine HideAfter(std::vector<platform::WeakRef<platform::GameObject>> tips);
    static platform::Routine PlayCountDown(platform::WeakRef<platform::GameObject> anim);
    void InitTrialClock();
    void WireIdleButtons();
    void SubscribeFeedback();
    void InitGiftCorner();
    bool ShowsHits() const;
    HudMenuState& MenuState() const;
    void ShowNumber(const char* cacheName, Person* target, const std::string& text, DamageType type,
                    bool bySupporter, float ratio, bool plain);
    void PlayHitEffectWithRacail(Person* owner, Person* target, const char* cache);
    static platform::Routine LevelUpBanner(platform::WeakRef<BattleMenuLogic> self,
                                           std::uint32_t level);
    void InitIdleRates();
    void RefreshRatesShown();
    static platform::Routine RateFlight(platform::WeakRef<BattleMenuLogic> self);
    static platform::Routine FastBattleBuffTimer(platform::WeakRef<BattleMenuLogic> self);

    HudLook::Part<platform::GameObject> _searchMap, _quitSubStory, _fastBattle, _fastBattleAnim,
        _floorTimeRank, _timeScaler, _blessChestGo, _btnBlessChest, _fullEquipHint, _limitGift,
        _onLineReward, _smartOnHook, _killProgress, _floor, _fastBattleTip, _floorTimeRankTip,
        _smartTip, _artFontCache, _countDownAnim, _btnOpenSmart, _btnCloseSmart, _fastBattleBuffGo,
        _gold, _exp, _flyAnim, _flyAnimBG;
    HudLook::Part<platform::ui::UiLabel> _timeScaleTxt, _blessChestCount, _title, _fastBattleLabel,
        _fastBattleTimer, _goldPerMinute, _expPerMinute;
    HudLook::Part<FlyPerGot> _flyGold, _flyExp;
    mutable std::vector<HudLook::Part<platform::ui::UiLabel>> _floorTargets;
    HudLook::Part<UIShowSkillGroup> _skills;
    HudLook::Part<UIShowStatusGroup> _status;
    HudLook::Part<UIShowKillProgress> _showKillProgress;
    HudLook::Part<UIShowDrug> _drug;
    HudLook::Part<UIShowEncounter> _encounter;
    HudLook::Part<UIShowHunterPanel> _hunter;
    HudLook::Part<UIShowSlider> _portalHp;
    HudLook::Part<UIShowHp> _playerHp, _monsterHp;
    HudLook::Part<platform::Animator> _animator;

    platform::WeakRef<Player> _player;
    platform::rx::CompositeDisposable _sub;        // lives with the menu object
    platform::rx::CompositeDisposable _battleSub;  // replaced at each activation
    bool _awoken = false;
    bool _isFastBattleMax = false;
    std::int32_t _fastBattleBuffTime = 0;
    bool _buffTimerRunning = false;
    mutable std::shared_ptr<HudMenuState> _menuState;  // made on first use; a clone makes its own
};

}  // namespace Orvex::Data
