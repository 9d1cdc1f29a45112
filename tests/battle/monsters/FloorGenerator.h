// The main floors' generator of the sample tables, as the monster and flow tests place their waves.
#pragma once

#include "battle/actors/BattleServices.h"
#include "battle/maps/Room.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/StageTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {

using FloorGenerator = IMonsterUlmarch;

}  // namespace Orvex::Data::Test
