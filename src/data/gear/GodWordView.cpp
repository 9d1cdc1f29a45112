/*
 * Wraps a shared god-word record without copying it, so the setters change what every other holder
 * of the pointer sees. The pointer must not be null, as each accessor dereferences it directly.
 */
#include "data/gear/GodWordView.h"

#include <utility>

#include "DataStructs/UserData.pb.h"
#include "data/gear/GodWordRecord.h"

namespace Orvex::Data {

GodWordView::GodWordView(std::shared_ptr<GodWordProto> godWord) : _godWord(std::move(godWord)) {}
std::uint32_t GodWordView::Id() const {
    return _godWord->id();
}
void GodWordView::SetId(std::uint32_t value) {
    _godWord->set_id(value);
}
std::uint32_t GodWordView::Eid() const {
    return _godWord->eid();
}
void GodWordView::SetEid(std::uint32_t value) {
    _godWord->set_eid(value);
}
std::uint32_t GodWordView::GetLevel() const {
    return _godWord->level();
}
// Returns a copy; changing the array leaves the record alone.
std::array<bool, 6> GodWordView::GetInsertState() const {
    return GodWordRecord::GetInsertState(*_godWord);
}

}  // namespace Orvex::Data
