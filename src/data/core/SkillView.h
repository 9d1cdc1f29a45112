// A hero skill record seen as ISkillData, a shared handle onto the record itself; and the one way
// the character views wrap an element (absent stays null).
#pragma once

#include <memory>
#include <utility>

#include "data/core/ISkillData.h"

namespace Orvex::Data {

class SkillProto;

class SkillView final : public ISkillData {
public:
    explicit SkillView(std::shared_ptr<SkillProto> skill);
    std::uint32_t GetLevel() const override;
    std::uint32_t GetId() const override;
    std::uint32_t GetRune() const override;

private:
    std::shared_ptr<SkillProto> _skill;
};

template <class View, class T>
std::shared_ptr<View> ViewOf(std::shared_ptr<T> element) {
    return element ? std::make_shared<View>(std::move(element)) : nullptr;
}

}  // namespace Orvex::Data
