/*
 * Turns chest replies and pushes into changes to the stock, the open applications, the grants and
 * the player's own application. The constructor fixes which items can hold applications, and Store
 * drops an application for any other item. Store and Withdraw are the shared steps that edit the
 * application lists; the own application is a separate copy that they do not touch, so callers
 * change it themselves. A refused reply or a push that does not parse returns false before any
 * state changes.
 */
#include "data/social/GuildChest.h"

#include <algorithm>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "data/social/GuildBossTable.h"
#include "data/social/PushBody.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {

std::vector<std::uint32_t> GuildChest::ChestItems(const Config::GuildBossTable& bosses,
                                                  std::uint32_t cap) {
    std::vector<std::uint32_t> items;
    for (const auto& e : bosses.Contents()) {
        // Skips the row and carries on, so the result does not depend on the rows being sorted by
        // key.
        if (e.key() > cap)
            continue;
        for (const auto& setup : e.value().boss()) {
            for (const auto& reward : setup.reward()) {
                // The linear search keeps the order of first appearance, which a sorted set would
                // lose: rewards 7, 3, 7 give 7, 3.
                if (std::find(items.begin(), items.end(), reward.itemid()) == items.end())
                    items.push_back(reward.itemid());
            }
        }
    }
    return items;
}

GuildChest::GuildChest(std::uint32_t playerId, const std::vector<std::uint32_t>& items)
    : _playerId(playerId) {
    for (std::uint32_t item : items) {
        _stock.emplace(item, 0);
        // The empty list matters: Store and Applications take a missing key to mean that the chest
        // does not offer the item.
        _applications.emplace(item, std::vector<Apply>());
    }
}

const std::vector<GuildChest::Apply>* GuildChest::Applications(std::uint32_t item) const {
    const auto it = _applications.find(item);
    return it != _applications.end() ? &it->second : nullptr;
}

void GuildChest::Store(const Apply& apply) {
    const auto it = _applications.find(apply.itemid());
    if (it == _applications.end())
        return;
    auto& list = it->second;
    // Matched by member id, so a member has at most one application per item. A repeat overwrites
    // the old one where it stands and does not move to the end of the list.
    const auto held = std::find_if(list.begin(), list.end(),
                                   [&](const Apply& a) { return a.id() == apply.id(); });
    if (held != list.end())
        *held = apply;
    else
        list.push_back(apply);
}

void GuildChest::Withdraw(std::uint32_t member) {
    // An application list does not say where else a member may appear, so the items are searched
    // in ascending id order and the search ends at the first hit.
    for (auto& [item, list] : _applications) {
        const auto held = std::find_if(list.begin(), list.end(),
                                       [&](const Apply& a) { return a.id() == member; });
        if (held != list.end()) {
            list.erase(held);
            return;
        }
    }
}

bool GuildChest::ApplyRewardsReply(const Message::GuildRaidChestApplyMsg& reply) {
    if (!reply.success())
        return false;
    for (const ItemProto& item : reply.items()) {
        // A find, not a subscript, so that an unknown item is logged and skipped without creating
        // a stock entry.
        const auto it = _stock.find(item.id());
        if (it == _stock.end()) {
            Flint::FlintLog::LogError("GuildBoss配置中没有ItemId为" + std::to_string(item.id()) +
                                      "的奖励物品");
            continue;
        }
        it->second = item.count();
    }
    for (const Apply& apply : reply.applys())
        Store(apply);
    for (const Apply& apply : reply.applys()) {
        if (apply.id() == _playerId) {
            _own = apply;
            break;
        }
    }
    return true;
}

bool GuildChest::ApplyRecordReply(const Message::GuildRaidChestApplyMsg& reply) {
    if (!reply.success())
        return false;
    // This reply carries the whole record and replaces the list, whereas push 198 appends to it.
    _grants.assign(reply.applys().begin(), reply.applys().end());
    return true;
}

bool GuildChest::ApplyPush(std::uint8_t cmd, std::string_view body) {
    if (cmd != SyncGuildReward && cmd != SyncGuildRequest && cmd != SyncGuildRecord)
        return false;
    const auto push = ParsePushBody<Message::GuildRaidChestApplyMsg>(body);
    if (!push)
        return false;
    if (cmd == SyncGuildReward) {
        for (const ItemProto& item : push->items())
            _stock[item.id()] = item.count();
    } else if (cmd == SyncGuildRequest) {
        for (const Apply& apply : push->applys()) {
            // Item id 0 marks a withdrawal. An entry with member 42 and item 0 does not name the
            // item applied for, so Withdraw has to search for 42's application.
            if (apply.itemid() != 0)
                Store(apply);
            else
                Withdraw(apply.id());
        }
    } else {
        for (const ItemProto& item : push->items()) {
            if (const auto it = _stock.find(item.id()); it != _stock.end())
                it->second = item.count();
        }
        for (const Apply& grant : push->applys()) {
            // A grant closes the member's open application. If the member is the player, the own
            // copy stays but its item id becomes 0, which counts as nothing pending.
            Withdraw(grant.id());
            _grants.push_back(grant);
            if (grant.id() == _playerId && _own)
                _own->set_itemid(0);
        }
    }
    return true;
}

bool GuildChest::ApplyRewardApplyReply(std::int32_t type,
                                       const Message::CommonMsgWithParam& reply) {
    if (!reply.success())
        return false;
    if (type != 1) {
        Withdraw(_playerId);
        _own.reset();
        return true;
    }
    try {
        // Parsing comes before both assignments, so a Param that fails to parse leaves the lists
        // and the own application untouched. The reply then answers false even though the server
        // reported success.
        const auto apply = SchemaCodec::ParseJson<Apply>(reply.param());
        Store(apply);
        _own = apply;
        return true;
    } catch (const SchemaError& e) {
        Flint::FlintLog::LogError(std::string("RewardApply reply dropped: ") + e.what());
        return false;
    }
}

}  // namespace Orvex::Data
