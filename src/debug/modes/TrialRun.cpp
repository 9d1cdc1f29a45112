#include "debug/modes/TrialRun.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Messages/PlayMethodMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/modes/TrialRequests.h"
#include "debug/modes/ModeDriver.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Debug {
namespace {

std::optional<std::int32_t>& TrialCodeAtEntry() {
    static std::optional<std::int32_t> code;
    return code;
}

std::int32_t StoredTrialCode() {
    return static_cast<std::int32_t>(Data::UserData::Instance().Trial()->Value());
}

void EnterTrialRun() {
    TrialCodeAtEntry() = StoredTrialCode();
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    // Without an attempt or a ticket the trial menu offers the purchase, not the battle.
    ModeDriver::WithAttempt(
        "trial", [] { return Data::UserData::Instance().TrialChance()->Value(); },
        [rest](std::function<void()> bought) { Net::BuyTrialTimes(*rest, std::move(bought)); },
        [rest] {
            Net::EnterTrial(*rest, false, 0, [](const Message::PlayMethodMsg&) {
                if (auto* game = Data::GameManager::Instance())
                    game->StartGameMystery({}, 0);
            });
        });
}

// The trial clock as the battle HUD shows it; "none" without the HUD's trial group.
std::string HudTrialClock() {
    Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance();
    Data::UIShowKillProgress* progress = hud != nullptr ? hud->ShowKillProgress() : nullptr;
    auto* label = progress != nullptr ? Data::HudLook::At<platform::ui::UiLabel>(
                                            progress->TrialHolder(), "Time/Label")
                                      : nullptr;
    return label != nullptr ? label->Text() : "none";
}

// The report's reply ends the line; the stored trial code's move is logged beside the result.
std::optional<bool> TrialReported(const ModeStore&) {
    const std::optional<bool> result = ModeDriver::ReportedResult();
    if (result && TrialCodeAtEntry()) {
        Flint::FlintLog::Log("play trial: trial code " + std::to_string(*TrialCodeAtEntry()) + ">" +
                             std::to_string(StoredTrialCode()));
        Flint::FlintLog::Log("play trial: clock " + HudTrialClock());
        TrialCodeAtEntry().reset();
    }
    return result;
}

}  // namespace

void RegisterTrialRun() {
    ORVEX_MODE_RUN("trial", &EnterTrialRun, {}, &TrialReported);
}

}  // namespace Orvex::Debug
