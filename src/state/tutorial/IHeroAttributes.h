// The seam to the hero's battle attributes that the tutorial preset writes: the battle layer
// installs it; until then a write is logged and dropped.
#pragma once

#include <memory>

namespace Orvex::Data {

class IHeroAttributes {
public:
    virtual ~IHeroAttributes() = default;
    // The share of the skill cool-downs taken away (PersonAttr.SkillCountDownReduceRation).
    virtual void SetSkillCountDownReduceRation(float ratio) = 0;

    static IHeroAttributes& Current();
    static void Install(std::shared_ptr<IHeroAttributes> attributes);
};

}  // namespace Orvex::Data
