// The attribute component of every fighter: one reactive number per buff id (a base part that each
// initialisation replaces plus the additions others write), the values derived from it, timed
// buffs, the control and cool-down tests and the hit formulas.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Data {

class BuffData;

class PersonAttribute final : public Flint::FlintBehaviour {
public:
    PersonAttribute();
    ~PersonAttribute() override;

    // The entry of `id`; an id outside BuffData::ALL_BUFF_ID throws std::out_of_range naming it.
    // The property is made on first access: until then its value lives in the table alone.
    platform::rx::ReactiveProperty<float>& Buff(std::uint32_t id);
    const platform::rx::ReactiveProperty<float>& Buff(std::uint32_t id) const;
    float BuffValue(std::uint32_t id) const { return Buff(id).Value(); }
    // value + delta through the entry, as every bonus is granted and taken back.
    void AddBuffValue(std::uint32_t id, float delta);
    float BaseValue(std::uint32_t id) const;
    static bool HasEntry(std::uint32_t id);

    // (Re)initialises the table; see the class comment. `buffs` may be null.
    void Init(const std::vector<BuffData>* buffs,
              const platform::rx::Observable<std::uint32_t>& level, float globalHpAdd,
              float globalAttackAdd, float globalSkillAttackAdd, bool randomSkillDamage,
              std::int32_t antiControll, bool defaultValueWhenErr);
    // Replaces the base parts; null does nothing. Ids without an entry are skipped; a NaN or
    // infinite value is refused with an error naming the actor and the id.
    void InitBuff(const std::vector<BuffData>* buffs);
    // Drops the rules' subscriptions, zeroes the table and the chance values, stops timed buffs.
    void Dispose();
    void CopyFromOtherAttr(const PersonAttribute& other);

    float GlobalHpAddRation() const { return BuffValue(1); }
    void SetGlobalHpAddRationValue(float v) { Buff(1).SetValue(v); }
    float GlobalAttackRation() const { return BuffValue(2); }
    void SetGlobalAttackRationValue(float v) { Buff(2).SetValue(v); }
    float GlobalSkillAttackRation() const { return BuffValue(3); }
    void SetGlobalSkillAttackRationValue(float v) { Buff(3).SetValue(v); }
    float GlobalHpAddAbs() const { return BuffValue(4); }
    void SetGlobalHpAddAbs(float v) { Buff(4).SetValue(v); }
    // Value and base part alike.
    void SetGlobalHpAddRation(float v) { SetValueAndBase(1, v); }
    void SetGlobalAttackRation(float v) { SetValueAndBase(2, v); }
    void SetGlobalSkillAttackRation(float v) { SetValueAndBase(3, v); }

    void AddRationForAttackPartC(float c);
    void SubRationForAttackPartC(float c);
    void AddRationForSkillAttackPartC(float c);
    void SubRationForSkillAttackPartC(float c);

    // Raises entry `buffId` by `value` for `duration` seconds of game time; a running one is
    // extended instead (its amount kept).
    void AddBuffForTime(std::uint32_t buffId, float duration, float value);
    bool BeControlled(std::int32_t ownerLevel);
    float ControllTime(float oldTime) const;
    bool NotColddown();
    // Seconds left of the timed buff of `buffId` (0 when none ran).
    float BuffTimeLeft(std::uint32_t buffId) const;
    std::size_t RunningTimedBuffs() const;

    // Hit formulas (on the target's store unless said otherwise).
    bool isMiss(float ownerHitRate);
    float GetDefendAttack(float attackerAp, float apRation) const;
    float GetDefendSkill(float attackerSkillAp, float apRation) const;
    float CalcDamage(float damage, float attackAp, float physicalAdd, float apRation);
    float CalcDamageDistant(float damage, float attackAp, float physicalAdd, float apRation);
    float CalcSkillDamage(float skillDamage, float attackerSkillAp, float magicAdd, float apRation);
    // On the attacker's store.
    float CalcConnectDamage(float damage) const;
    static float RandomAttackValue(float oldValue);
    bool IsCritcal(const PersonAttribute& target, std::int32_t unCritcalCount, float addRation);
    bool IsCritcalNormal(const PersonAttribute& target, std::int32_t unCritcalCount);
    bool IsCritcalSkill(const PersonAttribute& target, std::int32_t unCritcalCount);

