// Supporter talents changing the damage their carrier deals, decided per hit: 10590 against
// healthy targets, 10600 against weak ones (announced once per new weak target), 10620 a share of
// the attack value on every normal hit, 10690 less damage for shorter control on the carrier,
// 10710 against bosses and lords, 10730 against normal monsters. As on every hook, the handler
// added last decides, so two of these never add up.
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Talents.h"
#include "battle/skills/support/TeamPassives.h"
#include "data/idle/MonsterType.h"

namespace Orvex::Data {

namespace {

// Runs the shared life of these talents: Init reads the values, attaches one damage handler and
// applies the attribute change, and SkillDestroy reverses the last two. Subclasses fill in the
// virtual steps.
class DamageTalent : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        if (!TeamPassives::Values(*_cfgData, _levelIndex, Count(), values))
            return;
        // Comes before attaching, because the handler computes with the fields that Read fills.
        Read(values);
        auto handler = [this](float damage, Person* target) {
            return OnChangeDamage(damage, target);
        };
        // Just one of the two hooks is used: the first sees normal hits alone, the other takes the
        // owner's outgoing damage.
        if (NormalOnly())
            _normal.Attach(*_person, _person->OnChangeNormalDamage, handler);
        else
            _hook.Attach(*_person, handler);
        // Without attributes the damage handler still works; only the held change is left out, and
        // _changed stays false so that destroy does not undo it.
        if (auto* attr = _person->PersonAttr()) {
            _attr = attr;
            Change(*attr, 1);
            _changed = true;
        }
        if (AnnouncedAtStart())
            PlayTalentSkillOnBattleStart();
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        _hook.Detach();
        _normal.Detach();
        if (!_changed)
            return;
        // Cleared before the undo, so a second destroy cannot take the change back twice.
        _changed = false;
        if (auto* attr = _attr.Get())
            Change(*attr, -1);
    }

protected:
    // How many configured values Init asks for; Read may index only that many, so the two
    // overrides have to be changed together.
    virtual std::size_t Count() const { return 1; }
    virtual void Read(const std::vector<float>& values) = 0;
    // Gives the damage to go on with; an override returns `damage` itself when its condition
    // fails. The target may be null.
    virtual float OnChangeDamage(float damage, Person* target) = 0;
    virtual bool NormalOnly() const { return false; }
    virtual bool AnnouncedAtStart() const { return true; }
    // The attribute change held with the talent; `sign` is 1 at set-up and -1 at destroy.
    virtual void Change(PersonAttribute& attr, float sign) {
        (void)attr;
        (void)sign;
    }

private:
    OutgoingDamageHook _hook;
    HeldHandler<Person, float(float, Person*)> _normal;
    platform::WeakRef<PersonAttribute> _attr;
    bool _changed = false;
};

// The two families testing the target's HP share: [share, damage bonus].
class HpShareTalent : public DamageTalent {
public:
    float _hpRation = 0;
    float _addRation = 0;

protected:
    std::size_t Count() const override { return 2; }
    void Read(const std::vector<float>& values) override {
        _hpRation = values[0];
        _addRation = values[1];
    }
};

}  // namespace

class Skill10590 : public HpShareTalent {
protected:
    float OnChangeDamage(float damage, Person* target) override {
        // Strictly above the share: with 0.8 and a bonus of 0.1, a hit of 200 on a target at 90 %
        // HP becomes 220, while one at exactly 80 % leaves it at 200.
        return target != nullptr && Talents::HpFraction(*target) > _hpRation
                   ? damage * (1 + _addRation)
                   : damage;
    }
};
class Skill10591 final : public Skill10590 {};
class Skill10592 final : public Skill10590 {};

class Skill10600 : public HpShareTalent {
protected:
    // The announcement is made from the damage handler instead, when a weak target is hit.
    bool AnnouncedAtStart() const override { return false; }
    float OnChangeDamage(float damage, Person* target) override {
        if (target == nullptr || !(Talents::HpFraction(*target) < _hpRation))
            return damage;
        // Only the last weak target is remembered. Repeated hits on it stay silent, even if it
        // healed in between, but switching from A to B and back to A announces three times.
        if (_lastTarget.Get() != target) {
            ShowSkillTalent();
            _lastTarget = target;
        }
        return damage * (1 + _addRation);
    }

private:
    platform::WeakRef<Person> _lastTarget;
};
class Skill10601 final : public Skill10600 {};
class Skill10602 final : public Skill10600 {};

