// The private chat log: every private line the player sent or received, per player, in the storage
// package's encrypted file "<player id>Chat.db" as records "\r\t" + the line's JSON text. Writing a
// line appends one record; the file is rewritten only after unreadable records were dropped. A file
// the storage package refuses (damaged, foreign, wrong password) is an empty log. Main thread.
#pragma once

#include <string>
#include <vector>

#include "Messages/ChatMsg.pb.h"
#include "platform/storage/StorageIdentifier.h"

namespace Orvex::Chat {

class ChatData {
public:
    static constexpr const char* FILENAME = "Chat.db";
    static constexpr const char* Separator = "\r\t";

    // The signed-in player's lines, oldest first; another player's records never carry over.
    static std::vector<Orvex::Message::ChatMsg> LoadChatMsg();
    static void RecordMsg(const Orvex::Message::ChatMsg& msg);
    // The in-memory records parsed; unreadable ones dropped and, when any were, the file rewritten.
    static std::vector<Orvex::Message::ChatMsg> Convert();
    // Forgets the in-memory records (logout).
    static void Clear();

    static platform::StorageIdentifier Identifier();

private:
    static void Append(const std::string& raw);
    static void Save();
};

}  // namespace Orvex::Chat
