/*
 * Reads each value from the shared record at the moment of the call, without a null check, so the
 * record must exist.
 */
#include "data/core/SkillView.h"

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

SkillView::SkillView(std::shared_ptr<SkillProto> skill) : _skill(std::move(skill)) {}

std::uint32_t SkillView::GetLevel() const {
    return _skill->level();
}

std::uint32_t SkillView::GetId() const {
    return _skill->id();
}

std::uint32_t SkillView::GetRune() const {
    return _skill->rune();
}

}  // namespace Orvex::Data