class Skill10620 : public DamageTalent {
public:
    float _addRation = 0;

protected:
    void Read(const std::vector<float>& values) override { _addRation = values[0]; }
    // Puts the handler on the normal-damage hook, so skill hits get no share of the attack value.
    bool NormalOnly() const override { return true; }
    float OnChangeDamage(float damage, Person*) override {
        const auto* attr = _person->PersonAttr();
        // Adds a flat amount and does not scale the hit: damage 100 with attack value 300 and
        // share 0.1 gives 130. The attack value is read at each hit, so changes to it count at
        // once.
        return attr != nullptr ? damage + attr->AttackValue * _addRation : damage;
    }
};
class Skill10621 final : public Skill10620 {};
class Skill10622 final : public Skill10620 {};

class Skill10690 : public DamageTalent {
public:
    float _reduceControlRation = 0;
    float _reduceAttRation = 0;

protected:
    std::size_t Count() const override { return 2; }
    void Read(const std::vector<float>& values) override {
        // The first value is the gain in control reduction, the second the price paid in damage.
        _reduceControlRation = values[0];
        _reduceAttRation = values[1];
    }
    // With 0.3 configured, set-up adds 0.3 and destroy takes 0.3 off, leaving shares from other
    // sources in place.
    void Change(PersonAttribute& attr, float sign) override {
        attr.ControlReduceRation += sign * _reduceControlRation;
    }
    // Applies to each hit handled, whatever the target: with 0.1 configured, 100 becomes 90.
    float OnChangeDamage(float damage, Person*) override { return damage * (1 - _reduceAttRation); }
};
class Skill10691 final : public Skill10690 {};
class Skill10692 final : public Skill10690 {};

class Skill10710 : public DamageTalent {
public:
    float _attAdd = 0;

protected:
    void Read(const std::vector<float>& values) override { _attAdd = values[0]; }
    float OnChangeDamage(float damage, Person* target) override {
        // Either kind is enough for the bonus: with _attAdd 0.25 a hit of 80 on a boss or a lord
        // becomes 100.
        return Talents::MonsterOfKind(target, static_cast<std::int32_t>(Config::MonsterType::Boss),
                                      static_cast<std::int32_t>(Config::MonsterType::Lord))
                   ? damage * (1 + _attAdd)
                   : damage;
    }
};
class Skill10711 final : public Skill10710 {};
class Skill10712 final : public Skill10710 {};

class Skill10730 : public DamageTalent {
public:
    float _attAdd = 0;

protected:
    void Read(const std::vector<float>& values) override { _attAdd = values[0]; }
    float OnChangeDamage(float damage, Person* target) override {
        constexpr auto normal = static_cast<std::int32_t>(Config::MonsterType::Normal);
        // The helper takes two kinds to accept; passing the same one twice narrows the test to
        // normal monsters.
        return Talents::MonsterOfKind(target, normal, normal) ? damage * (1 + _attAdd) : damage;
    }
};
class Skill10731 final : public Skill10730 {};
class Skill10732 final : public Skill10730 {};

ORVEX_SKILL(10590, Skill10590)
ORVEX_SKILL(10591, Skill10591)
ORVEX_SKILL(10592, Skill10592)
ORVEX_SKILL(10600, Skill10600)
ORVEX_SKILL(10601, Skill10601)
ORVEX_SKILL(10602, Skill10602)
ORVEX_SKILL(10620, Skill10620)
ORVEX_SKILL(10621, Skill10621)
ORVEX_SKILL(10622, Skill10622)
ORVEX_SKILL(10690, Skill10690)
ORVEX_SKILL(10691, Skill10691)
ORVEX_SKILL(10692, Skill10692)
ORVEX_SKILL(10710, Skill10710)
ORVEX_SKILL(10711, Skill10711)
ORVEX_SKILL(10712, Skill10712)
ORVEX_SKILL(10730, Skill10730)
ORVEX_SKILL(10731, Skill10731)
ORVEX_SKILL(10732, Skill10732)

}  // namespace Orvex::Data
