// The log lines of the HTTP layer (through FlintLog), and the texts it logs: replies with their
// secret fields (tokens, passwords) masked, never headers or form values.
#pragma once

#include <string>
#include <string_view>

#include "framework/FlintLogType.h"

namespace google::protobuf {
class Message;
}

namespace Orvex::Net {

class RestRequestLog {
public:
    static void Log(const std::string& text, Flint::FlintLogType type);  // information level
    static void LogError(const std::string& text);                       // category RPC

    // The JSON text of a reply with every string field whose name holds "token" or "password"
    // (any letter case, nested messages included) replaced by "***".
    static std::string ReplyText(const google::protobuf::Message& reply);
    static std::string ReplyText(bool reply) { return reply ? "True" : "False"; }
    static std::string ReplyText(const std::string& reply) { return reply; }
};

}  // namespace Orvex::Net
