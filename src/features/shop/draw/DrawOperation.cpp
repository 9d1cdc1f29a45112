/*
 * Wraps the request layer's two draw functions as DrawOperation values tied to one client. Single
 * and TenConsecutively differ only in the function they hand to Bound, and nothing is sent until
 * the returned operation is called.
 */
#include "features/shop/draw/DrawOperation.h"

#include <utility>

#include "features/shop/draw/DrawRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Draw::DrawOperations {
namespace {

using Send = void (*)(Net::OXRestClient&, std::uint32_t, DrawSuccess, DrawFailure);

// A client gone by the time the operation runs sends nothing.
DrawOperation Bound(Net::OXRestClient& client, Send send) {
    // The lambda keeps a weak reference, so an operation that is held does not keep the client
    // alive. With the client gone, neither success nor failure runs.
    return [client = platform::WeakRef<Net::OXRestClient>(&client), send](
               std::uint32_t poolId, DrawSuccess success, DrawFailure failure) {
        if (Net::OXRestClient* live = client.Get())
            send(*live, poolId, std::move(success), std::move(failure));
        else
            Flint::FlintLog::LogError("draw: the request client is gone; nothing sent",
                                      Flint::FlintLogType::RPC);
    };
}

}  // namespace

DrawOperation Single(Net::OXRestClient& client) {
    return Bound(client, &SingleDraw);
}

DrawOperation TenConsecutively(Net::OXRestClient& client) {
    return Bound(client, &TenConsecutivelyDraw);
}

}  // namespace Orvex::Draw::DrawOperations
