// The equipment appliers of OXRestClient, which every reply that grants or takes pieces calls:
// the store's own rules (StoreAppliers) under the request client's names.
#include "DataStructs/UserData.pb.h"
#include "net/OXRestClient.h"
#include "state/sinks/StoreAppliers.h"

namespace Orvex::Net {

void OXRestClient::AddEquips(const EquipProtoList* equipsProto, bool queued) {
    Data::StoreAppliers::AddEquips(equipsProto, queued);
}

void OXRestClient::RemoveEquips(std::span<const std::uint32_t> equips) {
    Data::StoreAppliers::RemoveEquips(equips);
}

void OXRestClient::RemoveEquip(std::uint32_t equip) {
    Data::StoreAppliers::RemoveEquip(equip);
}

}  // namespace Orvex::Net
