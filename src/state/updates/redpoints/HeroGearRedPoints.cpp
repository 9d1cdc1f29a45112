// The red points of the hero and the gear: items, skills, artifacts, equipment, gems, blessings and
// buildings, and the automatic artifact unlocking. Gem composition and the artifact unlocking are
// computed here; the others wait for the tables of their areas.
#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/core/SystemLimitManager.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/idle/TowerReplyRules.h"
#include "data/progression/BuildingTable.h"
#include "platform/rx/CombineLatest.h"
#include "platform/rx/Factories.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "state/updates/redpoints/RedPointFlags.h"

namespace Orvex::Data {
namespace {

// CheckArtifacts passes over this id, so the artifact it names is neither tested against its
// unlock condition nor given a guide watcher.
constexpr std::uint32_t FirstArtifact = 1;
// An artifact whose unlock row carries this condition id, and whose condition does not hold yet,
// gets a guide-finished watcher in CheckArtifacts. A failing condition with another id is not
// watched there and waits for the next run.
constexpr std::uint32_t GuideUnlockId = 2000;
constexpr std::uint32_t GemComposeItem = 100004;
constexpr std::int64_t GemsToCompose = 3;

// The guide-finished handlers of the automatic artifact unlocking, per model, so that a later run
// or the clearing of the registry removes them instead of adding more at each login.
std::unordered_map<const UserData*, std::vector<platform::SubscriptionToken>>& GuideWatchers() {
    // The key is the model's bare address and keeps nothing alive, so a model's entry has to be
    // removed through ForgetArtifactUnlockWatchers while that model still exists. The static is
    // built on the first call and shared by the whole program.
    static std::unordered_map<const UserData*, std::vector<platform::SubscriptionToken>> watchers;
    return watchers;
}

// Computes a snapshot and subscribes to nothing, so the flag follows a change of the bag once this
// runs again. The first stack in bag order that passes the filters decides the result, and the
// loop ends there.
void RecalculateGemCompose(UserData& user, RedPointCondition condition, std::uint32_t type) {
    if (!redpoints::Registered(user, condition))
        return;
    user.PrepareRedPointGroup(condition);
    const auto table = Config::GemTable::Instance();
    if (!table)
        return;
    const std::uint32_t cap = Config::SystemLimitManager::GetMaxGemLevel();
    // The largest id of this type within the level cap, or empty if there is none. It bounds the
    // search below, because a gem with that id has no further step the cap allows.
    std::optional<std::uint32_t> highest;
    for (const auto& entry : table->Contents()) {
        if (entry.value().type() == type && entry.value().level() <= cap &&
            (!highest || entry.key() > *highest))
            highest = entry.key();
    }
    // No gem of the type within the cap: nothing can be composed.
    bool lit = false;
    for (const auto& item : *user.Items()) {
        if (!highest || !item)
            break;
        const std::uint32_t id = item->ID();
        const auto* gem = table->Contents().Find(id);
        if (!gem || gem->value().type() != type || item->Count()->Value() < GemsToCompose ||
            id >= *highest)
            continue;
        // The composed gem is the row at id + 1, so the table's ids must run on from one level to
        // the next. For example, with a highest id of 105 and three gems of id 104 held, the cost
        // in row 105 is compared with the count of item 100004. Four gems of id 105 would have
        // been skipped above.
        const auto* next = table->Contents().Find(id + 1);
        lit = next && user.GetItemCount(GemComposeItem) >= next->value().cost();
        break;
    }
    redpoints::Set(user, condition, lit);
}

constexpr std::uint32_t TopFloorWithPoints = 200;
constexpr std::uint32_t Library = 5;
constexpr std::uint32_t Vault = 6;

// The evolution point of an equipment slot: its step's one or two item costs held.
void ObserveEquipEvolve(UserData& user, int index, RedPointCondition condition,
                        const UserData::GroupPtr& group) {
    const auto upgrades = Config::EquipUpgradeTable::Instance();
    const auto evolves = Config::EquipEvolveTable::Instance();
    bool needEvolve = false;
    if (!upgrades || !evolves) {
        redpoints::Set(user, condition, false);
        return;
    }
    // The returned verdict is dropped; the call is made for needEvolve, which it fills in. If no
    // evolution is due, the flag is written off and no watch is added.
    upgrades->CanUpgrade(static_cast<std::uint32_t>(index), user, needEvolve);
    if (!needEvolve) {
        redpoints::Set(user, condition, false);
        return;
    }
    const auto& step = evolves->GetConfigByUpgradeLevel(
        evolves->GetEvolveConfigByLevel(user.Level()->Value()), user.Upgrade(index)->Value());
    if (step.cost1id() == 0) {
        redpoints::Set(user, condition, false);
        return;
    }
    // The costs are read by id: gold, the usual first cost, is the player's purse and no item
    // record (a record made for it would stay at 0, and the point never lit). The watch holds no
    // item record, so no cycle.
    const std::uint32_t firstId = step.cost1id();
    const std::uint32_t secondId = step.cost2id();
    UserData* u = &user;
    // The emitted count is ignored because the merged stream does not tell which of the two items
    // changed, so both are read again. With costs of 500 and 3, holding 500 and 2 is dark and 500
    // and 3 is lit. The step is captured by value, so the watch does not refer back into the
    // table.
    auto evaluate = [u, condition, firstId, secondId, step](std::int64_t) {
        redpoints::Set(*u, condition,
                       u->GetItemCount(firstId) >= step.cost1() &&
                           (secondId == 0 || u->GetItemCount(secondId) >= step.cost2()));
    };
    const auto first = user.GetItemCountObservable(firstId);
    // A second id of 0 means the step has a single cost. It is then neither watched here nor
    // tested in evaluate.
    group->Add(secondId != 0
                   ? first.Merge(user.GetItemCountObservable(secondId)).Subscribe(evaluate)
                   : first.Subscribe(evaluate));
}

// Id 0, an id without a row and a missing table all give false, so callers can pass a socket's
// stored value without checking it first.
bool ValidGem(const Config::GemTable* table, std::uint32_t id) {
    return id != 0 && table && table->Contents().Find(id);
}

}  // namespace

namespace redpoints {

// The handlers are reached through the model's own event, so the model must still be alive.
// Erasing the entry after unsubscribing keeps the tokens from being used twice: a second call
// finds no entry and returns.
void ForgetArtifactUnlockWatchers(const UserData& user) {
    const auto it = GuideWatchers().find(&user);
    if (it == GuideWatchers().end())
        return;
    auto& event = const_cast<UserData&>(user).OnGuideFinished();
    for (auto token : it->second)
        event.Unsubscribe(token);
    GuideWatchers().erase(it);
}

}  // namespace redpoints

// Lit while any of the special items (103010, 102101 to 102110) is held.
void UserData::RecacluateSpecialItemRedPoint() {
    const auto condition = RedPointCondition::Item_Special;
    if (!redpoints::Registered(*this, condition))
        return;
    const auto& group = PrepareRedPointGroup(condition);
    std::vector<std::uint32_t> ids{103010};
    for (std::uint32_t id = 102101; id <= 102110; ++id)
        ids.push_back(id);
    std::vector<platform::rx::Observable<bool>> held;
    // Turns the eleven counts into held-or-not streams, which are then combined into one "none is
    // held" value; the point is its negation. If the count of 102105 goes from 0 to 1, its stream
    // turns true, none turns false and the point lights.
    for (std::uint32_t id : ids)
        held.push_back(
            GetItemCountObservable(id).Select([](std::int64_t count) { return count > 0; }));
    UserData* u = this;
    group->Add(
        platform::rx::CombineLatestAllFalse(std::move(held)).Subscribe([u, condition](bool none) {
            redpoints::Set(*u, condition, !none);
        }));
}
void UserData::RecalculateSkillLearnRedPoint() {}
// Lit while a slotted skill below its caps can be upgraded with the pages held; never from floor
// 200 on.
void UserData::RecalculateSkillUpgradeRedPoint() {
    if (!Config::SystemUnlockConfigTable::IsSystemUnlocked(SystemUnlock_->Value(),
                                                           Config::SystemUnlockType::Library) ||
        !redpoints::Registered(*this, RedPointCondition::Skill_Upgrade))
        return;
    const auto& group = PrepareRedPointGroup(RedPointCondition::Skill_Upgrade);
    const auto table = Config::SkillUnlockTable::Instance();
    if (!table)
        return;
    // The cap, the slotted skills and their levels are read once, here. The watches below follow
    // just the pages and the floor, so after a skill upgrade, a change of slots or a new library
    // level this method has to run again to pick up new costs.
    const std::uint32_t cap = Config::SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(
        Library, GetBuildingLevelByID(Library));
    std::vector<std::int64_t> costs;  // of the next level of each kept skill
    for (int n = 1; n <= 3; ++n) {
        const auto& skill = Skill(n)->Value();
        if (!skill)
            continue;
        const auto& row = table->GetOneSkillUnlockConfigById(skill->ID());
        const std::uint32_t level = skill->Level()->Value();
        // The cost list is zero-based while levels start at 1: a skill at level 3 pays
        // upgradecost(2) to reach level 4. With nine costs, level 9 still reads the last one and
        // level 10 is left out; level 0 is left out too, as it would give index -1.
        if (level >= 1 && level <= static_cast<std::uint32_t>(row.upgradecost_size()) &&
            level < cap)
            costs.push_back(row.upgradecost(static_cast<int>(level - 1)));
    }
    if (costs.empty()) {
        redpoints::Set(*this, RedPointCondition::Skill_UpgradeA, false);
        return;
    }
    UserData* u = this;
    // One affordable skill is enough: with costs 40 and 90 and 50 pages held the point is lit.
    // Each skill is compared with the full number of pages, not with what another upgrade would
    // leave.
    auto evaluate = [u, costs] {
        bool lit = false;
        if (u->Floor()->Value() < TopFloorWithPoints) {
            for (std::int64_t cost : costs)
                lit = lit || u->Page()->Value() >= cost;
        }
        redpoints::Set(*u, RedPointCondition::Skill_UpgradeA, lit);
    };
    group->Add(Page_->Subscribe([evaluate](std::int64_t) { evaluate(); }));
    // The page subscription above already evaluates with the current values, so the floor's
    // present value is skipped and only later floor changes trigger a new evaluation.
    group->Add(
        Floor_->SkipLatestValueOnSubscribe().Subscribe([evaluate](std::uint32_t) { evaluate(); }));
}
void UserData::RecalculateRuneResearchRedPoint() {}
void UserData::RecalculateAllArtifactRedPoints() {
    // This pass just turns points off. The A flag is written false in any case past the guards,
    // while the other is changed and passed to UpdateBClassRedpoint only if it was lit, which
    // spares a record when nothing changed.
    const auto* flag = redpoints::Flag(*this, RedPointCondition::Artifact_UpgradeTo10);
    if (!flag || GetBuildingLevelByID(Vault) == 0 || Artifacts_->Count() == 0)
        return;
    redpoints::Set(*this, RedPointCondition::Artifact_UpgradeTo10A, false);
    if ((*flag)->Value()) {
        (*flag)->SetValue(false);
        UpdateBClassRedpoint({RedPointCondition::Artifact_UpgradeTo10});
    }
}
// The equipped artifact (not the default weapon) is lit while it is below its last upgrade, the
// vault's cap and floor 200, and the next upgrade's item is held.
void UserData::RecalculateEquipedArtifactRedPoint() {
    const auto condition = RedPointCondition::Artifact_UpgradeEquiped;
    std::shared_ptr<BuildingData> vault;
    for (const auto& b : *Buildings_) {
        if (b && b->ID() == Vault)
            vault = b;
    }
    const auto artifact = Artifact_->Value();
    if (!redpoints::Registered(*this, condition) || !vault || vault->Level()->Value() == 0 ||
        !artifact || artifact->ID() == 0 || artifact->ID() == TowerReplyRules::DefaultWeaponID)
        return;
    const auto& group = PrepareRedPointGroup(condition);
    const auto table = Config::ArtifactTable::Instance();
    if (!table)
        return;
    const auto& row = table->GetOneArtifactConfig(artifact->ID());
    std::uint32_t lastLevel = 0;
    // Level, floor, vault level and item counts are brought to one number type so that they can be
    // merged. The numbers serve as signals: the handler ignores them and reads the current state
    // itself.
    std::vector<platform::rx::Observable<std::int64_t>> triggers;
    auto asNumber = [](std::uint32_t v) { return static_cast<std::int64_t>(v); };
    triggers.push_back(artifact->Level()->Select(asNumber));
    triggers.push_back(Floor_->Select(asNumber));
    std::vector<std::uint32_t> items;
    for (const auto& upgrade : row.upgrade()) {
        lastLevel = std::max(lastLevel, upgrade.count());
        // An item used by several upgrades is watched once; otherwise one change of its count
        // would run the handler several times.
        if (std::find(items.begin(), items.end(), upgrade.item()) == items.end())
            items.push_back(upgrade.item());
    }
    for (std::uint32_t item : items)
        triggers.push_back(GetItemCountObservable(item));
    triggers.push_back(vault->Level()->Select(asNumber));
    UserData* u = this;
    std::weak_ptr<ArtifactData> weak = artifact;
    std::weak_ptr weakVault = vault;  // its level feeds this watch: held weakly, no cycle
    // The handler captures the table beside the reference to its row, since the row belongs to
    // that table. If the artifact or the vault is gone, it returns and leaves the flag as it was.
    group->Add(
        platform::rx::Merge(std::move(triggers))
            .Subscribe([u, weak, weakVault, lastLevel, condition, &row, table](std::int64_t) {
                const auto held = weak.lock();
                const auto vault = weakVault.lock();
                if (!held || !vault)
                    return;
                const std::uint32_t level = held->Level()->Value();
                const std::uint32_t cap =
                    Config::SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(
                        Vault, vault->Level()->Value());
                bool lit = false;
                // Both bounds are exclusive because the level tested is the one before the
                // upgrade. With a last level of 10 and a cap of 5, an artifact at level 4 is
                // checked against the cost of level 5, and at level 5 it stays dark until the
                // vault raises the cap.
                if (level < lastLevel && u->Floor()->Value() < TopFloorWithPoints && level < cap) {
                    const auto& next = table->GetUpgradeCostByLevel(row, level + 1);
                    lit = u->HaveEnoughItem(next.item(), next.cost());
                }
                redpoints::Set(*u, condition, lit);
            }));
}
// Slot n is lit when the bag holds a piece of that slot and the slot is empty or a bagged piece is
// worth more than the worn one.
void UserData::RecalculateEquipExchangeRedPoint() {
    // The first slot's flag stands for all eight in this check. The result is a snapshot without
    // watches, so it has to be computed again after the bag or the worn pieces change.
    if (!redpoints::Registered(*this, RedPointCondition::Equip_Better1))
        return;
    const auto table = Config::EquipTable::Instance();
    if (!table)
        return;
    std::array<std::vector<std::uint32_t>, 8> bag;
    for (const auto& piece : EquipsInBag_) {
        if (!piece)
            continue;
        const std::uint32_t slot =
            Config::EquipTable::GetSlot(table->GetEquipConfigById(piece->EID()));
        // Slots 1 to 8 map to indexes 0 to 7. A piece with another slot number is left out, which
        // also keeps the index inside the array.
        if (slot >= 1 && slot <= 8)
            bag[slot - 1].push_back(piece->ID());
    }
    const auto worn = GetEquips();
    for (int n = 1; n <= 8; ++n) {
        const auto& pieces = bag[static_cast<std::size_t>(n - 1)];
        const std::uint32_t current = worn[static_cast<std::size_t>(n - 1)];
        bool better = false;
        if (!pieces.empty()) {
            // With nothing worn, the presence of a piece is enough and no value is calculated.
            // Otherwise the search stops at the first piece of strictly greater value; an equal
            // one does not light the slot.
            better = current == 0;
            const float wornValue = better ? 0.0f : CalculateEquipBuff(current);
            for (std::size_t i = 0; !better && i < pieces.size(); ++i)
                better = CalculateEquipBuff(pieces[i]) > wornValue;
        }
        redpoints::Set(*this, redpoints::Numbered(RedPointCondition::Equip_Better1, n - 1), better);
    }
}
void UserData::RecalculateEquipUpgradeRedPoint(int index) {
    const RedPointCondition condition =
        redpoints::Numbered(RedPointCondition::Equip_Upgrade1, index - 1);
    // Old watches go before any early return. Without this, a gold watch left from a piece since
    // taken off could light the empty slot again at the next change of gold.
    if (const auto it = _redPointObservers_.find(condition);
        it != _redPointObservers_.end() && it->second)
        it->second->Clear();
    if (!redpoints::Registered(*this, condition))
        return;
    if (!Equip(index)->Value()) {
        redpoints::Set(*this, condition, false);
        return;
    }
    const auto upgrades = Config::EquipUpgradeTable::Instance();
    if (!upgrades)
        return;
    const auto& group = PrepareRedPointGroup(condition);
    bool needEvolve = false;
    // Three outcomes: an upgrade is possible and the point follows gold, an evolution is due and
    // it follows the evolution's items, or neither holds and it is dark. The gold cost is that of
    // the next level, so at upgrade 7 the cost of 8 is fixed in the watch until this runs again.
    if (upgrades->CanUpgrade(static_cast<std::uint32_t>(index), *this, needEvolve)) {
        const std::int64_t cost = upgrades->GetCostByUpgradeLevel(
            upgrades->GetConfigByLevel(Level_->Value()), Upgrade(index)->Value() + 1);
        UserData* u = this;
        group->Add(Gold_->Subscribe([u, condition, cost](std::int64_t gold) {
            redpoints::Set(*u, condition, gold >= cost);
        }));
    } else if (needEvolve) {
        ObserveEquipEvolve(*this, index, condition, group);
    } else {
        redpoints::Set(*this, condition, false);
    }
}
// A punched socket without a valid gem is lit while more gems are owned than validly socketed; an
// id that is not a gem counts as empty.
void UserData::RecalculateAllGemRedPoint() {
    const auto table = Config::GemTable::Instance();
    if (!table)
        return;  // no gems known yet: nothing to socket
    const auto punched = static_cast<std::uint32_t>(EquipSocket_->Value());
    std::int64_t socketed = 0;
    for (int n = 1; n <= 24; ++n)
        socketed += ValidGem(table.get(), Gem(n)->Value()) ? 1 : 0;
    // The answer is the same for each empty punched socket, so it is computed at most once per
    // run. With 5 gems counted and 4 socketed, every registered punched socket without a valid gem
    // lights, not just one of them.
    std::optional<bool> spare;  // computed on first need
    for (int n = 1; n <= 24; ++n) {
        const RedPointCondition condition = redpoints::Key(11300 + n);
        if (!redpoints::Registered(*this, condition))
            continue;
        bool lit = false;
        // Bit n - 1 of the mask belongs to socket n, so socket 3 is tested with 4. The mask is
        // held unsigned so that the test works on plain bits.
        if ((punched & (1u << (n - 1))) != 0 && !ValidGem(table.get(), Gem(n)->Value())) {
            if (!spare)
                spare = GetGemCountByLevel(1) > socketed;
            lit = *spare;
        }
        redpoints::Set(*this, condition, lit);
    }
}
void UserData::RecalculateAllSockets() {
    for (int n = 1; n <= 24; ++n)
        RecalculateSocketPunchRedPoint(n);
}

// An unpunched socket whose position row is unlocked is lit while the punch item covers its cost.
void UserData::RecalculateSocketPunchRedPoint(int index) {
    const RedPointCondition condition = redpoints::Key(11500 + index);
    if (!redpoints::Registered(*this, condition))
        return;
    const auto& group = PrepareRedPointGroup(condition);
    const auto positions = Config::GemPositionTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    const bool punched =
        (static_cast<std::uint32_t>(EquipSocket_->Value()) & (1u << (index - 1))) != 0;
    // A punched socket is not looked up, so its row stays null and it takes the same dark exit as
    // a socket without a position row or with an unmet condition.
    const auto* row = positions && !punched
                          ? positions->Contents().Find(static_cast<std::uint32_t>(index))
                          : nullptr;
    if (!row || !conditions ||
        !conditions->CanUnlock(*this, row->value().unlock(), UnlockParam(row->value().param()))) {
        redpoints::Set(*this, condition, false);
        return;
    }
    const std::int64_t cost = row->value().cost();
    UserData* u = this;
    // The punched state and the unlock condition were settled above and are not watched; the count
    // of the punch item is. At a cost of 20, a count of 19 is dark and 20 is lit.
    group->Add(
        GetItemCountObservable(GemComposeItem).Subscribe([u, condition, cost](std::int64_t count) {
            redpoints::Set(*u, condition, count >= cost);
        }));
}
void UserData::RecalculateGemComposeRedPoint() {
    using C = RedPointCondition;
    // The order is the mapping: gem type 1 lights GemAtk and type 7 GemPenetrate. Moving an entry
    // would attach a type to another point.
    const C conditions[] = {C::GemAtk,      C::GemHp,       C::GemSkill,    C::GemCrit,
                            C::GemAtkSpeed, C::GemArmBreak, C::GemPenetrate};
    for (std::uint32_t type = 1; type <= 7; ++type)
        RecalculateGemCompose(*this, conditions[type - 1], type);
}
void UserData::RecalculateBlessRedPoint() {
    // Cleared here, once for all eight sockets, because the overload for one socket just adds its
    // watch. Clearing there instead would drop the watches of the sockets handled before it.
    _blessSuitComposite_->Clear();
    for (int socket = 1; socket <= 8; ++socket)
        RecalculateBlessRedPoint(socket);
}

// A blessing socket is lit while a piece of the current blessing for that position, of a higher rank
// than the one set, is owned and its equip rank reached; a top-rank (4) piece never shows it.
void UserData::RecalculateBlessRedPoint(int socket) {
    constexpr std::uint32_t TopRank = 4;
    const RedPointCondition condition = redpoints::Key(1500 + socket);
    if (!redpoints::Registered(*this, condition))
        return;
    const std::uint32_t bless = GetCurrentBlessID();
    if (bless == 0)
        return;
    auto& held = _redPointObservers_[condition];
    if (!held)
        held = std::make_shared<Group>();
    UserData* u = this;
    // Two layers of watches: this outer one follows the piece set in the socket and lives in the
    // shared composite, while the inner one follows level and item counts and lives in the
    // condition's group, which the callback prepares again whenever the piece changes.
    _blessSuitComposite_->Add(BlessSuit(socket)->Subscribe([u, condition, bless,
                                                            socket](std::uint32_t v) {
        const auto& group = u->PrepareRedPointGroup(condition);
        const auto items = Config::ItemTable::Instance();
        const auto suits = Config::BlessSuitConfigTable::Instance();
        if (!items || !suits)
            return;
        // An empty socket counts as rank 0, so a piece of any rank above 0 can be a candidate.
        // With rank 2 set, pieces of rank 3 and 4 remain.
        const std::uint32_t rank = v == 0 ? 0 : Config::ItemTable::GetRank(items->GetItemById(v));
        if (rank == TopRank) {
            redpoints::Set(*u, condition, false);
            return;
        }
        std::vector<platform::rx::Observable<bool>> candidates;
        for (const auto* entry : suits->GetSuitsByBlessId(bless)) {
            if (!entry || entry->position() != static_cast<std::uint32_t>(socket))
                continue;
            const std::uint32_t item = suits->ID(*entry);
            if (Config::ItemTable::GetRank(items->GetItemById(item)) <= rank)
                continue;
            const std::uint32_t equipRank = entry->equiprank();
            // One stream per candidate, true while both conditions hold. For an equip rank of 30,
            // one owned piece gives false at level 29 and true at level 30. The socket lights as
            // soon as one candidate is true.
            candidates.push_back(platform::rx::CombineLatest(
                platform::rx::Observable<std::uint32_t>(*u->CurrentLevel()),
                u->GetItemCountObservable(item),
                [equipRank](std::uint32_t level, std::int64_t count) {
                    return level >= equipRank && count > 0;
                }));
        }
        // No candidate produces nothing: the flag keeps its value.
        group->Add(
            platform::rx::CombineLatestAllFalse(std::move(candidates))
                .Subscribe([u, condition](bool none) { redpoints::Set(*u, condition, !none); }));
    }));
}
void UserData::RecalculateAllBuilding() {
    for (std::uint32_t id : {2u, 3u, 4u, 5u, 6u})
        RecalculateBuildingUpgradeRedPoint(id);
}

// A building below its cap and not upgrading, whose next level's conditions hold, is lit while every
// cost of that level is held.
void UserData::RecalculateBuildingUpgradeRedPoint(u32 buildingId) {
    const RedPointCondition condition =
        redpoints::Key(1600 + static_cast<std::int64_t>(buildingId));
    if (!redpoints::Registered(*this, condition))
        return;
    std::shared_ptr<BuildingData> building;
    for (const auto& b : *Buildings_) {
        if (b && b->ID() == buildingId)
            building = b;
    }
    if (!building)
        return;
    const auto& group = PrepareRedPointGroup(condition);
    const auto table = Config::BuildingTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (!table || !conditions)
        return;
    const auto& row = table->GetBuildingConfigByID(buildingId);
    const std::uint32_t level = building->Level()->Value();
    // A start time equal to the default DateTime means that no upgrade is running.
    bool open =
        level < table->GetMaxLevel(row) && building->StartUpgradeTime() == platform::DateTime();
    // The next level is looked up only while the building is below its maximum, as there is no row
    // beyond that. A null next also ends the condition loop before its first pass.
    const auto* next = open ? &table->GetOneBuildingConfigByItsLevel(row, level + 1) : nullptr;
    for (int i = 0; next && i < next->unlock_size(); ++i)
        open = open && conditions->CanUnlock(*this, next->unlock(i).id(),
                                             UnlockParam(next->unlock(i).param()));
    if (!open) {
        redpoints::Set(*this, condition, false);
        return;
    }
    std::vector<platform::rx::Observable<bool>> held;
    // Level, upgrade state and unlock conditions were read once above; what stays watched are the
    // item counts. With costs of 1000 and 5, holding 1000 and 4 keeps the point dark.
    for (const auto& [item, amount] : table->GetCosts(*next)) {
        const std::int64_t needed = amount;
        held.push_back(GetItemCountObservable(item).Select(
            [needed](std::int64_t count) { return count >= needed; }));
    }
    // A level without costs produces nothing: the flag keeps its value.
    UserData* u = this;
    group->Add(
        platform::rx::CombineLatestAllTrue(std::move(held)).Subscribe([u, condition](bool all) {
            redpoints::Set(*u, condition, all);
        }));
}
void UserData::CheckArtifacts() {
    // Earlier handlers are removed before the tables are checked, so a repeated run starts from
    // none and cannot unlock through two handlers for the same artifact.
    redpoints::ForgetArtifactUnlockWatchers(*this);
    const auto table = Config::ArtifactTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (!table || !conditions)
        return;
    StateTargets& targets = StateTargets::Current();
    auto& watchers = GuideWatchers()[this];
    for (std::uint32_t id : table->GetAllArtifactsId()) {
        if (id == FirstArtifact || GetArtifact(id))
            continue;
        const auto& row = table->GetOneArtifactConfig(id);
        const std::uint32_t unlockId = Config::ArtifactTable::GetUnlockId(row);
        const std::uint32_t value = Config::ArtifactTable::GetUnlockValue(row);
        // A condition that already holds unlocks at once, and an artifact already owned was
        // skipped above. The guide watcher is for the remaining case, a guide still to be
        // finished.
        if (conditions->CanUnlock(*this, unlockId, value)) {
            targets.UnlockArtifact(id);
        } else if (unlockId == GuideUnlockId) {
            // The handler keeps the two numbers, not the table row or the model, and asks for the
            // current StateTargets when the event arrives. With a value of 12, finishing guide 12
            // unlocks the artifact and other guides do nothing. It stays subscribed after that,
            // until its token is removed.
            watchers.push_back(OnGuideFinished().Subscribe([id, value](std::uint32_t guide) {
                if (guide == value)
                    StateTargets::Current().UnlockArtifact(id);
            }));
        }
    }
}

}  // namespace Orvex::Data
