// The steps the refining, evolution, fashion and melting panels share over their optional parts.
#pragma once

#include <string>

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Equipment::PanelParts {

// The label at `path` below `root`, or null.
platform::ui::UiLabel* LabelAt(const platform::GameObject* root, const char* path);
platform::ui::UiSprite* SpriteAt(const platform::GameObject* root, const char* path);
// Writes the label at `path` below `root` when there is one.
void SetLabelAt(const platform::GameObject* root, const char* path, std::string text);
// Empties the grid (ScreenParts::ClearGrid); whether it held anything (the caller then waits a
// frame so the grid lays out without them).
bool ClearGrid(platform::ui::UiGrid* grid);
// A shown clone of `prefab` added to `grid` at scale 1.
platform::GameObject* AddClone(const platform::GameObject* prefab, platform::ui::UiGrid* grid);
// The display text of a text id.
std::string Says(int textId);
// Pops the floating bar with the display text of `textId`.
void PopText(int textId);

}  // namespace Orvex::Equipment::PanelParts
