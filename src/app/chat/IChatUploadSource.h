// What the chat client's upload reads of the player: the current guild and the reduced character
// record. The player store installs it; until then an upload fails with a clear error.
#pragma once

#include <cstdint>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Chat {

class IChatUploadSource {
public:
    virtual ~IChatUploadSource() = default;
    // The id of the current guild, 0 without one.
    virtual std::uint32_t CurrentGuildId() const = 0;
    // The upload record: ID, Name, Avatar, Level, Gender, Friends (ids and relations), GuildData (its
    // ID only), InternalLevel (the game server), ArtifactModel (the device), Mood (the own summary's
    // JSON text). RaceLevel is the chat client's.
    virtual Data::CharacterDataProto BuildUpload() const = 0;
};

}  // namespace Orvex::Chat
