/*
 * Keeps the push rows in one map keyed by command byte, parses an arriving push into its row's
 * body type and runs the handler. No lock guards the map, so registering, removing and dispatching
 * belong on one thread.
 */
#include "net/PushTable.h"

#include <map>

#include "framework/FlintLog.h"
#include "net/RPCCmd.h"

namespace Orvex::Net {
namespace {

std::map<std::uint8_t, PushRow>& Rows() {
    static std::map<std::uint8_t, PushRow> rows;
    return rows;
}

void Fail(std::uint8_t cmd, const std::string& what) {
    Flint::FlintLog::LogError("push " + RPCCmdName(static_cast<RPCCmd>(cmd)) + ": " + what);
}

}  // namespace

bool PushTable::Register(PushRow row) {
    Rows()[static_cast<std::uint8_t>(row.Cmd)] = std::move(row);
    return true;
}

const PushRow* PushTable::Find(std::uint8_t cmd) {
    auto it = Rows().find(cmd);
    return it == Rows().end() ? nullptr : &it->second;
}

void PushTable::Remove(RPCCmd cmd) {
    Rows().erase(static_cast<std::uint8_t>(cmd));
}

void PushTable::Dispatch(std::uint8_t cmd, const std::vector<std::uint8_t>* body) {
    const PushRow* row = Find(cmd);
    if (!row)
        return;
    const bool empty = !body || body->empty();
    // Owned here and freed when Dispatch returns, so a handler must copy whatever it wants to
    // keep.
    std::unique_ptr<google::protobuf::Message> message(row->Body->New());
    // Testing `empty` first keeps a null body from being dereferenced.
    if (!empty && !message->ParseFromArray(body->data(), static_cast<int>(body->size()))) {
        Fail(cmd, "unreadable body");
        return;
    }
    try {
        row->Handler(empty && row->EmptyAllowed ? nullptr : message.get());
    } catch (const std::exception& e) {
        Fail(cmd, e.what());
    }
}

}  // namespace Orvex::Net
