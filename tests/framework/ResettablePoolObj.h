// A pooled instance's component that counts its resets, for the tests of pools.
#pragma once

#include "framework/IResetPoolObj.h"
#include "platform/engine/Behaviour.h"

namespace Flint::test {

class Resettable : public platform::Behaviour, public IResetPoolObj {
public:
    Resettable() = default;
    Resettable(const Resettable& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(Resettable)
    void ReUse() override { ++reused; }
    int reused = 0;
};

}  // namespace Flint::test
