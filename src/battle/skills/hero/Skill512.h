// Hero skill 512: the hero vanishes, finds a reachable spot beside its target (behind, else right,
// left, in front, at AttackDis + the target's radius), strikes it once from there and shows itself
// again. The spots are searched one at a time through the hero mover, each answered on the mover's
// OnSearchPathComplete; a path counts when it ends within 0.3 of its spot. While away the hero
// cannot be hit (hit-less bit 2) and the enemies are frozen. With no target in the circle (the
// row's Range), no reachable spot or a target that died meanwhile, the hero dashes forward 20 per
// second for 0.4 s on a clone of its controller and lands where the clone stopped. Rune 1060 is
// called back with the struck target, rune 1061 sets the strike's ratio while one enemy is left,
// rune 1062 is called back at the exit. The search marker stays the mover's target afterwards.
//
// Reset also releases the enemies and drops the search handler and the dash clone: a reset
// mid-approach cuts the routine before its own closing.
#pragma once

#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/base/HandlerList.h"

namespace platform {
struct NavPath;
}

namespace Orvex::Data {

class AutoMoveHero;

class Skill512 final : public SkillBase {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr float DisAppear_Time = 0.4f;
    static constexpr float DASH_SPEED = 20;
    static constexpr float REACHED = 0.3f;  // a path ending closer than this reaches its spot
    static constexpr std::int32_t HIT_LESS_BIT = 2;
    static constexpr const char* EffectHitName = "Client/Characters/skilleffect_512_hit";
    static constexpr const char* EffectDisappearName =
        "Client/Characters/skilleffect_512_disappear";
    static constexpr const char* EffectAppearName = "Client/Characters/skilleffect_512_appear";

    ~Skill512() override;

    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill512;
    }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillBegineS() override;
    void EnableDamageS() override {}
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    platform::GameObject* Marker() const { return tmpTarget.Get(); }
    // A spot's search has started and not been answered yet.
    bool AwaitingPath() const { return _pathToken != 0 && !pathFinish; }

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
    void Move();
    platform::Routine moveForward(float speed, float time);
    platform::Routine moveToTargetBack(platform::WeakRef<Person> target);
    void OnSearchPathComplete(const platform::NavPath& path);
    void JumpToPosition(platform::Transform* position);
    void AttachPathHandler();
    void DetachPathHandler();
    void DropClone();

    bool pathFinish = false;
    bool pathSuccess = false;
    platform::WeakRef<platform::GameObject> tmpTarget;
    platform::WeakRef<platform::GameObject> _clone;
    platform::WeakRef<AutoMoveHero> _searcher;
    platform::SubscriptionToken _pathToken = 0;
    RuneCallBack OnPresonHit;
    RuneCallBack OnSkillFinished;
    float _runeSr = 0;
    SendSkillMsgManual _skillMsg;
    bool isFinish = false;
};

}  // namespace Orvex::Data
