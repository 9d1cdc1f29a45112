// The player store's views for the data layer's reply rules: each returns the one instance that
// writes into UserData::Instance(). Item totals and balances go through the reward appliers;
// ItemCounts() is their one item sink, which every sink here sets its totals through.
#pragma once

namespace Orvex::Data {

class IArtifactStateSink;
class IBlessStateSink;
class IBossRaidStateSink;
class IDuelStateSink;
class IEquipStateSink;
class IGroupRoomStateSink;
class IItemCountSink;
class IPlayMethodStateSink;
class IProgressionStateSink;
class IRaidStateSink;
class IResourceRaidStateSink;
class ISearchMapStateSink;
class ITaskStateSink;
class ITavernStateSink;
class IWeekTaskStateSink;

namespace StoreSinks {

// Gear.
IItemCountSink& ItemCounts();
IEquipStateSink& Equip();
IArtifactStateSink& Artifact();
IBlessStateSink& Bless();
ITavernStateSink& Tavern();

// Play modes.
IDuelStateSink& Duel();
IRaidStateSink& Raid();
IGroupRoomStateSink& GroupRoom();
IBossRaidStateSink& BossRaid();
IResourceRaidStateSink& ResourceRaid();
ISearchMapStateSink& SearchMap();
IWeekTaskStateSink& WeekTask();
IPlayMethodStateSink& PlayMethod();

// Tasks, missions, buildings, guides and the plot.
ITaskStateSink& Tasks();
IProgressionStateSink& Progression();

}  // namespace StoreSinks
}  // namespace Orvex::Data
