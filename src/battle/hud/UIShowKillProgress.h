// UIShowKillProgress: the battle HUD's panel of how far the battle has come and what stands in the
// way, by mode: the main climb's floor group, kill bar and boss button (glow, pointer hint and the
// coming boss's resistance tag), floor-cap marks and difficulty label; the boss group (HP bar and
// text, name, race, element, counter-skill words, resistance tag, rage) with the VS panel on every
// boss appearance; the tower banner; the trial bar; the sub-stories' bars, countdown and keep-HP
// target. It decides nothing: it follows bus messages, reactive values and direct calls.
#pragma once

#include <cstdint>
#include <string>

#include "battle/flow/GameMode.h"
#include "battle/hud/HudLook.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform::ui {
class UiLabel;
class UiProgressBar;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Data {

class Monster;
class Person;
class Player;
class UIShowVSPanel;
struct MessageParamBossAppear;
struct MessageParamBossHp;
struct MessageParamMonsterRage;
struct MessageParamSubStoryKillMonster;
struct MessageParamTowerBossAppear;

class UIShowKillProgress : public Flint::FlintBehaviour {
public:
    static constexpr float K = 1000;
    static constexpr float M = 1000000;
    static constexpr float B = 1000000000;
    static constexpr std::int32_t KillProgressText = 10587;  // {0} requirement, {1} count
    static constexpr std::int32_t RecommendText = 10588;     // before the recommended power
    static constexpr std::int32_t FloorCapText = 30016;      // {0} the maximum hero rank + 1
    static constexpr std::int32_t ChallengeText = 10512;     // the boss button's caption
    static constexpr float DisappearSeconds = 0.5f;
    static constexpr float FingerSeconds = 5.0f;
    static constexpr float TowerBannerSeconds = 2.0f;
    static constexpr float WordFadeSeconds = 0.5f;
    static constexpr float CounteredWordAlpha = 0.6f;
    static constexpr std::uint32_t FirstFingerFloor = 2;
    static constexpr std::uint32_t LastFingerFloor = 100;
    static constexpr int BossWordSlots = 4;
    static constexpr int TrialBoxes = 3;
    static constexpr const char* BossAppearState = "Appear";

    UIShowKillProgress() = default;
    UIShowKillProgress(const UIShowKillProgress& other) : Flint::FlintBehaviour(other) {}
    ~UIShowKillProgress() override;
    PLATFORM_CLONABLE(UIShowKillProgress)

    void Start() override;
    void OnDestroy() override;
    const platform::OperationTable* Operations() const override;

    void ShowByGameMode(GameMode mode);
    // A kill count in the main climb; other modes ignore it.
    void ShowState(std::int32_t kills);
    // A trial progress fraction in the trial mode; other modes ignore it.
    void ShowState(float fraction);
    void ShowProgress();
    void HideProgress();
    // The trial group over the trial's remaining seconds (the trial manager's LeftSeconds).
    void InitTrialMenu(const platform::rx::Observable<std::int32_t>& leftSeconds);
    void InitCountDown(const platform::rx::ReactiveProperty<std::int32_t>& seconds);
    void InitPlayerTargetHp(std::int32_t targetHpPercent, Person* person);
    void DisableBossRage();
    void AnimMsgTagAppear();
    void AnimMsgNameAppear();

    void OnMonsterKillCountChange(std::int32_t count);
    void ShowBossBtnEffect();
    void ShowFinger();
    void ShowBossName(const MessageParamBossAppear& e);
    void ShowBossHp(const MessageParamBossHp& e);
    void BossHpChange(float hp, bool showPercent);
    void ShowBossWords(Monster* monster);
    void ShowBossHPBuffTag(const Monster* boss);
    void OnBossRage(const MessageParamMonsterRage& e);
    void SetBossDiffculty(float value);
    void ShowTowerBossAnim(const MessageParamTowerBossAppear& e);
    void OnKillMonsterCountChange(const MessageParamSubStoryKillMonster& e);
    void OnTrialProgressChange(float fraction);

    static std::string ConvertToTimeString(std::int32_t time);
    static std::string Second2MmSs(std::int32_t timeSecond);
    static std::string GetFormattedHP(float hp);
    // The boss HP text: a percentage with three decimals, or "current/maximum" in the K/M/B form.
    static std::string HpText(float hp, float maxHp, bool showPercent);

