// IGrayLook: the grey look of a disabled control without buttons, which the menu framework supplies
// through its GraySprites component (every sprite below the object drawn in one flag colour).
// FlintExtensions::BeGray and BeColours reach it through the installed look; without one they only
// switch the touch areas.
#pragma once

namespace platform {
class GameObject;
}

namespace Flint {

class IGrayLook {
public:
    virtual ~IGrayLook() = default;

    // Greys the object out: adds its GraySprites when missing and enables it.
    virtual void EnableGray(platform::GameObject& object) = 0;
    // Undoes EnableGray: disables the object's own GraySprites when it has one; adds none.
    virtual void DisableGray(platform::GameObject& object) = 0;
};

}  // namespace Flint
