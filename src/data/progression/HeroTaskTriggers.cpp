/*
 * Decides how many hero-task updates a finished action causes and runs the callback that often.
 * After picks the filter, Requests selects the row of the action, and the Row helper puts argument
 * sets to the filter until one passes. Facts about the action either gate an attempt or supply its
 * parameter. The filter is consulted before the first update runs, so an update cannot change the
 * count of the same call.
 */
#include "data/progression/HeroTaskTriggers.h"

#include <initializer_list>

#include "data/core/ConfigsExtensions.h"
#include "data/modes/RaidReplyRules.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/SystemUnlockType.h"

namespace Orvex::Config {
namespace {

using Custom = CustomHeroTaskType;

// One argument set of a row: a system flag or a custom kind with its parameter.
struct Try {
    // System and Kind are alternatives: the two builders below fill one and leave the other at
    // zero or Default.
    std::int64_t System = 0;
    Custom Kind = Custom::Default;
    std::int32_t Param = 0;
};

Try System(SystemUnlockType system) {
    return {static_cast<std::int64_t>(system), Custom::Default, 0};
}
Try Kind(Custom kind, std::int32_t param = 0) {
    return {0, kind, param};
}

class Row {
public:
    explicit Row(const HeroTaskTriggers::Filter& filter) : _filter(filter) {}

    bool Passes(const Try& t) const {
        return _filter(t.System, static_cast<std::int32_t>(t.Kind), t.Param);
    }
    // The first argument set that passes; the rest are not tried.
    bool Any(std::initializer_list<Try> tries) const {
        // Order matters only for which filter calls are made, not for the result. The sets
        // themselves are all built before the first is tried.
        for (const Try& t : tries) {
            if (Passes(t))
                return true;
        }
        return false;
    }

private:
    // Held by reference, so the filter must outlive the Row; After keeps it alive for the whole
    // call to Requests.
    const HeroTaskTriggers::Filter& _filter;
};

Try Upgrade(const HeroTaskActionFacts& f) {
    return Kind(Custom::Upgrade, f.HeroLevel);
}

// The five element kinds the battle reports try last.
bool AnyElement(const Row& row) {
    return row.Any({Kind(Custom::DefeatFire), Kind(Custom::DefeatWater), Kind(Custom::DefeatWood),
                    Kind(Custom::DefeatLight), Kind(Custom::DefeatDark)});
}

// Integer division groups progress in threes: 0 to 2 give stage 1, 3 to 5 give stage 2, and 6
// gives stage 3.
std::int32_t BossStage(std::int32_t progress) {
    return progress / 3 + 1;
}

// The boolean rows convert to 0 or 1; only EncounterFinish can return 2.
int Requests(HeroTaskAction action, const HeroTaskActionFacts& f, const Row& row) {
    switch (action) {
        case HeroTaskAction::PublicChat:
            return row.Any({Kind(Custom::PublicChat)});
        case HeroTaskAction::GreetFriend:
            return row.Any({Kind(Custom::GreetFriend)});
        case HeroTaskAction::EquipMelt:
            return row.Any({System(SystemUnlockType::Smithy)});
        case HeroTaskAction::BlackMarketBuy:
            return row.Any({System(SystemUnlockType::BlackMarket)});
        case HeroTaskAction::MissionReward:
            return row.Any({System(SystemUnlockType::MainCastle)});
        case HeroTaskAction::MainFloorReport:
            // A kind that applies decides alone, even when the battles do not count for it.
            if (row.Passes(Kind(Custom::KillMonster)))
                return f.WonBattleWithoutBoss;
            // Reached only when KillMonster does not apply. If this kind applies without a long
            // enough kill streak, the result is 0 and neither Upgrade nor the elements are tried.
            if (row.Passes(Kind(Custom::ThreeSuccessiveSkill)))
                return f.SuccessiveKillAboveTwo;
            return row.Passes(Upgrade(f)) || AnyElement(row);
        case HeroTaskAction::FastBattle:
        case HeroTaskAction::OfflineRewardAsync:
            return row.Any({Kind(Custom::KillMonster), Upgrade(f)});
        case HeroTaskAction::OfflineReward:
            return row.Any({Kind(Custom::KillMonster), Upgrade(f)}) || AnyElement(row);
        case HeroTaskAction::BossFightEnter:
            // Entering can count by itself; the win kind is tried only if that fails and the reply
            // brought rewards.
            return row.Passes(Kind(Custom::MonsterFestival)) ||
                   (f.RewardsGiven &&
                    row.Passes(Kind(Custom::MonsterFestivalWin, BossStage(f.BossFightProgress))));
        case HeroTaskAction::BossFightFinish:
            return row.Any({Kind(Custom::MonsterFestivalWin, BossStage(f.BossFightProgress))});
        case HeroTaskAction::Trial:
            return row.Any({System(SystemUnlockType::Trial), Kind(Custom::TrialWin, f.TrialCode)});
        case HeroTaskAction::DuelFinish:
            // A lost duel can still count through the Duel kind or the best rank; only the system
            // flag in the middle requires a win.
            return row.Passes(Kind(Custom::Duel)) ||
                   (f.Won && row.Passes(System(SystemUnlockType::Duel))) ||
                   row.Passes(Kind(Custom::DuelRank, f.BestRank));
        case HeroTaskAction::EncounterFinish: {
            const bool encounter = row.Passes(Kind(Custom::Encounter)) ||
                                   (f.Won && row.Passes(System(SystemUnlockType::Encounter)));
            // Evaluated separately from the encounter, so one finished fight can request two
            // updates, one for each part.
            const bool search =
                f.TreasureMapCleared && row.Passes(System(SystemUnlockType::Search));
            return (encounter ? 1 : 0) + (search ? 1 : 0);
        }
        case HeroTaskAction::TreasureMapStep:
            return f.TreasureMapCleared && row.Passes(System(SystemUnlockType::Search));
        case HeroTaskAction::RaidWin:
            return row.Any(
                {Kind(Custom::Raid),
                 Kind(Custom::RaidWin, Data::RaidReplyRules::RaidWinParam(f.RaidMapId))});
        case HeroTaskAction::RaidAssistPush:
            return row.Any({Kind(Custom::Raid, 1)});
    }
    // Reached only by a value outside the enumerators, which then requests nothing.
    return 0;
}

}  // namespace

void HeroTaskTriggers::After(HeroTaskAction action, const HeroTaskActionFacts& facts,
                             const std::function<void()>& update, const Filter& filter) {
    // When no filter is given, the default is a temporary whose life this const reference extends
    // to the end of the function.
    const Filter& used = filter ? filter : Filter(&ConfigsExtensions::ShouldUpdateHeroTask);
    const int requests = Requests(action, facts, Row(used));
    for (int i = 0; i < requests; ++i)
        update();
}

}  // namespace Orvex::Config
