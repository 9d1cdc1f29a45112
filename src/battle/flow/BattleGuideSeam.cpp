/*
 * Joins battle and guides through one static set of callbacks, wrapped in functions that test a
 * slot before calling it. Unset reads give neutral values, while GuideFinished and StartGuide fall
 * back to the player's record in UserData. A guide started that way has its whole chain finished
 * in a posted task, not inside the call.
 */
#include "battle/flow/BattleGuideSeam.h"

#include <set>
#include <string>

#include "data/progression/GuideEntryConfigTable.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

// The stand-in says once per kind of call which entry of the battle's guide seam it answers for:
// the guide manager may be running while the battle keeps its stand-in.
void NoteStandIn(const std::string& kind) {
    static std::set<std::string> noted;
    // insert reports true only for a kind not yet in the set, so repeated calls, even every frame,
    // log once.
    if (noted.insert(kind).second)
        Flint::FlintLog::Log("BattleGuideSeam." + kind + " not installed: the battle's stand-in " +
                             (kind == "TriggerGuide" ? "completes the guide's chain at once"
                                                     : "answers from the player's record"));
}

// The chain from `first` to its last step; a step without entry or a loop ends it.
std::vector<std::uint32_t> ChainOf(std::uint32_t first) {
    std::vector<std::uint32_t> chain;
    std::set<std::uint32_t> seen;
    const auto table = Config::GuideEntryConfigTable::Instance();
    // The insert doubles as the loop check: with links 5 to 6 and 6 to 5 the result is 5, 6. A
    // first id of 0 gives an empty chain, and without a table the chain is just the first id.
    for (std::uint32_t id = first; id != 0 && seen.insert(id).second;) {
        chain.push_back(id);
        const auto next = table != nullptr ? table->GetNextGuide(id) : std::nullopt;
        id = next.value_or(0);
    }
    return chain;
}

}  // namespace

BattleGuideSeam& BattleGuideSeam::Current() {
    static BattleGuideSeam seam;
    return seam;
}

void BattleGuideSeam::Reset() {
    // Empties every slot, those of the guides as well as those of the battle flow and HUD, so each
    // must be installed again afterwards.
    Current() = BattleGuideSeam{};
}

GameMode BattleGuideSeam::Mode() {
    const auto& read = Current().CurrentMode;
    return read ? read() : GameMode::None;
}

std::int32_t BattleGuideSeam::Floor() {
    const auto& read = Current().CurrentFloor;
    return read ? read() : 0;
}

platform::rx::Observable<std::int32_t> BattleGuideSeam::ShownFloor() {
    const auto& read = Current().ShowCurrentFloor;
    // An unset slot still yields an Observable, a default one, so callers needn't test for null.
    return read ? read() : platform::rx::Observable<std::int32_t>();
}

platform::rx::Observable<std::int32_t> BattleGuideSeam::Kills() {
    const auto& read = Current().KillMonsterCount;
    return read ? read() : platform::rx::Observable<std::int32_t>();
}

bool BattleGuideSeam::GuideFinished(std::uint32_t guideId) {
    // An installed check has the final word; the player's record is not consulted even when it
    // answers false.
    if (const auto& installed = Current().IsGuideFinished)
        return installed(guideId);
    NoteStandIn("IsGuideFinished");
    return UserData::Instance().IsGuideFinished(guideId);
}

void BattleGuideSeam::StartGuide(std::uint32_t guideId) {
    if (const auto& installed = Current().TriggerGuide) {
        installed(guideId);
        return;
    }
    NoteStandIn("TriggerGuide");
    // The id is captured by value because the task runs after this call has returned. The chain is
    // worked out then too, and each id is finished before its event is raised, so listeners run
    // after the record was updated.
    platform::MainThreadDispatcher::Post([guideId] {
        auto& user = UserData::Instance();
        for (const std::uint32_t id : ChainOf(guideId)) {
            user.FinishGuide(id);
            user.OnGuideFinished().Invoke(id);
        }
    });
}

bool BattleGuideSeam::GuideShowing() {
    const auto& shown = Current().GuideShown;
    // The slot is tested first because calling an empty std::function throws.
    return shown && shown();
}

ORVEX_SEAM_SLOTS(BattleGuideSeam, BattleGuideSeam::Current(),
                 ("guide", InitBattleTrigger, OnBattleMenuActive, CheckNewFunOnBattle,
                  IsGuideFinished, TriggerGuide, GuideShown),
                 ("battle/flow", CurrentMode, CurrentFloor, ShowCurrentFloor, KillMonsterCount),
                 ("battle/hud", SearchMapButton, FullEquipHintShown));

}  // namespace Orvex::Data
