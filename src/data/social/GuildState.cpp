/*
 * Holds the current guild in _current and the player's own membership state in _own, and changes
 * them from whole records, guild pushes and the join reply. ApplyPush parses and checks a body
 * before it writes, so a refused push leaves both as they were. Application times and states are
 * two lists in _own keyed by guild id: ApplyJoinReply fills them, pushes change the states, and
 * Sweep takes expired applications out of both. Member ids to fetch and the player's own removal
 * go out through _sink.
 */
#include "data/social/GuildState.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "Messages/CommonMsg.pb.h"
#include "data/core/MapEntries.h"
#include "data/social/IGuildStateSink.h"
#include "data/social/PushBody.h"

namespace Orvex::Data {
namespace {

using Ids = google::protobuf::RepeatedField<std::uint32_t>;

// Brings held to the ids of target: ids missing from target leave, kept ids keep their places, new
// ones are appended in target's order. Answers the new ids.
std::vector<std::uint32_t> Reconcile(Ids& held, const Ids& target) {
    // With held {5, 7, 9} and target {9, 4, 5}, 7 leaves, 5 and 9 stay in that order, 4 is
    // appended, and the answer is {4}.
    const std::unordered_set<std::uint32_t> wanted(target.begin(), target.end());
    held.erase(std::remove_if(held.begin(), held.end(),
                              [&](std::uint32_t id) { return !wanted.contains(id); }),
               held.end());
    std::vector<std::uint32_t> added;
    for (std::uint32_t id : target) {
        // The search also covers ids appended by this loop, so an id listed twice in target is
        // added and answered once.
        if (std::find(held.begin(), held.end(), id) == held.end()) {
            held.Add(id);
            added.push_back(id);
        }
    }
    return added;
}

void RemoveAll(Ids& held, const std::vector<std::uint32_t>& ids) {
    held.erase(std::remove_if(held.begin(), held.end(),
                              [&](std::uint32_t id) {
                                  return std::find(ids.begin(), ids.end(), id) != ids.end();
                              }),
               held.end());
}

// Every text of the list as a player id; nothing when one does not read as one.
std::optional<std::vector<std::uint32_t>> IdList(
    const google::protobuf::RepeatedPtrField<std::string>& texts) {
    // An empty list gives an empty vector, not nothing: GiveVice then clears the vice owners,
    // while one unreadable text refuses the whole push.
    std::vector<std::uint32_t> ids;
    for (const std::string& text : texts) {
        const auto id = ParseNumber<std::uint32_t>(text);
        if (!id)
            return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

}  // namespace

void GuildState::SetCurrent(const GuildProto& record) {
    _current = record;
}

void GuildState::ApplyRecord(const GuildProto& record) {
    // The first record is taken as it stands, and no members are requested for it.
    if (!_current) {
        _current = record;
        return;
    }
    GuildProto& g = *_current;
    g.set_id(record.id());
    g.set_name(record.name());
    g.set_avatar(record.avatar());
    g.set_level(record.level());
    g.set_notice(record.notice());
    g.set_owner(record.owner());
    g.set_tempowner(record.tempowner());
    g.set_content(record.content());
    g.set_active(record.active());
    // Absent message fields are cleared, so an old creation time or raid doesn't outlive a record
    // that no longer has it.
    if (record.has_createtime())
        *g.mutable_createtime() = record.createtime();
    else
        g.clear_createtime();
    g.set_leftactive(record.leftactive());
    if (record.has_raid())
        *g.mutable_raid() = record.raid();
    else
        g.clear_raid();
    g.set_currentbossid(record.currentbossid());
    g.set_ispromoted(record.ispromoted());
    const std::vector<std::uint32_t> added = Reconcile(*g.mutable_members(), record.members());
    Reconcile(*g.mutable_viceowner(), record.viceowner());
    for (const auto& e : record.contribution())
        MapEntries::Set(g.mutable_contribution(), e.key(), e.value());
    // Called once the guild is fully updated, so a sink that reads Current() from here sees the
    // new record.
    if (!added.empty())
        _sink->RequestMembers(added);
}

bool GuildState::SetApplicationState(std::string_view guildText, std::int32_t state) {
    const auto guild = ParseNumber<std::uint32_t>(guildText);
    if (!guild)
        return false;
    // Only an application already held changes state; a push about another guild adds no entry and
    // answers false.
    if (!MapEntries::Contains(_own.isapplying(), *guild))
        return false;
    MapEntries::Set(_own.mutable_isapplying(), *guild, state);
    return true;
}

bool GuildState::ApplyPush(std::uint8_t cmd, std::string_view body) {
    using Message::CommonMsg;
    using Message::CommonMsgWithParam;
    using Message::CommonMsgWithParamList;
    switch (cmd) {
        case UpdateGuildInfo: {
            const auto record = ParsePushBody<GuildProto>(body);
            if (record)
                ApplyRecord(*record);
            return record.has_value();
        }
        case GuildActive: {
            const auto push = ParsePushBody<CommonMsg>(body);
            if (!push || !_current)
                return false;
            const std::string_view text = push->message();
            // For "120,45" the comma is at 3, giving active 120 and leftactive 45. A second comma
            // fails the push, since ParseNumber must use up the whole right part.
            const auto comma = text.find(',');
            if (comma == std::string_view::npos)
                return false;
            const auto active = ParseNumber<std::uint32_t>(text.substr(0, comma));
            const auto left = ParseNumber<std::uint32_t>(text.substr(comma + 1));
            if (!active || !left)
                return false;
            _current->set_active(*active);
            _current->set_leftactive(*left);
            return true;
        }
        case GuildName: {
            const auto push = ParsePushBody<CommonMsg>(body);
            if (!push)
                return false;
            // The own name changes even when no current guild is held, so the push counts as
            // applied either way.
            if (_current)
                _current->set_name(push->message());
            _own.set_name(push->message());
            return true;
        }
        case GiveVice: {
            const auto push = ParsePushBody<CommonMsgWithParamList>(body);
            const auto ids = push ? IdList(push->param()) : std::nullopt;
            if (!ids || !_current)
                return false;
            _current->mutable_viceowner()->Assign(ids->begin(), ids->end());
            return true;
        }
        case TransferGuild: {
            const auto push = ParsePushBody<CommonMsg>(body);
            const auto owner = push ? ParseNumber<std::uint32_t>(push->message()) : std::nullopt;
            if (!owner || !_current)
                return false;
            _current->set_owner(*owner);
            return true;
        }
        case GuildTempOwner: {
            const auto push = ParsePushBody<CommonMsgWithParamList>(body);
            const auto ids = push ? IdList(push->param()) : std::nullopt;
            // The size is tested before the list is indexed. For current guild 12, {12, 5, 8} sets
            // owner 5 and tempowner 8, while {13, 5, 8} names another guild and is refused.
            if (!ids || ids->size() < 3 || !_current || (*ids)[0] != _current->id())
                return false;
            _current->set_owner((*ids)[1]);
            _current->set_tempowner((*ids)[2]);
            return true;
        }
        case GuildKickOut: {
            const auto push = ParsePushBody<CommonMsgWithParamList>(body);
            const auto ids = push ? IdList(push->param()) : std::nullopt;
            if (!ids)
                return false;
            // The player's own removal is handled before the _current test, so it also works with
            // no guild held.
            if (std::find(ids->begin(), ids->end(), _playerId) != ids->end()) {
                const auto kick = ParseNumber<std::uint32_t>(push->message());
                if (!kick)
                    return false;
                // State first, then the call: a sink that reads back finds the guild gone and the
                // kick value stored.
                _current.reset();
                _own.set_id(0);
                _own.set_kickmsg(*kick);
                _sink->RemovedFromGuild(*kick);
                return true;
            }
            if (!_current)
                return false;
            // Vice owners are a separate list, so a removed member has to leave both.
            RemoveAll(*_current->mutable_members(), *ids);
            RemoveAll(*_current->mutable_viceowner(), *ids);
            return true;
        }
        case SyncGuildPromote: {
            const auto push = ParsePushBody<GuildRaidChestProto>(body);
            if (!push || !_current)
                return false;
            for (const auto& e : push->rewards()) {
                MapEntries::Set(_current->mutable_contribution(), e.key(),
                                static_cast<std::int32_t>(e.value()));
            }
            // The clearing follows the merge above, so with id 1 no contribution is left, not even
            // those this push brought.
            if (push->id() == 1) {
                _current->set_content(30);
                _current->set_ispromoted(true);
                _current->clear_contribution();
            }
            return true;
        }
        case GuildAccept: {
            const auto push = ParsePushBody<CommonMsgWithParam>(body);
            const auto guild = push ? ParseNumber<std::uint32_t>(push->message()) : std::nullopt;
            if (!guild)
                return false;
            // The answer is ignored: membership is taken even when no application to that guild is
            // held. _current stays untouched here and is filled by SetCurrent or a later record.
            SetApplicationState(push->message(), 1);
            _own.set_id(*guild);
            _own.set_name(push->param());
            return true;
        }
        case GuildDecline: {
            const auto push = ParsePushBody<CommonMsg>(body);
            return push && SetApplicationState(push->message(), -1);
        }
        default:
            return false;
    }
}

bool GuildState::Expired(const google::protobuf::Timestamp& sent, std::int64_t now) {
    // now has whole seconds, so the fraction of sent decides the edge. Sent at exactly 1000 s, an
    // application expires at 4600; sent some nanoseconds later, it is still live at 4600 and
    // expires at 4601.
    return sent.seconds() + kApplicationSeconds < now ||
           (sent.seconds() + kApplicationSeconds == now && sent.nanos() == 0);
}

void GuildState::ApplyJoinReply(const GuildDataProto& reply, std::int64_t now) {
    _own.set_id(reply.id());
    _own.set_name(reply.name());
    _own.set_level(reply.level());
    _own.set_active(reply.active());
    _own.set_applycount(reply.applycount());
    if (reply.has_lastapplytime())
        *_own.mutable_lastapplytime() = reply.lastapplytime();
    if (reply.has_nextrequesttime())
        *_own.mutable_nextrequesttime() = reply.nextrequesttime();
    for (const auto& e : reply.requesttimes()) {
        if (Expired(e.value(), now))
            continue;
        MapEntries::Set(_own.mutable_requesttimes(), e.key(), e.value());
        // The pending 0 goes to a guild with no state yet; overwriting would turn an accepted or
        // declined application back to pending.
        if (!MapEntries::Contains(_own.isapplying(), e.key()))
            MapEntries::Set(_own.mutable_isapplying(), e.key(), 0);
    }
    // Runs last so that a state the server sent wins over the pending 0 set above.
    for (const auto& e : reply.isapplying())
        MapEntries::Set(_own.mutable_isapplying(), e.key(), e.value());
}

void GuildState::Sweep(std::int64_t now) {
    auto* requests = _own.mutable_requesttimes();
    // Keys are collected before erasing because both lists are cleaned by them; the request times
    // alone decide what has expired.
    std::vector<std::uint32_t> gone;
    for (const auto& e : *requests) {
        if (Expired(e.value(), now))
            gone.push_back(e.key());
    }
    if (gone.empty())
        return;
    const auto isGone = [&](const auto& e) {
        return std::find(gone.begin(), gone.end(), e.key()) != gone.end();
    };
    requests->erase(std::remove_if(requests->begin(), requests->end(), isGone), requests->end());
    auto* states = _own.mutable_isapplying();
    states->erase(std::remove_if(states->begin(), states->end(), isGone), states->end());
}

bool GuildState::ApplyModifyInfo(std::string_view type, const std::string& text) {
    if (type == "name") {
        if (_current)
            _current->set_name(text);
        _own.set_name(text);
        return true;
    }
    if (!_current)
        return false;
    if (type == "avatar")
        _current->set_avatar(text);
    else if (type == "notice")
        _current->set_notice(text);
    else
        return false;
    return true;
}

void GuildState::SetRaidHp(float hp) {
    // The has_raid test matters: mutable_raid would create an empty raid in a guild without one.
    if (_current && _current->has_raid())
        _current->mutable_raid()->set_bosshp(hp);
}

}  // namespace Orvex::Data
