/*
 * Collects small steps that several equipment panels would otherwise repeat: emptying and filling
 * a grid, binding the embedded slot panel and showing a text by its id. The functions hold no
 * state of their own; what they need comes in as arguments or from the UserData store.
 */
#include "features/gear/equipment/EquipPanelParts.h"

#include "features/gear/equipment/EquipInfoBase.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment::PanelParts {

using platform::GameObject;

bool ClearGrid(platform::ui::UiGrid* grid) {
    if (!grid || grid->GetTransform()->ChildCount() == 0)
        return false;
    ScreenParts::ClearGrid(grid);
    return true;
}

GameObject* AddClone(const GameObject* prefab, platform::ui::UiGrid* grid) {
    GameObject* go = Flint::FlintExtensions::Clone(prefab);
    // Templates are kept hidden, so the copy has to be switched on.
    go->SetActive(true);
    go->GetTransform()->SetParent(grid->GetTransform(), false);
    go->GetTransform()->SetLocalScale({1, 1, 1});
    return go;
}

SlotLevels InitSlotPanel(EquipInfoBase* info, const std::shared_ptr<Data::EquipData>& piece,
                         std::int32_t bodyPart, std::function<void()> close) {
    SlotLevels levels;
    if (info) {
        // Init must come first, since the level arrays are read from the slot panel right after
        // it.
        info->Init(piece, bodyPart);
        info->OnBtnCloseClicked = std::move(close);
        levels.upgrade = info->_userUpgradeData;
        levels.evolve = info->_userEvoData;
    }
    Data::UserData& user = Data::UserData::Instance();
    for (int n = 0; n < 8; ++n) {
        const auto i = static_cast<std::size_t>(n);
        // Fills only the gaps. The store counts slots from 1 and the arrays from 0, so entry 0
        // takes Upgrade(1).
        if (!levels.upgrade[i])
            levels.upgrade[i] = user.Upgrade(n + 1);
        if (!levels.evolve[i])
            levels.evolve[i] = user.EquipEvolveLevel(n + 1);
    }
    return levels;
}

std::string Says(int textId) {
    return UI::TranslationManager::GetTransResultById(textId);
}

void PopText(int textId) {
    UI::KZExtensions::PopFloatingBar(Says(textId));
}

}  // namespace Orvex::Equipment::PanelParts
