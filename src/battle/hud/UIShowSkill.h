// The hero's skill row on the battle HUD: UIShowSkillGroup binds each button to one slot of the
// controlled hero's skill list and turns a press into TryUseSkill; UIShowSkill is one button
// (icon, name, cool-down mask and seconds, charges, duration ring, lock, ready flash, use feedback);
// UIShowSkillEffect is the glow lit while a skill is ready; UISkillCasting the cast bar. All redraw
// from the skills' reactive cool-down values, never by polling.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/HudLook.h"
#include "platform/engine/Animator.h"
#include "platform/ui/UiBasicSprite.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "battle/hud/HudRecords.h"
#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"

namespace platform {
class Animator;
}
namespace platform::ui {
class UiBasicSprite;
class UiLabel;
class UiProgressBar;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Data {

class Person;
class Player;
class Skill;

class UIShowSkill : public Flint::FlintBehaviour {
public:
    // Captions of a closed slot: the artifact slot (index 3) and a slot not yet open.
    static constexpr std::int32_t ArtifactSlotText = 10596;
    static constexpr std::int32_t ClosedSlotText = 10461;
    static constexpr int ArtifactSlot = 3;

    UIShowSkill() = default;
    UIShowSkill(const UIShowSkill& other) : Flint::FlintBehaviour(other), debug(other.debug) {}
    ~UIShowSkill() override;
    PLATFORM_CLONABLE(UIShowSkill)

    void Init(const ShowSkillData& data);
    void ChangeInfos(const ShowSkillData& data);
    void CloseSkill(int skillIndex);
    void LockSkill(bool lockState, bool lockIcon, const std::string& lockDes);
    void DisableSkill(bool disable);
    void ShowFakeSkill(const std::string& iconName, const std::string& skillName,
                       const std::string& lockDes);
    void PlayUseSuccessAnim();
    void PlayUseFailAnim();
    void OnChangeCd(float cd);
    void OnChangeBoardCd(float v);
    void OnChangeSaveCount(std::int32_t n);

    void OnDestroy() override;

    // The parts, found by name below the button.
    platform::ui::UiLabel* m_CDTime() const { return _cdTime.Get(GetGameObject(), "CDTime"); }
    platform::ui::UiSprite* m_Icon() const { return _icon.Get(GetGameObject(), "Icon"); }
    platform::ui::UiSprite* m_Mask() const { return _mask.Get(GetGameObject(), "Mask"); }
    platform::ui::UiLabel* m_SkillName() const { return _name.Get(GetGameObject(), "SkillName"); }
    platform::ui::UiLabel* m_LockDescription() const {
        return _lockDes.Get(GetGameObject(), "LockDescription");
    }
    platform::ui::UiBasicSprite* m_CDBoard() const {
        return _board.Get(GetGameObject(), "CDBoard");
    }
    platform::GameObject* m_skillReadyEffect() const {
        return _ready.Get(GetGameObject(), "ReadyEffect");
    }
    platform::Animator* m_Anim() const { return _anim.Get(GetGameObject(), ""); }
    platform::ui::UiLabel* m_avliableCount() const {
        return _count.Get(GetGameObject(), "AvailableCount");
    }
    platform::GameObject* _lockState() const { return _lock.Get(GetGameObject(), "LockState"); }

    const ShowSkillData& ShowData() const { return _showData; }
    bool HasData() const { return _hasData; }
    bool IsDisable() const { return isDisable; }
    bool Locked() const { return _locked; }
    std::int32_t CoolDownCount() const { return _coolDownCount; }

    bool debug = false;

private:
    const std::string& CoolDownText(float cd);
    void SetMask(float fill);
    void SetClickable(bool on);
    bool CoolDownOver() const;

