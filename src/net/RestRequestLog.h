// The log lines of the HTTP layer (through FlintLog), and the texts it logs: replies with their
// secret fields (tokens, passwords) masked, never headers or form values.
#pragma once

#include <functional>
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

    // Every reply that arrives, once, as an information line (its ReplyText; the reply policies
    // log only refusals). A message's text is built only when the log writes or keeps the line,
    // not for every reply of a quiet log.
    static void LogReply(const google::protobuf::Message& reply);
    static void LogReply(bool reply) { Log(ReplyText(reply), ReplyLine); }
    static void LogReply(const std::string& reply) { Log(reply, ReplyLine); }

    // The log says what was sent, not when its answer came: a watcher (one, from any thread) is
    // told of each call's answer by its resource as it arrives, a reply or a failure, before the
    // caller's handler runs. Returns the watcher before.
    using AnswerWatcher = std::function<void(const std::string& resource)>;
    static AnswerWatcher SetAnswerWatcher(AnswerWatcher watcher);
    static void Answered(const std::string& resource);

private:
    static constexpr Flint::FlintLogType ReplyLine =
        Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority;
};

}  // namespace Orvex::Net
