// The two contracts the draw screen's pieces share: a draw request passed around as a value (the
// pool panel hands it to the draw menu, the menu to the draw circle, which sends it), and the pool
// panel as the draw menu keeps it.
#pragma once

#include <cstdint>
#include <functional>

#include "net/RestException.h"

namespace platform {
class GameObject;
}
namespace Orvex::Message {
class DrawMsg;
}
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Draw {

class DrawMenuLogic;

using DrawSuccess = std::function<void(const Message::DrawMsg&)>;
using DrawFailure = std::function<void(const Net::RestException&)>;
// Sends the draw of a pool; exactly one of the two actions runs per reply, neither on a transport
// failure that the request layer handles.
using DrawOperation =
    std::function<void(std::uint32_t poolId, DrawSuccess success, DrawFailure failure)>;

// The request client's draws as operations bound to that client.
namespace DrawOperations {
DrawOperation Single(Net::OXRestClient& client);
DrawOperation TenConsecutively(Net::OXRestClient& client);
}  // namespace DrawOperations

// A pool panel of the draw screen, as the draw menu keeps it (by PoolId).
class IDrawUI {
public:
    virtual ~IDrawUI() = default;
    // Once, right after the panel is made: it binds its buttons and keeps its menu.
    virtual void Init(DrawMenuLogic* menu) = 0;
    // Hides or shows the panel (and, by the panels' rule, the menu's arrows and buttons with it).
    virtual void SetActive(bool active) = 0;
    virtual std::uint32_t PoolId() const = 0;
    virtual platform::GameObject* gameObject() const = 0;
};

}  // namespace Orvex::Draw
