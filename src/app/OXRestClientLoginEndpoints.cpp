// The account-centre and login endpoints of OXRestClient that start-up and the login flow call.
#include "Messages/CommonMsg.pb.h"

#include "net/OXRestClient.h"
#include "platform/engine/SystemInfo.h"

namespace Orvex::Net {

void OXRestClient::LogDeviceGuide(std::uint32_t dguideid) {
    OXRestClient* rest = Instance();
    if (rest == nullptr) return;
    RestRequest<Orvex::Message::CommonMsg> request("Device", "DeviceGuide");
    request.AddParameter("deviceid", platform::SystemInfo::DeviceUniqueIdentifier());
    request.AddParameter("dguideid", dguideid);
    static const std::function<void(const Orvex::Message::CommonMsg&)> ignored = [](const Orvex::Message::CommonMsg&) {};
    rest->Call<Orvex::Message::CommonMsg>(std::move(request), ignored, false, [](const RestException&) {}, &rest->center(), 0);
}

}  // namespace Orvex::Net
