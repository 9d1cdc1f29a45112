/*
 * Gives access to a supporter artifact message held through a shared pointer; the setters write
 * straight into it, so other holders see the change.
 */
#include "data/gear/SupporterArtifactView.h"

#include <utility>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

// The pointer must not be null, because the accessors dereference it unchecked.
SupporterArtifactView::SupporterArtifactView(std::shared_ptr<SupporterArtifactProto> artifact)
    : _artifact(std::move(artifact)) {}
std::uint32_t SupporterArtifactView::ID() const {
    return _artifact->id();
}
void SupporterArtifactView::SetID(std::uint32_t value) {
    _artifact->set_id(value);
}
std::uint32_t SupporterArtifactView::EID() const {
    return _artifact->eid();
}
void SupporterArtifactView::SetEID(std::uint32_t value) {
    _artifact->set_eid(value);
}
std::uint32_t SupporterArtifactView::GetLevel() const {
    return _artifact->level();
}

}  // namespace Orvex::Data
