#include "debug/client/NewPlayerFinger.h"

#include <cstdint>
#include <string>

#include "battle/flow/GameManager.h"
#include "Configs/GuideEntryConfig.pb.h"
#include "battle/modes/IGameModeFirstInUlmarch.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "debug/client/ScreenActions.h"
#include "features/guide/GuideDialogMenu2.h"
#include "features/guide/GuideManager2.h"
#include "features/hub/AllButtonMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"

namespace Orvex::App {

namespace {

bool Shown(const platform::GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

bool TapAt(platform::GameObject* target, const std::string& what,
           const std::function<void(const std::string&)>& print) {
    const ScreenActions::Tap tap = ScreenActions::TapObject(target, false);
    if (!tap.Failure.empty()) {
        if (print)
            print("finger missed: " + what + ": " + tap.Failure);
        return false;
    }
    if (print)
        print("finger: " + what + " (" + ScreenActions::PathOf(tap.Hit) + ")");
    return true;
}

}  // namespace

void NewPlayerFinger::Update() {
    if (++_sinceTap < kTapGapFrames || !_hooks.Ready || !_hooks.Ready())
        return;
    // Whether the screen is quiet walks every open menu: a player's run that is past its first
    // battle (the main battle after a later login) never asks it, and taps nothing either way.
    if (!_newPlayer && !NewPlayerMode())
        return;
    if (!ScreenActions::Quiet() || !NewPlayer())
        return;
    if (TapShownGuide(_hooks.Print) || TapBook() || TapTown())
        _sinceTap = 0;
}

// A character past its first login plays as it did before a finger was there: its guides wait.
bool NewPlayerFinger::NewPlayer() {
    if (!_newPlayer)
        _newPlayer = NewPlayerMode();
    return _newPlayer;
}

bool NewPlayerFinger::NewPlayerMode() {
    const auto* game = Data::GameManager::Instance();
    const Data::GameMode mode = game != nullptr ? game->CurrentMode() : Data::GameMode::None;
    return mode == Data::GameMode::Tutorial || mode == Data::GameMode::Tutorial2 ||
           mode == Data::GameMode::FirstInUlmarch;
}

bool NewPlayerFinger::Tap(platform::GameObject* target, const std::string& what) {
    return TapAt(target, what, _hooks.Print);
}

// The overlay's finger lies over the guided widget and passes its press on; a dialog line is tapped
// on its box (the first tap ends the typing, the next goes on).
bool NewPlayerFinger::TapShownGuide(const std::function<void(const std::string&)>& print) {
    Guide::GuideManager2* manager = Guide::GuideManager2::Instance();
    if (manager == nullptr || !manager->GuideEnabled || manager->CurrentGuide() == nullptr)
        return false;
    Guide::GuideDialogMenu2* overlay = manager->GuideMenu();
    if (overlay == nullptr || !overlay->GetGameObject()->ActiveInHierarchy())
        return false;
    const std::string id = std::to_string(manager->CurrentGuide()->id());
    if (Shown(overlay->finger.Get()) && overlay->fingerBtn && overlay->targetWidget) {
        return TapAt(overlay->fingerBtn->GetGameObject(),
                     "guide " + id + " " + overlay->targetWidget->GetGameObject()->Name(), print);
    }
    if (Shown(overlay->dialog.Get()) && Shown(overlay->bgCollider.Get()))
        return TapAt(overlay->dialog.Get(), "guide " + id + " dialog", print);
    return false;
}

bool NewPlayerFinger::TapBook() {
    auto* game = Data::GameManager::Instance();
    auto* first = game != nullptr
                      ? dynamic_cast<Data::IGameModeFirstInUlmarch*>(game->_iGameModeProcess)
                      : nullptr;
    if (first == nullptr || !first->ClickEnabled() || first->PlotWaits() > 0)
        return false;
    platform::GameObject* book = first->BookButton();
    return Shown(book) && Tap(book, "magic book");
}

// A new player sees the town's button appear on the battle's button bar when the town opens, and
// visits the town once.
bool NewPlayerFinger::TapTown() {
    if (_townTapped || (_hooks.HubSeen && _hooks.HubSeen()))
        return false;
    auto* game = Data::GameManager::Instance();
    if (game == nullptr || !game->isGameStart() || game->isRunBackGround() ||
        game->CurrentMode() != Data::GameMode::Ulmarch)
        return false;
    if (!Config::SystemUnlockConfigTable::IsSystemUnlocked(
            Data::UserData::Instance().SystemUnlock()->Value(), Config::SystemUnlockType::MainMenu))
        return false;
    Hub::AllButtonMenuLogic* bar = Hub::AllButtonMenuLogic::Instance();
    platform::GameObject* button =
        bar != nullptr ? bar->GetGameObject()->Find(Hub::AllButtonMenuLogic::BtnMainMenu) : nullptr;
    if (!Shown(button) || !Tap(button, "town button"))
        return false;
    _townTapped = true;
    return true;
}

}  // namespace Orvex::App
