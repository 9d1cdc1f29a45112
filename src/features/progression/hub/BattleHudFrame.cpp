/*
 * Ties the battle HUD to the communication frame on the same object. Activation only sets a flag;
 * the next update that finds the frame prepares it, and each update then passes the menu offsets
 * to the camera.
 */
#include "features/progression/hub/BattleHudFrame.h"

#include "battle/camera/PlayerCamera.h"
#include "battle/flow/GameManager.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/UIShowMainComm.h"
#include "features/progression/hub/UIShowSideBar.h"
#include "platform/engine/GameObject.h"
#include "ui/widgets/SlidableMenu.h"

namespace Orvex::Hub {

UIShowMainComm* BattleHudFrame::Comm() const {
    return GetGameObject()->GetComponent<UIShowMainComm>();
}

void BattleHudFrame::OnEnable() {
    Flint::FlintBehaviour::OnEnable();
    _prepare = true;
}

void BattleHudFrame::Start() {
    Flint::FlintBehaviour::Start();
    if (auto* bar = GetGameObject()->GetComponentInChildren<UIShowSideBar>(true))
        bar->Init(false);
}

void BattleHudFrame::Update() {
    UIShowMainComm* comm = Comm();
    // Leaves _prepare set, so the preparation is put off and not lost.
    if (comm == nullptr)
        return;
    if (_prepare) {
        _prepare = false;
        comm->InitMenu();
    }
    Data::GameManager* game = Data::GameManager::Instance();
    // Null when there is no game or the live camera is of another type; the offsets are then not
    // passed on in this frame.
    auto* camera =
        game != nullptr ? dynamic_cast<Data::PlayerCamera*>(game->LiveCamera()) : nullptr;
    UI::SlidableMenu* chat = comm->ChatMenu();
    if (camera != nullptr && chat != nullptr)
        camera->SetOffset(comm->CurrentOffset(), chat->CurrentOffset().x);
}

void BattleHudFrame::OnDestroy() {
    // The button layer may not exist at this point, hence the check.
    if (AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance())
        layer->DestroyBattleMenuButtons();
    Flint::FlintBehaviour::OnDestroy();
}

}  // namespace Orvex::Hub
