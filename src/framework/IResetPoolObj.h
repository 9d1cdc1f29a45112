// IResetPoolObj: a component of a pooled instance that is told just before the instance goes back to
// its pool, to put itself back in its first state.
#pragma once

namespace Flint {

class IResetPoolObj {
public:
    virtual ~IResetPoolObj() = default;

    virtual void ReUse() = 0;
};

}  // namespace Flint
