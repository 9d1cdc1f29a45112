// The tower menus' own tab layers laid out on an existing layer object: the weekly tasks, the tower
// character's role layer, the eternal-blessing layer, the talents and the ranking.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Tower::TowerTabLayouts {

void BuildTasksLayer(platform::GameObject& layer);
void BuildRoleLayer(platform::GameObject& layer);
void BuildEternalBlessing(platform::GameObject& layer);
void BuildTalentLayer(platform::GameObject& layer);
void BuildRankLayer(platform::GameObject& layer);

}  // namespace Orvex::Tower::TowerTabLayouts
