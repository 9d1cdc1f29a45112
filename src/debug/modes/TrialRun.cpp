#include "debug/modes/TrialRun.h"

#include <cstdint>
#include <utility>
#include <vector>
#include <optional>
#include <string>

#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/UIShowKillProgress.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "debug/modes/ModeDriver.h"
#include "framework/FlintLog.h"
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

// The trial menu's battle on the current floor, from the portal's trial entry, with the chooser's
// loadout; without an attempt or a ticket the menu offers the purchase first.
void EnterTrialRun() {
    TrialCodeAtEntry() = StoredTrialCode();
    if (!Config::SystemUnlockConfigTable::IsSystemUnlocked(
            Data::UserData::Instance().SystemUnlock()->Value(), Config::SystemUnlockType::Trial)) {
        ModeDriver::SkipReason() = "the trial is locked for the character";
        return;
    }
    std::vector<TapRoute::Step> steps;
    ModeRoutes::ChallengeSteps(steps, "trial", "TrialMenu/BtnBattle");
    ModeRoutes::EnterByPortal("dai", std::move(steps));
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
    ORVEX_MODE_RUN("trial", &EnterTrialRun, &ModeRoutes::Press, &TrialReported);
}

}  // namespace Orvex::Debug