    std::uint32_t Level() const { return _level; }
    bool RandomSkillDamage() const { return _randomSkillDamage; }
    bool IsSubscribed() const { return _subscribed; }

    float MaxHp = 0;
    platform::rx::ReactiveProperty<float> ReactiveMaxHp;
    platform::rx::ReactiveProperty<float> AttackSpeed;
    platform::rx::ReactiveProperty<float> SkillAttackValuePartC;
    platform::rx::ReactiveProperty<float> AttackValuePartC;
    float AttackValue = 0;
    float AttackValueCritcal = 0;
    float AttackValueSkill = 0;
    float AttackValueSkillCritcal = 0;
    float MoveSpeed = 0;
    // Several talents may listen to one actor, so these are events, not single callbacks.
    platform::Event<> OnTrigAntiControl;
    platform::Event<> OnTrigSkillNotCollDown;
    bool ZeroDamage = false;
    float HpStealRatio = 0;
    std::int32_t AntiControlLevel = 0;
    float AntiControlRation = 0;
    float ControlReduceRation = 0;
    float SkillNotColddownRation = 0;
    platform::rx::ReactiveProperty<float> SkillCountDownReduceRation;
    bool AllwaysCritcal = false;
    float HitRate = 1;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct TimedBuff {
        float remaining = 0;  // seconds left; at or below 0 once it ended
        float amount = 0;     // what it added, taken back at the end
        double lastTime = 0;  // game time of the last step
        bool running = false;
    };

    static constexpr std::size_t kEntries = 67;  // BuffData::ALL_BUFF_ID.size()

    static int SlotOf(std::uint32_t id);
    void SetValueAndBase(std::uint32_t id, float v);
    float B(std::uint32_t id) const { return _values[SlotOf(id)]; }
    // Writes an entry as its property would: through the property once made, else in place
    // with the rule of the slot run on a change (nobody else can listen yet).
    void SetSlot(int slot, float v);
    void OnSlotChanged(int slot, float v);
    platform::rx::ReactiveProperty<float>& Entry(int slot);
    void Subscribe();
    void Watch(std::uint32_t id, std::function<void(float)> rule);
    void StepTimedBuff(std::uint32_t id, TimedBuff& buff);
    void StopTimedBuffs(bool takeBack);

    void UpdateHp(float L, float r, float L_D, float golbalAdd, float L_C, float golbalAddAbs);
    void UpdateAttackSpeed(float APS, float _AS, float AS, std::uint32_t lv, float ratio);
    void UpdateAttackValue(float A, float _A, float A_D, float AR, float DI, float DIA, float CHD,
                           float globaAdd, float CDoM, float A_C, float g_AC, float addPartB);
    void UpdateSkillAttackPartC(float SP, float _SP, float SP_C, float g_PC, float addPartB);
    void UpdateSkillDamage(float partC_S, float S_D, float AR, float DI, float DIS, float CHD,
                           float globalAdd, float CDoS);
    void UpdateMoveSpeed(float MS);
    void RecomputeAttackValueFromPartC();
    float PhysicalDamage(float damage, float attackAp, float physicalAdd, float apRation,
                         std::uint32_t rangeReduction);
    float DefendFraction(float D) const;

    // Slot order = ALL_BUFF_ID. `_values` is always current: a made property's first
    // subscriber copies each change into it before anyone else hears of it.
    std::array<float, kEntries> _values{};
    std::array<float, kEntries> _dicBuffBase{};
    std::array<std::unique_ptr<platform::rx::ReactiveProperty<float>>, kEntries> _dicBuff;
    std::array<std::int8_t, kEntries> _ruleOfSlot;  // index into _rules, -1 for none
    bool _randomSkillDamage = false;
    std::uint32_t _level = 1;
    platform::rx::CompositeDisposable _allSub;
    // The rules in the order they were watched, with their slots: a pooled actor keeps them
    // and only mutes them between Dispose and the next Init.
    std::vector<std::pair<int, std::function<void(float)>>> _rules;
    bool _subscribed = false;  // the rules run
    platform::rx::Disposable _levelSub;
    // Part-C scales still in force, re-applied when their rule recomputes the part.
    float _attackPartCScale = 1;
    float _skillPartCScale = 1;
    std::vector<std::pair<std::uint32_t, TimedBuff>> _buffForTimes;  // in start order
};

}  // namespace Orvex::Data
