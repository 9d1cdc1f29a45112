// The skill values of one skill use as the skill area computes them (SkillAttribute).
#pragma once

namespace Orvex::Data {

class PersonAttribute;

class ISkillAttribute {
public:
    virtual ~ISkillAttribute() = default;
    // Stores the owner's attribute and the static value and follows the owner's skill values.
    virtual void Init(float baseCD, float baseRatio, PersonAttribute* ownerAttr,
                      float staticValue) = 0;
    virtual float SkillRatio() const = 0;
};

}  // namespace Orvex::Data
