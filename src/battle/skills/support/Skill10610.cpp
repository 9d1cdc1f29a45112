// Supporter talents with a fixed bonus: 10610 on the control-resist chance, 10630 on the chance
// of a skill use spending no cool-down (both announced whenever the chance comes up), 10650,
// 10660 and 10750 on buffs 121, 122 and 104 (announced at attack start).
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Talents.h"

namespace Orvex::Data {

// Adds its share to the carrier's attributes and listens to the same attributes for the moment the
// chance comes up, which is when the talent is shown.
class Skill10610 : public FixedTalent {
protected:
    void Apply(PersonAttribute& attr, float value) override { attr.AntiControlRation += value; }
    // Has to mirror Apply exactly; both work by adding and subtracting, so other talents' shares
    // in the same field stay untouched.
    void Undo(PersonAttribute& attr, float value) override { attr.AntiControlRation -= value; }
    bool AnnouncedAtStart() const override { return false; }
    void Attached(PersonAttribute& attr) override {
        // The handler captures this skill, so Detached has to drop it when the talent ends.
        _trig.Attach(attr, attr.OnTrigAntiControl, [this] { ShowSkillTalent(); });
    }
    void Detached() override { _trig.Detach(); }

private:
    HeldHandler<PersonAttribute, void()> _trig;
};
class Skill10611 final : public Skill10610 {};
class Skill10612 final : public Skill10610 {};

// Built like 10610, but on the field and the trigger for skill uses that spend no cool-down.
class Skill10630 : public FixedTalent {
protected:
    void Apply(PersonAttribute& attr, float value) override {
        attr.SkillNotColddownRation += value;
    }
    void Undo(PersonAttribute& attr, float value) override { attr.SkillNotColddownRation -= value; }
    // Shown from the trigger handler below, so a start announcement would come before the chance
    // had done anything.
    bool AnnouncedAtStart() const override { return false; }
    void Attached(PersonAttribute& attr) override {
        _trig.Attach(attr, attr.OnTrigSkillNotCollDown, [this] { ShowSkillTalent(); });
    }
    void Detached() override { _trig.Detach(); }

private:
    HeldHandler<PersonAttribute, void()> _trig;
};
class Skill10631 final : public Skill10630 {};
class Skill10632 final : public Skill10630 {};

// Only the buff id is chosen here; adding and removing the value is left to BuffTalent.
class Skill10650 : public BuffTalent {
    std::uint32_t BuffId() const override { return 121; }
};
class Skill10651 final : public Skill10650 {};
class Skill10652 final : public Skill10650 {};

class Skill10660 : public BuffTalent {
    std::uint32_t BuffId() const override { return 122; }
};
class Skill10661 final : public Skill10660 {};
class Skill10662 final : public Skill10660 {};

class Skill10750 : public BuffTalent {
    // The same id as SPEED_BUFF of 10700, so on one carrier both talents feed the same buff value.
    std::uint32_t BuffId() const override { return 104; }
};
class Skill10751 final : public Skill10750 {};
class Skill10752 final : public Skill10750 {};

ORVEX_SKILL(10610, Skill10610)
ORVEX_SKILL(10611, Skill10611)
ORVEX_SKILL(10612, Skill10612)
ORVEX_SKILL(10630, Skill10630)
ORVEX_SKILL(10631, Skill10631)
ORVEX_SKILL(10632, Skill10632)
ORVEX_SKILL(10650, Skill10650)
ORVEX_SKILL(10651, Skill10651)
ORVEX_SKILL(10652, Skill10652)
ORVEX_SKILL(10660, Skill10660)
ORVEX_SKILL(10661, Skill10661)
ORVEX_SKILL(10662, Skill10662)
ORVEX_SKILL(10750, Skill10750)
ORVEX_SKILL(10751, Skill10751)
ORVEX_SKILL(10752, Skill10752)

}  // namespace Orvex::Data
