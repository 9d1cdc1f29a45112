// Supporter talents whose bonus is not fixed: 10570 raises both global attack ratios per 4 % of
// HP lost; 10580 and 10670 give a bonus for a while on each turn to a new monster group (the
// countdown runs on the battle-flow manager, so resetting the skill does not stop it); 10700
// holds a bonus and full control resistance while HP is low; 10720 grows buff 127 each second
// against one group and drops it on the next.
#include <vector>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Talents.h"
#include "battle/skills/support/TeamPassives.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

namespace {

constexpr std::uint32_t GLOBAL_ATTACK = 2;
constexpr std::uint32_t GLOBAL_SKILL_ATTACK = 3;

// Moves both ratios by the same amount; a negative amount takes an earlier bonus back.
void AddBothGlobalRatios(PersonAttribute& attr, float amount) {
    attr.AddBuffValue(GLOBAL_ATTACK, amount);
    attr.AddBuffValue(GLOBAL_SKILL_ATTACK, amount);
}

// 10580 and 10670: a bonus from a new group on, for `_duration` seconds after the last new group.
class TimedGroupTalent : public GroupTalent {
public:
    // The countdown runs on another host and uses this object's fields, so it has to be stopped
    // before they go.
    ~TimedGroupTalent() override { SkillCD::Stop(_cor, _corHost); }

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        GroupTalent::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* attr = _person->PersonAttr();
        if (attr == nullptr || !TeamPassives::Values(*_cfgData, _levelIndex, 2, values))
            return;
        _attr = attr;
        // The order of the configured values matters: seconds first, then the size of the bonus.
        _duration = values[0];
        _addRation = values[1];
        WatchTargets();
        PlayTalentSkillOnBattleStart();
    }
    // Stops the countdown first, then takes back a bonus still held. If the countdown has already
    // removed it, _isAdded is false and RemoveBuff changes nothing.
    void SkillDestroy() override {
        GroupTalent::SkillDestroy();
        SkillCD::Stop(_cor, _corHost);
        RemoveBuff();
        _restTime = 0;
    }

    bool IsAdded() const { return _isAdded; }

    float _addRation = 0;
    float _duration = 0;
    float _restTime = 0;

protected:
    // Called with +_addRation to give the bonus and -_addRation to take it back, so an override
    // must add the amount and never assign it.
    virtual void Change(PersonAttribute& attr, float amount) = 0;

private:
    void OnNewGroup() override {
        // A further group while the bonus holds only refills the time and never stacks. With a
        // duration of 5, groups at 0 s and 3 s give one bonus that ends about 8 s in.
        if (_isAdded) {
            _restTime = _duration;
            return;
        }
        auto* attr = _attr.Get();
        if (attr == nullptr)
            return;
        _isAdded = true;
        Change(*attr, _addRation);
        // Set before the countdown starts: its loop tests the time first and would drop the bonus
        // at once on zero.
        _restTime = _duration;
        SkillCD::Stop(_cor, _corHost);
        // The host is kept beside the coroutine because SkillCD::Stop needs both to end it later.
        _corHost = &SkillCD::GameManagerHost();
        _cor = _corHost->StartCoroutine(CountDownRemove());
    }
    // Takes off the frame time once a frame and ends at the first value not above zero. A duration
    // of 0.05 with frames of 0.02 goes 0.03, 0.01, -0.01, so the bonus may outlast its time by
    // part of a frame.
    platform::Routine CountDownRemove() {
        while (_restTime > 0) {
            _restTime -= platform::Time::deltaTime();
            co_await platform::NextFrame{};
        }
        // Ending by itself: nothing left to stop.
        _cor = {};
        _corHost = nullptr;
        RemoveBuff();
    }
    void RemoveBuff() {
        if (!_isAdded)
            return;
        // Cleared even when the attributes are gone, so that a later new group can start afresh.
        _isAdded = false;
        if (auto* attr = _attr.Get())
            Change(*attr, -_addRation);
    }

