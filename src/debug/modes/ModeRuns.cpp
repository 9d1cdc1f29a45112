// The modes the driver plays, each as its menu enters it.
#include <optional>

#include "app/ClientRunBattle.h"
#include "battle/flow/GameManager.h"
#include "debug/modes/ModeDriver.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Debug {
namespace {

using Data::GameManager;

// The main battle runs from the login on: the run presses the floor boss's challenge as the HUD
// button would, and the floor advance (the server's record of the next floor) finishes it.
std::optional<bool> FloorAdvanced(const ModeStore& before) {
    if (static_cast<std::int64_t>(Data::UserData::Instance().Floor()->Value()) > before.floor)
        return true;
    return std::nullopt;
}

// The monster festival's first boss, first difficulty, with the player's own loadout.
void EnterBossFight() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    rest->EnterBossFight(0, 0, [](const Message::PlayMethodMsg&) {
        if (auto* game = GameManager::Instance())
            game->StartGameVSBoss(0, {}, 0);
    });
}

std::optional<bool> BossFightOver(const ModeStore&) {
    return ModeDriver::ReportedResult();
}

}  // namespace

void ModeDriver::RegisterRuns() {
    ORVEX_MODE_RUN(
        "main", [] {}, &App::ClientRunBattle::PressFloorBoss, &FloorAdvanced);
    ORVEX_MODE_RUN("bossfight", &EnterBossFight, {}, &BossFightOver);
}

}  // namespace Orvex::Debug
