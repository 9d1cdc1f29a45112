/*
 * Hands out the player store's sinks as interface references, so callers need not know the
 * concrete classes. Apart from ItemCounts(), which passes on the reward appliers' own sink, each
 * accessor goes through One(), which builds its sink on first use and keeps it until the program
 * ends.
 */
#include "state/sinks/StoreSinks.h"

#include "state/sinks/UserDataGearSinks.h"
#include "state/sinks/UserDataModeSinks.h"
#include "state/sinks/UserDataProgressionSinks.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data::StoreSinks {
namespace {

template <class Sink>
Sink& One() {
    // One static per sink type, not per accessor: two accessors naming the same type share an
    // object.
    static Sink sink;
    return sink;
}

}  // namespace

IItemCountSink& ItemCounts() {
    return Rewards::ItemTotals();
}
IEquipStateSink& Equip() {
    return One<UserDataEquipSink>();
}
IArtifactStateSink& Artifact() {
    return One<UserDataArtifactSink>();
}
IBlessStateSink& Bless() {
    return One<UserDataBlessSink>();
}
ITavernStateSink& Tavern() {
    return One<UserDataTavernSink>();
}

IDuelStateSink& Duel() {
    return One<UserDataDuelSink>();
}
IRaidStateSink& Raid() {
    return One<UserDataRaidSink>();
}
IGroupRoomStateSink& GroupRoom() {
    // The same object as Raid() returns, seen through its other interface; state added to
    // UserDataRaidSink is therefore shared by both views.
    return One<UserDataRaidSink>();
}
IBossRaidStateSink& BossRaid() {
    return One<UserDataBossRaidSink>();
}
IResourceRaidStateSink& ResourceRaid() {
    return One<UserDataResourceRaidSink>();
}
ISearchMapStateSink& SearchMap() {
    return One<UserDataSearchMapSink>();
}
IWeekTaskStateSink& WeekTask() {
    return One<UserDataWeekTaskSink>();
}
IPlayMethodStateSink& PlayMethod() {
    return One<UserDataPlayMethodSink>();
}

ITaskStateSink& Tasks() {
    return One<UserDataTaskSink>();
}
IProgressionStateSink& Progression() {
    return One<UserDataProgressionSink>();
}

}  // namespace Orvex::Data::StoreSinks
