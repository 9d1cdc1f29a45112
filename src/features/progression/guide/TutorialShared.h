// What the two scripted first battles share: the skill-ready marks on the battle menu's skill
// buttons and the way from the finished tutorial to the town and the first main battle.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {
enum class GameMode : std::int32_t;
}

namespace Orvex::UI {
class CommonMenuLogic;
}

namespace Orvex::Guide {

inline constexpr const char* kSkillReadyEffect = "PrefabsForUI/skilluieffect";

// The battle menu's click collider named `name` (the skill buttons are "0", "1", "2", the artifact
// "3"); nullptr when the menu or the button is missing.
platform::GameObject* BattleMenuButton(const char* name);

// Puts a skill-ready mark bound to the hero's skill of the same index on each of the three skill
// buttons that lacks one; missing buttons are skipped.
void AddSkillReadyEffects(std::vector<platform::WeakRef<platform::GameObject>>& effects);
void DestroySkillReadyEffects(std::vector<platform::WeakRef<platform::GameObject>>& effects);

// The hand-over to the town: the map loading screen, the town built (or its camera reset), the
// upper bar, bottom bar and main menu, then the main battle when guide 1999 is finished, else the
// first main-mode battle of a new character; then the tutorial's mode reports its finish. Runs on
// the battle flow so it outlives the tutorial, whose scene it removes.
platform::Routine GotoBattle(Data::GameMode tutorial);

// The end of a tutorial battle once the player's data is back: the boss bar hidden, the battle
// ended, GotoBattle started on the battle flow, the idle report, pop-ups and analytics on again and
// the main mission begun.
void HandOverToTown(Data::GameMode tutorial);

// The skip offer's question on the skip menu a tutorial opened with no parameters (without it the
// box showed only its OK and cancel): the guides' skip question, text 10002.
inline constexpr std::int32_t kSkipQuestionText = 10002;
inline constexpr const char* kSkipQuestion = "引导可以对系统或玩法进行教学，确定要跳过引导？";
void AskToSkip(UI::CommonMenuLogic& skipMenu);

// Registers the skill-ready mark's template and the story portraits the sample world names: the
// player's own ("draw001", "draw002") and the guide's (idempotent).
void RegisterTutorialResources();

}  // namespace Orvex::Guide
