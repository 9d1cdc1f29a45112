/*
 * Writes reply messages into the one UserData instance, reached through Player(). Most appliers
 * look a record up by id, write the held one through its properties and add a converted record
 * when none is held. Updating in place matters because watchers and other records point at the
 * held object. Item amounts and balances go to the reward appliers instead, and a chest that is
 * not queued goes to the blessing rules, which write back through StoreSinks::Bless().
 */
#include "state/sinks/StoreAppliers.h"

#include <algorithm>

#include "DataStructs/UserData.pb.h"
#include "data/core/ItemSource.h"
#include "data/gear/BlessReplyRules.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/PlotData.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data::StoreAppliers {
namespace {

std::shared_ptr<SupporterArtifactData> HeldArtifact(std::uint32_t id) {
    // Id 0 stands for an empty artifact slot, so it gives null without a search.
    if (id == 0)
        return nullptr;
    return FindFirst(Player().SupporterArtifacts(),
                     [id](const SupporterArtifactData& a) { return a.ID() == id; });
}

}  // namespace

UserData& Player() {
    return UserData::Instance();
}

PlotData& PlayerPlot() {
    // A reference to the stored pointer, so the record made below stays with the player instead of
    // being lost with a local copy.
    auto& plot = Player().PlotData();
    if (!plot)
        plot = std::make_shared<PlotData>();
    return *plot;
}

void AddItemAmount(std::uint32_t id, std::int64_t amount) {
    // The false marks the amount as a gain to add; the activity sink passes true in this position
    // to set a total.
    Data::Rewards::SetLocalItemData(id, amount, false, Data::DefaultItemSource);
}

void SetResourceData(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                     std::int64_t diamondConsume, std::int64_t page, const std::string& source) {
    Data::Rewards::SetLocalResourceData(gold, diamond, coin, diamondConsume, page, source);
}

void SetResources(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                  std::int64_t diamondConsume, std::int64_t page) {
    Data::Rewards::SetLocalResourceData(gold, diamond, coin, diamondConsume, page,
                                        Data::DefaultItemSource);
}

void UpdateMissions(
    platform::rx::ReactiveDictionary<std::uint32_t, std::shared_ptr<MissionData>>& local,
    const MissionProto& board) {
    // The ids are collected first because removing from the dictionary inside the loop would
    // disturb its iteration. With 1, 2 and 3 held and a board of 2 and 4, 1 and 3 are removed,
    // then 2 is replaced and 4 added.
    std::vector<std::uint32_t> gone;
    for (const auto& [id, mission] : local) {
        const bool listed = std::any_of(board.missions().begin(), board.missions().end(),
                                        [id = id](const auto& e) { return e.key() == id; });
        if (!listed)
            gone.push_back(id);
    }
    for (std::uint32_t id : gone)
        local.Remove(id);
    for (const auto& entry : board.missions())
        local.Set(entry.key(), Proto2Local<MissionData>(&entry.value()));
}

void SetLocalSupporterData(const SupporterProto& proto) {
    SetLocalSupporterData(proto.id(), proto);
}

void SetLocalSupporterData(std::uint32_t id, const SupporterProto& proto) {
    UserData& user = Player();
    // The lookup uses the `id` argument, while the record takes its id from the message; the
    // one-argument overload makes the two equal.
    const auto held = user.GetSupporter(id);
    if (!held) {
        auto made = Proto2Local<SupporterData>(&proto);
        user.Supporters()->Add(made);
        // Subscriptions start only for a record added here. A held one is updated member by member
        // below, because a replacement object would leave existing subscribers on the old one.
        made->StartSubscribe(*user.SupporterDisposables());
        return;
    }
    SupporterData& s = *held;
    s.SetID(proto.id());
    s.Exp()->SetValue(proto.exp());
    s.InMission()->SetValue(proto.inmission());
    s.Level()->SetValue(proto.level());
    s.Intimacy()->SetValue(proto.intimacy());
    s.SkillLevel()->SetValue(proto.skilllevel());
    // The four artifact slots take pointers to owned records, not copies. An id that is not in the
    // store yet leaves the slot null, so artifacts arriving in the same reply must be stored
    // before the supporter.
    s.SupporterArtifact()->SetValue(HeldArtifact(proto.supporterartifact()));
    s.SupporterArtifact2()->SetValue(HeldArtifact(proto.supporterartifact2()));
    s.SupporterArtifact3()->SetValue(HeldArtifact(proto.supporterartifact3()));
    s.SupporterArtifact4()->SetValue(HeldArtifact(proto.supporterartifact4()));
    // Like the artifacts, the god word must already be owned for its slot to be filled; id 0
    // clears the slot.
    s.GodWordId()->SetValue(proto.godwordid() == 0 ? nullptr : user.GetGodWord(proto.godwordid()));
    s.ExtraSkillCount()->SetValue(proto.extraskillcount());
    s.TargetSkill()->SetValue(proto.targetskill());
    s.TargetSupporter()->SetValue(proto.targetsupporter());
    s.TargetIndex()->SetValue(proto.targetindex());
    // Entries beyond the reply's list stay: the reply lists the skills it changed from the first.
    auto& passives = *s.PassiveSkills();
    // With 5, 6, 7 held and a reply of 8, 9 the result is 8, 9, 7; with only 5 held it is 8, 9.
    for (int i = 0; i < proto.passiveskills_size(); ++i) {
        if (i < passives.Count())
            passives.Set(i, proto.passiveskills(i));
        else
            passives.Add(proto.passiveskills(i));
    }
}

