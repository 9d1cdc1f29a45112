// Monster skill 3110: no animation, free a frame after the use; meanwhile every enemy is marked, 2 s
// later each mark shows its effect and 0.5 s after that everyone in a mark takes a magic hit.
#pragma once

#include "battle/skills/monster/MarkedBlast.h"

namespace Orvex::Data {

class Skill3110 : public MarkedBlast {
public:
    void Used() override;
    void EnableDamageS() override {}

private:
    platform::Routine durationEffect();
};

}  // namespace Orvex::Data
