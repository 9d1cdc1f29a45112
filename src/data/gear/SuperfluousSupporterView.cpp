/*
 * Forwards the ID to the shared record, so SetID is seen by every holder of it; the handle must
 * not be null.
 */
#include "data/gear/SuperfluousSupporterView.h"

#include <utility>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

SuperfluousSupporterView::SuperfluousSupporterView(
    std::shared_ptr<SuperfluousSupporterProto> supporter)
    : _supporter(std::move(supporter)) {}
std::uint32_t SuperfluousSupporterView::ID() const {
    return _supporter->id();
}
void SuperfluousSupporterView::SetID(std::uint32_t value) {
    _supporter->set_id(value);
}

}  // namespace Orvex::Data
