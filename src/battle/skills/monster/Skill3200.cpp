// Boss passive 3200, the enrage: the first HP change to 33 % of the maximum or below (after set-up)
// puts the row's self status on, [V[0][0], V[0][1]], announces 3200 with [1] (the wings open),
// plays the enrage look and lights hands, neck and body until the skill goes, when [0] closes the
// wings. Once per life: a Reset arms it again.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

// Hangs on one HP subscription made in Init: each change goes through OnHpChange to ActiveSkill,
// where isActived lets only the first one act. SkillDestroy ends the four lasting lights.
class Skill3200 final : public SkillBasePassive {
public:
    static constexpr float ACTIVED_HP = 0.33f;
    static constexpr const char* effectPrefanHand = "Client/Monsters/Effect/Monster24SpecialHand";
    static constexpr const char* effectPrefanNeck = "Client/Monsters/Effect/Monster24SpecialNeck";
    static constexpr const char* effectPrefanBody = "Client/Monsters/Effect/Monster24SpecialBody";

    std::string effectPrefab() const override {
        return "Client/Monsters/Effect/Monster24SpecialAttack";
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        // The base runs first because it fills _cfgData and _levelIndex, which the V reads below
        // need; cfgData itself is moved away here.
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _attackAddRatio = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        _restoreHpRation = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
        // ReactiveHp hands a new subscriber its current value at once; Skip(1) drops that one, so
        // only later changes can start the enrage. The lambda holds a bare this, and AddTo ties
        // the subscription to _Subs.
        owner->ReactiveHp.Skip(1).Subscribe([this](float hp) { OnHpChange(hp); }).AddTo(_Subs);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        for (const char* name : {effectPrefanHand, effectPrefanNeck, effectPrefanBody})
            BattleServices::AddToPreload(name);
    }
    void SkillDestroy() override {
        for (auto* lasting : {&_effectLeftHand, &_effectRightHand, &_effectNeck, &_effectBody})
            EndEffect(*lasting);
        // Sent even if the enrage never started, so a listener has to accept a close with no open
        // before it.
        Announce(0);
        SkillBasePassive::SkillDestroy();
    }
    void Reset() override {
        SkillBasePassive::Reset();
        isActived = false;
    }

private:
    // The limit is worked out from MaxHp at every change, so it follows a changed maximum. With
    // MaxHp 1000 it is 330: 331 does nothing, 330 starts the enrage, and so does a blow straight
    // to 0.
    void OnHpChange(float hp) {
        auto* attr = _person->PersonAttr();
        if (attr != nullptr && hp <= attr->MaxHp * ACTIVED_HP)
            ActiveSkill();
    }
    void ActiveSkill() {
        if (isActived)
            return;
        // Set before the status goes on, so that an HP change raised by the calls below stops at
        // the check above instead of starting a second enrage.
        isActived = true;
        // Order and type both matter: std::any gives a value back only as the exact type stored,
        // here float.
        _person->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0),
                              {std::any(_attackAddRatio), std::any(_restoreHpRation)});
        Announce(1);
        BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 2,
                                           platform::Vector3::Zero(), _person->ViewScale());
        auto* monster = _person->GetComponent<Monster>();
        // Without a Monster component only the four lights are left out; the status, the message
        // and the burst have already happened, and isActived stays set.
        if (monster == nullptr)
            return;
        auto* object = monster->GetGameObject();
        _effectLeftHand = PlayAttached(effectPrefanHand, monster->LeftHand.Get(object), 1);
        _effectRightHand = PlayAttached(effectPrefanHand, monster->RightHand.Get(object), 1);
        _effectNeck = PlayAttached(effectPrefanNeck, monster->Neck.Get(object), 1);
        _effectBody = PlayAttached(effectPrefanBody, monster->Body.Get(object), 1);
    }
    void Announce(float open) {
        platform::rx::MessageBroker::Default().Publish(
            MessageParamSkillInterface{_person, 3200, {open}, {}});
    }

    platform::WeakRef<platform::GameObject> _effectLeftHand, _effectRightHand, _effectNeck,
        _effectBody;
    float _attackAddRatio = 0;
    float _restoreHpRation = 0;
    bool isActived = false;
};

ORVEX_SKILL(3200, Skill3200)

}  // namespace Orvex::Data
