// The hero screens' registrations: the "LibraryMenu" resource, the level-up pop-ups, the promotion
// menu, the loadout editor and chooser templates, and the skill widget entries the supporter cards
// and the battle record reach through their seams. The executable and the tests call Install.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class GameObject;
}

namespace Orvex::Hero {

class OpponentSkillBox;
class RuneBox;
class SelectReplacableLineLogic;
class SelectableSkillBox;
class SkillBox;

namespace HeroFeature {

void Install();
// The skill box on `widget` (none: nothing) shows the skill of that id at `level`.
void ShowSkill(platform::GameObject* widget, std::uint32_t skillId, std::int32_t level);
// A skill box with icon, name, description, level and a button under `parent`.
SkillBox* AddSkillBox(platform::GameObject* parent, const char* name, float x, float y);
// The same with a selection frame and a level label.
SelectableSkillBox* AddSelectableSkillBox(platform::GameObject* parent, const char* name, float x,
                                          float y);
// The small box of another player's skill: icon, name, level and its rune's icon and name.
OpponentSkillBox* AddOpponentSkillBox(platform::GameObject* parent, const char* name, float x,
                                      float y);
// A skill or rune cell (RuneBox) with its stars, frame, mask and state markers under `parent`.
RuneBox* AddRuneBox(platform::GameObject* parent, const char* name, float x, float y);
// The line logic on `root` linking each of `boxes` (upper row) to each of `targets` (lower row),
// all below `root`.
SelectReplacableLineLogic* AddReplaceLines(platform::GameObject* root,
                                           const std::vector<platform::GameObject*>& boxes,
                                           const std::vector<platform::GameObject*>& targets);

}  // namespace HeroFeature
}  // namespace Orvex::Hero
