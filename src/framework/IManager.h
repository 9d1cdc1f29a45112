// IManager: a scene-wide manager that the application keeps in its manager list; logout calls
// ClearAndReset on every one of them, in list order, so each drops what belongs to the signed-in player.
#pragma once

namespace Flint {

class IManager {
public:
    virtual ~IManager() = default;

    virtual void ClearAndReset() = 0;
};

}  // namespace Flint
