/*
 * Keeps three forms of the player's group room in step: the rules' own room, the copy held in
 * UserData, and the view with full player records. Each edit the rules report runs through Mirror,
 * which replaces the UserData copy first and then changes only the part of the view that the edit
 * touches. A different room id or an imported room goes through Import instead, which reads the
 * whole room. Records come from the maker given to the constructor or, without one, from the user
 * data's own initialisation, and a player whose record is null is left out of the lists.
 */
#include "features/modes/raid/RaidRoom.h"

#include <algorithm>
#include <exception>
#include <string>

#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Raid {
namespace {

using Edit = Data::GroupRoomRules::Edit;

// Turns an exception into null, so one unreadable summary costs one player and not the rest of the
// import. The lists test for null before adding; the captain's slot simply becomes null.
std::shared_ptr<Data::UserData> Built(const Data::SimpleUserData& summary) {
    auto record = std::make_shared<Data::UserData>();
    try {
        record->InitWithSimpleData(summary);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("group room: player " + std::to_string(summary.id()) +
                                  " cannot be built: " + e.what());
        return nullptr;
    }
    return record;
}

// The result points into `room` itself, so it must be used before that room is changed or
// released.
const Data::SimpleUserData* Summary(const Data::GroupRoomData& room, std::uint32_t id) {
    for (const auto& entry : room.Info.players()) {
        if (entry.key() == id)
            return &entry.value();
    }
    return nullptr;
}

bool Listed(const std::vector<std::shared_ptr<Data::UserData>>& players, std::uint32_t id) {
    return std::any_of(players.begin(), players.end(),
                       [id](const auto& p) { return p != nullptr && p->ID()->Value() == id; });
}

}  // namespace

RaidRoom::RaidRoom(Data::IGroupRoomStateSink& sink, RecordMaker make)
    : _rules(sink), _make(std::move(make)) {
    // The hook captures `this`, which is one reason the class cannot be copied: a copied hook
    // would go on writing into the first object's view.
    _rules.OnEdit([this](const Edit& edit) { Mirror(edit); });
}

std::shared_ptr<Data::UserData> RaidRoom::Record(const Data::SimpleUserData& summary) const {
    return _make ? _make(summary) : Built(summary);
}

std::shared_ptr<Data::UserData> RaidRoom::BuildRecord(const Data::SimpleUserData& summary) {
    return Built(summary);
}

RaidRoom& RaidRoom::Instance() {
    static RaidRoom room(Data::StoreSinks::GroupRoom());
    return room;
}

std::uint32_t RaidRoom::RoomId() const {
    const auto& room = _rules.Room();
    return room ? room->Info.id() : 0;
}

void RaidRoom::Reset() {
    // A check without a reply means the server holds no room, so the reset takes the same path as
    // an empty answer to CheckRoom.
    _rules.ApplyCheck(nullptr);
}

void RaidRoom::Mirror(const Edit& edit) {
    const auto& room = _rules.Room();
    auto& held = Data::UserData::Instance().GroupRoom();
    if (!room || edit.kind == Edit::Cleared) {
        held.reset();
        _view = {};
        return;
    }
    // Every edit makes a new copy, so code that kept the earlier pointer still sees the room as it
    // was then and not a half-changed one.
    held = std::make_shared<Data::GroupRoomData>(*room);
    // The room id is compared before the kind of edit. If the view shows room 7 and a join arrives
    // for room 9, the view is emptied and room 9 imported whole, so no player of room 7 remains.
    if (_view.RoomId != room->Info.id()) {
        _view = {};
        _view.RoomId = room->Info.id();
        Import(*room);
    } else if (edit.kind == Edit::Imported) {
        Import(*room);
    } else if (edit.kind == Edit::PlayerJoined) {
        // A joining captain goes into the captain's slot and not into the list. A member who is
        // already listed is skipped, so a repeated join neither doubles the entry nor rebuilds the
        // record.
        const Data::SimpleUserData* summary = Summary(*room, edit.playerId);
        if (summary != nullptr && edit.playerId == room->CaptainId)
            _view.CaptainData = Record(*summary);
        else if (summary != nullptr && !Listed(_view.PlayersData, edit.playerId)) {
            if (auto record = Record(*summary))
                _view.PlayersData.push_back(std::move(record));
        }
    } else if (edit.kind == Edit::PlayerLeft) {
        auto& players = _view.PlayersData;
        auto it = std::find_if(players.begin(), players.end(), [&](const auto& p) {
            return p != nullptr && p->ID()->Value() == edit.playerId;
        });
        if (it != players.end())
            players.erase(it);
    }
    // The applicants follow the rules' cache: dropped with it, each built once.
    auto& cached = _view.CachedAppliedPlayers;
    // With 3 and 5 cached and 5 and 8 now applying, 3 is dropped, 5 keeps its record and 8 is
    // built. A record that could not be built is not cached, so it is tried again at the next
    // edit.
    std::erase_if(cached, [&](const auto& e) { return !room->Applicants.contains(e.first); });
    for (const auto& [id, summary] : room->Applicants) {
        if (!cached.contains(id)) {
            if (auto record = Record(summary))
                cached.emplace(id, std::move(record));
        }
    }
}

void RaidRoom::Import(const Data::GroupRoomData& room) {
    if (const Data::SimpleUserData* captain = Summary(room, room.CaptainId))
        _view.CaptainData = Record(*captain);
    // Members are only added here: those already listed keep their record and their place, so
    // screens holding a record are not left with an outdated one.
    for (std::uint32_t id : room.MemberIds) {
        if (Listed(_view.PlayersData, id))
            continue;
        if (const Data::SimpleUserData* summary = Summary(room, id)) {
            if (auto record = Record(*summary))
                _view.PlayersData.push_back(std::move(record));
        }
    }
    // Unlike the members, the players in battle are rebuilt from nothing, so the list matches this
    // import exactly, in its order.
    _view.PlayersDataInBattle.clear();
    for (const auto& summary : room.PlayersInBattle) {
        if (auto record = Record(summary))
            _view.PlayersDataInBattle.push_back(std::move(record));
    }
}

}  // namespace Orvex::Raid
