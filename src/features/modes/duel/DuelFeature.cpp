/*
 * Connects the duel area with code that must not know its classes: the menu layouts, the reward
 * panel's function pointer and the battle side's BattleDuelTargets. A battle's refresh call lands
 * in BattleDuel, which passes it on to RefreshOpenMenu.
 */
#include "features/modes/duel/DuelFeature.h"

#include <memory>

#include "battle/flow/BattleDuelTargets.h"
#include "features/modes/duel/DuelLayouts.h"
#include "features/modes/duel/DuelMenuLogic.h"
#include "features/modes/duel/DuelRewardMenu.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/widgets/CardSeams.h"

namespace Orvex::Duel {

namespace {

class BattleDuel final : public Data::BattleDuelTargets {
public:
    void RefreshDuelMenu(bool reloadRanking) override {
        DuelFeature::RefreshOpenMenu(reloadRanking);
    }
};

}  // namespace

void DuelFeature::RefreshOpenMenu(bool reloadRanking) {
    // Either lookup may come back null, for the group manager or for the menu; both cases end in
    // the same quiet return.
    auto* main = UI::MainMenuUIGroupManager::Instance();
    DuelMenuLogic* menu = main != nullptr ? main->getMenu<DuelMenuLogic>() : nullptr;
    if (menu == nullptr)
        return;
    menu->ResetTab();
    if (reloadRanking)
        menu->RefreshRanking();
}

void DuelFeature::Install() {
    DuelLayouts::Register();
    UI::CardSeams::Current().DuelReward = &DuelRewardMenu::Show;
    Data::BattleDuelTargets::Install(std::make_shared<BattleDuel>());
}

}  // namespace Orvex::Duel
