#include "features/equipment/EquipmentSeam.h"

#include <stdexcept>
#include <utility>

#include "Messages/EquipMsg.pb.h"
#include "net/OXRestClient.h"

namespace Orvex::Equipment {
namespace {

std::shared_ptr<EquipmentSeam>& Installed() {
    static std::shared_ptr<EquipmentSeam> installed;
    return installed;
}

Net::OXRestClient& Rest() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        throw std::logic_error("the request client (OXRestClient) is not running");
    return *rest;
}

}  // namespace

EquipmentSeam* EquipmentSeam::Current() {
    return Installed().get();
}

void EquipmentSeam::Install(std::shared_ptr<EquipmentSeam> seam) {
    Installed() = std::move(seam);
}

void EquipmentRequests::OneKeyEquip(std::function<void(const Message::EquipMsg&)> callback) {
    Rest().OneKeyEquip(std::move(callback));
}

platform::Task<bool> EquipmentRequests::OneKeyUpgrade() {
    return Rest().OneKeyUpgrade();
}

void EquipmentRequests::Install() {
    EquipmentSeam::Install(std::make_shared<EquipmentRequests>());
}

}  // namespace Orvex::Equipment
