#include "battle/flow/BattleSceneSeams.h"

namespace Orvex::Data {

BattleSceneSeams& BattleSceneSeams::Current() {
    static BattleSceneSeams seams;
    return seams;
}

void BattleSceneSeams::Reset() {
    Current() = {};
}

}  // namespace Orvex::Data
