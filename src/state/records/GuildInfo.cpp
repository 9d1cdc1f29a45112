/*
 * Keeps one guild's reactive state up to date in place, so that screens can stay subscribed to the
 * same objects. Constructors first key the chest stock and application maps by item, and later
 * calls only look items up there. Update writes a whole record and requests details of new
 * members, while Promote merges contributions and may then reset them. Applications are filed by
 * item, then by applicant.
 */
#include "state/records/GuildInfo.h"

#include <algorithm>
#include <string>

#include "data/core/SystemLimitManager.h"
#include "data/social/GuildBossTable.h"
#include "data/social/GuildChest.h"
#include "framework/FlintLog.h"
#include "state/model/UserData.h"
#include "state/records/GuildData.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {
namespace {

// Brings `held` to the ids of `wanted`: missing ones appended in order, the others removed; the
// kept ids keep their places. Answers the ids appended.
template <class Ids>
std::vector<std::uint32_t> BringTo(platform::rx::ReactiveCollection<std::uint32_t>& held,
                                   const Ids& wanted) {
    // Held ids start out as stale and each wanted one is struck off. From 1, 2, 3 to wanted 3, 4:
    // 4 is appended, 1 and 2 are removed, 3 and 4 remain and 4 is returned. An id repeated in the
    // wanted list is added once.
    std::vector<std::uint32_t> stale(held.begin(), held.end());
    std::vector<std::uint32_t> added;
    for (std::uint32_t id : wanted) {
        std::erase(stale, id);
        if (held.Contains(id))
            continue;
        held.Add(id);
        added.push_back(id);
    }
    for (std::uint32_t id : stale)
        held.Remove(id);
    return added;
}

}  // namespace

void GuildRaidChestApplyData::Update(const OneApply& apply) {
    _id = apply.id();
    _itemId->SetValue(apply.itemid());
    _time = GuildData::ClientTimeOf(apply.time());
}

std::vector<std::uint32_t> GuildInfo::ChestItemsOfTables() {
    const auto bosses = Config::GuildBossTable::Instance();
    if (!bosses)
        return {};
    return GuildChest::ChestItems(*bosses, Config::SystemLimitManager::GetMaxGuildBossId());
}

GuildInfo::GuildInfo() : GuildInfo(ChestItemsOfTables()) {}

GuildInfo::GuildInfo(const std::vector<std::uint32_t>& chestItems) {
    // Both maps get the same keys, and a repeated item is keyed once.
    for (std::uint32_t item : chestItems) {
        if (_chestRewards->ContainsKey(item))
            continue;
        _chestRewards->Add(item, MakeReactive<std::int64_t>(0));
        _chestApplies->Add(
            item, std::make_shared<platform::rx::ReactiveDictionary<std::uint32_t, ApplyRef>>());
    }
}

// Delegating first means the chest is keyed before the record is applied.
GuildInfo::GuildInfo(const GuildProto& record) : GuildInfo() {
    Update(record);
}

void GuildInfo::Update(const GuildProto& record) {
    _id->SetValue(record.id());
    _name->SetValue(record.name());
    _avatar->SetValue(record.avatar());
    _level->SetValue(record.level());
    _notice->SetValue(record.notice());
    _owner->SetValue(record.owner());
    _tempOwner->SetValue(record.tempowner());
    _content->SetValue(record.content());
    _active->SetValue(record.active());
    _leftActive->SetValue(record.leftactive());
    _raid->SetValue(record.has_raid() ? std::make_shared<const GuildBossFightProto>(record.raid())
                                      : GuildRaidRecord());
    _currentBossId->SetValue(record.currentbossid());
    _isPromoted->SetValue(record.ispromoted());

    std::map<std::uint32_t, std::int64_t> contri;
    for (const auto& entry : record.contribution())
        contri[entry.key()] = entry.value();
    MergeContributions(contri);

    std::vector<std::uint32_t> fetch;
    // Only ids just appended are considered: members 5, 7 brought to 7, 8, 9 with 8 cached request
    // 9 alone. A kept member without details is not requested again here.
    for (std::uint32_t id : BringTo(*_members, record.members())) {
        if (!_memberCache.contains(id))
            fetch.push_back(id);
    }
    if (!fetch.empty())
        StateTargets::Current().RequestGuildMembers(fetch);

    BringTo(*_viceOwner, record.viceowner());
}

void GuildInfo::MergeContributions(const std::map<std::uint32_t, std::int64_t>& contri) {
    for (const auto& [member, amount] : contri) {
        // A held amount is replaced, not added to, through its existing reactive, so subscriptions
        // survive. Members absent from the map keep their amounts.
        if (const Reactive<std::int64_t>* held = _contribution->Find(member))
            (*held)->SetValue(amount);
        else
            _contribution->Add(member, MakeReactive<std::int64_t>(amount));
    }
}

void GuildInfo::Promote(bool success, const std::map<std::uint32_t, std::int64_t>& contri) {
    // Merged even when the promotion failed; on success the Clear below empties these amounts too.
    MergeContributions(contri);
    if (!success)
        return;
    _content->SetValue(30);
    _isPromoted->SetValue(true);
    _contribution->Clear();
}

platform::rx::ReactiveDictionary<std::uint32_t, GuildInfo::ApplyRef>* GuildInfo::ApplicationsOf(
    std::uint32_t item) {
    // The returned pointer is borrowed from the map owned by _chestApplies; the caller must not
    // delete it.
    if (const ApplyMap* held = _chestApplies->Find(item))
        return held->get();
    Flint::FlintLog::LogError("GuildBoss配置中没有ItemId为" + std::to_string(item) + "的奖励物品");
    return nullptr;
}

bool GuildInfo::StoreApplication(const GuildRaidChestApplyData::OneApply& apply) {
    auto* applications = ApplicationsOf(apply.itemid());
    if (!applications)
        return false;
    // One applicant has at most one application per item, and a repeat updates the shared object,
    // so holders of the ApplyRef see the new data.
    if (const ApplyRef* held = applications->Find(apply.id()))
        (*held)->Update(apply);
    else
        applications->Add(apply.id(), std::make_shared<GuildRaidChestApplyData>(apply));
    return true;
}

void GuildInfo::WithdrawApplication(std::uint32_t applicant) {
    for (const auto& [item, applications] : _chestApplies->Items()) {
        // Returning at once also ends the walk after the removal. An applicant found under no item
        // changes nothing.
        if (applications->Remove(applicant))
            return;
    }
}

}  // namespace Orvex::Data
