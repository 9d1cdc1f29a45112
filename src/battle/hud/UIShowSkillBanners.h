// The two skill banners of the battle HUD. UIShowSkillAssiter: an assisting hero used a skill on a
// member of the player's team (two portraits, then the skill's floating icon over the helped
// fighter); banners that arrive while one shows follow every 0.8 s. UIShowSkillTalent: a fighter's
// passive skill took effect (its family's floating icon and a short world effect beside it); each
// fighter's talents wait in their own queue, different fighters run side by side.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "battle/actors/BattleMessages.h"
#include "battle/hud/HudLook.h"
#include "framework/LocalPrefabCache.h"
#include "platform/ui/UiSprite.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"

namespace Flint {
class LocalPrefabCache;
}
namespace platform::ui {
class UiSprite;
}

namespace Orvex::Data {

class Person;

class UIShowSkillAssiter : public Flint::FlintBehaviour {
public:
    static constexpr float FollowEvery = 0.8f;
    static constexpr float IconAfter = 0.5f;
    static constexpr float HideAfterIcon = 1.0f;

    UIShowSkillAssiter() = default;
    UIShowSkillAssiter(const UIShowSkillAssiter& other) : Flint::FlintBehaviour(other) {}
    ~UIShowSkillAssiter() override;
    PLATFORM_CLONABLE(UIShowSkillAssiter)

    void ShowSkill(const MessageParamShowSkillAssiter& e);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    platform::GameObject* Banner() const { return _banner.Get(GetGameObject(), "Banner"); }
    platform::ui::UiSprite* _ownerHead() const {
        return _owner.Get(GetGameObject(), "Banner/OwnerHead");
    }
    platform::ui::UiSprite* _targetHead() const {
        return _target.Get(GetGameObject(), "Banner/TargetHead");
    }
    bool IsShowing() const { return _isShowing; }
    std::uint32_t activeSkill = 0;

private:
    struct Waiting {
        MessageParamShowSkillAssiter message;
        platform::WeakRef<Person> target;
    };
    platform::Routine Show(Waiting e);
    platform::Routine WaitShow();

    HudLook::Part<platform::GameObject> _banner;
    HudLook::Part<platform::ui::UiSprite> _owner;
    HudLook::Part<platform::ui::UiSprite> _target;
    platform::rx::Disposable _sub;
    std::deque<Waiting> _allWaitData;
    bool _isShowing = false;
};

class UIShowSkillTalent : public Flint::FlintBehaviour {
public:
    static constexpr float FollowEvery = 0.8f;
    static constexpr float EffectSeconds = 1.5f;

    UIShowSkillTalent() = default;
    UIShowSkillTalent(const UIShowSkillTalent& other) : Flint::FlintBehaviour(other) {}
    ~UIShowSkillTalent() override;
    PLATFORM_CLONABLE(UIShowSkillTalent)

    void ShowSkill(const MessageParamShowSkillTalent& e);
    void AddToShowQuene(const MessageParamShowSkillTalent& e);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Flint::LocalPrefabCache* _effectCache() const {
        return HudLook::PoolAt(GetGameObject(), "EffectCache");
    }
    bool IsShowing(const Person* owner) const;

private:
    struct Waiting {
        MessageParamShowSkillTalent message;
        platform::WeakRef<Person> owner;
    };
    static platform::Routine Show(platform::WeakRef<UIShowSkillTalent> self, Waiting e);
    static platform::Routine WaitShow(platform::WeakRef<UIShowSkillTalent> self,
                                      const Person* person);

    platform::rx::Disposable _sub;
    std::map<const Person*, std::deque<Waiting>> _allShowSkills;
    std::map<const Person*, bool> _allShowing;
};

}  // namespace Orvex::Data
