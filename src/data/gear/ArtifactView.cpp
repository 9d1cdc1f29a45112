/*
 * Forwards each read to the shared record, so later changes to it show through; the handle must
 * not be null.
 */
#include "data/gear/ArtifactView.h"

#include <utility>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

ArtifactView::ArtifactView(std::shared_ptr<ArtifactProto> artifact)
    : _artifact(std::move(artifact)) {}
std::uint32_t ArtifactView::GetLevel() const {
    return _artifact->level();
}
std::uint32_t ArtifactView::GetId() const {
    return _artifact->id();
}

}  // namespace Orvex::Data
