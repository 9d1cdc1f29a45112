/*
 * Finds optional labels and sprites by path and fills or empties grids, for panels whose template
 * may lack a part. A null root, a missing object and a missing component all come back from the
 * lookups as null, and SetLabelAt then writes nothing. AddClone, by contrast, needs a real grid.
 */
#include "features/equipment/EquipPanelParts.h"

#include "features/equipment/EquipScreenParts.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Equipment::PanelParts {

using platform::GameObject;

platform::ui::UiLabel* LabelAt(const GameObject* root, const char* path) {
    GameObject* go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
}

platform::ui::UiSprite* SpriteAt(const GameObject* root, const char* path) {
    GameObject* go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponent<platform::ui::UiSprite>() : nullptr;
}

void SetLabelAt(const GameObject* root, const char* path, std::string text) {
    if (auto* label = LabelAt(root, path))
        label->SetText(std::move(text));
}

bool ClearGrid(platform::ui::UiGrid* grid) {
    // The children are counted before they are cleared, so the result tells what the grid held; a
    // null or empty grid gives false.
    if (!grid || grid->GetTransform()->ChildCount() == 0)
        return false;
    ScreenParts::ClearGrid(grid);
    return true;
}

GameObject* AddClone(const GameObject* prefab, platform::ui::UiGrid* grid) {
    GameObject* go = Flint::FlintExtensions::Clone(prefab);
    go->SetActive(true);
    go->GetTransform()->SetParent(grid->GetTransform(), false);
    // Set after the parenting, so the clone ends at local scale 1 under the grid whatever scale
    // the prefab had.
    go->GetTransform()->SetLocalScale({1, 1, 1});
    return go;
}

std::string Says(int textId) {
    return UI::TranslationManager::GetTransResultById(textId);
}

void PopText(int textId) {
    UI::KZExtensions::PopFloatingBar(Says(textId));
}

}  // namespace Orvex::Equipment::PanelParts
