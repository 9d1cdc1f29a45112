// The chat's place in the run: the player store's upload source and upload request, and the chat
// centre's send counters behind the daily tasks. The executable installs it once.
#pragma once

#include "Messages/ChatMsg.pb.h"
#include "app/chat/IChatUploadSource.h"

namespace Orvex::Chat {

// The upload over the signed-in player's record.
class PlayerChatUploadSource final : public IChatUploadSource {
public:
    std::uint32_t CurrentGuildId() const override;
    Data::CharacterDataProto BuildUpload() const override;
};

struct ChatServices {
    static void Install();
};

}  // namespace Orvex::Chat
