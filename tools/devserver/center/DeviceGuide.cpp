// Device-guide milestones of the start-up and login screens, recorded per device in the state
// database ("DeviceGuide": device id, step, count) so tests can read which steps a device reached.
#include "Messages/CommonMsg.pb.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"

namespace devserver {

namespace {

constexpr std::int64_t FirstStep = 90003;
constexpr std::int64_t LastStep = 90007;

Orvex::Message::CommonMsg DeviceGuide(const DevRequest& request) {
    const std::string device = request.Text("deviceid");
    const std::int64_t step = request.Int("dguideid");
    Orvex::Message::CommonMsg reply;
    if (device.empty() || step < FirstStep || step > LastStep) {
        reply.set_message("unknown device-guide step");
        return reply;
    }
    DevState& state = request.State();
    state.Execute(
        "INSERT INTO DeviceGuide (Device, Step, Count) VALUES (?, ?, 1) "
        "ON CONFLICT (Device, Step) DO UPDATE SET Count = Count + 1",
        {device, step});
    reply.set_success(true);
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Center, "Device", "DeviceGuide", Orvex::Message::CommonMsg, DeviceGuide);

}  // namespace devserver