    platform::WeakRef<PersonAttribute> _attr;
    // True from the moment the bonus is added until it is taken back; it keeps both steps from
    // running twice.
    bool _isAdded = false;
    platform::Coroutine _cor;
    platform::RoutineHost* _corHost = nullptr;
};

}  // namespace

class Skill10570 : public SkillBasePassive {
public:
    static constexpr float INTVERL = 0.04f;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* attr = _person->PersonAttr();
        if (attr == nullptr || !TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
            return;
        _attr = attr;
        _addRation = values[0];
        // The current HP is not delivered on subscribing, so a carrier already hurt at set-up gets
        // its first bonus at the next HP change.
        _person->ReactiveHp.SkipLatestValueOnSubscribe()
            .Subscribe([this](float) { OnHpChange(); })
            .AddTo(_Subs);
        PlayTalentSkillOnBattleStart();
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        if (_lastAddRationCount == 0)
            return;
        // Takes back what was really added, by the stored count and not by the HP at this moment.
        if (auto* attr = _attr.Get())
            AddBothGlobalRatios(*attr, -static_cast<float>(_lastAddRationCount) * _addRation);
        _lastAddRationCount = 0;
    }

    float _addRation = 0;
    // The number of whole steps now held in the attributes; 0 means that there is nothing to undo.
    int _lastAddRationCount = 0;

private:
    void OnHpChange() {
        auto* attr = _attr.Get();
        if (attr == nullptr)
            return;
        // Single precision, cut toward zero: a boundary may land on the lower count.
        const float lost = 1.0f - Talents::HpFraction(*_person);
        // At 89 % HP the lost share 0.11 divided by 0.04 is 2.75, so two steps count. With
        // _addRation 0.03 each ratio then holds 0.06.
        const float quotient = lost / INTVERL;
        const int count = static_cast<int>(quotient);
        if (count == _lastAddRationCount)
            return;
        // Only the difference to the bonus already held is added. Going from 2 steps to 5 adds
        // three shares; healing back to 2 gives a negative amount that removes them.
        AddBothGlobalRatios(*attr, static_cast<float>(count) * _addRation -
                                       static_cast<float>(_lastAddRationCount) * _addRation);
        _lastAddRationCount = count;
    }

    platform::WeakRef<PersonAttribute> _attr;
};
// Adds no code of its own: the higher ids run as 10570 does, on their own configured values.
class Skill10571 final : public Skill10570 {};
class Skill10572 final : public Skill10570 {};

class Skill10580 : public TimedGroupTalent {
protected:
    void Change(PersonAttribute& attr, float amount) override { AddBothGlobalRatios(attr, amount); }
};
class Skill10581 final : public Skill10580 {};
class Skill10582 final : public Skill10580 {};

class Skill10670 : public TimedGroupTalent {
protected:
    void Change(PersonAttribute& attr, float amount) override { attr.AddBuffValue(158, amount); }
};
class Skill10671 final : public Skill10670 {};
class Skill10672 final : public Skill10670 {};

class Skill10700 : public SkillBasePassive {
public:
    static constexpr std::uint32_t ATTACK_BUFF = 127;
    static constexpr std::uint32_t SPEED_BUFF = 104;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* attr = _person->PersonAttr();
        if (attr == nullptr || !TeamPassives::Values(*_cfgData, _levelIndex, 3, values))
            return;
        _attr = attr;
        _trigHp = values[0];
        _attAdd = values[1];
        _speedAdd = values[2];
        // As the value at subscribing is skipped, a carrier set up with low HP gets the bonus only
        // when its HP next changes.
        _person->ReactiveHp.SkipLatestValueOnSubscribe()
            .Subscribe([this](float) { OnHpChange(); })
            .AddTo(_Subs);
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        // HP may still be under the threshold here, so no HP change can be counted on to take the
        // bonus back.
        RemoveBuff();
    }

    bool IsAdded() const { return _isAdded; }

    float _trigHp = 0;
    float _attAdd = 0;
    float _speedAdd = 0;

