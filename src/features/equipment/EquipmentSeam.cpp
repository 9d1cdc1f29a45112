/*
 * Holds the installed EquipmentSeam and carries out its requests through the running request
 * client. The holder owns the seam by shared pointer while Current() hands out a raw one, so a
 * caller should fetch it anew rather than keep it across an Install(), which may destroy the
 * object.
 */
#include "features/equipment/EquipmentSeam.h"

#include <stdexcept>
#include <utility>

#include "Messages/EquipMsg.pb.h"
#include "features/equipment/EquipList.h"
#include "features/equipment/EquipScreenLayouts.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "state/model/UserData.h"

namespace Orvex::Equipment {
namespace {

std::shared_ptr<EquipmentSeam>& Installed() {
    static std::shared_ptr<EquipmentSeam> installed;
    return installed;
}

// Looks the client up at every call and throws std::logic_error when there is none, so the
// forwarding methods can use the result directly.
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

platform::GameObject* EquipmentRequests::BuildEquipList(platform::GameObject& parent) {
    return EquipScreenLayouts::BuildEquipList(parent)->GetGameObject();
}

platform::ui::UiButton* EquipmentRequests::InitEquipList(platform::GameObject& list,
                                                         std::int32_t bodyPart) {
    auto* panel = list.GetComponent<EquipList>();
    if (!panel || bodyPart < 0 || bodyPart > 7)
        return nullptr;
    // Body parts count from 0 here but the store's slots from 1: part 0 reads Equip(1) and part 7
    // reads Equip(8).
    panel->Init(Data::UserData::Instance().Equip(bodyPart + 1)->Value(), bodyPart);
    auto* big = panel->EquipGridBig.Get(&list);
    const auto rows = big ? big->GetChildList() : std::vector<platform::Transform*>{};
    // The result is the select button of the first row, or null when the list is empty or its
    // first child is no EquipListItem.
    auto* row =
        rows.empty() ? nullptr : rows.front()->GetGameObject()->GetComponent<EquipListItem>();
    return row ? row->BtnSelect.Get(row->GetGameObject()) : nullptr;
}

void EquipmentRequests::Install() {
    EquipmentSeam::Install(std::make_shared<EquipmentRequests>());
}

}  // namespace Orvex::Equipment
