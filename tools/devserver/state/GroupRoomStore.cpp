/*
 * Looks a room up by id in the state database and parses its stored bytes into a message.
 */
#include "devserver/state/GroupRoomStore.h"

#include <variant>

#include "devserver/state/DevState.h"

namespace devserver {

std::optional<Orvex::Message::GroupRoomInfo> StoredGroupRoom(DevState& state, std::uint32_t id) {
    const auto rows = state.Select("SELECT info FROM group_rooms WHERE id = ?", {std::int64_t{id}});
    if (rows.empty())
        return std::nullopt;
    Orvex::Message::GroupRoomInfo info;
    // Bytes that do not parse give the same empty result as a missing row, so callers cannot tell
    // the two apart.
    if (!info.ParseFromString(std::get<DevBlob>(rows.front()[0]).Bytes))
        return std::nullopt;
    return info;
}

}  // namespace devserver