private:
    void OnHpChange() {
        // The test is strict: with _trigHp 0.3 the bonus holds at 29 % and goes at exactly 30 %.
        // It runs on each HP change, and _isAdded turns the repeats into no-ops.
        if (Talents::HpFraction(*_person) < _trigHp)
            AddBuff();
        else
            RemoveBuff();
    }
    void AddBuff() {
        auto* attr = _attr.Get();
        if (_isAdded || attr == nullptr)
            return;
        _isAdded = true;
        Change(*attr, 1);
        // Reached only when the bonus is newly added, so the talent is announced once per drop
        // below the threshold and not on each hit while low.
        ShowSkillTalent();
    }
    void RemoveBuff() {
        if (!_isAdded)
            return;
        _isAdded = false;
        if (auto* attr = _attr.Get())
            Change(*attr, -1);
    }
    void Change(PersonAttribute& attr, float sign) {
        attr.AddBuffValue(ATTACK_BUFF, sign * _attAdd);
        attr.AddBuffValue(SPEED_BUFF, sign * _speedAdd);
        // Adds a whole 1 instead of assigning it, so shares from other sources survive: 0.2
        // becomes 1.2 and returns to 0.2 afterwards.
        attr.AntiControlRation += sign;
    }

    platform::WeakRef<PersonAttribute> _attr;
    bool _isAdded = false;
};
class Skill10701 final : public Skill10700 {};
class Skill10702 final : public Skill10700 {};

class Skill10720 : public GroupTalent {
public:
    static constexpr std::uint32_t BUFF = 127;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        GroupTalent::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* attr = _person->PersonAttr();
        if (attr == nullptr || !TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
            return;
        _attr = attr;
        _attAdd = values[0];
        WatchTargets();
        PlayTalentSkillOnBattleStart();
    }
    void Reset() override {
        GroupTalent::Reset();
        // The growth is dropped on a reset too, so the talent stays at nothing until the next new
        // group.
        RemoveEffect();
    }
    void SkillDestroy() override {
        GroupTalent::SkillDestroy();
        RemoveEffect();
    }

    float _attAdd = 0;
    // Seconds counted against the present group, which is also how many times _attAdd has to be
    // taken back.
    int _count = 0;

private:
    void OnNewGroup() override {
        // Must come before the start: it removes the last group's growth and stops its loop, so
        // two loops never count together.
        RemoveEffect();
        _cor = StartCoroutine(AddAtt());
    }
    // Waits before adding, so the first gain comes after a full second. There is no upper limit,
    // and the loop ends only when it is stopped.
    platform::Routine AddAtt() {
        while (true) {
            co_await platform::WaitForSeconds(1);
            ++_count;
            if (auto* attr = _attr.Get())
                attr->AddBuffValue(BUFF, _attAdd);
        }
    }
    void RemoveEffect() {
        // With _attAdd 0.02 and 10 seconds counted, 0.2 is taken back in one step. The count is
        // zeroed afterwards so that a second call removes nothing more.
        if (auto* attr = _attr.Get(); attr != nullptr && _count != 0)
            attr->AddBuffValue(BUFF, -static_cast<float>(_count) * _attAdd);
        _count = 0;
        if (_cor.IsRunning())
            StopCoroutine(_cor);
        _cor = {};
    }

    platform::WeakRef<PersonAttribute> _attr;
    platform::Coroutine _cor;
};
class Skill10721 final : public Skill10720 {};
class Skill10722 final : public Skill10720 {};

ORVEX_SKILL(10570, Skill10570)
ORVEX_SKILL(10571, Skill10571)
ORVEX_SKILL(10572, Skill10572)
ORVEX_SKILL(10580, Skill10580)
ORVEX_SKILL(10581, Skill10581)
ORVEX_SKILL(10582, Skill10582)
ORVEX_SKILL(10670, Skill10670)
ORVEX_SKILL(10671, Skill10671)
ORVEX_SKILL(10672, Skill10672)
ORVEX_SKILL(10700, Skill10700)
ORVEX_SKILL(10701, Skill10701)
ORVEX_SKILL(10702, Skill10702)
ORVEX_SKILL(10720, Skill10720)
ORVEX_SKILL(10721, Skill10721)
ORVEX_SKILL(10722, Skill10722)

}  // namespace Orvex::Data
