/*
 * Holds the one installed seam and implements it with the request client and the equipment panels.
 * A caller fetches the seam through Current, has a panel built under its own parent and later
 * hands that object back to the matching Init call, which recognises it by its component. The
 * one-key requests go through Rest, while the Init calls read the worn piece from the shared
 * UserData, whose slots count from 1 where positions count from 0.
 */
#include "features/gear/equipment/EquipmentSeam.h"

#include <stdexcept>
#include <utility>

#include "Messages/EquipMsg.pb.h"
#include "features/gear/equipment/EquipEvo.h"
#include "features/gear/equipment/EquipFashion.h"
#include "features/gear/equipment/EquipList.h"
#include "features/gear/equipment/EquipPanelLayouts.h"
#include "features/gear/equipment/EquipRefine.h"
#include "features/gear/equipment/EquipScreenLayouts.h"
#include "framework/SeamRegistry.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "state/model/UserData.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::Equipment {
namespace {

// A function static is built on first use, so initialisers in other units can reach it in any
// order.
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
    // The pointer carries no ownership: a later Install may destroy the object, so fetch it anew
    // instead of keeping it.
    return Installed().get();
}

void EquipmentSeam::Install(std::shared_ptr<EquipmentSeam> seam) {
    Installed() = std::move(seam);
}

void EquipmentRequests::OneKeyEquip(std::function<void(const Message::EquipMsg&)> callback) {
    // The qualifier is needed: a bare OneKeyEquip here would name this member, not the free
    // function.
    Equipment::OneKeyEquip(Rest(), std::move(callback));
}

platform::Task<bool> EquipmentRequests::OneKeyUpgrade() {
    // This is no coroutine, so a missing client throws from the call itself and not from the task.
    return Equipment::OneKeyUpgrade(Rest());
}

platform::GameObject* EquipmentRequests::BuildEquipList(platform::GameObject& parent) {
    return EquipScreenLayouts::BuildEquipList(parent)->GetGameObject();
}

// A foreign object or a position outside 0 to 7 gives null with nothing opened. Null can also
// follow a successful Init, when the big grid is missing or empty or its first child is no
// EquipListItem.
platform::ui::UiButton* EquipmentRequests::InitEquipList(platform::GameObject& list,
                                                         std::int32_t bodyPart) {
    auto* panel = list.GetComponent<EquipList>();
    if (!panel || bodyPart < 0 || bodyPart > 7)
        return nullptr;
    panel->Init(Data::UserData::Instance().Equip(bodyPart + 1)->Value(), bodyPart);
    auto* big = panel->EquipGridBig.Get(&list);
    const auto rows = big ? big->GetChildList() : std::vector<platform::Transform*>{};
    auto* row =
        rows.empty() ? nullptr : rows.front()->GetGameObject()->GetComponent<EquipListItem>();
    return row ? row->BtnSelect.Get(row->GetGameObject()) : nullptr;
}

platform::GameObject* EquipmentRequests::BuildPanel(Panel panel, platform::GameObject& parent) {
    switch (panel) {
        case Panel::Refine:
            return EquipPanelLayouts::BuildEquipRefine(parent)->GetGameObject();
        case Panel::Evolve:
            return EquipPanelLayouts::BuildEquipEvo(parent)->GetGameObject();
        case Panel::FashionList:
            return EquipPanelLayouts::BuildFashionList(parent)->GetGameObject();
    }
    // Reached only for a value outside the enumerators; without a default case, compilers can warn
    // about a forgotten one.
    return nullptr;
}

void EquipmentRequests::InitPanel(platform::GameObject& panel, std::int32_t position,
                                  std::function<void()> done, std::function<void()> closed) {
    Data::UserData& user = Data::UserData::Instance();
    // Handled before the body range check because fashion slots end at 3: position 5 suits a
    // refine panel but not this one. A rejected position returns before the handlers are replaced.
    if (auto* list = panel.GetComponent<EquipListFashion>()) {
        if (position < 0 || position > 3)
            return;
        // Drops the fashion argument and keeps its own copy of `done`, which may be empty.
        list->FashionItem_OnBtnSelectClickedEvent = [done](const FashionRef&) {
            if (done)
                done();
        };
        list->OnBtnCloseClicked = std::move(closed);
        list->Init(user.Fashion(position + 1)->Value(), position);
        return;
    }
    if (position < 0 || position > 7)
        return;
    const auto piece = user.Equip(position + 1)->Value();
    if (auto* refine = panel.GetComponent<EquipRefine>()) {
        refine->OnEquipRefined = std::move(done);
        refine->OnBtnCloseClicked = std::move(closed);
        refine->Init(piece, position);
    } else if (auto* evo = panel.GetComponent<EquipEvo>()) {
        // An object with none of the three components is ignored, and both callbacks are dropped.
        evo->OnEquipEvolved = std::move(done);
        evo->OnBtnCloseClicked = std::move(closed);
        evo->Init(piece, position);
    }
}

void EquipmentRequests::Install() {
    EquipmentSeam::Install(std::make_shared<EquipmentRequests>());
}

ORVEX_SEAM_SLOT("EquipmentSeam.Current", "equipment", EquipmentSeam::Current());

}  // namespace Orvex::Equipment
