/*
 * Keeps a fighter's buff numbers in a slot table and derives health, attack, skill and speed
 * values from them. Writes end in OnSlotChanged, which stores the number and runs the slot's rule.
 * Each slot also has a base, the configured part of its value, so Init can swap the configuration
 * and keep amounts added on top. Init must run before the derived values are used, as it
 * subscribes the rules and the level; Dispose silences the rules and zeroes the table for the next
 * Init. The hit formulas read the table at the moment of the hit.
 */
#include "battle/actors/PersonAttribute.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/actors/BattleServices.h"
#include "data/hero/BuffData.h"
#include "data/idle/CriticalTable.h"
#include "framework/FlintLog.h"
#include "platform/base/Mathf.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Random.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Time.h"
#include "platform/rx/ValueEquality.h"

namespace Orvex::Data {

namespace {

// Highest id the lookup covers. An id above it in ALL_BUFF_ID would write past the array in Slots,
// so raise this together with the list.
constexpr std::uint32_t kMaxId = 204;

// Slot of every id in ALL_BUFF_ID order, -1 for ids without an entry.
const std::array<int, kMaxId + 1>& Slots() {
    // Built once on first use and then shared by all instances, which turns an id into a slot
    // without a search.
    static const auto slots = [] {
        std::array<int, kMaxId + 1> s{};
        s.fill(-1);
        for (std::size_t i = 0; i < BuffData::ALL_BUFF_ID.size(); ++i)
            s[BuffData::ALL_BUFF_ID[i]] = static_cast<int>(i);
        return s;
    }();
    return slots;
}

// Level³ × 1500 as the rules take it: a float cube of the level, then a float product.
float LevelFactor(std::uint32_t level) {
    // Level 10 gives 1000 × 1500 = 1,500,000. The formulas add this to a rating in the
    // denominator, so the same rating is worth less at a higher level.
    return static_cast<float>(std::pow(static_cast<double>(static_cast<float>(level)), 3.0)) *
           1500.0f;
}

// A ratio whose denominator is 0 (level 0 with no rating or defence) counts as no bonus.
float SafeRatio(float num, float den) {
    return den == 0.0f ? 0.0f : num / den;
}

}  // namespace

PersonAttribute::PersonAttribute() {
    // The value arrays are sized by kEntries and indexed by position in ALL_BUFF_ID, so the two
    // counts must match.
    static_assert(kEntries == BuffData::ALL_BUFF_ID.size());
    // -1 marks a slot without a rule. Rule indexes start at 0, so 0 could not serve as the empty
    // mark.
    _ruleOfSlot.fill(-1);
}

PersonAttribute::~PersonAttribute() {
    _allSub.Dispose();
    _levelSub.Dispose();
}

// Throws for an id without an entry, so a bad id cannot read a foreign slot. Callers that may meet
// unknown ids ask HasEntry first.
int PersonAttribute::SlotOf(std::uint32_t id) {
    const int slot = id <= kMaxId ? Slots()[id] : -1;
    if (slot < 0)
        throw std::out_of_range("PersonAttribute: no buff entry " + std::to_string(id));
    return slot;
}

bool PersonAttribute::HasEntry(std::uint32_t id) {
    return id <= kMaxId && Slots()[id] >= 0;
}

// Makes the property only when someone asks for it; until then the plain number in _values is
// enough. It starts with the current number.
platform::rx::ReactiveProperty<float>& PersonAttribute::Entry(int slot) {
    auto& entry = _dicBuff[slot];
    if (!entry) {
        entry = std::make_unique<platform::rx::ReactiveProperty<float>>(_values[slot]);
        // The first delivery is skipped because it would only repeat the stored number and run the
        // slot's rule for nothing.
        _allSub.Add(entry->SkipLatestValueOnSubscribe().Subscribe(
            [this, slot](float v) { OnSlotChanged(slot, v); }));
    }
    return *entry;
}

platform::rx::ReactiveProperty<float>& PersonAttribute::Buff(std::uint32_t id) {
    return Entry(SlotOf(id));
}

const platform::rx::ReactiveProperty<float>& PersonAttribute::Buff(std::uint32_t id) const {
    // Making the property changes no value, so a const table may make it.
    return const_cast<PersonAttribute*>(this)->Entry(SlotOf(id));
}

// With a property the write goes through it, so outside subscribers hear of it and OnSlotChanged
// is reached by its subscription. Without one OnSlotChanged is called directly. An equal value
// runs no rule.
void PersonAttribute::SetSlot(int slot, float v) {
    if (_dicBuff[slot]) {
        _dicBuff[slot]->SetValue(v);
        return;
    }
    if (platform::rx::ValueEquality<float>::Equal(_values[slot], v))
        return;
    OnSlotChanged(slot, v);
}

void PersonAttribute::OnSlotChanged(int slot, float v) {
    // Stored before the rule runs, because rules and the methods they call read the table and must
    // see the new number.
    _values[slot] = v;
    const int rule = _ruleOfSlot[slot];
    if (rule >= 0 && _subscribed)
        _rules[static_cast<std::size_t>(rule)].second(v);
}

void PersonAttribute::AddBuffValue(std::uint32_t id, float delta) {
    const int slot = SlotOf(id);
    SetSlot(slot, _values[slot] + delta);
}

float PersonAttribute::BaseValue(std::uint32_t id) const {
    return _dicBuffBase[SlotOf(id)];
}

void PersonAttribute::SetValueAndBase(std::uint32_t id, float v) {
    const int slot = SlotOf(id);
    // Base and value become equal, which drops whatever had been added on top. The base is set
    // first so that rules set off by SetSlot already find it.
    _dicBuffBase[slot] = v;
    SetSlot(slot, v);
}

void PersonAttribute::Init(const std::vector<BuffData>* buffs,
                           const platform::rx::Observable<std::uint32_t>& level, float globalHpAdd,
                           float globalAttackAdd, float globalSkillAttackAdd,
                           bool randomSkillDamage, std::int32_t antiControll,
                           bool defaultValueWhenErr) {
    // After a Dispose this turns the rules on again; on a second Init without one they are still
    // running and are not added twice.
    if (!_subscribed)
        Subscribe();
    HitRate = 1;
    ZeroDamage = false;
    AllwaysCritcal = false;
    AntiControlLevel = antiControll;
    _randomSkillDamage = randomSkillDamage;

    // Drops the subscription to the previous level source, or two sources would both write _level.
    _levelSub.Dispose();
    _levelSub = level.Subscribe([this](std::uint32_t lv) {
        // The level is kept for the later speed, defence and critical formulas. Attack speed is
        // the one derived value rebuilt here, since the others built by rules do not depend on the
        // level.
        _level = lv;
        UpdateAttackSpeed(B(103), B(104), B(200), lv, B(159));
    });

    const float globals[] = {globalHpAdd, globalAttackAdd, globalSkillAttackAdd};
    for (std::uint32_t id = 1; id <= 3; ++id) {
        const int slot = SlotOf(id);
        // Moves the value by the change of its base, not to the base itself. With value 0.5, base
        // 0.2 and a new global of 0.3 the value becomes 0.6, so the 0.3 added on top survives.
        SetSlot(slot, _values[slot] + (globals[id - 1] - _dicBuffBase[slot]));
        _dicBuffBase[slot] = globals[id - 1];
    }

    InitBuff(buffs);

    if (defaultValueWhenErr) {
        struct Default {
            std::uint32_t id;
            float value;
            const char* text;
        };
        static constexpr Default defaults[] = {
            {103, 1, "{0} 未配置buff[ id = 103 攻击速度],已使用默认值 1"},
            {100, 10, "{0} 未配置buff [ id = 100 攻击力]已使用默认值 10"},
            {102, 1, "{0} 未配置buff[ id = 102 攻击系数]已使用默认值 1"},
            {105, 50, "{0} 未配置buff[ id = 105 生命值]已使用默认值 50"},
        };
        for (const auto& d : defaults) {
            const int slot = SlotOf(d.id);
            // Checked after InitBuff, so a default fills in only where the configured and added
            // amounts leave exactly 0.
            if (_values[slot] == 0.0f) {
                Flint::FlintLog::LogErrorForamt(d.text, GetGameObject()->Name());
                SetSlot(slot, d.value);
            }
        }
    }
}

// Replaces the configured part of the table. A null list leaves the table untouched, while an
// empty one removes the base of every slot that is not internal.
void PersonAttribute::InitBuff(const std::vector<BuffData>* buffs) {
    if (buffs == nullptr)
        return;
    std::array<bool, kEntries> listed{};
    for (const auto& buff : *buffs) {
        if (HasEntry(buff.ID))
            listed[SlotOf(buff.ID)] = true;
    }
    // Internal ids count as listed, so a configuration that does not name them cannot clear their
    // base.
    for (const auto id : BuffData::INTERNAL_BUFF)
        listed[SlotOf(id)] = true;
    for (int slot = 0; slot < static_cast<int>(kEntries); ++slot) {
        if (listed[slot])
            continue;
        // Takes away only the old base of a slot the new list lacks: value 12 with base 10 becomes
        // 2.
        SetSlot(slot, _values[slot] + (0.0f - _dicBuffBase[slot]));
        _dicBuffBase[slot] = 0;
    }
    for (const auto& buff : *buffs) {
        if (!HasEntry(buff.ID))
            continue;
        // A NaN or infinity would stay in the sum, since later changes are made by adding and
        // subtracting. The slot counts as listed, so it keeps its former base.
        if (!std::isfinite(buff.value)) {
            Flint::FlintLog::LogErrorForamt("{0}: buff {1} has no finite value, refused",
                                            GetGameObject()->Name(), buff.ID);
            continue;
        }
        const int slot = SlotOf(buff.ID);
        // The base is updated after each entry, so of two entries with one id the later wins: from
        // 0, a 3 and then a 5 add 3 and then 2, giving 5.
        SetSlot(slot, _values[slot] + (buff.value - _dicBuffBase[slot]));
        _dicBuffBase[slot] = buff.value;
    }
}

void PersonAttribute::Dispose() {
    // The subscriptions stay for the next Init (a pooled actor's next spawn): only the rules stop.
    _subscribed = false;
    // Timed amounts are not taken back one by one, because the loop below sets each slot to 0
    // anyway.
    StopTimedBuffs(false);
    _buffForTimes.clear();
    for (int slot = 0; slot < static_cast<int>(kEntries); ++slot) {
        SetSlot(slot, 0.0f);
        _dicBuffBase[slot] = 0;
    }
    // Back to the neutral factor, or a ratio still applied to this fighter would carry over into
    // its next use.
    _attackPartCScale = 1;
    _skillPartCScale = 1;
    AntiControlRation = 0;
    SkillNotColddownRation = 0;
    ControlReduceRation = 0;
}

// Copies values and bases only. Level, part C scales and running timed buffs stay this object's
// own, and rules run for changed slots while it is subscribed.
void PersonAttribute::CopyFromOtherAttr(const PersonAttribute& other) {
    for (int slot = 0; slot < static_cast<int>(kEntries); ++slot) {
        SetSlot(slot, other._values[slot]);
        _dicBuffBase[slot] = other._dicBuffBase[slot];
    }
}

// --- derived values ---------------------------------------------------------------------------

void PersonAttribute::Watch(std::uint32_t id, std::function<void(float)> rule) {
    const int slot = SlotOf(id);
    _ruleOfSlot[slot] = static_cast<std::int8_t>(_rules.size());
    _rules.emplace_back(slot, std::move(rule));
    // As a new subscription would: the rule runs at once with the current value.
    _rules.back().second(_values[slot]);
}

// The first call registers the rules, a later one only switches them on and replays them. An input
// that feeds a derived value needs a watch here, or the value goes stale. Ids read only at hit
// time, such as 117 or 120, need none.
void PersonAttribute::Subscribe() {
    _subscribed = true;
    if (!_rules.empty()) {
        // Subscribed before: each rule runs once with its value, in the order it was watched, as
        // a new subscription would deliver the current values.
        for (const auto& [slot, rule] : _rules)
            rule(_values[static_cast<std::size_t>(slot)]);
        return;
    }
    auto hp = [this](float L, float r, float L_D, float g, float L_C, float abs) {
        UpdateHp(L, r, L_D, g, L_C, abs);
    };
    auto attack = [this](float A, float _A, float A_D, float AR, float DI, float DIA, float CHD,
                         float g, float CDoM, float A_C, float g_AC, float addPartB) {
        UpdateAttackValue(A, _A, A_D, AR, DI, DIA, CHD, g, CDoM, A_C, g_AC, addPartB);
    };
    auto skill = [this](float S_D, float AR, float DI, float DIS, float CHD, float g, float CDoS) {
        // Uses the part C already worked out, so a change to a plain damage input does not rebuild
        // it. Inputs of part C itself go through the next helper, which ends in the same damage
        // update.
        UpdateSkillDamage(SkillAttackValuePartC.Value(), S_D, AR, DI, DIS, CHD, g, CDoS);
    };
    auto skillC = [this](float SP, float _SP, float SP_C, float g_PC, float addPartB) {
        UpdateSkillAttackPartC(SP, _SP, SP_C, g_PC, addPartB);
    };
    auto speed = [this](float APS, float _AS, float AS, float ratio) {
        UpdateAttackSpeed(APS, _AS, AS, _level, ratio);
    };
    // Each watch runs its rule with the new value in its own place and the rest from the table.
    Watch(1, [=, this](float v) { hp(B(105), B(106), B(151), v, B(155), B(4)); });
    Watch(2, [=, this](float v) {
        attack(B(100), B(101), B(150), B(102), B(127), B(125), B(116), v, B(140), B(154), B(157),
               B(160));
    });
    Watch(3, [=, this](float v) { skill(B(152), B(102), B(127), B(126), B(116), v, B(142)); });
    Watch(4, [=, this](float v) { hp(B(105), B(106), B(151), B(1), B(155), v); });
    Watch(100, [=, this](float v) {
        attack(v, B(101), B(150), B(102), B(127), B(125), B(116), B(2), B(140), B(154), B(157),
               B(160));
    });
    Watch(101, [=, this](float v) {
        attack(B(100), v, B(150), B(102), B(127), B(125), B(116), B(2), B(140), B(154), B(157),
               B(160));
    });
    // This ratio enters both the normal and the skill formula, so both are rebuilt. 116, 127, 157
    // and 160 do the same.
    Watch(102, [=, this](float v) {
        attack(B(100), B(101), B(150), v, B(127), B(125), B(116), B(2), B(140), B(154), B(157),
               B(160));
        skill(B(152), v, B(127), B(126), B(116), B(3), B(142));
    });
    Watch(103, [=, this](float v) { speed(v, B(104), B(200), B(159)); });
    Watch(104, [=, this](float v) { speed(B(103), v, B(200), B(159)); });
    Watch(105, [=, this](float v) { hp(v, B(106), B(151), B(1), B(155), B(4)); });
    Watch(106, [=, this](float v) { hp(B(105), v, B(151), B(1), B(155), B(4)); });
    Watch(108, [this](float v) { HpStealRatio = v; });
    Watch(110, [=, this](float v) { skillC(v, B(112), B(156), B(157), B(160)); });
    Watch(112, [=, this](float v) { skillC(B(110), v, B(156), B(157), B(160)); });
    Watch(156, [=, this](float v) { skillC(B(110), B(112), v, B(157), B(160)); });
    Watch(116, [=, this](float v) {
        attack(B(100), B(101), B(150), B(102), B(127), B(125), v, B(2), B(140), B(154), B(157),
               B(160));
        skill(B(152), B(102), B(127), B(126), v, B(3), B(142));
    });
    Watch(125, [=, this](float v) {
        attack(B(100), B(101), B(150), B(102), B(127), v, B(116), B(2), B(140), B(154), B(157),
               B(160));
    });
    Watch(126, [=, this](float v) { skill(B(152), B(102), B(127), v, B(116), B(3), B(142)); });
    Watch(127, [=, this](float v) {
        attack(B(100), B(101), B(150), B(102), v, B(125), B(116), B(2), B(140), B(154), B(157),
               B(160));
        skill(B(152), B(102), v, B(126), B(116), B(3), B(142));
    });
    Watch(128, [this](float v) { UpdateMoveSpeed(v); });
    Watch(200, [=, this](float v) { speed(B(103), B(104), v, B(159)); });
    Watch(140, [=, this](float v) {
        attack(B(100), B(101), B(150), B(102), B(127), B(125), B(116), B(2), v, B(154), B(157),
               B(160));
    });
    Watch(142, [=, this](float v) { skill(B(152), B(102), B(127), B(126), B(116), B(3), v); });
    Watch(150, [=, this](float v) {
        attack(B(100), B(101), v, B(102), B(127), B(125), B(116), B(2), B(140), B(154), B(157),
               B(160));
    });
    Watch(151, [=, this](float v) { hp(B(105), B(106), v, B(1), B(155), B(4)); });
    Watch(152, [=, this](float v) { skill(v, B(102), B(127), B(126), B(116), B(3), B(142)); });
    Watch(154, [=, this](float v) {
        attack(B(100), B(101), B(150), B(102), B(127), B(125), B(116), B(2), B(140), v, B(157),
               B(160));
    });
    Watch(155, [=, this](float v) { hp(B(105), B(106), B(151), B(1), v, B(4)); });
    Watch(157, [=, this](float v) {
        attack(B(100), B(101), B(150), B(102), B(127), B(125), B(116), B(2), B(140), B(154), v,
               B(160));
        skillC(B(110), B(112), B(156), v, B(160));
    });
    Watch(159, [=, this](float v) { speed(B(103), B(104), B(200), v); });
    Watch(160, [=, this](float v) {
        attack(B(100), B(101), B(150), B(102), B(127), B(125), B(116), B(2), B(140), B(154), B(157),
               v);
        skillC(B(110), B(112), B(156), B(157), v);
    });
}

void PersonAttribute::UpdateHp(float L, float r, float L_D, float golbalAdd, float L_C,
                               float golbalAddAbs) {
    // L = 1000, r = 0.2, L_C = 0.5, L_D = 100, golbalAdd = 0.1 and golbalAddAbs = 50 give 1200,
    // 1800, 1900, 2090 and finally 2140. L_D is added after the first two ratios, and golbalAddAbs
    // escapes all of them.
    MaxHp = (golbalAdd + 1) * (((r + 1) * L) * (L_C + 1) + L_D) + golbalAddAbs;
    // A negative result is logged and replaced by 100 before subscribers hear of it; 0 passes.
    if (MaxHp < 0) {
        platform::EngineLog::Error("MaxHp =" + platform::NumberFormat::Format(MaxHp));
        MaxHp = 100;
    }
    ReactiveMaxHp.SetValue(MaxHp);
}

void PersonAttribute::UpdateAttackSpeed(float APS, float _AS, float AS, std::uint32_t lv,
                                        float ratio) {
    const double lvd = lv;
    const float d = static_cast<float>(1500.0 * lvd * lvd * lvd);
    // At level 10 the constant is 1,500,000, so AS = 500,000 gives 0.25; with _AS = 0.15, x is
    // 0.4. APS = 1 and ratio = 0.5 then give a speed of 1.5 × 1.4 = 2.1.
    const float x = SafeRatio(AS, d + AS) + _AS;
    AttackSpeed.SetValue((ratio + 1) * ((x + 1) * APS));
    // Cooldown reduction shares x with attack speed but leaves out APS and ratio, so those two
    // change the attack speed alone.
    SkillCountDownReduceRation.SetValue(x);
}

void PersonAttribute::UpdateAttackValue(float A, float _A, float A_D, float AR, float DI, float DIA,
                                        float CHD, float globaAdd, float CDoM, float A_C,
                                        float g_AC, float addPartB) {
    // A = 100, _A = 0.2 and addPartB = 0.1 give 130, and A_C = 0.5 with g_AC = 0 makes it 195.
    // With A_D = 5, AR = 1, DI = DIA = 0.1 and globaAdd = 0.5 the attack value is 200 × 1.2 × 1.5
    // = 360.
    float partC = (g_AC + 1) * ((A_C + 1) * (((_A + 1) + addPartB) * A));
    // Puts back the factor gathered by the AddRation and SubRation calls, which a rebuild from the
    // inputs would otherwise lose.
    if (_attackPartCScale != 1.0f)
        partC = _attackPartCScale * partC;
    AttackValuePartC.SetValue(partC);
    AttackValue = (globaAdd + 1) * (((DI + 1) + DIA) * ((AttackValuePartC.Value() + A_D) * AR));
    if (AttackValue <= 0)
        AttackValue = 1;
    // Follows the floor of 1, so the critical value is built on the corrected attack. Without
    // bonuses a critical doubles it; 360 with CHD = 0.5 and CDoM = 50 gives 950.
    AttackValueCritcal = (CHD + 2) * AttackValue + CDoM;
}

void PersonAttribute::UpdateSkillAttackPartC(float SP, float _SP, float SP_C, float g_PC,
                                             float addPartB) {
    float partC = (g_PC + 1) * ((SP_C + 1) * (((_SP + 1) + addPartB) * SP));
    if (_skillPartCScale != 1.0f)
        partC = _skillPartCScale * partC;
    SkillAttackValuePartC.SetValue(partC);
    // Must follow the new part C, as the skill damage is built on it. The remaining inputs come
    // from the table.
    UpdateSkillDamage(SkillAttackValuePartC.Value(), B(152), B(102), B(127), B(126), B(116), B(3),
                      B(142));
}

void PersonAttribute::UpdateSkillDamage(float partC_S, float S_D, float AR, float DI, float DIS,
                                        float CHD, float globalAdd, float CDoS) {
    // No floor here, unlike the normal attack; CalcSkillDamage raises a result of 0 or less to 1
    // at the hit.
    AttackValueSkill = (((partC_S + S_D) * AR) * ((DI + 1) + DIS)) * (globalAdd + 1);
    AttackValueSkillCritcal = (CHD + 2) * AttackValueSkill + CDoS;
}

void PersonAttribute::UpdateMoveSpeed(float MS) {
    // The input is a bonus on a base speed of 9: 0 gives 9 and 0.5 gives 13.5.
    MoveSpeed = (MS + 1) * 9;
}

// Repeats the second half of UpdateAttackValue for a part C that was changed directly. The two
// formulas must be changed together, or the attack value would depend on which path ran last.
void PersonAttribute::RecomputeAttackValueFromPartC() {
    AttackValue =
        (((AttackValuePartC.Value() + B(150)) * B(102)) * ((B(127) + 1) + B(125))) * (B(2) + 1);
    if (AttackValue <= 0)
        AttackValue = 1;
    AttackValueCritcal = AttackValue * (B(116) + 2) + B(140);
}

// Scales the current part C and remembers the factor for later rebuilds. SubRationForAttackPartC
// undoes it by dividing: c = 0.5 multiplies by 1.5 and later divides by 1.5. Pass the same c to
// both, and not -1, which leads to a division by zero.
void PersonAttribute::AddRationForAttackPartC(float c) {
    _attackPartCScale = (c + 1) * _attackPartCScale;
    AttackValuePartC.SetValue((c + 1) * AttackValuePartC.Value());
    RecomputeAttackValueFromPartC();
}

void PersonAttribute::SubRationForAttackPartC(float c) {
    _attackPartCScale = _attackPartCScale / (c + 1);
    AttackValuePartC.SetValue(AttackValuePartC.Value() / (c + 1));
    RecomputeAttackValueFromPartC();
}

void PersonAttribute::AddRationForSkillAttackPartC(float c) {
    _skillPartCScale = (c + 1) * _skillPartCScale;
    SkillAttackValuePartC.SetValue((c + 1) * SkillAttackValuePartC.Value());
}

void PersonAttribute::SubRationForSkillAttackPartC(float c) {
    _skillPartCScale = _skillPartCScale / (c + 1);
    SkillAttackValuePartC.SetValue(SkillAttackValuePartC.Value() / (c + 1));
}

// --- timed buffs and control tests ------------------------------------------------------------

void PersonAttribute::AddBuffForTime(std::uint32_t buffId, float duration, float value) {
    // Called for its check alone: an unknown id throws here, before a list entry is made for it.
    SlotOf(buffId);
    auto it = std::find_if(_buffForTimes.begin(), _buffForTimes.end(),
                           [&](const auto& e) { return e.first == buffId; });
    if (it != _buffForTimes.end() && it->second.remaining > 0) {
        // A running buff is only prolonged: 3 s left plus 5 s gives 8 s. The new value is ignored,
        // so the amount never stacks and the one taken back at the end is the one that was added.
        it->second.remaining += duration;
        return;
    }
    if (it == _buffForTimes.end()) {
        _buffForTimes.emplace_back(buffId, TimedBuff{});
        // emplace_back may move the storage, so the iterator is fetched anew.
        it = std::prev(_buffForTimes.end());
    }
    it->second = TimedBuff{duration, value, platform::Time::timeAsDouble(), true};
    AddBuffValue(buffId, value);
    // Steps once right away, so a duration of 0 or less is taken back at once and not at the next
    // Update.
    StepTimedBuff(buffId, it->second);
}

void PersonAttribute::StepTimedBuff(std::uint32_t id, TimedBuff& buff) {
    if (!buff.running)
        return;
    if (buff.remaining > 0) {
        const double now = platform::Time::timeAsDouble();
        // Subtracts the game time passed since the last step, so the length does not depend on the
        // frame rate. The clock is kept in double because a float loses fine steps as the time
        // grows.
        buff.remaining -= static_cast<float>(now - buff.lastTime);
        buff.lastTime = now;
    }
    if (buff.remaining <= 0) {
        // Cleared before the amount is taken back, so the buff cannot be removed twice. The entry
        // stays in the list and is reused by the next AddBuffForTime for this id.
        buff.running = false;
        AddBuffValue(id, -buff.amount);
    }
}

void PersonAttribute::Update() {
    for (auto& [id, buff] : _buffForTimes)
        StepTimedBuff(id, buff);
}

void PersonAttribute::OnDisable() {
    // Update does not run while disabled, so the timed amounts are taken back now and do not
    // linger in the table.
    StopTimedBuffs(true);
}

void PersonAttribute::StopTimedBuffs(bool takeBack) {
    for (auto& [id, buff] : _buffForTimes) {
        if (!buff.running)
            continue;
        buff.running = false;
        // With no time left, the next AddBuffForTime starts a fresh buff and does not prolong this
        // one.
        buff.remaining = 0;
        if (takeBack)
            AddBuffValue(id, -buff.amount);
    }
}

float PersonAttribute::BuffTimeLeft(std::uint32_t buffId) const {
    for (const auto& [id, buff] : _buffForTimes) {
        if (id == buffId)
            return buff.remaining;
    }
    return 0;
}

std::size_t PersonAttribute::RunningTimedBuffs() const {
    return static_cast<std::size_t>(std::count_if(_buffForTimes.begin(), _buffForTimes.end(),
                                                  [](const auto& e) { return e.second.running; }));
}

bool PersonAttribute::BeControlled(std::int32_t ownerLevel) {
    // The roll is drawn only when there is a chance to resist, so the shared random stream does
    // not move on otherwise. A successful roll beats any level.
    if (AntiControlRation > 0) {
        const double r = BattleServices::GameRandomStream().NextDouble();
        if (r < AntiControlRation) {
            OnTrigAntiControl.Invoke();
            return false;
        }
    }
    // Control needs a strictly higher level: at AntiControlLevel 2 an owner of level 3 gets
    // through, one of level 2 does not.
    return AntiControlLevel < ownerLevel;
}

float PersonAttribute::ControllTime(float oldTime) const {
    // A reduction of 0.3 turns 2 s into 1.4 s; zero or a negative one leaves the time unchanged.
    return ControlReduceRation > 0 ? (1 - ControlReduceRation) * oldTime : oldTime;
}

// True means the skill skips its cooldown this time, and listeners are told before the return. As
// in BeControlled, a ratio of 0 draws no number.
bool PersonAttribute::NotColddown() {
    if (SkillNotColddownRation <= 0)
        return false;
    const double r = BattleServices::GameRandomStream().NextDouble();
    if (SkillNotColddownRation > r) {
        OnTrigSkillNotCollDown.Invoke();
        return true;
    }
    return false;
}

// --- hit formulas -----------------------------------------------------------------------------

bool PersonAttribute::isMiss(float ownerHitRate) {
    // Clamped because a high hit rate or dodge can leave the range 0 to 1. A hit rate of 1 against
    // 0.2 in slot 119 leaves 0.8, so about one attack in five misses.
    const float p = platform::Mathf::Clamp01(ownerHitRate - B(119));
    const double r = BattleServices::GameRandomStream().NextDouble();
    return static_cast<double>(1 - p) > r;
}

float PersonAttribute::DefendFraction(float D) const {
    // Piercing can push the defence below 0; it then counts as none and does not raise the damage.
    if (D < 0)
        D = 0;
    // Uses the defender's own level. At level 10 a defence of 500,000 gives 500,000 / 2,000,000 =
    // 0.25, and the fraction approaches 1 without reaching it.
    return SafeRatio(D, D + LevelFactor(_level));
}

float PersonAttribute::GetDefendAttack(float attackerAp, float apRation) const {
    // The ratio pierces first and the flat amount comes off the rest: 1000 in slot 117 with
    // bonuses of 0.5 is 1500, apRation 0.2 leaves 1200, and attackerAp 200 leaves 1000.
    return DefendFraction((1 - apRation) * ((B(137) + B(161) + 1) * B(117)) - attackerAp);
}

float PersonAttribute::GetDefendSkill(float attackerSkillAp, float apRation) const {
    return DefendFraction((1 - apRation) * ((B(138) + B(162) + 1) * B(118)) - attackerSkillAp);
}

float PersonAttribute::PhysicalDamage(float damage, float attackAp, float physicalAdd,
                                      float apRation, std::uint32_t rangeReduction) {
    const float def = GetDefendAttack(attackAp, apRation);
    // The reduction in slot 120 is capped at 0.9, so a tenth always passes this factor. The cap is
    // written into the table and remains after the hit.
    if (B(120) > 0.9f)
        SetSlot(SlotOf(120), 0.9f);
    // The reductions multiply and do not add up: 1000 damage with defence 0.25, range reduction
    // 0.1 and 0.2 in slot 120 leaves 540, and physicalAdd = 0.5 raises it to 810.
    const float r = (physicalAdd + 1) * ((1 - def) * damage * (1 - B(rangeReduction)) *
                                         (1 - B(121)) * (1 - B(120)) * (1 - B(158)));
    return r <= 0 ? 1 : r;
}

float PersonAttribute::CalcDamage(float damage, float attackAp, float physicalAdd, float apRation) {
    // Slot 124 is the reduction for this kind of hit and slot 123 the one for the distant kind;
    // the rest of the formula is shared.
    return PhysicalDamage(damage, attackAp, physicalAdd, apRation, 124);
}

float PersonAttribute::CalcDamageDistant(float damage, float attackAp, float physicalAdd,
                                         float apRation) {
    return PhysicalDamage(damage, attackAp, physicalAdd, apRation, 123);
}

float PersonAttribute::CalcSkillDamage(float skillDamage, float attackerSkillAp, float magicAdd,
                                       float apRation) {
    const float def = GetDefendSkill(attackerSkillAp, apRation);
    if (B(120) > 0.9f)
        SetSlot(SlotOf(120), 0.9f);
    float r =
        (magicAdd + 1) * ((1 - def) * skillDamage * (1 - B(122)) * (1 - B(120)) * (1 - B(158)));
    if (r <= 0)
        r = 1;
    // The spread comes after the floor of 1, so a floored hit can end between 0.95 and 1.05.
    return _randomSkillDamage ? RandomAttackValue(r) : r;
}

float PersonAttribute::CalcConnectDamage(float damage) const {
    // Slot 136 is the share of the damage passed on: 0.3 of 200 with 0.5 in slot 130 gives 90.
    // Defence is not applied here, and with slot 136 at 0 the result is 0.
    return B(136) * damage * (B(130) + 1) * (1 - B(158));
}

float PersonAttribute::RandomAttackValue(float oldValue) {
    // Spreads by 5 percent either way, so 200 gives 190 to 210. The margin is kept at 0 for a
    // negative value, so the range does not turn round.
    const float m = std::max(0.0f, oldValue * 0.05f);
    return platform::Random::Range(oldValue - m, oldValue + m);
}

// Runs on the attacker's table, with the defender as target. A forced critical returns before the
// table lookup and draws no random number.
bool PersonAttribute::IsCritcal(const PersonAttribute& target, std::int32_t unCritcalCount,
                                float addRation) {
    if (AllwaysCritcal)
        return true;
    const float k = B(114) - target.B(115);
    // The attacker's rating less the target's resistance is weighed against the attacker's level,
    // then added to the flat chance in slot 113 and the caller's extra.
    const float chance = B(113) + SafeRatio(k, k + LevelFactor(_level)) + addRation;
    const auto table = Config::CriticalTable::Instance();
    if (!table)
        throw std::logic_error("PersonAttribute.IsCritcal: the Critical table is not loaded");
    const auto seed = table->FindCriticalSeed(chance);
    if (!seed)
        return false;
    const double r = BattleServices::GameRandomStream().NextDouble();
    // The threshold grows with the count passed in: a seed of 0.1 gives 0.1 at count 1 and 0.3 at
    // count 3. At 1 or more the roll succeeds.
    const float threshold = static_cast<float>(unCritcalCount) * *seed;
    return r <= threshold;
}

// Differs from the skill variant only in the extra chance, slot 139 here and slot 141 there.
bool PersonAttribute::IsCritcalNormal(const PersonAttribute& target, std::int32_t unCritcalCount) {
    return IsCritcal(target, unCritcalCount, B(139));
}

bool PersonAttribute::IsCritcalSkill(const PersonAttribute& target, std::int32_t unCritcalCount) {
    return IsCritcal(target, unCritcalCount, B(141));
}

}  // namespace Orvex::Data