    HudLook::Part<platform::ui::UiLabel> _cdTime;
    HudLook::Part<platform::ui::UiSprite> _icon;
    HudLook::Part<platform::ui::UiSprite> _mask;
    HudLook::Part<platform::ui::UiLabel> _name;
    HudLook::Part<platform::ui::UiLabel> _lockDes;
    HudLook::Part<platform::ui::UiBasicSprite> _board;
    HudLook::Part<platform::GameObject> _ready;
    HudLook::Part<platform::Animator> _anim;
    HudLook::Part<platform::ui::UiLabel> _count;
    HudLook::Part<platform::GameObject> _lock;

    ShowSkillData _showData;
    bool _hasData = false;
    bool isDisable = false;
    std::int32_t _coolDownCount = 0;
    bool _locked = false;
    // The cool-down text last shown and its tenths: the cool-down falls every frame, its text
    // every tenth of a second.
    std::int64_t _cdTenths = -1;
    std::string _cdText;
    platform::rx::CompositeDisposable _sub;
};

class UIShowSkillEffect : public Flint::FlintBehaviour {
public:
    UIShowSkillEffect() = default;
    UIShowSkillEffect(const UIShowSkillEffect& other) : Flint::FlintBehaviour(other) {}
    ~UIShowSkillEffect() override;
    PLATFORM_CLONABLE(UIShowSkillEffect)

    void Init(const ShowSkillData& data);
    void OnDestroy() override;

    platform::GameObject* m_skillReadyEffect() const {
        return _ready.Get(GetGameObject(), "ReadyEffect");
    }
    ShowSkillData ShowData;

private:
    HudLook::Part<platform::GameObject> _ready;
    platform::rx::Disposable _sub;
};

class UIShowSkillGroup : public Flint::FlintBehaviour {
public:
    UIShowSkillGroup() = default;
    UIShowSkillGroup(const UIShowSkillGroup& other) : Flint::FlintBehaviour(other) {}
    ~UIShowSkillGroup() override;
    PLATFORM_CLONABLE(UIShowSkillGroup)

    void Init(Player* player);
    Player* attachPlayer();
    void SetAttachPlayer(Player* player);
    // The click handler of every bound button.
    void OnBtnCilck(platform::GameObject* btn);
    void OnSkillExit();

    void Awake() override;
    void OnDestroy() override;

    // Button i shows slot i of the hero's skill list; the template's buttons in child order unless
    // set.
    std::vector<platform::WeakRef<UIShowSkill>> m_ShowSkills;

private:
    void Bind(int index, Skill& skill);
    UIShowSkill* Button(std::int32_t index) const;
    bool Owns(const Person* owner);
    void Subscribe();

    platform::WeakRef<Player> _attachPlayer;
    platform::rx::CompositeDisposable _subs;
};

class UISkillCasting : public Flint::FlintBehaviour {
public:
    static constexpr const char* BREAK_SPRITE_NAME = "Skill_Break6";
    static constexpr const char* UNBREAK_SPRITE_NAME = "Skill_Break7";

    UISkillCasting() = default;
    UISkillCasting(const UISkillCasting& other) : Flint::FlintBehaviour(other) {}
    ~UISkillCasting() override;
    PLATFORM_CLONABLE(UISkillCasting)

    // `target` is not read.
    void ShowSkillCasting(Person* target, Skill* activeSkill, const std::string& skillName,
                          bool canBreak);
    // The bar over a cast-time countdown.
    void ShowCasting(const std::shared_ptr<SkillCD>& cd, const std::string& skillName,
                     bool canBreak);
    void OnDestroy() override;

    platform::ui::UiProgressBar* slider() const { return _slider.Get(GetGameObject(), "Slider"); }
    platform::ui::UiLabel* SkillName() const { return _name.Get(GetGameObject(), "SkillName"); }
    platform::GameObject* BreakableEffect() const {
        return _breakable.Get(GetGameObject(), "BreakableEffect");
    }

private:
    HudLook::Part<platform::ui::UiProgressBar> _slider;
    HudLook::Part<platform::ui::UiLabel> _name;
    HudLook::Part<platform::GameObject> _breakable;
    float _maxCd = 0;
    platform::rx::Disposable sbc;
};

}  // namespace Orvex::Data
