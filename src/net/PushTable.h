// The push table: one row per push command (command, body type, whether an empty body has a meaning
// of its own, handler), registered by the area that owns the push with ORVEX_PUSH_ROW. The dispatcher
// parses and runs each push in its own guard: an unreadable body or a failing handler logs one error
// naming the command and never stops the pushes after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

namespace Orvex::Net {

enum class RPCCmd : std::int32_t;

struct PushRow {
    RPCCmd Cmd{};
    // The body type's default instance; its New() is parsed into.
    const google::protobuf::Message* Body = nullptr;
    // When true an empty body reaches the handler as null; else as the message with every field at
    // its default.
    bool EmptyAllowed = false;
    std::function<void(const google::protobuf::Message* body)> Handler;
};

class PushTable {
public:
    // Adds a row; a second row for one command replaces the first (a test's stand-in).
    static bool Register(PushRow row);
    static const PushRow* Find(std::uint8_t cmd);
    static void Remove(RPCCmd cmd);

    // Parses and runs one push. A command without a row is ignored, with nothing logged.
    static void Dispatch(std::uint8_t cmd, const std::vector<std::uint8_t>* body);
};

namespace detail {
template <class Body, class Handler>
PushRow MakePushRow(RPCCmd cmd, bool emptyAllowed, Handler handler) {
    return PushRow{cmd, &Body::default_instance(), emptyAllowed,
                   [handler](const google::protobuf::Message* body) {
                       handler(static_cast<const Body*>(body));
                   }};
}
}  // namespace detail

}  // namespace Orvex::Net

// One row: ORVEX_PUSH_ROW(NewMail, CommonMsg, false, handler), handler(const CommonMsg* msg), msg null
// only for an empty body of a row that allows one. Rows are registered from a function of the owning
// area (a static archive would drop a file that registers itself), listed one row a line.
#define ORVEX_PUSH_ROW(cmd, BodyT, emptyAllowed, ...)                           \
    ::Orvex::Net::PushTable::Register(::Orvex::Net::detail::MakePushRow<BodyT>( \
        ::Orvex::Net::RPCCmd::cmd, emptyAllowed, __VA_ARGS__))
