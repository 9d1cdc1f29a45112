/*
 * Fetches the character record over the game socket in two forms, one for a callback and one to
 * await. Both send the same command without a body and differ in how errors and an empty stream
 * reach the caller.
 */
#include "app/login/LoginSocketRequests.h"

#include <stdexcept>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "net/OXTCPManager.h"
#include "platform/engine/TaskCompletionSource.h"

namespace Orvex::App::LoginSocketRequests {

using Net::RPCCmd;

void GetCharacterData(Net::OXTCPManager& socket,
                      std::function<void(const CharacterRecord&)> callback) {
    socket.RPC<Data::CharacterDataProto>(RPCCmd::GetCharacterData, nullptr, false)
        .Subscribe([callback = std::move(callback)](const CharacterRecord& record) {
            if (callback)
                callback(record);
        });
}

platform::Task<CharacterRecord> GetCharacterDataAsync(Net::OXTCPManager& socket) {
    platform::TaskCompletionSource<CharacterRecord> source;
    socket.RPC<Data::CharacterDataProto>(RPCCmd::GetCharacterData, nullptr, false)
        .Subscribe([source](const CharacterRecord& record) mutable { source.TrySetResult(record); },
                   [source](std::exception_ptr error) mutable { source.TrySetException(error); },
                   [source]() mutable {
                       source.TrySetException(
                           std::make_exception_ptr(std::runtime_error("no character record")));
                   });
    return source.Task();
}

}  // namespace Orvex::App::LoginSocketRequests
