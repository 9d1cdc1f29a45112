/*
 * Turns changes in the player state into unlocks. Watch finds the watcher for a condition kind and
 * gives it its own shared copy of the system list; the watcher subscribes to its source, mostly
 * through TestOnEach, and runs CheckSystems on each value. CheckSystem and SetCheckMethod either
 * settle a system at once or queue it with a completion, and CheckSystems hands the queue to the
 * request client. A queued system stays in the list until a later test finds its flag set, so the
 * list shrinks one test after the confirmation. The list and the slot are the state that tests of
 * one watcher share.
 */
#include "features/progression/guide/SystemUnlock.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "data/core/ItemTable.h"
#include "data/core/ItemType.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/Event.h"
#include "platform/rx/CombineLatest.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "features/progression/guide/GuideRequests.h"

namespace Orvex::Guide {
namespace {

using Config::SystemUnlockConfigTable;
using Config::SystemUnlockType;
using Data::BuildingData;
using Data::RedPointCondition;
using Data::UserData;
using ListPtr = std::shared_ptr<SystemUnlock::SystemList>;

constexpr std::uint32_t LibraryBuilding = 5;  // BuildingType.Library, which condition 1302 reads
constexpr std::uint32_t BlessSuitItemType = 20;
constexpr std::uint32_t SupporterArtifactMaterials[] = {100014, 100015, 100016, 100017};
constexpr std::int64_t SupporterArtifactGrant = 100;

// The flags of the systems are packed into one value that only SystemUnlockConfigTable reads and
// builds, so changes here must go through its functions and not edit the value directly.
bool IsSet(const UserData& user, SystemUnlockType type) {
    return SystemUnlockConfigTable::IsSystemUnlocked(user.SystemUnlock()->Value(), type);
}

void SetFlag(UserData& user, SystemUnlockType type) {
    // Must be read before the new value is written: afterwards the flag is set in either case, and
    // the recalculation below could no longer tell a first unlock from a repeated one.
    const bool was = IsSet(user, type);
    user.SystemUnlock()->SetValue(
        SystemUnlockConfigTable::UnlockSystem(user.SystemUnlock()->Value(), {type}));
    // The daily tasks' red points were worked out at login, while the system was still shut.
    if (type == SystemUnlockType::DailyTask && !was)
        user.RecalculateDailyTasks();
}

// The town building a building system adds; 0 for any other system.
std::uint32_t BuildingOf(SystemUnlockType type) {
    // These ids serve both Owns, which looks for the building, and AddBuilding, which creates it.
    // They have to agree, or a building granted once would not be recognised at the next test.
    // CheckSystem takes 0 as "not a building system", so no real building may use that id.
    switch (type) {
        case SystemUnlockType::MainCastle:
            return 3;
        case SystemUnlockType::Library:
            return LibraryBuilding;
        case SystemUnlockType::Vault:
            return 6;
        case SystemUnlockType::Tavern:
            return 4;
        case SystemUnlockType::Smithy:
            return 2;
        case SystemUnlockType::BlackMarket:
            return 1;
        case SystemUnlockType::Shop:
            return 7;
        default:
            return 0;
    }
}

bool Owns(const UserData& user, std::uint32_t building) {
    return Data::FindFirst(user.Buildings(), [building](const BuildingData& b) {
               return b.ID() == building;
           }) != nullptr;
}

// How much production bookkeeping a new building needs: RewardTimeNow stamps the reward time and
// recalculates the buildings, NoRewardTime only recalculates, and None does neither.
enum class Production { RewardTimeNow, NoRewardTime, None };

SystemUnlock::Effect AddBuilding(std::uint32_t id, Production production) {
    // Returns a closure and changes nothing yet; the building appears when the confirmation runs
    // the effect.
    return [id, production](UserData& user) {
        auto building = std::make_shared<BuildingData>();
        building->SetID(id);
        building->Level()->SetValue(1);
        if (production == Production::RewardTimeNow)
            building->SetLastRewardTime(Flint::ClientTime::Now());
        // The id, level and reward time are filled in before this line because Add notifies
        // observers. The watcher of condition 1302 is one: it compares the id and subscribes to
        // the level as soon as the library arrives. The recalculation comes after, so that it
        // includes the new building.
        user.Buildings()->Add(building);
        if (production != Production::None)
            user.RecalculateAllBuilding();
    };
}

// The subject is looked up when the effect runs, not when it is made. A condition with no entry,
// or with a null one, is skipped without a log.
SystemUnlock::Effect Light(RedPointCondition condition) {
    return [condition](UserData& user) {
        const auto it = user.RedPointSubjects().find(condition);
        if (it != user.RedPointSubjects().end() && it->second)
            it->second->SetValue(true);
    };
}

// ---- The watchers: the player value each condition kind reads. Every subscription also goes into
// the player's subscriptions, cleared at logout and before a promotion's re-run. ----

// Re-tests the list on each value of `source`; the slot holds the subscription from its first
// test on, so a list emptied by that first test ends it at the next value.
template <class Source>
void TestOnEach(UserData& user, const ListPtr& list, const Source& source,
                const SystemUnlock::SlotPtr& slot) {
    // The handler keeps a raw pointer to the player, so it must not outlive that object; adding
    // the subscription to CharacterDisposables below ties its end to the player's. The list and
    // the slot are captured as shared pointers and live as long as the handler does.
    UserData* u = &user;
    platform::rx::Disposable subscription = source.Subscribe(
        [u, list, slot](const auto&) { SystemUnlock::CheckSystems(*u, *list, slot); });
    slot->Current = subscription.GetState();
    user.CharacterDisposables()->Add(subscription);
}

template <class Source>
void TestOnEach(UserData& user, const ListPtr& list, const Source& source) {
    // For watchers with a single subscription: a new slot is enough, since nobody else needs to
    // end or replace it.
    TestOnEach(user, list, source, std::make_shared<SystemUnlock::Slot>());
}

void Property0(UserData& user, const ListPtr& list) {
    // Kind 0 has no value to observe, so its systems are tested once per start. One that is still
    // locked or merely requested waits for the next start of the watchers to be looked at again.
    SystemUnlock::CheckSystems(user, *list, nullptr);
}

void Property1000(UserData& user, const ListPtr& list) {
    TestOnEach(user, list, *user.CurrentLevel());
}
void Property1010(UserData& user, const ListPtr& list) {
    TestOnEach(user, list, *user.Level());
}
void Property1022(UserData& user, const ListPtr& list) {
    TestOnEach(user, list, *user.InternalLevel());
}
void Property1024(UserData& user, const ListPtr& list) {
    TestOnEach(user, list, *user.InternalLevel());
}
void Property1160(UserData& user, const ListPtr& list) {
    TestOnEach(user, list, *user.Floor());
}
void Property1161(UserData& user, const ListPtr& list) {
    TestOnEach(user, list, *user.Floor());
}

// The library's level; before the library exists, its arrival.
void Property1302(UserData& user, const ListPtr& list) {
    // One slot serves whichever level subscription is current, so that following another library
    // object replaces the old subscription instead of adding a second one.
    auto slot = std::make_shared<SystemUnlock::Slot>();
    UserData* u = &user;
    auto followLevel = [u, list, slot](const std::shared_ptr<BuildingData>& library) {
        // Ends the previous level subscription, if any, before the slot is pointed at the new one;
        // otherwise both would go on testing the same list. On the first call the slot is empty
        // and this does nothing.
        slot->Dispose();
        TestOnEach(*u, list, *library->Level(), slot);
    };
    const auto library = Data::FindFirst(
        user.Buildings(), [](const BuildingData& b) { return b.ID() == LibraryBuilding; });
    if (library) {
        followLevel(library);
        return;
    }
    // Reached only when the player has no library yet. When the Library unlock effect adds
    // building 5, this handler starts following its level, which AddBuilding has already set to 1.
    // Other buildings and null entries are ignored. This subscription is not in the slot, so
    // emptying the list does not end it; clearing the player's subscriptions does.
    user.CharacterDisposables()->Add(
        user.Buildings()->ObserveAdd().Subscribe([followLevel](const auto& added) {
            if (added.Value && added.Value->ID() == LibraryBuilding)
                followLevel(added.Value);
        }));
}

// A handler of the guide-finished event, kept by its token: it leaves the event when its list is
// empty or when the player's subscriptions are cleared, so a logout or a promotion never leaves a
// second handler re-testing and re-requesting the same systems.
void Property2000(UserData& user, const ListPtr& list) {
    UserData* u = &user;
    // Shared by the handler and the cleanup, with 0 meaning "not subscribed". Leave swaps the
    // token for 0 as it unsubscribes, so whichever of the two comes second finds 0 and does
    // nothing.
    auto token = std::make_shared<platform::SubscriptionToken>(0);
    auto leave = [u, token] {
        if (*token != 0)
            u->OnGuideFinished().Unsubscribe(std::exchange(*token, 0));
    };
    // The finished guide's id is not used: any finished guide re-tests the whole list.
    // CheckSystems gets no slot because this subscription is ended by its token.
    auto handler = [u, list, leave](std::uint32_t) {
        SystemUnlock::CheckSystems(*u, *list, nullptr);
        if (list->empty())
            leave();
    };
    *token = user.OnGuideFinished().Subscribe(handler);
    user.CharacterDisposables()->Add(platform::rx::Disposable::Create(leave));
    // The first test, run by hand because the event reports only guides finished from now on. It
    // has to follow the subscription: if it empties the list, leave needs the real token to
    // unsubscribe.
    handler(0);
}

void Property2002(UserData& user, const ListPtr& list) {
    // Tests what the player already has, since ObserveAdd reports additions and not the present
    // contents. If that empties the list, no subscription is made.
    SystemUnlock::CheckSystems(user, *list, nullptr);
    if (!list->empty())
        TestOnEach(user, list, user.Artifacts()->ObserveAdd());
}

std::vector<std::uint32_t> BlessSuitItems() {
    std::vector<std::uint32_t> ids;
    // A missing item table gives an empty list, just as a type without items does, so the caller
    // has no error to handle.
    const auto items = Config::ItemTable::Instance();
    if (!items)
        return ids;
    try {
        for (const Config::OneItem* row : items->GetAllItemsOfType(BlessSuitItemType))
            ids.push_back(items->GetId(*row));
    } catch (const std::out_of_range&) {
        // No item of the type: nothing to own.
    }
    return ids;
}

// Whether any blessing suit is owned, re-tested on every change of one item's "owned".
void Property2110(UserData& user, const ListPtr& list) {
    // The combination below drops its first value, so the present state has to be tested here. An
    // emptied list also saves subscribing to each suit item.
    SystemUnlock::CheckSystems(user, *list, nullptr);
    if (list->empty())
        return;
    std::vector<platform::rx::Observable<bool>> owned;
    for (std::uint32_t id : BlessSuitItems()) {
        // Reduces a count to owned or not and passes on only changes of that answer: going from 0
        // to 1 re-tests the list, going from 1 to 2 does not.
        owned.push_back(user.GetItemCountObservable(id)
                            .Select([](std::int64_t count) { return count > 0; })
                            .DistinctUntilChanged());
    }
    // The combination of the current values is no change: only later ones re-test.
    TestOnEach(user, list,
               platform::rx::CombineLatest(std::move(owned))
                   .Select([](const std::vector<bool>& values) {
                       // The result is true while no suit is owned, but TestOnEach ignores the
                       // value it receives. What matters is that something was emitted; the unlock
                       // condition itself is read again by CheckSystems.
                       return std::none_of(values.begin(), values.end(), [](bool v) { return v; });
                   })
                   .Skip(1));
}

using Watcher = void (*)(UserData&, const ListPtr&);

// Pairs a condition kind with the function that starts its watcher. A new kind needs a row in the
// table below, otherwise Watch returns false for it.
struct WatcherRow {
    std::uint32_t Kind;
    Watcher Start;
};

constexpr WatcherRow Watchers[] = {
    {0, &Property0},       {1000, &Property1000}, {1010, &Property1010}, {1022, &Property1022},
    {1024, &Property1024}, {1160, &Property1160}, {1161, &Property1161}, {1302, &Property1302},
    {2000, &Property2000}, {2002, &Property2002}, {2110, &Property2110},
};

const WatcherRow* Find(std::uint32_t kind) {
    // A linear search that returns the first match, so a second row with the same kind would never
    // be started.
    const auto* row = std::find_if(std::begin(Watchers), std::end(Watchers),
                                   [kind](const WatcherRow& r) { return r.Kind == kind; });
    return row == std::end(Watchers) ? nullptr : row;
}

}  // namespace

bool SystemUnlock::HasWatcher(std::uint32_t kind) {
    return Find(kind) != nullptr;
}

bool SystemUnlock::Watch(UserData& user, std::uint32_t kind, const SystemList& systems) {
    const WatcherRow* row = Find(kind);
    if (row == nullptr)
        return false;
    try {
        // The systems are copied into a list of the watcher's own, because CheckSystems removes
        // settled ids from it and the caller's list is const.
        row->Start(user, std::make_shared<SystemList>(systems));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("system unlock watcher " + std::to_string(kind) + ": " +
                                  e.what());
    }
    // True means that the kind has a watcher, not that it started: a start that threw is logged
    // above and still returns true.
    return true;
}

void SystemUnlock::Install() {
    Data::StateTargets::InstallUnlockWatchers(&Watch);
}

void SystemUnlock::CheckSystems(UserData& user, SystemList& systems, const SlotPtr& dis) {
    // Testing, sending and shrinking are three separate passes. The list is not changed while it
    // is being walked, and the passing systems go out together as one batch.
    Batch toCheck;
    std::unordered_set<std::uint32_t> settled;
    for (std::uint32_t id : systems) {
        if (CheckSystem(user, id, toCheck))
            settled.insert(id);
    }
    if (!toCheck.empty()) {
        // The ids of a dropped batch are still in the list, because CheckSystem returned false for
        // them, so the next test queues them again.
        if (auto* rest = Net::OXRestClient::Instance())
            Guide::CheckSystem(*rest, std::move(toCheck));
        else
            Flint::FlintLog::LogWarning("UnlockSystem: no request client, the batch is dropped");
    }
    // Rebuilds the list in its old order without the settled ids, and drops duplicates on the way.
    // With systems {7, 9, 9, 12} and 7 settled, the result is {9, 12}. When nothing settled, the
    // list stays as it is, duplicates included.
    if (!settled.empty()) {
        SystemList left;
        std::unordered_set<std::uint32_t> seen;
        for (std::uint32_t id : systems) {
            if (!settled.contains(id) && seen.insert(id).second)
                left.push_back(id);
        }
        systems = std::move(left);
    }
    // Also reached when the list was empty on entry, which is how a subscription whose slot was
    // not yet filled during its first test gets ended by the next value.
    if (dis && systems.empty())
        dis->Dispose();
}

bool SystemUnlock::CheckSystem(UserData& user, std::uint32_t id, Batch& toCheck) {
    const SystemUnlockType type = SystemUnlockConfigTable::IdToUnlockType(id);
    // False keeps the system in the watcher's list, so the next value tests it again.
    if (!SystemUnlockConfigTable::CanUnlockSystem(type, user))
        return false;
    if (const std::uint32_t building = BuildingOf(type); building != 0) {
        // The building is proof enough of the unlock: the flag is set locally, nothing is queued,
        // and the unlock effect is not run, so no second building is added.
        if (Owns(user, building)) {
            SetFlag(user, type);
            return true;
        }
        return SetCheckMethod(user, id, toCheck, UnlockEffect(type));
    }
    return SetCheckMethod(user, id, toCheck, UnlockEffect(type));
}

bool SystemUnlock::SetCheckMethod(UserData& user, std::uint32_t id, Batch& toCheck,
                                  Effect callback) {
    const SystemUnlockType type = SystemUnlockConfigTable::IdToUnlockType(id);
    // This is where a confirmed system leaves its watcher: the completion set the flag earlier,
    // and this test reports the system as settled.
    if (IsSet(user, type))
        return true;
    UserData* u = &user;
    // The completion runs after the server's confirmation, possibly long after this call, so it
    // captures the player pointer, the type and the effect by value and refers to nothing local.
    toCheck.emplace_back(id, [u, type, callback = std::move(callback)] {
        // A system requested twice before the first answer is confirmed twice: its effect (a
        // building, granted materials) runs for the confirmation that sets the flag only.
        const bool wasSet = IsSet(*u, type);
        // The flag is set before the effect runs, so code that the effect triggers, such as
        // observers of an added building, already sees the system as unlocked.
        SetFlag(*u, type);
        if (callback && !wasSet)
            callback(*u);
    });
    // Queued is not settled: the id must stay in the list so that it is requested again if no
    // confirmation arrives.
    return false;
}

SystemUnlock::Effect SystemUnlock::UnlockEffect(SystemUnlockType type) {
    switch (type) {
        case SystemUnlockType::MainCastle:
        case SystemUnlockType::Library:
        case SystemUnlockType::Vault:
            return AddBuilding(BuildingOf(type), Production::RewardTimeNow);
        case SystemUnlockType::Tavern:
            return [](UserData& user) {
                // AddBuilding only makes the effect, so the trailing call with the player is what
                // runs it. Afterwards each supporter the player already has gets its new-supporter
                // red point.
                AddBuilding(BuildingOf(SystemUnlockType::Tavern), Production::RewardTimeNow)(user);
                for (const auto& supporter : *user.Supporters()) {
                    if (supporter)
                        user.AddNewSupporterRedPoint(supporter->ID());
                }
            };
        case SystemUnlockType::Smithy:
            return AddBuilding(BuildingOf(type), Production::NoRewardTime);
        case SystemUnlockType::BlackMarket:
        case SystemUnlockType::Shop:
            return AddBuilding(BuildingOf(type), Production::None);
        case SystemUnlockType::MonsterFestival:
            return Light(RedPointCondition::PlayMethod_MonsterFestivalNew);
        case SystemUnlockType::Trial:
            return Light(RedPointCondition::PlayMethod_TrialNew);
        case SystemUnlockType::Duel:
            return Light(RedPointCondition::PlayMethod_DuelNew);
        case SystemUnlockType::Raid:
            return Light(RedPointCondition::PlayMethod_RaidNew);
        case SystemUnlockType::Tower:
            return Light(RedPointCondition::PlayMethod_Tower);
        case SystemUnlockType::Guild:
            return Light(RedPointCondition::PlayMethod_GuildBoss);
        case SystemUnlockType::Rune:
            return [](UserData& user) { user.RecalculateRuneResearchRedPoint(); };
        case SystemUnlockType::ThirdHero:
            return [](UserData& user) {
                user.RecalculateSupporterRedPoint(3, user.Supporter(3)->Value());
            };
        case SystemUnlockType::Draw:
            return [](UserData& user) { user.SetDrawUnlockTime(Flint::ClientTime::Now()); };
        case SystemUnlockType::SupporterArtifact:
            return [](UserData& user) {
                // Raises the local count of each material by the grant, so 30 held become 130.
                // Running it twice would grant twice, which the wasSet check in SetCheckMethod
                // prevents.
                for (std::uint32_t item : SupporterArtifactMaterials) {
                    const auto held = user.GetItemSafely(item);
                    held->Count()->SetValue(held->Count()->Value() + SupporterArtifactGrant);
                }
            };
        default:
            // An empty function, which SetCheckMethod tests before calling: for these systems a
            // confirmation only sets the flag.
            return {};
    }
}

}  // namespace Orvex::Guide