    // The last kill count handled in the main climb.
    std::int32_t CurrentVal() const { return _currentVal; }
    std::uint32_t ShowedFingerFloor() const { return _showedFingerFloor; }

    // The authored parts (null when the layout lacks one).
    platform::GameObject* Holder() const { return Obj("Holder"); }
    platform::GameObject* BossHolder() const { return Obj("BossHolder"); }
    platform::GameObject* TrialHolder() const { return Obj("Trial"); }
    platform::GameObject* FloorGroup() const { return Obj("Floor"); }
    platform::GameObject* FloorNotMax() const { return Obj("Floor/NotMax"); }
    platform::GameObject* FloorMax() const { return Obj("Floor/Max"); }
    platform::ui::UiLabel* FloorMaxHint() const;
    platform::ui::UiLabel* Title() const;
    platform::ui::UiLabel* BossDiffculty() const;
    platform::ui::UiProgressBar* Progress() const;
    platform::ui::UiLabel* TaskLabel() const;
    platform::ui::UiProgressBar* BossHp() const;
    platform::ui::UiLabel* BossNameLabel() const;
    platform::ui::UiLabel* BossRacialLabel() const;
    platform::ui::UiLabel* BossHpTxt() const;
    platform::ui::UiSprite* BossElementSprite() const;
    platform::ui::UiSprite* BossRaceSprite() const;
    platform::ui::UiLabel* BossWord(int slot) const;
    platform::GameObject* BossRage() const { return Obj("BossHolder/Rage"); }
    platform::ui::UiSprite* BossHPBuff() const;
    platform::GameObject* BtnBoss() const { return Obj("BossHolder/BtnBoss"); }
    platform::GameObject* BtnBossEffect() const { return Obj("BossHolder/BtnBoss/Effect"); }
    platform::GameObject* BossBtnFinger() const { return Obj("BossHolder/BtnBoss/Finger"); }
    platform::ui::UiSprite* BossBtnBuff() const;
    UIShowVSPanel* VSPanel() const;
    platform::ui::UiLabel* CountDownTime() const;
    platform::GameObject* PlayerHpHolder() const { return Obj("PlayerHp"); }
    platform::ui::UiProgressBar* PlayerHpProgress() const;
    platform::ui::UiProgressBar* PlayerHpTargetBar() const;
    platform::ui::UiLabel* PlayerHpTxt() const;
    platform::GameObject* TowerBossAppear() const { return Obj("TowerBoss"); }
    platform::ui::UiLabel* TowerBossName() const;
    platform::ui::UiSprite* TrialBox(int index) const;

private:
    platform::GameObject* Obj(std::string_view path) const;
    static void SetActive(platform::GameObject* go, bool active);
    void ShowBossGroup(bool show) const;
    void ShowVsPanelObject(bool show) const;
    // The floor marks of the main climb for the current floor; the cap hint written when `hint`.
    void FloorMarks(bool hint) const;
    void UlmarchStep();
    void DrawBossLabels(Monster* boss) const;

    static platform::Routine HideKillProgressBar(platform::WeakRef<UIShowKillProgress> self);
    static platform::Routine HideKillProgressAndShowBossBtn(
        platform::WeakRef<UIShowKillProgress> self);
    static platform::Routine DelayShowFinger(platform::WeakRef<UIShowKillProgress> self);
    static platform::Routine HideTowerBossAppear(platform::WeakRef<UIShowKillProgress> self);

    platform::rx::CompositeDisposable _subs;  // ends with the panel
    platform::rx::Disposable _subBossAppear, _subBossHp;
    platform::rx::Disposable _bossHpSubs, _subCountDown, _subPlayerHp, _subTrial;
    std::int32_t _currentVal = 0;
    platform::WeakRef<Monster> _boss;
    std::uint32_t _showedFingerFloor = 0;
};

// On the boss group: hands the clip events of its appearance animation to the panel above.
class UIShowBossAppearEvents : public Flint::FlintBehaviour {
public:
    UIShowBossAppearEvents() = default;
    UIShowBossAppearEvents(const UIShowBossAppearEvents& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(UIShowBossAppearEvents)

    const platform::OperationTable* Operations() const override;
    void AnimMsgTagAppear();
    void AnimMsgNameAppear();
};

}  // namespace Orvex::Data
