// The unlock conditions as the promotion rules ask them: whether condition unlockId holds for a
// character with a given parameter. The unlock-condition tables implement it.
#pragma once

#include <cstdint>
#include <optional>

namespace Orvex::Data {

class ICharacterData;

// The parameter of an unlock condition: absent, or a number whose decimal text the condition reads as
// an unsigned 32-bit value (a negative one, or one above 4294967295, fails as a number error). Signed
// and unsigned 32-bit and 64-bit callers pass their values as they are.
using UnlockParam = std::optional<std::int64_t>;

class IUnlockConditions {
public:
    virtual ~IUnlockConditions() = default;
    // unlockId 0 always holds; an id the unlock-condition table lacks throws "没有Id为<id>的解锁条件".
    virtual bool CanUnlock(const ICharacterData& characterData, std::uint32_t unlockId,
                           UnlockParam param) const = 0;
};

}  // namespace Orvex::Data
