// The current guild as the screens watch it (GameManager.GuildInfo): every member of the guild
// record a reactive value, the member details fetched so far, and the guild boss chest (stock,
// open applications, hand-out record, the player's own application). A further record or a
// promotion notice goes through in place; only changed members are published. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/util/message_differencer.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

// The guild's boss fight; none while no fight runs.
using GuildRaidRecord = std::shared_ptr<const GuildBossFightProto>;

}  // namespace Orvex::Data

// Fight records compare by content, so a refresh with the same fight publishes nothing.
template <>
struct platform::rx::ValueEquality<Orvex::Data::GuildRaidRecord> {
    static bool Equal(const Orvex::Data::GuildRaidRecord& a,
                      const Orvex::Data::GuildRaidRecord& b) {
        if (!a || !b)
            return a == b;
        return google::protobuf::util::MessageDifferencer::Equals(*a, *b);
    }
};

namespace Orvex::Data {

// One chest application (or one handed-out item): the applicant, the item, the time as client time.
class GuildRaidChestApplyData {
public:
    using OneApply = GuildRaidChestApplyProto::OneApply;

    GuildRaidChestApplyData() = default;
    explicit GuildRaidChestApplyData(const OneApply& apply) { Update(apply); }
    // Copies the three fields.
    void Update(const OneApply& apply);

    std::uint32_t ID() const { return _id; }
    const Reactive<std::uint32_t>& ItemID() const { return _itemId; }
    platform::DateTime Time() const { return _time; }

private:
    std::uint32_t _id = 0;
    Reactive<std::uint32_t> _itemId = MakeReactive<std::uint32_t>(0);
    platform::DateTime _time;
};

class GuildInfo {
public:
    template <class T>
    using Dict = std::shared_ptr<platform::rx::ReactiveDictionary<std::uint32_t, T>>;
    using ApplyRef = std::shared_ptr<GuildRaidChestApplyData>;
    using ApplyMap = Dict<ApplyRef>;

    // An empty guild with the chest keyed by every reward item of the guild bosses up to the cap
    // (none while the boss table is not loaded).
    GuildInfo();
    explicit GuildInfo(const GuildProto& record);
    // An empty guild whose chest holds exactly these items.
    explicit GuildInfo(const std::vector<std::uint32_t>& chestItems);

    // The chest items of the loaded guild boss table up to its cap, in table order.
    static std::vector<std::uint32_t> ChestItemsOfTables();

    // A full record in place: the plain fields, the contributions merged, Members and ViceOwner
    // brought to the record's lists keeping the kept ids' places. Member ids new to the guild
    // without cached details are asked for in one "/Guild/GetSomeMember".
    void Update(const GuildProto& record);
    // A promotion notice: the contributions merged; on success capacity 30, promoted, and the
    // contributions emptied.
    void Promote(bool success, const std::map<std::uint32_t, std::int64_t>& contri);

    // The item's application map; null (logged) for an item outside the chest.
    platform::rx::ReactiveDictionary<std::uint32_t, ApplyRef>* ApplicationsOf(std::uint32_t item);
    // An application stored under its item and applicant (updated in place when held); false
    // (logged) for an item outside the chest.
    bool StoreApplication(const GuildRaidChestApplyData::OneApply& apply);
    // The applicant taken out of the first item that holds one.
    void WithdrawApplication(std::uint32_t applicant);

    const Reactive<std::uint32_t>& ID() const { return _id; }
    const Reactive<std::string>& Name() const { return _name; }
    const Reactive<std::string>& Avatar() const { return _avatar; }
    const Reactive<std::uint32_t>& Level() const { return _level; }
    const Reactive<std::string>& Notice() const { return _notice; }
    const Reactive<std::uint32_t>& Owner() const { return _owner; }
    const Reactive<std::uint32_t>& TempOwner() const { return _tempOwner; }
    const Collection<std::uint32_t>& ViceOwner() const { return _viceOwner; }
    const Reactive<std::uint32_t>& Content() const { return _content; }
    const Collection<std::uint32_t>& Members() const { return _members; }
    const Reactive<std::uint32_t>& Active() const { return _active; }
    const Reactive<std::uint32_t>& LeftActive() const { return _leftActive; }
    const Reactive<std::uint32_t>& CurrentBossID() const { return _currentBossId; }
    const Reactive<GuildRaidRecord>& Raid() const { return _raid; }
    const Reactive<bool>& IsPromoted() const { return _isPromoted; }
    const Dict<Reactive<std::int64_t>>& Contribution() const { return _contribution; }
    std::map<std::uint32_t, std::shared_ptr<Message::GuildMemberMsg>>& LocalMemberMsgCache() {
        return _memberCache;
    }
    const Dict<Reactive<std::int64_t>>& LocalChestRewards() const { return _chestRewards; }
    const Dict<ApplyMap>& LocalChestApplyCache() const { return _chestApplies; }
    const Collection<ApplyRef>& LocalChestRewardRecord() const { return _chestRecord; }
    const ApplyRef& RewardApplyData() const { return _rewardApply; }
    const Reactive<bool>& IsNeedFetchLocalChestRewards() const { return _needChestRewards; }
    const Reactive<bool>& IsNeedFetchLocalChestRewardRecord() const { return _needChestRecord; }

private:
    void MergeContributions(const std::map<std::uint32_t, std::int64_t>& contri);

    Reactive<std::uint32_t> _id = MakeReactive<std::uint32_t>(0);
    Reactive<std::string> _name = MakeReactive<std::string>();
    Reactive<std::string> _avatar = MakeReactive<std::string>();
    Reactive<std::uint32_t> _level = MakeReactive<std::uint32_t>(0);
    Reactive<std::string> _notice = MakeReactive<std::string>();
    Reactive<std::uint32_t> _owner = MakeReactive<std::uint32_t>(0);
    Reactive<std::uint32_t> _tempOwner = MakeReactive<std::uint32_t>(0);
    Collection<std::uint32_t> _viceOwner = MakeCollection<std::uint32_t>();
    Reactive<std::uint32_t> _content = MakeReactive<std::uint32_t>(0);
    Collection<std::uint32_t> _members = MakeCollection<std::uint32_t>();
    Reactive<std::uint32_t> _active = MakeReactive<std::uint32_t>(0);
    Reactive<std::uint32_t> _leftActive = MakeReactive<std::uint32_t>(0);
    Reactive<std::uint32_t> _currentBossId = MakeReactive<std::uint32_t>(0);
    Reactive<GuildRaidRecord> _raid = MakeReactive<GuildRaidRecord>();
    Reactive<bool> _isPromoted = MakeReactive<bool>(false);
    Dict<Reactive<std::int64_t>> _contribution =
        std::make_shared<platform::rx::ReactiveDictionary<std::uint32_t, Reactive<std::int64_t>>>();
    std::map<std::uint32_t, std::shared_ptr<Message::GuildMemberMsg>> _memberCache;
    Dict<Reactive<std::int64_t>> _chestRewards =
        std::make_shared<platform::rx::ReactiveDictionary<std::uint32_t, Reactive<std::int64_t>>>();
    Dict<ApplyMap> _chestApplies =
        std::make_shared<platform::rx::ReactiveDictionary<std::uint32_t, ApplyMap>>();
    Collection<ApplyRef> _chestRecord = MakeCollection<ApplyRef>();
    ApplyRef _rewardApply = std::make_shared<GuildRaidChestApplyData>();
    Reactive<bool> _needChestRewards = MakeReactive<bool>(true);
    Reactive<bool> _needChestRecord = MakeReactive<bool>(true);
};

}  // namespace Orvex::Data
