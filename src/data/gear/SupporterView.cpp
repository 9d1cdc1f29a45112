/*
 * Forwards calls to the shared record: plain fields directly, slots and rank through
 * SupporterRecord. Nothing is cached, so a change made through another handle to the same record
 * shows at the next call. The pointer must not be null, since the methods dereference it.
 */
#include "data/gear/SupporterView.h"

#include <utility>

#include "DataStructs/UserData.pb.h"
#include "data/gear/SupporterRecord.h"

namespace Orvex::Data {

SupporterView::SupporterView(std::shared_ptr<SupporterProto> supporter)
    : _supporter(std::move(supporter)) {}
std::uint32_t SupporterView::ID() const {
    return _supporter->id();
}
void SupporterView::SetID(std::uint32_t value) {
    _supporter->set_id(value);
}
std::uint32_t SupporterView::GetArtifactBySlot(std::uint32_t slot) const {
    return SupporterRecord::GetArtifactBySlot(*_supporter, slot);
}
void SupporterView::SetArtifactBySlot(std::uint32_t id, std::uint32_t slot) {
    SupporterRecord::SetArtifactBySlot(*_supporter, id, slot);
}
std::uint32_t SupporterView::GetRank() const {
    return SupporterRecord::GetRank(*_supporter);
}
std::uint32_t SupporterView::GetSkillLevel() const {
    return _supporter->skilllevel();
}

}  // namespace Orvex::Data
