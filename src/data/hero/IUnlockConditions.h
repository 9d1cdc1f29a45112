// The unlock conditions as the promotion rules ask them: whether condition unlockId holds for a
// character with a given parameter. The unlock-condition tables implement it.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class ICharacterData;

class IUnlockConditions {
 public:
  virtual ~IUnlockConditions() = default;
  // unlockId 0 always holds; an id the unlock-condition table lacks throws "没有Id为<id>的解锁条件".
  virtual bool CanUnlock(const ICharacterData& characterData, std::uint32_t unlockId, std::int32_t param) const = 0;
};

}  // namespace Orvex::Data