void SetLocalSuperfluousSupporterData(std::uint32_t id, std::int32_t count) {
    UserData& user = Player();
    const auto held = FindFirst(user.SuperfluousSupporters(),
                                [id](const SuperfluousSupporterData& s) { return s.ID() == id; });
    if (held) {
        // A count of 0 is written like any other; the record stays in the list.
        held->Count()->SetValue(count);
        return;
    }
    auto made = std::make_shared<SuperfluousSupporterData>();
    made->SetID(id);
    // Id and count are set before the record joins the list, so whoever watches the list sees it
    // complete.
    made->Count()->SetValue(count);
    user.SuperfluousSupporters()->Add(made);
}

void AddSupporterArtifact(const SupporterArtifactProto& proto) {
    Player().SupporterArtifacts()->Add(Proto2Local<SupporterArtifactData>(&proto));
}

void SetLocalSupporterArtifact(const SupporterArtifactProto& proto) {
    if (const auto held = HeldArtifact(proto.id())) {
        // Only the level and the lock are taken over from the message; the held record's other
        // members keep their values.
        held->Level()->SetValue(proto.level());
        held->Locked()->SetValue(proto.locked());
        return;
    }
    AddSupporterArtifact(proto);
}

void SetLocalGodWord(const GodWordProto& proto) {
    if (const auto held = Player().GetGodWord(proto.id())) {
        // Fills the existing object, so supporters whose god-word slot points at it see the new
        // values.
        Proto2Local(proto, *held);
        return;
    }
    Player().GodWords()->Add(Proto2Local<GodWordData>(&proto));
}

void AddEquip(const EquipProto& proto) {
    UserData& user = Player();
    user.Equips()->Add(Proto2Local<EquipData>(&proto));
    user.RecalculateEquipExchangeRedPoint();
}

void AddEquips(const google::protobuf::RepeatedPtrField<EquipProto>* protos, bool queued) {
    if (protos == nullptr)
        return;
    UserData& user = Player();
    // Queued pieces stay out of the owned list, so HasEquip and RemoveEquip do not find them
    // there.
    for (const EquipProto& proto : *protos) {
        auto piece = Proto2Local<EquipData>(&proto);
        if (queued)
            user.EquipQueue().push_back(std::move(piece));
        else
            user.Equips()->Add(std::move(piece));
    }
    if (!queued && !protos->empty())
        user.RecalculateEquipExchangeRedPoint();
}

void RemoveEquip(std::uint32_t id) {
    UserData& user = Player();
    const auto& bag = user.EquipsInBag();
    // The bag may contain null entries, hence the check before the id is read.
    const bool inBag = std::any_of(bag.begin(), bag.end(),
                                   [id](const auto& piece) { return piece && piece->ID() == id; });
    // A worn piece is not in the bag and is never removed.
    if (!inBag)
        return;
    // The bag only answers whether the piece may go; the removal itself is from the owned list and
    // needs the record, not the id.
    if (const auto piece =
            FindFirst(user.Equips(), [id](const EquipData& e) { return e.ID() == id; }))
        user.Equips()->Remove(piece);
}

void RemoveEquips(std::span<const std::uint32_t> ids) {
    for (const std::uint32_t id : ids) {
        try {
            RemoveEquip(id);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
    }
    // Runs even when no id matched a piece; only an empty list skips it.
    if (!ids.empty())
        Player().RecalculateEquipExchangeRedPoint();
}

void SetLocalChestData(const BlessChestProto& proto, bool toQueue) {
    UserData& user = Player();
    // Queueing applies only to a chest the player does not hold. For a held one `toQueue` has no
    // effect and the record is updated below.
    if (toQueue && !user.GetBlessChest(proto.id())) {
        user.ChestQueue().push_back(Proto2Local<BlessChestData>(&proto));
        return;
    }
    BlessReplyRules::ApplyChest(proto, StoreSinks::Bless());
}

}  // namespace Orvex::Data::StoreAppliers
