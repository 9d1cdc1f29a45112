// The player's group room on the client: the room rules over the player's counters, mirrored into
// UserData.GroupRoom before every announcement, and the room's players built as full records for the
// screens and the battle. The captain's record is made anew whenever its summary is read; a member's
// once, when it first arrives; the players in battle at every import; an applicant's once it is
// cached. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/modes/GroupRoomRules.h"

namespace Orvex::Data {
class UserData;
}  // namespace Orvex::Data

namespace Orvex::Raid {

struct RoomView {
    std::uint32_t RoomId = 0;
    std::shared_ptr<Data::UserData> CaptainData;
    std::vector<std::shared_ptr<Data::UserData>> PlayersData;  // in order of arrival
    std::vector<std::shared_ptr<Data::UserData>> PlayersDataInBattle;
    std::map<std::uint32_t, std::shared_ptr<Data::UserData>> CachedAppliedPlayers;
};

class RaidRoom {
public:
    // A player's full record from its summary; null when it cannot be built.
    using RecordMaker =
        std::function<std::shared_ptr<Data::UserData>(const Data::SimpleUserData& summary)>;

    // `make` empty: UserData.InitWithSimpleData (a failure logged).
    explicit RaidRoom(Data::IGroupRoomStateSink& sink, RecordMaker make = {});
    RaidRoom(const RaidRoom&) = delete;
    RaidRoom& operator=(const RaidRoom&) = delete;

    // The player's room, over the player store's counters.
    static RaidRoom& Instance();

    Data::GroupRoomRules& Rules() { return _rules; }
    const RoomView& View() const { return _view; }
    // The player's room id, 0 without a room.
    std::uint32_t RoomId() const;

    // A player's full record from its summary (UserData.InitWithSimpleData); null, logged, when it
    // cannot be built.
    static std::shared_ptr<Data::UserData> BuildRecord(const Data::SimpleUserData& summary);

    // Forgets the room without announcing it (a new session).
    void Reset();

private:
    void Mirror(const Data::GroupRoomRules::Edit& edit);
    void Import(const Data::GroupRoomData& room);

    std::shared_ptr<Data::UserData> Record(const Data::SimpleUserData& summary) const;

    Data::GroupRoomRules _rules;
    RecordMaker _make;
    RoomView _view;
};

}  // namespace Orvex::Raid
